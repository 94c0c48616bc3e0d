// Sounds through the real output: a private PulseAudio server with a null sink, the player on
// the engine and the device output, and the sink's monitor recorded with parec. What the
// recording holds is checked: the tone's frequency, start and length, two aliases at once, a
// cut-off.
#include "PulseRecorder.h"
#include "PulseServer.h"

#include "reslib/Clock.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/mdlSndAPI.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

// Writes a sine of `freq` Hz for `ms` ms at 44100 Hz mono, so that the engine resamples it.
QString writeTone(const QTemporaryDir& dir, const QString& name, double freq, int ms) {
    const QString path = dir.filePath(name);
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    std::vector<float> s(size_t(44100 * ms / 1000));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float(0.5 * std::sin(2 * kPi * freq * double(i) / 44100));
    sf_writef_float(f, s.data(), sf_count_t(s.size()));
    sf_close(f);
    return path;
}

// The first and last frame louder than `threshold`, or (-1, -1).
std::pair<qint64, qint64> loudSpan(const PulseRecorder& r, float threshold = 0.05f) {
    qint64 first = -1, last = -1;
    for (qint64 i = 0; i < r.frames(); ++i) {
        if (std::fabs(r.at(i)) > threshold) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return {first, last};
}

// The strength of `freq` in frames [from, to) (Goertzel), relative to a full-scale sine.
double strength(const PulseRecorder& r, qint64 from, qint64 to, double freq) {
    const double w = 2 * kPi * freq / kRate;
    double s1 = 0, s2 = 0;
    for (qint64 i = from; i < to; ++i) {
        const double s = r.at(i) + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
    return 2 * std::sqrt(power) / double(to - from);
}

PulseServer* g_server = nullptr;
// One mixer and output for all the tests, as the program has one for its whole run: Qt's link
// to the sound server lives on the thread of the output that first reached it.
SoundMixer* g_mixer = nullptr;
DeviceSoundOutput* g_output = nullptr;

class PulseOutput : public ::testing::Test {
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
        ASSERT_TRUE(output->hasDevice()) << "the output did not reach the private server";
        player =
            std::make_unique<EngineSoundPlayer>(mixer, *output, systemDecoders(mixer.format()));
        recorder = std::make_unique<PulseRecorder>(g_server->address());
        ASSERT_TRUE(recorder->started());
        ASSERT_TRUE(recorder->waitUntilRecording()) << "the monitor records nothing";
    }
    void TearDown() override {
        recorder.reset();
        player.reset();
    }

    QTemporaryDir dir;
    SoundMixer& mixer = *g_mixer;
    DeviceSoundOutput* output = g_output;
    std::unique_ptr<EngineSoundPlayer> player;
    std::unique_ptr<PulseRecorder> recorder;
};

TEST_F(PulseOutput, AToneIsHeardAtItsPitchForItsLengthSoonAfterItIsPlayed) {
    const QString tone = writeTone(dir, QStringLiteral("tone.wav"), 440, 400);
    const qint64 silentBefore = recorder->frames();
    player->PlaySnd(tone, QStringLiteral("S1"), true, 0);
    ASSERT_TRUE(recorder->waitUntilQuietAfterSound()) << "nothing was heard, or it did not end";
    const auto [first, last] = loudSpan(*recorder);
    ASSERT_GE(first, 0) << "nothing was heard";
    // Its length: the 10 ms blocks that carry it, so that a gap of a starved machine does not
    // lengthen it.
    qint64 loudBlocks = 0;
    for (qint64 at = first; at + 480 <= last + 480; at += 480) {
        float blockPeak = 0;
        for (qint64 i = at; i < at + 480 && i <= last; ++i)
            blockPeak = std::max(blockPeak, std::fabs(recorder->at(i)));
        loudBlocks += blockPeak >= 0.3f ? 1 : 0;
    }
    EXPECT_NEAR(double(loudBlocks) * 10.0, 400, 30) << "its length";
    // Its pitch: 440 Hz crosses zero 880 times a second; nothing at the octave. Counted in the
    // 10 ms blocks that carry the tone, so that a gap of a starved machine (the output thread
    // not run for longer than the device's buffer) does not read as a lower pitch.
    int crossings = 0;
    qint64 counted = 0;
    for (qint64 at = first + 4800; at + 480 <= last - 4800; at += 480) {
        // Whole blocks only: every millisecond of it loud (any millisecond of a 440 Hz tone
        // holds nearly a peak), so that a gap inside a block does not count as fewer crossings.
        bool whole = true;
        for (qint64 ms = at; ms < at + 480 && whole; ms += 48) {
            float peak = 0;
            for (qint64 i = ms; i < ms + 48; ++i)
                peak = std::max(peak, std::fabs(recorder->at(i)));
            whole = peak >= 0.3f;
        }
        if (!whole)
            continue;
        for (qint64 i = at + 1; i < at + 480; ++i)
            crossings += (recorder->at(i - 1) < 0) != (recorder->at(i) < 0);
        counted += 479;
    }
    ASSERT_GT(counted, kRate / 10) << "most of the tone is there";
    // Within half a semitone (a starved machine's server stretches what it records by a few
    // per cent): a tone a semitone off is 52 crossings away.
    EXPECT_NEAR(crossings * double(kRate) / double(counted), 880, 26);
    EXPECT_GT(strength(*recorder, first + 4800, last - 4800, 440),
              10 * strength(*recorder, first + 4800, last - 4800, 880));
    // It starts after the silence recorded before it was played, at once at its full level
    // (how soon after PlaySnd is measured by bench_sound_player).
    EXPECT_GE(first, silentBefore);
    float peak = 0;
    for (qint64 i = first; i < first + 480; ++i)
        peak = std::max(peak, std::fabs(recorder->at(i)));
    EXPECT_GT(peak, 0.4f) << "no fade-in or stutter at the start";
    QElapsedTimer idle;
    idle.start();
    waitDroppingUserInputWhile([&] { return output->isPulling() && idle.elapsed() < 20000; });
    EXPECT_FALSE(output->isPulling()) << "silent again, the output idles";
}

TEST_F(PulseOutput, ASoundAfterTheOutputIdledPlaysAtOnce) {
    const QString first = writeTone(dir, QStringLiteral("first.wav"), 440, 100);
    const QString second = writeTone(dir, QStringLiteral("second.wav"), 660, 200);
    player->PlaySnd(first, QStringLiteral("S1"), true, 0);
    waitDroppingUserInputWhile([&] { return output->isPulling(); });
    QElapsedTimer t;
    t.start();
    player->PlaySnd(second, QStringLiteral("S1"), true, 0);
    EXPECT_LT(t.elapsed(), 200 + output->bufferMs() + 100) << "no stall when the output wakes";
    EXPECT_GE(t.elapsed(), 200);
    ASSERT_TRUE(recorder->waitUntilQuietAfterSound());
    const auto [begin, end] = loudSpan(*recorder);
    ASSERT_GE(begin, 0);
    EXPECT_GT(strength(*recorder, end - 4800, end, 660),
              10 * strength(*recorder, end - 4800, end, 440));
}

TEST_F(PulseOutput, TwoAliasesAreHeardTogether) {
    const QString low = writeTone(dir, QStringLiteral("low.wav"), 440, 600);
    const QString high = writeTone(dir, QStringLiteral("high.wav"), 660, 600);
    player->PlaySnd(low, QStringLiteral("S1"), false, 0);
    player->PlaySnd(high, QStringLiteral("S3"), true, 0);
    ASSERT_TRUE(recorder->waitUntilQuietAfterSound());
    const auto [first, last] = loudSpan(*recorder);
    ASSERT_GE(first, 0);
    const qint64 mid = (first + last) / 2;
    // Both pitches, well above what lies between them.
    const double between = strength(*recorder, mid - 4800, mid + 4800, 550);
    EXPECT_GT(strength(*recorder, mid - 4800, mid + 4800, 440), 0.1);
    EXPECT_GT(strength(*recorder, mid - 4800, mid + 4800, 660), 0.1);
    EXPECT_GT(strength(*recorder, mid - 4800, mid + 4800, 440), 5 * between);
    EXPECT_GT(strength(*recorder, mid - 4800, mid + 4800, 660), 5 * between);
}

// The short tone starts once 300 ms of the long one have been recorded: from then on only the
// short one is heard, for its length, and the long one is not heard again.
TEST_F(PulseOutput, ANewSoundOnTheAliasCutsOffTheOneBefore) {
    const QString longTone = writeTone(dir, QStringLiteral("long.wav"), 440, 1500);
    const QString shortTone = writeTone(dir, QStringLiteral("short.wav"), 880, 200);
    player->PlaySnd(longTone, QStringLiteral("S2"), false, 0);
    ASSERT_TRUE(recorder->waitUntilHeardFor(300)) << "the long tone was not heard";
    player->PlaySnd(shortTone, QStringLiteral("S2"), true, 0);
    ASSERT_TRUE(recorder->waitUntilQuietAfterSound());
    const auto [first, last] = loudSpan(*recorder);
    ASSERT_GE(first, 0);
    const double heardMs = double(last - first) * 1000.0 / kRate;
    EXPECT_GE(heardMs, 300 + 200 - 40) << "300 ms and more of the long tone, then the short one";
    EXPECT_LT(heardMs, 1500) << "the long tone was cut off";
    // Where the short tone starts: the first 10 ms block where 880 Hz outweighs 440 Hz.
    qint64 cut = -1;
    for (qint64 at = first; at + 480 <= last && cut < 0; at += 480)
        if (strength(*recorder, at, at + 480, 880) > strength(*recorder, at, at + 480, 440))
            cut = at;
    ASSERT_GE(cut, 0) << "the short tone was not heard";
    EXPECT_GE(double(cut - first) * 1000.0 / kRate, 300 - 20) << "the long tone played until then";
    EXPECT_NEAR(double(last - cut) * 1000.0 / kRate, 200, 40) << "the short tone's length";
    EXPECT_GT(strength(*recorder, cut + 480, last, 880),
              10 * strength(*recorder, cut + 480, last, 440))
        << "the long tone is gone";
}

// The server dies while a synchronous sound plays: the wait ends and the program goes on, on
// the silent clock, saying once that sound is off. Started again, the server is found at a
// later sound, the log says once that sound is back, and the sound is heard.
TEST_F(PulseOutput, ALostServerEndsTheWaitAndSoundComesBackWithTheServer) {
    const QString longTone = writeTone(dir, QStringLiteral("long.wav"), 440, 2000);
    const QString shortTone = writeTone(dir, QStringLiteral("short.wav"), 660, 100);
    testing::internal::CaptureStderr();
    // Kills the server once the sound is heard.
    bool killed = false;
    QTimer killer;
    killer.setInterval(5);
    QObject::connect(&killer, &QTimer::timeout, [&] {
        if (killed || loudSpan(*recorder).first < 0)
            return;
        killed = true;
        recorder.reset();
        g_server->kill();
    });
    killer.start();
    // Only a wait that never ends would meet this: it makes the failure a failure, not a hang.
    bool hung = false;
    QTimer::singleShot(60000, [&] {
        hung = true;
        player->CloseAllSnd();
    });
    player->PlaySnd(longTone, QStringLiteral("S1"), true, 0);
    killer.stop();
    EXPECT_TRUE(killed) << "the tone was not heard before the kill";
    EXPECT_FALSE(hung) << "the wait did not end after the server died";
    EXPECT_FALSE(output->hasDevice()) << "the silent clock took over";
    // The program goes on: a synchronous sound with no server to hear it lasts its length.
    player->PlaySnd(shortTone, QStringLiteral("S2"), true, 0);

    ASSERT_TRUE(g_server->restart()) << g_server->error().toStdString();
    recorder = std::make_unique<PulseRecorder>(g_server->address());
    ASSERT_TRUE(recorder->started());
    ASSERT_TRUE(recorder->waitUntilRecording());
    // The server is tried again at a later sound: sounds until it is found.
    for (int i = 0; i < 100 && !output->hasDevice(); ++i)
        player->PlaySnd(shortTone, QStringLiteral("S2"), true, 0);
    ASSERT_TRUE(output->hasDevice()) << "the server that came back was not found";
    const qint64 before = recorder->frames();
    player->PlaySnd(longTone, QStringLiteral("S1"), true, 0);
    ASSERT_TRUE(recorder->waitUntilQuietAfterSound());
    const std::string said = testing::internal::GetCapturedStderr();
    qint64 first = -1, last = -1;
    for (qint64 i = before; i < recorder->frames(); ++i) {
        if (std::fabs(recorder->at(i)) > 0.05f) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    ASSERT_GE(first, 0) << "nothing was heard after the server came back";
    EXPECT_GT(strength(*recorder, first, last, 440), 10 * strength(*recorder, first, last, 660));
    const auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = said.find(what); at != std::string::npos; at = said.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("sound is off: "), 1u) << said;
    EXPECT_EQ(count("sound is back"), 1u) << said;
}

} // namespace
