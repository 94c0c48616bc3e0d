#pragma once
// Every setting of the program, declared once: the options of the settings file (its fields 1
// to 65, OptionInfo) and those of its companion (CompanionFile.h). Each entry names its kind,
// its range, its default, the control it stands for and where it is stored. Everything that
// moves settings walks this table: the settings file's byte form (SettingsRecords.cpp), the
// companion's reader and writer, the options model's taking and refusing of values
// (OptionsModel.h) and the options window's binding (options/frmOption_info.cpp). No widgets.
//
// The options come in the order the window's controls take them, which is not the file's:
// writing a check box or an option button runs its handler, and some handlers rely on what was
// written before them. The companion's settings follow, in the order of their lines.

#include "settings/CompanionFile.h"
#include "settings/SettingsRecords.h"

#include <QString>

#include <optional>
#include <span>
#include <variant>

namespace optionlists {
// Entries of the lists whose entries are fixed: Combo3 (strip font), Combo5 (prefix font),
// Combo6 (prefix mode). The window shows them; the model checks positions against them.
std::span<const char* const> combo3Entries();
std::span<const char* const> combo5Entries();
std::span<const char* const> combo6Entries();
// Combo2 (label style), Combo4[0..3] (cells), Combo4[4] and Combo1 (data columns).
inline constexpr int kLabelStyles = 12;
inline constexpr int kCells = 50;
inline constexpr int kDataColumns = 150;
} // namespace optionlists

namespace settingstable {

enum class Kind {
    Check,   // a check box: 0 clear, 1 checked, 2 grey
    Option,  // an option button: -1 selected, 0 not; at most one of its group selected
    List,    // a list position: -1 (nothing chosen) up to the list's last entry
    Colour,  // a colour button's face colour, 0x00BBGGRR
    Text,    // a text box's text
    Caption, // a label's caption
    Number,  // a whole number from low to high
    Choice,  // one of a few names, held as its position among them
    Name,    // a text that `textTaken` accepts
};

enum class Store { SettingsFile, Companion };

// Where a setting is held: a member of the options record or of the companion's record.
using At = std::variant<qint16* (*)(mdlIniIoEx::OptionInfo&), qint32* (*)(mdlIniIoEx::OptionInfo&),
                        QString* (*)(mdlIniIoEx::OptionInfo&),
                        std::optional<int>* (*)(mdlIniIoEx::CompanionRecords&),
                        std::optional<QString>* (*)(mdlIniIoEx::CompanionRecords&)>;

struct Setting {
    const char* control; // the control it stands for, as the window names it: "Check3(0)"
    Kind kind;
    At at;
    // The settings file's field (1..65), or the companion's section and key.
    int field = 0;
    const char* section = nullptr;
    const char* key = nullptr;
    // Option buttons: their exclusive group (1 up); the others 0.
    int group = 0;
    // The step of the window's taking (1 to 8) an option belongs to; 0 for the companion.
    int step = 0;
    // Check and Number: the range. Choice: 0 to the number of names - 1.
    qint32 low = 0;
    qint32 high = 0;
    int (*entries)() = nullptr;                  // List: how many entries the list has
    std::span<const char* const> names{};        // Choice: the names, as the file holds them
    bool (*textTaken)(const QString&) = nullptr; // Name: whether a text is taken
    // The value of a first start, as the window is laid out; for the companion, the value the
    // program follows while the file holds none (none stored at all: nullopt).
    qint32 defaultValue = 0;
    const char* defaultText = "";
    // Set by the command line, not by the run: a save keeps the file's value.
    bool keptFromFile = false;

    Store store() const { return field > 0 ? Store::SettingsFile : Store::Companion; }
};

// All settings: the options first, in the order the window takes them, then the companion's.
std::span<const Setting> settings();

// The interface's languages by their codes as the companion file names them: "ja", the
// language of the program's own texts, first, then each that has a translation ("en").
std::span<const char* const> languageNames();
// The settings file's options (65 entries) and the companion's settings.
std::span<const Setting> options();
std::span<const Setting> companion();

// The option held in the settings file's field `field` (1..65); nullptr for another field.
const Setting* optionOfField(int field);

// The window takes the options of the steps up to this one before it shows the panel
// pictures again (the backlight is due once they are all taken).
inline constexpr int kPictureStep = 2;
// After this step the window's preview cell takes the cell colours just written.
inline constexpr int kCellColourStep = 4;

// Whether a number is taken for the setting: Check 0..2, List -1..entries-1, Number and Choice
// low..high; option buttons, colours and texts take any number.
bool accepts(const Setting& setting, qint32 value);
// Whether a text is taken: Name by its `textTaken`; any other text kind takes any text.
bool accepts(const Setting& setting, const QString& text);

// The highest number a setting takes (the last list position for a list).
qint32 highest(const Setting& setting);

// Whether the setting holds a text (Text, Caption, Name) rather than a number.
bool holdsText(const Setting& setting);

// An option's value in an options record, and its value written into one. A number of a text
// option, or a text of a number option, is 0 or empty and is not written.
qint32 numberIn(const Setting& option, const mdlIniIoEx::OptionInfo& info);
QString textIn(const Setting& option, const mdlIniIoEx::OptionInfo& info);
void setNumber(const Setting& option, mdlIniIoEx::OptionInfo& info, qint32 value);
void setText(const Setting& option, mdlIniIoEx::OptionInfo& info, const QString& text);

// The options as the window is laid out, with the fixed ticket date `today`.
mdlIniIoEx::OptionInfo defaultOptions(const QString& today);

// Whether every value `records` holds is taken by its setting.
bool acceptsAll(const mdlIniIoEx::CompanionRecords& records);
// Each value `from` holds that its setting takes replaces the one in `into`; the others stay.
void takeCompanion(mdlIniIoEx::CompanionRecords& into, const mdlIniIoEx::CompanionRecords& from);

// espeak-ng's Japanese voice and its variants: "ja", "ja+f2", "ja+announcer".
bool isVoiceVariant(const QString& text);

} // namespace settingstable
