// Files that are not sound, or damaged sound: the decoders refuse them with nullptr and never
// crash or read outside a buffer (this file also runs in the sanitizer build).
#include "SoundFixtures.h"

#include "sound/SoundEngine.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <random>

using namespace fixtures;

namespace {

// The standard fixes the output of mt19937 for a given seed, so each case gets the same bytes on
// every run and a failure can be repeated.
QByteArray randomBytes(int n, unsigned seed) {
    std::mt19937 gen(seed);
    QByteArray out(n, Qt::Uninitialized);
    for (char& c : out)
        c = char(gen() & 0xFF);
    return out;
}

// Lowest byte first, as RIFF stores numbers: 22050 (0x5622) becomes 22 56 00 00.
QByteArray le32(quint32 v) {
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out.append(char(v >> (8 * i)));
    return out;
}

// A canonical 44-byte PCM header (22050 Hz, mono, 16-bit) whose RIFF and data sizes say
// `dataBytes`, followed by `data`.
QByteArray pcmWave(quint32 dataBytes, const QByteArray& data, quint16 channels = 1) {
    // The hex strings are little-endian too: format 1 (PCM) and 16 bits. Mono gives 44100 bytes
    // per second and 2 bytes per frame; zero channels make both of these 0.
    const QByteArray fmt = QByteArray::fromHex("0100") + QByteArray(1, char(channels)) +
                           QByteArray(1, char(channels >> 8)) + le32(22050) +
                           le32(22050 * 2 * channels) + QByteArray(1, char(2 * channels)) +
                           QByteArray(1, 0) + QByteArray::fromHex("1000");
    // 36 counts the header bytes after the RIFF size field: 4 + 8 + 16 + 8. The sum is unsigned
    // and wraps, so for 0xFFFFFFF0 the RIFF size becomes 20 while the data size stays huge.
    return "RIFF" + le32(dataBytes + 36) + "WAVE" + "fmt " + le32(16) + fmt + "data" +
           le32(dataBytes) + data;
}

QByteArray validWave(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("valid.wav"));
    // EXPECT, because ASSERT can't be used in a function that returns a value.
    EXPECT_GT(writeTone(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, {440}, 0.1), 0);
    return readBytes(path);
}

// The name becomes part of the test name, so it must be unique within its table and hold only
// letters, digits or underscores. The bytes come from a function because some cases need the
// test's temporary folder.
struct BadFile {
    const char* name;
    QByteArray (*bytes)(const QTemporaryDir& dir);
};

// GoogleTest finds this through the namespace of BadFile; without it, failures would show the
// struct as raw bytes.
void PrintTo(const BadFile& b, std::ostream* os) {
    *os << b.name;
}

// Most cases break one thing and keep the rest plausible. In RiffOfRandomBytes the size is right
// (4 for WAVE + 4084 = 4088), so only the chunks inside are nonsense.
const BadFile kBadWaves[] = {
    {"Empty", [](const QTemporaryDir&) { return QByteArray(); }},
    {"RandomBytes", [](const QTemporaryDir&) { return randomBytes(4096, 1); }},
    {"RiffOfRandomBytes",
     [](const QTemporaryDir&) { return "RIFF" + le32(4088) + "WAVE" + randomBytes(4084, 2); }},
    {"HeaderCutAt20", [](const QTemporaryDir& d) { return validWave(d).left(20); }},
    {"HeaderCutAt43", [](const QTemporaryDir& d) { return validWave(d).left(43); }},
    {"HugeDataSizeNoData", [](const QTemporaryDir&) { return pcmWave(0xFFFFFFF0u, {}); }},
    {"ZeroChannels", [](const QTemporaryDir&) { return pcmWave(400, QByteArray(400, 0), 0); }},
    {"MidiFile", [](const QTemporaryDir&) { return oneNoteMidi(0, 60, 480); }},
};

class BadWaveTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadWaveTest, IsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.wav"));
    ASSERT_TRUE(writeBytes(path, GetParam().bytes(dir)));
    EXPECT_EQ(openWaveStream(path, MixFormat{}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, BadWaveTest, ::testing::ValuesIn(kBadWaves),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameterised tests run as Files/BadWaveTest, so this plain suite can share the name without
// mixing fixture classes.
TEST(BadWaveTest, NoFileOrAFolderIsRefused) {
    QTemporaryDir dir;
    EXPECT_EQ(openWaveStream(dir.filePath(QStringLiteral("missing.wav")), MixFormat{}), nullptr);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.wav")));
    EXPECT_EQ(openWaveStream(dir.filePath(QStringLiteral("folder.wav")), MixFormat{}), nullptr);
}

// A data size far beyond the end of the file: what is there plays, and nothing more (no read
// or allocation follows the size the header claims).
TEST(BadWaveTest, HugeDataSizePlaysOnlyWhatTheFileHolds) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.wav"));
    QByteArray samples;
    // Ten samples at 16384, then ten at -16384: 22050 / 20 gives the pitch.
    for (int i = 0; i < 2205; ++i)
        samples += QByteArray::fromHex(i % 20 < 10 ? "0040" : "00c0"); // a 1102.5 Hz square
    ASSERT_TRUE(writeBytes(path, pcmWave(0xFFFFFFF0u, samples)));
    const auto stream = openWaveStream(path, MixFormat{48000});
    ASSERT_NE(stream, nullptr);
    // Two floats make a frame, hence the half. 2205 frames at 22050 Hz become 4800 at 48000 Hz,
    // with 4 frames allowed for resampling.
    EXPECT_NEAR(double(readAll(*stream).size() / 2), 2205.0 * 48000 / 22050, 4.0);
}

// 14 bytes are the whole MThd chunk: id, length and 6 bytes of data. HeaderOnly therefore ends
// where the first track should start, and RandomTrack puts noise there.
const BadFile kBadMidis[] = {
    {"Empty", [](const QTemporaryDir&) { return QByteArray(); }},
    {"RandomBytes", [](const QTemporaryDir&) { return randomBytes(4096, 3); }},
    {"WaveFile", [](const QTemporaryDir& d) { return validWave(d); }},
    {"HeaderOnly", [](const QTemporaryDir&) { return oneNoteMidi(0, 60, 480).left(14); }},
    {"RandomTrack",
     [](const QTemporaryDir&) {
         return oneNoteMidi(0, 60, 480).left(14) + chunk("MTrk", randomBytes(200, 4));
     }},
};

class BadMidiTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadMidiTest, IsRefused) {
    // An empty font path alone gives nullptr, so without this skip the test would pass whatever
    // the file held.
    if (systemSoundFont().isEmpty())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.mid"));
    ASSERT_TRUE(writeBytes(path, GetParam().bytes(dir)));
    EXPECT_EQ(openMidiStream(path, MixFormat{}, systemSoundFont()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, BadMidiTest, ::testing::ValuesIn(kBadMidis),
                         [](const auto& info) { return std::string(info.param.name); });

// Cut anywhere, even one byte before its end, the file is refused.
TEST(BadMidiTest, EveryTruncationIsRefused) {
    if (systemSoundFont().isEmpty())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.mid"));
    const QByteArray whole = oneNoteMidi(0, 60, 480);
    ASSERT_TRUE(writeBytes(path, whole));
    // Shows that the uncut file opens with this font, so each refusal below is due to the cut.
    ASSERT_NE(openMidiStream(path, MixFormat{}, systemSoundFont()), nullptr);
    for (qsizetype n = 0; n < whole.size(); ++n) {
        ASSERT_TRUE(writeBytes(path, whole.left(n)));
        EXPECT_EQ(openMidiStream(path, MixFormat{}, systemSoundFont()), nullptr)
            << "cut after " << n << " bytes";
    }
}

// No skip here: every font tried is unusable, so the test needs none installed.
TEST(BadMidiTest, MissingOrBrokenSoundFontIsRefused) {
    QTemporaryDir dir;
    const QString midi = dir.filePath(QStringLiteral("ok.mid"));
    ASSERT_TRUE(writeBytes(midi, oneNoteMidi(0, 60, 480)));
    const QString garbage = dir.filePath(QStringLiteral("garbage.sf2"));
    // The RIFF size matches (4 + 996), leaving only the contents to give the file away.
    ASSERT_TRUE(writeBytes(garbage, "RIFF" + le32(1000) + "sfbk" + randomBytes(996, 5)));
    // In order: no path, a missing file, noise in a RIFF shell, a folder, and a valid file of the
    // wrong kind.
    for (const QString& font :
         {QString(), dir.filePath(QStringLiteral("missing.sf2")), garbage, dir.path(), midi})
        EXPECT_EQ(openMidiStream(midi, MixFormat{}, font), nullptr) << qPrintable(font);
}

} // namespace
