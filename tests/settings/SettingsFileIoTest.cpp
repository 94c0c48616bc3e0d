// Where the settings file lives, and reading and writing it on a real file system.
#include "SettingsFixtures.h"

#include "settings/SettingsFileIo.h"
#include "settings/SettingsRecords.h"
#include "support/PrivateMount.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace mdlIniIoEx;
using settingsfixtures::fileContents;
using settingsfixtures::saveFile;

namespace {

// Everything in `folder`, hidden entries included, sorted.
QStringList entries(const QString& folder) {
    // QDir::System brings in FIFOs and device files, which a plain listing would leave out, and
    // NoDotAndDotDot makes an empty folder give an empty list. Sorting by name lets the tests
    // compare the result with a literal list.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// What stands at `path` itself, links not followed: "file", "link", "folder", "fifo",
// "device" or "none".
std::string kindAt(const QString& path) {
    struct stat st {};
    // lstat, unlike stat, describes a link itself, so a dangling link is still a "link". A failure
    // for whatever reason counts as "none".
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return "none";
    if (S_ISLNK(st.st_mode))
        return "link";
    if (S_ISREG(st.st_mode))
        return "file";
    if (S_ISDIR(st.st_mode))
        return "folder";
    if (S_ISFIFO(st.st_mode))
        return "fifo";
    // The fallthrough: whatever is not a link, file, folder or FIFO gets this name.
    return "device";
}

// Things in `folder` that are not ordinary files, each also behind a link: a folder, a FIFO
// and, where this user may make one, a character device (the null device's numbers). Returns
// the paths a settings file could be given as, with what each one is.
std::vector<std::pair<QString, std::string>> notOrdinaryFiles(const QString& folder) {
    // A thing that cannot be made is left out instead of failing here, so callers check the size.
    // A folder, a FIFO and their two links give 4 entries; with the device there are 6.
    std::vector<std::pair<QString, std::string>> made;
    const QString sub = folder + "/folder.in4";
    if (QDir().mkpath(sub))
        made.push_back({sub, "folder"});
    const QString fifo = folder + "/fifo.in4";
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0)
        made.push_back({fifo, "fifo"});
    const QString device = folder + "/device.in4";
    // Making a device node takes a privilege that ordinary users lack, so a failure here is
    // expected and only shortens the list.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        made.push_back({device, "device"});
    // The count is taken before the loop because the loop appends to the same vector. Testing
    // made.size() instead would go on to make links to the links, without end.
    const size_t things = made.size();
    for (size_t i = 0; i < things; ++i) {
        const QString link = made[i].first + ".link";
        // Relative, as a user would make one in the same folder.
        if (QFile::link(QFileInfo(made[i].first).fileName(), link))
            made.push_back({link, "link"});
    }
    return made;
}

// The kernel lets root past permission bits, so tests that count on a refused read or write skip
// themselves when this is true. The effective user is the one file access is checked against.
bool runningAsRoot() {
    return ::geteuid() == 0;
}

// Takes every permission from a folder for the life of this object.
class Locked {
public:
    // With the default `p` nothing is permitted at all, which also serves to make a single file
    // unreadable. The old permissions must be read before the new ones are set, or the destructor
    // would restore the locked state.
    explicit Locked(const QString& path, QFileDevice::Permissions p = {}) : m_path(path) {
        m_old = QFile::permissions(path);
        QFile::setPermissions(path, p);
    }
    // Declare a Locked after the QTemporaryDir it works in: it is then destroyed first, and the
    // folder can be emptied and removed again.
    ~Locked() { QFile::setPermissions(m_path, m_old); }

private:
    QString m_path;
    QFileDevice::Permissions m_old;
};

} // namespace

TEST(SettingsPath, BesideAWritableProgramOtherwiseTheConfigFolder) {
    QTemporaryDir dir;
    const QString program = dir.filePath("bin");
    // This folder is never created: settingsPathFor has to name it as the place for the file
    // without it being there.
    const QString config = dir.filePath("config/fareboard");
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(saveFile(dir.filePath("plain"), "x"));
    // The rows with a trailing slash expect a single slash in the result, and the name given, not
    // a fixed one, decides the file name: "bin/" with "board" gives bin/board.in4.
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
    // Read and execute stay, so the folder can still be listed and entered; only creating files in
    // it is refused. That makes writability, not mere existence, the deciding point.
    const Locked locked(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(settingsPathFor(program, "fareboard", dir.filePath("config"), false),
              dir.filePath("config/fareboard.in4"));
}

TEST(SettingsRead, MissingFileIsFileNotFound) {
    QTemporaryDir dir;
    // The link's target is never made, so opening through the link has to fail just as the bare
    // missing name does.
    ASSERT_TRUE(QFile::link(dir.filePath("none.in4"), dir.filePath("dangling.in4")));
    // Four ways to be missing: no such file, a link leading nowhere, no such folder, and an empty
    // path. They must all give the same number and text, with no bytes.
    for (const QString& path : {dir.filePath("none.in4"), dir.filePath("dangling.in4"),
                                dir.filePath("no/such/folder.in4"), QString()}) {
        const SettingsFileData data = readSettingsFile(path);
        EXPECT_EQ(data.failure.number, 53) << qPrintable(path);
        EXPECT_EQ(data.failure.description, QStringLiteral("ファイルが見つかりません。"));
        EXPECT_TRUE(data.bytes.isEmpty());
    }
}

TEST(SettingsRead, WholeFileComesBack) {
    QTemporaryDir dir;
    // The length 4 is passed because the literal begins with a zero byte and would otherwise be
    // taken as empty. Repeated, it makes 20000 bytes holding zero and high values, which a reader
    // working with text could cut or change.
    const QByteArray bytes = QByteArray("\x00\x01\xFF\x7F", 4).repeated(5000);
    // An empty file is a success with no bytes, unlike a missing file, which also gives no bytes
    // but sets a failure. Callers must therefore look at the failure, not at the size.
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
    // The lock is on the file itself; its folder stays open, so the file is found and only the
    // reading is refused.
    const Locked locked(path);
    EXPECT_EQ(readSettingsFile(path).failure.number, 75);
}

TEST(SettingsWrite, CreatesTheFolderAndReplacesTheOldFile) {
    QTemporaryDir dir;
    // None of the three levels exists yet, so the first write has to make the whole chain.
    const QString folder = dir.filePath("a/b/c");
    const QString path = folder + "/fareboard.in4";
    const QByteArray first(548, '\x01');
    const QByteArray second(600, '\x02');
    ASSERT_TRUE(writeSettingsFile(path, first, false).ok());
    EXPECT_EQ(fileContents(path), first);
    ASSERT_TRUE(writeSettingsFile(path, second, false).ok());
    EXPECT_EQ(fileContents(path), second);
    ASSERT_TRUE(writeSettingsFile(path, QByteArray(), false).ok());
    // QFileInfo also reports size 0 for a missing file, so it is the listing in the next check
    // that proves the empty file is there.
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

    // The contents move down one step at each write with keepOld: after this one the file holds
    // "second" and the copy "first"; after the next, "third" and "second".
    ASSERT_TRUE(writeSettingsFile(path, "second", true).ok());
    EXPECT_EQ(fileContents(path), "second");
    EXPECT_EQ(fileContents(bad), "first");

    // A later copy replaces the earlier one, even when the earlier one was longer.
    ASSERT_TRUE(saveFile(bad, QByteArray(5000, 'z')));
    // If the copy were written over the 5000 bytes in place without cutting them off, the tail of
    // z's would remain and the comparison with "second" would fail.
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
            // 700 bytes of 'n' differ from the 548 old bytes in both length and value, so even a
            // partial write into the plain file would show.
            const FileFailure failure = writeSettingsFile(path, QByteArray(700, 'n'), keepOld);
            EXPECT_FALSE(failure.ok()) << qPrintable(path);
            EXPECT_FALSE(failure.description.isEmpty());
        }
    }
    EXPECT_EQ(fileContents(dir.filePath("plain")), old);
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.in4")).isDir());
    // An empty folder shows that the refused write did not put its temporary file inside the
    // folder it was given as a path.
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
        // Execute permission on the folder is what lets fileContents still open the old file
        // inside this block. The block ends before the final listing, so the permissions are back
        // by then.
        const Locked locked(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        for (bool keepOld : {false, true}) {
            const FileFailure failure = writeSettingsFile(path, QByteArray(700, 'n'), keepOld);
            // The copy for keepOld is written the same way, and meets the same folder.
            EXPECT_EQ(failure.number, 75);
            EXPECT_EQ(failure.description, pathAccessError().description);
            EXPECT_EQ(fileContents(path), old);
        }
    }
    EXPECT_EQ(entries(folder), QStringList{"fareboard.in4"});
}

TEST(SettingsRead, WhatIsNotAnOrdinaryFileIsAnAccessErrorAndIsNotOpened) {
    QTemporaryDir dir;
    const auto paths = notOrdinaryFiles(dir.path());
    ASSERT_GE(paths.size(), 4u) << "a folder and a FIFO, and links to them";
    for (const auto& [path, kind] : paths) {
        // A FIFO opened for reading would block here for good.
        const SettingsFileData data = readSettingsFile(path);
        EXPECT_EQ(data.failure.number, 75) << qPrintable(path);
        EXPECT_EQ(data.failure.description, pathAccessError().description);
        EXPECT_TRUE(data.bytes.isEmpty());
        // The kind is compared after the read to show that reading did not replace or remove the
        // thing; for the linked paths the expected kind is "link".
        EXPECT_EQ(kindAt(path), kind);
    }
}

TEST(SettingsRead, ALinkToAnOrdinaryFileReadsThatFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("real")));
    ASSERT_TRUE(saveFile(dir.filePath("real/board.in4"), "contents"));
    // A relative target is resolved from the folder of the link, not from the current folder.
    // second.in4 then leads through first.in4 to real/board.in4, so a reader that followed just
    // one step would fail.
    ASSERT_TRUE(QFile::link("real/board.in4", dir.filePath("first.in4")));
    ASSERT_TRUE(QFile::link(dir.filePath("first.in4"), dir.filePath("second.in4")));
    for (const char* name : {"first.in4", "second.in4"}) {
        const SettingsFileData data = readSettingsFile(dir.filePath(name));
        EXPECT_TRUE(data.failure.ok()) << name << " " << data.failure.number;
        EXPECT_EQ(data.bytes, "contents") << name;
    }
}

TEST(SettingsRead, StopsAtItsLimitAboveTheLargestFileTheCodecReads) {
    // Every text at its longest: the largest file whose every field is read.
    SettingsRecords r;
    const QString longest(65535, QLatin1Char('x'));
    for (const Field& f : fields()) {
        // get_if yields null for fields that are not texts, and these keep their default values.
        // For a text, the accessor applied to `r` gives a pointer to the string to fill.
        if (auto* at = std::get_if<FieldAt<QString>>(&f.at))
            *(*at)(r) = longest;
    }
    const QByteArray largest = encodeSettings(r);
    // If a field is added or lengthened so that this fails, the limit has to grow too, or a valid
    // file would be cut while being read.
    EXPECT_LT(largest.size(), kSettingsReadLimit);

    QTemporaryDir dir;
    const QString path = dir.filePath("fareboard.in4");
    // The filler alone is as long as the limit, so the file is sure to exceed it. As `largest` is
    // below the limit, the cut falls inside the filler and no field is lost.
    ASSERT_TRUE(saveFile(path, largest + QByteArray(kSettingsReadLimit, '\x7F')));
    const SettingsFileData data = readSettingsFile(path);
    ASSERT_TRUE(data.failure.ok());
    EXPECT_EQ(data.bytes.size(), kSettingsReadLimit);
    EXPECT_EQ(decodeSettings(data.bytes).records, r) << "the file reads as it would whole";
    // A limit passed by the caller takes the place of the default; reaching it cuts the bytes
    // short, here to the first ten.
    EXPECT_EQ(readSettingsFile(path, 10).bytes, largest.left(10));
}

TEST(SettingsWrite, RefusesWhatIsNotAnOrdinaryFileAndLeavesItAsItIs) {
    QTemporaryDir dir;
    const auto paths = notOrdinaryFiles(dir.path());
    ASSERT_GE(paths.size(), 4u);
    // Taken once, before any write, so whatever a refused write leaves behind shows up in the
    // comparison after the loops, including a .bad copy made before the refusal.
    const QStringList before = entries(dir.path());
    for (const auto& [path, kind] : paths) {
        for (bool keepOld : {false, true}) {
            const FileFailure failure = writeSettingsFile(path, QByteArray(548, 'n'), keepOld);
            EXPECT_EQ(failure.number, 75) << qPrintable(path) << " keepOld " << keepOld;
            EXPECT_EQ(failure.description, pathAccessError().description);
            EXPECT_EQ(kindAt(path), kind) << qPrintable(path);
        }
    }
    EXPECT_EQ(entries(dir.path()), before) << "no temporary file, no .bad copy";
    EXPECT_TRUE(entries(dir.filePath("folder.in4")).isEmpty());
}

TEST(SettingsWrite, ALinkToAnOrdinaryFileWritesThatFileAndStaysALink) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("real")));
    const QString target = dir.filePath("real/board.in4");
    ASSERT_TRUE(saveFile(target, "old"));
    // Mode 0640, chosen so that a new file created with usual default permissions would be
    // noticed.
    ASSERT_TRUE(
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link("real/board.in4", dir.filePath("first.in4")));
    ASSERT_TRUE(QFile::link(dir.filePath("first.in4"), dir.filePath("fareboard.in4")));
    const QString path = dir.filePath("fareboard.in4");

    ASSERT_TRUE(writeSettingsFile(path, "new", false).ok());
    EXPECT_EQ(fileContents(target), "new");
    EXPECT_EQ(kindAt(path), "link");
    EXPECT_EQ(kindAt(dir.filePath("first.in4")), "link");
    EXPECT_EQ(QFile::symLinkTarget(path), dir.filePath("first.in4"));
    // QFile::permissions also reports what the current user may do, in separate User flags. The
    // mask drops those, leaving the nine owner, group and other bits to compare.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(target) & modeBits,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup)
        << "the new file keeps the old one's permissions";

    // The copy of a file that failed is the file the link led to, kept beside the link.
    ASSERT_TRUE(writeSettingsFile(path, "newer", true).ok());
    EXPECT_EQ(fileContents(target), "newer");
    // The copy's path comes from the link's path, not from the target's: it is fareboard.in4.bad
    // in the outer folder, and real/ gains nothing, as the listing below confirms.
    EXPECT_EQ(fileContents(badCopyPath(path)), "new");
    EXPECT_EQ(kindAt(badCopyPath(path)), "file");
    EXPECT_EQ(entries(dir.filePath("real")), QStringList{"board.in4"});

    // A link to a file not there yet makes that file.
    ASSERT_TRUE(QFile::link("real/later.in4", dir.filePath("later.in4")));
    // Reading through such a link is a file-not-found failure, but writing follows it and creates
    // the target, leaving the link in place.
    ASSERT_TRUE(writeSettingsFile(dir.filePath("later.in4"), "made", false).ok());
    EXPECT_EQ(fileContents(dir.filePath("real/later.in4")), "made");
    EXPECT_EQ(kindAt(dir.filePath("later.in4")), "link");
}

TEST(SettingsWrite, RemovesOnlyTheTemporaryFilesOfItsOwnFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("fareboard.in4");
    // The pattern is the file's own name, ".tmp." and exactly six ASCII letters or digits. The
    // names in `others` miss it narrowly: five or seven characters, a dash, no ".tmp.", or a
    // different name in front.
    const QStringList strays = {"fareboard.in4.tmp.Ab12Cd", "fareboard.in4.tmp.zzzzzz",
                                "fareboard.in4.tmp.000000"};
    // Names a killed write of this file never leaves, and what is not an ordinary file.
    const QStringList others = {
        "fareboard.in4.bad",         "fareboard.in4.backup",     "fareboard.in4.tmp.Ab12C",
        "fareboard.in4.tmp.Ab12Cde", "fareboard.in4.tmp.Ab-2Cd", "fareboard.in4.ini.tmp.Ab12Cd",
        "other.in4.tmp.Ab12Cd",      "fareboard.in4.Ab12Cd",     "xfareboard.in4.tmp.Ab12Cd"};
    for (const QString& name : strays + others)
        ASSERT_TRUE(saveFile(dir.filePath(name), "stray"));
    // "Fo1der" and "L1nked" both have six fitting characters, so the name alone would condemn
    // these two. They stay because one is a folder and the other a link.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("fareboard.in4.tmp.Fo1der")));
    ASSERT_TRUE(QFile::link("fareboard.in4.bad", dir.filePath("fareboard.in4.tmp.L1nked")));

    ASSERT_TRUE(writeSettingsFile(path, "settings", false).ok());
    QStringList left = others;
    left << "fareboard.in4"
         << "fareboard.in4.tmp.Fo1der"
         << "fareboard.in4.tmp.L1nked";
    // entries() returns names in sorted order, so the expected list must be sorted as well before
    // the two are compared.
    left.sort();
    EXPECT_EQ(entries(dir.path()), left);
    EXPECT_EQ(fileContents(dir.filePath("fareboard.in4.bad")), "stray");
}

TEST(SettingsWrite, TemporaryFileNames) {
    EXPECT_TRUE(temporaryFileOf("a.in4.tmp.Zz09aB", "a.in4"));
    EXPECT_FALSE(temporaryFileOf("a.in4.tmp.Zz09a", "a.in4"));
    EXPECT_FALSE(temporaryFileOf("a.in4.tmp.Zz09a.", "a.in4"));
    // é is a letter in Unicode, so a check built on QChar::isLetter would accept this name; only
    // ASCII letters count.
    EXPECT_FALSE(temporaryFileOf(QStringLiteral("a.in4.tmp.Zz09aé"), "a.in4"));
    EXPECT_FALSE(temporaryFileOf("b.in4.tmp.Zz09aB", "a.in4"));
}

// A file system that is full: a real one, a tmpfs of 64 KiB in a private mount namespace.
TEST(SettingsWrite, AFullDiskFailsWithDiskFullAndLeavesTheOldFileWhole) {
    // The body is entered twice. Outside the namespace it hands over to runCurrentTestInside and
    // returns; everything below runs only where inside() is true.
    if (!privatemount::inside())
        return privatemount::runCurrentTestInside();
    QTemporaryDir dir;
    // Declared after `dir`, so it is destroyed before the temporary folder holding its mount point
    // is removed.
    privatemount::Tmpfs disk(dir.filePath("disk"), 64 * 1024);
    ASSERT_TRUE(disk.ok()) << qPrintable(disk.why());
    const QString path = dir.filePath("disk/fareboard.in4");
    const QByteArray old = encodeSettings(firstStartRecords("2031/05/06"));
    // The old file has to be written before fillUp takes the remaining space, as there would be no
    // room for it afterwards.
    ASSERT_TRUE(writeSettingsFile(path, old, false).ok());
    ASSERT_TRUE(privatemount::fillUp(dir.filePath("disk/filler")));

    SettingsRecords changed = firstStartRecords("2031/05/06");
    changed.Option.Text2[0] = QString(300, QLatin1Char('a'));
    // With keepOld the copy needs room too, so whichever of the two writes meets the full disk
    // first, the caller must see the same number and text.
    for (bool keepOld : {false, true}) {
        const FileFailure failure = writeSettingsFile(path, encodeSettings(changed), keepOld);
        EXPECT_EQ(failure.number, 61) << "keepOld " << keepOld;
        EXPECT_EQ(failure.description, QStringLiteral("ディスクの空き容量が不足しています。"));
        EXPECT_EQ(fileContents(path), old);
    }
    EXPECT_EQ(entries(dir.filePath("disk")), (QStringList{"fareboard.in4", "filler"}))
        << "no temporary file and no copy stays";

    // With room again the same write goes through.
    ASSERT_TRUE(QFile::remove(dir.filePath("disk/filler")));
    // keepOld is set here so that one write proves both halves: the new records land in the file,
    // and the old bytes, intact through two failed saves, end up in the .bad copy.
    ASSERT_TRUE(writeSettingsFile(path, encodeSettings(changed), true).ok());
    EXPECT_EQ(decodeSettings(fileContents(path)).records, changed);
    EXPECT_EQ(fileContents(badCopyPath(path)), old);
}
