// One program at a time on a settings file: the lock beside it.
#include "settings/SettingsLock.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using mdlIniIoEx::SettingsLock;

namespace {

class SettingsLockTest : public ::testing::Test {
protected:
    QString settingsPath() const { return dir.filePath(QStringLiteral("fareboard.in4")); }
    QTemporaryDir dir;
};

TEST_F(SettingsLockTest, TheSecondProgramOnAFileFindsItInUseAndMayNotSave) {
    SettingsLock first;
    ASSERT_EQ(first.take(settingsPath()), SettingsLock::State::Held);
    EXPECT_TRUE(first.maySave());
    SettingsLock second;
    EXPECT_EQ(second.take(settingsPath()), SettingsLock::State::InUse);
    EXPECT_FALSE(second.maySave());
    EXPECT_EQ(second.holderPid(), qint64(getpid()));
    const QString text = SettingsLock::inUseText(settingsPath(), second.holderPid());
    EXPECT_TRUE(text.contains(QString::number(getpid())));
    EXPECT_TRUE(text.contains(QStringLiteral("保存しません")));
    EXPECT_TRUE(text.endsWith(settingsPath()));
}

TEST_F(SettingsLockTest, AReleasedLockIsFreeForTheNextProgram) {
    {
        SettingsLock first;
        ASSERT_EQ(first.take(settingsPath()), SettingsLock::State::Held);
    }
    EXPECT_FALSE(QFile::exists(SettingsLock::lockPathFor(settingsPath())));
    SettingsLock next;
    EXPECT_EQ(next.take(settingsPath()), SettingsLock::State::Held);
}

// A program that crashed leaves its lock file; its process is gone, so the lock is taken over.
TEST_F(SettingsLockTest, ALockLeftByAProgramThatEndedIsTakenOver) {
    const QString lockPath = SettingsLock::lockPathFor(settingsPath());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(lockPath);
        _exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(lockPath)) << "the ended program left its lock";
    SettingsLock next;
    EXPECT_EQ(next.take(settingsPath()), SettingsLock::State::Held);
}

TEST_F(SettingsLockTest, NoSettingsFileLocksNothing) {
    SettingsLock none;
    EXPECT_EQ(none.take(QString()), SettingsLock::State::None);
    EXPECT_TRUE(none.maySave());
}

// A folder the program cannot write in holds no lock; the program goes on (its save will say
// why it fails there).
TEST_F(SettingsLockTest, AFolderWithoutWriteAccessLocksNothingAndSavesMayBeTried) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    SettingsLock lock;
    EXPECT_EQ(lock.take(settingsPath()), SettingsLock::State::Unavailable);
    EXPECT_TRUE(lock.maySave());
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
}

} // namespace
