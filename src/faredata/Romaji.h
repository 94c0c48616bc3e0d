#pragma once
// The English name of a stop made from its kana reading: Hepburn romanisation written the way
// bus operators write stop names on their boards and maps, not the dictionary form.
//
// - Long vowels are not marked: おう, おお, うう and ー collapse to one vowel (ちゅうおう ->
//   chuo, トーキョー -> tokyo); えい stays ei and ー after an e-sound is written i (MeCab's
//   pronunciation writes えい as エー: エーギョーショ -> eigyosho); いい stays ii. The
//   collapse is applied inside each word of the reading: where two words meet (a space or
//   ・ in the reading, or the suffixes below) vowels are not joined, since the reading alone
//   does not show a boundary inside a word.
// - っ doubles the next consonant, ch as tch (はっちょうぼり -> hatchobori); at the end of a
//   word it is dropped.
// - ん is m before b, m and p (ほんまち -> hommachi), n' before a vowel or y (けんえい ->
//   ken'ei), n elsewhere. A name that starts with 新 read しん before a vowel or y is written
//   as operators write it, "Shin-" and the rest capitalised (新大阪 -> Shin-Osaka).
// - ヶ in a reading is ga (as in 緑ヶ丘); a ヶ or ケ between kanji of a name is read が.
// - A katakana run of the name that holds a loanword of a short table (ターミナル, フェリー,
//   センター, ホテル, ...) is written in English where the reading holds the same kana, as
//   a word of its own: 室蘭フェリーターミナル Muroran Ferry Terminal. Other katakana is
//   romanised.
//
// The name's own suffixes become the operators' English words when the reading ends in their
// kana: 前 -mae, 駅 -eki, 通り or 通 -dori (or -tori), 町 read ちょう -cho, 入口 -iriguchi,
// and N丁目 " N-chome" with N taken from the name (digits of either width, or kanji
// numerals up to 99) and its reading (digits or kana, sound changes included: いっちょうめ).
// So 中央駅前 ちゅうおうえきまえ is "Chuo-eki-mae", 本町１丁目 ほんまちいっちょうめ is
// "Hommachi 1-chome", 駅前 is "Eki-mae". 通 and 町 after one kanji read in one or two kana
// stay in its word (大通 Odori, 本町 Honcho; 岬町 Misaki-cho). When the reading does not end
// as the name's suffix reads, the whole reading is one word.

#include <QString>

namespace DataIo {

// `kana` (hiragana, katakana, ー, ASCII digits and word separators) in lower-case Hepburn as
// above, words separated by one space; a null QString when it holds anything else.
QString hepburn(const QString& kana);

// The English name of stop `name` read `reading` (kana, as hepburn takes it; a kana name may
// give an empty reading, it is then its own), first letters capitalised; an empty text when
// the reading cannot be romanised.
QString romanisedStopName(const QString& name, const QString& reading);

// A name that starts with Latin letters of either width (ＪＲ北浜駅, NHK前): those letters in
// ASCII, the rest of the name in `rest`. An empty text when the name does not start with one
// or is nothing else.
QString leadingLatin(const QString& name, QString& rest);

// The English name of a name that starts with Latin letters: `latin` and the English of the
// rest joined as operators write them, a suffix word with "-" (NHK-mae), else a space (JR
// Kitahama-eki).
QString withLatin(const QString& latin, const QString& restEnglish);

// `name` as the speech's reader should read it for a romanisation: a ヶ or ケ between kanji
// as が (緑ヶ丘 -> 緑が丘), which a reader would otherwise read ケ.
QString nameForReading(const QString& name);

} // namespace DataIo
