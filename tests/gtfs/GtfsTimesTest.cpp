// A trip's times as the timetable of its route: each stop's arrival and departure in the
// board's stop order, one standing for the other where a stop gives only one, none where a
// stop gives neither; and times the timetable cannot hold refused with the line of
// stop_times.txt.
#include "GtfsFixtures.h"

#include <QProcess>

using namespace gtfs_test;

namespace {

constexpr int hms(int h, int m, int s) {
    return h * 3600 + m * 60 + s;
}

// polesFeed's trip T with its stop times given as `rows` (arrival,departure,stop,sequence).
Feed withTimes(const char* rows) {
    Feed f = polesFeed();
    f.files["stop_times.txt"] =
        QByteArray("trip_id,arrival_time,departure_time,stop_id,stop_sequence\n") + rows;
    return f;
}

} // namespace

TEST_F(GtfsTest, TheTripsTimesGoWithItsBoardInStopOrder) {
    // Written out of sequence order; C gives only its arrival, B neither, D only a departure.
    const GtfsBoard b = board(withTimes("T,08:06:00,,C,3\n"
                                        "T,07:59:00,08:00:00,A,1\n"
                                        "T,,,B,2\n"
                                        "T,,24:10:30,D,4\n"));
    ASSERT_EQ(b.stops.size(), 4);
    EXPECT_EQ(b.stops[2].StopName, u8("港町"));
    EXPECT_EQ(b.times, (QList<TimetableStop>{{hms(7, 59, 0), hms(8, 0, 0)},
                                             {kNoTime, kNoTime},
                                             {hms(8, 6, 0), hms(8, 6, 0)},
                                             {hms(24, 10, 30), hms(24, 10, 30)}}));
}

TEST_F(GtfsTest, TimesTheTimetableCannotHoldAreRefusedWithTheirLine) {
    const struct {
        const char* rows;
        const char* message;
    } cases[] = {
        {"T,08:00:00,08:00:00,A,1\nT,08:05:00,08:05:00,B,2\nT,08:04:00,08:04:00,C,3\n"
         "T,08:10:00,08:10:00,D,4\n",
         "stop_times.txt:4: trip T, stop 3, Arrival: the time is earlier than the one before it"},
        {"T,08:00:00,08:00:00,A,1\nT,08:05:00,08:05:00,B,2\nT,08:06:00,08:06:00,C,3\n"
         "T,,,D,4\n",
         "stop_times.txt:5: trip T, stop 4, Arrival: the last stop has no arrival time"},
        {"T,,,A,1\nT,08:05:00,08:05:00,B,2\nT,08:06:00,08:06:00,C,3\nT,08:10:00,08:10:00,D,4\n",
         "stop_times.txt:2: trip T, stop 1, Departure: the first stop has no departure time"},
        {"T,08:00:00,08:00:00,A,1\nT,08:05:00,08:05:00,B,2\nT,08:06:00,08:06:00,C,3\n"
         "T,100:00:00,100:00:00,D,4\n",
         "stop_times.txt:5: trip T, stop 4, Arrival: the time is outside 00:00:00..99:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        const Loaded l = load(withTimes(c.rows));
        ASSERT_TRUE(l.ok) << l.problems.join(u'\n').toStdString();
        GtfsBoard b;
        QString error;
        EXPECT_FALSE(gtfsTripBoard(l.feed, l.feed.tripIndex.value(u8("T")), b, error));
        EXPECT_EQ(error, u8(c.message));
    }
}

TEST_F(GtfsTest, TheToolWritesTheTimetableBesideTheFareDataWhenTheTripHasTimes) {
    auto run = [&](const Feed& feed, QString* err, const QStringList& more = {}) {
        QProcess p;
        p.start(QStringLiteral(FAREDATA_TOOL),
                QStringList{QStringLiteral("gtfs"), feed.write(m_dir), QStringLiteral("--trip"),
                            QStringLiteral("T"), QStringLiteral("--out"), m_dir.path()} +
                    more);
        if (!p.waitForFinished(60000))
            return -1;
        *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    QString err;
    ASSERT_EQ(run(polesFeed(), &err), 0) << err.toStdString();
    const TimetableData times = readTimetableFile(m_dir.filePath(u8("12tt.csv")));
    ASSERT_TRUE(times.ok()) << timetableProblem(times).toStdString();
    EXPECT_EQ(times.stops.size(), 4);
    EXPECT_EQ(times.stops[3], (TimetableStop{hms(8, 8, 0), hms(8, 8, 0)}));

    // Without times the route has no timetable; the one from before is named, not removed.
    // The changed feed makes other fare data, which replaces the old only with --force.
    ASSERT_EQ(run(withTimes("T,,,A,1\nT,,,B,2\nT,,,C,3\nT,,,D,4\n"), &err, {"--force"}), 0)
        << err.toStdString();
    EXPECT_TRUE(err.contains(u8("warning: trip T gives no times in stop_times.txt: no ")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(u8("12tt.csv is written (the one there is from before)")));
    EXPECT_TRUE(readTimetableFile(m_dir.filePath(u8("12tt.csv"))).ok());
    EXPECT_TRUE(QFile::exists(m_dir.filePath(u8("12.hy3"))));
}
