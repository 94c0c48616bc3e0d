// The device output on a private PulseAudio server that is healthy from the start, and one that
// goes away for longer than the sound server's client library tries to reach it again: a
// healthy server is never taken for one that stopped taking sound, and sound comes back at the
// first sound after the server does.
#include "PulseRecorder.h"
#include "PulseServer.h"

#include "reslib/Clock.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/mdlSndAPI.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

QString writeTone(const QTemporaryDir& dir, const QString& name, double freq, int ms) {
    const QString path = dir.filePath(name);
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    std::vector<float> s(size_t(48000 * ms / 1000));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float(0.5 * std::sin(2 * kPi * freq * double(i) / 48000));
    sf_writef_float(f, s.data(), sf_count_t(s.size()));
    sf_close(f);
    return path;
}

size_t count(const std::string& said, const std::string& what) {
    size_t n = 0;
    for (size_t at = said.find(what); at != std::string::npos; at = said.find(what, at + 1))
        ++n;
    return n;
}

// One server and output for the suite, as the program has one output for its run. No recorder
// runs while the output starts: a recorder's low-latency stream would keep the null sink from
// rendering ahead while idle, as a sink without other streams does.
PulseServer* g_server = nullptr;
SoundMixer* g_mixer = nullptr;
DeviceSoundOutput* g_output = nullptr;

class PulseOutage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_server = new PulseServer;
        if (g_server->ok())
            qputenv("PULSE_SERVER", g_server->address().toUtf8());
        g_mixer = new SoundMixer;
        g_output = new DeviceSoundOutput(*g_mixer);
    }
    static void TearDownTestSuite() {
        delete g_output;
        delete g_mixer;
        delete g_server;
        g_output = nullptr;
        g_mixer = nullptr;
        g_server = nullptr;
    }
    void SetUp() override {
        if (!g_server->ok())
            GTEST_SKIP() << "no private sound server: " << g_server->error().toStdString();
        ASSERT_TRUE(dir.isValid());
        player =
            std::make_unique<EngineSoundPlayer>(mixer, *output, systemDecoders(mixer.format()));
    }
    void TearDown() override {
        recorder.reset();
        player.reset();
    }
    // Until the output idles again after a sound, so that the next one resumes a paused stream.
    void waitUntilIdle() {
        waitDroppingUserInputWhile([&] { return output->isPulling(); });
    }

    QTemporaryDir dir;
    SoundMixer& mixer = *g_mixer;
    DeviceSoundOutput* output = g_output;
    std::unique_ptr<EngineSoundPlayer> player;
    std::unique_ptr<PulseRecorder> recorder;
};

// The first sound after the start, and each one after the output idled, waits until the sink has
// played out what it rendered ahead while idle: a wait, not a stall.
TEST_F(PulseOutage, AStartWithAHealthyServerNeverSaysItStoppedTakingSound) {
    const QString tone = writeTone(dir, QStringLiteral("tone.wav"), 440, 300);
    testing::internal::CaptureStderr();
    output->prepare();
    for (int i = 0; i < 6; ++i) {
        player->PlaySnd(tone, QStringLiteral("S1"), true, 0);
        waitUntilIdle();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(said, "stopped taking sound"), 0u) << said;
    EXPECT_EQ(count(said, "sound is off"), 0u) << said;
    EXPECT_TRUE(output->hasDevice());
}

// The server is killed while sounds play and stays away for 10 s of sound, far beyond the one
// try the client library makes 3 s after the loss; started again on the same socket, the first
// sound after it is back is heard, and the log says once that sound is off and once that it is
// back.
TEST_F(PulseOutage, SoundComesBackAtTheFirstSoundAfterALongOutage) {
    const QString tone = writeTone(dir, QStringLiteral("tone.wav"), 440, 400);
    const QString beat = writeTone(dir, QStringLiteral("beat.wav"), 660, 500);
    const QString longTone = writeTone(dir, QStringLiteral("long.wav"), 550, 3000);
    ASSERT_TRUE(output->hasDevice()) << "the output did not reach the private server";
    recorder = std::make_unique<PulseRecorder>(g_server->address());
    ASSERT_TRUE(recorder->started());
    ASSERT_TRUE(recorder->waitUntilRecording()) << "the monitor records nothing";
    testing::internal::CaptureStderr();
    player->PlaySnd(longTone, QStringLiteral("S3"), false, 0);
    ASSERT_TRUE(recorder->waitUntilHeardFor(100)) << "the long tone was not heard";
    recorder.reset();
    g_server->kill();
    // Sounds go on on the silent clock, each lasting its length: 10 s of them.
    for (int i = 0; i < 20; ++i)
        player->PlaySnd(beat, QStringLiteral("S2"), true, 0);
    EXPECT_FALSE(output->hasDevice()) << "the silent clock took over";

    ASSERT_TRUE(g_server->restart()) << g_server->error().toStdString();
    recorder = std::make_unique<PulseRecorder>(g_server->address());
    ASSERT_TRUE(recorder->started());
    ASSERT_TRUE(recorder->waitUntilRecording()) << "the monitor records nothing";
    const qint64 before = recorder->frames();
    player->PlaySnd(tone, QStringLiteral("S1"), true, 0);
    EXPECT_TRUE(output->hasDevice()) << "the first sound after the server is back reached it";
    const bool heard = recorder->waitUntilQuietAfterSound();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(heard) << "the first sound was not heard: " << said;
    EXPECT_GE(recorder->firstLoud(), before);
    EXPECT_EQ(count(said, "sound is off: "), 1u) << said;
    EXPECT_EQ(count(said, "sound is back"), 1u) << said;
    EXPECT_EQ(count(said, "stopped taking sound"), 0u) << said;
}

// The same outage while the output idles: the next sound finds the server gone, and a sound
// after the server is back is heard.
TEST_F(PulseOutage, SoundComesBackAfterALongOutageWhileIdle) {
    const QString tone = writeTone(dir, QStringLiteral("tone.wav"), 440, 400);
    const QString beat = writeTone(dir, QStringLiteral("beat.wav"), 660, 500);
    ASSERT_TRUE(output->hasDevice()) << "the output did not reach the private server";
    recorder = std::make_unique<PulseRecorder>(g_server->address());
    ASSERT_TRUE(recorder->started());
    ASSERT_TRUE(recorder->waitUntilRecording()) << "the monitor records nothing";
    player->PlaySnd(beat, QStringLiteral("S2"), true, 0);
    ASSERT_TRUE(recorder->waitUntilQuietAfterSound()) << "the sound before was not heard";
    recorder.reset();
    waitUntilIdle();
    testing::internal::CaptureStderr();
    g_server->kill();
    for (int i = 0; i < 20; ++i)
        player->PlaySnd(beat, QStringLiteral("S2"), true, 0);
    EXPECT_FALSE(output->hasDevice());

    ASSERT_TRUE(g_server->restart()) << g_server->error().toStdString();
    recorder = std::make_unique<PulseRecorder>(g_server->address());
    ASSERT_TRUE(recorder->started());
    ASSERT_TRUE(recorder->waitUntilRecording()) << "the monitor records nothing";
    const qint64 before = recorder->frames();
    player->PlaySnd(tone, QStringLiteral("S1"), true, 0);
    const bool heard = recorder->waitUntilQuietAfterSound();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(heard) << "the first sound was not heard: " << said;
    EXPECT_GE(recorder->firstLoud(), before);
    EXPECT_EQ(count(said, "sound is off: "), 1u) << said;
    EXPECT_EQ(count(said, "sound is back"), 1u) << said;
}

} // namespace
