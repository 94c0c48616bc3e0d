/*
 * Drives the speech settings dialog as a user would and checks what it leaves in the SystemSpeech
 * object. Because adjust() blocks while its modal dialog is open, a handler is registered
 * beforehand to find the controls, change them and leave. The fixture points the configuration
 * folder at a temporary one, so the tests can also see that nothing is written there. The last
 * test opens the engine on copied voice data and checks when the English trial button can be used.
 */
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/SystemSpeech.h"
#include "support/FakeSoundOutput.h"

#include "DamagedVoiceData.h"
#include "ModalDriver.h"
#include "reslib/Clock.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// Matches the accessible name, not the object name, so a control without one counts as absent. The
// first match wins; nullptr means there is none.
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
        // Set inside the handler and checked after adjust() returns, so a dialog that never
        // appeared fails the test.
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
                // Closing the dialog here lets adjust() return; otherwise the failed test would
                // hang.
                dlg->reject();
                return;
            }
            // Looks the voice up by its item data, so the text shown may change freely.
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
    // Declared before the output, which is built on it and must be destroyed first.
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
    // Differs from the dialog's edits in all four values, so any edit that survives the cancel
    // shows.
    const SpeechVoice before{QStringLiteral("ja+f2"), 300, 70, 50};
    speech.setVoice(before);
    adjustAndLeave(speech, QStringLiteral("キャンセル"));
    EXPECT_EQ(speech.voice(), before);
    EXPECT_TRUE(QDir(config.path()).isEmpty());
}

TEST_F(SpeechDialog, SetVoiceBringsValuesIntoTheirRanges) {
    SystemSpeech speech{mixer, output};
    // Rate 10 rises to 80, pitch -5 to 0, and volume 999 drops to 200; the second call tries the
    // opposite ends.
    speech.setVoice({QString(), 10, -5, 999});
    EXPECT_EQ(speech.voice(), (SpeechVoice{QStringLiteral("ja"), 80, 0, 200}));
    speech.setVoice({QStringLiteral("ja+m7"), 9999, 101, -1});
    EXPECT_EQ(speech.voice(), (SpeechVoice{QStringLiteral("ja+m7"), 450, 100, 0}));
}

TEST_F(SpeechDialog, StateIsRefusalWithoutEngine) {
    SystemSpeech speech{mixer, output};
    // open() was never called, so the line is refused.
    speech.speak(QStringLiteral("次は"), {});
    EXPECT_EQ(speech.state(), -1);
    EXPECT_FALSE(mixer.isPlaying(JapaneseSpeech::kMixerVoice));
}

} // namespace

// 英語で試聴 tries the English voice that goes with the voice chosen: there when the English
// voice opened with the engine, and greyed out on data whose English dictionary is damaged.
TEST_F(SpeechDialog, TheEnglishTryIsThereWhenTheEnglishVoiceIs) {
    struct Case {
        const char* file; // cut to half; "" for whole data
        bool english;
    };
    for (const Case& c : {Case{"", true}, Case{"en_dict", false}}) {
        SCOPED_TRACE(c.file);
        // Declared before the speech object, so the copied folder outlives the engine using it.
        const DamagedVoiceData data(QString::fromLatin1(c.file), 1, 2);
        ASSERT_FALSE(data.folder.isEmpty());
        SystemSpeech speech{mixer, output, data.folder};
        speech.open();
        waitDroppingUserInputWhile([&] { return !speech.isOpen(); });
        bool there = false;
        // The wait only shows that opening has finished; whether speech works comes from this
        // callback, which must run before create() returns.
        speech.create([&](bool ok) { there = ok; });
        if (!there)
            GTEST_SKIP() << "no speech component (espeak-ng, MeCab)";
        bool seen = false;
        bool played = false;
        whenModal<QDialog>([&](QDialog* dlg) {
            seen = true;
            auto* tryEnglish = named<QPushButton>(dlg, QStringLiteral("英語で試聴"));
            if (!tryEnglish) {
                ADD_FAILURE() << "no 英語で試聴";
                dlg->reject();
                return;
            }
            EXPECT_EQ(tryEnglish->isEnabled(), c.english);
            if (c.english) {
                tryEnglish->click();
                // Read before stop(), which would end the playback being checked.
                played = mixer.isPlaying(JapaneseSpeech::kMixerVoice);
                speech.stop();
            }
            dlg->reject();
        });
        speech.adjust(nullptr, QStringLiteral("音声の調節"));
        EXPECT_TRUE(seen);
        EXPECT_EQ(played, c.english);
        speech.release();
    }
}
