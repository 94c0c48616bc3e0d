// A missing espeak-ng data folder turns the speech off, not the program: the console's
// announcement group says so, and standard error says why, once.
#include "app/Program.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeSoundOutput.h"
#include "console/frmCtl.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/SystemSpeech.h"
#include "sound/mdlSndAPI.h"
#include "support/FakeSeirikenPreview.h"
#include "support/FakeMessages.h"

#include <QDir>
#include <QGroupBox>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SpeechOff, EmptyEspeakDataFolderLeavesTheAnnouncementGroupOff) {
    QTemporaryDir config;
    QTemporaryDir empty;
    ASSERT_TRUE(config.isValid() && empty.isValid());
    ASSERT_TRUE(QDir(empty.path()).mkdir(QStringLiteral("espeak-ng-data")));
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    SoundMixer mixer;
    FakeSoundOutput output{mixer};
    SystemSpeech speech{mixer, output, empty.path()};
    FakeSoundPlayer sound;
    FakeSeirikenPreview preview;
    FakeMessages messages;
    testing::internal::CaptureStderr();
    {
        Program program(ProgramServices{sound, speech, preview, messages});
        program.buildWindows();
        frmCtl* console = program.console();
        ASSERT_NE(console, nullptr);
        // The engine opens after the board's first paint, as the owner opens it.
        speech.open();
        QTRY_VERIFY_WITH_TIMEOUT(speech.isOpen(), 60000);
        EXPECT_EQ(console->grpK_Tape->title(), QStringLiteral("音合使用不可"));
        EXPECT_FALSE(console->grpK_Tape->isEnabled());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_THAT(said, testing::HasSubstr("speech is off: espeak-ng "));
}

} // namespace
