// The program as a user's system gets it: `cmake --install` into a fresh prefix (the programs,
// the sample data, the menu entry, the icon, the metainfo and the manual pages, each checked by
// the tool a desktop or a distribution checks it with), and the Debian package made by cpack
// (its contents, its dependencies and lintian's verdict: errors fail, warnings are listed).
#include "reslib/ProgramData.h"
#include "settings/SettingsRecords.h"
#include "sound/AudioStream.h"
#include "sound/SoundOutput.h"
#include "sound/VoiceCheck.h"
#include "support/RawNames.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <iostream>
#include <memory>

namespace {

// Checks the installed tree and the Debian package from outside, by starting real tools through
// run and reading the files they leave. Each fixture does its slow step once per suite, an install
// into a temporary prefix or a cpack run, and keeps the outcome in static members. SetUp asserts
// that outcome before each test, so a broken step fails them with its own output. Install tests
// build their paths with at; package tests query the .deb through dpkg-deb. Two install tests go
// further: one starts the installed program twice, the other loads its audio module.
struct ToolRun {
    // Stays -1 unless the tool ran to a normal end, so a check for 0 also covers a tool that never
    // started, timed out or crashed.
    int exitCode = -1;
    QString out;
    QString err;
    QString all() const { return out + err; }
};

// Waits up to 10 seconds for the start and 180 for the end. On either failure the result carries
// exit code -1 and a sentence in err instead of the tool's output; after a timeout the QProcess
// destructor kills the tool. An empty workDir keeps the test's own working folder.
ToolRun run(const QString& program, const QStringList& args, const QString& workDir = {}) {
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(program, args);
    ToolRun r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(180000)) {
        r.err = QStringLiteral("%1 did not run: %2").arg(program, p.errorString());
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Searches the PATH for an executable. Callers choose what a missing tool means: a failure for the
// desktop entry and metainfo validators, a skip for man and lintian.
bool have(const char* tool) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

// The value of `key` in the [Desktop Entry] text, empty when missing.
QString desktopValue(const QString& text, const QString& key) {
    // The key is escaped because Name[ja] holds brackets, which unescaped would be a character
    // class and match Namej or Namea. Multiline mode makes ^ and $ work per line. Asking for Name
    // does not pick up the Name[ja] line, since the = has to follow the key at once.
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(text).captured(1);
}

// Gives the same empty string for an unreadable file and an empty one, so callers that look for a
// text simply fail their check.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const QString kAppId = QStringLiteral(APP_ID);

// The static members hold one install shared by the whole suite, so a test must leave the tree as
// it found it or later ones see the change.
class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::make_unique<QTemporaryDir>();
        prefix = dir->filePath(QStringLiteral("prefix"));
        installRun = run(QStringLiteral(CMAKE_COMMAND),
                         {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                          QStringLiteral("--prefix"), prefix});
    }
    static void TearDownTestSuite() { dir.reset(); }
    void SetUp() override { ASSERT_EQ(installRun.exitCode, 0) << installRun.all().toStdString(); }
    static QString at(const QString& relative) { return prefix + u'/' + relative; }

    static inline std::unique_ptr<QTemporaryDir> dir;
    static inline QString prefix;
    static inline ToolRun installRun;
};

TEST_F(InstallTest, PutsEveryPartInItsPlace) {
    const QStringList expected = {
        QStringLiteral("bin/fareboard"),
        QStringLiteral("bin/fareboard-data"),
        QStringLiteral("lib/fareboard/modules/fareboard-audio.so"),
        QStringLiteral("lib/fareboard/fareboard-voice-check"),
        QStringLiteral("share/fareboard/13.hy3"),
        QStringLiteral("share/fareboard/13tp.csv"),
        QStringLiteral("share/fareboard/1150.hy3"),
        QStringLiteral("share/fareboard/sounds/chime.mid"),
        QStringLiteral("share/fareboard/sounds/key.wav"),
        QStringLiteral("share/fareboard/tickets/route-barcode.4SP"),
        QStringLiteral("share/fareboard/speech/userdic.dic"),
        QStringLiteral("share/applications/%1.desktop").arg(kAppId),
        QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId),
        QStringLiteral("share/icons/hicolor/scalable/apps/fareboard.svg"),
        QStringLiteral("share/man/man1/fareboard.1.gz"),
        QStringLiteral("share/man/man1/fareboard-data.1.gz"),
    };
    for (const QString& path : expected)
        EXPECT_TRUE(QFileInfo(at(path)).isFile()) << path.toStdString();
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("bin/fareboard"))).isExecutable());
    EXPECT_TRUE(
        QFileInfo(at(QStringLiteral("lib/fareboard/fareboard-voice-check"))).isExecutable());
    // Nothing of the build's own making: the speech dictionary's intermediate rows, CMake files.
    QDirIterator it(prefix, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_FALSE(path.endsWith(QLatin1String(".mecab.csv")) || path.contains(u"CMake"))
            << path.toStdString();
    }
}

TEST_F(InstallTest, IconPicturesHaveTheirSizes) {
    for (const int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Both %1 marks take the same number, so 48 gives 48x48/apps/fareboard.png.
        const QString path =
            at(QStringLiteral("share/icons/hicolor/%1x%1/apps/fareboard.png").arg(n));
        const QImage image(path);
        // A missing or unreadable picture gives a null image, which has no size worth comparing.
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        EXPECT_EQ(image.size(), QSize(n, n)) << path.toStdString();
        EXPECT_TRUE(image.hasAlphaChannel());
    }
}

TEST_F(InstallTest, MenuEntryIsValidAndNamesTheInstalledProgramAndData) {
    const QString entry = at(QStringLiteral("share/applications/%1.desktop").arg(kAppId));
    if (have("desktop-file-validate")) {
        const ToolRun v = run(QStringLiteral("desktop-file-validate"), {entry});
        EXPECT_EQ(v.exitCode, 0) << v.all().toStdString();
        // Looks for the word as well as the exit code, so a reported error counts even when the
        // tool ends with 0.
        EXPECT_FALSE(v.all().contains(QLatin1String("error"))) << v.all().toStdString();
    } else {
        ADD_FAILURE() << "desktop-file-validate (desktop-file-utils) is not installed";
    }
    const QString text = readText(entry);
    EXPECT_EQ(desktopValue(text, QStringLiteral("Exec")), at(QStringLiteral("bin/fareboard")));
    const QString work = desktopValue(text, QStringLiteral("Path"));
    EXPECT_EQ(work, at(QStringLiteral("share/fareboard")));
    // The first Reset of a first start (empty data folders) reads from the working folder.
    EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/13.hy3")));
    EXPECT_FALSE(desktopValue(text, QStringLiteral("Name")).isEmpty());
    EXPECT_FALSE(desktopValue(text, QStringLiteral("Name[ja]")).isEmpty());
    EXPECT_EQ(desktopValue(text, QStringLiteral("Icon")), QStringLiteral("fareboard"));
}

TEST_F(InstallTest, MetainfoIsValidAndNamesTheMenuEntry) {
    const QString metainfo = at(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId));
    if (have("appstreamcli")) {
        // As a distribution checks it, with the network: every address it names must answer,
        // so it names none that has no real page behind it.
        const ToolRun v =
            run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), metainfo});
        EXPECT_EQ(v.exitCode, 0) << v.all().toStdString();
    } else {
        ADD_FAILURE() << "appstreamcli (appstream) is not installed";
    }
    const QString text = readText(metainfo);
    // The trailing < ties the match to the end of the element's text, so a longer id that merely
    // begins the same does not pass.
    EXPECT_TRUE(
        text.contains(QStringLiteral("<launchable type=\"desktop-id\">%1.desktop<").arg(kAppId)));
    EXPECT_TRUE(
        text.contains(QLatin1String("<project_license>GPL-3.0-or-later</project_license>")));
    EXPECT_FALSE(text.contains(QLatin1String("example.org"))) << "no placeholder address";
}

// The licence: GPL-3.0-or-later, its text in the source tree, stated in the package's copyright
// file; the bundled GTFS feed keeps its own.
TEST_F(InstallTest, TheLicenceIsStated) {
    const QString copying = readText(QStringLiteral(SOURCE_DIR "/COPYING"));
    EXPECT_TRUE(copying.contains(QLatin1String("GNU GENERAL PUBLIC LICENSE")));
    EXPECT_TRUE(copying.contains(QLatin1String("Version 3, 29 June 2007")));
    const QString copyright = readText(at(QStringLiteral("share/doc/fareboard/copyright")));
    EXPECT_TRUE(copyright.contains(QLatin1String("SPDX-License-Identifier: GPL-3.0-or-later")))
        << copyright.toStdString();
    EXPECT_TRUE(copyright.contains(QLatin1String("/usr/share/common-licenses/GPL-3")));
    EXPECT_TRUE(copyright.contains(QLatin1String("SPDX-License-Identifier: CC-BY-SA-3.0")));
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("share/fareboard/gtfs/donanbus/SOURCE.txt"))));
}

TEST_F(InstallTest, ManualPagesReadWithoutWarnings) {
    if (!have("man"))
        GTEST_SKIP() << "man (man-db) is not installed: the pages are not rendered";
    struct Page {
        const char* file;
        const char* mentions;
    };
    for (const Page& page :
         {Page{"fareboard.1.gz", "--scale"}, Page{"fareboard-data.1.gz", "to-hy3"}}) {
        // A process of its own rather than run, which has no way to pass an environment.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A fixed width makes the layout independent of the terminal the tests run in.
        env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        // An empty value counts as unset for man, which then drops the bold and underline codes
        // that could split a word such as --scale; it also overrides a value inherited from the
        // user's shell.
        env.insert(QStringLiteral("MAN_KEEP_FORMATTING"), QString());
        p.setProcessEnvironment(env);
        // Formats the given file itself (-l) instead of searching the manual path, and sends it
        // through cat so that no pager waits for a key.
        p.start(QStringLiteral("man"),
                {QStringLiteral("--warnings"), QStringLiteral("-P"), QStringLiteral("cat"),
                 QStringLiteral("-l"),
                 at(QStringLiteral("share/man/man1/") + QString::fromLatin1(page.file))});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 0) << page.file;
        // man can end with 0 and still report formatting warnings, which go to standard error, so
        // that has to be empty as well.
        EXPECT_TRUE(err.trimmed().isEmpty()) << page.file << ": " << err.toStdString();
        EXPECT_TRUE(out.contains(QString::fromLatin1(page.mentions))) << page.file;
        // The synopsis names the program, not a path in the build folder.
        EXPECT_FALSE(out.contains(QStringLiteral(BUILD_DIR))) << page.file;
    }
}

// The pages keep the Japanese words of the programs' help (made under a locale without UTF-8
// they became question marks).
TEST_F(InstallTest, ManualPagesKeepTheJapaneseWords) {
    QProcess p;
    p.start(QStringLiteral("gzip"),
            {QStringLiteral("-dc"), at(QStringLiteral("share/man/man1/fareboard.1.gz"))});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString page = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(page.contains(QStringLiteral("リセット")));
    EXPECT_TRUE(page.contains(QStringLiteral("自動運行")));
    EXPECT_FALSE(page.contains(QStringLiteral("???"))) << page.toStdString();
}

// The installed program looks for its data beside its executable: the rule of ProgramData
// finds exactly the installed data folder from the installed bin folder.
TEST_F(InstallTest, InstalledProgramFindsItsDataBesideItself) {
    // From prefix/bin the rule has to reach prefix/share/fareboard; the file check then shows that
    // the folder is the filled one.
    const QString found =
        programdata::dataFolderFor(at(QStringLiteral("bin")), programdata::installedRelative(), {});
    EXPECT_EQ(found, at(QStringLiteral("share/fareboard")));
    EXPECT_TRUE(QFileInfo::exists(found + QStringLiteral("/speech/userdic.dic")));
}

// Run from a terminal in another folder, the installed program keeps its settings in the
// configuration folder, not in its bin folder (on the PATH), and its first start writes them
// with the installed sample data chosen; a later start keeps the file it finds.
TEST_F(InstallTest, InstalledProgramKeepsItsSettingsInTheConfigFolderWithTheSamples) {
    QTemporaryDir home;
    const QString config = home.filePath(QStringLiteral("config"));
    const QString elsewhere = home.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // One start in a private environment: the configuration folder is redirected, so the user's
    // own settings are neither read nor written, and the offscreen platform needs no display.
    // Returns the exit code, or -1 after a timeout or a crash.
    auto start = [&] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        // This folder starts out empty, so a stray file written to the working folder shows up in
        // the check below.
        p.setWorkingDirectory(elsewhere);
        p.start(at(QStringLiteral("bin/fareboard")), {QStringLiteral("--exit-after-start")});
        const bool ended = p.waitForFinished(60000);
        EXPECT_TRUE(ended) << p.errorString().toStdString();
        return ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    ASSERT_EQ(start(), 0);
    const QString settings = config + QStringLiteral("/fareboard/fareboard.in4");
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << settings.toStdString();
    const QByteArray written = file.readAll();
    file.close();
    const mdlIniIoEx::SettingsReadResult read = mdlIniIoEx::decodeSettings(written);
    ASSERT_TRUE(read.ok()) << "ends in field " << read.field;
    const QString data = at(QStringLiteral("share/fareboard"));
    EXPECT_EQ(read.records.Option.Text2[0], data);
    EXPECT_EQ(read.records.Option.Text2[1], data);
    EXPECT_TRUE(QFileInfo::exists(read.records.Option.txtSelectSound[7]))
        << read.records.Option.txtSelectSound[7].toStdString();
    EXPECT_TRUE(QFileInfo::exists(read.records.Option.txtSeiriPlgDir));
    EXPECT_TRUE(QDir(at(QStringLiteral("bin"))).entryList({QStringLiteral("*.in4")}).isEmpty());
    EXPECT_TRUE(QDir(elsewhere).isEmpty()) << "nothing in the folder it was started from";

    // The second half puts folders in the file that differ from the samples. A start that chose
    // the samples again would change these bytes.
    mdlIniIoEx::SettingsRecords mine = read.records;
    mine.Option.Text2 = {QStringLiteral("/mine"), QStringLiteral("/mine")};
    const QByteArray kept = mdlIniIoEx::encodeSettings(mine);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kept);
    file.close();
    ASSERT_EQ(start(), 0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte, so any setting altered by the second start fails the test, not just
    // the two folders.
    EXPECT_EQ(file.readAll(), kept);
}

// Without --out the installed data tool imports a trip into the user's routes folder and says
// so, writing nothing where it was started; the installed program, on the installed data
// folders of its first start, then replays that route from there.
TEST_F(InstallTest, InstalledProgramReplaysATripTheInstalledToolImported) {
    QTemporaryDir home;
    const QString elsewhere = home.filePath(QStringLiteral("elsewhere"));
    const QString routes = home.filePath(QStringLiteral("share/fareboard/routes"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    auto start = [&](const QString& program, const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("share")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(elsewhere);
        p.start(at(program), args);
        ToolRun r;
        if (!p.waitForFinished(60000))
            return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    };
    const ToolRun import =
        start(QStringLiteral("bin/fareboard-data"),
              {QStringLiteral("gtfs"), at(QStringLiteral("share/fareboard/gtfs/donanbus")),
               QStringLiteral("--trip"), QStringLiteral("100310_weekday_1"),
               QStringLiteral("--route-no"), QStringLiteral("310")});
    ASSERT_EQ(import.exitCode, 0) << import.all().toStdString();
    for (const char* name : {"310.hy3", "310tp.csv", "310tt.csv", "310tr.csv", "310en.csv"}) {
        const QString path = routes + u'/' + QLatin1String(name);
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        EXPECT_TRUE(import.out.contains(path)) << import.out.toStdString();
    }
    EXPECT_TRUE(import.out.contains(routes + QStringLiteral(": the user's routes folder")))
        << import.out.toStdString();
    EXPECT_TRUE(QDir(elsewhere).isEmpty()) << "nothing in the folder it was started from";

    const ToolRun replay =
        start(QStringLiteral("bin/fareboard"), {QStringLiteral("--replay"), QStringLiteral("310"),
                                                QStringLiteral("--exit-after-start")});
    EXPECT_EQ(replay.exitCode, 0) << replay.all().toStdString();
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("config/fareboard/fareboard.in4"))))
        << "the first start chose the installed data folders";
}

// The installed program's rule finds the installed audio module from the installed bin folder,
// and the module opens there and has its entry.
TEST_F(InstallTest, InstalledProgramFindsItsAudioModule) {
    const QString found = DeviceSoundOutput::modulePathFor(
        at(QStringLiteral("bin")), DeviceSoundOutput::installedModuleRelative(), {});
    EXPECT_EQ(found, at(QStringLiteral("lib/fareboard/modules/fareboard-audio.so")));
    // RTLD_NOW resolves the module's functions at once, so a missing library or an undefined
    // function fails here and not at a later call.
    void* const module = dlopen(QFile::encodeName(found).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    EXPECT_NE(dlsym(module, FAREBOARD_OPEN_AUDIO_STREAM), nullptr);
    dlclose(module);
}

// The installed program's rule finds the installed voice check from the installed bin folder,
// and the check speaks on the system's voice data there.
TEST_F(InstallTest, InstalledProgramFindsItsVoiceCheck) {
    const QString found = voicecheck::checkerPathFor(at(QStringLiteral("bin")),
                                                     voicecheck::installedCheckerRelative(), {});
    EXPECT_EQ(found, at(QStringLiteral("lib/fareboard/fareboard-voice-check")));
    const voicecheck::Result r = voicecheck::check(found, {});
    EXPECT_EQ(r.outcome, voicecheck::Outcome::Spoke) << r.why.toStdString();
}

// The Debian package, made by cpack into a folder of its own.
class DebianPackageTest : public ::testing::Test {
protected:
    // -B sends cpack's output to the temporary folder, away from the build folder. deb is set only
    // when exactly one package came out; with none or several it stays empty and SetUp reports it.
    static void SetUpTestSuite() {
        dir = std::make_unique<QTemporaryDir>();
        cpackRun =
            run(QStringLiteral(CPACK_COMMAND),
                {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), dir->path(),
                 QStringLiteral("--config"), QStringLiteral(BUILD_DIR "/CPackConfig.cmake")});
        const QStringList debs =
            QDir(dir->path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
        if (debs.size() == 1)
            deb = QDir(dir->path()).filePath(debs.first());
    }
    static void TearDownTestSuite() { dir.reset(); }
    // The exit code comes first, so a failed cpack shows its own output rather than the less
    // telling complaint about a missing .deb.
    void SetUp() override {
        ASSERT_EQ(cpackRun.exitCode, 0) << cpackRun.all().toStdString();
        ASSERT_FALSE(deb.isEmpty()) << "no single .deb in " << dir->path().toStdString();
    }
    // Asks dpkg-deb for one control field and trims the trailing newline. A failed query gives an
    // empty string, which the callers' comparisons then reject.
    static QString field(const char* name) {
        return run(QStringLiteral("dpkg-deb"),
                   {QStringLiteral("--field"), deb, QString::fromLatin1(name)})
            .out.trimmed();
    }

    static inline std::unique_ptr<QTemporaryDir> dir;
    static inline QString deb;
    static inline ToolRun cpackRun;
};

TEST_F(DebianPackageTest, HoldsTheInstalledTreeUnderUsrOwnedByRoot) {
    const ToolRun contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), deb});
    ASSERT_EQ(contents.exitCode, 0) << contents.all().toStdString();
    for (const QString& path :
         {QStringLiteral("./usr/bin/fareboard"), QStringLiteral("./usr/bin/fareboard-data"),
          QStringLiteral("./usr/share/fareboard/13.hy3"),
          QStringLiteral("./usr/share/fareboard/speech/userdic.dic"),
          QStringLiteral("./usr/lib/fareboard/modules/fareboard-audio.so"),
          QStringLiteral("./usr/lib/fareboard/fareboard-voice-check"),
          QStringLiteral("./usr/share/applications/%1.desktop").arg(kAppId),
          QStringLiteral("./usr/share/metainfo/%1.metainfo.xml").arg(kAppId),
          QStringLiteral("./usr/share/icons/hicolor/48x48/apps/fareboard.png"),
          QStringLiteral("./usr/share/man/man1/fareboard.1.gz"),
          QStringLiteral("./usr/share/doc/fareboard/copyright")})
        EXPECT_TRUE(contents.out.contains(u' ' + path + u'\n')) << path.toStdString();
    for (const QString& line : contents.out.split(u'\n', Qt::SkipEmptyParts)) {
        EXPECT_TRUE(line.contains(QLatin1String(" root/root "))) << line.toStdString();
        EXPECT_TRUE(line.contains(QLatin1String(" ./usr/"))) << line.toStdString();
    }
    std::cout << contents.out.toStdString();
}

TEST_F(DebianPackageTest, DependsOnTheLinkedLibrariesAndTheRunTimeData) {
    // The names are looked for as parts of the field, so libqt6core6 is also found in a name with
    // a suffix such as libqt6core6t64.
    const QString depends = field("Depends");
    // From the shared libraries the programs link (dpkg-shlibdeps), and the ones they open at
    // their first use (named in packaging/CMakeLists.txt).
    for (const char* library :
         {"libqt6core6", "libqt6widgets6", "libqt6multimedia6", "libfluidsynth3", "libespeak-ng1",
          "libmecab2", "libzint2.11", "libsndfile1", "libsoxr0", "libavformat59", "libavcodec59",
          "libavutil57", "libswscale6", "libswresample4", "libc6"})
        EXPECT_TRUE(depends.contains(QString::fromLatin1(library)))
            << library << " in " << depends.toStdString();
    // What no library names: the window system plug-in, fonts, SoundFont, speech data.
    for (const char* data : {"qt6-qpa-plugins", "fonts-ipafont-gothic", "fonts-ipafont-mincho",
                             "timgm6mb-soundfont", "espeak-ng-data", "mecab-ipadic-utf8"})
        EXPECT_TRUE(depends.contains(QString::fromLatin1(data)))
            << data << " in " << depends.toStdString();
    // Each package once: a second mention would only repeat or contradict the first.
    QStringList named;
    // Commas separate the dependencies and bars the alternatives within one; the name is what
    // stands before the first space. So "a (>= 1) | b, c" gives a, b and c.
    for (const QString& alternatives : depends.split(u',')) {
        for (const QString& one : alternatives.split(u'|')) {
            const QString name = one.trimmed().section(u' ', 0, 0);
            EXPECT_FALSE(named.contains(name))
                << name.toStdString() << " twice in " << depends.toStdString();
            named << name;
        }
    }
    EXPECT_EQ(field("Package"), QStringLiteral("fareboard"));
}

TEST_F(DebianPackageTest, MenuEntryNamesTheSystemPlaces) {
    QTemporaryDir tree;
    // -x only unpacks the files, so the check needs neither an installation nor root.
    const ToolRun x = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, tree.path()});
    ASSERT_EQ(x.exitCode, 0) << x.all().toStdString();
    const QString text =
        readText(tree.filePath(QStringLiteral("usr/share/applications/%1.desktop").arg(kAppId)));
    // In the installed tree the same two keys hold the temporary prefix; in the package they must
    // name /usr.
    EXPECT_EQ(desktopValue(text, QStringLiteral("Exec")), QStringLiteral("/usr/bin/fareboard"));
    EXPECT_EQ(desktopValue(text, QStringLiteral("Path")), QStringLiteral("/usr/share/fareboard"));
}

TEST_F(DebianPackageTest, LintianFindsNoErrors) {
    if (!have("lintian"))
        GTEST_SKIP() << "lintian is not installed: the package is not checked";
    // Without this option lintian may cut short a tag that repeats many times, and the lists below
    // would be incomplete.
    const ToolRun l =
        run(QStringLiteral("lintian"), {QStringLiteral("--no-tag-display-limit"), deb});
    QStringList errors;
    QStringList warnings;
    for (const QString& line : l.out.split(u'\n', Qt::SkipEmptyParts)) {
        // lintian marks the severity at the start of each line; lines with other letters are
        // ignored.
        if (line.startsWith(QLatin1String("E: ")))
            errors << line;
        else if (line.startsWith(QLatin1String("W: ")))
            warnings << line;
    }
    for (const QString& w : warnings)
        std::cout << "lintian warning: " << w.toStdString() << '\n';
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // Exit code 1 with no error tags is lintian's own failure (not a verdict on the package).
    EXPECT_TRUE(l.exitCode == 0 || !errors.isEmpty()) << l.all().toStdString();
}

} // namespace

namespace {

// Found from a folder whose name is not UTF-8 (a HOME copied from an old disk), the installed
// programs' default folders would be read and made under another name, beside the user's: the
// program does not start on its default settings file, the tool does not import without --out,
// and no folder with U+FFFD in its name appears.
TEST_F(InstallTest, InstalledProgramsRefuseDefaultFoldersFoundFromNamesThatAreNotUtf8) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(rawnames::makeFolder(home.path(), rawnames::kTokyoSjis));
    const QByteArray odd = QFile::encodeName(home.path()) + '/' + rawnames::kTokyoSjis;
    const QString shown = home.path() + u'/' + QLatin1String(rawnames::kTokyoEscaped);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("share")));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("HOME"));

    const rawnames::Run program =
        rawnames::run(at(QStringLiteral("bin/fareboard")), {"--exit-after-start"}, home.path(), env,
                      {"HOME=" + odd});
    ASSERT_TRUE(program.ended);
    EXPECT_EQ(program.code, 2) << program.err.constData();
    EXPECT_EQ(QString::fromUtf8(program.err),
              QStringLiteral("fareboard: the settings folder is found from HOME=\"%1\", which is "
                             "not UTF-8; rename it (for example with convmv -f shift_jis -t "
                             "utf8), or give --settings FILE\n")
                  .arg(shown));
    // Nothing made beside the folder: no "\uFFFD\uFFFD/.config".
    EXPECT_EQ(rawnames::entries(home.path()), QList<QByteArray>{rawnames::kTokyoSjis});

    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.insert(QStringLiteral("HOME"), home.path());
    const QList<QByteArray> import{
        "gtfs", QFile::encodeName(at(QStringLiteral("share/fareboard/gtfs/donanbus"))), "--trip",
        "100310_weekday_1"};
    const rawnames::Run tool = rawnames::run(at(QStringLiteral("bin/fareboard-data")), import,
                                             home.path(), env, {"XDG_DATA_HOME=" + odd});
    ASSERT_TRUE(tool.ended);
    EXPECT_EQ(tool.code, 2) << tool.err.constData();
    EXPECT_TRUE(QString::fromUtf8(tool.err).contains(
        QStringLiteral("error: the user's routes folder is found from XDG_DATA_HOME=\"%1\", which "
                       "is not UTF-8")
            .arg(shown)))
        << tool.err.constData();
    EXPECT_EQ(rawnames::entries(home.path()), QList<QByteArray>{rawnames::kTokyoSjis});
}

} // namespace
