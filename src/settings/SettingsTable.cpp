/*
 * Describes the program's settings as rows of one constant table and offers the checks, reads,
 * writes and defaults that work from those rows. Each row carries a plain function that, given a
 * record, returns the address of the member holding the value; the type of that function tells
 * numbers from text and the options record from the companion's. The first 65 rows are the options
 * and the rest the companion's, split by position alone. setNumber and setText store what they are
 * given, so a caller with a doubtful value asks accepts first, while takeCompanion does its own
 * checking.
 */
#include "settings/SettingsTable.h"

#include <algorithm>
#include <array>

namespace optionlists {

namespace {

// clang-format off
constexpr const char* kCombo3[] = {
    QT_TRANSLATE_NOOP("frmOption", "ゴシック体"),
    QT_TRANSLATE_NOOP("frmOption", "明朝体"),
    QT_TRANSLATE_NOOP("frmOption", "漢字はゴシック、それ以外は明朝"),
    QT_TRANSLATE_NOOP("frmOption", "漢字は明朝、それ以外はゴシック"),
    QT_TRANSLATE_NOOP("frmOption", "英数字はゴシック、それ以外は明朝"),
    // LED dot fonts, after the outline entries so that their stored positions keep meaning.
    QT_TRANSLATE_NOOP("frmOption", "ドット書体 18 ドット（ゴシック）"),
    QT_TRANSLATE_NOOP("frmOption", "ドット書体 18 ドット（明朝）"),
    QT_TRANSLATE_NOOP("frmOption", "ドット書体 16 ドット（ゴシック）"),
    QT_TRANSLATE_NOOP("frmOption", "ドット書体 16 ドット（明朝）"),
};
// The stored value is a position in this list, so a new entry belongs at the end. The dot fonts
// sit at 4 to 7 here but at 5 to 8 in kCombo3, so a position from one list does not carry over to
// the other.
constexpr const char* kCombo5[] = {
    QT_TRANSLATE_NOOP("frmOption", "すべてゴシック体"),
    QT_TRANSLATE_NOOP("frmOption", "「は」だけ明朝体"),
    QT_TRANSLATE_NOOP("frmOption", "すべて明朝体"),
    QT_TRANSLATE_NOOP("frmOption", "「は」だけゴシック体"),
    QT_TRANSLATE_NOOP("frmOption", "ドット書体 18 ドット（ゴシック）"),
    QT_TRANSLATE_NOOP("frmOption", "ドット書体 18 ドット（明朝）"),
    QT_TRANSLATE_NOOP("frmOption", "ドット書体 16 ドット（ゴシック）"),
    QT_TRANSLATE_NOOP("frmOption", "ドット書体 16 ドット（明朝）"),
};
// combo6 counts these three entries, so positions -1 to 2 are taken. A fourth entry would raise
// the bound to 3 without a change to the table row.
constexpr const char* kCombo6[] = {
    QT_TRANSLATE_NOOP("frmOption", "「次は」表示なし"),
    QT_TRANSLATE_NOOP("frmOption", "「次は」を表示（「は」が小さい）"),
    QT_TRANSLATE_NOOP("frmOption", "「次は」を表示（同じ大きさ）"),
};
// clang-format on

} // namespace

// The span views a constant array that lives as long as the program, so a caller may keep it. The
// texts are the untranslated sources: QT_TRANSLATE_NOOP only marks them for translation in the
// context "frmOption".
std::span<const char* const> combo3Entries() {
    return kCombo3;
}
std::span<const char* const> combo5Entries() {
    return kCombo5;
}
std::span<const char* const> combo6Entries() {
    return kCombo6;
}

} // namespace optionlists

namespace settingstable {

namespace {

using mdlIniIoEx::CompanionRecords;
using O = mdlIniIoEx::OptionInfo;
using R = CompanionRecords;

// M is a template argument, so each member gets its own function with nothing to capture, and its
// plain pointer can sit in a constexpr table. The return type follows the member's declared type
// and so selects the alternative of At.
template <auto M> auto* member(O& o) {
    return &(o.*M);
}
// The index is fixed at compile time along with the member, so Text2(0) and Text2(1) are reached
// by two different functions. It must lie within the member array.
template <auto M, size_t I> auto* element(O& o) {
    return &(o.*M)[I];
}
// Takes the companion's record instead of the options record, which is how takeCompanion tells the
// two sorts of row apart. The address leads to an optional, since the file may hold no value.
template <auto M> auto* kept(R& r) {
    return &(r.*M);
}

// The list lengths are functions because a List row stores a pointer to one, which highest calls
// when it needs the bound.
int labelStyles() {
    return optionlists::kLabelStyles;
}
int cells() {
    return optionlists::kCells;
}
int dataColumns() {
    return optionlists::kDataColumns;
}
// Counted from the array itself, so the range check follows the entries the window shows.
int combo3() {
    return int(optionlists::combo3Entries().size());
}
int combo5() {
    return int(optionlists::combo5Entries().size());
}
int combo6() {
    return int(optionlists::combo6Entries().size());
}

// The default company "" fails this test: an empty default stands for no company chosen and is not
// a value to be taken from a record.
bool notEmpty(const QString& text) {
    return !text.isEmpty();
}

// A feed's address or path: one line of bounded length, handed to the feed's source only.
bool isFeedSource(const QString& text) {
    // The length counts UTF-16 units: 2048 pass, 2049 do not. The character test refuses a line
    // feed (0x0A) or a tab (0x09), while a space (0x20) passes.
    return !text.isEmpty() && text.size() <= 2048 &&
           std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

// The setting holds the position, so "ON1" is 1 and the highest value taken is 2. Reordering the
// names would change what a held number means.
constexpr const char* kBacklights[] = {"OFF", "ON1", "ON2"};
// The interface's languages: Japanese, the source of its texts, then those with a translation.
constexpr const char* kLanguages[] = {"ja", "en"};
constexpr const char* kEnglishChoices[] = {"japanese", "alternate"};

// One constructor per kind, so that each row below reads as a declaration.
constexpr Setting text(int step, int field, const char* control, At at) {
    // No range and no textTaken are set, so accepts takes any text, and the default stays the
    // empty string.
    return {.control = control, .kind = Kind::Text, .at = at, .field = field, .step = step};
}
constexpr Setting caption(int step, int field, const char* control, At at) {
    return {.control = control, .kind = Kind::Caption, .at = at, .field = field, .step = step};
}
// The range 0 to 2 lets the grey state through as well as clear and checked.
constexpr Setting check(int step, int field, const char* control, At at, qint32 byDefault = 0) {
    return {.control = control,
            .kind = Kind::Check,
            .at = at,
            .field = field,
            .step = step,
            .low = 0,
            .high = 2,
            .defaultValue = byDefault};
}
// Colours are 0x00BBGGRR, with red in the lowest byte: 0x0072D2F8 is blue 0x72, green 0xD2, red
// 0xF8. No range is set, as accepts does not check colours.
constexpr Setting colour(int step, int field, const char* control, At at, qint32 byDefault) {
    return {.control = control,
            .kind = Kind::Colour,
            .at = at,
            .field = field,
            .step = step,
            .defaultValue = byDefault};
}
// The low bound -1 stands for nothing chosen. The field high stays 0 and is not used for a list;
// highest asks entries instead.
constexpr Setting list(int step, int field, const char* control, At at, int (*entries)(),
                       qint32 byDefault) {
    return {.control = control,
            .kind = Kind::List,
            .at = at,
            .field = field,
            .step = step,
            .low = -1,
            .entries = entries,
            .defaultValue = byDefault};
}
// Selected is stored as -1, not 1. Within each group of the table exactly one row passes true, so
// the defaults leave one button of every group selected.
constexpr Setting option(int step, int field, const char* control, At at, int group,
                         bool selected) {
    return {.control = control,
            .kind = Kind::Option,
            .at = at,
            .field = field,
            .group = group,
            .step = step,
            .defaultValue = selected ? -1 : 0};
}
// The field number stays 0, which makes store() answer Companion. The default may lie outside the
// range: the scale takes 1 to 3, and its default 0 means that no scale is set.
constexpr Setting number(const char* section, const char* key, const char* control, At at,
                         qint32 low, qint32 high, qint32 byDefault, bool keptFromFile = false) {
    return {.control = control,
            .kind = Kind::Number,
            .at = at,
            .section = section,
            .key = key,
            .low = low,
            .high = high,
            .defaultValue = byDefault,
            .keptFromFile = keptFromFile};
}
// The predicate must not be null, because accepts calls it for every Name row without testing it.
constexpr Setting name(const char* section, const char* key, const char* control, At at,
                       bool (*taken)(const QString&), const char* byDefault) {
    return {.control = control,
            .kind = Kind::Name,
            .at = at,
            .section = section,
            .key = key,
            .textTaken = taken,
            .defaultText = byDefault};
}
// The upper bound comes from the names: three backlight names give 0 to 2. The row keeps only a
// view of them, so they must outlive the table, as the constant arrays above do.
constexpr Setting choice(const char* section, const char* key, const char* control, At at,
                         std::span<const char* const> names, qint32 byDefault) {
    return {.control = control,
            .kind = Kind::Choice,
            .at = at,
            .section = section,
            .key = key,
            .low = 0,
            .high = qint32(names.size()) - 1,
            .names = names,
            .defaultValue = byDefault};
}

// Never reorder the options: their handlers run in this order as they are written. Never
// change a field number or a companion key: the files depend on them.
// clang-format off
constexpr Setting kSettings[] = {
    // 1. Folders, the ticket-number labels and their colours and style.
    text(1,   1, "Text2(0)",           element<&O::Text2, 0>),
    text(1,   2, "Text2(1)",           element<&O::Text2, 1>),
    check(1,  3, "Check1",             member<&O::Check1>, 1),
    colour(1, 4, "Command5(0)",        element<&O::Command5, 0>, 0x00008000),
    colour(1, 5, "Command5(1)",        element<&O::Command5, 1>, 0x0000C000),
    colour(1, 6, "Command5(2)",        element<&O::Command5, 2>, 0x00C0FFC0),
    list(1,   7, "Combo2",             member<&O::Combo2>, labelStyles, 0),
    check(1,  8, "Check2",             member<&O::Check2>),
    // 2. The panel pictures.
    option(2,  9, "Option3(0)",        element<&O::Option3, 0>, 1, true),
    option(2, 10, "Option3(1)",        element<&O::Option3, 1>, 1, false),
    option(2, 11, "Option3(7)",        element<&O::Option3, 7>, 2, true),
    option(2, 12, "Option3(6)",        element<&O::Option3, 6>, 2, false),
    option(2, 13, "Option3(3)",        element<&O::Option3, 3>, 3, true),
    option(2, 14, "Option3(2)",        element<&O::Option3, 2>, 3, false),
    option(2, 15, "Option3(4)",        element<&O::Option3, 4>, 4, true),
    option(2, 16, "Option3(5)",        element<&O::Option3, 5>, 4, false),
    text(2,   17, "txtSelectPanel(0)", element<&O::txtSelectPanel, 0>),
    text(2,   18, "txtSelectPanel(1)", element<&O::txtSelectPanel, 1>),
    text(2,   19, "txtSelectPanel(2)", element<&O::txtSelectPanel, 2>),
    // (3. The backlight again, with the pictures just taken.)
    // 4. Cell colours and information numbers.
    colour(4, 20, "Command8(0)",       element<&O::Command8, 0>, 0x00808080),
    colour(4, 21, "Command8(1)",       element<&O::Command8, 1>, 0x00969696),
    colour(4, 22, "Command8(2)",       element<&O::Command8, 2>, 0x0072D2F8),
    check(4,  23, "Check3(0)",         element<&O::Check3, 0>),
    list(4,   24, "Combo4(0)",         element<&O::Combo4, 0>, cells, 0),
    check(4,  25, "Check3(4)",         element<&O::Check3, 4>),
    check(4,  26, "Check3(1)",         element<&O::Check3, 1>),
    list(4,   27, "Combo4(1)",         element<&O::Combo4, 1>, cells, 0),
    check(4,  28, "Check3(2)",         element<&O::Check3, 2>),
    list(4,   29, "Combo4(2)",         element<&O::Combo4, 2>, cells, 0),
    check(4,  30, "Check3(3)",         element<&O::Check3, 3>),
    list(4,   31, "Combo4(4)",         element<&O::Combo4, 4>, dataColumns, 0),
    list(4,   32, "Combo4(3)",         element<&O::Combo4, 3>, cells, 0),
    // (5. The preview cell in the cell colours.)
    // 6. The stop-name strip.
    colour(6, 33, "Command9(0)",       element<&O::Command9, 0>, 0x00808080),
    colour(6, 34, "Command9(1)",       element<&O::Command9, 1>, 0x0000FFFF),
    list(6,   35, "Combo3",            member<&O::Combo3>, combo3, -1),
    check(6,  36, "Check4",            member<&O::Check4>),
    list(6,   37, "Combo6",            member<&O::Combo6>, combo6, -1),
    colour(6, 38, "Command9(2)",       element<&O::Command9, 2>, 0x0000FFFF),
    list(6,   39, "Combo5",            member<&O::Combo5>, combo5, -1),
    check(6,  40, "Check5",            member<&O::Check5>),
    // 7. Sounds.
    text(7,   41, "txtSelectSound(0)", element<&O::txtSelectSound, 0>),
    text(7,   42, "txtSelectSound(1)", element<&O::txtSelectSound, 1>),
    option(7, 45, "Option6(0)",        element<&O::Option6, 0>, 5, false),
    option(7, 46, "Option6(1)",        element<&O::Option6, 1>, 5, true),
    option(7, 43, "Option2(0)",        element<&O::Option2, 0>, 6, true),
    option(7, 44, "Option2(1)",        element<&O::Option2, 1>, 6, false),
    text(7,   47, "txtSelectSound(7)", element<&O::txtSelectSound, 7>),
    list(7,   48, "Combo1",            member<&O::Combo1>, dataColumns, 0),
    text(7,   49, "txtSelectSound(8)", element<&O::txtSelectSound, 8>),
    text(7,   50, "txtSelectSound(9)", element<&O::txtSelectSound, 9>),
    text(7,   51, "txtSelectSound(10)", element<&O::txtSelectSound, 10>),
    option(7, 54, "Option7(0)",        element<&O::Option7, 0>, 7, true),
    option(7, 55, "Option7(1)",        element<&O::Option7, 1>, 7, false),
    option(7, 52, "Option2(2)",        element<&O::Option2, 2>, 8, true),
    option(7, 53, "Option2(3)",        element<&O::Option2, 3>, 8, false),
    text(7,   56, "txtSelectSound(3)", element<&O::txtSelectSound, 3>),
    text(7,   57, "txtSelectSound(4)", element<&O::txtSelectSound, 4>),
    text(7,   58, "txtSelectSound(5)", element<&O::txtSelectSound, 5>),
    text(7,   59, "txtSelectSound(6)", element<&O::txtSelectSound, 6>),
    // 8. The ticket preview.
    check(8,  60, "chkUseSeiriPrev",   member<&O::chkUseSeiriPrev>),
    text(8,   61, "txtSeiriPlgDir",    member<&O::txtSeiriPlgDir>),
    option(8, 62, "Option4(0)",        element<&O::Option4, 0>, 9, true),
    option(8, 63, "Option4(1)",        element<&O::Option4, 1>, 9, false),
    option(8, 64, "Option4(2)",        element<&O::Option4, 2>, 9, false),
    // The date of the day the window was made; the model gives it.
    caption(8, 65, "Label10",          member<&O::Label10>),

    // The companion file. The voice is the speech component's, which has its own defaults.
    name("voice", "variant",     "speech voice",         kept<&R::voiceVariant>, isVoiceVariant, "ja"),
    number("voice", "rate",      "speech rate",          kept<&R::voiceRate>, 80, 450, 175),
    number("voice", "pitch",     "speech pitch",         kept<&R::voicePitch>, 0, 100, 50),
    number("voice", "volume",    "speech volume",        kept<&R::voiceVolume>, 0, 200, 100),
    // The console's backlight buttons Option4(0..2) and its company list Combo1.
    choice("console", "backlight", "frmCtl Option4",     kept<&R::backlight>, kBacklights, 0),
    name("console", "company",   "frmCtl Combo1",        kept<&R::company>, notEmpty, ""),
    // --scale: no line follows the desktop.
    number("display", "scale",   "--scale",              kept<&R::scale>, 1, 3, 0, true),
    // The console's language menu: no line follows the locale.
    choice("display", "language", "frmCtl language",     kept<&R::language>, kLanguages, 0),
    // The replay's lead before the first departure, in seconds.
    number("replay", "lead",     "frmReplay lead",       kept<&R::replayLead>, 0, 3600, 10),
    // The live follow's feed, the default of --realtime.
    name("realtime", "source",   "--realtime",           kept<&R::realtimeSource>, isFeedSource, ""),
    // The English names of the board and the announcements: the console's menu.
    choice("english", "board",   "frmCtl English",       kept<&R::english>, kEnglishChoices, 0),
    number("english", "seconds", "frmCtl English time",  kept<&R::englishSeconds>, 1, 30, 4),
};
// clang-format on

constexpr size_t kOptions = 65;
// Keeps first(kOptions) and subspan(kOptions) within the table, with at least one companion row
// left. It does not count the options, so adding an option row means raising kOptions too;
// otherwise the last option would be treated as a companion setting.
static_assert(std::size(kSettings) > kOptions);

} // namespace

// A position in this list is the value held by the "language" setting, because its row uses the
// same array.
std::span<const char* const> languageNames() {
    return kLanguages;
}

std::span<const Setting> settings() {
    return kSettings;
}

std::span<const Setting> options() {
    return settings().first(kOptions);
}

std::span<const Setting> companion() {
    return settings().subspan(kOptions);
}

const Setting* optionOfField(int field) {
    // Built once, at the first call, because the table is in window order and not in field order:
    // field 45 stands before field 43. Slot 0 stays null, and the extra element lets a field
    // number serve directly as the index.
    static const std::array<const Setting*, kOptions + 1> byField = [] {
        std::array<const Setting*, kOptions + 1> at{};
        for (const Setting& s : options())
            at[size_t(s.field)] = &s;
        return at;
    }();
    // The range is tested before the cast, since a negative field would turn into a huge index.
    return field >= 1 && field <= int(kOptions) ? byField[size_t(field)] : nullptr;
}

// For a list the bound is the last position, so the 12 label styles give 11. For kinds without a
// range the result is 0 and means nothing.
qint32 highest(const Setting& s) {
    return s.kind == Kind::List ? s.entries() - 1 : s.high;
}

bool accepts(const Setting& s, qint32 value) {
    switch (s.kind) {
    case Kind::Check:
    case Kind::List:
    case Kind::Number:
    case Kind::Choice:
        return value >= s.low && value <= highest(s);
    // Option buttons, colours and the text kinds have no numeric range. That at most one button of
    // a group is selected is not checked here, since a single value cannot show it.
    default:
        return true;
    }
}

bool accepts(const Setting& s, const QString& text) {
    // The kind is tested first because textTaken is null in every row that is not a Name.
    return s.kind != Kind::Name || s.textTaken(text);
}

bool holdsText(const Setting& s) {
    return s.kind == Kind::Text || s.kind == Kind::Caption || s.kind == Kind::Name;
}

// The accessors take a non-const record because setNumber shares them, hence the cast; the address
// is only read through. A 16-bit member is widened with its sign, so a selected button's -1 comes
// back as -1.
qint32 numberIn(const Setting& s, const mdlIniIoEx::OptionInfo& info) {
    auto& o = const_cast<mdlIniIoEx::OptionInfo&>(info); // read only
    if (const auto* at = std::get_if<qint16* (*)(O&)>(&s.at))
        return *(*at)(o);
    if (const auto* at = std::get_if<qint32* (*)(O&)>(&s.at))
        return *(*at)(o);
    return 0;
}

QString textIn(const Setting& s, const mdlIniIoEx::OptionInfo& info) {
    auto& o = const_cast<mdlIniIoEx::OptionInfo&>(info); // read only
    if (const auto* at = std::get_if<QString* (*)(O&)>(&s.at))
        return *(*at)(o);
    // Reached when the row's accessor leads to a number or into the companion's record.
    return QString();
}

// Does not check the range. A 16-bit member keeps only the low 16 bits, so 65535 would be read
// back as -1. A row that holds a text is left alone without notice.
void setNumber(const Setting& s, mdlIniIoEx::OptionInfo& info, qint32 value) {
    if (const auto* at = std::get_if<qint16* (*)(O&)>(&s.at))
        *(*at)(info) = qint16(value);
    else if (const auto* at = std::get_if<qint32* (*)(O&)>(&s.at))
        *(*at)(info) = value;
}

void setText(const Setting& s, mdlIniIoEx::OptionInfo& info, const QString& text) {
    if (const auto* at = std::get_if<QString* (*)(O&)>(&s.at))
        *(*at)(info) = text;
}

mdlIniIoEx::OptionInfo defaultOptions(const QString& today) {
    mdlIniIoEx::OptionInfo info;
    for (const Setting& s : options()) {
        // The choice of setter matters, because each one ignores a row of the other sort and the
        // default would be lost.
        if (holdsText(s))
            setText(s, info, QString::fromUtf8(s.defaultText));
        else
            setNumber(s, info, s.defaultValue);
    }
    // Must follow the loop, which has just set this caption to its empty default text.
    info.Label10 = today;
    return info;
}

namespace {

// Whether the value `records` holds for `s`, if any, is taken.
bool holdsTaken(const Setting& s, const CompanionRecords& records) {
    auto& r = const_cast<CompanionRecords&>(records); // read only
    if (const auto* at = std::get_if<std::optional<int>* (*)(R&)>(&s.at)) {
        const std::optional<int>& v = *(*at)(r);
        return !v || accepts(s, *v);
    }
    if (const auto* at = std::get_if<std::optional<QString>* (*)(R&)>(&s.at)) {
        const std::optional<QString>& v = *(*at)(r);
        return !v || accepts(s, *v);
    }
    // An accessor into the options record has no value in the companion's, so there is nothing to
    // refuse.
    return true;
}

} // namespace

// A single refused value makes the whole answer false, unlike takeCompanion, which drops only that
// value.
bool acceptsAll(const CompanionRecords& records) {
    return std::all_of(companion().begin(), companion().end(),
                       [&](const Setting& s) { return holdsTaken(s, records); });
}

// Works setting by setting: if `from` holds a rate of 500 and a pitch of 60, the rate is above 450
// and `into` keeps its own, while the pitch is replaced. keptFromFile plays no part here.
void takeCompanion(CompanionRecords& into, const CompanionRecords& from) {
    auto& source = const_cast<CompanionRecords&>(from); // read only
    for (const Setting& s : companion()) {
        if (!holdsTaken(s, from))
            continue;
        std::visit(
            [&](auto at) {
                // The lambda is compiled for every alternative of At, and those that take the
                // options record cannot be called with a companion record. Without this test at
                // compile time the code would not build.
                if constexpr (std::is_invocable_v<decltype(at), R&>) {
                    // An absent value must not be copied, or it would wipe the one `into` already
                    // holds.
                    if (*at(source))
                        *at(into) = *at(source);
                }
            },
            s.at);
    }
}

bool isVoiceVariant(const QString& text) {
    if (text == QLatin1String("ja"))
        return true;
    // "ja+" alone is refused, and the limit of 40 leaves at most 37 characters for the variant.
    // Past this line at least one character follows the prefix.
    if (!text.startsWith(QLatin1String("ja+")) || text.size() == 3 || text.size() > 40)
        return false;
    for (QChar c : QStringView(text).sliced(3)) {
        // The ASCII test is needed because isLetterOrNumber accepts letters of any script, kana
        // included. "ja+f2" passes, while "ja+f 2" fails at the space; dots and slashes are
        // refused too.
        if (c.unicode() > 0x7F ||
            !(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')))
            return false;
    }
    return true;
}

} // namespace settingstable
