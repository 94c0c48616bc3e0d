// A writer killed at a random moment, or at each system call of one save, leaves the settings
// file whole: always the old or the new contents, never empty, cut or mixed. The writing is
// done by settings_writer, a separate program, so that SIGKILL can stop it anywhere inside
// writeSettingsFile; strace (where it is installed) stops it at a chosen system call.
#include "SettingsFixtures.h"

#include "settings/SettingsFileIo.h"
#include "settings/SettingsRecords.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <random>
#include <thread>

using namespace mdlIniIoEx;
using settingsfixtures::fileContents;
using settingsfixtures::saveFile;

namespace {

// A settings file of about a megabyte: every text `length` copies of `fill`.
QByteArray bigFile(char fill, int length) {
    SettingsRecords r;
    const QString text(length, QLatin1Char(fill));
    for (const Field& f : fields()) {
        if (auto* at = std::get_if<FieldAt<QString>>(&f.at))
            *(*at)(r) = text;
    }
    r.Option.Check1 = 1;
    return encodeSettings(r);
}

const char* nameOf(const QByteArray& bytes, const QByteArray& a, const QByteArray& b) {
    return bytes == a ? "first" : bytes == b ? "second" : "neither";
}

} // namespace

TEST(SettingsCrash, KilledWriterLeavesOneWholeFile) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("program");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + "/fareboard.in4";
    const QByteArray first = bigFile('A', 60000);
    const QByteArray second = bigFile('B', 59000);
    ASSERT_GT(first.size(), 1000000);
    ASSERT_NE(first.size(), second.size());
    ASSERT_TRUE(saveFile(dir.filePath("first"), first));
    ASSERT_TRUE(saveFile(dir.filePath("second"), second));
    ASSERT_TRUE(saveFile(target, first));

    std::mt19937 rng(20000);
    constexpr int kTrials = 100;
    int seen[2] = {0, 0};
    qint64 writes = 0;
    QElapsedTimer clock;
    clock.start();
    QStringList leftovers;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        const int delayMs = int(rng() % 31);
        QProcess writer;
        writer.start(QStringLiteral(SETTINGS_WRITER),
                     {target, dir.filePath("first"), dir.filePath("second")});
        ASSERT_TRUE(writer.waitForStarted(5000)) << qPrintable(writer.errorString());
        QByteArray out;
        while (!out.contains("ready\n") && writer.waitForReadyRead(5000))
            out += writer.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready\n")) << writer.readAllStandardError().constData();
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        writer.kill(); // SIGKILL
        ASSERT_TRUE(writer.waitForFinished(5000));
        out += writer.readAllStandardOutput();
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit)
            << "the writer stopped by itself: " << writer.readAllStandardError().constData();
        writes += out.count('.');

        const QByteArray now = fileContents(target);
        ASSERT_TRUE(now == first || now == second)
            << "after " << delayMs << " ms the file holds " << now.size() << " bytes";
        ++seen[now == second];

        // A kill may leave the temporary file of the write under way; the next write removes
        // it, so there is never more than the last kill's.
        const QStringList all =
            QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        ASSERT_TRUE(all.contains("fareboard.in4"));
        QStringList temps = all;
        temps.removeAll("fareboard.in4");
        for (const QString& name : temps) {
            EXPECT_TRUE(temporaryFileOf(name, "fareboard.in4")) << qPrintable(name);
            if (!leftovers.contains(name))
                leftovers.append(name);
        }
        ASSERT_LE(temps.size(), 1) << "temporary files of earlier kills stay";
    }
    // Without both outcomes the kills did not fall among the writes.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    std::cout << "[          ] " << kTrials << " kills in " << clock.elapsed() << " ms: " << writes
              << " whole writes, file " << nameOf(fileContents(target), first, second)
              << " last; first " << seen[0] << " times, second " << seen[1]
              << " times; kills that left a temporary file: " << leftovers.size() << "\n";
    // A write that is not killed leaves no temporary file at all.
    ASSERT_TRUE(writeSettingsFile(target, first, false).ok());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{"fareboard.in4"});
}

namespace {

struct OnceRun {
    QByteArray out;         // what the writer printed
    bool completed = false; // it ended by itself, its write done
    bool hangs = false;
};

// settings_writer `target` `first` `second` once, under strace with `strace` as its options.
OnceRun writeOnceUnderStrace(const QStringList& strace, const QString& target, const QString& first,
                             const QString& second) {
    QProcess run;
    // LeakSanitizer cannot run under ptrace: in a sanitizer build the traced writer would end
    // with its fatal error instead of its save.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                   QStringLiteral("detect_leaks=0"));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral("strace"),
              QStringList{"-f", "-qq"} + strace +
                  QStringList{QStringLiteral(SETTINGS_WRITER), target, first, second, "once"});
    OnceRun result;
    if (!run.waitForFinished(20000)) {
        result.hangs = true;
        return result;
    }
    result.out = run.readAllStandardOutput();
    result.completed = run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    return result;
}

} // namespace

// SIGKILL at every call of each system call the save makes, one run a kill: after each, the file
// holds the old or the new contents, and no more than the killed save's temporary file is left.
TEST(SettingsCrash, AKillAtEachSystemCallOfTheSaveLeavesOneWholeFile) {
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        GTEST_SKIP() << "strace is not installed";
    QTemporaryDir dir;
    const QString folder = dir.filePath("program");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + "/fareboard.in4";
    const QString firstFile = dir.filePath("first");
    const QString secondFile = dir.filePath("second");
    const QByteArray first = bigFile('A', 600);
    const QByteArray second = bigFile('B', 590);
    ASSERT_TRUE(saveFile(firstFile, first));
    ASSERT_TRUE(saveFile(secondFile, second));

    const char* calls[] = {"newfstatat", "readlink", "mkdir", "getdents64", "openat", "fchmod",
                           "write",      "fsync",    "close", "rename",     "unlink", "fdatasync"};
    int kills = 0;
    int newAfterKill = 0;
    QStringList missing;
    std::map<std::string, int> killsOf;
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        // The calls before the save: counted in a run that is not killed, up to "ready".
        ASSERT_TRUE(saveFile(target, first));
        const QString log = dir.filePath("strace.log");
        const OnceRun plain = writeOnceUnderStrace(
            {"-o", log, "-e", QStringLiteral("trace=%1,write").arg(QLatin1String(call))}, target,
            firstFile, secondFile);
        if (!plain.completed) {
            missing << QLatin1String(call); // not a system call here
            continue;
        }
        int before = 0; // "ready" included
        for (const QByteArray& line : fileContents(log).split('\n')) {
            if (line.contains(QByteArray(call) + "("))
                ++before;
            if (line.contains("write(1, \"ready"))
                break;
        }
        for (int n = before + 1;; ++n) {
            ASSERT_LT(n, before + 200) << "the save makes no end of " << call;
            ASSERT_TRUE(saveFile(target, first));
            const OnceRun run = writeOnceUnderStrace(
                {"-o", "/dev/null", "-e", QStringLiteral("trace=%1").arg(QLatin1String(call)), "-e",
                 QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(call).arg(n)},
                target, firstFile, secondFile);
            ASSERT_FALSE(run.hangs);
            if (run.completed)
                break; // the save made fewer such calls
            ASSERT_TRUE(run.out.contains("ready")) << "killed before the save";
            ++kills;
            ++killsOf[call];
            const QByteArray now = fileContents(target);
            ASSERT_TRUE(now == first || now == second)
                << call << " " << n - before << ": " << now.size() << " bytes";
            newAfterKill += now == second;
            QStringList temps = QDir(folder).entryList(QDir::Files | QDir::Hidden);
            temps.removeAll("fareboard.in4");
            ASSERT_LE(temps.size(), 1) << temps.join(' ').toStdString();
        }
    }
    EXPECT_GT(kills, 10) << "the kills did not fall inside the save";
    std::cout << "[          ] " << kills << " kills, one at each system call of the save, all "
              << "survived (" << newAfterKill << " after the rename):";
    for (const auto& [call, n] : killsOf)
        std::cout << " " << call << " " << n;
    if (!missing.isEmpty())
        std::cout << "; not system calls here: " << missing.join(' ').toStdString();
    std::cout << "\n";
}
