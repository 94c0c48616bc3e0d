// The romanisation of stop names: a table of names and their readings, each with the English
// name an operator would write, and the faults that give no name at all.
#include "faredata/Romaji.h"

#include <gtest/gtest.h>

using namespace DataIo;

namespace {

struct Case {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // ASCII letters, digits and underscores only.
    const char* label;
    const char* name;
    // Hiragana or katakana. When it is empty, a name that is itself kana can still be read, as ケヤキ
    // gives Keyaki, but a name with kanji gives nothing.
    const char* reading;
    // Empty when no name can be given, for example when the reading holds Latin letters or kanji.
    const char* english;
};

// The name and its reading decide the result together. 本町 is Hommachi or Honcho depending on the
// reading, and ちょう is set off by a hyphen in Misaki-cho but not after the single kanji of Honcho.
// A suffix has to be in the reading too: 市役所前 read without まえ gives Shiyakusho, with no -mae.
const Case kCases[] = {
    {"mae", "市役所前", "しやくしょまえ", "Shiyakusho-mae"},
    {"eki_mae", "中央駅前", "ちゅうおうえきまえ", "Chuo-eki-mae"},
    {"eki_alone", "駅前", "えきまえ", "Eki-mae"},
    {"chome_kana_number", "本町１丁目", "ほんまちいっちょうめ", "Hommachi 1-chome"},
    {"chome_digit_reading", "本町1丁目", "ほんまち1ちょうめ", "Hommachi 1-chome"},
    {"chome_kanji_twelve", "北十二丁目", "きたじゅうにちょうめ", "Kita 12-chome"},
    {"chome_pronunciation", "南2丁目", "ミナミニチョーメ", "Minami 2-chome"},
    {"chome_then_mae", "緑町3丁目前", "みどりまちさんちょうめまえ", "Midorimachi 3-chome-mae"},
    {"long_ou_oo", "中央", "ちゅうおう", "Chuo"},
    {"long_bar", "東京", "トーキョー", "Tokyo"},
    {"long_oo", "大阪", "おおさか", "Osaka"},
    {"long_e_bar", "営業所前", "エーギョーショマエ", "Eigyosho-mae"},
    {"ii_kept", "新潟", "にいがた", "Niigata"},
    {"ei_kept", "英語", "えいご", "Eigo"},
    {"tsu_doubles", "札幌", "さっぽろ", "Sapporo"},
    {"tsu_tch", "八丁堀", "はっちょうぼり", "Hatchobori"},
    {"n_before_vowel", "県営", "けんえい", "Ken'ei"},
    {"n_before_y", "金曜", "きんよう", "Kin'yo"},
    {"n_before_m", "本町", "ほんまち", "Hommachi"},
    {"n_before_b", "新橋", "しんばし", "Shimbashi"},
    {"shin_prefix", "新大阪", "しんおおさか", "Shin-Osaka"},
    {"dori", "中央通り", "ちゅうおうどおり", "Chuo-dori"},
    {"dori_one_kanji", "大通", "おおどおり", "Odori"},
    {"cho", "岬町", "みさきちょう", "Misaki-cho"},
    {"cho_one_kanji", "本町", "ほんちょう", "Honcho"},
    {"ga_small_ke", "緑ヶ丘", "みどりヶおか", "Midorigaoka"},
    {"ga_katakana_reading", "緑ケ丘", "ミドリヶオカ", "Midorigaoka"},
    {"katakana_name", "バスターミナル", "", "Bus Terminal"},
    {"loanwords_after_kanji", "室蘭フェリーターミナル", "むろらんふぇりーたーみなる",
     "Muroran Ferry Terminal"},
    {"loanword_then_mae", "温泉ホテル前", "オンセンホテルマエ", "Onsen Hotel-mae"},
    {"katakana_not_a_loanword", "アクロス前", "あくろすまえ", "Akurosu-mae"},
    {"loanword_and_other_kana", "ショッピングモール・アクロス前",
     "しょっぴんぐもーる・あくろすまえ", "Shopping Mall Akurosu-mae"},
    {"katakana_name_unknown", "ケヤキ", "", "Keyaki"},
    {"katakana_ke_is_ke", "ケヤキ台", "ケヤキダイ", "Keyakidai"},
    {"v_sound", "ヴィラ", "", "Vira"},
    {"iriguchi", "公園入口", "こうえんいりぐち", "Koen-iriguchi"},
    {"suffix_not_read", "市役所前", "しやくしょ", "Shiyakusho"},
    {"words_apart", "青葉 台", "あおば　だい", "Aoba Dai"},
    {"no_reading_kanji", "市役所前", "", ""},
    {"latin_reading", "市役所前", "shiyakusho-mae", ""},
    {"kanji_in_reading", "市役所前", "市やくしょまえ", ""},
};

// GoogleTest finds this through the namespace of Case, so the two must stay together. Without it a
// failure would print the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

// Carries no state; it exists to give the parameterised test its name and its parameter type.
class Romanisation : public testing::TestWithParam<Case> {};

} // namespace

TEST_P(Romanisation, IsWrittenAsOperatorsWriteIt) {
    const Case& c = GetParam();
    // A null and an empty QString compare equal, so the rows without an English name accept
    // either.
    EXPECT_EQ(romanisedStopName(QString::fromUtf8(c.name), QString::fromUtf8(c.reading)),
              QString::fromUtf8(c.english))
        << c.name << " " << c.reading;
}

INSTANTIATE_TEST_SUITE_P(Readings, Romanisation, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // Replaces the default running number, so a single row can be picked
                             // by its label, as in
                             // Readings/Romanisation.IsWrittenAsOperatorsWriteIt/mae.
                             return std::string(info.param.label);
                         });

TEST(Hepburn, SmallTsuNAndLongVowelsInPlainKana) {
    // A small tsu doubles the next consonant but is written t before ch, and at the end of a word
    // it adds nothing. は stays ha, since kana are spelled one by one without regard to grammar,
    // and digits pass through.
    const std::pair<const char*, const char*> table[] = {
        {"きっぷ", "kippu"},   {"まっちゃ", "matcha"},
        {"あっ", "a"},         {"こんにちは", "konnichiha"},
        {"きょうと", "kyoto"}, {"ゆうき", "yuki"},
        {"ふじ", "fuji"},      {"ぢづ", "jizu"},
        {"ん", "n"},           {"2かい", "2kai"}};
    for (const auto& [kana, romaji] : table)
        EXPECT_EQ(hepburn(QString::fromUtf8(kana)), QString::fromLatin1(romaji)) << kana;
    // Text that cannot be read gives a null string, which is stricter than an empty one; one kanji
    // among the kana is enough.
    EXPECT_TRUE(hepburn(QStringLiteral("abc")).isNull());
    EXPECT_TRUE(hepburn(QString::fromUtf8("みなと町")).isNull());
}

TEST(NameForReading, KeBetweenKanjiIsReadGa) {
    // Both the small ヶ and the full-size ケ change to が when a kanji stands on each side. ケヤキ台
    // keeps its ケ because a kana follows, and ヶ丘 keeps its ヶ because nothing stands before it.
    EXPECT_EQ(nameForReading(QString::fromUtf8("緑ヶ丘")), QString::fromUtf8("緑が丘"));
    EXPECT_EQ(nameForReading(QString::fromUtf8("霞ケ関")), QString::fromUtf8("霞が関"));
    EXPECT_EQ(nameForReading(QString::fromUtf8("ケヤキ台")), QString::fromUtf8("ケヤキ台"));
    EXPECT_EQ(nameForReading(QString::fromUtf8("ヶ丘")), QString::fromUtf8("ヶ丘"));
}

TEST(LatinLetters, AreKeptAndJoinedToTheRestsEnglish) {
    QString rest;
    // Full-width letters come back as ASCII, and rest receives what follows them.
    EXPECT_EQ(leadingLatin(QString::fromUtf8("ＪＲ北浜駅"), rest), QStringLiteral("JR"));
    EXPECT_EQ(rest, QString::fromUtf8("北浜駅"));
    EXPECT_EQ(leadingLatin(QString::fromUtf8("NHK前"), rest), QStringLiteral("NHK"));
    EXPECT_EQ(rest, QString::fromUtf8("前"));
    EXPECT_TRUE(leadingLatin(QString::fromUtf8("北浜駅"), rest).isEmpty());
    EXPECT_TRUE(leadingLatin(QStringLiteral("Terminal"), rest).isEmpty());
    // A rest that is wholly a suffix is joined with a hyphen and a small letter. Kitahama-eki has
    // a name before its suffix and Maebashi merely begins with the same letters, so both follow a
    // space and keep their capital.
    EXPECT_EQ(withLatin(QStringLiteral("NHK"), QStringLiteral("Mae")), QStringLiteral("NHK-mae"));
    EXPECT_EQ(withLatin(QStringLiteral("JR"), QStringLiteral("Eki-mae")),
              QStringLiteral("JR-eki-mae"));
    EXPECT_EQ(withLatin(QStringLiteral("JR"), QStringLiteral("Kitahama-eki")),
              QStringLiteral("JR Kitahama-eki"));
    EXPECT_EQ(withLatin(QStringLiteral("JR"), QStringLiteral("Maebashi")),
              QStringLiteral("JR Maebashi"));
    // When the rest has no English, the whole name has none; JR alone would pass for a complete
    // name.
    EXPECT_TRUE(withLatin(QStringLiteral("JR"), QString()).isEmpty());
}
