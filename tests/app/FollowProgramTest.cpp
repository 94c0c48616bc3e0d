// fareboard --follow through the real program: a route made with fareboard-data to-hy3, its
// trip file, and a folder of snapshots written by the feed generator, recorded to a video
// (the recorder names each stop at the video time it is first shown); and the refusals, which
// end the program with exit code 1 and a line naming what is wrong.

#include "faredata/TripMatchFile.h"
#include "realtime/FeedGenerator.h"
#include "support/RawNames.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kIncomingAt = 0;
constexpr int kStoppedAt = 1;
constexpr int kInTransitTo = 2;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct ProgramRun {
    bool ended = false;
    int code = -1;
    QString err;
};

ProgramRun runProgram(const QString& dir, const QStringList& options) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("PULSE_SERVER"));
    env.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(dir);
    // No settings file yet: the fare data folder is the current folder, and nothing is saved.
    program.start(QStringLiteral(FAREBOARD_PROGRAM),
                  QStringList{QStringLiteral("--settings"), dir + QStringLiteral("/s.in4")} +
                      options);
    ProgramRun run;
    // Only a guard against a hang: each run ends on its own.
    run.ended = program.waitForFinished(120000);
    if (!run.ended)
        program.kill();
    run.code = program.exitCode();
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

// Route 7 of the generator's trip (five stops two minutes apart from 08:00), with its times
// and its trip file, in `dir`.
void makeRoute(const QString& dir, const feedgen::Trip& trip) {
    QByteArray csv = "StopName,TicketNo,Arrival,Departure,Fare1\n";
    const char* names[] = {"中央駅前", "本町", "港町", "北口", "終点"};
    for (int k = 0; k < trip.departures.size(); ++k) {
        const int t = trip.departures[k];
        const QByteArray time = QStringLiteral("%1:%2:00")
                                    .arg(t / 3600, 2, 10, QChar(u'0'))
                                    .arg(t % 3600 / 60, 2, 10, QChar(u'0'))
                                    .toLatin1();
        csv += QByteArray(names[k]) + ',' + QByteArray::number(k + 1) + ',' +
               (k ? time : QByteArray()) + ',' + time + ',' + QByteArray::number(100 + 10 * k) +
               '\n';
    }
    ASSERT_TRUE(writeFile(dir + QStringLiteral("/7.csv"), csv));
    QProcess tool;
    tool.setWorkingDirectory(dir);
    tool.start(QStringLiteral(FAREBOARD_DATA_TOOL),
               {QStringLiteral("to-hy3"), QStringLiteral("7.csv"), QStringLiteral("7.hy3")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    ASSERT_TRUE(QFile::exists(dir + QStringLiteral("/7tt.csv")));
    QByteArray bytes;
    ASSERT_TRUE(DataIo::encodeTripMatch(trip.match(), bytes).ok());
    ASSERT_TRUE(writeFile(dir + QStringLiteral("/7tr.csv"), bytes));
}

// What the followed bus V7 ("7号車") reports in one snapshot, at `at` seconds of the day.
struct Shot {
    int at;
    int sequence;
    int status;
};

struct FollowCase {
    const char* label;
    QList<Shot> shots;
    QStringList options;
    QList<int> shown;     // the stops the video shows, in order
    bool oneFile = false; // the last shot as a snapshot file instead of the folder
};

class FollowedFolder : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowedFolder, TheBoardShowsTheStopsTheBusReached) {
    const FollowCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const feedgen::Trip trip;
    makeRoute(dir.path(), trip);
    const QString feeds = dir.filePath(QStringLiteral("feed"));
    ASSERT_TRUE(QDir().mkpath(feeds));
    const feedgen::Descriptor bus{trip.tripId, trip.routeId, trip.startDate, QStringLiteral("V7"),
                                  QStringLiteral("7号車")};
    // Another bus of the pattern, on the later trip, standing at the first stop throughout.
    const feedgen::Descriptor other{QStringLiteral("T2"), trip.routeId, trip.startDate,
                                    QStringLiteral("V8"), QStringLiteral("8号車")};
    for (qsizetype i = 0; i < c.shots.size(); ++i) {
        const Shot& s = c.shots[i];
        feedgen::Feed feed(trip.at(s.at));
        feed.vehicle(QStringLiteral("v8"), other, 10, kStoppedAt);
        feed.vehicle(QStringLiteral("v7"), bus, s.sequence, s.status);
        // Named against their order: the folder plays by the header's time.
        ASSERT_TRUE(
            writeFile(feeds + QStringLiteral("/snap-%1.pb").arg(c.shots.size() - i), feed.bytes()));
    }
    const QString video = dir.filePath(QStringLiteral("ride.mkv"));
    const ProgramRun run = runProgram(
        dir.path(),
        QStringList{QStringLiteral("--follow"), QStringLiteral("7"), QStringLiteral("--realtime"),
                    c.oneFile ? feeds + QStringLiteral("/snap-1.pb") : feeds,
                    QStringLiteral("--speed"), QStringLiteral("20"), QStringLiteral("--fps"),
                    QStringLiteral("5"), QStringLiteral("--tail"), QStringLiteral("0"),
                    QStringLiteral("--record"), video} +
            c.options);
    ASSERT_TRUE(run.ended) << "the recording did not end by itself";
    ASSERT_EQ(run.code, 0) << qPrintable(run.err);
    EXPECT_GT(QFileInfo(video).size(), 0);
    QList<int> shown;
    const QRegularExpression line(QStringLiteral("^fareboard: stop (\\d+) shown at"),
                                  QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(run.err); it.hasNext();)
        shown.append(it.next().captured(1).toInt());
    EXPECT_EQ(shown, c.shown) << qPrintable(run.err);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FollowedFolder,
    ::testing::Values(
        FollowCase{"EachStopInTurn",
                   {{8 * 3600 - 10, 10, kStoppedAt},
                    {8 * 3600 + 30, 20, kInTransitTo},
                    {8 * 3600 + 150, 30, kIncomingAt},
                    {8 * 3600 + 270, 40, kInTransitTo},
                    {8 * 3600 + 390, 50, kStoppedAt}},
                   {QStringLiteral("--vehicle"), QStringLiteral("V7")},
                   {1, 2, 3, 4, 5}},
        // The stops passed between two snapshots go by unseen: the board shows the one reached.
        FollowCase{"StopsPassedBetweenSnapshots",
                   {{8 * 3600 - 10, 10, kStoppedAt},
                    {8 * 3600 + 300, 40, kInTransitTo},
                    {8 * 3600 + 420, 50, kStoppedAt}},
                   {QStringLiteral("--vehicle"), QStringLiteral("7号車")},
                   {1, 4, 5}},
        // The folder ends before the trip does: the recording ends with the board where the
        // bus was last seen.
        FollowCase{"TheFeedEndsMidTrip",
                   {{8 * 3600 - 10, 10, kStoppedAt}, {8 * 3600 + 150, 30, kInTransitTo}},
                   {QStringLiteral("--vehicle"), QStringLiteral("7号車")},
                   {1, 3}},
        // One snapshot file: the recording ends once it has been followed.
        FollowCase{"OneSnapshotFile",
                   {{8 * 3600 + 150, 30, kInTransitTo}},
                   {QStringLiteral("--vehicle"), QStringLiteral("V7")},
                   {3},
                   true}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.label); });

struct FollowRefusal {
    const char* label;
    const char* route;
    const char* source; // made in the test folder as below; nullptr: no --realtime
    const char* kept;   // the companion's [realtime] source, in the folder; nullptr: none
    const char* says;
};

class RefusedFollow : public ::testing::TestWithParam<FollowRefusal> {};

TEST_P(RefusedFollow, EndsWithOneAndSaysWhy) {
    const FollowRefusal& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const feedgen::Trip trip;
    makeRoute(dir.path(), trip);
    // Route 8: fare data without a trip file.
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("7.hy3")), dir.filePath("8.hy3")));
    // Route 9: a trip file of two stops for its five.
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("7.hy3")), dir.filePath("9.hy3")));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("9tr.csv")),
                          "Trip,T1,R\r\nRun,T1,08:00:00\r\nStop,A,1,,\r\nStop,B,2,,\r\n"));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("good.pb")),
                          feedgen::Feed(trip.at(8 * 3600)).bytes()));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("junk.pb")), "not a feed at all"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("empty"))));
    const QByteArray keptLine =
        c.kept ? "source=" + QFile::encodeName(dir.path()) + '/' + c.kept + '\n' : QByteArray();
    if (c.kept) {
        ASSERT_TRUE(
            writeFile(dir.filePath(QStringLiteral("s.in4.ini")), "[realtime]\n" + keptLine));
        // A snapshot is there under a name that is not UTF-8, to be found only by its bytes.
        if (!QByteArrayView(c.kept).isValidUtf8()) {
            ASSERT_TRUE(
                rawnames::save(dir.path(), c.kept, feedgen::Feed(trip.at(8 * 3600)).bytes()));
        }
    }
    QStringList options{QStringLiteral("--follow"), QString::fromUtf8(c.route)};
    if (c.source) {
        const QString source = QString::fromUtf8(c.source);
        options << QStringLiteral("--realtime")
                << (source.contains(u':') ? source : dir.filePath(source));
    }
    const ProgramRun run = runProgram(dir.path(), options);
    ASSERT_TRUE(run.ended) << "the program did not end by itself";
    EXPECT_EQ(run.code, 1) << qPrintable(run.err);
    EXPECT_TRUE(run.err.contains(QStringLiteral("fareboard: cannot follow: ")))
        << qPrintable(run.err);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << qPrintable(run.err);
    // The feed kept is kept as it was written, bytes that are not UTF-8 included.
    if (c.kept) {
        QFile companion(dir.filePath(QStringLiteral("s.in4.ini")));
        ASSERT_TRUE(companion.open(QIODevice::ReadOnly));
        EXPECT_TRUE(companion.readAll().contains(keptLine));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedFollow,
    ::testing::Values(
        FollowRefusal{"NoTripFile", "8", "good.pb", nullptr,
                      "route 8 has no trip file to follow a bus by"},
        FollowRefusal{"TripFileOfOtherStops", "9", "good.pb", nullptr,
                      "9tr.csv: 2 stops, but route 9 has 5"},
        FollowRefusal{"NoSuchSource", "7", "missing.pb", nullptr, "missing.pb"},
        FollowRefusal{"NotAFeed", "7", "junk.pb", nullptr, "junk.pb"},
        FollowRefusal{"AnEmptyFolder", "7", "empty", nullptr,
                      "no GTFS-Realtime snapshot in the folder"},
        FollowRefusal{"AUrlWithoutAHost", "7", "http://", nullptr, "cannot fetch the feed"},
        FollowRefusal{"NoFeedGivenOrKept", "7", nullptr, nullptr, "no feed to follow"},
        // Without --realtime the kept feed is the one read, and the one named.
        FollowRefusal{"TheKeptFeedIsRead", "7", nullptr, "junk.pb", "junk.pb"},
        // A feed given goes before the kept one.
        FollowRefusal{"AGivenFeedGoesFirst", "7", "missing.pb", "junk.pb", "missing.pb"},
        // Kept in Shift_JIS bytes: never opened under the name Qt decodes it to.
        FollowRefusal{"AKeptFeedWhoseNameIsNotUtf8", "7", nullptr, "\x93\x8c\x8b\x9e.pb",
                      "/\\x93\\x8c\\x8b\\x9e.pb: the name is not UTF-8"}),
    [](const ::testing::TestParamInfo<FollowRefusal>& info) {
        return std::string(info.param.label);
    });

} // namespace
