// A writer killed at a random moment leaves the settings file whole: always the old or the new
// contents, never empty, cut or mixed. The writing is done by settings_writer, a separate
// program, so that SIGKILL can stop it anywhere inside writeSettingsFile.
#include "SettingsFixtures.h"

#include "settings/SettingsFileIo.h"
#include "settings/SettingsRecords.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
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
        if (auto* at = std::get_if<QString* (*)(SettingsRecords&)>(&f.at))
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
