// The SoundFont of the MIDI sounds is loaded after the board's first paint when the options
// name a MIDI sound, and after OK when they come to name one; without one it is never held.
#include "app/Program.h"
#include "console/frmCtl.h"
#include "options/ModalDriver.h"
#include "options/frmOption.h"
#include "sound/SoundEngine.h"
#include "sound/SoundFontCache.h"
#include "support/FakeMessages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SoundFontLoad : public ::testing::Test {
protected:
    void SetUp() override {
        soundFont = systemSoundFont();
        if (soundFont.isEmpty())
            GTEST_SKIP() << "no General MIDI SoundFont installed";
        releaseCachedSoundFont();
    }
    void TearDown() override { releaseCachedSoundFont(); }

    // The sound box `box` of the model holds `file`.
    static void nameSound(Program& program, int box, const QString& file) {
        mdlIniIoEx::OptionInfo info = program.optionsModel().record();
        info.txtSelectSound[size_t(box)] = file;
        program.optionsModel().setRecord(info);
    }
    // Starts `program` and waits for what its first paint opens.
    static void startAndWaitForFirstPaint(Program& program) {
        program.startUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.started(); }));
        EXPECT_FALSE(program.waitForSoundLibraries()) << "nothing opened before the first paint";
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.waitForSoundLibraries(); }, 60000));
    }

    QString soundFont;
    FakeMessages messages;
    MessageBoxGuard noRealBox;
};

struct Named {
    const char* label;
    int box;
    const char* file; // empty: no MIDI sound
    bool held;
};

class SoundFontAtStart : public SoundFontLoad, public ::testing::WithParamInterface<Named> {};

TEST_P(SoundFontAtStart, IsHeldAfterTheFirstPaintExactlyWhenAMidiSoundIsNamed) {
    const Named& c = GetParam();
    Program program(QString(), 0, &messages);
    nameSound(program, 1, QStringLiteral("/sounds/key.wav"));
    if (*c.file)
        nameSound(program, c.box, QString::fromUtf8(c.file));
    startAndWaitForFirstPaint(program);
    EXPECT_EQ(soundFontHeld(soundFont), c.held);
    EXPECT_EQ(messages.count(), 0);
}

void PrintTo(const Named& c, std::ostream* os) {
    *os << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, SoundFontAtStart,
    ::testing::Values(Named{"NoMidiSound", 0, "", false},
                      Named{"ResetSound", 0, "/sounds/reset.mid", true},
                      Named{"StepSound", 7, "/sounds/step.mid", true},
                      Named{"LastPreAnnouncementSound", 6, "/sounds/flag3.MID", true},
                      Named{"StepSoundForValue3", 10, "/sounds/three.Mid", true},
                      Named{"MidiInTheFolderNameOnly", 7, "/mid/step.wav", false}),
    [](const ::testing::TestParamInfo<Named>& i) { return std::string(i.param.label); });

TEST_F(SoundFontLoad, IsLoadedWhenOkAddsAMidiSound) {
    Program program(QString(), 0, &messages);
    startAndWaitForFirstPaint(program);
    ASSERT_FALSE(soundFontHeld(soundFont));

    // OK without a MIDI sound loads nothing.
    whenModal<frmOption>([](frmOption* o) { o->Command4->click(); });
    program.console()->Command4_Click();
    ASSERT_TRUE(program.waitForSoundLibraries());
    EXPECT_FALSE(soundFontHeld(soundFont));

    whenModal<frmOption>([](frmOption* o) {
        o->txtSelectSound[8]->setText(QStringLiteral("/sounds/value1.mid"));
        o->Command4->click();
    });
    program.console()->Command4_Click();
    ASSERT_TRUE(program.waitForSoundLibraries());
    EXPECT_TRUE(soundFontHeld(soundFont));
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
