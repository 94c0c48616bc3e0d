#pragma once
// Stored widget properties as one table: each row names a key, how its value is read and
// written (its Kind), the value a missing or unreadable key reads as, and how the widget's
// property is read and set. loadStored and saveStored walk the rows in order; tests walk the
// same rows. A widget keeps its table in a static storedProps() so that rows may reach private
// members; write it as
//
//     {"Speed", stored::Kind::Int16, 5, stored::get<&W::Speed>, stored::set<&W::setSpeed>},
//
// Keys are compared without regard to case; a value that equals the row's default is not
// written. No widget code here: the reading rules are plain QVariant work.

#include <QMap>
#include <QString>
#include <QVariant>
#include <span>
#include <type_traits>

namespace stored {

// How a stored value is read, and the QVariant type it is written as. The strip and the digit
// cell have always read their layouts by different rules (the strip cuts a number to size and
// reads a null value as missing, the cell reads an out-of-range number as missing), so each
// rule is a kind of its own.
enum class Kind {
    Color,        // quint32; any integer, cut to 32 bits; null is missing
    Int16,        // qint16; any integer, cut to 16 bits; null is missing
    Int32,        // qint32; any integer, cut to 32 bits; null is missing
    Bool,         // bool; a boolean, or an integer (not 0 is true); null is missing
    ColorInRange, // quint32; an integer from -2^31 to 2^32 - 1 (a null number reads as 0)
    Int16InRange, // qint16; an integer from -2^15 to 2^15 - 1 (a null number reads as 0)
    AnyBool,      // bool; an integer (not 0 is true), else whatever QVariant::toBool makes of it
    // Kept as it is: a number, a boolean, a text, or a value whose text reads as a number; any
    // other value that has a text, as its text. Only a value held as a number equal to the
    // default counts as the default.
    NumberOrText,
};

// The value `stored` reads as under `kind`, as a QVariant of the kind's type; `missing` (in the
// kind's type) when it is absent or unreadable.
QVariant read(Kind kind, const QVariant& stored, const QVariant& missing);
// `value` in the QVariant type `kind` writes.
QVariant written(Kind kind, const QVariant& value);
// True when `value` equals `missing` as `kind` compares them, so that it is not written.
bool isDefault(Kind kind, const QVariant& value, const QVariant& missing);
// The layout's values by lower-case key.
QMap<QString, QVariant> byLowerKey(const QMap<QString, QVariant>& layout);

template <class W> struct Prop {
    const char* key;
    Kind kind;
    // What a missing or unreadable key reads as; a value equal to it is not written.
    QVariant missing;
    QVariant (*get)(const W&);
    // Receives a QVariant of the kind's type.
    void (*set)(W&, const QVariant&);
};

// The widget class of a pointer to member, and the value type of a setter and of a field.
template <class M> struct MemberOf;
template <class T, class W> struct MemberOf<T W::*> { using Widget = W; };
template <auto M> using WidgetOf = typename MemberOf<decltype(M)>::Widget;

template <class W, class T> std::decay_t<T> argumentOf(void (W::*)(T));
template <class W, class T> T fieldOf(T W::*);

// Reads the property through its getter.
template <auto Getter> QVariant get(const WidgetOf<Getter>& w) {
    return QVariant::fromValue((w.*Getter)());
}

// Sets the property through its setter, with the setter's checks and effects.
template <auto Setter> void set(WidgetOf<Setter>& w, const QVariant& v) {
    (w.*Setter)(v.value<decltype(argumentOf(Setter))>());
}

// Stores the value straight into the member, without the setter's checks and effects; through
// Check (a function of the value) when one is given.
template <auto Member, auto Check = nullptr> void assign(WidgetOf<Member>& w, const QVariant& v) {
    const auto value = v.value<decltype(fieldOf(Member))>();
    if constexpr (std::is_null_pointer_v<decltype(Check)>)
        w.*Member = value;
    else
        w.*Member = Check(value);
}

// Sets every row's property, in table order, from `layout`.
template <class W>
void loadStored(W& w, std::type_identity_t<std::span<const Prop<W>>> table,
                const QMap<QString, QVariant>& layout) {
    const QMap<QString, QVariant> values = byLowerKey(layout);
    for (const Prop<W>& p : table)
        p.set(w, read(p.kind, values.value(QString::fromLatin1(p.key).toLower()), p.missing));
}

// Every row's property that differs from its default, under the row's key.
template <class W>
QMap<QString, QVariant> saveStored(const W& w,
                                   std::type_identity_t<std::span<const Prop<W>>> table) {
    QMap<QString, QVariant> out;
    for (const Prop<W>& p : table) {
        const QVariant v = p.get(w);
        if (!isDefault(p.kind, v, p.missing))
            out.insert(QString::fromLatin1(p.key), written(p.kind, v));
    }
    return out;
}

} // namespace stored
