#pragma once
// Helpers for the settings file tests: files built by hand, byte by byte. The layout below
// is this test's own statement of the file (the kind of each of fields 1 to 74, then 75 to
// 77); it deliberately does not walk mdlIniIoEx::fields(), so a reordered or retyped row in the
// codec shows up as a difference in bytes.

#include "settings/SettingsRecords.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <map>
#include <string_view>

namespace settingsfixtures {

// Kinds of fields 1 to 74 in file order: t text, s i16, i i32; ten fields to a group.
inline constexpr std::string_view kKinds = "ttsiiissss" // 1-10
                                           "ssssssttti" // 11-20
                                           "iissssssss" // 21-30
                                           "ssiisssiss" // 31-40
                                           "ttsssststt" // 41-50
                                           "tsssstttts" // 51-60
                                           "tssstsiiss" // 61-70
                                           "iiii";      // 71-74
static_assert(kKinds.size() == 74);

inline constexpr int kCustomColoursField = 75;
inline constexpr int kRuleCountField = 76;
inline constexpr int kRulesField = 77;
inline constexpr int kEmptyFileSize = 548;

inline char kindOf(int field) {
    return kKinds[size_t(field - 1)];
}

// Little-endian bytes, appended field by field.
class Bytes {
public:
    Bytes& u8(int v) {
        m_bytes.append(char(v & 0xFF));
        return *this;
    }
    Bytes& i16(int v) { return u8(v).u8(v >> 8); }
    Bytes& i32(qint32 v) { return i16(v & 0xFFFF).i16(int(quint32(v) >> 16)); }
    Bytes& text(const QByteArray& cp932) { // count, then the bytes
        i16(int(cp932.size()));
        m_bytes.append(cp932);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// What a hand-built file holds; a field not named holds 0 or an empty text.
struct FileValues {
    std::map<int, qint32> numbers;   // fields of kind i16 or i32
    std::map<int, QByteArray> texts; // code page 932 bytes
    std::array<qint32, mdlIniIoEx::kCustomColours> colours{};
    int ruleCount = 50;
    std::array<mdlIniIoEx::DegitRule, mdlIniIoEx::kCellRules> rules{};
};

inline QByteArray buildFile(const FileValues& v) {
    Bytes b;
    for (int n = 1; n <= 74; ++n) {
        const auto number = v.numbers.find(n);
        const qint32 value = number == v.numbers.end() ? 0 : number->second;
        const auto text = v.texts.find(n);
        switch (kindOf(n)) {
        case 't':
            b.text(text == v.texts.end() ? QByteArray() : text->second);
            break;
        case 's':
            b.i16(value);
            break;
        default:
            b.i32(value);
        }
    }
    for (qint32 c : v.colours)
        b.i32(c);
    b.i16(v.ruleCount);
    for (const mdlIniIoEx::DegitRule& r : v.rules)
        b.i16(r.Shift).i16(r.ZeroMode).i16(r.FillZero);
    return b.bytes();
}

// Where each field ends in the file `v` describes: ends[n] is one past field n's last byte.
inline std::array<qsizetype, 78> fieldEnds(const FileValues& v) {
    std::array<qsizetype, 78> ends{};
    qsizetype at = 0;
    for (int n = 1; n <= 74; ++n) {
        const auto text = v.texts.find(n);
        switch (kindOf(n)) {
        case 't':
            at += 2 + (text == v.texts.end() ? 0 : text->second.size());
            break;
        case 's':
            at += 2;
            break;
        default:
            at += 4;
        }
        ends[size_t(n)] = at;
    }
    ends[kCustomColoursField] = at += 68;
    ends[kRuleCountField] = at += 2;
    ends[kRulesField] = at += 300;
    return ends;
}

// The field that byte `offset` of the file `file` belongs to (1..77, 78 past field 77), found by
// walking the layout and the file's own text counts.
inline int fieldAt(const QByteArray& file, qsizetype offset) {
    qsizetype at = 0;
    for (int n = 1; n <= 74; ++n) {
        qsizetype size = kindOf(n) == 'i' ? 4 : 2;
        if (kindOf(n) == 't' && at + 2 <= file.size())
            size += uchar(file[at]) | (uchar(file[at + 1]) << 8);
        if (offset < (at += size))
            return n;
    }
    const qsizetype tail[] = {68, 2, 300};
    for (int n = kCustomColoursField; n <= kRulesField; ++n) {
        if (offset < (at += tail[n - kCustomColoursField]))
            return n;
    }
    return kRulesField + 1;
}

// Passes when `actual` and `expected` are equal; otherwise names the first field in which
// their files differ.
inline ::testing::AssertionResult sameRecords(const mdlIniIoEx::SettingsRecords& actual,
                                              const mdlIniIoEx::SettingsRecords& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    const QByteArray a = mdlIniIoEx::encodeSettings(actual);
    const QByteArray e = mdlIniIoEx::encodeSettings(expected);
    qsizetype k = 0;
    while (k < a.size() && k < e.size() && a[k] == e[k])
        ++k;
    if (k == a.size() && k == e.size())
        return ::testing::AssertionFailure() << "the records differ in a member the file lacks";
    return ::testing::AssertionFailure() << "the records differ first in field " << fieldAt(e, k)
                                         << " (byte " << k << " of the expected file)";
}

// Passes when the two files are equal; otherwise names the byte and the field of `expected`
// where they part.
inline ::testing::AssertionResult sameBytes(const QByteArray& actual, const QByteArray& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    qsizetype k = 0;
    while (k < actual.size() && k < expected.size() && actual[k] == expected[k])
        ++k;
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size()
           << "; first difference at byte " << k << ", in field " << fieldAt(expected, k);
}

// A distinct value for every field: no two fields alike, low and high bytes different, some
// negative, texts of different lengths, some of them Japanese ("駅" is 89 77).
inline qint16 distinctI16(int field) {
    const int v = 0x100 * field + 0x11;
    return qint16(field % 2 ? -v : v);
}
inline qint32 distinctI32(int field) {
    const qint32 v = field * 0x01000000 + 0x00C0B0A0 + field;
    return field % 3 ? v : -v;
}
inline QString distinctText(int field) {
    QString s = QString::number(field) + QString(field % 4, QLatin1Char('x'));
    return field % 2 ? QString::fromUtf8("駅") + s : s;
}
inline QByteArray distinctTextBytes(int field) {
    QByteArray s = QByteArray::number(field) + QByteArray(field % 4, 'x');
    return field % 2 ? QByteArray("\x89\x77") + s : s;
}
inline qint32 distinctColour(int k) {
    return 0x00102030 + 0x00010101 * k;
}
inline mdlIniIoEx::DegitRule distinctRule(int k) {
    return {qint16(1000 + k), qint16(-1 - k), qint16(0x7000 + k)};
}

// The hand-built file with distinctI16/I32/Text in every field.
inline FileValues distinctValues() {
    FileValues v;
    for (int n = 1; n <= 74; ++n) {
        switch (kindOf(n)) {
        case 't':
            v.texts[n] = distinctTextBytes(n);
            break;
        case 's':
            v.numbers[n] = distinctI16(n);
            break;
        default:
            v.numbers[n] = distinctI32(n);
        }
    }
    for (int k = 0; k < mdlIniIoEx::kCustomColours; ++k)
        v.colours[size_t(k)] = distinctColour(k);
    for (int k = 0; k < mdlIniIoEx::kCellRules; ++k)
        v.rules[size_t(k)] = distinctRule(k);
    return v;
}

// The same values as distinctValues() set member by member, each control at the field the
// file stores it in.
inline mdlIniIoEx::SettingsRecords distinctRecords() {
    auto s = distinctI16;
    auto i = distinctI32;
    auto t = distinctText;
    mdlIniIoEx::SettingsRecords r;
    mdlIniIoEx::OptionInfo& o = r.Option;
    o.Text2 = {t(1), t(2)};
    o.Check1 = s(3);
    o.Command5 = {i(4), i(5), i(6)};
    o.Combo2 = s(7);
    o.Check2 = s(8);
    // Stored in the order 0, 1, 7, 6, 3, 2, 4, 5.
    o.Option3 = {s(9), s(10), s(14), s(13), s(15), s(16), s(12), s(11)};
    o.txtSelectPanel = {t(17), t(18), t(19)};
    o.Command8 = {i(20), i(21), i(22)};
    o.Check3 = {s(23), s(26), s(28), s(30), s(25)};
    o.Combo4 = {s(24), s(27), s(29), s(32), s(31)};
    o.Command9 = {i(33), i(34), i(38)};
    o.Combo3 = s(35);
    o.Check4 = s(36);
    o.Combo6 = s(37);
    o.Combo5 = s(39);
    o.Check5 = s(40);
    o.txtSelectSound = {t(41), t(42), QString(), t(56), t(57), t(58),
                        t(59), t(47), t(49),     t(50), t(51)};
    o.Option2 = {s(43), s(44), s(52), s(53)};
    o.Option6 = {s(45), s(46)};
    o.Combo1 = s(48);
    o.Option7 = {s(54), s(55)};
    o.chkUseSeiriPrev = s(60);
    o.txtSeiriPlgDir = t(61);
    o.Option4 = {s(62), s(63), s(64)};
    o.Label10 = t(65);
    r.CtrlData.EntryMode = s(66);
    r.CtrlData.HScroll1 = {i(67), i(68)};
    r.CtrlData.Check2 = s(69);
    r.CtrlData.Check4 = s(70);
    r.CtrlData.Left = i(71);
    r.CtrlData.Top = i(72);
    r.Form.Left = i(73);
    r.Form.Top = i(74);
    for (int k = 0; k < mdlIniIoEx::kCustomColours; ++k)
        r.CustColors[size_t(k)] = distinctColour(k);
    for (int k = 0; k < mdlIniIoEx::kCellRules; ++k)
        r.DegitRules[size_t(k)] = distinctRule(k);
    return r;
}

// Files on disk: true when all of `bytes` went into `path`; the whole of `path`, or empty.
inline bool saveFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
inline QByteArray fileContents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace settingsfixtures
