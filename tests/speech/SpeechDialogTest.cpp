#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/SystemSpeech.h"
#include "support/FakeSoundOutput.h"

#include "ModalDriver.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPushButton>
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

// The voice is kept by the settings file's companion, through voice() and setVoice(); the
// dialog itself writes no file, so no shared one ties set-ups together.
TEST_F(SpeechDialog, OkKeepsTheVoiceAndWritesNoFile) {
    SystemSpeech speech{mixer, output};
    adjustAndLeave(speech, QStringLiteral("OK"));
    const SpeechVoice wanted{QStringLiteral("ja+m3"), 220, 30, 150};
    EXPECT_EQ(speech.voice(), wanted);
    EXPECT_TRUE(QDir(config.path()).isEmpty()) << "nothing in the configuration folder";
    SystemSpeech again{mixer, output};
    again.setVoice(speech.voice());
    EXPECT_EQ(again.voice(), wanted);
}

TEST_F(SpeechDialog, CancelPutsBackAndWritesNothing) {
    SystemSpeech speech{mixer, output};
    const SpeechVoice before{QStringLiteral("ja+f2"), 300, 70, 50};
    speech.setVoice(before);
    adjustAndLeave(speech, QStringLiteral("キャンセル"));
    EXPECT_EQ(speech.voice(), before);
    EXPECT_TRUE(QDir(config.path()).isEmpty());
}

TEST_F(SpeechDialog, SetVoiceBringsValuesIntoTheirRanges) {
    SystemSpeech speech{mixer, output};
    speech.setVoice({QString(), 10, -5, 999});
    EXPECT_EQ(speech.voice(), (SpeechVoice{QStringLiteral("ja"), 80, 0, 200}));
    speech.setVoice({QStringLiteral("ja+m7"), 9999, 101, -1});
    EXPECT_EQ(speech.voice(), (SpeechVoice{QStringLiteral("ja+m7"), 450, 100, 0}));
}

TEST_F(SpeechDialog, StateIsRefusalWithoutEngine) {
    SystemSpeech speech{mixer, output};
    speech.speak(QStringLiteral("次は"), {});
    EXPECT_EQ(speech.state(), -1);
    EXPECT_FALSE(mixer.isPlaying(JapaneseSpeech::kMixerVoice));
}

} // namespace
