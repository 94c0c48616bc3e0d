#include "sound/JapaneseSpeech.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "support/FakeSoundOutput.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

class SpeechEngine : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        if (!speech.load(&why))
            GTEST_SKIP() << "no Japanese speech: " << why.toStdString();
    }

    // Waits (up to 10 s) for espeak-ng to hand out the line's last sample.
    bool waitForSynthesis() {
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (speech.isSynthesizing() && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return !speech.isSynthesizing();
    }

    double seconds(size_t samples) const {
        return double(samples) / MixFormat::kChannels / mixer.format().rate;
    }

    static double rms(const std::vector<float>& s, size_t from = 0) {
        double sum = 0;
        for (size_t i = from; i < s.size(); ++i)
            sum += double(s[i]) * s[i];
        return s.size() > from ? std::sqrt(sum / double(s.size() - from)) : 0.0;
    }

    SoundMixer mixer;
    FakeSoundOutput output{mixer};
    JapaneseSpeech speech{mixer, output};
};

TEST_F(SpeechEngine, LineIsHeardOnSpeechVoiceForPlausibleTime) {
    speech.speak(QStringLiteral("次は市役所前です"), {});
    EXPECT_TRUE(mixer.isPlaying(JapaneseSpeech::kMixerVoice));
    EXPECT_GE(output.wakes, 1);
    for (int v = 0; v < JapaneseSpeech::kMixerVoice; ++v)
        EXPECT_FALSE(mixer.isPlaying(v)) << v;
    ASSERT_TRUE(waitForSynthesis());
    // Synthesis is over, so the stream holds the whole line and no filler silence.
    while (mixer.isPlaying(JapaneseSpeech::kMixerVoice) && seconds(output.heard.size()) < 20)
        output.pull(480);
    const double length = seconds(output.heard.size());
    EXPECT_GT(length, 0.8);
    EXPECT_LT(length, 4.0);
    EXPECT_GT(rms(output.heard), 0.01);
}

// speak() returns while the line is still being made: a line whose synthesis takes many times
// longer than queueing it is still being synthesized when speak() is back, and the voice
// already plays (with nothing to mix until the first samples come).
TEST_F(SpeechEngine, SpeakDoesNotWaitForSynthesis) {
    QString line;
    for (int i = 0; i < 8; ++i)
        line += QStringLiteral("ご乗車ありがとうございます。このバスは、松原・大滝経由、"
                               "奥湯の里温泉行きです。");
    speech.speak(line, {});
    EXPECT_TRUE(speech.isSynthesizing()) << "speak() came back after the synthesis";
    EXPECT_TRUE(mixer.isPlaying(JapaneseSpeech::kMixerVoice));
    ASSERT_TRUE(waitForSynthesis());
    // The whole line was made: it plays for many seconds.
    while (mixer.isPlaying(JapaneseSpeech::kMixerVoice) && seconds(output.heard.size()) < 120)
        output.pull(4800);
    EXPECT_GT(seconds(output.heard.size()), 20.0);
}

// An output that pulls whenever the mixer has sound, as the device's does, is given the line
// from its first sound: nothing while the synthesis has made nothing yet, so no silence queued
// ahead of it.
TEST_F(SpeechEngine, OutputPullingWhileThereIsSoundHearsTheLineFromItsFirstSound) {
    speech.speak(QStringLiteral("次は、市役所前です。お降りの方はお知らせください。"), {});
    EXPECT_TRUE(mixer.isPlaying(JapaneseSpeech::kMixerVoice));
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (output.heard.empty() && Clock::now() < until) {
        if (mixer.hasSound())
            output.pull(480);
        else
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_FALSE(output.heard.empty()) << "the line never had sound";
    const auto first = std::find_if(output.heard.begin(), output.heard.end(),
                                    [](float s) { return std::fabs(s) > 1e-4f; });
    // Within a millisecond: the resampler's first outputs may round to nothing.
    EXPECT_LT((first - output.heard.begin()) / MixFormat::kChannels, mixer.format().rate / 1000)
        << "the first frames pulled are the line's first sound";
}

TEST_F(SpeechEngine, StopSilencesAtOnceAndCancelsSynthesis) {
    speech.speak(QStringLiteral("ご乗車ありがとうございます。このバスは、港町経由、岬町行きです。"),
                 {});
    const auto until = Clock::now() + std::chrono::seconds(5);
    while (rms(output.heard) == 0.0 && Clock::now() < until) {
        output.pull(480);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(rms(output.heard), 0.0) << "nothing was heard before stop";
    speech.stop();
    EXPECT_FALSE(mixer.isPlaying(JapaneseSpeech::kMixerVoice));
    const size_t atStop = output.heard.size();
    output.pull(48000);
    EXPECT_EQ(rms(output.heard, atStop), 0.0);
    EXPECT_FALSE(speech.isSynthesizing());
}

TEST_F(SpeechEngine, LouderVolumeGivesLouderSpeech) {
    auto loudness = [&](int volume) {
        output.heard.clear();
        SpeechVoice voice;
        voice.volume = volume;
        speech.speak(QStringLiteral("整理券をお取りください"), voice);
        EXPECT_TRUE(waitForSynthesis());
        while (mixer.isPlaying(JapaneseSpeech::kMixerVoice))
            output.pull(480);
        return rms(output.heard);
    };
    const double quiet = loudness(40);
    const double loud = loudness(160);
    EXPECT_GT(loud, quiet * 1.5);
}

TEST_F(SpeechEngine, PhonemesOfKanjiSentenceHoldNoEnglish) {
    const QString ph =
        speech.phonemes(QStringLiteral("次は市役所前です。お降りの方は整理券と運賃を運賃箱へ"));
    EXPECT_FALSE(ph.isEmpty());
    // espeak-ng marks a switch to another language's words as "(en)" and the like.
    EXPECT_FALSE(ph.contains(u'(')) << ph.toStdString();
    EXPECT_FALSE(ph.contains(QStringLiteral("kanji"), Qt::CaseInsensitive)) << ph.toStdString();
}

TEST_F(SpeechEngine, SecondEngineCannotTakeEspeak) {
    JapaneseSpeech other{mixer, output};
    QString why;
    EXPECT_FALSE(other.load(&why));
    EXPECT_FALSE(why.isEmpty());
    other.speak(QStringLiteral("次は"), {}); // ignored, not loaded
    EXPECT_FALSE(other.isSynthesizing());
}

TEST(SpeechEngineLoad, MissingDictionaryFailsWithReason) {
    SoundMixer mixer;
    FakeSoundOutput output{mixer};
    JapaneseSpeech speech{mixer, output};
    QString why;
    EXPECT_FALSE(speech.load(&why, QStringLiteral("/nonexistent/dic")));
    EXPECT_TRUE(why.contains(QStringLiteral("MeCab"))) << why.toStdString();
    EXPECT_FALSE(speech.isLoaded());
}

// An espeak-ng data folder without its data: espeak-ng returns instead of ending the process,
// the load fails with its reason, and a later load from the right folder still works.
TEST(SpeechEngineLoad, EmptyEspeakDataFolderFailsWithReason) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    ASSERT_TRUE(QDir(empty.path()).mkdir(QStringLiteral("espeak-ng-data")));
    SoundMixer mixer;
    FakeSoundOutput output{mixer};
    JapaneseSpeech speech{mixer, output};
    QString why;
    EXPECT_FALSE(speech.load(&why, {}, {}, empty.path()));
    // Whether espeak-ng's start or its voice fails first depends on whether it ran before in
    // this process.
    EXPECT_TRUE(why == QStringLiteral("espeak-ng did not start (espeak-ng-data missing?)") ||
                why == QStringLiteral("espeak-ng has no Japanese voice (ja)"))
        << why.toStdString();
    EXPECT_FALSE(speech.isLoaded());
    speech.speak(QStringLiteral("次は"), {});
    EXPECT_FALSE(mixer.isPlaying(JapaneseSpeech::kMixerVoice));
    why.clear();
    if (!speech.load(&why))
        GTEST_SKIP() << "no Japanese speech: " << why.toStdString();
    EXPECT_TRUE(speech.isLoaded());
}

// The engine can be loaded, let go and loaded again in one process, and speaks each time.
TEST(SpeechEngineLoad, LoadsAgainAfterUnload) {
    SoundMixer mixer;
    FakeSoundOutput output{mixer};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        JapaneseSpeech speech{mixer, output};
        QString why;
        if (!speech.load(&why))
            GTEST_SKIP() << "no Japanese speech: " << why.toStdString();
        output.heard.clear();
        speech.speak(QStringLiteral("次は"), {});
        output.waitUntilHeard([&] { return mixer.isPlaying(JapaneseSpeech::kMixerVoice); }, 60000);
        EXPECT_TRUE(std::any_of(output.heard.begin(), output.heard.end(),
                                [](float x) { return std::fabs(x) > 0.01f; }));
        speech.unload();
        EXPECT_FALSE(speech.isLoaded());
    }
}

// A load begun early is what load() then takes: the engine reads and speaks with it.
TEST(SpeechEnginePreload, LoadTakesThePreloadedEngine) {
    SoundMixer mixer;
    FakeSoundOutput output{mixer};
    JapaneseSpeech speech{mixer, output};
    speech.preload();
    EXPECT_FALSE(speech.isLoaded()) << "not loaded until load() takes it";
    QString why;
    if (!speech.load(&why))
        GTEST_SKIP() << "no Japanese speech: " << why.toStdString();
    EXPECT_TRUE(speech.isLoaded());
    EXPECT_EQ(speech.reading(QStringLiteral("次は")), QStringLiteral("ツギワ"));
    speech.speak(QStringLiteral("次は"), {});
    // The speech voice plays from speak() on, however far the synthesis has come.
    EXPECT_TRUE(mixer.isPlaying(JapaneseSpeech::kMixerVoice));
    output.waitUntilHeard([&] { return mixer.isPlaying(JapaneseSpeech::kMixerVoice); }, 60000);
    EXPECT_FALSE(mixer.isPlaying(JapaneseSpeech::kMixerVoice));
    EXPECT_TRUE(std::any_of(output.heard.begin(), output.heard.end(), [](float x) {
        return std::fabs(x) > 0.01f;
    })) << "the line was heard";
}

// A preload that fails fails the load() that takes it, with its reason.
TEST(SpeechEnginePreload, FailedPreloadFailsTheLoadWithItsReason) {
    SoundMixer mixer;
    FakeSoundOutput output{mixer};
    JapaneseSpeech speech{mixer, output};
    speech.preload(QStringLiteral("/nonexistent/dic"));
    QString why;
    EXPECT_FALSE(speech.load(&why, QStringLiteral("/nonexistent/dic")));
    EXPECT_TRUE(why.contains(QStringLiteral("MeCab"))) << why.toStdString();
    EXPECT_FALSE(speech.isLoaded());
}

// A preload that no load() takes is let go with its engine, opened or not.
TEST(SpeechEnginePreload, UntakenPreloadIsLetGoWithItsEngine) {
    SoundMixer mixer;
    FakeSoundOutput output{mixer};
    auto speech = std::make_unique<JapaneseSpeech>(mixer, output);
    speech->preload();
    speech->preload(); // a second one is ignored
    EXPECT_FALSE(speech->isLoaded());
    speech.reset(); // waits for the opening, then closes espeak-ng and MeCab
    EXPECT_EQ(speech, nullptr);
}

} // namespace

// The English sentence follows the Japanese line on the same voice after a pause, and alone
// (the voice dialog's English try) it is the English sentence only.
TEST_F(SpeechEngine, EnglishSentenceFollowsTheLineAfterAPause) {
    ASSERT_TRUE(speech.speaksEnglish());
    const QString line = QStringLiteral("次は、市役所前です。");
    const QString english = QStringLiteral("The next stop is Shiyakusho-mae City Hall.");
    auto heard = [&](const QString& japanese, const QString& en) {
        output.heard.clear();
        speech.speak(japanese, {}, en);
        EXPECT_TRUE(waitForSynthesis());
        while (mixer.isPlaying(JapaneseSpeech::kMixerVoice) && seconds(output.heard.size()) < 30)
            output.pull(480);
        return output.heard;
    };
    const std::vector<float> japaneseOnly = heard(line, {});
    const std::vector<float> englishOnly = heard({}, english);
    const std::vector<float> both = heard(line, english);
    EXPECT_GT(seconds(englishOnly.size()), 1.0);
    EXPECT_GT(rms(englishOnly), 0.01);
    // The Japanese line first, then the pause, then the English sentence: as long as the two
    // alone and the pause between, which is silence.
    const double pause =
        seconds(both.size()) - seconds(japaneseOnly.size()) - seconds(englishOnly.size());
    EXPECT_NEAR(pause, 0.35, 0.05);
    float peak = 0;
    for (size_t i = japaneseOnly.size(); i < japaneseOnly.size() + 2 * 48000 * 3 / 10; ++i)
        peak = std::max(peak, std::fabs(both[i]));
    EXPECT_LT(peak, 1e-3f) << "the pause is not silent";
    EXPECT_NEAR(
        rms(std::vector<float>(both.begin(), both.begin() + qsizetype(japaneseOnly.size()))),
        rms(japaneseOnly), 0.1 * rms(japaneseOnly));
    EXPECT_NEAR(rms(std::vector<float>(both.end() - qsizetype(englishOnly.size()), both.end())),
                rms(englishOnly), 0.1 * rms(englishOnly));
}

// The line's parts as the speech tells them: the Japanese part ends where the line's sound
// without English ends, and the English begins after the pause, at the first sound after the
// Japanese part; a line without English has no English start, and stop() forgets the line.
TEST_F(SpeechEngine, SpokenPartsLieWhereEachLanguageIsHeard) {
    ASSERT_TRUE(speech.speaksEnglish());
    const QString line = QStringLiteral("次は、市役所前です。");
    const QString english = QStringLiteral("The next stop is Shiyakusho-mae.");
    const qint64 rate = mixer.format().rate;
    auto heard = [&](const QString& japanese, const QString& en) {
        output.heard.clear();
        speech.speak(japanese, {}, en);
        EXPECT_TRUE(waitForSynthesis());
        while (mixer.isPlaying(JapaneseSpeech::kMixerVoice) && seconds(output.heard.size()) < 30)
            output.pull(480);
        return output.heard;
    };
    // Heard 10 ms at a time: the last pull is filled up with silence.
    const double japaneseMs =
        double(heard(line, {}).size()) / MixFormat::kChannels * 1000.0 / double(rate);
    const SpokenParts alone = speech.spokenParts();
    EXPECT_NEAR(double(alone.japaneseEndMs), japaneseMs - 5.0, 5.0);
    EXPECT_EQ(alone.englishStartMs, -1);

    const std::vector<float> both = heard(line, english);
    const SpokenParts parts = speech.spokenParts();
    EXPECT_NEAR(double(parts.japaneseEndMs), japaneseMs - 5.0, 5.0);
    EXPECT_NEAR(double(parts.englishStartMs - parts.japaneseEndMs), 350.0, 1.0);
    // The first sound after the Japanese part is the English start.
    size_t i = size_t(parts.japaneseEndMs * rate / 1000) * MixFormat::kChannels;
    while (i < both.size() && std::fabs(both[i]) < 1e-3f)
        ++i;
    ASSERT_LT(i, both.size()) << "no English after the Japanese part";
    EXPECT_NEAR(double(i / MixFormat::kChannels) * 1000.0 / double(rate),
                double(parts.englishStartMs), 5.0);

    heard({}, english);
    EXPECT_EQ(speech.spokenParts(), (SpokenParts{0, 0}));
    speech.stop();
    EXPECT_EQ(speech.spokenParts(), SpokenParts{});
}
