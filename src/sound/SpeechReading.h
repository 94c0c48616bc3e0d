#pragma once
// How the speech turns an announcement line into the katakana the Japanese voice reads: the
// voice reads kana only, so every kanji word goes through MeCab (its pronunciation, feature
// field 8: 次は -> ツギワ), numbers become Japanese numbers, and a reading given in place
// (東室蘭《ひがしむろらん》) replaces the kanji before it. Only 、 and 。 are kept of the
// punctuation, as pauses. No sound here: JapaneseSpeech.h hands the result to the voice.

#include <QString>

#include <memory>

struct mecab_t;

// 0..9 999 999 999 999 999 as spoken: 3 -> サン, 10 -> ジュウ, 305 -> サンビャクゴ, 8000 ->
// ハッセン, 0 -> ゼロ.
QString japaneseNumber(quint64 value);

// `text` with its hiragana as katakana; everything else unchanged.
QString toKatakana(const QString& text);

class SpeechReader {
public:
    // The system dictionary in `dicDir` (mecab-ipadic-utf8) and, when `userDic` is not empty
    // and exists, the user dictionary built from data/speech/userdic.csv. nullptr when the
    // system dictionary does not load; `why` then says what MeCab said.
    static std::unique_ptr<SpeechReader> open(const QString& dicDir, const QString& userDic,
                                              QString* why = nullptr);
    // The system dictionary's folder (the Debian package's), and the user dictionary the build
    // made, in the program's data folder (reslib/ProgramData.h); empty when there is none.
    static QString systemDicDir();
    static QString builtUserDic();

    ~SpeechReader();
    SpeechReader(const SpeechReader&) = delete;
    SpeechReader& operator=(const SpeechReader&) = delete;

    // `text` as katakana (with 、 and 。): words MeCab does not know keep their kana and lose
    // their kanji and Latin letters, which the voice would otherwise spell out in English.
    QString read(const QString& text) const;

private:
    explicit SpeechReader(mecab_t* tagger) : m_tagger(tagger) {}
    QString readPlain(const QString& text) const;

    mecab_t* m_tagger; // MeCab's C interface, whose functions are opened at their first use
};
