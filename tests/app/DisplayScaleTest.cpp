// The window scale of --scale: which texts name a scale, and that a chosen scale is kept in
// the settings file's companion across starts and forgotten again by "auto".
#include "app/DisplayScale.h"
#include "settings/CompanionFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Tests displayscale at three levels: parse against a table of texts, remember and remembered
// through companion files, and the built program run as a child process. Each test that writes
// files has its own QTemporaryDir, so no stored scale passes from one test to the next. kAuto
// plays two parts throughout: it is what "auto" parses to, and it is what remembered gives when no
// usable scale is stored.
struct ScaleText {
    const char* text;
    // No value means the text is refused. That is not the same as kAuto, which is an accepted
    // choice with a value of its own.
    std::optional<int> scale;
};

class ScaleTextTest : public ::testing::TestWithParam<ScaleText> {};

TEST_P(ScaleTextTest, ParsesOnlyTheOfferedScales) {
    EXPECT_EQ(displayscale::parse(QString::fromUtf8(GetParam().text)), GetParam().scale);
}

// The refused texts lie close to accepted ones: "0" and "4" are just outside 1 to 3, and "02" is a
// valid number in a spelling that is not offered. " 2 " shows that blanks around a scale do not
// matter.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScaleTextTest,
    ::testing::Values(ScaleText{"1", 1}, ScaleText{"2", 2}, ScaleText{"3", 3}, ScaleText{" 2 ", 2},
                      ScaleText{"auto", displayscale::kAuto},
                      ScaleText{"AUTO", displayscale::kAuto}, ScaleText{"0", std::nullopt},
                      ScaleText{"4", std::nullopt}, ScaleText{"-1", std::nullopt},
                      ScaleText{"1.5", std::nullopt}, ScaleText{"02", std::nullopt},
                      ScaleText{"", std::nullopt}, ScaleText{"two", std::nullopt}));

TEST(RememberedScaleTest, KeptUntilAutoForgetsIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Neither config nor config/fareboard exists yet, so the first remember has to create both
    // folders before it can write the file.
    const QString companion = dir.filePath(QStringLiteral("config/fareboard/fareboard.in4.ini"));
    EXPECT_EQ(displayscale::remembered(companion), displayscale::kAuto);
    ASSERT_TRUE(displayscale::remember(companion, 3));
    EXPECT_TRUE(QFile::exists(companion));
    EXPECT_EQ(displayscale::remembered(companion), 3);
    ASSERT_TRUE(displayscale::remember(companion, 2));
    EXPECT_EQ(displayscale::remembered(companion), 2);
    ASSERT_TRUE(displayscale::remember(companion, displayscale::kAuto));
    EXPECT_EQ(displayscale::remembered(companion), displayscale::kAuto);
}

TEST(RememberedScaleTest, RememberingKeepsTheRestOfTheCompanionFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString companion = dir.filePath(QStringLiteral("board.in4.ini"));
    mdlIniIoEx::CompanionRecords before;
    before.voiceVariant = QStringLiteral("ja+f4");
    before.voiceRate = 200;
    before.backlight = 2;
    before.company = QStringLiteral("北浜交通");
    ASSERT_TRUE(mdlIniIoEx::writeCompanionFile(companion, before).ok());
    // The rounds build on each other: the first stores 2, the second has to take it out again.
    // After kAuto the file must read back equal to `before`, which has no scale set.
    for (int scale : {2, displayscale::kAuto}) {
        ASSERT_TRUE(displayscale::remember(companion, scale));
        mdlIniIoEx::CompanionRecords wanted = before;
        if (scale != displayscale::kAuto)
            wanted.scale = scale;
        EXPECT_EQ(mdlIniIoEx::readCompanionFile(companion).records, wanted) << scale;
    }
}

TEST(RememberedScaleTest, AFileEditedToNonsenseFollowsTheDesktop) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString companion = dir.filePath(QStringLiteral("fareboard.in4.ini"));
    // Three bodies have a bad value under the right key: out of range, not a number, missing. One
    // is not text at all, and the last two hold a valid 2 outside the [display] section, where it
    // must not count.
    for (const char* body : {"[display]\nscale=7\n", "[display]\nscale=big\n", "\x01\x02\xff",
                             "[display]\nscale=\n", "scale=2\n", "[voice]\nscale=2\n"}) {
        QFile file(companion);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(body);
        file.close();
        EXPECT_EQ(displayscale::remembered(companion), displayscale::kAuto) << body;
    }
}

TEST(RememberedScaleTest, AnUnwritableFolderIsReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file where the settings folder would be: nothing can be written below it.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    QFile file(blocked);
    // Opening for writing is enough to create the empty file. A file in a folder's place stops
    // even root, whom permission bits would not.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString companion = blocked + QStringLiteral("/fareboard/fareboard.in4.ini");
    EXPECT_FALSE(displayscale::remember(companion, 2));
    EXPECT_EQ(displayscale::remembered(companion), displayscale::kAuto);
}

// The program itself: a scale it does not offer ends it at once with a message, before any
// window system is asked for, and remembers nothing.
TEST(ScaleOptionTest, AnUnofferedScaleEndsTheProgramWithAMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child looks for its configuration below the temporary folder, which keeps it off the
    // user's own settings and lets the last check see whether it left anything there.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    env.remove(QStringLiteral("DISPLAY"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(FAREBOARD_PROGRAM),
                  {QStringLiteral("--scale"), QStringLiteral("5")});
    // A program that accepted the scale and went on running would not finish, so the wait gives
    // false after 10 seconds and the test fails.
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_TRUE(program.readAllStandardError().contains("--scale takes 1, 2, 3 or auto"));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("fareboard"))).exists());
}

// The program itself: a scale given with a settings file is remembered in that file's
// companion, not in a file every set-up shares.
TEST(ScaleOptionTest, TheScaleGoesIntoTheCompanionOfTheSettingsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // Qt's offscreen platform lets the program go through its whole start on a machine without a
    // display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    const QString settings = dir.filePath(QStringLiteral("board.in4"));
    program.start(QStringLiteral(FAREBOARD_PROGRAM),
                  {QStringLiteral("--settings"), settings, QStringLiteral("--scale"),
                   QStringLiteral("3"), QStringLiteral("--exit-after-start")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().constData();
    // The companion's name is the settings file's full name with .ini added: board.in4 gives
    // board.in4.ini.
    EXPECT_EQ(displayscale::remembered(settings + QStringLiteral(".ini")), 3);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("config/fareboard/display.conf"))));
}

} // namespace
