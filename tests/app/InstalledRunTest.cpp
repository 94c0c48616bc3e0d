// A fresh install starts on the sample data: its first start writes the sample data's settings
// where the settings file goes, and never over a file or folder that is already there.
#include "app/InstalledRun.h"
#include "settings/SampleSettings.h"
#include "settings/SettingsRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace mdlIniIoEx;

// Tests installedrun in two steps: offerSampleData on its own, whose result says whether it wrote
// the settings, and prepare, which also chooses the working folder. Written settings are decoded
// again and compared with the records expected for the same folder and date. The date is passed in
// as text, so the outcome does not depend on the day of the run. The working folder belongs to the
// whole process, so the test that changes it holds a KeptWorkingFolder.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(InstalledRun, AFirstStartGetsTheSampleDataSettings) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("share/fareboard"));
    ASSERT_TRUE(QDir().mkpath(data));
    // The configuration folder does not exist yet at a first start.
    const QString path = dir.filePath(QStringLiteral("config/fareboard/fareboard.in4"));
    ASSERT_TRUE(installedrun::offerSampleData(path, data, QStringLiteral("2026/12/20")));
    const SettingsReadResult read = decodeSettings(bytesOf(path));
    ASSERT_TRUE(read.ok()) << "ends in field " << read.field;
    const SettingsRecords& r = read.records;
    // This comparison would also pass on a mistake that both sides share, so the lines after it
    // pin single fields to literal values.
    EXPECT_EQ(r, sampleDataRecords(data, QStringLiteral("2026/12/20")));
    EXPECT_EQ(r.Option.Text2[0], data) << "the fare data folder";
    EXPECT_EQ(r.Option.Text2[1], data) << "the announcements folder";
    EXPECT_EQ(r.Option.txtSelectSound[7], data + QStringLiteral("/sounds/step.wav"));
    EXPECT_EQ(r.Option.txtSeiriPlgDir, data + QStringLiteral("/tickets/route-barcode.4SP"));
    EXPECT_EQ(r.Option.Label10, QStringLiteral("2026/12/20"));
}

TEST(InstalledRun, WhatIsAlreadyThereIsKept) {
    QTemporaryDir dir;
    const QString data = dir.path();
    const QString file = dir.filePath(QStringLiteral("fareboard.in4"));
    {
        // The inner scope closes the file, which flushes "kept" to disk before offerSampleData and
        // bytesOf look at it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    EXPECT_FALSE(installedrun::offerSampleData(file, data, QStringLiteral("2026/12/20")));
    EXPECT_EQ(bytesOf(file), QByteArray("kept"));
    const QString folder = dir.filePath(QStringLiteral("folder.in4"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(installedrun::offerSampleData(folder, data, QStringLiteral("2026/12/20")));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(installedrun::offerSampleData(dir.filePath(QStringLiteral("new.in4")), QString(),
                                               QStringLiteral("2026/12/20")))
        << "no data folder: nothing to offer";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("new.in4"))));
}

// Restores the working folder the test started in.
class KeptWorkingFolder {
public:
    KeptWorkingFolder() : m_folder(QDir::currentPath()) {}
    // Being a destructor, this also runs when a failed ASSERT leaves the test early.
    ~KeptWorkingFolder() { QDir::setCurrent(m_folder); }

private:
    QString m_folder;
};

TEST(InstalledRun, AnInstalledProgramWorksInItsDataFolderWhereverItIsStarted) {
    const KeptWorkingFolder kept;
    QTemporaryDir dir;
    const QString data = QDir(dir.filePath(QStringLiteral("share/fareboard"))).absolutePath();
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    {
        QFile route(data + QStringLiteral("/13.hy3"));
        // The route file exists in the data folder only, so its bare name can be found later only
        // if prepare made that folder the working folder.
        ASSERT_TRUE(route.open(QIODevice::WriteOnly));
    }
    const QString settings = dir.filePath(QStringLiteral("config/fareboard.in4"));
    struct Case {
        const char* label;
        bool installed;
        QString workingFolder;
        bool settingsWritten;
    } cases[] = {
        {"FromTheBuildFolder", false, elsewhere, false},
        {"Installed", true, data, true},
    };
    for (const Case& c : cases) {
        // Each round starts alike, with no settings file and the working folder elsewhere, so what
        // the checks find comes from this round's prepare.
        QFile::remove(settings);
        ASSERT_TRUE(QDir::setCurrent(elsewhere));
        installedrun::prepare(c.installed, data, settings, QStringLiteral("2026/12/20"));
        // canonicalPath resolves symbolic links, so a temporary folder reached through a link
        // still compares equal.
        EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(c.workingFolder).canonicalPath())
            << c.label;
        // An empty data folder joined with a route's file name, as Reset reads it.
        EXPECT_EQ(QFileInfo::exists(QStringLiteral("13.hy3")), c.installed) << c.label;
        EXPECT_EQ(QFileInfo::exists(settings), c.settingsWritten) << c.label;
    }
}

} // namespace
