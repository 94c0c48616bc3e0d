// MIDI files rendered by FluidSynth with the system's General MIDI SoundFont: pitch and
// loudness at the mix rate, where the stream ends, and the SoundFont shared between streams.
#include "SoundFixtures.h"

#include "sound/SoundEngine.h"
#include "sound/SoundFontCache.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace fixtures;

namespace {

constexpr int kFlute = 73;
constexpr int kChurchOrgan = 19; // a looped sample: sounds for as long as the key is held
constexpr int kTubularBells = 14;
constexpr int kA4 = 69;
constexpr double kTick = 1.0 / 960; // seconds, at the fixtures' tempo and division

class MidiStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = systemSoundFont();
        if (font.isEmpty())
            GTEST_SKIP() << "no General MIDI SoundFont installed";
    }
    QString writeMidi(const QByteArray& bytes, const char* name = "chime.mid") {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(writeBytes(path, bytes));
        return path;
    }
    std::vector<float> render(const QString& path, int rate = 48000) {
        const auto stream = openMidiStream(path, MixFormat{rate}, font);
        EXPECT_NE(stream, nullptr);
        return stream ? readAll(*stream, 1024) : std::vector<float>();
    }

    QTemporaryDir dir;
    QString font;
};

class MidiRateTest : public MidiStreamTest, public ::testing::WithParamInterface<int> {};

// At any mix rate the note keeps its pitch (A4: far more power at 440 Hz than a semitone and
// a half to either side or an octave below, where a note rendered at twice the rate would have
// its fundamental) and is loud enough: the synthesizer's gain is raised from its quiet
// default, which leaves a note near -24 dBFS.
TEST_P(MidiRateTest, NoteHasItsPitchAndLoudness) {
    const int rate = GetParam();
    const std::vector<float> mix = render(writeMidi(oneNoteMidi(kFlute, kA4, 480)), rate);
    ASSERT_GT(mix.size(), size_t(rate)); // the note and its release
    const std::vector<float> note(mix.begin() + 2 * rate / 20, mix.begin() + 2 * rate * 9 / 20);
    const std::vector<float> left = channel(note, 0);
    const double at440 = powerAt(left, rate, 440);
    EXPECT_GT(at440, 20 * powerAt(left, rate, 400));
    EXPECT_GT(at440, 20 * powerAt(left, rate, 480));
    EXPECT_GT(at440, 20 * powerAt(left, rate, 220));
    const double peakDb = 20 * std::log10(peak(mix));
    EXPECT_GT(peakDb, -15.0);
    EXPECT_LT(peakDb, -1.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, MidiRateTest, ::testing::Values(22050, 44100, 48000));

struct Ending {
    const char* name;
    int program;
    int ticks; // of the note, which is the file's last tick
    bool release;
    double minSeconds; // after the last tick
    double maxSeconds;
    bool soundingAtEnd; // cut off by the cap rather than died away
};

void PrintTo(const Ending& e, std::ostream* os) {
    *os << e.name;
}

class MidiEndingTest : public MidiStreamTest, public ::testing::WithParamInterface<Ending> {};

// A stream ends once the file has played and its sound has died away below hearing; a note
// never released ends ten seconds after the file's last tick.
TEST_P(MidiEndingTest, EndsAfterTheLastTick) {
    const Ending& e = GetParam();
    const std::vector<float> mix =
        render(writeMidi(oneNoteMidi(e.program, 60, e.ticks, e.release)));
    const double after = double(mix.size() / 2) / 48000 - e.ticks * kTick;
    EXPECT_GE(after, e.minSeconds);
    EXPECT_LE(after, e.maxSeconds);
    const std::vector<float> lastTenMs(mix.end() - 2 * 480, mix.end());
    if (e.soundingAtEnd)
        EXPECT_GT(peak(lastTenMs), 0.01f);
    else
        EXPECT_LT(peak(lastTenMs), 0.001f);
}

const Ending kEndings[] = {
    {"ReleasedNoteDiesAway", kFlute, 480, true, 0.1, 3.0, false},
    {"HeldNoteIsCutTenSecondsOn", kChurchOrgan, 200, false, 10.0, 10.02, true},
    // A bell's voices ring on for seconds far below hearing; the stream ends before them.
    {"BellEndsOnceBelowHearing", kTubularBells, 480, true, 1.0, 4.0, false},
};
INSTANTIATE_TEST_SUITE_P(Files, MidiEndingTest, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MidiStreamTest, CachedSoundFontIsSharedUntilReleased) {
    releaseCachedSoundFont();
    EXPECT_FALSE(soundFontHeld(font));
    const std::shared_ptr<LoadedSoundFont> first = cachedSoundFont(font);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(soundFontHeld(font));
    EXPECT_FALSE(soundFontHeld(font + QStringLiteral(".other"))) << "held for its own path only";
    EXPECT_EQ(cachedSoundFont(font), first);
    releaseCachedSoundFont();
    EXPECT_FALSE(soundFontHeld(font)) << "the stream's copy is not the cache's";
    const std::shared_ptr<LoadedSoundFont> second = cachedSoundFont(font);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
}

TEST_F(MidiStreamTest, ChangedSoundFontFileIsLoadedAgain) {
    const QString copy = dir.filePath(QStringLiteral("copy.sf2"));
    ASSERT_TRUE(QFile::copy(font, copy));
    const std::shared_ptr<LoadedSoundFont> before = cachedSoundFont(copy);
    ASSERT_NE(before, nullptr);
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(before->modified.addSecs(-60), QFileDevice::FileModificationTime));
    f.close();
    const std::shared_ptr<LoadedSoundFont> after = cachedSoundFont(copy);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    releaseCachedSoundFont();
}

// Streams that share the loaded SoundFont render exactly as a stream alone, also when the
// other one is deleted halfway and the cache has moved on to another SoundFont meanwhile.
TEST_F(MidiStreamTest, StreamsSharingTheSoundFontDoNotDisturbEachOther) {
    const QString path = writeMidi(oneNoteMidi(kFlute, kA4, 480));
    const std::vector<float> alone = render(path);

    auto a = openMidiStream(path, MixFormat{}, font);
    auto b = openMidiStream(path, MixFormat{}, font);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    std::vector<float> fromA;
    std::vector<float> buf(2 * 1024);
    for (int i = 0; i < 10; ++i) {
        fromA.insert(fromA.end(), buf.begin(), buf.begin() + 2 * a->read(buf.data(), 1024));
        ASSERT_EQ(b->read(buf.data(), 1024), 1024);
    }
    b.reset();
    const QString other = dir.filePath(QStringLiteral("other.sf2"));
    ASSERT_TRUE(QFile::copy(font, other));
    ASSERT_NE(cachedSoundFont(other), nullptr); // the cache lets go of `font`
    const std::vector<float> rest = readAll(*a, 1024);
    fromA.insert(fromA.end(), rest.begin(), rest.end());
    EXPECT_EQ(fromA, alone);
    releaseCachedSoundFont();
}

} // namespace
