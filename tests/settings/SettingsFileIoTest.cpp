// Where the settings file lives, and reading and writing it on a real file system.
#include "SettingsFixtures.h"

#include "settings/SettingsFileIo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace mdlIniIoEx;
using settingsfixtures::fileContents;
using settingsfixtures::saveFile;

namespace {

// Everything in `folder`, hidden entries included, sorted.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool runningAsRoot() {
    return ::geteuid() == 0;
}

// Takes every permission from a folder for the life of this object.
class Locked {
public:
    explicit Locked(const QString& path, QFileDevice::Permissions p = {}) : m_path(path) {
        m_old = QFile::permissions(path);
        QFile::setPermissions(path, p);
    }
    ~Locked() { QFile::setPermissions(m_path, m_old); }

private:
    QString m_path;
    QFileDevice::Permissions m_old;
};

} // namespace

TEST(SettingsPath, BesideAWritableProgramOtherwiseTheConfigFolder) {
    QTemporaryDir dir;
    const QString program = dir.filePath("bin");
    const QString config = dir.filePath("config/fareboard");
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(saveFile(dir.filePath("plain"), "x"));
    struct Case {
        QString programFolder;
        QString name;
        bool installed;
        QString expected;
    } cases[] = {
        {program, "fareboard", false, program + "/fareboard.in4"},
        {program + "/", "board", false, program + "/board.in4"},
        {dir.filePath("missing"), "fareboard", false, config + "/fareboard.in4"},
        // a file, not a folder
        {dir.filePath("plain"), "fareboard", false, config + "/fareboard.in4"},
        {QString(), "fareboard", false, config + "/fareboard.in4"},
        // Installed, the writable bin folder (~/.local/bin) is on the PATH, not for settings.
        {program, "fareboard", true, config + "/fareboard.in4"},
        {program + "/", "board", true, config + "/board.in4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settingsPathFor(c.programFolder, c.name, config, c.installed), c.expected)
            << qPrintable(c.programFolder) << " installed " << c.installed;
}

TEST(SettingsPath, UnwritableProgramFolderSendsItToTheConfigFolder) {
    if (runningAsRoot())
        GTEST_SKIP() << "root writes into every folder";
    QTemporaryDir dir;
    const QString program = dir.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(program));
    const Locked locked(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(settingsPathFor(program, "fareboard", dir.filePath("config"), false),
              dir.filePath("config/fareboard.in4"));
}

TEST(SettingsRead, MissingFileOrFolderIsFileNotFound) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("folder.in4")));
    for (const QString& path : {dir.filePath("none.in4"), dir.filePath("folder.in4"),
                                dir.filePath("no/such/folder.in4"), QString()}) {
        const SettingsFileData data = readSettingsFile(path);
        EXPECT_EQ(data.failure.number, 53) << qPrintable(path);
        EXPECT_EQ(data.failure.description, QStringLiteral("ファイルが見つかりません。"));
        EXPECT_TRUE(data.bytes.isEmpty());
    }
}

TEST(SettingsRead, WholeFileComesBack) {
    QTemporaryDir dir;
    const QByteArray bytes = QByteArray("\x00\x01\xFF\x7F", 4).repeated(5000);
    for (const QByteArray& b : {QByteArray(), bytes}) {
        const QString path = dir.filePath("fareboard.in4");
        ASSERT_TRUE(saveFile(path, b));
        const SettingsFileData data = readSettingsFile(path);
        EXPECT_TRUE(data.failure.ok()) << data.failure.number;
        EXPECT_EQ(data.bytes, b);
    }
}

TEST(SettingsRead, UnreadableFileIsAnAccessError) {
    if (runningAsRoot())
        GTEST_SKIP() << "root reads every file";
    QTemporaryDir dir;
    const QString path = dir.filePath("fareboard.in4");
    ASSERT_TRUE(saveFile(path, "x"));
    const Locked locked(path);
    EXPECT_EQ(readSettingsFile(path).failure.number, 75);
}

TEST(SettingsWrite, CreatesTheFolderAndReplacesTheOldFile) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("a/b/c");
    const QString path = folder + "/fareboard.in4";
    const QByteArray first(548, '\x01');
    const QByteArray second(600, '\x02');
    ASSERT_TRUE(writeSettingsFile(path, first, false).ok());
    EXPECT_EQ(fileContents(path), first);
    ASSERT_TRUE(writeSettingsFile(path, second, false).ok());
    EXPECT_EQ(fileContents(path), second);
    ASSERT_TRUE(writeSettingsFile(path, QByteArray(), false).ok());
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(entries(folder), QStringList{"fareboard.in4"}) << "no temporary file stays";
}

TEST(SettingsWrite, KeepOldLeavesOneCopyOfTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("fareboard.in4");
    const QString bad = path + ".bad";
    EXPECT_EQ(badCopyPath(path), bad);

    // No old file: nothing to keep.
    ASSERT_TRUE(writeSettingsFile(path, "first", true).ok());
    EXPECT_EQ(entries(dir.path()), QStringList{"fareboard.in4"});

    ASSERT_TRUE(writeSettingsFile(path, "second", true).ok());
    EXPECT_EQ(fileContents(path), "second");
    EXPECT_EQ(fileContents(bad), "first");

    // A later copy replaces the earlier one, even when the earlier one was longer.
    ASSERT_TRUE(saveFile(bad, QByteArray(5000, 'z')));
    ASSERT_TRUE(writeSettingsFile(path, "third", true).ok());
    EXPECT_EQ(fileContents(path), "third");
    EXPECT_EQ(fileContents(bad), "second");
    EXPECT_EQ(entries(dir.path()), (QStringList{"fareboard.in4", "fareboard.in4.bad"}));

    // Without keepOld the copy is left as it is.
    ASSERT_TRUE(writeSettingsFile(path, "fourth", false).ok());
    EXPECT_EQ(fileContents(bad), "second");
}

TEST(SettingsWrite, FailureLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QByteArray old(548, '\x05');
    ASSERT_TRUE(saveFile(dir.filePath("plain"), old));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("folder.in4")));
    // Paths no one can write, root included: below a plain file, and over a folder.
    for (const QString& path :
         {dir.filePath("plain/sub/fareboard.in4"), dir.filePath("folder.in4")}) {
        for (bool keepOld : {false, true}) {
            const FileFailure failure = writeSettingsFile(path, QByteArray(700, 'n'), keepOld);
            EXPECT_FALSE(failure.ok()) << qPrintable(path);
            EXPECT_FALSE(failure.description.isEmpty());
        }
    }
    EXPECT_EQ(fileContents(dir.filePath("plain")), old);
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.in4")).isDir());
    EXPECT_TRUE(entries(dir.filePath("folder.in4")).isEmpty());
}

TEST(SettingsWrite, UnwritableFolderFailsAndLeavesTheOldFileWhole) {
    if (runningAsRoot())
        GTEST_SKIP() << "root writes into every folder";
    QTemporaryDir dir;
    const QString folder = dir.filePath("bin");
    const QString path = folder + "/fareboard.in4";
    const QByteArray old(548, '\x05');
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(saveFile(path, old));
    {
        const Locked locked(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        for (bool keepOld : {false, true}) {
            const FileFailure failure = writeSettingsFile(path, QByteArray(700, 'n'), keepOld);
            // The copy for keepOld meets "permission denied"; QSaveFile reports the folder as
            // an access error.
            EXPECT_EQ(failure.number, keepOld ? 70 : 75);
            EXPECT_EQ(failure.description,
                      (keepOld ? permissionDenied() : pathAccessError()).description);
            EXPECT_EQ(fileContents(path), old);
        }
    }
    EXPECT_EQ(entries(folder), QStringList{"fareboard.in4"});
}
