// The five-voice mixer on streams made in the test: a constant level or a ramp of a given
// length, and one that blocks in read() until released, as a stream waiting on the disk does.
#include "sound/SoundEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <thread>
#include <vector>

namespace {

// `frames` frames of `level` on both channels, or with `ramp` of the ramp k / 4096 at frame
// k (exact in float, and below full scale for 4096 frames). Sets *destroyed when deleted.
class TestStream : public SoundStream {
public:
    TestStream(qint64 frames, float level, bool* destroyed = nullptr, bool ramp = false)
        : m_left(frames), m_level(level), m_ramp(ramp), m_destroyed(destroyed) {}
    ~TestStream() override {
        if (m_destroyed)
            *m_destroyed = true;
    }
    qint64 read(float* out, qint64 frames) override {
        const qint64 n = std::min(frames, m_left);
        for (qint64 i = 0; i < n; ++i)
            out[2 * i] = out[2 * i + 1] = m_ramp ? float(m_next++) / 4096 : m_level;
        m_left -= n;
        return n;
    }

private:
    qint64 m_left;
    float m_level;
    bool m_ramp;
    qint64 m_next = 0;
    bool* m_destroyed;
};

std::unique_ptr<SoundStream> level(qint64 frames, float value, bool* destroyed = nullptr) {
    return std::make_unique<TestStream>(frames, value, destroyed);
}

std::vector<float> mixFrames(SoundMixer& mixer, qint64 frames) {
    std::vector<float> out(size_t(frames) * 2, 7.0f); // not silence: mix() must write it all
    mixer.mix(out.data(), frames);
    return out;
}

// Every sample of `out` in frames [from, to).
void expectLevel(const std::vector<float>& out, qint64 from, qint64 to, float value) {
    for (qint64 i = 2 * from; i < 2 * to; ++i)
        ASSERT_FLOAT_EQ(out[size_t(i)], value) << "sample " << i;
}

TEST(SoundMixerTest, IdleMixerFillsSilence) {
    SoundMixer mixer;
    EXPECT_TRUE(mixer.isIdle());
    expectLevel(mixFrames(mixer, 1000), 0, 1000, 0.0f);
}

TEST(SoundMixerTest, VoicesOverlapAsTheirSum) {
    SoundMixer mixer;
    mixer.start(0, level(300, 0.25f));
    mixer.start(3, level(1000, 0.5f));
    const std::vector<float> out = mixFrames(mixer, 1200);
    expectLevel(out, 0, 300, 0.75f);
    expectLevel(out, 300, 1000, 0.5f);
    expectLevel(out, 1000, 1200, 0.0f);
}

TEST(SoundMixerTest, FramesArriveInOrderAcrossMixCalls) {
    SoundMixer mixer;
    mixer.start(1, std::make_unique<TestStream>(2000, 0.0f, nullptr, true));
    std::vector<float> all;
    for (qint64 n : {1, 511, 513, 1500}) {
        const std::vector<float> out = mixFrames(mixer, n);
        all.insert(all.end(), out.begin(), out.end());
    }
    for (qint64 k = 0; k < 2000; ++k)
        ASSERT_EQ(all[size_t(2 * k)], float(k) / 4096) << "frame " << k;
    expectLevel(all, 2000, 2525, 0.0f);
}

TEST(SoundMixerTest, StartOnAPlayingVoiceCutsItOff) {
    SoundMixer mixer;
    bool firstDestroyed = false;
    mixer.start(2, level(10000, 0.25f, &firstDestroyed));
    expectLevel(mixFrames(mixer, 100), 0, 100, 0.25f);
    mixer.start(2, level(10000, 0.5f));
    EXPECT_TRUE(firstDestroyed);
    expectLevel(mixFrames(mixer, 100), 0, 100, 0.5f);
}

TEST(SoundMixerTest, StopSilencesTheVoiceOnly) {
    SoundMixer mixer;
    bool destroyed = false;
    mixer.start(0, level(10000, 0.25f, &destroyed));
    mixer.start(4, level(10000, 0.125f));
    mixFrames(mixer, 100);
    mixer.stop(0);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(mixer.isPlaying(0));
    EXPECT_TRUE(mixer.isPlaying(4));
    expectLevel(mixFrames(mixer, 100), 0, 100, 0.125f);
    mixer.start(4, nullptr); // nothing to play is a stop
    EXPECT_TRUE(mixer.isIdle());
    expectLevel(mixFrames(mixer, 100), 0, 100, 0.0f);
}

// A voice plays until the mix that took its last frames; then the mixer is idle.
TEST(SoundMixerTest, PlayingFollowsTheStreams) {
    SoundMixer mixer;
    bool destroyed = false;
    mixer.start(1, level(700, 0.5f, &destroyed));
    mixer.start(2, level(1300, 0.5f));
    EXPECT_TRUE(mixer.isPlaying(1));
    EXPECT_FALSE(mixer.isPlaying(0));
    EXPECT_FALSE(mixer.isIdle());
    mixFrames(mixer, 600);
    EXPECT_TRUE(mixer.isPlaying(1));
    mixFrames(mixer, 600); // voice 1 gives its last 100 frames
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(mixer.isPlaying(2));
    mixFrames(mixer, 600);
    EXPECT_FALSE(mixer.isPlaying(2));
    EXPECT_TRUE(mixer.isIdle());
}

// A stream made on another thread, begun when the test says: the ramp of TestStream.
class LateStream : public TestStream {
public:
    LateStream(std::atomic<bool>& begun) : TestStream(1000, 0.0f, nullptr, true), m_begun(begun) {}
    bool hasBegun() const override { return m_begun; }

private:
    std::atomic<bool>& m_begun;
};

// A voice that has made nothing yet plays but is no sound: it is not read, and its first frame
// is mixed first once it has begun.
TEST(SoundMixerTest, AStreamNotBegunIsLeftOutUntilItBegins) {
    SoundMixer mixer;
    std::atomic<bool> begun{false};
    mixer.start(4, std::make_unique<LateStream>(begun));
    EXPECT_TRUE(mixer.isPlaying(4));
    EXPECT_FALSE(mixer.isIdle());
    EXPECT_FALSE(mixer.hasSound());
    expectLevel(mixFrames(mixer, 700), 0, 700, 0.0f);
    EXPECT_TRUE(mixer.isPlaying(4)) << "silence left out is no end";

    mixer.start(1, level(300, 0.25f));
    EXPECT_TRUE(mixer.hasSound()) << "another voice has sound";
    const std::vector<float> other = mixFrames(mixer, 301);
    expectLevel(other, 0, 300, 0.25f);
    expectLevel(other, 300, 301, 0.0f);
    EXPECT_FALSE(mixer.hasSound()) << "the other voice has ended";

    begun = true;
    EXPECT_TRUE(mixer.hasSound());
    const std::vector<float> out = mixFrames(mixer, 1100);
    for (qint64 k = 0; k < 1000; ++k)
        ASSERT_EQ(out[size_t(2 * k)], float(k) / 4096) << "frame " << k;
    expectLevel(out, 1000, 1100, 0.0f);
    EXPECT_TRUE(mixer.isIdle());
    EXPECT_FALSE(mixer.hasSound());
}

// Each voice that stops playing is told once: at its last frame mixed, or at stop(); a cut-off
// voice that plays on, a stop of a silent voice and a handler taken away tell nothing.
TEST(SoundMixerTest, TheHandlerHearsOfEveryVoiceThatStops) {
    SoundMixer mixer;
    int told = 0;
    mixer.setVoiceEndedHandler([&] { ++told; });
    mixer.start(0, level(100, 0.1f));
    mixer.start(1, level(1000, 0.1f));
    mixFrames(mixer, 99);
    EXPECT_EQ(told, 0);
    mixFrames(mixer, 2);
    EXPECT_EQ(told, 1) << "voice 0 ended";
    mixer.start(1, level(1000, 0.1f)); // cut off, plays on
    EXPECT_EQ(told, 1);
    mixer.stop(1);
    EXPECT_EQ(told, 2);
    mixer.stop(1);
    mixer.stop(2);
    EXPECT_EQ(told, 2) << "silent voices stopped again";
    mixer.start(0, level(10, 0.1f));
    mixer.start(2, level(10, 0.1f));
    mixFrames(mixer, 20);
    EXPECT_EQ(told, 3) << "once a mix, however many ended in it";
    EXPECT_TRUE(mixer.isIdle());
    mixer.setVoiceEndedHandler(nullptr);
    mixer.start(0, level(10, 0.1f));
    mixFrames(mixer, 20);
    EXPECT_EQ(told, 3);
}

TEST(SoundMixerTest, VoicesOutsideTheFiveAreIgnored) {
    SoundMixer mixer;
    bool destroyed = false;
    for (int v : {-1, SoundMixer::kVoices})
        mixer.start(v, level(100, 0.5f, &destroyed));
    mixer.stop(-1);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(mixer.isIdle());
    EXPECT_FALSE(mixer.isPlaying(SoundMixer::kVoices));
    expectLevel(mixFrames(mixer, 10), 0, 10, 0.0f);
}

struct ClipCase {
    float a, b, mixed;
};

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, SumIsClippedToFullScale) {
    const ClipCase& c = GetParam();
    SoundMixer mixer;
    mixer.start(0, level(10, c.a));
    mixer.start(1, level(10, c.b));
    expectLevel(mixFrames(mixer, 10), 0, 10, c.mixed);
}

INSTANTIATE_TEST_SUITE_P(
    Sums, ClipTest,
    ::testing::Values(ClipCase{0.75f, 0.75f, 1.0f}, ClipCase{-0.75f, -0.75f, -1.0f},
                      ClipCase{1.0f, -0.25f, 0.75f}, ClipCase{0.5f, 0.5f, 1.0f},
                      ClipCase{30.0f, 0.0f, 1.0f},
                      ClipCase{std::numeric_limits<float>::infinity(), 0.0f, 1.0f},
                      ClipCase{std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.0f}));

// A stream whose read() waits until the test lets it go on.
class BlockingStream : public SoundStream {
public:
    qint64 read(float* out, qint64 frames) override {
        std::unique_lock lock(m_mutex);
        m_reading = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
        std::fill_n(out, frames * 2, 0.5f);
        return frames;
    }
    void waitUntilReading() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_reading; });
    }
    void release() {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_reading = false;
    bool m_released = false;
};

// start() and stop() do not wait for a read in progress on the mixing thread, and what that
// read returns for a voice stopped meanwhile is not mixed.
TEST(SoundMixerTest, StartAndStopDoNotWaitForARead) {
    SoundMixer mixer;
    auto owned = std::make_unique<BlockingStream>();
    BlockingStream* blocking = owned.get();
    mixer.start(0, std::move(owned));
    std::vector<float> out(2 * 256);
    std::thread output([&] { mixer.mix(out.data(), 256); });
    blocking->waitUntilReading();

    mixer.start(1, level(1000, 0.25f));
    mixer.stop(0);
    EXPECT_FALSE(mixer.isPlaying(0));
    EXPECT_TRUE(mixer.isPlaying(1));
    blocking->release(); // only now can the read, and the mix, return
    output.join();
    // The pass reached voice 1 after voice 0's read, so after start(1): voice 1 alone.
    expectLevel(out, 0, 256, 0.25f);
    EXPECT_FALSE(mixer.isPlaying(0));
}

// The output's thread mixes without pause while this thread starts and stops voices.
TEST(SoundMixerTest, StartStopAndMixFromTwoThreads) {
    SoundMixer mixer;
    std::atomic<bool> done{false};
    std::atomic<long> mixes{0};
    std::thread output([&] {
        std::vector<float> out(2 * 256);
        while (!done) {
            mixer.mix(out.data(), 256);
            for (float x : out)
                if (!(x >= -1.0f && x <= 1.0f))
                    ADD_FAILURE() << "sample out of range: " << x;
            ++mixes;
        }
    });
    const auto waitForMixes = [&](long n) {
        for (const long start = mixes; mixes < start + n;)
            std::this_thread::yield();
    };
    waitForMixes(1);
    for (int i = 0; i < 2000; ++i) {
        mixer.start(i % SoundMixer::kVoices, level(300 + i % 700, 0.2f));
        if (i % 3 == 0)
            mixer.stop((i / 3) % SoundMixer::kVoices);
        if (i % 100 == 0)
            std::this_thread::yield();
    }
    for (int v = 0; v < SoundMixer::kVoices; ++v)
        mixer.stop(v);
    EXPECT_TRUE(mixer.isIdle());
    waitForMixes(2);
    EXPECT_TRUE(mixer.isIdle());
    done = true;
    output.join();
}

} // namespace
