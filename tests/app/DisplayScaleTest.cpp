// The window scale of --scale: which texts name a scale, and that a chosen scale is kept in
// the configuration folder across starts and forgotten again by "auto".
#include "app/DisplayScale.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

struct ScaleText {
    const char* text;
    std::optional<int> scale;
};

class ScaleTextTest : public ::testing::TestWithParam<ScaleText> {};

TEST_P(ScaleTextTest, ParsesOnlyTheOfferedScales) {
    EXPECT_EQ(displayscale::parse(QString::fromUtf8(GetParam().text)), GetParam().scale);
}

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
    const QString config = dir.filePath(QStringLiteral("config/fareboard"));
    EXPECT_EQ(displayscale::remembered(config), displayscale::kAuto);
    ASSERT_TRUE(displayscale::remember(config, 3));
    EXPECT_TRUE(QFile::exists(displayscale::rememberedFile(config)));
    EXPECT_EQ(displayscale::remembered(config), 3);
    ASSERT_TRUE(displayscale::remember(config, 2));
    EXPECT_EQ(displayscale::remembered(config), 2);
    ASSERT_TRUE(displayscale::remember(config, displayscale::kAuto));
    EXPECT_EQ(displayscale::remembered(config), displayscale::kAuto);
}

TEST(RememberedScaleTest, AFileEditedToNonsenseFollowsTheDesktop) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* body : {"[display]\nscale=7\n", "[display]\nscale=big\n", "\x01\x02\xff",
                             "[display]\nscale=\n"}) {
        QFile file(displayscale::rememberedFile(dir.path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(body);
        file.close();
        EXPECT_EQ(displayscale::remembered(dir.path()), displayscale::kAuto) << body;
    }
}

TEST(RememberedScaleTest, AnUnwritableFolderIsReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file where the configuration folder would be: nothing can be written below it.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(displayscale::remember(blocked + QStringLiteral("/fareboard"), 2));
    EXPECT_EQ(displayscale::remembered(blocked + QStringLiteral("/fareboard")),
              displayscale::kAuto);
}

// The program itself: a scale it does not offer ends it at once with a message, before any
// window system is asked for, and remembers nothing.
TEST(ScaleOptionTest, AnUnofferedScaleEndsTheProgramWithAMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    env.remove(QStringLiteral("DISPLAY"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(FAREBOARD_PROGRAM),
                  {QStringLiteral("--scale"), QStringLiteral("5")});
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_TRUE(program.readAllStandardError().contains("--scale takes 1, 2, 3 or auto"));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("fareboard"))).exists());
}

} // namespace
