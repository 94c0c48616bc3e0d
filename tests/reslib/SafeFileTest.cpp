// The shared writer: a full disk leaves the old file whole for every core writer that uses
// it, a link planted in a sticky shared folder is not followed, and two names of one file are
// known as one.
#include "reslib/SafeFile.h"

#include "faredata/Hy3File.h"
#include "settings/CompanionFile.h"
#include "settings/SettingsFileIo.h"
#include "settings/SettingsRecords.h"
#include "support/PrivateMount.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

using reslib::SafeWriteStatus;

namespace {

// A uid and gid no account of this machine has.
constexpr uid_t kOtherUser = 4242;

// A file that cannot be opened reads as "<missing>", so a comparison tells a lost file from an
// empty one, and a test that expects real bytes fails with a readable value.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool save(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Hidden and System are asked for so that dot files, FIFOs and links that lead nowhere are listed
// too; a stray left in the folder would otherwise go unseen. The order by name lets callers
// compare with a fixed list.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// lstat looks at the link itself, where stat would follow it and report the target. A link that
// was replaced by an ordinary file therefore gives false.
bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

TEST(SafeFile, ALinkToAFileWritesThatFileKeepsItsModeAndTheLinkStays) {
    QTemporaryDir dir;
    const QString target = dir.filePath("target");
    ASSERT_TRUE(save(target, "old"));
    // 0604 is a mode that the usual umasks do not give a new file, so a writer that replaced the
    // target without carrying its mode over would fail the check below.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0604), 0);
    // The link's text is relative and is resolved from the link's own folder, so the writer has to
    // find the target there and not in the working folder.
    ASSERT_TRUE(QFile::link("target", dir.filePath("link")));
    // The temporary of a killed earlier write, and a file that only looks like one.
    ASSERT_TRUE(save(dir.filePath("target.tmp.Ab12Cd"), "stray"));
    ASSERT_TRUE(save(dir.filePath("target.tmp.long-name"), "kept"));

    const reslib::SafeWriteResult r = reslib::writeFileSafely(dir.filePath("link"), "new");
    ASSERT_TRUE(r.ok()) << reslib::safeWriteProblem(r).toStdString();
    EXPECT_EQ(contents(target), "new");
    EXPECT_TRUE(isLink(dir.filePath("link")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    // st_mode also carries the file type. The mask 07777 keeps the permission bits with the set-id
    // and sticky bits, and drops the rest.
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    // The stray with six letters and digits after ".tmp." is gone, while "long-name", nine
    // characters with a hyphen, stays. The write's own temporary must not be left either, or the
    // list would be longer.
    EXPECT_EQ(entries(dir.path()), (QStringList{"link", "target", "target.tmp.long-name"}));
}

TEST(SafeFile, WhatIsNoOrdinaryFileIsRefusedAndLeftAsItIs) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // Nobody reads from this FIFO, so a writer that simply opened it for writing would block and
    // the test would hang. The type has to be known before such an open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link("fifo", dir.filePath("link")));
    // This link names itself, so following it never arrives at a file.
    ASSERT_TRUE(QFile::link("loop", dir.filePath("loop")));
    const struct {
        const char* name;
        SafeWriteStatus status;
        // Null where only the status is compared, as for the link loop.
        const char* problem;
    } cases[] = {
        {"folder", SafeWriteStatus::NotOrdinary, "a folder, not an ordinary file"},
        {"fifo", SafeWriteStatus::NotOrdinary, "a FIFO, not an ordinary file"},
        {"link", SafeWriteStatus::NotOrdinary, "a FIFO, not an ordinary file"},
        {"loop", SafeWriteStatus::BadLink, nullptr},
        {"none/file", SafeWriteStatus::SystemError, "No such file or directory"},
    };
    // Taken once before the loop and compared after each case, so a temporary left behind, or an
    // entry removed by a refused write, shows up under the case that caused it.
    const QStringList before = entries(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const reslib::SafeWriteResult r = reslib::writeFileSafely(dir.filePath(c.name), "x");
        EXPECT_EQ(r.status, c.status);
        if (c.problem) {
            EXPECT_EQ(reslib::safeWriteProblem(r).toStdString(), c.problem);
        }
        EXPECT_EQ(entries(dir.path()), before);
    }
}

// Each writer of the core on a full tmpfs: it fails, and the file it was to replace is whole.
struct FullDiskWriter {
    const char* name;
    // Besides returning its result, each writer below checks how it names the failure, since the
    // writers report a full disk in different forms: an errno value, a text or an error number.
    std::function<bool(const QString&)> write; // true when it says it wrote
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name. Without it, a
// failure message would show the parameter as raw bytes.
void PrintTo(const FullDiskWriter& w, std::ostream* os) {
    *os << w.name;
}

class SafeFileFullDisk : public ::testing::TestWithParam<FullDiskWriter> {};

TEST_P(SafeFileFullDisk, FailsAndLeavesTheOldFileWhole) {
    // Outside the private mount the body ends here, so the small disk below is set up only where
    // inside() holds.
    if (!privatemount::inside())
        return privatemount::runCurrentTestInside();
    QTemporaryDir dir;
    // The disk is declared after dir and so is destroyed before it, while the folder that holds
    // its mount point still exists. 64 KiB is soon filled.
    privatemount::Tmpfs disk(dir.filePath("disk"), 64 * 1024);
    ASSERT_TRUE(disk.ok()) << qPrintable(disk.why());
    const QString path = dir.filePath("disk/file");
    // The old file has to be written before the filler takes the remaining room; in the other
    // order this setup step would itself fail.
    ASSERT_TRUE(save(path, "the old file"));
    ASSERT_TRUE(privatemount::fillUp(dir.filePath("disk/filler")));
    EXPECT_FALSE(GetParam().write(path)) << "a full disk is reported";
    EXPECT_EQ(contents(path), "the old file");
    // Besides the old bytes, the listing must show no half-written temporary, which would go on
    // holding room on a disk that has none.
    EXPECT_EQ(entries(dir.filePath("disk")), (QStringList{"file", "filler"}));
}

INSTANTIATE_TEST_SUITE_P(
    Writers, SafeFileFullDisk,
    ::testing::Values(FullDiskWriter{"SafeFile",
                                     [](const QString& p) {
                                         const auto r = reslib::writeFileSafely(p, "new bytes");
                                         EXPECT_EQ(r.status, SafeWriteStatus::SystemError);
                                         EXPECT_EQ(r.error, ENOSPC);
                                         return r.ok();
                                     }},
                      FullDiskWriter{"SafeWriteBatch",
                                     [](const QString& p) {
                                         reslib::SafeWriteBatch batch;
                                         const auto r = batch.write(p, "new bytes");
                                         EXPECT_EQ(r.status, SafeWriteStatus::SystemError);
                                         EXPECT_EQ(r.error, ENOSPC);
                                         // The failure was already returned by write(). A write
                                         // that failed leaves finish() nothing to report, so the
                                         // batch itself still ends well.
                                         EXPECT_TRUE(batch.finish().ok());
                                         return r.ok();
                                     }},
                      FullDiskWriter{"FareData",
                                     [](const QString& p) {
                                         DataIo::StopRecord stop;
                                         stop.StopName = QStringLiteral("中央駅前");
                                         const auto r = DataIo::writeHy3File(p, {stop});
                                         // This writer hands back the system's message as text and
                                         // not as an errno value, so the words are compared.
                                         EXPECT_EQ(r.systemError.toStdString(),
                                                   "No space left on device");
                                         return r.ok();
                                     }},
                      FullDiskWriter{"SettingsFile",
                                     [](const QString& p) {
                                         const auto f = mdlIniIoEx::writeSettingsFile(
                                             p, mdlIniIoEx::encodeSettings({}), false);
                                         EXPECT_EQ(f.number, mdlIniIoEx::diskFull().number);
                                         return f.ok();
                                     }},
                      FullDiskWriter{"Companion",
                                     [](const QString& p) {
                                         mdlIniIoEx::CompanionRecords r;
                                         // With no value set, the companion's text would be its
                                         // heading comment alone; a company name gives it a
                                         // section and a line as well.
                                         r.company = QStringLiteral("南浜バス");
                                         const auto f = mdlIniIoEx::writeCompanionFile(p, r);
                                         EXPECT_EQ(f.number, mdlIniIoEx::diskFull().number);
                                         return f.ok();
                                     }}),
    [](const ::testing::TestParamInfo<FullDiskWriter>& info) { return info.param.name; });

// The kernel's protected_symlinks rule, whatever the kernel is set to: a link in a sticky,
// world-writable folder is followed only when it is the user's or the folder owner's.
struct SharedFolderLink {
    const char* name;
    mode_t folderMode;
    bool folderIsOthers; // the folder belongs to kOtherUser
    bool linkIsOthers;   // the link belongs to kOtherUser
    bool followed;
};

// Prints the case by its name in failure messages, as the overload for FullDiskWriter does.
void PrintTo(const SharedFolderLink& c, std::ostream* os) {
    *os << c.name;
}

class SafeFileSharedFolder : public ::testing::TestWithParam<SharedFolderLink> {};

TEST_P(SafeFileSharedFolder, FollowsALinkOnlyAsTheKernelsProtectionDoes) {
    const SharedFolderLink& c = GetParam();
    // Giving a file to another user needs root. The case in which both the folder and the link are
    // the user's own still runs for everybody.
    if ((c.folderIsOthers || c.linkIsOthers) && ::geteuid() != 0)
        GTEST_SKIP() << "a file of another user can only be made as root";
    QTemporaryDir dir;
    const QString shared = dir.filePath("shared");
    const QString target = dir.filePath("mine");
    const QString link = shared + "/planted";
    ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
    ASSERT_TRUE(save(target, "my file"));
    ASSERT_TRUE(QFile::link(target, link));
    if (c.linkIsOthers) {
        // lchown changes the owner of the link itself. chown would follow it and give away the
        // target, leaving the link the user's own.
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), kOtherUser, kOtherUser), 0);
    }
    if (c.folderIsOthers) {
        ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), kOtherUser, kOtherUser), 0);
    }
    // A mode given to mkdir passes through the umask, which could take away the write bit for all;
    // chmod sets the exact bits that the case is about.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), c.folderMode), 0);

    const reslib::SafeWriteResult r = reslib::writeFileSafely(link, "written");
    // This holds whether the link is followed or refused: a writer that renamed its temporary over
    // the link would leave an ordinary file under that name.
    EXPECT_TRUE(isLink(link));
    EXPECT_EQ(entries(shared), QStringList{"planted"});
    EXPECT_EQ(entries(dir.path()), (QStringList{"mine", "shared"}));
    // A followed link ends the test here. The checks after this block are for a refusal, which of
    // the cases below only AnothersLink expects.
    if (c.followed) {
        EXPECT_TRUE(r.ok()) << reslib::safeWriteProblem(r).toStdString();
        EXPECT_EQ(contents(target), "written");
        return;
    }
    EXPECT_EQ(r.status, SafeWriteStatus::SharedLink);
    // The result names the link that was refused, not the file it leads to.
    EXPECT_EQ(r.seen, link);
    EXPECT_TRUE(reslib::safeWriteProblem(r).contains("not followed"));
    EXPECT_EQ(contents(target), "my file");

    // Nor through a link of the user's own that leads to it, nor as the settings file.
    const QString own = dir.filePath("own");
    // This second link lies in the user's own temporary folder and would be followed by itself.
    // The refusal comes from the next step, so checking only the first link of a chain would let
    // the write through to the target.
    ASSERT_TRUE(QFile::link(link, own));
    EXPECT_EQ(reslib::writeFileSafely(own, "written").status, SafeWriteStatus::SharedLink);
    const mdlIniIoEx::FileFailure f =
        mdlIniIoEx::writeSettingsFile(link, mdlIniIoEx::encodeSettings({}), true);
    EXPECT_EQ(f.number, mdlIniIoEx::sharedLinkRefused().number);
    EXPECT_EQ(f.description, mdlIniIoEx::sharedLinkRefused().description);
    EXPECT_EQ(contents(target), "my file");
    EXPECT_EQ(entries(shared), QStringList{"planted"});
}

// 01777 is sticky and writable by all. 0777 lacks the sticky bit and 01775 the write bit for
// others, so in both the rule does not apply and another user's link is followed. In
// FolderOwnersLink the link and the folder both belong to 4242, so the owners match and it is
// followed as well.
INSTANTIATE_TEST_SUITE_P(
    Links, SafeFileSharedFolder,
    ::testing::Values(SharedFolderLink{"OwnLink", 01777, false, false, true},
                      SharedFolderLink{"OwnLinkInAnothersFolder", 01777, true, false, true},
                      SharedFolderLink{"AnothersLink", 01777, false, true, false},
                      SharedFolderLink{"FolderOwnersLink", 01777, true, true, true},
                      SharedFolderLink{"AnothersLinkWithoutStickyBit", 0777, false, true, true},
                      SharedFolderLink{"AnothersLinkNotWritableByAll", 01775, false, true, true}),
    [](const ::testing::TestParamInfo<SharedFolderLink>& info) { return info.param.name; });

TEST(SafeFile, SameFileThroughLinksAndHardLinks) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a");
    ASSERT_TRUE(save(a, "same"));
    ASSERT_TRUE(save(dir.filePath("copy"), "same"));
    ASSERT_TRUE(QFile::link(a, dir.filePath("soft")));
    // A hard link is a second name of the same inode with no link to resolve, so comparing
    // resolved paths would call the two different. The "copy" case is the opposite: equal bytes in
    // another file.
    ASSERT_EQ(::link(QFile::encodeName(a).constData(),
                     QFile::encodeName(dir.filePath("hard")).constData()),
              0);
    const struct {
        const char* other;
        bool same;
    } cases[] = {{"a", true},    {"./a", true},   {"soft", true},
                 {"hard", true}, {"copy", false}, {"missing", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        // Asked in both orders, so that the answer cannot depend on which name comes first, also
        // when one of them does not exist.
        EXPECT_EQ(reslib::sameFile(a, dir.filePath(c.other)), c.same);
        EXPECT_EQ(reslib::sameFile(dir.filePath(c.other), a), c.same);
    }
}

// A batch writes each file whole, as writeFileSafely does, through links into other folders too,
// and refuses what it refuses; its finish() finds every folder still there.
TEST(SafeWriteBatch, WritesEachFileWholeAndFinishesOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("a"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("b"));
    ASSERT_TRUE(save(dir.filePath("b/target"), "old"));
    // Resolved from folder a, "../b/target" is b/target, so this one write makes its changes in a
    // folder that the given path does not name.
    ASSERT_TRUE(QFile::link("../b/target", dir.filePath("a/link")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("a/fifo")).constData(), 0644), 0);
    // Temporaries of killed writes of both files, and names that only look like them.
    for (const char* name : {"a/1.tmp.Ab12Cd", "a/2.tmp.zz99ZZ", "a/1.tmp.Ab12C", "a/3.tmp.Ab12Cd",
                             "b/target.tmp.q1w2e3"})
        ASSERT_TRUE(save(dir.filePath(name), "stray")) << name;

    reslib::SafeWriteBatch batch;
    // Each file gets its own name as its bytes, so a mix-up between files would show. "a/1" comes
    // twice, since one batch may write the same file again.
    for (const char* name : {"a/1", "a/2", "a/1"})
        ASSERT_TRUE(batch.write(dir.filePath(name), name).ok()) << name;
    ASSERT_TRUE(batch.write(dir.filePath("a/link"), "through the link").ok());
    // A refusal in the middle of the batch concerns this file alone: the writes before it stand,
    // and finish() still succeeds.
    EXPECT_EQ(batch.write(dir.filePath("a/fifo"), "x").status, SafeWriteStatus::NotOrdinary);
    EXPECT_TRUE(batch.finish().ok());
    EXPECT_EQ(contents(dir.filePath("a/1")), "a/1");
    EXPECT_EQ(contents(dir.filePath("a/2")), "a/2");
    EXPECT_EQ(contents(dir.filePath("b/target")), "through the link");
    EXPECT_TRUE(isLink(dir.filePath("a/link")));
    // "1.tmp.Ab12C" stays because its ending has five characters and not six. "3.tmp.Ab12Cd" has
    // the right form but stays because the batch never wrote a file "3". The strays of "1" and "2"
    // are gone.
    EXPECT_EQ(entries(dir.filePath("a")),
              (QStringList{"1", "1.tmp.Ab12C", "2", "3.tmp.Ab12Cd", "fifo", "link"}));
    // The stray beside the link's target is gone too, so tidying goes by the name of the file
    // really written, "target", and not by "link".
    EXPECT_EQ(entries(dir.filePath("b")), QStringList{"target"});
}

// A folder that is gone by the end of the run cannot be synced: finish() says which, as a
// failed write would, and a second finish() has nothing left to sync.
TEST(SafeWriteBatch, FinishReportsAFolderItCannotSync) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("kept"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("gone"));
    reslib::SafeWriteBatch batch;
    ASSERT_TRUE(batch.write(dir.filePath("kept/file"), "x").ok());
    ASSERT_TRUE(batch.write(dir.filePath("gone/file"), "y").ok());
    // The folder goes after both writes have succeeded and before finish(), so the error can come
    // only from the sync at the end.
    ASSERT_TRUE(QDir(dir.filePath("gone")).removeRecursively());

    const reslib::SafeWriteResult r = batch.finish();
    EXPECT_EQ(r.status, SafeWriteStatus::SystemError);
    EXPECT_EQ(r.error, ENOENT);
    // The path given is the folder's and not that of "gone/file", as the folder is what could not
    // be synced.
    EXPECT_EQ(r.seen, dir.filePath("gone"));
    EXPECT_EQ(reslib::safeWriteProblem(r).toStdString(), "No such file or directory");
    // The folder is still missing here, so success shows that the first finish() dropped its list
    // of folders even though it failed.
    EXPECT_TRUE(batch.finish().ok());
    EXPECT_EQ(contents(dir.filePath("kept/file")), "x");
}
