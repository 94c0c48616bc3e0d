// The recording's output under the program's speech and sound player. A line spoken during a
// recording: the output runs far ahead of real time, and the line still comes out whole, as
// long as the same line made to its end before it was mixed, with no silence standing in for
// samples the synthesis had not made yet. A synchronous sound: the player's wait lasts the
// sound's length in video frames.
#include "sound/JapaneseSpeech.h"
#include "sound/OfflineSoundOutput.h"
#include "sound/SoundEngine.h"
#include "sound/mdlSndAPI.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr double kFrame = 1.0 / 48000; // seconds of one mix frame

struct Heard {
    double start = 0;      // the first sound, in seconds
    double end = 0;        // the last sound
    double longestGap = 0; // the longest run of exact silence between them
    double rms = 0;        // between them
};

Heard measure(const std::vector<float>& stereo) {
    Heard h;
    const qint64 frames = qint64(stereo.size() / 2);
    qint64 first = -1, last = -1, gap = 0, longest = 0;
    double sum = 0;
    for (qint64 i = 0; i < frames; ++i) {
        const float v = stereo[size_t(2 * i)];
        if (v == 0.0f) {
            ++gap;
            continue;
        }
        if (first < 0)
            first = i;
        else
            longest = std::max(longest, gap);
        gap = 0;
        last = i;
    }
    for (qint64 i = std::max<qint64>(first, 0); i <= last; ++i)
        sum += double(stereo[size_t(2 * i)]) * stereo[size_t(2 * i)];
    h.start = double(first) * kFrame;
    h.end = double(last + 1) * kFrame;
    h.longestGap = double(longest) * kFrame;
    h.rms = last >= first && first >= 0 ? std::sqrt(sum / double(last - first + 1)) : 0;
    return h;
}

class OfflineSpeech : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        if (!speech.load(&why))
            GTEST_SKIP() << "no Japanese speech: " << why.toStdString();
    }

    // The speech voice, stepped until it ends (at most 20 s of video).
    std::vector<float> record() {
        while (mixer.isPlaying(JapaneseSpeech::kMixerVoice) && output.frames() < 20 * 30)
            output.step();
        return output.take();
    }

    // The line made to its end before a frame of it is mixed.
    std::vector<float> madeAhead(const QString& line) {
        speech.speak(line, {});
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (speech.isSynthesizing() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_FALSE(speech.isSynthesizing());
        return record();
    }

    SoundMixer mixer;
    OfflineSoundOutput output{mixer, 30};
    JapaneseSpeech speech{mixer, output};
};

TEST_F(OfflineSpeech, LineRecordedAtOnceIsTheWholeLine) {
    const QString line = QStringLiteral("次は、市役所前です。お降りの方はお知らせください。");
    // espeak-ng's first line after loading differs a little from the ones after it.
    madeAhead(line);
    const Heard ahead = measure(madeAhead(line));
    ASSERT_GT(ahead.end - ahead.start, 1.0) << "a line of more than a second";

    // Stepped from the moment it is spoken, far faster than espeak-ng makes it.
    speech.speak(line, {});
    const Heard recorded = measure(record());
    EXPECT_NEAR(recorded.start, ahead.start, 0.001);
    EXPECT_NEAR(recorded.end, ahead.end, 0.010);
    EXPECT_LT(recorded.longestGap, ahead.longestGap + 0.010);
    EXPECT_NEAR(recorded.rms, ahead.rms, 0.1 * ahead.rms);
}

// A line is recorded from its first sound: nothing silent goes ahead of it, whatever the voice.
TEST_F(OfflineSpeech, RecordedLineBeginsWithItsFirstSound) {
    const struct {
        const char* line;
        const char* variant;
        int rate;
    } cases[] = {
        {"次は、市役所前です。", "ja", 175},
        {"お降りの方はお知らせください。", "ja+f2", 175},
        {"整理券をお取りください。", "ja+m3", 300},
        {"ご乗車ありがとうございます。", "ja+announcer", 90},
    };
    for (const auto& c : cases) {
        SpeechVoice voice;
        voice.variant = QString::fromLatin1(c.variant);
        voice.rate = c.rate;
        speech.speak(QString::fromUtf8(c.line), voice);
        const std::vector<float> recorded = record();
        const auto first = std::find_if(recorded.begin(), recorded.end(),
                                        [](float s) { return std::fabs(s) > 1e-4f; });
        ASSERT_NE(first, recorded.end()) << c.line << " is heard";
        // Within a millisecond: the resampler's first outputs may round to nothing.
        EXPECT_LT((first - recorded.begin()) / MixFormat::kChannels, mixer.format().rate / 1000)
            << c.line << " (" << c.variant << ")";
    }
}

// `length` frames of a constant level.
class LevelStream : public SoundStream {
public:
    explicit LevelStream(qint64 length) : m_left(length) {}
    qint64 read(float* out, qint64 frames) override {
        const qint64 n = std::min(frames, m_left);
        std::fill(out, out + 2 * n, 0.25f);
        m_left -= n;
        return n;
    }

private:
    qint64 m_left;
};

TEST(RecordingPlayer, SynchronousSoundLastsItsLengthInVideoFrames) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chime.wav"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    SoundMixer mixer;
    OfflineSoundOutput output(mixer, 30);
    // Half a second of sound, whatever the file holds.
    SoundDecoders decoders;
    decoders.wave = [](const QString&) { return std::make_unique<LevelStream>(24000); };
    EngineSoundPlayer player(mixer, output, decoders);
    std::vector<float> recorded;
    output.setFrameHandler([&] {
        output.step();
        const std::vector<float> span = output.take();
        recorded.insert(recorded.end(), span.begin(), span.end());
    });
    player.PlaySnd(file, QStringLiteral("S1"), true, 0);
    // 15 frames hold the sound; the 16th sees that it has ended.
    EXPECT_GE(output.frames(), 15);
    EXPECT_LE(output.frames(), 16);
    EXPECT_FALSE(mixer.isPlaying(0));
    ASSERT_GE(recorded.size(), size_t(2 * 24000));
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), 0.25f), 2 * 24000);
    // An asynchronous sound steps no frame: the recorder's own steps carry it.
    const qint64 before = output.frames();
    player.PlaySnd(file, QStringLiteral("S2"), false, 0);
    EXPECT_EQ(output.frames(), before);
    EXPECT_TRUE(mixer.isPlaying(1));
}

} // namespace
