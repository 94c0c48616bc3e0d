#pragma once
// Window layouts as data. Each window writes its controls as a table of ControlDef rows that
// mirrors its layout (name, kind, parent, caption, place and size in layout units of 1/1440
// inch), and buildForm() creates the widgets. Behaviour stays in the window's own handlers.

#include "reslib/OleColor.h"

#include <QHash>
#include <QString>
#include <span>

class QWidget;

namespace formlayout {

// Layout units per pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel, halves up, also for negative places (-60 -> -4).
constexpr int px(int twips) {
    const int n = twips + kTwipsPerPixel / 2;
    return n >= 0 ? n / kTwipsPerPixel : -((-n + kTwipsPerPixel - 1) / kTwipsPerPixel);
}

enum class Kind {
    Frame,        // QFrame, or QGroupBox when it has a caption
    Label,        // QLabel
    Button,       // QPushButton
    CheckBox,     // QCheckBox
    OptionButton, // QRadioButton; exclusive with the other option buttons of its parent
    TextBox,      // QLineEdit
    ComboBox,     // QComboBox, drop-down list without typing
    ListBox,      // QListWidget
    HScrollBar,   // QScrollBar, horizontal
    VScrollBar,   // QScrollBar, vertical
    Picture,      // QLabel used as a picture holder
    ColorButton,  // ColorButton (widgets/FormControls.h): a button whose face is its colour
    PushOption,   // PushOptionButton: an option button drawn as a push button
    PushCheck,    // QPushButton, checkable: a check box drawn as a push button
    TextArea,     // QPlainTextEdit, several lines
    WrapButton,   // QPushButton whose caption wraps onto further lines when it is too wide
};

// Initial state bits of a row (ControlDef::flags).
namespace style {
enum : unsigned {
    Checked = 1u << 0,  // check box checked, option button selected
    Hidden = 1u << 1,   // created invisible
    Disabled = 1u << 2, // created disabled
    Bordered = 1u << 3, // label: sunken single border; frame without caption: drawn border
    Centered = 1u << 4, // label: centred text
    Filled = 1u << 5,   // label: opaque, background ControlDef::color
    Wrapped = 1u << 6,  // check box, option button, label: caption drawn by CaptionText.h
};
}

struct ControlDef {
    const char* name; // object name: "Check3[0]" for an indexed control
    Kind kind;
    const char* parent; // name of the holding frame; nullptr for the window itself
    const char* caption;
    int x, y, w, h;     // layout units, relative to the parent
    unsigned flags = 0; // style:: bits
    OleColor color = 0; // face of a ColorButton; background of a Filled label
};

using Controls = QHash<QString, QWidget*>;

// Creates the controls of `defs` under `window` in table order (a later row lies above an
// earlier one of the same parent) and returns them by name. A parent must come before its
// children. Each control also gets its name as accessible name. The option buttons (both
// kinds) of one parent form one exclusive QButtonGroup owned by that parent, so that the
// buttons of a frame inside another frame make a group of their own.
// `extraFlags` are added to the flags of every row (style::Wrapped for a window whose captions
// all wrap).
Controls buildForm(QWidget* window, std::span<const ControlDef> defs, unsigned extraFlags = 0);

// Pixel rectangle of a row, for tests that walk the same table.
struct PixelRect {
    int x, y, w, h;
};
PixelRect pixelRect(const ControlDef& def);

} // namespace formlayout
