#pragma once
// Values for walking the settings table: for every setting one that is not its default (and
// differs from the other settings' where its kind allows), and the values each kind refuses.

#include "settings/SettingsTable.h"

#include <QString>

#include <string>
#include <vector>

namespace tablevalues {

using settingstable::Kind;
using settingstable::Setting;

inline const QString kToday = QStringLiteral("2008/01/05");

// An option's value as text, for comparing and for naming it in a failure.
inline std::string shown(const Setting& s, const mdlIniIoEx::OptionInfo& o) {
    return (settingstable::holdsText(s) ? settingstable::textIn(s, o)
                                        : QString::number(settingstable::numberIn(s, o)))
        .toStdString();
}

// Every option changed from the window's defaults. Option buttons: in each group the button
// after the one selected by default is selected instead, so that each group keeps one.
inline mdlIniIoEx::OptionInfo changedOptions() {
    const mdlIniIoEx::OptionInfo defaults = settingstable::defaultOptions(kToday);
    mdlIniIoEx::OptionInfo o = defaults;
    const auto table = settingstable::options();
    for (size_t k = 0; k < table.size(); ++k) {
        const Setting& s = table[k];
        const qint32 byDefault = s.defaultValue;
        switch (s.kind) {
        case Kind::Check:
            settingstable::setNumber(s, o, byDefault == 0 ? 1 + s.field % 2 : 0);
            break;
        case Kind::List: {
            const qint32 entries = s.entries();
            qint32 v = (s.field * 7) % entries;
            if (v == byDefault)
                v = (v + 1) % entries;
            settingstable::setNumber(s, o, v);
            break;
        }
        case Kind::Colour:
            settingstable::setNumber(s, o, 0x00102030 + s.field * 0x00010307);
            break;
        case Kind::Text:
            settingstable::setText(s, o, QStringLiteral("/設定/%1～").arg(s.field));
            break;
        case Kind::Caption:
            settingstable::setText(s, o, QStringLiteral("2031/12/%1").arg(s.field % 28 + 1));
            break;
        case Kind::Option: {
            // The group's buttons in table order; select the one after the default.
            std::vector<const Setting*> group;
            for (const Setting& other : table) {
                if (other.kind == Kind::Option && other.group == s.group)
                    group.push_back(&other);
            }
            size_t selected = 0;
            for (size_t i = 0; i < group.size(); ++i) {
                if (group[i]->defaultValue != 0)
                    selected = (i + 1) % group.size();
            }
            settingstable::setNumber(s, o, group[selected] == &s ? -1 : 0);
            break;
        }
        default:
            break;
        }
    }
    return o;
}

// Every companion setting held, none at its default.
inline mdlIniIoEx::CompanionRecords changedCompanion() {
    mdlIniIoEx::CompanionRecords r;
    for (const Setting& s : settingstable::companion()) {
        std::visit(
            [&](auto at) {
                if constexpr (std::is_invocable_v<decltype(at), mdlIniIoEx::CompanionRecords&>) {
                    using Held = std::remove_cvref_t<decltype(**at(r))>;
                    if constexpr (std::is_same_v<Held, QString>)
                        *at(r) = s.defaultText == QStringLiteral("ja")
                                     ? QStringLiteral("ja+f3")
                                     : QStringLiteral("東西バス ～%1").arg(s.key);
                    else
                        *at(r) = s.defaultValue != s.high ? s.high : s.low;
                }
            },
            s.at);
    }
    return r;
}

// The numbers a setting refuses, beyond either end of its range; none for a kind that takes
// any number.
inline std::vector<qint32> refusedNumbers(const Setting& s) {
    switch (s.kind) {
    case Kind::Check:
    case Kind::List:
    case Kind::Number:
    case Kind::Choice:
        return {s.low - 1, settingstable::highest(s) + 1};
    default:
        return {};
    }
}

// The texts a setting refuses.
inline std::vector<QString> refusedTexts(const Setting& s) {
    if (s.kind != Kind::Name)
        return {};
    std::vector<QString> texts{QString()};
    if (s.defaultText == QStringLiteral("ja"))
        texts.insert(texts.end(), {QStringLiteral("en"), QStringLiteral("ja+../x")});
    return texts;
}

// A name for a table entry fit for a test's name: "Check3(0)" becomes "Check3_0".
inline std::string testName(const Setting& s) {
    std::string out;
    for (const char* c = s.control; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)))
            out += *c;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out + (s.key ? std::string("_") + s.key : std::string());
}

} // namespace tablevalues
