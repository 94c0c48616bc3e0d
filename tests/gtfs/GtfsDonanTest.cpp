// The Donan bus feed (GTFS-JP, Muroran city lines, CC BY-SA 3.0; see its SOURCE.txt): every
// trip converted and checked by the tool, its gaps counted against an independent reading of
// the feed, and fares worked out by hand from fare_rules.txt. Also the command line of
// fareboard-data gtfs, on this feed and on a small one.
#include "faredata/Hy3File.h"
#include "faredata/TapeFile.h"
#include "faredata/TimetableFile.h"
#include "gtfs/GtfsBoard.h"
#include "gtfs/GtfsFeed.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DataIo;

namespace {

// A path fixed at build time. The library, the tool and plainRows all read this same directory, so
// their counts can be compared.
const QString kFeed = QStringLiteral(GTFS_DONAN_FEED);

// The status starts at -1, which no test expects, so a run that never finished cannot pass for one
// that exited with 0, 1 or 2.
struct ToolRun {
    int status = -1;
    QString out, err;
};

// Runs the tool to its end and collects both output streams. A tool that does not start, or is
// still running after 60 seconds, gives status -1 and empty texts; a crash also gives -1 but keeps
// what was printed.
ToolRun runTool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(FAREDATA_TOOL), args);
    ToolRun r;
    if (!p.waitForFinished(60000))
        return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The lines of a feed file split at commas (this feed quotes nothing), header first.
QList<QStringList> plainRows(const QString& file) {
    // A file that cannot be opened gives no rows, and the callers' mid(1) of that is empty too.
    // Trimming takes off a carriage return and drops blank lines, while empty fields between
    // commas stay, so the column numbers hold.
    QFile f(kFeed + u'/' + file);
    QList<QStringList> rows;
    if (!f.open(QIODevice::ReadOnly))
        return rows;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            rows << QString::fromUtf8(line.trimmed()).split(u',');
    return rows;
}

// For each trip, the rides (boarding stop before alighting stop) that no rule of the trip's
// route names, counted straight from the files: every pole of this feed is its own fare zone
// and every rule names route, origin and destination.
QHash<QString, int> independentGapCounts() {
    // Works from raw columns, without the GTFS reader, so that a mistake in the reader cannot hide
    // in the expected numbers. The key is route|origin|destination; as a set it keeps one entry
    // where two fares name the same ride, which is enough to know the ride has a rule.
    QSet<QString> rules;
    for (const QStringList& r : plainRows(QStringLiteral("fare_rules.txt")).mid(1))
        rules.insert(r[1] + u'|' + r[2] + u'|' + r[3]);
    QHash<QString, QString> zone;
    for (const QStringList& r : plainRows(QStringLiteral("stops.txt")).mid(1))
        zone[r[0]] = r[6];
    QHash<QString, QString> routeOf;
    for (const QStringList& r : plainRows(QStringLiteral("trips.txt")).mid(1))
        routeOf[r[2]] = r[0];
    // The inner map is sorted by the sequence as a number, so values() gives the stops in running
    // order whatever the order of the file's lines, with 10 after 9 and not after 1.
    QHash<QString, QMap<int, QStringList>> times; // trip -> sequence -> stop, pickup
    for (const QStringList& r : plainRows(QStringLiteral("stop_times.txt")).mid(1))
        times[r[0]][r[4].toInt()] = {r[3], r[6]};
    QHash<QString, int> gaps;
    for (auto t = times.cbegin(); t != times.cend(); ++t) {
        const QList<QStringList> stops = t.value().values();
        int n = 0;
        for (qsizetype i = 0; i < stops.size(); ++i) {
            // Pickup type 1 means that nobody boards here, so no ride starts at this stop. It
            // still counts as an alighting stop for the earlier ones, because the inner loop does
            // not skip it.
            if (stops[i][1] == u"1")
                continue;
            // Pairs each boarding stop with every later one, so a trip of 4 stops that can all be
            // boarded has 3 + 2 + 1 = 6 rides to look up. A stop passed twice is paired with
            // itself, and that ride is a gap unless a rule names it.
            for (qsizetype k = i + 1; k < stops.size(); ++k)
                if (!rules.contains(routeOf[t.key()] + u'|' + zone[stops[i][0]] + u'|' +
                                    zone[stops[k][0]]))
                    ++n;
        }
        gaps[t.key()] = n;
    }
    return gaps;
}

// Reads the feed once for the whole suite, since it holds over 60,000 fare rules, and shares it
// between the tests. They must leave s_feed unchanged, or the result of one would depend on which
// ran before it.
class DonanFeed : public ::testing::Test {
protected:
    // A failed load is only noted here, with its problems kept as text; SetUp then fails each test
    // with that text before the test body uses the feed.
    static void SetUpTestSuite() {
        s_feed = new GtfsFeed;
        QList<GtfsProblem> problems;
        s_loaded = loadGtfsFeed(kFeed, *s_feed, problems);
        for (const GtfsProblem& p : problems)
            s_problems << p.format();
    }
    static void TearDownTestSuite() {
        delete s_feed;
        s_feed = nullptr;
    }
    void SetUp() override {
        // The feed is bundled with the sources: missing, it is a fault of the checkout.
        ASSERT_TRUE(QDir(kFeed).exists()) << "no Donan feed at " << kFeed.toStdString();
        ASSERT_TRUE(s_loaded) << s_problems.join(u'\n').toStdString();
    }
    // Converts one trip by its id. The checks are EXPECT because ASSERT returns without a value
    // and cannot stand in a function that returns a board; after a failure the caller still gets a
    // board, perhaps an empty one, and goes on.
    static GtfsBoard boardOf(const char* trip) {
        GtfsBoard b;
        QString error;
        EXPECT_TRUE(s_feed->tripIndex.contains(QString::fromUtf8(trip))) << trip;
        EXPECT_TRUE(
            gtfsTripBoard(*s_feed, s_feed->tripIndex.value(QString::fromUtf8(trip)), b, error))
            << error.toStdString();
        return b;
    }
    static inline GtfsFeed* s_feed = nullptr;
    static inline bool s_loaded = false;
    static inline QStringList s_problems;
};

} // namespace

TEST_F(DonanFeed, IsReadWhole) {
    EXPECT_EQ(s_feed->stops.size(), 706u);
    EXPECT_EQ(s_feed->routes.size(), 74u);
    EXPECT_EQ(s_feed->trips.size(), 541u);
    EXPECT_EQ(s_feed->fareRuleCount, 63745);
    // The reading is looked up by the stop's name. FaresWorkedOutByHand finds the same reading
    // again inside an announcement.
    EXPECT_EQ(s_feed->translations.reading.byName.value(QStringLiteral("東町中央")),
              QStringLiteral("ひがしまちちゅうおう"));
    EXPECT_TRUE(s_feed->warnings.isEmpty());
}

// Takes each trip through conversion, the .hy3 writer and the tape encoder, then has the tool
// check all the written files in one run.
TEST_F(DonanFeed, EveryTripConvertsPassesTheCheckAndHasOnlyTheFeedsGaps) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QHash<QString, int> expectedGaps = independentGapCounts();
    // The count must be right before the loop, because value() gives 0 for a trip it does not
    // know, and a trip missing from the map would then look like one expected to have no gaps.
    ASSERT_EQ(expectedGaps.size(), 541);
    QStringList files;
    int totalGaps = 0;
    for (size_t t = 0; t < s_feed->trips.size(); ++t) {
        const GtfsTrip& trip = s_feed->trips[t];
        GtfsBoard b;
        QString error;
        ASSERT_TRUE(gtfsTripBoard(*s_feed, int(t), b, error)) << error.toStdString();
        EXPECT_EQ(b.gaps.size(), expectedGaps.value(trip.id)) << trip.id.toStdString();
        totalGaps += int(b.gaps.size());
        // Every pole is a zone of its own and boarding ends at the last stop.
        for (qsizetype k = 0; k < b.stops.size(); ++k)
            EXPECT_EQ(b.stops[k].TicketNo, k + 1 < b.stops.size() ? k + 1 : 0);
        EXPECT_TRUE(b.warnings.isEmpty()) << b.warnings.join(u'\n').toStdString();

        // The files are numbered from 1 to 541 by position, not by route, so no two trips share a
        // name.
        const QString hy3 = dir.filePath(QStringLiteral("%1.hy3").arg(t + 1));
        ASSERT_TRUE(writeHy3File(hy3, b.stops).ok());
        files << hy3;
        QByteArray tape;
        ASSERT_TRUE(encodeTape(b.tape, tape).ok());
        // The tape is read back from the encoded bytes, so both directions are tested: one record
        // for each stop, with StepFlag 1 on the last.
        const TapeData read = parseTape(tape);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.records.size(), b.stops.size());
        EXPECT_EQ(read.records.last().StepFlag, 1);
    }
    // Counted by hand from the feed: 131700 (both services, 60 each: its first three stops
    // have no rules), 102400 (45 each), and the loops through 絵鞆 of 109210, 110210 and
    // others (5 each, back to a stop already passed).
    EXPECT_EQ(totalGaps, 350);

    // Runs while dir is still in scope, since the temporary directory and its files go when the
    // test ends. The count of " stops, " shows that each of the 541 files was reported on, which
    // status 0 alone would not.
    const ToolRun check = runTool(QStringList{QStringLiteral("check")} + files);
    EXPECT_EQ(check.status, 0) << check.err.toStdString();
    EXPECT_FALSE(check.err.contains(QStringLiteral("error"))) << check.err.toStdString();
    EXPECT_EQ(check.out.count(QStringLiteral(" stops, ")), 541);
}

TEST_F(DonanFeed, ATripReadAloneConvertsAsInTheWholeFeed) {
    // Every 20th trip, each read alone, and three of other routes read together.
    std::vector<std::vector<size_t>> groups;
    // Takes the indexes 0, 20, 40 and so on to 540, which makes 28 groups of one trip.
    for (size_t t = 0; t < s_feed->trips.size(); t += 20)
        groups.push_back({t});
    groups.push_back({7, 200, 540});
    for (const std::vector<size_t>& group : groups) {
        // Naming trips in the options limits what is loaded. The result must match the whole feed
        // although most of the fare rules were left out.
        GtfsLoadOptions options;
        for (size_t t : group)
            options.trips << s_feed->trips[t].id;
        GtfsFeed part;
        QList<GtfsProblem> problems;
        ASSERT_TRUE(loadGtfsFeed(kFeed, part, problems, {}, options));
        // A tenth of 63745 is 6374 in whole numbers. Staying below it shows that the rules of
        // other routes were really left out, and not just that the trips were filtered.
        EXPECT_LT(part.fareRuleCount, s_feed->fareRuleCount / 10);
        for (size_t t : group) {
            const QString& id = s_feed->trips[t].id;
            GtfsBoard whole, alone;
            QString error;
            ASSERT_TRUE(gtfsTripBoard(*s_feed, int(t), whole, error));
            // The partial feed numbers its own trips, so index t belongs to the whole feed only
            // and the trip has to be found by its id here.
            ASSERT_TRUE(gtfsTripBoard(part, part.tripIndex.value(id), alone, error))
                << error.toStdString();
            // Comparing the encoded bytes covers everything the two files hold in one step. Gaps
            // are compared by number only.
            QByteArray a, b, ta, tb;
            ASSERT_TRUE(encodeHy3(whole.stops, a).ok() && encodeHy3(alone.stops, b).ok());
            ASSERT_TRUE(encodeTape(whole.tape, ta).ok() && encodeTape(alone.tape, tb).ok());
            EXPECT_EQ(a, b) << id.toStdString();
            EXPECT_EQ(ta, tb) << id.toStdString();
            EXPECT_EQ(whole.gaps.size(), alone.gaps.size()) << id.toStdString();
        }
    }
}

// Several trips in one run must give the same files as separate runs, and a run that is refused
// must leave nothing behind, even for a trip that is good by itself.
TEST_F(DonanFeed, OneRunConvertsSeveralTripsAndWritesNoneWhenOneFails) {
    QTemporaryDir dir, alone;
    const QStringList trips{QStringLiteral("109210_weekday_1"), QStringLiteral("100310_weekday_1")};
    // Each --route-no belongs to the --trip before it. The refused cases below show that the order
    // matters.
    ToolRun run = runTool({QStringLiteral("gtfs"), kFeed, QStringLiteral("--trip"), trips[0],
                           QStringLiteral("--route-no"), QStringLiteral("109"),
                           QStringLiteral("--trip"), trips[1], QStringLiteral("--route-no"),
                           QStringLiteral("310"), QStringLiteral("--out"), dir.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // This line is printed once for each trip converted, so 2 means that neither was passed over.
    EXPECT_EQ(run.out.count(QStringLiteral(" announcements\n")), 2) << run.out.toStdString();
    // The same files as one run for each trip.
    for (const auto& [trip, no] : {std::pair{trips[0], "109"}, std::pair{trips[1], "310"}}) {
        // Both single runs write to the same directory; their files do not collide because the
        // names begin with 109 and 310.
        ASSERT_EQ(runTool({QStringLiteral("gtfs"), kFeed, QStringLiteral("--trip"), trip,
                           QStringLiteral("--route-no"), QString::fromUtf8(no),
                           QStringLiteral("--out"), alone.path()})
                      .status,
                  0);
        // The three files of a route: fares, announcements (tp) and times (tt).
        for (const QString& name :
             {QStringLiteral("%1.hy3").arg(no), QStringLiteral("%1tp.csv").arg(no),
              QStringLiteral("%1tt.csv").arg(no)}) {
            QFile a(dir.filePath(name)), b(alone.filePath(name));
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly))
                << name.toStdString();
            EXPECT_EQ(a.readAll(), b.readAll()) << name.toStdString();
        }
    }

    struct Refused {
        QStringList args;
        int status;
        const char* message;
    };
    // Status 1 is for a well-formed command that the feed cannot satisfy, 2 for a fault in the
    // command itself: two trips under one number, a number before any trip, or two numbers for one
    // trip. In the first case the good trip comes first, so anything written before the bad one
    // was noticed would show up.
    const Refused refused[] = {
        {{QStringLiteral("--trip"), trips[0], QStringLiteral("--route-no"), QStringLiteral("5"),
          QStringLiteral("--trip"), QStringLiteral("nope"), QStringLiteral("--route-no"),
          QStringLiteral("6")},
         1,
         "no trip nope in trips.txt"},
        {{QStringLiteral("--trip"), trips[0], QStringLiteral("--route-no"), QStringLiteral("5"),
          QStringLiteral("--trip"), trips[1], QStringLiteral("--route-no"), QStringLiteral("5")},
         2,
         "would both be route 5"},
        {{QStringLiteral("--route-no"), QStringLiteral("5"), QStringLiteral("--trip"), trips[0]},
         2,
         "usage:"},
        {{QStringLiteral("--trip"), trips[0], QStringLiteral("--route-no"), QStringLiteral("5"),
          QStringLiteral("--route-no"), QStringLiteral("6")},
         2,
         "usage:"},
    };
    for (const Refused& r : refused) {
        // A new directory for each case, so that a file left by one cannot be blamed on the next.
        QTemporaryDir empty;
        const ToolRun bad = runTool(QStringList{QStringLiteral("gtfs"), kFeed} + r.args +
                                    QStringList{QStringLiteral("--out"), empty.path()});
        EXPECT_EQ(bad.status, r.status) << r.args.join(u' ').toStdString();
        EXPECT_TRUE(bad.err.contains(QString::fromUtf8(r.message))) << bad.err.toStdString();
        EXPECT_TRUE(QDir(empty.path()).isEmpty()) << r.args.join(u' ').toStdString();
    }
}

TEST_F(DonanFeed, FaresWorkedOutByHand) {
    // 100310_weekday_1: 0391_A 工大 (stop 1, ticket 1), 0384_A 高砂5丁目 (stop 2),
    // 0211_B 東町ターミナル (stop 14, ticket 14), 0141_B NHK前 (stop 30), 0122_A (stop 39).
    // fare_rules.txt: k_210,100310,0391_A,0384_A / k_290,100310,0211_B,0141_B /
    // k_340,100310,0391_A,0122_A; fare_attributes.txt: k_210 210, k_290 290, k_340 340.
    const GtfsBoard a = boardOf("100310_weekday_1");
    // Stops are indexed from 0 but tickets count from 1, so stops[29].Fare(14) is the fare paid at
    // stop 30 by a rider who boarded at stop 14. The size is asserted first because the lines
    // below index up to 38.
    ASSERT_EQ(a.stops.size(), 39);
    EXPECT_EQ(a.stops[1].Fare(1), 210);
    EXPECT_EQ(a.stops[29].Fare(14), 290);
    EXPECT_EQ(a.stops[38].Fare(1), 340);
    EXPECT_EQ(a.stops[1].StopName, QStringLiteral("高砂5丁目"));

    // 106700_weekday_1 passes 0221_C 東町中央 at stops 2 and 31. The route has two rules for
    // 0211_C (stop 1) to 0221_C: k_210 and k_320. One stop on is the short ride, 210; thirty
    // stops on, round the loop, 320. Likewise 0221_C to 0262_B (stop 32) is 210 and 320:
    // ticket 31 (the second visit, one stop before) 210, ticket 2 (thirty stops) 320.
    const GtfsBoard b = boardOf("106700_weekday_1");
    ASSERT_EQ(b.stops.size(), 34);
    // These four fares use two pairs of zones, each with two prices. A lookup by zones alone would
    // give both rides of a pair the same fare; the length of the ride has to decide.
    EXPECT_EQ(b.stops[1].Fare(1), 210);
    EXPECT_EQ(b.stops[30].Fare(1), 320);
    EXPECT_EQ(b.stops[31].Fare(31), 210);
    EXPECT_EQ(b.stops[31].Fare(2), 320);

    // 109210_weekday_1 reaches 0002_A 絵鞆2丁目 at stops 40 and 45; no rule names a ride from
    // 0002_A (ticket 40) back to 0002_A: a gap, left blank.
    const GtfsBoard c = boardOf("109210_weekday_1");
    // kNoFare marks the blank, and the same ride must also be listed in gaps with its stop and
    // ticket, so that the user can be told about it.
    EXPECT_EQ(c.stops[44].Fare(40), kNoFare);
    ASSERT_EQ(c.gaps.size(), 5);
    EXPECT_EQ(c.gaps[0].stop, 45);
    EXPECT_EQ(c.gaps[0].ticket, 40);
    EXPECT_EQ(c.tape[1].Text, QStringLiteral("次は、｜東町中央《ひがしまちちゅうおう》です。"));
}

TEST_F(DonanFeed, TheCommandListsPatternsAndWritesBothFiles) {
    // With a feed and no --trip the command lists the routes and writes no files.
    ToolRun list = runTool({QStringLiteral("gtfs"), kFeed});
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.startsWith(QStringLiteral("道南バス株式会社: 74 routes, 541 trips, "
                                                   "63745 fare rules\n")))
        << list.out.left(200).toStdString();
    // The line ends with the option to pass for converting this pattern. It has 39 stops but 38
    // tickets, since nobody boards at the last stop.
    EXPECT_TRUE(list.out.contains(QStringLiteral(
        "  direction 0  to 室蘭フェリーターミナル  first 06:55  39 stops  38 tickets  1 trips  "
        "--trip 100310_weekday_1\n")))
        << list.out.left(600).toStdString();
    // Progress goes to standard error, which keeps the listing on standard output free of it.
    EXPECT_TRUE(list.err.contains(QStringLiteral("read fare_rules.txt: 63745 records")));

    QTemporaryDir dir;
    // With no number given for this trip the command fails instead of making one up. The
    // GtfsCommand test below has the opposite case, where the route's short name supplies the
    // number.
    ToolRun missingNo =
        runTool({QStringLiteral("gtfs"), kFeed, QStringLiteral("--trip"),
                 QStringLiteral("109210_weekday_1"), QStringLiteral("--out"), dir.path()});
    EXPECT_EQ(missingNo.status, 1);
    EXPECT_TRUE(missingNo.err.contains(QStringLiteral("give one with --route-no N")));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    ToolRun run = runTool({QStringLiteral("gtfs"), kFeed, QStringLiteral("--trip"),
                           QStringLiteral("109210_weekday_1"), QStringLiteral("--route-no"),
                           QStringLiteral("109"), QStringLiteral("--out"), dir.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // One message for each gap, in agreement with the five gaps found for this trip in
    // FaresWorkedOutByHand.
    EXPECT_EQ(run.err.count(QStringLiteral("no fare rule from zone")), 5);
    // Gaps are the feed's own, not faults: the feed converts without a warning.
    EXPECT_FALSE(run.err.contains(QStringLiteral("(warning)"))) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QDir(dir.path()).filePath(QStringLiteral("109.hy3")) +
                                 QStringLiteral(": 47 stops, 46 tickets, 5 gaps, 0 warnings\n")))
        << run.out.toStdString();
    // A gap's message begins with "warning:" but does not contain "(warning)", the form ruled out
    // above, and the summary counts it under gaps and not under warnings.
    EXPECT_TRUE(run.err.contains(QStringLiteral(
        "warning: trip 109210_weekday_1: stop 45 (絵鞆2丁目), ticket 40: no fare rule from zone "
        "0002_A to zone 0002_A")))
        << run.err.toStdString();
    const Hy3Data d = readHy3File(dir.filePath(QStringLiteral("109.hy3")));
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.stops.size(), 47);
    QFile tapeFile(dir.filePath(QStringLiteral("109tp.csv")));
    ASSERT_TRUE(tapeFile.open(QIODevice::ReadOnly));
    const TapeData tape = parseTape(tapeFile.readAll());
    ASSERT_TRUE(tape.ok());
    EXPECT_EQ(tape.records.size(), 47);
    EXPECT_TRUE(tape.badTextLines.isEmpty());
    // The trip's times, stop by stop as stop_times.txt gives them.
    const TimetableData times = readTimetableFile(dir.filePath(QStringLiteral("109tt.csv")));
    ASSERT_TRUE(times.ok()) << timetableProblem(times).toStdString();
    ASSERT_EQ(times.stops.size(), 47);
    // Times are seconds from midnight: 09:35:00 is 9 * 3600 + 35 * 60 = 34500. At the stops
    // checked in full, arrival and departure are the same.
    EXPECT_EQ(times.stops[0], (TimetableStop{9 * 3600 + 35 * 60, 9 * 3600 + 35 * 60}));
    EXPECT_EQ(times.stops[2], (TimetableStop{9 * 3600 + 38 * 60, 9 * 3600 + 38 * 60}));
    EXPECT_EQ(times.stops[46].arrival, 10 * 3600 + 32 * 60);
    EXPECT_TRUE(run.out.contains(QStringLiteral("109tt.csv: the times of 47 stops, 09:35:00 to "
                                                "10:32:00\n")))
        << run.out.toStdString();

    // A number below the range, one above it, and one with a letter after its digits, which must
    // not be cut down to 12. The directory already holds the files of route 109, so only the
    // status is checked.
    for (const char* bad : {"0", "100000", "12x"}) {
        const ToolRun r = runTool({QStringLiteral("gtfs"), kFeed, QStringLiteral("--trip"),
                                   QStringLiteral("109210_weekday_1"), QStringLiteral("--route-no"),
                                   QString::fromUtf8(bad), QStringLiteral("--out"), dir.path()});
        EXPECT_EQ(r.status, 2) << bad;
    }
    const ToolRun noTrip =
        runTool({QStringLiteral("gtfs"), kFeed, QStringLiteral("--trip"), QStringLiteral("nope"),
                 QStringLiteral("--route-no"), QStringLiteral("5")});
    EXPECT_EQ(noTrip.status, 1);
    EXPECT_TRUE(noTrip.err.contains(QStringLiteral("no trip nope in trips.txt")));
}

// Uses a feed written on the spot, small enough to break on purpose, so it needs no fixture and
// runs without the Donan data.
TEST(GtfsCommand, TakesTheRouteNumberFromTheShortNameAndNamesBrokenFeeds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One trip from A to B with a single fare of 170. The six files are enough: there is no agency
    // or calendar file, and the stop times give departures only.
    const std::pair<const char*, QByteArray> files[] = {
        {"stops.txt", "stop_id,stop_name,zone_id\nA,中央駅前,A\nB,本町,B\n"},
        {"routes.txt", "route_id,route_short_name\nR,00012\n"},
        {"trips.txt", "route_id,service_id,trip_id\nR,wd,T\n"},
        {"stop_times.txt", "trip_id,stop_id,stop_sequence,departure_time\nT,A,1,08:00:00\n"
                           "T,B,2,08:05:00\n"},
        {"fare_attributes.txt", "fare_id,price\nf,170\n"},
        {"fare_rules.txt", "fare_id,route_id,origin_id,destination_id\nf,R,A,B\n"},
    };
    for (const auto& [name, bytes] : files) {
        // The file is closed at the end of each pass, so its bytes are on disk before the tool
        // starts.
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // No --route-no is given, so the number comes from the short name 00012 without its leading
    // zeros, which makes the output 12.hy3. The output goes into the feed's own directory.
    const ToolRun r = runTool({QStringLiteral("gtfs"), dir.path(), QStringLiteral("--trip"),
                               QStringLiteral("T"), QStringLiteral("--out"), dir.path()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const Hy3Data d = readHy3File(dir.filePath(QStringLiteral("12.hy3")));
    ASSERT_TRUE(d.ok());
    // Ticket 1 is taken at A, and index 1 is the second stop, B.
    EXPECT_EQ(d.stops[1].Fare(1), 170);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("12tp.csv"))));

    // Without stops.txt even the plain listing must fail, and the message must name the file that
    // is absent.
    QFile::remove(dir.filePath(QStringLiteral("stops.txt")));
    const ToolRun broken = runTool({QStringLiteral("gtfs"), dir.path()});
    EXPECT_EQ(broken.status, 1);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("/stops.txt: the feed has no such file")))
        << broken.err.toStdString();
    // Leaving out the feed is a fault of the command line, hence 2 and not 1.
    EXPECT_EQ(runTool({QStringLiteral("gtfs")}).status, 2);
    EXPECT_TRUE(runTool({QStringLiteral("--help")})
                    .out.contains(QStringLiteral("fareboard-data gtfs FEED --trip TRIP_ID")));
}

// Read leniently, as the data tool reads it by default, the feed has no fault, and every trip
// converts to the same bytes as read strictly.
TEST_F(DonanFeed, ReadLenientlyHasNoFaultAndConvertsAlike) {
    GtfsFeed lenient;
    QList<GtfsProblem> problems;
    GtfsLoadOptions options;
    options.lenient = true;
    ASSERT_TRUE(loadGtfsFeed(kFeed, lenient, problems, {}, options));
    // A lenient read can succeed and still have faults on record, so its return value is not
    // enough; the faults are joined into one text to show them all if the check fails.
    QStringList faults;
    for (const GtfsProblem& p : lenient.faults)
        faults << p.format();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(lenient.unreadableFares.isEmpty());
    EXPECT_EQ(lenient.fareRuleCount, s_feed->fareRuleCount);
    // Asserted, not just expected, because the loop uses the same index t in both feeds.
    ASSERT_EQ(lenient.trips.size(), s_feed->trips.size());
    for (size_t t = 0; t < lenient.trips.size(); ++t) {
        GtfsBoard a, b;
        QString error;
        ASSERT_TRUE(gtfsTripBoard(*s_feed, int(t), a, error)) << error.toStdString();
        ASSERT_TRUE(gtfsTripBoard(lenient, int(t), b, error)) << error.toStdString();
        QByteArray hy3a, hy3b, tapea, tapeb;
        // Fares and announcements are compared as encoded files, times and warnings directly, and
        // gaps by their number.
        ASSERT_TRUE(encodeHy3(a.stops, hy3a).ok());
        ASSERT_TRUE(encodeHy3(b.stops, hy3b).ok());
        ASSERT_TRUE(encodeTape(a.tape, tapea).ok());
        ASSERT_TRUE(encodeTape(b.tape, tapeb).ok());
        EXPECT_EQ(hy3a, hy3b) << lenient.trips[t].id.toStdString();
        EXPECT_EQ(tapea, tapeb) << lenient.trips[t].id.toStdString();
        EXPECT_EQ(a.times, b.times) << lenient.trips[t].id.toStdString();
        EXPECT_EQ(a.gaps.size(), b.gaps.size()) << lenient.trips[t].id.toStdString();
        EXPECT_EQ(a.warnings, b.warnings) << lenient.trips[t].id.toStdString();
    }
}
