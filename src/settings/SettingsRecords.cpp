/*
 * Converts the settings records to the bytes of the settings file and back. One table of fields
 * drives both directions for the options and window values, and the colours and digit rules follow
 * by hand-written loops that must mirror each other. Integers are little-endian, 2 or 4 bytes by
 * the field's type, and a text is a 2-byte length followed by CP932 bytes. The format has no field
 * tags, so a change of order or width on one side shifts everything after it. Decoding checks
 * lengths but not value ranges; those are left to checkDegitRule() and the options model.
 */
#include "settings/SettingsRecords.h"

#include "reslib/Cp932.h"
#include "widgets/ChimeiScroll.h"

#include <QtEndian>

#include <limits>

namespace mdlIniIoEx {

namespace {

// The member pointers are template arguments, so each instance is a plain function that fits in a
// table row. The type of the pointer it returns later selects the encoding of the field.
template <auto Record, auto Member> auto* member(SettingsRecords& r) {
    return &((r.*Record).*Member);
}
// As member(), for one element of an array member, with the index fixed at compile time.
template <auto Record, auto Member, size_t I> auto* element(SettingsRecords& r) {
    return &((r.*Record).*Member)[I];
}
// Short names for the accessors, so that a table row names just the field and, for arrays, its
// index.
template <auto M> constexpr auto opt = &member<&SettingsRecords::Option, M>;
template <auto M, size_t I> constexpr auto optAt = &element<&SettingsRecords::Option, M, I>;
template <auto M> constexpr auto ctl = &member<&SettingsRecords::CtrlData, M>;
template <auto M, size_t I> constexpr auto ctlAt = &element<&SettingsRecords::CtrlData, M, I>;
template <auto M> constexpr auto form = &member<&SettingsRecords::Form, M>;

using O = OptionInfo;
using C = CtrlDataInfo;
using F = FormInfo;

// Never reorder or drop a row: the file is these fields in this order.
// clang-format off
const Field kFields[] = {
    {1,  "Text2(0)",           optAt<&O::Text2, 0>},
    {2,  "Text2(1)",           optAt<&O::Text2, 1>},
    {3,  "Check1",             opt<&O::Check1>},
    {4,  "Command5(0)",        optAt<&O::Command5, 0>},
    {5,  "Command5(1)",        optAt<&O::Command5, 1>},
    {6,  "Command5(2)",        optAt<&O::Command5, 2>},
    {7,  "Combo2",             opt<&O::Combo2>},
    {8,  "Check2",             opt<&O::Check2>},
    {9,  "Option3(0)",         optAt<&O::Option3, 0>},
    {10, "Option3(1)",         optAt<&O::Option3, 1>},
    {11, "Option3(7)",         optAt<&O::Option3, 7>},
    {12, "Option3(6)",         optAt<&O::Option3, 6>},
    {13, "Option3(3)",         optAt<&O::Option3, 3>},
    {14, "Option3(2)",         optAt<&O::Option3, 2>},
    {15, "Option3(4)",         optAt<&O::Option3, 4>},
    {16, "Option3(5)",         optAt<&O::Option3, 5>},
    {17, "txtSelectPanel(0)",  optAt<&O::txtSelectPanel, 0>},
    {18, "txtSelectPanel(1)",  optAt<&O::txtSelectPanel, 1>},
    {19, "txtSelectPanel(2)",  optAt<&O::txtSelectPanel, 2>},
    {20, "Command8(0)",        optAt<&O::Command8, 0>},
    {21, "Command8(1)",        optAt<&O::Command8, 1>},
    {22, "Command8(2)",        optAt<&O::Command8, 2>},
    {23, "Check3(0)",          optAt<&O::Check3, 0>},
    {24, "Combo4(0)",          optAt<&O::Combo4, 0>},
    {25, "Check3(4)",          optAt<&O::Check3, 4>},
    {26, "Check3(1)",          optAt<&O::Check3, 1>},
    {27, "Combo4(1)",          optAt<&O::Combo4, 1>},
    {28, "Check3(2)",          optAt<&O::Check3, 2>},
    {29, "Combo4(2)",          optAt<&O::Combo4, 2>},
    {30, "Check3(3)",          optAt<&O::Check3, 3>},
    {31, "Combo4(4)",          optAt<&O::Combo4, 4>},
    {32, "Combo4(3)",          optAt<&O::Combo4, 3>},
    {33, "Command9(0)",        optAt<&O::Command9, 0>},
    {34, "Command9(1)",        optAt<&O::Command9, 1>},
    {35, "Combo3",             opt<&O::Combo3>},
    {36, "Check4",             opt<&O::Check4>},
    {37, "Combo6",             opt<&O::Combo6>},
    {38, "Command9(2)",        optAt<&O::Command9, 2>},
    {39, "Combo5",             opt<&O::Combo5>},
    {40, "Check5",             opt<&O::Check5>},
    {41, "txtSelectSound(0)",  optAt<&O::txtSelectSound, 0>},
    {42, "txtSelectSound(1)",  optAt<&O::txtSelectSound, 1>},
    {43, "Option2(0)",         optAt<&O::Option2, 0>},
    {44, "Option2(1)",         optAt<&O::Option2, 1>},
    {45, "Option6(0)",         optAt<&O::Option6, 0>},
    {46, "Option6(1)",         optAt<&O::Option6, 1>},
    {47, "txtSelectSound(7)",  optAt<&O::txtSelectSound, 7>},
    {48, "Combo1",             opt<&O::Combo1>},
    {49, "txtSelectSound(8)",  optAt<&O::txtSelectSound, 8>},
    {50, "txtSelectSound(9)",  optAt<&O::txtSelectSound, 9>},
    {51, "txtSelectSound(10)", optAt<&O::txtSelectSound, 10>},
    {52, "Option2(2)",         optAt<&O::Option2, 2>},
    {53, "Option2(3)",         optAt<&O::Option2, 3>},
    {54, "Option7(0)",         optAt<&O::Option7, 0>},
    {55, "Option7(1)",         optAt<&O::Option7, 1>},
    {56, "txtSelectSound(3)",  optAt<&O::txtSelectSound, 3>},
    {57, "txtSelectSound(4)",  optAt<&O::txtSelectSound, 4>},
    {58, "txtSelectSound(5)",  optAt<&O::txtSelectSound, 5>},
    {59, "txtSelectSound(6)",  optAt<&O::txtSelectSound, 6>},
    {60, "chkUseSeiriPrev",    opt<&O::chkUseSeiriPrev>},
    {61, "txtSeiriPlgDir",     opt<&O::txtSeiriPlgDir>},
    {62, "Option4(0)",         optAt<&O::Option4, 0>},
    {63, "Option4(1)",         optAt<&O::Option4, 1>},
    {64, "Option4(2)",         optAt<&O::Option4, 2>},
    {65, "Label10",            opt<&O::Label10>},
    {66, "console EntryMode",  ctl<&C::EntryMode>},
    {67, "console HScroll1(0)", ctlAt<&C::HScroll1, 0>},
    {68, "console HScroll1(1)", ctlAt<&C::HScroll1, 1>},
    {69, "console Check2",     ctl<&C::Check2>},
    {70, "console Check4",     ctl<&C::Check4>},
    {71, "console left",       ctl<&C::Left>},
    {72, "console top",        ctl<&C::Top>},
    {73, "board left",         form<&F::Left>},
    {74, "board top",          form<&F::Top>},
};
// clang-format on

constexpr int kCustomColoursField = 75;
// These numbers continue after the table's last row, 74, and serve to report where a file ended.
// All custom colours share 75 and all rules share 77, so a new table row would mean renumbering
// them.
constexpr int kRuleCountField = 76;
constexpr int kRulesField = 77;

// Appends values to one growing byte array with no padding or separators between them.
class Writer {
public:
    // Converting before the copy makes the file the same on hosts of either byte order.
    void i16(qint16 v) { put(qToLittleEndian(v)); }
    void i32(qint32 v) { put(qToLittleEndian(v)); }
    // The length counts encoded bytes, not characters: "abc" becomes 3, 0 and three bytes, while
    // two kanji take a length of 4.
    void text(const QString& s) {
        QByteArray bytes = reslib::toCp932(s);
        // The length has to fit in 16 bits. Without the cut, 65536 bytes would be announced as 0
        // and the reader would take the text itself for the next fields.
        if (bytes.size() > std::numeric_limits<quint16>::max())
            bytes.truncate(std::numeric_limits<quint16>::max());
        put(qToLittleEndian(quint16(bytes.size())));
        m_out += bytes;
    }
    QByteArray bytes() const { return m_out; }

private:
    // Copies the value's memory as it lies, so callers convert the byte order first. The
    // argument's type sets the number of bytes written.
    template <typename T> void put(T v) {
        m_out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    QByteArray m_out;
};

// Reads from a byte view; every read checks what is left and fails for good once short.
class Reader {
public:
    // Keeps a view, not a copy, so the bytes must outlive the reader.
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}
    bool i16(qint16& v) { return get(v); }
    bool i32(qint32& v) { return get(v); }
    bool text(QString& s) {
        quint16 length = 0;
        // Both the length and the whole text must be there. A length of 10 with 4 bytes left fails
        // and leaves the string untouched.
        if (!get(length) || !has(length))
            return fail();
        s = reslib::fromCp932(m_bytes.sliced(m_pos, length).toByteArray());
        m_pos += length;
        return true;
    }

private:
    // Compares with what is left instead of adding to the position, and answers false after an
    // earlier failure, which makes that failure final.
    bool has(qsizetype n) const { return m_ok && m_bytes.size() - m_pos >= n; }
    // The single = is meant: it stores false and returns it, so a read can fail in one statement.
    bool fail() { return m_ok = false; }
    template <typename T> bool get(T& v) {
        if (!has(sizeof(T)))
            return fail();
        // Fields follow texts of any length, so this address may be unaligned; qFromLittleEndian()
        // reads from such an address.
        v = qFromLittleEndian<T>(m_bytes.data() + m_pos);
        m_pos += sizeof(T);
        return true;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

} // namespace

// Fields not set here keep the initial values of the record types. Both the options model and the
// sample settings start from these records.
SettingsRecords firstStartRecords(const QString& today) {
    SettingsRecords r;
    OptionInfo& o = r.Option;
    o.Check1 = 1;
    // OptionsModel's constructor replaces these three colours with its own, so they show only
    // where the records are used directly.
    o.Command5 = {0x00FFFFFF, 0x00C0FFC0, 0x00C0FFC0};
    o.Option3 = {-1, 0, 0, -1, -1, 0, 0, -1}; // built-in pictures for all three states
    o.Command8 = {0x00808080, 0x00969696, 0x0072D2F8};
    o.Command9 = {0x00808080, 0x0000FFFF, 0x0000FFFF};
    // -1 is a list with no entry chosen; 0 would choose its first entry.
    o.Combo3 = -1;
    o.Combo6 = -1;
    o.Combo5 = -1;
    // One selected button in each of the two groups, 0 with 1 and 2 with 3.
    o.Option2 = {-1, 0, -1, 0};
    // The second button is selected, so stepSoundSynchronous() starts false, while Option7 below
    // starts preAnnouncementSynchronous() as true.
    o.Option6 = {0, -1};
    o.Option7 = {-1, 0};
    o.Option4 = {-1, 0, 0};
    o.Label10 = today;
    r.CtrlData.EntryMode = 1;
    // The scroll bars start at the strip's own speed and pause.
    r.CtrlData.HScroll1 = {chimei::kSpeedDefault, chimei::kScrollStartWaitDefault};
    return r;
}

// The limits depend on keta: with 3, Shift may be 0 to 2 and FillZero 0 to 3. With keta 0 or less
// every rule is refused, as no Shift is both at least 0 and below it.
FileFailure checkDegitRule(const DegitRule& rule, qint16 keta) {
    const bool taken = rule.ZeroMode >= 0 && rule.ZeroMode <= 3 && rule.Shift >= 0 &&
                       rule.Shift < keta && rule.FillZero >= 0 && rule.FillZero <= keta;
    return taken ? FileFailure{} : invalidProperty();
}

std::span<const Field> fields() {
    return kFields;
}

QByteArray encodeSettings(const SettingsRecords& records) {
    SettingsRecords r = records; // the accessors hand out pointers into a record
    Writer w;
    for (const Field& f : kFields) {
        // The lambda is compiled once for each pointer type. QString is tested first, so the size
        // test only has to tell 2-byte integers from 4-byte ones.
        std::visit(
            [&](auto at) {
                const auto* v = at(r);
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*v)>, QString>)
                    w.text(*v);
                else if constexpr (sizeof(*v) == 2)
                    w.i16(*v);
                else
                    w.i32(*v);
            },
            f.at);
    }
    // From here on the order is fixed by this code, not by the table, and decodeSettings() must
    // read in the same order.
    for (qint32 c : r.CustColors)
        w.i32(c);
    // Written to keep the layout; decodeSettings() reads past it without using the value.
    w.i16(qint16(kCellRules));
    // Each rule takes 6 bytes, in the order Shift, ZeroMode, FillZero.
    for (const DegitRule& rule : r.DegitRules) {
        w.i16(rule.Shift);
        w.i16(rule.ZeroMode);
        w.i16(rule.FillZero);
    }
    return w.bytes();
}

// Reads in file order and stops at the first field that is not fully there. Bytes after the last
// rule are not looked at, so a longer file still decodes.
SettingsReadResult decodeSettings(QByteArrayView bytes) {
    SettingsReadResult result;
    SettingsRecords& r = result.records;
    Reader in(bytes);
    // Builds a fresh result, so the half-filled records are dropped and the caller gets just the
    // status and the field number.
    auto shortAt = [&](int field) {
        SettingsReadResult s;
        s.status = SettingsReadStatus::Short;
        s.field = field;
        return s;
    };
    for (const Field& f : kFields) {
        // The same choice by type as in encodeSettings(); the two must agree, or every later field
        // would be read from the wrong place.
        const bool read = std::visit(
            [&](auto at) {
                auto* v = at(r);
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*v)>, QString>)
                    return in.text(*v);
                else if constexpr (sizeof(*v) == 2)
                    return in.i16(*v);
                else
                    return in.i32(*v);
            },
            f.at);
        // Empty input reports field 1; a file that ends inside the second text reports field 2.
        if (!read)
            return shortAt(f.number);
    }
    for (qint32& c : r.CustColors) {
        if (!in.i32(c))
            return shortAt(kCustomColoursField);
    }
    qint16 ruleCount = 0; // whatever it says, 50 rules follow
    // The count is read even though it is not used, because skipping it would start the rules 2
    // bytes too early.
    if (!in.i16(ruleCount))
        return shortAt(kRuleCountField);
    for (DegitRule& rule : r.DegitRules) {
        // The values are stored unchecked; a rule's range can be tested only with its keta, which
        // checkDegitRule() takes.
        if (!in.i16(rule.Shift) || !in.i16(rule.ZeroMode) || !in.i16(rule.FillZero))
            return shortAt(kRulesField);
    }
    return result;
}

} // namespace mdlIniIoEx
