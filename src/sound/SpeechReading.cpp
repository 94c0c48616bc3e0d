/*
 * Turns Japanese text into the katakana to be spoken. read() cuts the text at readings given in 《》
 * and passes what lies between them to readPlain(), which lets MeCab split it into words and takes
 * their pronunciations from the dictionary. Digit runs are gathered across words and go through
 * readDigits() to japaneseNumber(). A reader comes from open(), which gives null when no tagger
 * can be made, and it owns that tagger until it is destroyed.
 */
#include "sound/SpeechReading.h"

#include "reslib/ProgramData.h"

#include <QFileInfo>
#include <QStringList>

#include <mecab.h>

#include <algorithm>
#include <vector>

namespace {

// Zero is empty here because a zero place is not spoken inside a number: 20 is ニジュウ with nothing
// after it.
const char* const kDigit[] = {"",   "イチ", "ニ",   "サン", "ヨン",
                              "ゴ", "ロク", "ナナ", "ハチ", "キュウ"};
const char* const kDigitAlone[] = {"ゼロ", "イチ", "ニ",   "サン", "ヨン",
                                   "ゴ",   "ロク", "ナナ", "ハチ", "キュウ"};

// 1..9999; the sound changes of 300, 600, 800, 3000 and 8000, and 100, 1000 without イチ.
QString belowTenThousand(int n) {
    // For example 3608 gives サンゼン, ロッピャク, nothing for the tens, then ハチ.
    QString s;
    const int thousands = n / 1000, hundreds = n / 100 % 10, tens = n / 10 % 10, ones = n % 10;
    if (thousands == 1)
        s += u"セン";
    else if (thousands == 3)
        s += u"サンゼン";
    else if (thousands == 8)
        s += u"ハッセン";
    else if (thousands)
        s += QString::fromUtf8(kDigit[thousands]) + QStringLiteral("セン");
    if (hundreds == 1)
        s += u"ヒャク";
    else if (hundreds == 3)
        s += u"サンビャク";
    else if (hundreds == 6)
        s += u"ロッピャク";
    else if (hundreds == 8)
        s += u"ハッピャク";
    else if (hundreds)
        s += QString::fromUtf8(kDigit[hundreds]) + QStringLiteral("ヒャク");
    if (tens == 1)
        s += u"ジュウ";
    else if (tens)
        s += QString::fromUtf8(kDigit[tens]) + QStringLiteral("ジュウ");
    s += QString::fromUtf8(kDigit[ones]);
    return s;
}

// Just ASCII and full-width digits, the two ranges digitValue() can convert; QChar::isDigit()
// would let other scripts through.
bool isDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= QChar(0xFF10) && c <= QChar(0xFF19));
}

int digitValue(QChar c) {
    return c.unicode() >= 0xFF10 ? c.unicode() - 0xFF10 : c.unicode() - u'0';
}

// Besides the ideographs this takes 々, ヶ and 〆, so that 霞ヶ関 counts as one base. Either half of a
// surrogate pair counts too, which keeps rarer kanji whole.
bool isKanji(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || u == 0x3005 ||
           u == 0x30F6 || u == 0x3006 || c.isSurrogate();
}

bool isKana(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC;
}

// A run of digits: a Japanese number, or digit by digit when it starts with 0 (a route
// number such as 01150) or is too long to be a count.
QString readDigits(const QString& digits) {
    // Nineteen digits always fit a quint64, twenty may not. A lone 0 goes on to japaneseNumber(),
    // which says ゼロ.
    if (digits.size() > 19 || (digits.size() > 1 && digitValue(digits[0]) == 0)) {
        QString s;
        for (QChar c : digits)
            s += QString::fromUtf8(kDigitAlone[digitValue(c)]);
        return s;
    }
    quint64 value = 0;
    for (QChar c : digits)
        value = value * 10 + quint64(digitValue(c));
    return japaneseNumber(value);
}

} // namespace

// Works from the lowest four digits upwards, putting each group in front of those before it. 10000
// has a zero low group, which is skipped, and then 1 with マン: イチマン. The largest quint64 has twenty
// digits, so the five group names suffice.
QString japaneseNumber(quint64 value) {
    if (value == 0)
        return QStringLiteral("ゼロ");
    static const char* const kGroup[] = {"", "マン", "オク", "チョウ", "ケイ"};
    QString s;
    int group = 0;
    for (quint64 v = value; v > 0; v /= 10000, ++group) {
        const int part = int(v % 10000);
        if (part)
            s.prepend(belowTenThousand(part) + QString::fromUtf8(kGroup[group]));
    }
    return s;
}

// Hiragana lie 0x60 below their katakana: あ (0x3042) becomes ア (0x30A2). Other characters stay as
// they are.
QString toKatakana(const QString& text) {
    QString s = text;
    for (QChar& c : s)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(char16_t(c.unicode() + 0x60));
    return s;
}

QString SpeechReader::systemDicDir() {
    return QString::fromUtf8(FAREBOARD_MECAB_DICDIR);
}

// Empty when there is no data folder, which open() takes as having no user dictionary.
QString SpeechReader::builtUserDic() {
    const QString data = programdata::dataFolder();
    return data.isEmpty() ? QString() : data + QStringLiteral("/speech/userdic.dic");
}

std::unique_ptr<SpeechReader> SpeechReader::open(const QString& dicDir, const QString& userDic,
                                                 QString* why) {
    if (!QFileInfo::exists(dicDir + QStringLiteral("/sys.dic"))) {
        if (why)
            *why = QStringLiteral("no MeCab dictionary in %1 (mecab-ipadic-utf8)").arg(dicDir);
        return nullptr;
    }
    std::vector<QByteArray> args{"fareboard", "-d", dicDir.toLocal8Bit()};
    // The user dictionary is optional: when its file is absent, the reader opens with the system
    // dictionary alone.
    if (!userDic.isEmpty() && QFileInfo::exists(userDic)) {
        args.push_back("-u");
        args.push_back(userDic.toLocal8Bit());
    }
    // The pointers lead into the arrays in args, so they are gathered once args is complete, and
    // args must outlive the mecab_new() call.
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    mecab_t* tagger = mecab_new(int(argv.size()), argv.data());
    if (!tagger) {
        // With no tagger to ask, a null argument fetches the error of the failed mecab_new().
        if (why)
            *why = QStringLiteral("MeCab: ") + QString::fromUtf8(mecab_strerror(nullptr));
        return nullptr;
    }
    return std::unique_ptr<SpeechReader>(new SpeechReader(tagger));
}

SpeechReader::~SpeechReader() {
    mecab_destroy(m_tagger);
}

// In 霞ヶ関《かすみがせき》駅 the three characters before 《 are dropped from plain, カスミガセキ is added in their
// place, and 駅 is left for readPlain(). A 《 with no 》 after it is treated as ordinary text.
QString SpeechReader::read(const QString& text) const {
    QString out, plain;
    // An index into plain, not into text, so it must be reset whenever plain is cleared; -1 means
    // no mark.
    qsizetype baseStart = -1; // where ｜ marked the start of the words a reading replaces
    auto flush = [&] {
        out += readPlain(plain);
        plain.clear();
        baseStart = -1;
    };
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u'｜' || c == u'|') {
            baseStart = plain.size();
            ++i;
        } else if (c == u'《' && text.indexOf(u'》', i) > i) {
            const qsizetype close = text.indexOf(u'》', i);
            qsizetype from = baseStart;
            // Without a mark, the reading replaces the unbroken run of kanji just before it; kana
            // or letters end the run.
            if (from < 0) {
                from = plain.size();
                while (from > 0 && isKanji(plain[from - 1]))
                    --from;
            }
            plain.truncate(from);
            // The text ahead of the base has to be read out before the given reading is added, or
            // the two would change places.
            flush();
            out += toKatakana(text.mid(i + 1, close - i - 1));
            i = close + 1;
        } else {
            plain += c;
            ++i;
        }
    }
    flush();
    return out;
}

QString SpeechReader::readPlain(const QString& text) const {
    if (text.isEmpty())
        return {};
    // Full-width digits as ASCII: ipadic knows each full-width digit as a word of its own,
    // which would cut １０ into イチ and ゼロ; ASCII digits come as one unknown number.
    QString plain = text;
    for (QChar& c : plain)
        if (isDigit(c))
            c = QChar(char16_t(u'0' + digitValue(c)));
    const QByteArray utf8 = plain.toUtf8();
    QString out, digits;
    // Called before anything else is added to out, so that a number keeps its place among the
    // words.
    auto flushDigits = [&] {
        if (!digits.isEmpty())
            out += readDigits(digits);
        digits.clear();
    };
    // The nodes belong to the tagger and last until its next parse; their surfaces point into
    // utf8, which must stay alive through the loop. A null result skips the loop.
    for (const mecab_node_t* node =
             mecab_sparse_tonode2(m_tagger, utf8.constData(), size_t(utf8.size()));
         node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        if (node->rlength != node->length)
            flushDigits(); // white space before the word: 3 5 are two numbers
        // The surface is not null-terminated, so its length has to be passed.
        const QString surface = QString::fromUtf8(node->surface, node->length);
        if (std::all_of(surface.begin(), surface.end(), isDigit)) {
            digits += surface; // 3丁目 stays one phrase, so 丁目 reads チョーメ after it
            continue;
        }
        flushDigits();
        const QStringList feature = QString::fromUtf8(node->feature).split(u',');
        // Commas and full stops become pauses. ！ and ？ are matched by their surface because ipadic
        // does not class them as 句点. Other symbols are left unspoken.
        if (feature.value(0) == u"記号") {
            if (feature.value(1) == u"読点")
                out += u'、';
            else if (feature.value(1) == u"句点" || surface == u"！" || surface == u"？")
                out += u'。';
            continue;
        }
        // Field 8 in ipadic is the pronunciation, not the spelling in kana: 東京 gives トーキョー, where
        // field 7 has トウキョウ.
        if (feature.size() > 8 && feature[8] != u"*") {
            out += feature[8];
            continue;
        }
        // A word without a pronunciation, such as one unknown to the dictionary, is read from its
        // own kana; its kanji and Latin letters are dropped.
        for (QChar ch : toKatakana(surface))
            if (isKana(ch))
                out += ch;
    }
    // A number at the very end has no later word to flush it.
    flushDigits();
    return out;
}
