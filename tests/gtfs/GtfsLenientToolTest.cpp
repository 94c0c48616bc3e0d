// The data tool on feeds with faults: the faults grouped by file with their counts on standard
// error, the summary line, and the exit status of a clean conversion (0), one with warnings
// (3) and a refusal (1), as --strict refuses at the first fault.
#include "GtfsFixtures.h"

#include "faredata/Hy3File.h"

#include <QDir>
#include <QProcess>

#include <functional>

using namespace gtfs_test;

namespace {

// What one run of the tool left behind. A status of -1 means that it did not end by itself with an
// exit code, and no case expects that, so such a run cannot pass for a refusal (1).
struct ToolRun {
    int status = -1;
    QString out, err;
};

// Blocks until the tool ends, for at most a minute. A tool that cannot be started makes the wait
// fail as well, so both come back with status -1 and empty output.
ToolRun runTool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(FAREDATA_TOOL), args);
    ToolRun r;
    if (!p.waitForFinished(60000))
        return r;
    // exitCode() means something only after a normal exit, so a crash keeps the -1.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

struct ToolCase {
    const char* name;
    // Changes the feed in memory, before it is written to disk.
    std::function<void(Feed&)> fault;
    bool zip;
    QStringList args; // after FEED; "--trip T --route-no 12 --out OUT" follows when converting
    bool convert;
    int status;
    // Lines of standard output and standard error, FEED standing for the feed's path.
    std::vector<const char*> out, err;
    bool written; // whether 12.hy3 is written
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the bytes of the case.
void PrintTo(const ToolCase& c, std::ostream* os) {
    *os << c.name;
}

// Leaves the file out altogether, which is not the same as an empty one.
void noFareRules(Feed& f) {
    f.files.erase("fare_rules.txt");
}

void lostStopTime(Feed& f) {
    f.files["stop_times.txt"].replace("T,08:06:00,08:06:00,C,", "T,08:06:00,08:06:00,Q,");
}

// Expected lines are whole lines, and output that a case does not list is ignored. The first entry
// of err must also be the first line the tool prints there. The 6 gaps are the pairs of 4 stops: 3
// + 2 + 1.
const ToolCase kToolCases[] = {
    {"Clean",
     [](Feed&) {},
     false,
     {},
     true,
     0,
     {"OUT/12.hy3: 4 stops, 3 tickets, 0 gaps, 0 warnings"},
     {},
     true},
    {"NoFareRules",
     noFareRules,
     false,
     {},
     true,
     3,
     {"OUT/12.hy3: 4 stops, 3 tickets, 6 gaps, 1 warnings"},
     {"FEED/fare_rules.txt: 1 fault (warning)",
      "  FEED/fare_rules.txt: the feed has no such file; every fare is a gap (warning)",
      "warning: trip T: the feed gives no fares: all 6 fare cells are gaps, left blank"},
     true},
    {"NoFareRulesInAZip",
     noFareRules,
     true,
     {},
     true,
     3,
     {"OUT/12.hy3: 4 stops, 3 tickets, 6 gaps, 1 warnings"},
     {"FEED/fare_rules.txt: 1 fault (warning)"},
     true},
    {"NoFareRulesStrict",
     noFareRules,
     false,
     {"--strict"},
     true,
     1,
     {},
     {"FEED/fare_rules.txt: the feed has no such file (error)"},
     false},
    {"ListingNamesTheFaultsFirst",
     [](Feed& f) {
         f.files["stops.txt"].replace("C,港町,C,", "C,港町,C,P9");
         f.files["stops.txt"].replace("stop_name", "stop_nmae");
     },
     false,
     {},
     false,
     3,
     {"route R  12  港町線"},
     {"FEED/stops.txt: 2 faults (warning)",
      "  FEED/stops.txt:1: the column \"stop_nmae\" is read as stop_name (warning)",
      "  FEED/stops.txt:4: parent_station P9 is not a stop_id of the file; the stop is read "
      "without one (warning)"},
     false},
    {"ListingOfACleanFeed", [](Feed&) {}, false, {}, false, 0, {"route R  12  港町線"}, {}, false},
    {"LostTripIsRefusedByName",
     lostStopTime,
     false,
     {},
     true,
     1,
     {},
     {"FEED/stop_times.txt: 1 fault (warning)",
      "FEED: error: trip T lost a stop time (stop_times.txt:4: stop_id Q is not in stops.txt) "
      "and is not converted"},
     false},
    {"LostTripIsNotListed",
     lostStopTime,
     true,
     {},
     false,
     3,
     {"1 trip lost a stop time to the feed's faults and cannot be converted: T"},
     {"FEED/stop_times.txt: 1 fault (warning)",
      "  FEED/stop_times.txt:4: stop_id Q is not in stops.txt; the record is left out "
      "(warning)"},
     false},
};

// Its tests run as Feeds/GtfsLenientTool, so the plain TEST below can use the bare name without
// this fixture.
class GtfsLenientTool : public ::testing::TestWithParam<ToolCase> {};

} // namespace

TEST_P(GtfsLenientTool, ReportsTheFaultsAndTellsTheResultByItsStatus) {
    const ToolCase& c = GetParam();
    // The output has a directory of its own, empty at the start, so a 12.hy3 found there comes
    // from this run.
    QTemporaryDir feedDir, out;
    ASSERT_TRUE(feedDir.isValid() && out.isValid());
    Feed f = polesFeed();
    c.fault(f);
    const QString feed =
        c.zip ? writeZip(f, feedDir, QStringLiteral("feed.zip")) : f.write(feedDir);
    ASSERT_FALSE(feed.isEmpty());
    QStringList args = QStringList{QStringLiteral("gtfs"), feed} + c.args;
    if (c.convert)
        args << QStringLiteral("--trip") << QStringLiteral("T") << QStringLiteral("--route-no")
             << QStringLiteral("12") << QStringLiteral("--out") << out.path();
    const ToolRun r = runTool(args);
    EXPECT_EQ(r.status, c.status) << r.err.toStdString();
    // Split so that contains() compares whole lines: an indented detail or a longer line does not
    // match.
    const QStringList outLines = r.out.split(u'\n');
    const QStringList errLines = r.err.split(u'\n');
    for (const char* line : c.out)
        EXPECT_TRUE(outLines.contains(u8(line).replace(u8("OUT"), out.path())))
            << line << "\nin\n"
            << r.out.toStdString();
    for (const char* line : c.err)
        EXPECT_TRUE(errLines.contains(u8(line).replace(u8("FEED"), feed))) << line << "\nin\n"
                                                                           << r.err.toStdString();
    // The faults come before what they cost.
    if (!c.err.empty())
        EXPECT_EQ(errLines.indexOf(u8(c.err.front()).replace(u8("FEED"), feed)), 0)
            << r.err.toStdString();
    if (c.status == 0)
        EXPECT_FALSE(r.err.contains(u8("(warning)"))) << r.err.toStdString();
    // Checked for listings and refusals too, which must leave no file.
    const QString hy3 = QDir(out.path()).filePath(QStringLiteral("12.hy3"));
    EXPECT_EQ(QFile::exists(hy3), c.written);
    if (c.written) {
        const Hy3Data d = readHy3File(hy3);
        ASSERT_TRUE(d.ok());
        // The cases that write with warnings have only gaps for fares, and a gap reads back as 0.
        EXPECT_EQ(d.stops[3].Fare(1), c.status == 0 ? 250 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Feeds, GtfsLenientTool, ::testing::ValuesIn(kToolCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Many faults of one file: the first ones one by one, the rest counted.
TEST(GtfsLenientTool, ListsTheFirstFaultsOfAFileAndCountsTheRest) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Feed f = polesFeed();
    for (int i = 0; i < 25; ++i)
        f.files["stop_times.txt"] +=
            QStringLiteral("X%1,09:00:00,09:00:00,A,1,0\n").arg(i).toUtf8();
    const QString feed = f.write(dir);
    const ToolRun r = runTool({QStringLiteral("gtfs"), feed});
    EXPECT_EQ(r.status, 3);
    // value() gives an empty string past the end, so short output fails the comparisons and does
    // not stop the test program.
    const QStringList lines = r.err.split(u'\n');
    EXPECT_EQ(lines.value(0), feed + u8("/stop_times.txt: 25 faults (warning)"));
    EXPECT_EQ(lines.value(1), u8("  ") + feed +
                                  u8("/stop_times.txt:6: trip_id X0 is not in trips.txt; the "
                                     "record is left out (warning)"));
    EXPECT_EQ(lines.value(20), u8("  ") + feed +
                                   u8("/stop_times.txt:25: trip_id X19 is not in trips.txt; the "
                                      "record is left out (warning)"));
    EXPECT_EQ(lines.value(21), u8("  ") + feed + u8("/stop_times.txt: 5 more (warning)"));
}
