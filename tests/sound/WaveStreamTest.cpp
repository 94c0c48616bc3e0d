// Wave files of every encoding the player meets, written by libsndfile in the test, decoded
// to the 48000 Hz stereo mix format.
#include "SoundFixtures.h"

#include "sound/SoundEngine.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <malloc.h>
#include <numbers>

using namespace fixtures;

namespace {

constexpr int kMixRate = 48000;
constexpr double kSeconds = 2.0;

struct Encoding {
    const char* name;
    int format;
    int rate;
    std::vector<double> frequencies; // one a channel
};

void PrintTo(const Encoding& e, std::ostream* os) {
    *os << e.name;
}

class WaveEncodingTest : public ::testing::TestWithParam<Encoding> {
protected:
    QTemporaryDir dir;
};

// Each file decodes to its length in mix frames (within a few frames), and each channel to
// its own tone at its own frequency: a mono file on both channels alike.
TEST_P(WaveEncodingTest, DecodesToLengthAndPitchAtTheMixRate) {
    const Encoding& e = GetParam();
    const QString path = dir.filePath(QStringLiteral("tone.wav"));
    const qint64 written = writeTone(path, e.format, e.rate, e.frequencies, kSeconds);
    ASSERT_GT(written, 0);

    const auto stream = openWaveStream(path, MixFormat{kMixRate});
    ASSERT_NE(stream, nullptr);
    const std::vector<float> mix = readAll(*stream);
    const double expected = double(written) * kMixRate / e.rate;
    EXPECT_NEAR(double(mix.size() / 2), expected, 4.0);

    const std::vector<float> left = channel(mix, 0);
    const std::vector<float> right = channel(mix, 1);
    const double rightTone = e.frequencies.size() == 1 ? e.frequencies[0] : e.frequencies[1];
    EXPECT_NEAR(toneFrequency(left, kMixRate), e.frequencies[0], 1.0);
    EXPECT_NEAR(toneFrequency(right, kMixRate), rightTone, 1.0);
    EXPECT_NEAR(peak(left), kToneAmplitude, 0.05);
    if (e.frequencies.size() == 1) {
        EXPECT_EQ(left, right);
    }
}

const Encoding kEncodings[] = {
    {"Pcm16Mono22050", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, {440}},
    {"Unsigned8Mono22050", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 22050, {440}},
    {"Pcm24Mono22050", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 22050, {440}},
    {"FloatMono22050", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050, {440}},
    {"ImaAdpcmMono22050", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, {440}},
    {"ULawMono22050", SF_FORMAT_WAV | SF_FORMAT_ULAW, 22050, {440}},
    {"Pcm16Stereo44100", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, {440, 660}},
    {"Pcm16Stereo48000", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, {440, 660}},
    {"Pcm16Mono8000", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, {440}},
};
INSTANTIATE_TEST_SUITE_P(Encodings, WaveEncodingTest, ::testing::ValuesIn(kEncodings),
                         [](const auto& info) { return std::string(info.param.name); });

// At the mix rate nothing is resampled: the samples are the file's, frame for frame.
TEST(WaveStreamTest, FileAtTheMixRatePassesThroughUnchanged) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("48k.wav"));
    ASSERT_GT(writeTone(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, kMixRate, {440, 1000}, 0.25), 0);
    const auto stream = openWaveStream(path, MixFormat{kMixRate});
    ASSERT_NE(stream, nullptr);
    const std::vector<float> mix = readAll(*stream);
    ASSERT_EQ(mix.size(), size_t(12000) * 2);
    for (size_t f = 0; f < 12000; f += 997) {
        EXPECT_FLOAT_EQ(mix[2 * f],
                        float(kToneAmplitude * std::sin(2 * std::numbers::pi * 440 * f / 48000)));
        EXPECT_FLOAT_EQ(mix[2 * f + 1],
                        float(kToneAmplitude * std::sin(2 * std::numbers::pi * 1000 * f / 48000)));
    }
}

// Reads of any size give the same frames as one long read: block edges of the file and of
// the resampler lose or repeat nothing.
TEST(WaveStreamTest, ReadSizeDoesNotChangeTheFrames) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_GT(writeTone(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, {440}, 0.5), 0);
    const auto whole = openWaveStream(path, MixFormat{kMixRate});
    ASSERT_NE(whole, nullptr);
    const std::vector<float> reference = readAll(*whole, 1 << 20);
    for (qint64 block : {1, 7, 256, 2049, 5000}) {
        const auto stream = openWaveStream(path, MixFormat{kMixRate});
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(readAll(*stream, block), reference) << "reads of " << block << " frames";
    }
    float tail[2 * 16];
    EXPECT_EQ(whole->read(tail, 16), 0) << "an ended stream stays ended";
}

// An ADPCM file whose 'fact' chunk says where the sound ends inside the last block (as other
// encoders than libsndfile's write it) ends there, not at the end of the block.
TEST(WaveStreamTest, AdpcmEndsWhereTheFactChunkSays) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("adpcm.wav"));
    ASSERT_GT(writeTone(path, SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, {440}, 2.0), 44100);
    QByteArray bytes = readBytes(path);
    const qsizetype fact = bytes.indexOf("fact");
    ASSERT_GT(fact, 0);
    for (int i = 0; i < 4; ++i)
        bytes[fact + 8 + i] = char(44100 >> (8 * i));
    ASSERT_TRUE(writeBytes(path, bytes));
    const auto stream = openWaveStream(path, MixFormat{kMixRate});
    ASSERT_NE(stream, nullptr);
    EXPECT_NEAR(double(readAll(*stream).size() / 2), 96000.0, 4.0);
}

struct FoldDown {
    const char* name;
    std::vector<double> frequencies;
    std::vector<int> map; // libsndfile's channel positions; empty: none written
    double left;          // expected peak of each side
    double right;
};

void PrintTo(const FoldDown& f, std::ostream* os) {
    *os << f.name;
}

class FoldDownTest : public ::testing::TestWithParam<FoldDown> {};

// More than two channels fold down to two: by the channel map where the file has one, else
// even channels to the left and odd ones to the right; each side averages what goes to it.
TEST_P(FoldDownTest, ChannelsLandOnTheirSide) {
    const FoldDown& fd = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("multi.wav"));
    const int format = (fd.map.empty() ? SF_FORMAT_WAV : SF_FORMAT_WAVEX) | SF_FORMAT_FLOAT;
    {
        SF_INFO info{};
        info.samplerate = kMixRate;
        info.channels = int(fd.frequencies.size());
        info.format = format;
        SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        if (!fd.map.empty()) {
            ASSERT_EQ(sf_command(f, SFC_SET_CHANNEL_MAP_INFO, const_cast<int*>(fd.map.data()),
                                 int(fd.map.size() * sizeof(int))),
                      SF_TRUE);
        }
        std::vector<float> frames(4800 * fd.frequencies.size());
        for (size_t i = 0; i < 4800; ++i)
            for (size_t c = 0; c < fd.frequencies.size(); ++c)
                frames[i * fd.frequencies.size() + c] = float(
                    std::sin(2 * std::numbers::pi * fd.frequencies[c] * double(i) / kMixRate));
        ASSERT_EQ(sf_writef_float(f, frames.data(), 4800), 4800);
        sf_close(f);
    }
    const auto stream = openWaveStream(path, MixFormat{kMixRate});
    ASSERT_NE(stream, nullptr);
    const std::vector<float> mix = readAll(*stream);
    ASSERT_EQ(mix.size(), size_t(4800 * 2));
    EXPECT_NEAR(peak(channel(mix, 0)), fd.left, 0.01);
    EXPECT_NEAR(peak(channel(mix, 1)), fd.right, 0.01);
}

// 5.1 in the WAVE_FORMAT_EXTENSIBLE order.
const std::vector<int> k51 = {SF_CHANNEL_MAP_LEFT,      SF_CHANNEL_MAP_RIGHT,
                              SF_CHANNEL_MAP_CENTER,    SF_CHANNEL_MAP_LFE,
                              SF_CHANNEL_MAP_REAR_LEFT, SF_CHANNEL_MAP_REAR_RIGHT};

const FoldDown kFoldDowns[] = {
    {"FourChannelsNoMapEvenLeft", {440, 0, 440, 0}, {}, 1.0, 0.0},
    {"ThreeChannelsNoMapOneRight", {0, 440, 0}, {}, 0.0, 1.0},
    {"FivePointOneCentreBothSides",
     {0, 0, 440, 0, 0, 0},
     k51,
     // centre weight 0.707 over a side's total of 1 + 0.707 + 1
     0.7071 / 2.7071,
     0.7071 / 2.7071},
    {"FivePointOneLfeDropped", {0, 0, 0, 440, 0, 0}, k51, 0.0, 0.0},
    {"FivePointOneAllFullScaleStaysFull", {440, 440, 440, 440, 440, 440}, k51, 1.0, 1.0},
};
INSTANTIATE_TEST_SUITE_P(Layouts, FoldDownTest, ::testing::ValuesIn(kFoldDowns),
                         [](const auto& info) { return std::string(info.param.name); });

#if !defined(__SANITIZE_ADDRESS__)
// Streaming: opening a long file and reading its start allocates a block, not the file.
TEST(WaveStreamTest, LongFileIsNotReadIntoMemory) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.wav"));
    // 60 s of stereo float at 44100 Hz: 21 MB on disk, 23 MB once resampled.
    ASSERT_GT(writeTone(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, {440, 440}, 60), 0);
    const size_t before = mallinfo2().uordblks;
    const auto stream = openWaveStream(path, MixFormat{kMixRate});
    ASSERT_NE(stream, nullptr);
    float frames[2 * 256];
    ASSERT_EQ(stream->read(frames, 256), 256);
    const size_t after = mallinfo2().uordblks;
    EXPECT_LT(after - before, size_t(2) << 20);
}
#endif

} // namespace
