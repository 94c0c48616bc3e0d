/*
 * Checks how Japanese text becomes katakana for speech. The sentence cases open a reader on the
 * system MeCab dictionary and the built user dictionary, and are skipped where that fails. The
 * number table calls japaneseNumber() directly and so needs no dictionary. The last case demands
 * that a failed opening names the folder it tried.
 */
#include "sound/SpeechReading.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// Opens a new reader on each call; on failure the result is null and `why` carries the reason for
// the skip message.
std::unique_ptr<SpeechReader> openReader(QString* why) {
    return SpeechReader::open(SpeechReader::systemDicDir(), SpeechReader::builtUserDic(), why);
}

struct ReadingCase {
    const char* text;
    const char* kana;
};

// Adds nothing to its base; it gives the suite its name and parameter type.
class ReadingTable : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingTable, ReadsAsKatakana) {
    QString why;
    const auto reader = openReader(&why);
    if (!reader)
        GTEST_SKIP() << "no MeCab dictionary: " << why.toStdString();
    EXPECT_EQ(reader->read(QString::fromUtf8(GetParam().text)).toStdString(), GetParam().kana);
}

// A leading zero changes how digits are read: "305" is a quantity, サンビャクゴ, while "01150" is spelt
// digit by digit. Digits parted by a space, as in "1 2", stay two numbers.
INSTANTIATE_TEST_SUITE_P(
    Speech, ReadingTable,
    ::testing::Values(
        // は as a particle is spoken ワ; punctuation other than 、。 goes.
        ReadingCase{"次は市役所前です", "ツギワシヤクショマエデス"},
        ReadingCase{"次は、市役所前です。", "ツギワ、シヤクショマエデス。"},
        // Numbers, half- and full-width, and a counter after them.
        ReadingCase{"3", "サン"}, ReadingCase{"10", "ジュウ"}, ReadingCase{"305", "サンビャクゴ"},
        ReadingCase{"３０５", "サンビャクゴ"}, ReadingCase{"3丁目", "サンチョーメ"},
        ReadingCase{"本町３丁目", "ホンマチサンチョーメ"}, ReadingCase{"1 2", "イチニ"},
        ReadingCase{"01150", "ゼロイチイチゴゼロ"},
        // A reading in place replaces the kanji before it, marks and all.
        ReadingCase{"東室蘭《ひがしむろらん》", "ヒガシムロラン"},
        ReadingCase{"次は東室蘭《ひがしむろらん》です", "ツギワヒガシムロランデス"},
        ReadingCase{"｜東室蘭駅《ヒガシムロランエキ》", "ヒガシムロランエキ"},
        // The user dictionary.
        ReadingCase{"お降り", "オオリ"}, ReadingCase{"整理券", "セイリケン"},
        ReadingCase{"両替", "リョーガエ"}, ReadingCase{"丘陵営業所", "キューリョーエイギョーショ"},
        // Unknown words keep their kana; Latin letters and unknown symbols go.
        ReadingCase{"ゆのさわ湖畔", "ユノサワコハン"}, ReadingCase{"abcです", "デス"}));

struct NumberCase {
    quint64 value;
    const char* kana;
};

class NumberTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTable, ReadsJapaneseNumber) {
    EXPECT_EQ(japaneseNumber(GetParam().value).toStdString(), GetParam().kana);
}

// The values cover the sound changes at 300, 600, 800, 3000 and 8000. A leading one is silent in
// ヒャク and セン but spoken in イチマン and イチオク. In 20340 the empty thousands and units places are
// silent.
INSTANTIATE_TEST_SUITE_P(Speech, NumberTable,
                         ::testing::Values(NumberCase{0, "ゼロ"}, NumberCase{11, "ジュウイチ"},
                                           NumberCase{100, "ヒャク"}, NumberCase{300, "サンビャク"},
                                           NumberCase{600, "ロッピャク"},
                                           NumberCase{800, "ハッピャク"}, NumberCase{1000, "セン"},
                                           NumberCase{3000, "サンゼン"},
                                           NumberCase{8000, "ハッセン"},
                                           NumberCase{10000, "イチマン"},
                                           NumberCase{20340, "ニマンサンビャクヨンジュウ"},
                                           NumberCase{100000000, "イチオク"}));

TEST(SpeechReading, KanjiSentenceLeavesNoAsciiLetters) {
    QString why;
    const auto reader = openReader(&why);
    if (!reader)
        GTEST_SKIP() << "no MeCab dictionary: " << why.toStdString();
    // Mixes full-width and half-width Latin letters, kanji, kana and digits in one sentence.
    const QString kana = reader->read(QStringLiteral("ＪＲ北浜駅からNHK前まで210円です"));
    // An empty reading would pass the next check too, so it is ruled out first.
    EXPECT_FALSE(kana.isEmpty());
    EXPECT_FALSE(kana.contains(QRegularExpression(QStringLiteral("[A-Za-zＡ-Ｚａ-ｚ一-龯]"))))
        << kana.toStdString();
}

TEST(SpeechReading, MissingDictionarySaysWhere) {
    QString why;
    EXPECT_EQ(SpeechReader::open(QStringLiteral("/nonexistent/dic"), {}, &why), nullptr);
    EXPECT_TRUE(why.contains(QStringLiteral("/nonexistent/dic"))) << why.toStdString();
}

} // namespace
