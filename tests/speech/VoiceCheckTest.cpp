// espeak-ng's data tried out in a process of its own: damaged phoneme files, which crash
// espeak-ng in the middle of a line, are refused with the speech's message, and the speech
// engine never opens them in the test's own process.
#include "sound/VoiceCheck.h"
#include "sound/JapaneseSpeech.h"
#include "sound/SoundEngine.h"
#include "support/FakeSoundOutput.h"

#include "DamagedVoiceData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

namespace {

using testing::HasSubstr;
using testing::StartsWith;
using voicecheck::Outcome;

struct DataCase {
    const char* label;
    const char* file; // the file cut short; "" for none
    int numerator;
    int denominator;
    Outcome outcome;
    const char* why; // the start of the reason; "" when it spoke
};

void PrintTo(const DataCase& c, std::ostream* os) {
    *os << c.label;
}

const DataCase kCases[] = {
    {"Whole", "", 1, 1, Outcome::Spoke, ""},
    // The phoneme data ends in the middle of the Japanese sounds: a read past its end.
    {"PhondataHalf", "phondata", 1, 2, Outcome::Crashed, "espeak-ng's voice data is damaged"},
    // The phoneme tables end before the Japanese table: espeak-ng follows a table that is
    // not there.
    {"PhontabQuarter", "phontab", 1, 4, Outcome::Crashed, "espeak-ng's voice data is damaged"},
    {"PhontabEmpty", "phontab", 0, 1, Outcome::Crashed, "espeak-ng's voice data is damaged"},
};

class VoiceCheckData : public testing::TestWithParam<DataCase> {};

TEST_P(VoiceCheckData, OutcomeAndReason) {
    const DataCase& c = GetParam();
    const DamagedVoiceData data(QString::fromLatin1(c.file), c.numerator, c.denominator);
    ASSERT_FALSE(data.folder.isEmpty()) << "could not copy " << ESPEAK_NG_DATA_DIR;
    const voicecheck::Result r = voicecheck::check(voicecheck::checkerPath(), data.folder);
    EXPECT_EQ(r.outcome, c.outcome) << r.why.toStdString();
    if (c.outcome == Outcome::Spoke)
        EXPECT_TRUE(r.why.isEmpty()) << r.why.toStdString();
    else
        EXPECT_THAT(r.why.toStdString(), StartsWith(c.why));
}

INSTANTIATE_TEST_SUITE_P(Cases, VoiceCheckData, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The check's own time limit ends a check that hangs; the engine is then not opened on it.
TEST(VoiceCheck, DataThatBlocksEspeakNgTimesOut) {
    DamagedVoiceData data(QString(), 1, 1);
    ASSERT_TRUE(data.replaceWithFifo(QStringLiteral("phondata")));
    const voicecheck::Result r = voicecheck::check(voicecheck::checkerPath(), data.folder);
    EXPECT_EQ(r.outcome, Outcome::TimedOut);
    EXPECT_THAT(r.why.toStdString(), StartsWith("espeak-ng's voice data is damaged"));
}

TEST(VoiceCheck, FolderWithoutDataIsNotStarted) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid() && QDir(empty.path()).mkdir(QStringLiteral("espeak-ng-data")));
    const voicecheck::Result r = voicecheck::check(voicecheck::checkerPath(), empty.path());
    EXPECT_EQ(r.outcome, Outcome::NotStarted);
    EXPECT_EQ(r.why, QStringLiteral("espeak-ng did not start (espeak-ng-data missing?)"));
}

// A start on data already found fit to speak does not try it again: the verdict is kept, keyed
// on the data's files and the check itself, and a file of the data that changes is tried anew.
TEST(VoiceCheck, AKeptVerdictHoldsUntilTheDataChanges) {
    DamagedVoiceData data(QString(), 1, 1);
    ASSERT_FALSE(data.folder.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A copy of the check that the test can stop from running without changing its size or time.
    const QString checker = dir.filePath(QStringLiteral("fareboard-voice-check"));
    ASSERT_TRUE(QFile::copy(voicecheck::checkerPath(), checker));
    const QString kept = dir.filePath(QStringLiteral("cache/voice-check"));

    EXPECT_EQ(voicecheck::checkKept(checker, data.folder, kept).outcome, Outcome::Spoke);
    ASSERT_TRUE(QFileInfo::exists(kept));
    ASSERT_TRUE(QFile::setPermissions(checker, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(voicecheck::checkKept(checker, data.folder, kept).outcome, Outcome::Spoke)
        << "the kept verdict was not used: the check ran";

    // The phoneme data cut short: the key no longer fits, so the check runs (and cannot start).
    const QString phondata = data.folder + QStringLiteral("/espeak-ng-data/phondata");
    QFile original(phondata);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray half = original.read(original.size() / 2);
    original.close();
    ASSERT_TRUE(QFile::remove(phondata));
    QFile cut(phondata);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly) && cut.write(half) == half.size());
    cut.close();
    EXPECT_EQ(voicecheck::checkKept(checker, data.folder, kept).outcome, Outcome::NotRun);
    ASSERT_TRUE(
        QFile::setPermissions(checker, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_EQ(voicecheck::checkKept(checker, data.folder, kept).outcome, Outcome::Crashed);
    EXPECT_EQ(voicecheck::checkKept(checker, data.folder, kept).outcome, Outcome::Crashed)
        << "a failure is never kept";
}

TEST(VoiceCheck, MissingCheckIsNotRunAndNamed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString absent = dir.filePath(QStringLiteral("fareboard-voice-check"));
    const voicecheck::Result r = voicecheck::check(absent, {});
    EXPECT_EQ(r.outcome, Outcome::NotRun);
    EXPECT_THAT(r.why.toStdString(), HasSubstr(absent.toStdString()));
}

// The installed layout finds the check from the bin folder; a program elsewhere takes the
// build's.
TEST(VoiceCheck, CheckerIsFoundBesideTheInstalledProgramElseInTheBuild) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    const QString installed =
        QDir::cleanPath(QDir(bin).absoluteFilePath(voicecheck::installedCheckerRelative()));
    const QString build = QStringLiteral("/build/lib/fareboard/fareboard-voice-check");
    EXPECT_EQ(voicecheck::checkerPathFor(bin, voicecheck::installedCheckerRelative(), build),
              build);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(installed).path()));
    QFile file(installed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(voicecheck::checkerPathFor(bin, voicecheck::installedCheckerRelative(), build),
              installed);
    EXPECT_EQ(installed, prefix.filePath(QStringLiteral("lib/fareboard/fareboard-voice-check")));
}

// The engine itself: damaged data is refused with the check's reason, and a line spoken
// afterwards is ignored (before, it crashed the process here).
TEST(VoiceCheck, EngineRefusesDamagedDataAndSpeaksNothing) {
    const DamagedVoiceData data(QStringLiteral("phondata"), 1, 2);
    ASSERT_FALSE(data.folder.isEmpty());
    SoundMixer mixer;
    FakeSoundOutput output{mixer};
    JapaneseSpeech speech{mixer, output};
    QString why;
    EXPECT_FALSE(speech.load(&why, {}, {}, data.folder));
    EXPECT_FALSE(speech.isLoaded());
    EXPECT_THAT(why.toStdString(), StartsWith("espeak-ng's voice data is damaged"));
    speech.speak(QStringLiteral("次は市役所前です"), {});
    EXPECT_FALSE(mixer.isPlaying(JapaneseSpeech::kMixerVoice));
    EXPECT_FALSE(speech.isSynthesizing());
}

// After a refusal espeak-ng is free: whole data opens and speaks in the same process.
TEST(VoiceCheck, EngineOpensWholeDataAfterARefusal) {
    SoundMixer mixer;
    FakeSoundOutput output{mixer};
    JapaneseSpeech speech{mixer, output};
    {
        const DamagedVoiceData damaged(QStringLiteral("phontab"), 1, 4);
        ASSERT_FALSE(damaged.folder.isEmpty());
        ASSERT_FALSE(speech.load(nullptr, {}, {}, damaged.folder));
    }
    const DamagedVoiceData whole(QString(), 1, 1);
    ASSERT_FALSE(whole.folder.isEmpty());
    QString why;
    ASSERT_TRUE(speech.load(&why, {}, {}, whole.folder)) << why.toStdString();
    EXPECT_FALSE(speech.phonemes(QStringLiteral("市役所")).isEmpty());
}

} // namespace

// The English voice is checked apart: an English dictionary cut short ends its check (espeak-ng
// reads past its end) while the Japanese check on the same data speaks.
TEST(VoiceCheck, EnglishIsCheckedApartFromJapanese) {
    struct Case {
        const char* file;
        int numerator, denominator;
        Outcome japanese, english;
    };
    for (const Case& c : {Case{"", 1, 1, Outcome::Spoke, Outcome::Spoke},
                          Case{"en_dict", 1, 2, Outcome::Spoke, Outcome::Crashed}}) {
        SCOPED_TRACE(c.file);
        const DamagedVoiceData data(QString::fromLatin1(c.file), c.numerator, c.denominator);
        ASSERT_FALSE(data.folder.isEmpty());
        EXPECT_EQ(voicecheck::check(voicecheck::checkerPath(), data.folder).outcome, c.japanese);
        const voicecheck::Result en = voicecheck::check(voicecheck::checkerPath(), data.folder,
                                                        voicecheck::Language::English);
        EXPECT_EQ(en.outcome, c.english) << en.why.toStdString();
    }
}

// On such data the engine opens, without its English voice: a line given with its English
// sentence is spoken in Japanese alone, exactly as the line without one.
TEST(VoiceCheck, EngineOnDamagedEnglishDataSpeaksTheJapaneseAlone) {
    const DamagedVoiceData data(QStringLiteral("en_dict"), 1, 2);
    ASSERT_FALSE(data.folder.isEmpty());
    SoundMixer mixer;
    FakeSoundOutput output{mixer};
    JapaneseSpeech speech{mixer, output};
    QString why;
    ASSERT_TRUE(speech.load(&why, {}, {}, data.folder)) << why.toStdString();
    EXPECT_FALSE(speech.speaksEnglish());
    auto heard = [&](const QString& english) {
        output.heard.clear();
        speech.speak(QStringLiteral("次は、市役所前です。"), {}, english);
        // Pulled once made whole, so that no silence of a synthesis behind is in it.
        QElapsedTimer t;
        t.start();
        while (speech.isSynthesizing() && t.elapsed() < 10000)
            QThread::msleep(2);
        while (mixer.isPlaying(JapaneseSpeech::kMixerVoice) && output.heard.size() < 48000u * 40)
            output.pull(480);
        return output.heard;
    };
    const std::vector<float> withEnglish = heard(QStringLiteral("The next stop is Hommachi."));
    const std::vector<float> alone = heard(QString());
    EXPECT_GT(alone.size(), 48000u);
    EXPECT_EQ(withEnglish.size(), alone.size());
}
