// The recording's output: the span each video frame gets, the whole mix in order, a
// synchronous sound's wait stepping video frames, and streams made on another thread waited
// for rather than cut.
#include "sound/OfflineSoundOutput.h"
#include "sound/SoundEngine.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The value of frame `i` of a ramp: no two neighbouring frames alike, so a frame lost, doubled
// or moved shows.
float rampAt(qint64 i) {
    return float(i % 997) / 997.0f * 0.5f;
}

// `length` frames of the ramp (endless when negative).
class RampStream : public SoundStream {
public:
    explicit RampStream(qint64 length = -1) : m_length(length) {}
    qint64 read(float* out, qint64 frames) override {
        const qint64 n = m_length < 0 ? frames : std::min(frames, m_length - m_at);
        for (qint64 i = 0; i < n; ++i)
            out[2 * i] = out[2 * i + 1] = rampAt(m_at + i);
        m_at += n;
        return n;
    }

private:
    qint64 m_length;
    qint64 m_at = 0;
};

// The ramp made on a producer thread of its own, in small pieces, far slower than the output
// asks for it: silence while it is behind, as the speech's feed reads.
class ProducedStream : public SoundStream {
public:
    explicit ProducedStream(qint64 length) : m_length(length) {
        m_producer = std::thread([this] {
            for (qint64 at = 0; at < m_length; at += 100) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                const std::lock_guard lock(m_mutex);
                m_made = std::min(at + 100, m_length);
                m_grown.notify_all();
            }
        });
    }
    ~ProducedStream() override { m_producer.join(); }

    qint64 read(float* out, qint64 frames) override {
        const std::lock_guard lock(m_mutex);
        const qint64 have = std::min(frames, m_made - m_read);
        for (qint64 i = 0; i < have; ++i)
            out[2 * i] = out[2 * i + 1] = rampAt(m_read + i);
        m_read += have;
        if (have == frames || m_made == m_length)
            return have;
        std::fill(out + 2 * have, out + 2 * frames, 0.0f);
        return frames;
    }
    void waitUntilMade(qint64 frames, int limitMs) override {
        std::unique_lock lock(m_mutex);
        m_grown.wait_for(lock, std::chrono::milliseconds(limitMs),
                         [&] { return m_made == m_length || m_made - m_read >= frames; });
    }

private:
    const qint64 m_length;
    std::mutex m_mutex;
    std::condition_variable m_grown;
    qint64 m_made = 0;
    qint64 m_read = 0;
    std::thread m_producer;
};

// The left channel's frames that differ from `length` frames of the ramp and silence after them:
// 0 when the mix holds the ramp exactly.
qint64 framesOffRamp(const std::vector<float>& stereo, qint64 length) {
    qint64 off = 0;
    for (qint64 i = 0; i < qint64(stereo.size() / 2); ++i)
        if (stereo[size_t(2 * i)] != (i < length ? rampAt(i) : 0.0f))
            ++off;
    return off;
}

struct SpanCase {
    int rate;
    int fps;
};

class OfflineSpans : public ::testing::TestWithParam<SpanCase> {};

// Each frame gets floor((n + 1) * rate / fps) - floor(n * rate / fps) frames of the mix, so
// that a second of video holds exactly a second of sound, and the sound follows on unbroken.
TEST_P(OfflineSpans, EachFrameTakesItsSpanAndASecondHoldsASecond) {
    const SpanCase c = GetParam();
    SoundMixer mixer(MixFormat{c.rate});
    OfflineSoundOutput output(mixer, c.fps);
    mixer.start(0, std::make_unique<RampStream>());
    std::vector<float> all;
    for (qint64 n = 0; n < 3 * c.fps; ++n) {
        output.step();
        const std::vector<float> span = output.take();
        const qint64 expected = (n + 1) * c.rate / c.fps - n * c.rate / c.fps;
        ASSERT_EQ(qint64(span.size()), 2 * expected) << "frame " << n;
        all.insert(all.end(), span.begin(), span.end());
        if ((n + 1) % c.fps == 0) {
            EXPECT_EQ(output.mixFrames(), (n + 1) / c.fps * c.rate);
        }
    }
    EXPECT_EQ(output.frames(), 3 * c.fps);
    EXPECT_EQ(framesOffRamp(all, 3 * c.rate), 0);
    EXPECT_TRUE(output.take().empty());
}

INSTANTIATE_TEST_SUITE_P(Rates, OfflineSpans,
                         ::testing::Values(SpanCase{48000, 30}, SpanCase{48000, 7},
                                           SpanCase{44100, 24}, SpanCase{22050, 60},
                                           SpanCase{48000, 1}),
                         [](const ::testing::TestParamInfo<SpanCase>& info) {
                             return std::to_string(info.param.rate) + "Hz" +
                                    std::to_string(info.param.fps) + "fps";
                         });

TEST(OfflineSoundOutput, StepsOfManyFramesEqualSingleSteps) {
    SoundMixer one(MixFormat{44100});
    SoundMixer many(MixFormat{44100});
    OfflineSoundOutput a(one, 29);
    OfflineSoundOutput b(many, 29);
    one.start(1, std::make_unique<RampStream>());
    many.start(1, std::make_unique<RampStream>());
    for (int i = 0; i < 40; ++i)
        a.step();
    b.step(40);
    EXPECT_EQ(a.take(), b.take());
    EXPECT_EQ(a.mixFrames(), b.mixFrames());
    EXPECT_EQ(b.mixFrames(), b.mixFrameAt(40));
}

// A synchronous sound of 1 s at 30 frames a second: the handler draws 30 or 31 frames (the
// voice is known to have ended at the first read past its end), each with its own span.
TEST(OfflineSoundOutput, SynchronousWaitStepsFramesThroughTheHandler) {
    SoundMixer mixer;
    OfflineSoundOutput output(mixer, 30);
    std::vector<float> recorded;
    int pictures = 0;
    output.setFrameHandler([&] {
        ++pictures;
        output.step();
        const std::vector<float> span = output.take();
        EXPECT_EQ(span.size(), 2u * 1600);
        recorded.insert(recorded.end(), span.begin(), span.end());
    });
    mixer.start(0, std::make_unique<RampStream>(48000));
    output.waitUntilHeard([&] { return mixer.isPlaying(0); }, OfflineSoundOutput::kHeardLimitMs);
    EXPECT_FALSE(mixer.isPlaying(0));
    EXPECT_GE(pictures, 30);
    EXPECT_LE(pictures, 31);
    EXPECT_EQ(output.frames(), pictures);
    EXPECT_EQ(framesOffRamp(recorded, 48000), 0);
    EXPECT_TRUE(output.take().empty()) << "all the sound went with the pictures";
}

TEST(OfflineSoundOutput, WaitWithoutHandlerKeepsTheSound) {
    SoundMixer mixer;
    OfflineSoundOutput output(mixer, 25);
    mixer.start(2, std::make_unique<RampStream>(10000));
    output.waitUntilHeard([&] { return mixer.isPlaying(2); }, OfflineSoundOutput::kHeardLimitMs);
    const std::vector<float> kept = output.take();
    EXPECT_EQ(qint64(kept.size()), 2 * output.mixFrames());
    EXPECT_GE(output.mixFrames(), 10000);
    EXPECT_LT(output.mixFrames(), 10000 + 2 * 1920);
    EXPECT_EQ(framesOffRamp(kept, 10000), 0);
}

// A handler that draws nothing does not hang the wait: the output steps itself.
TEST(OfflineSoundOutput, HandlerThatDoesNotStepStillEndsTheWait) {
    SoundMixer mixer;
    OfflineSoundOutput output(mixer, 30);
    int calls = 0;
    output.setFrameHandler([&] { ++calls; });
    mixer.start(0, std::make_unique<RampStream>(16000));
    output.waitUntilHeard([&] { return mixer.isPlaying(0); }, OfflineSoundOutput::kHeardLimitMs);
    EXPECT_FALSE(mixer.isPlaying(0));
    EXPECT_EQ(calls, output.frames());
}

// A sound that never ends is waited for as long as the limit says, in video time.
TEST(OfflineSoundOutput, WaitEndsAtItsLimitInVideoTime) {
    SoundMixer mixer;
    OfflineSoundOutput output(mixer, 30);
    mixer.start(0, std::make_unique<RampStream>());
    output.waitUntilHeard([&] { return mixer.isPlaying(0); }, 2000);
    EXPECT_EQ(output.frames(), 60);
    EXPECT_TRUE(mixer.isPlaying(0)) << "it plays on";
    output.waitUntilHeard([&] { return mixer.isPlaying(0); }, OfflineSoundOutput::kHeardLimitMs);
    EXPECT_EQ(output.frames(), 60 + 30 * OfflineSoundOutput::kHeardLimitMs / 1000);
}

// The producer is far behind the steps; the recording still holds every frame it made, in
// order, with no silence between them.
TEST(OfflineSoundOutput, StreamMadeElsewhereIsWaitedForNotCut) {
    SoundMixer mixer;
    OfflineSoundOutput output(mixer, 30);
    constexpr qint64 kLength = 12000;
    mixer.start(4, std::make_unique<ProducedStream>(kLength));
    mixer.start(0, std::make_unique<RampStream>(0)); // an ended voice beside it
    output.waitUntilHeard([&] { return mixer.isPlaying(4); }, OfflineSoundOutput::kHeardLimitMs);
    const std::vector<float> kept = output.take();
    EXPECT_EQ(framesOffRamp(kept, kLength), 0);
    EXPECT_LT(output.mixFrames(), kLength + 2 * 1600);
}

} // namespace
