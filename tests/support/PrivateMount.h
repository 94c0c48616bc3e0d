#pragma once
// A test that needs a file system of its own (a tiny one that fills up) runs again in a
// process of its own inside a private mount namespace, where it mounts a tmpfs on a folder of
// its own temporary folder. Nothing it mounts is seen outside that process, and the namespace
// ends with it. `unshare -rm` makes the namespace (as a user namespace's root, so no privilege
// is needed); as root, `unshare -m` when user namespaces are switched off.
//
//   TEST(Suite, Name) {
//       if (!privatemount::inside())
//           return privatemount::runCurrentTestInside();
//       QTemporaryDir dir;
//       privatemount::Tmpfs disk(dir.filePath("disk"), 64 * 1024);
//       ASSERT_TRUE(disk.ok()) << disk.why();
//       ...
//   }

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace privatemount {

inline constexpr const char* kInsideVariable = "FAREBOARD_PRIVATE_MOUNT";

// True in the process runCurrentTestInside() started.
inline bool inside() {
    return qEnvironmentVariableIsSet(kInsideVariable);
}

// The arguments of unshare that make a private mount namespace here, empty when none can.
inline QStringList unshareArguments() {
    for (const QStringList& args : {QStringList{"-rm"}, QStringList{"-m"}}) {
        QProcess probe;
        probe.start(QStringLiteral("unshare"), args + QStringList{"true"});
        if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return args;
    }
    return {};
}

// Runs the test under way once more, alone, inside a private mount namespace, and fails here
// when it fails there. Skips when this machine can make no mount namespace at all.
inline void runCurrentTestInside() {
    const QStringList unshare = unshareArguments();
    if (unshare.isEmpty())
        GTEST_SKIP() << "no private mount namespace can be made here (unshare -rm and "
                        "unshare -m both fail)";
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter =
        QStringLiteral("--gtest_filter=%1.%2")
            .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kInsideVariable), QStringLiteral("1"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("unshare"), unshare + QStringList{self, filter});
    ASSERT_TRUE(run.waitForStarted(10000)) << qPrintable(run.errorString());
    ASSERT_TRUE(run.waitForFinished(50000)) << "the test in its own mount namespace hangs";
    const QByteArray out = run.readAll();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << out.constData();
    EXPECT_EQ(run.exitCode(), 0) << out.constData();
    // A filter that matched nothing would pass as well.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test.")) << out.constData();
}

// A tmpfs of `bytes` mounted on `folder` (made when missing) for the life of this object.
class Tmpfs {
public:
    Tmpfs(const QString& folder, qint64 bytes) : m_folder(QFile::encodeName(folder)) {
        if (!QDir().mkpath(folder)) {
            m_why = QStringLiteral("cannot make ") + folder;
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("fareboard-test", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            m_why = QStringLiteral("mount: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~Tmpfs() {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;

    bool ok() const { return m_mounted; }
    const QString& why() const { return m_why; }

private:
    QByteArray m_folder;
    QString m_why;
    bool m_mounted = false;
};

// Fills the file system of `file`'s folder to the last byte with `file`; true when a write
// met a full disk.
inline bool fillUp(const QString& file) {
    const int fd =
        ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    // Whole pages, then whatever room is left, a byte at a time.
    for (qsizetype size : {block.size(), qsizetype(1)}) {
        while (::write(fd, block.constData(), size_t(size)) == size) {
        }
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

} // namespace privatemount
