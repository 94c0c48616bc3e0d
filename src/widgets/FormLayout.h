#pragma once
// Window layouts as data. Each window writes its controls as a table of ControlDef rows that
// mirrors its layout (name, kind, parent, caption, place and size in layout units of 1/1440
// inch), and buildForm() creates the widgets. Behaviour stays in the window's own handlers.

#include <QHash>
#include <QString>
#include <span>

class QWidget;

namespace formlayout {

// Layout units per pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

enum class Kind {
    Frame,        // QFrame, or QGroupBox when it has a caption
    Label,        // QLabel
    Button,       // QPushButton
    CheckBox,     // QCheckBox
    OptionButton, // QRadioButton; auto-exclusive within its parent
    TextBox,      // QLineEdit
    ComboBox,     // QComboBox, drop-down list without typing
    ListBox,      // QListWidget
    HScrollBar,   // QScrollBar, horizontal
    VScrollBar,   // QScrollBar, vertical
    Picture,      // QLabel used as a picture holder
};

struct ControlDef {
    const char* name;   // object name: "Check3[0]" for an indexed control
    Kind kind;
    const char* parent; // name of the holding frame; nullptr for the window itself
    const char* caption;
    int x, y, w, h;     // layout units, relative to the parent
};

using Controls = QHash<QString, QWidget*>;

// Creates the controls of `defs` under `window` in table order (a later row lies above an
// earlier one of the same parent) and returns them by name. A parent must come before its
// children. Each control also gets its name as accessible name.
Controls buildForm(QWidget* window, std::span<const ControlDef> defs);

// Pixel rectangle of a row, for tests that walk the same table.
struct PixelRect {
    int x, y, w, h;
};
PixelRect pixelRect(const ControlDef& def);

} // namespace formlayout
