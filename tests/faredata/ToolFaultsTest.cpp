// fareboard-data under faults: every writer on a full disk, a kill at each system call of one
// writer, an output that is one of the command's inputs, and a link planted in a shared folder.
// Each fault fails the command and leaves the files that were there whole.
#include "ToolRun.h"

#include "faredata/Hy3File.h"
#include "support/PrivateMount.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kFareCsv = "StopName,TicketNo,Fare1,Fare2\n"
                            "中央駅前,1,0,0\n"
                            "本町,2,170,0\n"
                            "港町３丁目,3,210,170\n";
const QByteArray kTimedCsv = "StopName,TicketNo,Arrival,Departure,Fare1\n"
                             "中央駅前,1,,08:00:00,0\n"
                             "本町,2,08:04:00,,170\n";
const QByteArray kOld = "the old file";
const QString kFeed = QStringLiteral(FAREDATA_SAMPLES "/gtfs/donanbus");
const QString kPlugin = QStringLiteral(FAREDATA_SAMPLES "/tickets/plain-number.4SP");

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool save(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The inputs every case may use, in `folder`: fare data in both forms, an announcement
// source, two sound descriptions.
bool makeInputs(const QString& folder) {
    QByteArray hy3;
    DataIo::StopRecord stop;
    stop.StopName = QStringLiteral("中央駅前");
    return DataIo::encodeHy3({stop, stop}, hy3).ok() && save(folder + "/in.hy3", hy3) &&
           save(folder + "/in.csv", kFareCsv) && save(folder + "/timed.csv", kTimedCsv) &&
           save(folder + "/tape.txt", "次は本町です,1,0\n") &&
           save(folder + "/t.wav.txt", "rate 8000\ntone 1000 100\n") &&
           save(folder + "/c.mid.txt", "note C4 100\n");
}

// One writer of the tool: its arguments, %I standing for the inputs' folder and %O for the
// output's, and the file it writes first in %O.
struct ToolWriter {
    const char* name;
    QStringList args;
    const char* output;
};

void PrintTo(const ToolWriter& w, std::ostream* os) {
    *os << w.name;
}

QStringList filled(const QStringList& args, const QString& inputs, const QString& outputs) {
    QStringList out;
    for (QString a : args)
        out << a.replace("%I", inputs).replace("%O", outputs);
    return out;
}

class ToolFullDisk : public ::testing::TestWithParam<ToolWriter> {};

TEST_P(ToolFullDisk, FailsSaysWhyAndLeavesTheOldFileWhole) {
    if (!privatemount::inside())
        return privatemount::runCurrentTestInside();
    const ToolWriter& w = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(makeInputs(dir.path()));
    const QString disk = dir.filePath("disk");
    privatemount::Tmpfs mounted(disk, 64 * 1024);
    ASSERT_TRUE(mounted.ok()) << qPrintable(mounted.why());
    const QString output = disk + "/" + w.output;
    ASSERT_TRUE(save(output, kOld));
    ASSERT_TRUE(privatemount::fillUp(disk + "/filler"));

    const ToolRun r = runTool(filled(w.args, dir.path(), disk), dir.path());
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(output + ": error: cannot write: ")) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("stops"))
        << "nothing is reported as written: " << r.out.toStdString();
    EXPECT_EQ(contents(output), kOld);
    QStringList expected{w.output, "filler"};
    expected.sort();
    EXPECT_EQ(entries(disk), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, ToolFullDisk,
    ::testing::Values(ToolWriter{"ToHy3", {"to-hy3", "%I/in.csv", "%O/12.hy3"}, "12.hy3"},
                      ToolWriter{"ToCsv", {"to-csv", "%I/in.hy3", "%O/12.csv"}, "12.csv"},
                      ToolWriter{"ToTape", {"to-tape", "%I/tape.txt", "%O/12tp.csv"}, "12tp.csv"},
                      ToolWriter{"ToSoundWave", {"to-sound", "%I/t.wav.txt", "%O/t.wav"}, "t.wav"},
                      ToolWriter{"ToSoundMidi", {"to-sound", "%I/c.mid.txt", "%O/c.mid"}, "c.mid"},
                      ToolWriter{"Ticket", {"ticket", kPlugin, "%O/t.png"}, "t.png"},
                      ToolWriter{"Gtfs",
                                 {"gtfs", kFeed, "--trip", "100310_weekday_1", "--route-no", "310",
                                  "--out", "%O", "--force"},
                                 "310.hy3"},
                      ToolWriter{"DemoSettings",
                                 {"demo-settings", "%O/demo.in4", QStringLiteral(FAREDATA_SAMPLES)},
                                 "demo.in4"}),
    [](const ::testing::TestParamInfo<ToolWriter>& info) { return info.param.name; });

// A command whose output is one of its inputs, by the same name, a link or a hard link: it is
// refused as wrong use and nothing is written.
struct SameFileCase {
    const char* name;
    QStringList args;    // run in the inputs' folder
    const char* protect; // the input that must stay as it was
    const char* soft;    // made as a link to `protect` before the run, when set
    const char* hard;    // made as a hard link of `protect` before the run, when set
};

void PrintTo(const SameFileCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolSameFile : public ::testing::TestWithParam<SameFileCase> {};

TEST_P(ToolSameFile, IsRefusedAndTheInputStaysAsItWas) {
    const SameFileCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(makeInputs(dir.path()));
    // The fare data with its timetable beside it, and a copy of the plug-in and of the feed.
    ASSERT_EQ(runTool({"to-hy3", "timed.csv", "r.hy3"}, dir.path()).status, 0);
    ASSERT_TRUE(QFile::copy(kPlugin, dir.filePath("p.4SP")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("feed"));
    for (const QString& name : QDir(kFeed).entryList({"*.txt"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(kFeed + "/" + name, dir.filePath("feed/" + name)));
    const QString protect = dir.filePath(c.protect);
    if (c.soft) {
        ASSERT_TRUE(QFile::link(protect, dir.filePath(c.soft)));
    }
    if (c.hard) {
        ASSERT_EQ(::link(QFile::encodeName(protect).constData(),
                         QFile::encodeName(dir.filePath(c.hard)).constData()),
                  0);
    }
    const QByteArray before = contents(protect);
    const QStringList files = entries(dir.path());

    const ToolRun r = runTool(c.args, dir.path());
    EXPECT_EQ(r.status, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(": error: is the input ")) << r.err.toStdString();
    EXPECT_EQ(contents(protect), before);
    EXPECT_EQ(entries(dir.path()), files);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ToolSameFile,
    ::testing::Values(
        SameFileCase{"ToHy3", {"to-hy3", "in.csv", "in.csv"}, "in.csv", nullptr, nullptr},
        SameFileCase{
            "ToHy3ThroughALink", {"to-hy3", "in.csv", "l.hy3"}, "in.csv", "l.hy3", nullptr},
        SameFileCase{"ToHy3TimesOverTheInput",
                     {"to-hy3", "timed.csv", "x.hy3"},
                     "timed.csv",
                     nullptr,
                     "xtt.csv"},
        SameFileCase{"ToCsv", {"to-csv", "r.hy3", "r.hy3"}, "r.hy3", nullptr, nullptr},
        SameFileCase{
            "ToCsvThroughAHardLink", {"to-csv", "r.hy3", "h.csv"}, "r.hy3", nullptr, "h.csv"},
        SameFileCase{
            "ToCsvOverItsTimetable", {"to-csv", "r.hy3", "rtt.csv"}, "rtt.csv", nullptr, nullptr},
        SameFileCase{"ToTape", {"to-tape", "tape.txt", "tape.txt"}, "tape.txt", nullptr, nullptr},
        SameFileCase{"ToSound", {"to-sound", "t.wav.txt", "w.wav"}, "t.wav.txt", "w.wav", nullptr},
        SameFileCase{"Ticket", {"ticket", "p.4SP", "p.4SP"}, "p.4SP", nullptr, nullptr},
        SameFileCase{
            "GtfsOverAFeedTable",
            {"gtfs", "feed", "--trip", "100310_weekday_1", "--route-no", "310", "--out", "feed"},
            "feed/stops.txt",
            "feed/310.hy3",
            nullptr}),
    [](const ::testing::TestParamInfo<SameFileCase>& info) { return info.param.name; });

struct TracedRun {
    bool completed = false; // it ended by itself with 0
    bool hangs = false;
};

// `args` of the tool under strace with `strace` as its options.
TracedRun runTraced(const QStringList& strace, const QStringList& args, const QString& workDir) {
    QProcess run;
    run.setWorkingDirectory(workDir);
    run.start("strace", QStringList{"-f", "-qq"} + strace +
                            QStringList{"--", QStringLiteral(FAREDATA_TOOL)} + args);
    TracedRun r;
    if (!run.waitForFinished(30000)) {
        run.kill();
        run.waitForFinished();
        r.hangs = true;
        return r;
    }
    r.completed = run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    return r;
}

} // namespace

// SIGKILL at every call of each system call to-hy3 makes from the moment it looks at its
// output, one run a kill: the output holds the old or the new file, never less, and at most the
// killed write's temporary file is left beside it.
TEST(ToolKill, AKillAtEachSystemCallOfAWriteLeavesTheOldOrTheNewFile) {
    if (QStandardPaths::findExecutable("strace").isEmpty())
        GTEST_SKIP() << "strace is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(makeInputs(dir.path()));
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    const QString target = dir.filePath("out/12.hy3");
    const QStringList args{"to-hy3", "in.csv", target};
    ASSERT_EQ(runTool({"to-hy3", "in.csv", "new.hy3"}, dir.path()).status, 0);
    const QByteArray fresh = contents(dir.filePath("new.hy3"));
    const QByteArray old = contents(dir.filePath("in.hy3"));
    ASSERT_NE(fresh, old);

    // Every call, in a run that is not killed: which come before the first that names the
    // output.
    const QString log = dir.filePath("strace.log");
    ASSERT_TRUE(save(target, old));
    ASSERT_TRUE(runTraced({"-o", log}, args, dir.path()).completed);
    ASSERT_EQ(contents(target), fresh);
    const QList<QByteArray> lines = contents(log).split('\n');
    const char* calls[] = {"newfstatat", "statx", "readlink", "getdents64", "openat", "fchmod",
                           "write",      "fsync", "close",    "rename",     "unlink"};
    std::map<std::string, int> before, killsOf;
    bool marked = false;
    for (const QByteArray& line : lines) {
        marked = marked || line.contains("out/12.hy3");
        for (const char* call : calls)
            if (!marked && line.contains(QByteArray(call) + "("))
                ++before[call];
    }
    ASSERT_TRUE(marked) << "the output is never named";

    int kills = 0;
    int freshAfterKill = 0;
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        for (int n = before[call] + 1;; ++n) {
            ASSERT_LT(n, before[call] + 300) << "the write makes no end of " << call;
            ASSERT_TRUE(save(target, old));
            const TracedRun run =
                runTraced({"-o", "/dev/null", "-e", QStringLiteral("trace=%1").arg(call), "-e",
                           QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(call).arg(n)},
                          args, dir.path());
            ASSERT_FALSE(run.hangs);
            if (run.completed)
                break; // the run made fewer such calls
            ++kills;
            ++killsOf[call];
            const QByteArray now = contents(target);
            ASSERT_TRUE(now == old || now == fresh) << n << ": " << now.size() << " bytes";
            freshAfterKill += now == fresh;
            QStringList temps = entries(dir.filePath("out"));
            temps.removeAll("12.hy3");
            ASSERT_LE(temps.size(), 1) << temps.join(' ').toStdString();
        }
    }
    EXPECT_GT(kills, 10) << "the kills did not fall inside the write";
    EXPECT_GT(freshAfterKill, 0) << "no kill fell after the rename";
    EXPECT_LT(freshAfterKill, kills) << "no kill fell before the rename";
    std::cout << "[          ] " << kills << " kills of to-hy3, " << freshAfterKill
              << " after the rename:";
    for (const auto& [call, n] : killsOf)
        std::cout << " " << call << " " << n;
    std::cout << "\n";
    // A write that is not killed removes what the kills left.
    ASSERT_EQ(runTool(args, dir.path()).status, 0);
    EXPECT_EQ(entries(dir.filePath("out")), QStringList{"12.hy3"});
}

// A link another user put in a sticky, world-writable folder is not followed: the tool says so
// and the file it leads to stays as it was.
TEST(ToolSharedLink, IsNotFollowedAndTheFileItLeadsToStays) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user can only be made as root";
    QTemporaryDir dir;
    ASSERT_TRUE(makeInputs(dir.path()));
    const QString shared = dir.filePath("shared");
    ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString mine = dir.filePath("mine.hy3");
    ASSERT_TRUE(save(mine, kOld));
    const QString link = shared + "/12.hy3";
    ASSERT_TRUE(QFile::link(mine, link));
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 4242, 4242), 0);

    const ToolRun r = runTool({"to-hy3", "in.csv", link}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(link + ": error: cannot write: " + link +
                               " is a link another user put in a shared folder"))
        << r.err.toStdString();
    EXPECT_EQ(contents(mine), kOld);
    EXPECT_EQ(entries(shared), QStringList{"12.hy3"});
}
