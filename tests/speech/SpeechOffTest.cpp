// espeak-ng data that is missing or damaged turns the speech off, not the program: the
// console's announcement group says so, and standard error says why, once.
#include "app/Program.h"
#include "console/frmCtl.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/SystemSpeech.h"
#include "sound/mdlSndAPI.h"
#include "support/FakeMessages.h"
#include "support/FakeSeirikenPreview.h"
#include "support/FakeSoundOutput.h"
#include "support/FakeSoundPlayer.h"

#include "DamagedVoiceData.h"

#include <QDir>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct OffCase {
    const char* label;
    const char* file; // cut short in a copy of espeak-ng's data; "" for an empty data folder
    int numerator;
    int denominator;
    const char* said; // on standard error after "speech is off: "
};

void PrintTo(const OffCase& c, std::ostream* os) {
    *os << c.label;
}

const OffCase kOffCases[] = {
    {"EmptyDataFolder", "", 0, 1, "espeak-ng did not start"},
    // espeak-ng opens both and crashes at the first line it speaks.
    {"PhondataCutInHalf", "phondata", 1, 2, "espeak-ng's voice data is damaged"},
    {"PhontabCutToAQuarter", "phontab", 1, 4, "espeak-ng's voice data is damaged"},
};

class SpeechOff : public testing::TestWithParam<OffCase> {};

TEST_P(SpeechOff, AnnouncementGroupStaysOffAndStandardErrorSaysWhy) {
    const OffCase& c = GetParam();
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QTemporaryDir empty;
    std::unique_ptr<DamagedVoiceData> damaged;
    QString folder;
    if (*c.file == '\0') {
        ASSERT_TRUE(empty.isValid() && QDir(empty.path()).mkdir(QStringLiteral("espeak-ng-data")));
        folder = empty.path();
    } else {
        damaged = std::make_unique<DamagedVoiceData>(QString::fromLatin1(c.file), c.numerator,
                                                     c.denominator);
        folder = damaged->folder;
        ASSERT_FALSE(folder.isEmpty()) << "could not copy " << ESPEAK_NG_DATA_DIR;
    }
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    SoundMixer mixer;
    FakeSoundOutput output{mixer};
    SystemSpeech speech{mixer, output, folder};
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
        // A line asked for anyway is not spoken.
        speech.speak(QStringLiteral("次は、市役所前です。"), {});
        EXPECT_FALSE(speech.speaking());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_THAT(said, testing::HasSubstr(std::string("speech is off: ") + c.said));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpeechOff, testing::ValuesIn(kOffCases),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
