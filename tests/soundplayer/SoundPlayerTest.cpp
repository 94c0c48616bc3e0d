// The player's rules on the real mixer, with decoders that make known streams and an output
// that pulls the mix only when asked: which files play, on which alias, cut off or overlapping,
// and how long a synchronous sound holds the caller.
#include "reslib/Clock.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/mdlSndAPI.h"
#include "support/FakeSoundOutput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

// `frames` frames of the constant `value` on both channels.
class ConstantStream : public SoundStream {
public:
    // The length is counted in frames, not samples: each frame fills MixFormat::kChannels floats
    // of `out`.
    ConstantStream(float value, qint64 frames) : m_value(value), m_left(frames) {}
    qint64 read(float* out, qint64 frames) override {
        // The last read comes back short and later ones return 0, which is how the stream tells
        // its end. Read 480 frames at a time, a stream of 12100 gives 25 full blocks, then 100
        // frames, then 0.
        const qint64 n = std::min(frames, m_left);
        std::fill(out, out + n * MixFormat::kChannels, m_value);
        m_left -= n;
        return n;
    }

private:
    float m_value;
    qint64 m_left;
};

// Each test gets a new mixer, output and player. The files on disk only have to exist: their sound
// comes from `sounds`, which the decoders look up by path, and `opened` records which decoder was
// asked for which file.
class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The player's pauses then show up in clock.waitedMs(). The clock belongs to the fixture,
        // so TearDown has to take it back before the fixture is destroyed.
        setAppClock(&clock);
    }
    void TearDown() override { setAppClock(nullptr); }

    // A file that exists; what it sounds like is `value` for `frames` frames.
    QString file(const QString& name, float value = 0.25f, qint64 frames = 4800) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // Keyed by the full path, as the decoders receive it; making the same name again replaces
        // its sound.
        sounds[path] = {value, frames};
        return path;
    }

    SoundDecoders decoders() {
        auto open = [this](const char* kind) {
            return [this, kind](const QString& path) -> std::unique_ptr<SoundStream> {
                // Noted before the lookup, so a file that is then refused still counts as opened.
                // An entry reads like "wave:a.wav".
                opened.push_back(QString::fromLatin1(kind) + QLatin1Char(':') +
                                 QFileInfo(path).fileName());
                const auto it = sounds.find(path);
                if (it == sounds.end() || it->second.frames < 0)
                    return nullptr;
                return std::make_unique<ConstantStream>(it->second.value, it->second.frames);
            };
        };
        return {open("wave"), open("midi")};
    }

    // The left channel of the mix at frame `frame` of what has been pulled.
    float heardAt(qint64 frame) const { return output.heard[size_t(frame * 2)]; }

    struct Sound {
        float value;
        qint64 frames; // -1: the decoder refuses it
    };
    // Declaration order matters: the player and the output refer to the mixer, and the decoders
    // use `sounds` and `opened`, so these are built first and destroyed last.
    QTemporaryDir dir;
    SteppedClock clock;
    std::map<QString, Sound> sounds;
    std::vector<QString> opened;
    SoundMixer mixer;
    FakeSoundOutput output{mixer, 480};
    EngineSoundPlayer player{mixer, output, decoders()};
};

TEST_F(SoundPlayerTest, OnlyAnOrdinaryFileIsLookedAtAndItsAliasClosed) {
    const QString playing = file(QStringLiteral("playing.wav"));
    QDir(dir.path()).mkdir(QStringLiteral("folder.wav"));
    // The hidden file has a proper ending and a playable stream, so only its being hidden can keep
    // it from the decoder.
    const QString hidden = file(QStringLiteral(".hidden.wav"));
    player.PlaySnd(playing, QStringLiteral("S1"), false, 0);
    ASSERT_TRUE(mixer.isPlaying(0));
    // Drops the entry that playing.wav left, so that the list shows only what the four names
    // cause.
    opened.clear();
    for (const QString& name : {QString(), dir.filePath(QStringLiteral("missing.wav")),
                                dir.filePath(QStringLiteral("folder.wav")), hidden}) {
        SCOPED_TRACE(name.toStdString());
        player.PlaySnd(name, QStringLiteral("S1"), false, 0);
        EXPECT_TRUE(mixer.isPlaying(0)) << "the alias was not touched";
    }
    EXPECT_TRUE(opened.empty());
}

struct EndingCase {
    const char* name;
    const char* decoder; // nullptr: nothing plays
};

TEST_F(SoundPlayerTest, TheLastThreeCharactersChooseTheDecoder) {
    // No dot is needed and case does not matter: "j wav" ends in "wav", while "f.wave" ends in
    // "ave" and "i.wav " in "av ", which choose nothing.
    const EndingCase cases[] = {
        {"a.wav", "wave"},   {"b.WAV", "wave"},   {"c.mid.WAV", "wave"}, {"d.mid", "midi"},
        {"e.Mid", "midi"},   {"f.wave", nullptr}, {"g.midi", nullptr},   {"h.txt", nullptr},
        {"i.wav ", nullptr}, {"j wav", "wave"},   {"k.wa", nullptr},
    };
    const QString before = file(QStringLiteral("before.wav"));
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Started anew for each case, since the case before may have left S3 closed, and the last
        // check needs something to close.
        player.PlaySnd(before, QStringLiteral("S3"), false, 0);
        ASSERT_TRUE(mixer.isPlaying(2));
        opened.clear();
        const QString path = file(QString::fromLatin1(c.name));
        player.PlaySnd(path, QStringLiteral("S3"), false, 0);
        if (c.decoder) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], QString::fromLatin1(c.decoder) + QLatin1Char(':') +
                                     QString::fromLatin1(c.name));
            EXPECT_TRUE(mixer.isPlaying(2));
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_FALSE(mixer.isPlaying(2)) << "the alias is closed all the same";
        }
    }
}

// The levels are chosen so that each mix has its own sum: a and b give 0.125 + 0.25 = 0.375, then
// c and b give 0.5 + 0.25 = 0.75. Had a played on, it would be 0.875.
TEST_F(SoundPlayerTest, ANewSoundCutsOffItsAliasAndOverlapsTheOthers) {
    player.PlaySnd(file(QStringLiteral("a.wav"), 0.125f, 48000), QStringLiteral("S1"), false, 0);
    player.PlaySnd(file(QStringLiteral("b.wav"), 0.25f, 48000), QStringLiteral("S2"), false, 0);
    output.pull(100);
    EXPECT_FLOAT_EQ(heardAt(50), 0.375f) << "two aliases play together";
    player.PlaySnd(file(QStringLiteral("c.wav"), 0.5f, 48000), QStringLiteral("S1"), false, 0);
    output.pull(100);
    EXPECT_FLOAT_EQ(heardAt(150), 0.75f) << "S1 now plays c only, S2 plays on";
    EXPECT_GE(output.wakes, 3);
}

TEST_F(SoundPlayerTest, ASynchronousSoundReturnsWhenHeardThenPauses) {
    // 12100 is no multiple of the output's 480-frame block: 25 blocks make 12000, so the 26th is
    // needed and 12480 frames are heard, inside the bounds below.
    const QString step = file(QStringLiteral("step.wav"), 0.5f, 12100);
    player.PlaySnd(step, QStringLiteral("S2"), true, 250);
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_GE(output.heard.size() / 2, 12100u) << "heard to its end";
    EXPECT_LT(output.heard.size() / 2, 12100u + 480u) << "and not a block longer";
    EXPECT_EQ(clock.waitedMs(), 250) << "then the pause";
    // An asynchronous one returns at once.
    const size_t heard = output.heard.size();
    // The clock's total already stands at 250, so a pause here would raise it to 500.
    player.PlaySnd(step, QStringLiteral("S2"), false, 250);
    EXPECT_EQ(output.heard.size(), heard);
    EXPECT_TRUE(mixer.isPlaying(1));
    EXPECT_EQ(clock.waitedMs(), 250) << "no pause after an asynchronous sound";
}

TEST_F(SoundPlayerTest, AFileTheDecoderRefusesPlaysNothingAndFailsSilently) {
    const QString bad = file(QStringLiteral("bad.wav"), 0, -1);
    player.PlaySnd(file(QStringLiteral("ok.wav")), QStringLiteral("S4"), false, 0);
    // Asked for as synchronous with a pause, so that a wait or pause after a refused file would
    // show on the clock. The sound already on S4 is closed all the same.
    player.PlaySnd(bad, QStringLiteral("S4"), true, 100);
    EXPECT_FALSE(mixer.isPlaying(3));
    EXPECT_EQ(clock.waitedMs(), 0) << "nothing to wait for";
}

TEST_F(SoundPlayerTest, CloseAllSndClosesTheFourAliasesAndNotTheSpeech) {
    for (const char* alias : {"S1", "S2", "S3", "S4"})
        player.PlaySnd(file(QStringLiteral("x.wav")), QString::fromLatin1(alias), false, 0);
    // Started on the mixer directly, because the aliases S1 to S4 reach only voices 0 to 3.
    mixer.start(4, std::make_unique<ConstantStream>(0.1f, 4800));
    player.CloseAllSnd();
    for (int v = 0; v < 4; ++v)
        EXPECT_FALSE(mixer.isPlaying(v)) << v;
    EXPECT_TRUE(mixer.isPlaying(4));
}

// The sum tells which sounds are left: 0.5 + 0.25 = 0.75 means back.wav is gone. With all three it
// would be 0.875, and with next.wav cut instead 0.625.
TEST_F(SoundPlayerTest, AStepCutsATapeBackSoundOnS2ButNotATapeNextOnS3) {
    player.PlaySnd(file(QStringLiteral("back.wav"), 0.125f, 48000), QStringLiteral("S2"), false, 0);
    player.PlaySnd(file(QStringLiteral("next.wav"), 0.25f, 48000), QStringLiteral("S3"), false, 0);
    player.PlaySnd(file(QStringLiteral("step.wav"), 0.5f, 48000), QStringLiteral("S2"), false, 0);
    output.pull(10);
    EXPECT_FLOAT_EQ(heardAt(5), 0.75f) << "step on S2 with the tape-next sound on S3";
}

TEST_F(SoundPlayerTest, AnUnknownAliasPlaysNothing) {
    // The file itself is playable, so the alias alone stops it, and does so before a decoder is
    // opened.
    player.PlaySnd(file(QStringLiteral("a.wav")), QStringLiteral("S5"), false, 0);
    EXPECT_TRUE(mixer.isIdle());
    EXPECT_TRUE(opened.empty());
}

// A synchronous sound longer than the longest wait returns after that long of sound and plays
// on as an asynchronous one; a shorter one is waited for to its end.
TEST_F(SoundPlayerTest, ASynchronousWaitEndsAfterThirtySecondsAndTheSoundPlaysOn) {
    const qint64 rate = mixer.format().rate;
    // Milliseconds to frames, multiplying before dividing so that no fraction is lost early: 30000
    // ms at 48000 frames a second is 1440000 frames, exactly 3000 blocks of 480, which lets the
    // next check ask for equality.
    const qint64 longest = EngineSoundPlayer::kLongestSynchronousWaitMs * rate / 1000;
    const QString endless = file(QStringLiteral("hour.wav"), 0.25f, 3600 * rate);
    player.PlaySnd(endless, QStringLiteral("S2"), true, 0);
    EXPECT_EQ(qint64(output.heard.size() / 2), longest);
    EXPECT_TRUE(mixer.isPlaying(1)) << "the rest plays on";
    output.pull(480);
    // Frame `longest` is the first one pulled after PlaySnd returned.
    EXPECT_FLOAT_EQ(heardAt(longest), 0.25f);

    // Only the second sound is to be counted. It also goes to S2, so it cuts off the rest of the
    // hour-long one.
    output.heard.clear();
    const QString under = file(QStringLiteral("under.wav"), 0.25f, longest - 4800);
    player.PlaySnd(under, QStringLiteral("S2"), true, 0);
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_GE(qint64(output.heard.size() / 2), longest - 4800);
    // The sound is 4800 frames, ten blocks, short of the limit. Staying below `longest` shows that
    // the wait ended with the sound and not at the limit.
    EXPECT_LT(qint64(output.heard.size() / 2), longest);
}

} // namespace
