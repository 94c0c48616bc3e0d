// Without a sound server the same player runs on a silent clock: nothing fails, and a
// synchronous sound still lasts as long as the sound.
#include "app/Program.h"
#include "console/frmCtl.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/Speech.h"
#include "sound/mdlSndAPI.h"
#include "support/FakeMessages.h"
#include "support/FakeSeirikenPreview.h"
#include "support/FakeSpeech.h"

#include <QtGui/qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

#include <sndfile.h>

#include <vector>

namespace {

// Half a second of sound at 22050 Hz mono in `dir`.
QString writeHalfSecond(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("half.wav"));
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f)
        return {};
    std::vector<float> samples(22050 / 2, 0.25f);
    sf_writef_float(f, samples.data(), sf_count_t(samples.size()));
    sf_close(f);
    return path;
}

void expectSilentClock(DeviceSoundOutput& output, SoundMixer& mixer, const QString& sound) {
    EXPECT_FALSE(output.hasDevice());
    EXPECT_EQ(output.bufferMs(), 0);
    EngineSoundPlayer player(mixer, output, systemDecoders(mixer.format()));
    QElapsedTimer t;
    t.start();
    player.PlaySnd(sound, QStringLiteral("S2"), true, 0);
    EXPECT_GE(t.elapsed(), 480);
    EXPECT_LT(t.elapsed(), 900);
    EXPECT_FALSE(mixer.isPlaying(1));
}

TEST(SilentOutput, ASynchronousSoundLastsAsLongAsTheSound) {
    // No server to reach, before the media devices first look for one.
    qputenv("PULSE_SERVER", "unix:/nonexistent/fareboard-no-server");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sound = writeHalfSecond(dir);
    ASSERT_FALSE(sound.isEmpty());
    SoundMixer mixer;
    DeviceSoundOutput output(mixer);
    expectSilentClock(output, mixer, sound);
}

// A missing or damaged audio module is no worse than a missing sound server.
TEST(SilentOutput, WithoutTheAudioModuleSoundsPlaySilently) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sound = writeHalfSecond(dir);
    ASSERT_FALSE(sound.isEmpty());
    QFile notALibrary(dir.filePath(QStringLiteral("text.so")));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a library\n");
    notALibrary.close();
    // A real library that is not the module: it has no entry.
    for (const QString& module : {dir.filePath(QStringLiteral("missing.so")),
                                  notALibrary.fileName(), QStringLiteral("libz.so.1")}) {
        SCOPED_TRACE(module.toStdString());
        SoundMixer mixer;
        DeviceSoundOutput output(mixer, module);
        expectSilentClock(output, mixer, sound);
    }
}

// An endless sound on the silent clock: the wait ends at its limit and the sound plays on; the
// mixer ends the next wait when the voice is stopped, from the user-interface thread or from
// another one.
TEST(SilentOutput, TheWaitEndsAtItsLimitOrWhenTheVoiceStops) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SoundMixer mixer;
    DeviceSoundOutput output(mixer, dir.filePath(QStringLiteral("missing.so")));
    ASSERT_FALSE(output.hasDevice());
    const auto endless = [] {
        class Endless : public SoundStream {
            qint64 read(float* out, qint64 frames) override {
                std::fill(out, out + frames * MixFormat::kChannels, 0.1f);
                return frames;
            }
        };
        return std::make_unique<Endless>();
    };
    mixer.start(0, endless());
    output.wake();
    output.waitUntilHeard([&] { return mixer.isPlaying(0); }, 50);
    EXPECT_TRUE(mixer.isPlaying(0)) << "the limit ended the wait; the sound plays on";

    QTimer::singleShot(0, [&] { mixer.stop(0); });
    output.waitUntilHeard([&] { return mixer.isPlaying(0); }, 600000);
    EXPECT_FALSE(mixer.isPlaying(0));

    mixer.start(1, endless());
    output.wake();
    std::thread other;
    QTimer::singleShot(0, [&] { other = std::thread([&] { mixer.stop(1); }); });
    output.waitUntilHeard([&] { return mixer.isPlaying(1); }, 600000);
    other.join();
    EXPECT_FALSE(mixer.isPlaying(1));
}

// A wait begun inside another (a timer's synchronous sound during one): the outer sound ends
// during the inner wait, and the outer wait still ends when the inner one is over. (Without
// that, it would last until its limit: ten minutes here, far past the test's time-out.)
TEST(SilentOutput, AWaitInsideAnotherLetsTheOuterOneEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SoundMixer mixer;
    DeviceSoundOutput output(mixer, dir.filePath(QStringLiteral("missing.so")));
    class Level : public SoundStream {
    public:
        explicit Level(qint64 frames) : m_left(frames) {}
        qint64 read(float* out, qint64 frames) override {
            const qint64 n = std::min(frames, m_left);
            std::fill(out, out + n * MixFormat::kChannels, 0.1f);
            m_left -= n;
            return n;
        }

    private:
        qint64 m_left;
    };
    const qint64 rate = mixer.format().rate;
    bool innerRan = false;
    mixer.start(0, std::make_unique<Level>(rate / 10));
    output.wake();
    QTimer::singleShot(0, [&] {
        mixer.start(1, std::make_unique<Level>(rate / 2));
        output.wake();
        output.waitUntilHeard([&] { return mixer.isPlaying(1); }, 600000);
        innerRan = true;
        EXPECT_FALSE(mixer.isPlaying(0)) << "the outer sound ended during the inner wait";
    });
    output.waitUntilHeard([&] { return mixer.isPlaying(0); }, 600000);
    EXPECT_TRUE(innerRan);
    EXPECT_FALSE(mixer.isPlaying(0));
}

// A close asked for while a synchronous sound holds the console: the exit question is asked in
// the sound's wait. No: the program goes on (the test then ends the sound); Yes: the exit
// sequence closes the sounds, which ends the wait, and the program ends. (That a real question
// gets its keys during such a wait is InputWait's.)
TEST(SilentOutput, ACloseDuringASynchronousSoundAsksTheExitQuestionInTheWait) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sound = dir.filePath(QStringLiteral("endless.wav"));
    QFile f(sound);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    class Endless : public SoundStream {
        qint64 read(float* out, qint64 frames) override {
            std::fill(out, out + frames * MixFormat::kChannels, 0.1f);
            return frames;
        }
    };
    SoundMixer mixer;
    DeviceSoundOutput output(mixer, dir.filePath(QStringLiteral("missing.so")));
    EngineSoundPlayer player(
        mixer, output,
        {[](const QString&) -> std::unique_ptr<SoundStream> { return std::make_unique<Endless>(); },
         nullptr});
    FakeSpeech speech;
    FakeSeirikenPreview preview;
    FakeMessages messages;
    Program program(ProgramServices{player, speech, preview, messages});
    program.buildWindows();
    frmCtl* console = program.console();
    ASSERT_NE(console, nullptr);
    int quits = 0;
    console->setQuitHandler([&] { ++quits; });
    console->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(console));

    const struct {
        const char* label;
        bool yes;
        int quits;
    } cases[] = {{"answered No", false, 0}, {"answered Yes", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        messages.said.clear();
        messages.answer = c.yes;
        messages.onMessage = [&](const FakeMessages::Said&) {
            EXPECT_TRUE(mixer.isPlaying(2)) << "the question came during the sound";
            if (!c.yes) // once the question is answered, still in the sound's wait
                QTimer::singleShot(0, console, [&] { player.CloseAllSnd(); });
        };
        QTimer::singleShot(
            0, console, [&] { QWindowSystemInterface::handleCloseEvent(console->windowHandle()); });
        player.PlaySnd(sound, QStringLiteral("S3"), true, 0);
        ASSERT_EQ(messages.count(), 1) << "the exit question, once";
        EXPECT_TRUE(messages.said[0].question);
        EXPECT_EQ(messages.last().text, QStringLiteral("ルミナを終了しますか？"));
        EXPECT_EQ(quits, c.quits);
        EXPECT_FALSE(mixer.isPlaying(2));
    }
}

} // namespace
