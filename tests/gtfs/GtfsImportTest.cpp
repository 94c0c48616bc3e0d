// fareboard-data gtfs writing into a folder that already holds routes: another route's files
// are named and kept unless --force is given, a repeated import of the same trip is taken,
// and one run of several trips syncs its folder once while each file is synced before its
// rename.
#include "GtfsFixtures.h"

#include "faredata/EnglishFile.h"
#include "faredata/Hy3File.h"
#include "faredata/TripMatchFile.h"
#include "support/RawNames.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <map>
#include <ostream>
#include <utility>
#include <vector>

using namespace gtfs_test;

namespace {

struct ToolRun {
    int status = -1;
    QString out, err;
};

ToolRun runTool(const QStringList& args, const QString& workDir = {}) {
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.start(QStringLiteral(FAREDATA_TOOL), args);
    ToolRun r;
    if (!p.waitForFinished(60000))
        return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool save(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Route files of another route: fare data of two stops, one announcement, their times.
QByteArray otherHy3() {
    DataIo::StopRecord a, b;
    a.StopName = u8("東町");
    b.StopName = u8("西町");
    QByteArray bytes;
    EXPECT_TRUE(DataIo::encodeHy3({a, b}, bytes).ok());
    return bytes;
}
const QByteArray kOtherTape = "\"\x90\xbc\x92\xac\",0,0\r\n"; // "西町" in code page 932
const QByteArray kOtherTimes = "Arrival,Departure\r\n,09:00:00\r\n09:10:00,\r\n";
const QByteArray kOtherTrip = "Trip,X9,R2\r\nRun,X9,09:00:00\r\nStop,E,1,,\r\nStop,F,2,,\r\n";
const QByteArray kOtherEnglish = "Stop,Higashi-machi\r\nStop,Nishi-machi\r\n";
// What the refusal says each of them holds.
const QString kOtherHy3Holds = u8("the fare data of 2 stops, 東町 to 西町");
const QString kOtherTapeHolds = u8("1 announcements, the last \"西町\"");
const QString kOtherTimesHolds = u8("the times of 2 stops, 09:00:00 to 09:10:00");
const QString kOtherTripHolds = u8("the stops of trip X9, 2 stops");
const QString kOtherEnglishHolds = u8("the English names of 2 stops, Higashi-machi to Nishi-machi");

// The folder's route files as they are, by name.
std::map<QString, QByteArray> routeFiles(const QString& folder) {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files[name] = contents(folder + u'/' + name);
    return files;
}

struct OverwriteCase {
    const char* name;
    std::map<QString, QByteArray> before; // the output folder's files before the run
    // The files named as another route's, each with what the message says it holds.
    std::vector<std::pair<QString, QString>> refused;
};

void PrintTo(const OverwriteCase& c, std::ostream* os) {
    *os << c.name;
}

class GtfsOverwrite : public ::testing::TestWithParam<OverwriteCase> {};

// Route 12 of the four-pole feed written over each file of another route: refused naming
// exactly the files there and what they hold, nothing written; with --force all three written.
TEST_P(GtfsOverwrite, AnotherRoutesFilesAreNamedAndKeptUnlessForced) {
    const OverwriteCase& c = GetParam();
    QTemporaryDir feedDir, outDir;
    const QString feed = polesFeed().write(feedDir);
    for (const auto& [name, bytes] : c.before)
        ASSERT_TRUE(save(outDir.filePath(name), bytes));
    const QStringList args{"gtfs", feed, "--trip", "T", "--out", outDir.path()};

    const ToolRun refused = runTool(args);
    EXPECT_EQ(refused.status, 2) << refused.err.toStdString();
    EXPECT_EQ(routeFiles(outDir.path()), c.before) << "nothing is written";
    EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
    const QStringList named =
        refused.err.split(u'\n').filter(QRegularExpression(QStringLiteral(": error: holds ")));
    ASSERT_EQ(named.size(), c.refused.size()) << refused.err.toStdString();
    for (size_t i = 0; i < c.refused.size(); ++i)
        EXPECT_EQ(named[qsizetype(i)], outDir.filePath(c.refused[i].first) + u8(": error: holds ") +
                                           c.refused[i].second);
    EXPECT_TRUE(refused.err.contains(u8("error: route 12 is in ") + outDir.path() +
                                     u8(" already, not as trip T makes it (4 stops, 中央駅前 "
                                        "to 岬町): give another --route-no or --out, or --force")))
        << refused.err.toStdString();

    const ToolRun forced = runTool(args + QStringList{"--force"});
    ASSERT_EQ(forced.status, 0) << forced.err.toStdString();
    const DataIo::Hy3Data written = DataIo::readHy3File(outDir.filePath("12.hy3"));
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written.stops.size(), 4);
    EXPECT_NE(contents(outDir.filePath("12tp.csv")), kOtherTape);
    EXPECT_NE(contents(outDir.filePath("12tt.csv")), kOtherTimes);
    const DataIo::TripMatchData trip = DataIo::readTripMatchFile(outDir.filePath("12tr.csv"));
    ASSERT_TRUE(trip.ok()) << DataIo::tripMatchProblem(trip).toStdString();
    EXPECT_EQ(trip.match.tripId, u8("T"));
    EXPECT_EQ(trip.match.stops.size(), 4);
    const DataIo::EnglishData english = DataIo::readEnglishFile(outDir.filePath("12en.csv"));
    ASSERT_TRUE(english.ok()) << DataIo::englishProblem(english).toStdString();
    EXPECT_EQ(english.english.names.size(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GtfsOverwrite,
    ::testing::Values(
        OverwriteCase{"FareData", {{"12.hy3", otherHy3()}}, {{"12.hy3", kOtherHy3Holds}}},
        OverwriteCase{"Announcements", {{"12tp.csv", kOtherTape}}, {{"12tp.csv", kOtherTapeHolds}}},
        OverwriteCase{"Timetable", {{"12tt.csv", kOtherTimes}}, {{"12tt.csv", kOtherTimesHolds}}},
        OverwriteCase{"TripFile", {{"12tr.csv", kOtherTrip}}, {{"12tr.csv", kOtherTripHolds}}},
        OverwriteCase{
            "EnglishFile", {{"12en.csv", kOtherEnglish}}, {{"12en.csv", kOtherEnglishHolds}}},
        OverwriteCase{"NotAnEnglishFile",
                      {{"12en.csv", "Line,1,Hello.\r\n"}},
                      {{"12en.csv", "a file that does not read as English names"}}},
        OverwriteCase{"NotATripFile",
                      {{"12tr.csv", "Stop,E,1,,\r\n"}},
                      {{"12tr.csv", "a file that does not read as a trip file"}}},
        OverwriteCase{"AllThree",
                      {{"12.hy3", otherHy3()}, {"12tp.csv", kOtherTape}, {"12tt.csv", kOtherTimes}},
                      {{"12.hy3", kOtherHy3Holds},
                       {"12tp.csv", kOtherTapeHolds},
                       {"12tt.csv", kOtherTimesHolds}}},
        OverwriteCase{"NotFareData",
                      {{"12.hy3", "not fare data"}},
                      {{"12.hy3", "a file that does not read as fare data"}}}),
    [](const ::testing::TestParamInfo<OverwriteCase>& info) { return info.param.name; });

TEST(GtfsImport, TheSameTripAgainIsTakenAChangedOneIsNot) {
    QTemporaryDir feedDir, outDir;
    Feed feed = polesFeed();
    const QStringList args{"gtfs", feed.write(feedDir), "--trip", "T", "--out", outDir.path()};
    ASSERT_EQ(runTool(args).status, 0);
    const auto first = routeFiles(outDir.path());
    ASSERT_EQ(first.size(), 5u); // fare data, announcements, timetable, trip file, English
    const ToolRun again = runTool(args);
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(routeFiles(outDir.path()), first);

    // A fare of the feed changed: the same stops, other fare data.
    feed.files["fare_attributes.txt"].replace(",250,", ",260,");
    feed.write(feedDir);
    const ToolRun changed = runTool(args);
    EXPECT_EQ(changed.status, 2);
    EXPECT_TRUE(changed.err.contains(outDir.filePath("12.hy3") +
                                     u8(": error: holds the fare data of 4 stops, 中央駅前 to "
                                        "岬町 (the trip's stops, with other tickets or fares)")))
        << changed.err.toStdString();
    EXPECT_EQ(routeFiles(outDir.path()), first);
}

// A file of the feed folder whose name is not UTF-8 is no table Qt could open by its name: the
// import goes on from the tables and names it once.
TEST(GtfsImport, AFeedFolderNameThatIsNotUtf8IsNamedAndTheTripImported) {
    QTemporaryDir feedDir, outDir;
    const QString feed = polesFeed().write(feedDir);
    ASSERT_TRUE(rawnames::save(feed, rawnames::kTokyoSjis + ".txt", "stop_id\n"));
    const ToolRun r = runTool({"gtfs", feed, "--trip", "T", "--out", outDir.path()});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(routeFiles(outDir.path()).size(),
              5u); // the fare data, timetable, announcements, trip and English files
    const QString named = feed + u'/' + QLatin1String(rawnames::kTokyoEscaped) +
                          QStringLiteral(".txt: the name is not UTF-8");
    EXPECT_EQ(r.err.count(named), 1) << r.err.toStdString();
    EXPECT_FALSE(rawnames::holdsReplacement(outDir.path()));
}

// One trip of several that would replace another route stops the whole run, the trips before
// it included.
TEST(GtfsImport, OneRefusedTripOfARunWritesNoTrip) {
    QTemporaryDir feedDir, outDir;
    const QString feed = polesFeed().write(feedDir);
    ASSERT_TRUE(save(outDir.filePath("13.hy3"), otherHy3()));
    const ToolRun r = runTool({"gtfs", feed, "--trip", "T", "--route-no", "12", "--trip", "T",
                               "--route-no", "13", "--out", outDir.path()});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(outDir.filePath("13.hy3") + u8(": error: holds")));
    EXPECT_FALSE(r.err.contains(u8("12.hy3")));
    EXPECT_EQ(routeFiles(outDir.path()).size(), 1u);
}

// strace with -y names each descriptor's file: a run of three trips syncs each of its fifteen
// files before renaming it and its folder once.
TEST(GtfsImport, ARunOfSeveralTripsSyncsEachFileAndTheFolderOnce) {
    if (QStandardPaths::findExecutable("strace").isEmpty())
        GTEST_SKIP() << "strace is not installed";
    QTemporaryDir feedDir, outDir;
    const QString feed = polesFeed().write(feedDir);
    const QString log = feedDir.filePath("strace.log");
    QStringList args{"-f",
                     "-qq",
                     "-y",
                     "-e",
                     "trace=fsync,fdatasync,rename,renameat,renameat2",
                     "-o",
                     log,
                     "--",
                     QStringLiteral(FAREDATA_TOOL),
                     "gtfs",
                     feed,
                     "--out",
                     outDir.path()};
    for (const char* route : {"12", "13", "14"})
        args << "--trip"
             << "T"
             << "--route-no" << route;
    QProcess p;
    p.start("strace", args);
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ASSERT_EQ(routeFiles(outDir.path()).size(), 15u);

    const QByteArray folder = QFile::encodeName(outDir.path());
    int folderSyncs = 0;
    QSet<QByteArray> synced; // temporaries synced so far
    int renames = 0;
    const QRegularExpression syncOf(QStringLiteral("f(?:data)?sync\\(\\d+<([^>]*)>\\)\\s*= 0"));
    const QRegularExpression renameOf(QStringLiteral("rename\\w*\\(.*\"([^\"]*\\.tmp\\.\\w{6})\""));
    for (const QByteArray& line : contents(log).split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (const auto m = syncOf.match(text); m.hasMatch()) {
            const QByteArray path = QFile::encodeName(m.captured(1));
            if (path == folder)
                ++folderSyncs;
            else
                synced.insert(path);
        } else if (const auto r = renameOf.match(text); r.hasMatch()) {
            ++renames;
            QString temporary = r.captured(1);
            if (!temporary.startsWith(u'/'))
                temporary = outDir.filePath(temporary);
            EXPECT_TRUE(synced.contains(QFile::encodeName(temporary)))
                << "renamed before it was synced: " << text.toStdString();
        }
    }
    EXPECT_EQ(renames, 15) << contents(log).toStdString();
    EXPECT_EQ(synced.size(), 15);
    EXPECT_EQ(folderSyncs, 1) << contents(log).toStdString();
}

// The folder's sync at the end of the run fails (strace makes the sixth fsync, after the five
// files', fail): the run says so naming the folder and ends as a failed write does.
TEST(GtfsImport, AFailedSyncOfTheFolderIsAFailedWrite) {
    if (QStandardPaths::findExecutable("strace").isEmpty())
        GTEST_SKIP() << "strace is not installed";
    QTemporaryDir feedDir, outDir;
    const QString feed = polesFeed().write(feedDir);
    QProcess p;
    p.start("strace", {"-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                       "inject=fsync:error=EIO:when=6", "--", QStringLiteral(FAREDATA_TOOL), "gtfs",
                       feed, "--trip", "T", "--out", outDir.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(outDir.path() + u8(": error: cannot sync the folder: Input/output "
                                                "error")))
        << err.toStdString();
    EXPECT_EQ(routeFiles(outDir.path()).size(), 5u) << "each file is written whole";
}

// The tool run from its build folder is not the installed one: without --out it writes into
// the current folder, and the user's routes folder (the installed tool's) stays untouched.
TEST(GtfsOutFolder, BuildTreeToolWritesToTheCurrentFolderWithoutOut) {
    QTemporaryDir feedDir, workDir;
    const QString feed = polesFeed().write(feedDir);
    const ToolRun r = runTool({"gtfs", feed, "--trip", "T"}, workDir.path());
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(workDir.path()).entryList(QDir::Files),
              QStringList({"12.hy3", "12en.csv", "12tp.csv", "12tr.csv", "12tt.csv"}));
    EXPECT_TRUE(r.out.contains(u8("./12.hy3"))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(u8("the user's routes folder"))) << r.out.toStdString();
    const QString user = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/fareboard");
    EXPECT_FALSE(QFileInfo::exists(user)) << user.toStdString();
}

} // namespace
