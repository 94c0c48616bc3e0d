/*
 * Converts the settings records to the file's bytes and back, driven by one table of fields 1 to
 * 74. Each row holds an accessor that returns a pointer into a SettingsRecords, and the type of
 * that pointer alone chooses how the value is stored. Encoder and decoder walk the same table and
 * then handle the colours, the rule count and the cell rules by hand, so those two tails must stay
 * in step. Decoding stops at the first field that is cut off and returns the field's number with
 * untouched default records.
 */
#include "settings/SettingsRecords.h"

#include "settings/SettingsTable.h"

#include "reslib/Cp932.h"
#include "widgets/ChimeiScroll.h"

#include <QtEndian>

#include <limits>
#include <vector>

namespace mdlIniIoEx {

namespace {

// Both members are template arguments, so each instantiation is a plain function without captures,
// and its address fits the function pointer in FieldAt.
template <auto Record, auto Member> auto* member(SettingsRecords& r) {
    return &((r.*Record).*Member);
}
// The index is fixed at compile time as well; nothing checks it against the array's size.
template <auto Record, auto Member, size_t I> auto* element(SettingsRecords& r) {
    return &((r.*Record).*Member)[I];
}
// T is deduced from the accessor, so the member's declared type sets the stored width: changing a
// qint16 member to qint32 would shift every later field in the file. The null first pointer makes
// FieldAt call `record`.
template <typename T> FieldAt<T> record(T* (*at)(SettingsRecords&)) {
    return {nullptr, at};
}
template <auto M> const auto ctl = record(&member<&SettingsRecords::CtrlData, M>);
template <auto M, size_t I> const auto ctlAt = record(&element<&SettingsRecords::CtrlData, M, I>);
template <auto M> const auto form = record(&member<&SettingsRecords::Form, M>);

using C = CtrlDataInfo;
using F = FormInfo;

// The fields after the options. Never reorder or drop a row: the file is these fields in this
// order.
// clang-format off
const Field kStateFields[] = {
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

// Fields 1 to 65 from the settings table, by field number, then the fields above.
std::vector<Field> buildFields() {
    std::vector<Field> out;
    for (int n = 1; n <= 65; ++n) {
        // The result is dereferenced at once, so the settings table must have an option for each
        // number from 1 to 65.
        const settingstable::Setting& s = *settingstable::optionOfField(n);
        // The qint16 accessor is only a placeholder; one of the three branches below replaces it
        // with the option's real one.
        Field f{n, s.control, FieldAt<qint16>{}};
        if (const auto* at = std::get_if<qint16* (*)(OptionInfo&)>(&s.at))
            f.at = FieldAt<qint16>{*at, nullptr};
        else if (const auto* at = std::get_if<qint32* (*)(OptionInfo&)>(&s.at))
            f.at = FieldAt<qint32>{*at, nullptr};
        else
            f.at = FieldAt<QString>{std::get<QString* (*)(OptionInfo&)>(s.at), nullptr};
        out.push_back(f);
    }
    out.insert(out.end(), std::begin(kStateFields), std::end(kStateFields));
    return out;
}

const std::vector<Field>& allFields() {
    // Built once, on the first call, and kept until the program ends, so the span that fields()
    // hands out stays valid.
    static const std::vector<Field> table = buildFields();
    return table;
}

// These three have no row in the table; the decoder uses the numbers to report where a short file
// ends.
constexpr int kCustomColoursField = 75;
constexpr int kRuleCountField = 76;
constexpr int kRulesField = 77;

class Writer {
public:
    void i16(qint16 v) { put(qToLittleEndian(v)); }
    void i32(qint32 v) { put(qToLittleEndian(v)); }
    void text(const QString& s) {
        // The limit applies to the encoded bytes, not the characters. The cut comes before the
        // count is written so that the two agree: 70000 bytes become 65535, whereas the bare cast
        // would store 4464 and the reader would take the rest for the next fields.
        QByteArray bytes = reslib::toCp932(s);
        if (bytes.size() > std::numeric_limits<quint16>::max())
            bytes.truncate(std::numeric_limits<quint16>::max());
        put(qToLittleEndian(quint16(bytes.size())));
        m_out += bytes;
    }
    QByteArray bytes() const { return m_out; }

private:
    // Appends the value's memory as it lies, so callers must have swapped it to little-endian
    // already: 0x0102 goes out as 02 01.
    template <typename T> void put(T v) {
        m_out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    QByteArray m_out;
};

// Reads from a byte view; every read checks what is left and fails for good once short.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}
    bool i16(qint16& v) { return get(v); }
    bool i32(qint32& v) { return get(v); }
    bool text(QString& s) {
        // The count is checked against what is left before slicing: a count of 5 with 3 bytes
        // remaining fails and leaves `s` unchanged.
        quint16 length = 0;
        if (!get(length) || !has(length))
            return fail();
        s = reslib::fromCp932(m_bytes.sliced(m_pos, length).toByteArray());
        m_pos += length;
        return true;
    }

private:
    // `m_pos` never passes the end, so the difference cannot be negative. Once `m_ok` is false
    // every later read fails, even one that would fit.
    bool has(qsizetype n) const { return m_ok && m_bytes.size() - m_pos >= n; }
    bool fail() { return m_ok = false; }
    template <typename T> bool get(T& v) {
        if (!has(sizeof(T)))
            return fail();
        // Reads through a byte pointer, as a value after a text may start at an odd offset.
        v = qFromLittleEndian<T>(m_bytes.data() + m_pos);
        m_pos += sizeof(T);
        return true;
    }

    // Only a view: the caller's bytes must outlive the reader.
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

} // namespace

SettingsRecords firstStartRecords(const QString& today) {
    // Custom colours and cell rules keep their zeros from here.
    SettingsRecords r;
    r.Option = settingstable::defaultOptions(today);
    // The board model's own label colours (its profile sets them at every start).
    r.Option.Command5 = {0x00FFFFFF, 0x00C0FFC0, 0x00C0FFC0};
    r.CtrlData.EntryMode = 1;
    // The scroll bars start at the strip's own speed and pause.
    r.CtrlData.HScroll1 = {chimei::kSpeedDefault, chimei::kScrollStartWaitDefault};
    return r;
}

FileFailure checkDegitRule(const DegitRule& rule, qint16 keta) {
    // For `keta` 5 a Shift of 4 is taken and 5 refused, while a FillZero of 5 is still taken.
    // decodeSettings() does not call this, so the rules it returns are unchecked.
    const bool taken = rule.ZeroMode >= 0 && rule.ZeroMode <= 3 && rule.Shift >= 0 &&
                       rule.Shift < keta && rule.FillZero >= 0 && rule.FillZero <= keta;
    return taken ? FileFailure{} : invalidProperty();
}

std::span<const Field> fields() {
    return allFields();
}

QByteArray encodeSettings(const SettingsRecords& records) {
    SettingsRecords r = records; // the accessors hand out pointers into a record
    Writer w;
    for (const Field& f : allFields()) {
        std::visit(
            [&](auto at) {
                // The branch is chosen at compile time for each accessor type; what is neither a
                // text nor two bytes wide is written as i32.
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
    // From here on the size is fixed at 370 bytes: 17 colours of 4, the count of 2 and 50 rules of
    // 6.
    for (qint32 c : r.CustColors)
        w.i32(c);
    w.i16(qint16(kCellRules));
    for (const DegitRule& rule : r.DegitRules) {
        w.i16(rule.Shift);
        w.i16(rule.ZeroMode);
        w.i16(rule.FillZero);
    }
    return w.bytes();
}

SettingsReadResult decodeSettings(QByteArrayView bytes) {
    SettingsReadResult result;
    SettingsRecords& r = result.records;
    Reader in(bytes);
    // Builds a fresh result instead of returning `result`, so fields already read from a short
    // file never reach the caller.
    auto shortAt = [&](int field) {
        SettingsReadResult s;
        s.status = SettingsReadStatus::Short;
        s.field = field;
        return s;
    };
    for (const Field& f : allFields()) {
        // The reads follow the table's order, as each text's length decides where the next field
        // starts. A file of the bytes 05 00 41 ends in field 1: the count asks for 5 and one is
        // left.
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
        if (!read)
            return shortAt(f.number);
    }
    for (qint32& c : r.CustColors) {
        if (!in.i32(c))
            return shortAt(kCustomColoursField);
    }
    qint16 ruleCount = 0; // whatever it says, 50 rules follow
    if (!in.i16(ruleCount))
        return shortAt(kRuleCountField);
    // The || stops at the first failed read and keeps the order Shift, ZeroMode, FillZero in which
    // the encoder writes them.
    for (DegitRule& rule : r.DegitRules) {
        if (!in.i16(rule.Shift) || !in.i16(rule.ZeroMode) || !in.i16(rule.FillZero))
            return shortAt(kRulesField);
    }
    return result;
}

} // namespace mdlIniIoEx
