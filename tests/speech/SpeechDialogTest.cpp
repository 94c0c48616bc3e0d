#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/SystemSpeech.h"

#include "ModalDriver.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

template <class W> W* named(QWidget* dlg, const QString& name) {
    for (W* w : dlg->findChildren<W*>())
        if (w->accessibleName() == name)
            return w;
    return nullptr;
}

class SpeechDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    // Opens the dialog, sets every control and leaves it with `button`.
    void adjustAndLeave(SystemSpeech& speech, const QString& button) {
        bool seen = false;
        whenModal<QDialog>([&](QDialog* dlg) {
            seen = true;
            EXPECT_TRUE(dlg->isModal());
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("音声の調節"));
            auto* voice = named<QComboBox>(dlg, QStringLiteral("声"));
            auto* rate = named<QSpinBox>(dlg, QStringLiteral("速さ"));
            auto* pitch = named<QSpinBox>(dlg, QStringLiteral("高さ"));
            auto* volume = named<QSpinBox>(dlg, QStringLiteral("音量"));
            auto* leave = named<QPushButton>(dlg, button);
            EXPECT_NE(named<QPushButton>(dlg, QStringLiteral("試聴")), nullptr);
            if (!voice || !rate || !pitch || !volume || !leave) {
                ADD_FAILURE() << "a control has no accessible name";
                dlg->reject();
                return;
            }
            voice->setCurrentIndex(voice->findData(QStringLiteral("ja+m3")));
            rate->setValue(220);
            pitch->setValue(30);
            volume->setValue(150);
            leave->click();
        });
        speech.adjust(nullptr, QStringLiteral("音声の調節"));
        EXPECT_TRUE(seen);
    }

    QTemporaryDir config;
    SoundMixer mixer;
    FakeSoundOutput output{mixer};
};

TEST_F(SpeechDialog, OkKeepsAndSavesTheVoice) {
    {
        SystemSpeech speech{mixer, output};
        adjustAndLeave(speech, QStringLiteral("OK"));
        EXPECT_EQ(speech.voice().variant, QStringLiteral("ja+m3"));
        EXPECT_EQ(speech.voice().rate, 220);
    }
    EXPECT_TRUE(SystemSpeech::settingsPath().startsWith(config.path()));
    const SystemSpeech again{mixer, output};
    EXPECT_EQ(again.voice().variant, QStringLiteral("ja+m3"));
    EXPECT_EQ(again.voice().rate, 220);
    EXPECT_EQ(again.voice().pitch, 30);
    EXPECT_EQ(again.voice().volume, 150);
}

TEST_F(SpeechDialog, CancelPutsBackAndSavesNothing) {
    SystemSpeech speech{mixer, output};
    const SpeechVoice before = speech.voice();
    adjustAndLeave(speech, QStringLiteral("キャンセル"));
    EXPECT_EQ(speech.voice().variant, before.variant);
    EXPECT_EQ(speech.voice().rate, before.rate);
    EXPECT_EQ(speech.voice().volume, before.volume);
    EXPECT_FALSE(QFileInfo::exists(SystemSpeech::settingsPath()));
}

TEST_F(SpeechDialog, StateIsRefusalWithoutEngine) {
    SystemSpeech speech{mixer, output};
    speech.speak(QStringLiteral("次は"));
    EXPECT_EQ(speech.state(), -1);
    EXPECT_FALSE(mixer.isPlaying(JapaneseSpeech::kMixerVoice));
}

} // namespace
