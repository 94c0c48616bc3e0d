/*
 * Turns Japanese stop names and their kana readings into English-style names. romanisedStopName
 * first romanises the whole reading as a fallback, then takes known endings off the name and the
 * reading together, from the right. What is left becomes the base, with katakana loanwords put
 * into English, and the endings are joined on again in their old order. hepburn does the kana
 * spelling for all of this, and its empty result means that a character could not be read. The
 * last three functions are separate helpers for names that start with Latin letters or hold a
 * small ヶ. The tables are built on first use and only read afterwards.
 */
#include "faredata/Romaji.h"

#include <QHash>
#include <QList>

namespace DataIo {

namespace {

constexpr char16_t kLong = u'ー';
constexpr char16_t kSmallTsu = u'っ';
constexpr char16_t kN = u'ん';

// Hiragana for katakana, ASCII for full-width digits, a space for each word separator.
QString normalised(const QString& text) {
    // Each character gives exactly one character, so a position or length in the result also holds
    // for the original text. baseWords and romanisedStopName rely on this.
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Hiragana lies 0x60 below katakana: ァ (30A1) becomes ぁ (3041). The long mark ー lies
        // outside the range and stays as it is.
        if (u >= 0x30A1 && u <= 0x30F6)
            out += QChar(char16_t(u - 0x60));
        else if (u >= u'０' && u <= u'９')
            out += QChar(char16_t(u - u'０' + u'0'));
        else if (u == u' ' || u == u'　' || u == u'・' || u == u'･')
            out += QLatin1Char(' ');
        else
            out += c;
    }
    return out;
}

const QHash<QString, QString>& syllables() {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        // Kana and romaji are paired by position, so a row must not list more romaji than it has
        // kana.
        auto row = [&](const char16_t* kana, std::initializer_list<const char*> romaji) {
            int i = 0;
            for (const char* r : romaji)
                t.insert(QString(QChar(kana[i++])), QString::fromLatin1(r));
        };
        row(u"あいうえお", {"a", "i", "u", "e", "o"});
        row(u"ぁぃぅぇぉ", {"a", "i", "u", "e", "o"});
        row(u"かきくけこ", {"ka", "ki", "ku", "ke", "ko"});
        row(u"がぎぐげご", {"ga", "gi", "gu", "ge", "go"});
        row(u"さしすせそ", {"sa", "shi", "su", "se", "so"});
        row(u"ざじずぜぞ", {"za", "ji", "zu", "ze", "zo"});
        row(u"たちつてと", {"ta", "chi", "tsu", "te", "to"});
        row(u"だぢづでど", {"da", "ji", "zu", "de", "do"});
        row(u"なにぬねの", {"na", "ni", "nu", "ne", "no"});
        row(u"はひふへほ", {"ha", "hi", "fu", "he", "ho"});
        row(u"ばびぶべぼ", {"ba", "bi", "bu", "be", "bo"});
        row(u"ぱぴぷぺぽ", {"pa", "pi", "pu", "pe", "po"});
        row(u"まみむめも", {"ma", "mi", "mu", "me", "mo"});
        row(u"やゆよゃゅょ", {"ya", "yu", "yo", "ya", "yu", "yo"});
        row(u"らりるれろ", {"ra", "ri", "ru", "re", "ro"});
        row(u"わゐゑをゎ", {"wa", "i", "e", "o", "wa"});
        // ゖ is what normalised makes of ヶ, so a ヶ in a reading comes out as "ga".
        row(u"ゔゕゖ", {"vu", "ka", "ga"});
        // Contracted sounds: the i-row kana and a small ya, yu or yo.
        const struct {
            char16_t kana;
            const char* stem;
        } yoon[] = {{u'き', "ky"}, {u'ぎ', "gy"}, {u'し', "sh"}, {u'じ', "j"},
                    {u'ち', "ch"}, {u'ぢ', "j"},  {u'に', "ny"}, {u'ひ', "hy"},
                    {u'び', "by"}, {u'ぴ', "py"}, {u'み', "my"}, {u'り', "ry"}};
        // The stem carries no vowel: "ky" and "a" give "kya", "sh" and "a" give "sha".
        for (const auto& y : yoon) {
            const char* vowels[] = {"a", "u", "o"};
            const char16_t small[] = {u'ゃ', u'ゅ', u'ょ'};
            for (int v = 0; v < 3; ++v)
                t.insert(QString(QChar(y.kana)) + QChar(small[v]),
                         QString::fromLatin1(y.stem) + QLatin1String(vowels[v]));
        }
        // Sounds of loanwords that katakana names use.
        const struct {
            const char16_t* kana;
            const char* romaji;
        } extra[] = {{u"しぇ", "she"}, {u"じぇ", "je"}, {u"ちぇ", "che"}, {u"ふぁ", "fa"},
                     {u"ふぃ", "fi"},  {u"ふぇ", "fe"}, {u"ふぉ", "fo"},  {u"てぃ", "ti"},
                     {u"でぃ", "di"},  {u"とぅ", "tu"}, {u"どぅ", "du"},  {u"うぃ", "wi"},
                     {u"うぇ", "we"},  {u"うぉ", "wo"}, {u"ゔぁ", "va"},  {u"ゔぃ", "vi"},
                     {u"ゔぇ", "ve"},  {u"ゔぉ", "vo"}, {u"つぁ", "tsa"}, {u"いぇ", "ye"}};
        for (const auto& e : extra)
            t.insert(QString::fromUtf16(e.kana), QString::fromLatin1(e.romaji));
        return t;
    }();
    return table;
}

bool isVowel(QChar c) {
    return c == u'a' || c == u'i' || c == u'u' || c == u'e' || c == u'o';
}

// The repeat mark 々 lies outside the ideograph range, so it is named on its own.
bool isKanji(QChar c) {
    return (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) || c == u'々';
}

QString capitalised(const QString& words) {
    // Only the first letter and letters after a space are raised; what follows a hyphen stays as
    // it was.
    QString out = words;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (i == 0 || out[i - 1] == u' ')
            out[i] = out[i].toUpper();
    return out;
}

// The kanji numeral (up to 九十九) or digits `text`, or 0.
int numberOf(const QString& text) {
    if (text.isEmpty())
        return 0;
    bool digits = false;
    const int n = text.toInt(&digits);
    // Digits outside 1 to 99 give 0, which the caller takes as no number.
    if (digits)
        return n > 0 && n < 100 ? n : 0;
    static const QString units = QStringLiteral("一二三四五六七八九");
    const qsizetype ten = text.indexOf(u'十');
    // An empty part gives the value passed in. An unknown character also ends as 0, because
    // indexOf returns -1 and 1 is added.
    auto unit = [&](const QString& part, int empty) {
        if (part.isEmpty())
            return empty;
        return part.size() == 1 ? int(units.indexOf(part[0])) + 1 : 0;
    };
    if (ten < 0)
        return unit(text, 0);
    // A missing tens digit counts as 1 and a missing ones digit as 0: 十五 is 15, 三十 is 30, 二十三 is
    // 23.
    const int tens = unit(text.left(ten), 1), ones = unit(text.mid(ten + 1), 0);
    if (tens <= 0 || ones < 0)
        return 0;
    return tens * 10 + ones;
}

// The kana that may read `n` (1..99) before ちょうめ, sound changes included.
QStringList kanaReadingsOf(int n) {
    // Indexed by the digit itself. Entry 0 is only a placeholder, since a zero digit is handled
    // before the list is used.
    static const QList<QStringList> unit = {
        {},
        {QStringLiteral("いち"), QStringLiteral("いっ")},
        {QStringLiteral("に")},
        {QStringLiteral("さん")},
        {QStringLiteral("よん"), QStringLiteral("し")},
        {QStringLiteral("ご")},
        {QStringLiteral("ろく"), QStringLiteral("ろっ")},
        {QStringLiteral("なな"), QStringLiteral("しち")},
        {QStringLiteral("はち"), QStringLiteral("はっ")},
        {QStringLiteral("きゅう"), QStringLiteral("きゅー"), QStringLiteral("く")}};
    const QStringList ten = {QStringLiteral("じゅう"), QStringLiteral("じゅー"),
                             QStringLiteral("じゅっ"), QStringLiteral("じっ")};
    const int tens = n / 10, ones = n % 10;
    if (tens == 0)
        return unit[ones];
    // Ten is read without a digit in front, so 1 gives one empty head; the other tens use the
    // readings of their digit.
    QStringList heads = tens == 1 ? QStringList{QString()} : unit[tens];
    QStringList out;
    for (const QString& h : heads)
        for (const QString& t : ten) {
            // The forms ending in っ occur only directly before ちょうめ, so they serve round tens but
            // are left out when a ones digit follows. For 23 this gives にじゅうさん and にじゅーさん.
            if (ones == 0)
                out << h + t;
            else if (!t.endsWith(kSmallTsu))
                for (const QString& u : unit[ones])
                    out << h + t + u;
        }
    return out;
}

// One suffix of a name: the English word, or the number of N丁目.
struct Suffix {
    // Empty for a numbered suffix; a `chome` above 0 tells the two kinds apart.
    QString word;
    int chome = 0;
};

// Takes the suffix at the end of `name` from it and its reading from the end of `kana`;
// false when the name ends in no suffix or the reading does not end as the suffix reads.
bool takeSuffix(QString& name, QString& kana, Suffix& suffix) {
    struct Known {
        const char16_t* name;
        const char16_t* kana;
        const char* word;
        bool afterOneKanji; // taken after any one kanji too (駅前)
    };
    // One kanji ending may have several rows, one for each reading and for each way to write the
    // long vowel. A 町 read まち matches no row and stays in the base.
    static const Known known[] = {{u"前", u"まえ", "mae", true},
                                  {u"駅", u"えき", "eki", true},
                                  {u"入口", u"いりぐち", "iriguchi", true},
                                  {u"通り", u"どおり", "dori", false},
                                  {u"通り", u"どーり", "dori", false},
                                  {u"通り", u"とおり", "tori", false},
                                  {u"通り", u"とーり", "tori", false},
                                  {u"通", u"どおり", "dori", false},
                                  {u"通", u"どーり", "dori", false},
                                  {u"通", u"とおり", "tori", false},
                                  {u"通", u"とーり", "tori", false},
                                  {u"町", u"ちょう", "cho", false},
                                  {u"町", u"ちょー", "cho", false}};
    for (const Known& k : known) {
        const QString n = QString::fromUtf16(k.name), r = QString::fromUtf16(k.kana);
        // After one kanji of a short reading the suffix is part of the word: 大通 Odori,
        // 本町 Honcho, but 岬町 Misaki-cho.
        const bool oneWord = !k.afterOneKanji && name.size() == n.size() + 1 && isKanji(name[0]) &&
                             kana.size() - r.size() <= 2;
        // Name and reading must both end as the row says. 大通 read おおどおり has 2 kana left before どおり
        // and stays whole; 岬町 read みさきちょう has 3 left, so 町 is taken off.
        if (name.endsWith(n) && kana.endsWith(r) && !oneWord) {
            name.chop(n.size());
            kana.chop(r.size());
            suffix = {QString::fromLatin1(k.word), 0};
            return true;
        }
    }
    const QString chome = QStringLiteral("丁目");
    if (!name.endsWith(chome))
        return false;
    // Work on a copy: the number may still fail to match, and then `kana` must be left as it was.
    QString reading = kana;
    if (reading.endsWith(QStringLiteral("ちょうめ")) ||
        reading.endsWith(QStringLiteral("ちょーめ")))
        reading.chop(4);
    else
        return false;
    static const QString numerals = QStringLiteral("一二三四五六七八九十0123456789");
    qsizetype start = name.size() - chome.size();
    // Walk back over the numeral in front of 丁目. The name is already normalised, so full-width
    // digits are ASCII here.
    while (start > 0 && numerals.contains(name[start - 1]))
        --start;
    const int n = numberOf(name.mid(start, name.size() - chome.size() - start));
    // No numeral, or one that numberOf does not accept.
    if (n == 0)
        return false;
    qsizetype digits = reading.size();
    while (digits > 0 && reading[digits - 1].isDigit())
        --digits;
    qsizetype cut = -1;
    // The reading may give the number in digits, which must then be the same number as in the
    // name. Otherwise one of the kana readings has to end it.
    if (digits < reading.size()) {
        if (reading.mid(digits).toInt() == n)
            cut = digits;
    } else {
        // `cut` becomes the start of the number in the reading; if several readings fit, the
        // longest wins.
        for (const QString& r : kanaReadingsOf(n))
            if (reading.endsWith(r))
                cut = std::min(cut < 0 ? reading.size() : cut, reading.size() - r.size());
    }
    if (cut < 0)
        return false;
    // Both texts are cut only now that everything matched. 岬町三丁目 with みさきちょうさんちょうめ leaves 岬町 and
    // みさきちょう, with the number 3.
    name.truncate(start);
    kana = reading.left(cut);
    suffix = {QString(), n};
    return true;
}

// Loanwords that stop names write in katakana, and the English operators write for them.
const QList<std::pair<QString, QString>>& loanwords() {
    // The search goes from the left, so ニュータウン is taken whole before the タウン inside it is reached.
    static const QList<std::pair<QString, QString>> table = {
        {QStringLiteral("ニュータウン"), QStringLiteral("New Town")},
        {QStringLiteral("ターミナル"), QStringLiteral("Terminal")},
        {QStringLiteral("ステーション"), QStringLiteral("Station")},
        {QStringLiteral("ショッピング"), QStringLiteral("Shopping")},
        {QStringLiteral("クリニック"), QStringLiteral("Clinic")},
        {QStringLiteral("センター"), QStringLiteral("Center")},
        {QStringLiteral("フェリー"), QStringLiteral("Ferry")},
        {QStringLiteral("トンネル"), QStringLiteral("Tunnel")},
        {QStringLiteral("ガーデン"), QStringLiteral("Garden")},
        {QStringLiteral("アパート"), QStringLiteral("Apartment")},
        {QStringLiteral("スポーツ"), QStringLiteral("Sports")},
        {QStringLiteral("マリーナ"), QStringLiteral("Marina")},
        {QStringLiteral("アリーナ"), QStringLiteral("Arena")},
        {QStringLiteral("ブリッジ"), QStringLiteral("Bridge")},
        {QStringLiteral("スクール"), QStringLiteral("School")},
        {QStringLiteral("ホテル"), QStringLiteral("Hotel")},
        {QStringLiteral("モール"), QStringLiteral("Mall")},
        {QStringLiteral("パーク"), QStringLiteral("Park")},
        {QStringLiteral("ホール"), QStringLiteral("Hall")},
        {QStringLiteral("プラザ"), QStringLiteral("Plaza")},
        {QStringLiteral("タワー"), QStringLiteral("Tower")},
        {QStringLiteral("タウン"), QStringLiteral("Town")},
        {QStringLiteral("ゴルフ"), QStringLiteral("Golf")},
        {QStringLiteral("ビーチ"), QStringLiteral("Beach")},
        {QStringLiteral("ヒルズ"), QStringLiteral("Hills")},
        {QStringLiteral("シティ"), QStringLiteral("City")},
        {QStringLiteral("ドーム"), QStringLiteral("Dome")},
        {QStringLiteral("ハイツ"), QStringLiteral("Heights")},
        {QStringLiteral("スキー"), QStringLiteral("Ski")},
        {QStringLiteral("バス"), QStringLiteral("Bus")},
        {QStringLiteral("ダム"), QStringLiteral("Dam")},
    };
    return table;
}

bool isKatakana(QChar c) {
    // The middle dot lies just past this range and so ends a katakana run.
    return (c.unicode() >= 0x30A1 && c.unicode() <= 0x30FA) || c == kLong;
}

// The katakana run `run` with its loanwords in English, each found from the left, the longest
// first; the kana between them romanised (a null text when they do not romanise). An empty
// text when no loanword is in it.
QString loanwordEnglish(const QString& run) {
    QStringList words;
    QString pending;
    bool found = false, romanised = true;
    // The kana gathered since the last loanword become one word. A single failure makes the whole
    // result null, but the scan goes on.
    auto flush = [&] {
        if (pending.isEmpty())
            return;
        const QString word = hepburn(pending);
        romanised = romanised && !word.isEmpty();
        words << capitalised(word);
        pending.clear();
    };
    // サンパーク: no loanword starts at サ or ン, so they collect in `pending`; パーク is found, and the
    // result is "San Park".
    for (qsizetype i = 0; i < run.size();) {
        const std::pair<QString, QString>* best = nullptr;
        for (const auto& entry : loanwords())
            if (run.mid(i, entry.first.size()) == entry.first &&
                (!best || entry.first.size() > best->first.size()))
                best = &entry;
        if (!best) {
            pending += run[i++];
            continue;
        }
        flush();
        words << best->second;
        found = true;
        i += best->first.size();
    }
    flush();
    if (!found)
        return {};
    return romanised ? words.join(QLatin1Char(' ')) : QString();
}

// The base of a name (the part before its suffixes) read `kana`, capitalised: a katakana run of
// the name holding a loanword, found in the reading, is written in English as a word of its
// own (室蘭フェリーターミナル: Muroran Ferry Terminal); the rest is romanised. A null text when
// the reading does not romanise.
QString baseWords(const QString& name, const QString& kana) {
    QStringList words;
    // The part of the reading before `from` is already written or replaced by English.
    qsizetype from = 0;
    auto romanise = [&](const QString& part) {
        if (part.trimmed().isEmpty())
            return true;
        const QString word = hepburn(part);
        if (word.isEmpty())
            return false;
        words << capitalised(word);
        return true;
    };
    for (qsizetype i = 0; i < name.size();) {
        if (!isKatakana(name[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < name.size() && isKatakana(name[end]))
            ++end;
        const QString run = name.mid(i, end - i);
        i = end;
        const QString english = loanwordEnglish(run);
        // A run without a loanword is not lost: its kana stay in the reading and are romanised
        // with their surroundings.
        if (english.isEmpty())
            continue;
        // The reading is in hiragana, so the run is normalised before the search. Starting at
        // `from` keeps a repeated word from matching the part already used.
        const qsizetype at = kana.indexOf(normalised(run), from);
        if (at < 0)
            continue;
        if (!romanise(kana.mid(from, at - from)))
            return {};
        words << english;
        // The run has the same length in the reading. For 室蘭フェリーターミナル it is found at 4 and is 9
        // long, so `from` becomes 13, the end of the reading.
        from = at + run.size();
    }
    if (!romanise(kana.mid(from)))
        return {};
    return words.join(QLatin1Char(' '));
}

} // namespace

QString hepburn(const QString& kana) {
    const QString text = normalised(kana);
    const QHash<QString, QString>& table = syllables();
    QString out;
    QChar lastVowel; // of the word being written, for the long vowels
    // っ and ん are held back until the next syllable, because their spelling depends on it.
    bool tsu = false, n = false;
    auto flushN = [&] {
        if (n)
            out += QLatin1Char('n');
        n = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u' ') {
            flushN();
            tsu = false;
            // Separators in a row give one space, and none at the start.
            if (!out.isEmpty() && !out.endsWith(u' '))
                out += QLatin1Char(' ');
            // Forgetting the vowel keeps an う or お that starts the next word from being dropped as
            // a long vowel.
            lastVowel = QChar();
            continue;
        }
        if (c.unicode() >= u'0' && c.unicode() <= u'9') {
            flushN();
            tsu = false;
            out += c;
            lastVowel = QChar();
            continue;
        }
        // With no syllable after it in the same word, a っ is dropped.
        if (c == kSmallTsu) {
            flushN();
            tsu = true;
            continue;
        }
        if (c == kN) {
            flushN();
            tsu = false;
            n = true;
            continue;
        }
        if (c == kLong) {
            flushN();
            tsu = false;
            // A long mark shows only after e, as in せー "sei"; after the other vowels nothing is
            // written.
            if (lastVowel == u'e')
                out += QLatin1Char('i');
            continue;
        }
        QString syllable;
        // The pair is tried first, or きゃ would be split into き and ゃ and come out as "kiya".
        if (i + 1 < text.size()) {
            const auto two = table.constFind(text.mid(i, 2));
            if (two != table.constEnd()) {
                syllable = *two;
                ++i;
            }
        }
        if (syllable.isEmpty()) {
            const auto one = table.constFind(QString(c));
            // A character without a reading, such as a kanji, makes the whole result null; callers
            // test for the empty text.
            if (one == table.constEnd())
                return {};
            syllable = *one;
        }
        // おう, おお and うう are one long vowel, written as one.
        if (!n && !tsu && syllable.size() == 1 &&
            ((lastVowel == u'o' && (syllable == u"o" || syllable == u"u")) ||
             (lastVowel == u'u' && syllable == u"u")))
            continue;
        // ん becomes m before b, m and p (しんばし "shimbashi"), n' before a vowel or y (しんいち
        // "shin'ichi"), and n elsewhere (かんだ "kanda").
        if (n) {
            const QChar next = syllable[0];
            out += next == u'b' || next == u'm' || next == u'p' ? QStringLiteral("m")
                   : isVowel(next) || next == u'y'              ? QStringLiteral("n'")
                                                                : QStringLiteral("n");
            n = false;
        }
        // っ doubles the next consonant, as in いっぽ "ippo", but is written t before ch, as in まっちゃ
        // "matcha".
        if (tsu && !isVowel(syllable[0]))
            out += syllable.startsWith(QLatin1String("ch")) ? QChar(u't') : syllable[0];
        tsu = false;
        out += syllable;
        lastVowel = isVowel(syllable.back()) ? syllable.back() : QChar();
    }
    flushN();
    return out.trimmed();
}

QString romanisedStopName(const QString& name, const QString& reading) {
    const QString fullName = normalised(name.trimmed());
    // Without a reading the name itself is read, which works only if it is written in kana.
    const QString kana =
        normalised(reading.trimmed().isEmpty() ? name.trimmed() : reading.trimmed());
    // Romanised first: a reading that fails here ends the work, and the later steps can fall back
    // on this text.
    const QString whole = hepburn(kana);
    if (whole.isEmpty())
        return {};
    QString restName = fullName, restKana = kana;
    QList<Suffix> suffixes;
    Suffix s;
    // The endings come off from the right, so each is put in front of those found before. 岬町三丁目
    // gives "cho" and then 3, and in the end "Misaki-cho 3-chome".
    while (takeSuffix(restName, restKana, s))
        suffixes.prepend(s);
    // The name and its reading must both be used up, or both be left.
    if (restName.trimmed().isEmpty() != restKana.trimmed().isEmpty())
        return capitalised(whole);
    QString base;
    const QString shin = QStringLiteral("しん");
    // Before a vowel or y, しん would be spelled "shin'". A name that starts with 新 is split there
    // instead: しんおおさか gives "Shin-Osaka".
    if (restName.startsWith(u'新') && restKana.startsWith(shin) && restKana.size() > 2 &&
        QStringLiteral("あいうえおやゆよ").contains(restKana[2])) {
        const QString rest = hepburn(restKana.mid(2));
        if (rest.isEmpty())
            return capitalised(whole);
        base = QStringLiteral("Shin-") + capitalised(rest);
    } else if (!restKana.trimmed().isEmpty()) {
        // baseWords needs the katakana of the original name, which normalised has turned into
        // hiragana. Since lengths agree, the size of `restName` cuts the original at the right
        // place.
        base = baseWords(name.trimmed().left(restName.size()), restKana);
        if (base.isEmpty())
            return capitalised(whole);
    }
    // A number follows after a space, a word after a hyphen. With no base the first word takes its
    // place with a capital: 駅前 becomes "Eki-mae".
    for (const Suffix& suffix : suffixes) {
        if (suffix.chome > 0)
            base += (base.isEmpty() ? QString() : QStringLiteral(" ")) +
                    QString::number(suffix.chome) + QStringLiteral("-chome");
        else if (base.isEmpty())
            base = capitalised(suffix.word);
        else
            base += QLatin1Char('-') + suffix.word;
    }
    return base;
}

QString leadingLatin(const QString& name, QString& rest) {
    QString latin;
    qsizetype i = 0;
    for (; i < name.size(); ++i) {
        char16_t u = name[i].unicode();
        // Full-width letters are turned into ASCII, so both forms count as Latin and come out
        // alike. The first other character, a digit included, ends the run.
        if (u >= u'Ａ' && u <= u'Ｚ')
            u = char16_t(u - u'Ａ' + u'A');
        else if (u >= u'ａ' && u <= u'ｚ')
            u = char16_t(u - u'ａ' + u'a');
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')))
            break;
        latin += QChar(u);
    }
    // `rest` is set even when the result is null, which is the case when there are no leading
    // letters or nothing follows them.
    rest = name.mid(i).trimmed();
    if (latin.isEmpty() || rest.isEmpty())
        return {};
    return latin;
}

QString withLatin(const QString& latin, const QString& restEnglish) {
    // A rest that could not be romanised makes the whole name null.
    if (restEnglish.isEmpty())
        return {};
    static const QStringList suffixWords = {QStringLiteral("Mae"),  QStringLiteral("Eki"),
                                            QStringLiteral("Dori"), QStringLiteral("Tori"),
                                            QStringLiteral("Cho"),  QStringLiteral("Iriguchi")};
    // A rest that begins with a suffix word is tied to the letters: "AB" and "Eki-mae" give
    // "AB-eki-mae". Requiring the whole word or a hyphen after it keeps "Maebashi" a separate
    // word.
    for (const QString& word : suffixWords)
        if (restEnglish == word || restEnglish.startsWith(word + QLatin1Char('-')))
            return latin + QLatin1Char('-') + restEnglish[0].toLower() + restEnglish.mid(1);
    return latin + QLatin1Char(' ') + restEnglish;
}

QString nameForReading(const QString& name) {
    QString out = name;
    // Only positions with a neighbour on both sides are looked at, so names shorter than three
    // characters come back unchanged. 自由ヶ丘 becomes 自由が丘, while a ケ next to other kana is ordinary
    // katakana and stays.
    for (qsizetype i = 1; i + 1 < out.size(); ++i)
        if ((out[i] == u'ヶ' || out[i] == u'ケ') && isKanji(out[i - 1]) && isKanji(out[i + 1]))
            out[i] = u'が';
    return out;
}

} // namespace DataIo
