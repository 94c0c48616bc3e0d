#pragma once
// Window layouts as data. Each window writes its controls as a table of ControlDef rows that
// mirrors its layout (name, kind, parent, caption, place and size in layout units of 1/1440
// inch, initial state, look and accessible name), buildForm() creates the widgets and a Binder
// hands them to the window's members. Behaviour stays in the window's own handlers.

#include "reslib/OleColor.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <Qt>
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>

class QWidget;
struct QMetaObject;

namespace formlayout {

// Layout units per pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel, halves up, also for negative places (-60 -> -4).
constexpr int px(int twips) {
    const int n = twips + kTwipsPerPixel / 2;
    return n >= 0 ? n / kTwipsPerPixel : -((-n + kTwipsPerPixel - 1) / kTwipsPerPixel);
}

// A window place kept in layout units (the settings file). Window places are whole pixels, so
// their layout units are exact; layout units from a file go back to the nearest pixel (15 is
// odd: there is no half to round).
constexpr qint32 twipsOf(int pixels) {
    return qint32(pixels) * kTwipsPerPixel;
}
constexpr int pixelsOfPlace(qint32 twips) {
    const qint64 t = twips;
    return int(t >= 0 ? (t + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-t + kTwipsPerPixel / 2) / kTwipsPerPixel));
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
    KeyButton,    // QPushButton of a key pad whose window region cuts off its outer edge: its
                  // focus mark lies well inside
};

// Initial state bits of a row (ControlDef::flags).
namespace style {
enum : unsigned {
    Checked = 1u << 0,  // check box checked, option button selected
    Hidden = 1u << 1,   // created invisible
    Disabled = 1u << 2, // created disabled
    Bordered = 1u << 3, // label: sunken single border; frame without caption: drawn border
    Centered = 1u << 4, // label: centred text
    Filled = 1u << 5,   // opaque in ControlDef::color: a button's face, any other's background
    Wrapped = 1u << 6,  // check box, option button, label: caption drawn by CaptionText.h
};
}

// Text colour and font of a row where they are not the window's (the console's rows).
struct Look {
    std::optional<OleColor> fore = {}; // text colour
    const char* face = nullptr;        // font face as the layouts name it ("ＭＳ ゴシック")
    double points = 0;                 // with `face`
    bool bold = false;                 // with `face`
    Qt::Alignment align = {};          // a label's text; empty: as the flags say
};

struct ControlDef {
    const char* name; // object name: "Check3[0]" for an indexed control
    Kind kind;
    const char* parent; // name of the holding frame; nullptr for the window itself
    const char* caption;
    int x, y, w, h;     // layout units, relative to the parent
    unsigned flags = 0; // style:: bits
    OleColor color = 0; // face of a ColorButton; colour of a Filled control
    // What the control is, for screen readers and tests, where the caption does not say it
    // (a text box, a colour button, a list, "...").
    const char* accessible = nullptr;
    Look look = {};
};

using Controls = QHash<QString, QWidget*>;

// Creates the controls of `defs` under `window` in table order (a later row lies above an
// earlier one of the same parent) and returns them by name. A parent must come before its
// children; a parent that no earlier row makes, or a name twice, stops the program. A control's
// accessible name is the row's `accessible`, else its caption, else its object name. The
// option buttons (both kinds) of one parent form one exclusive QButtonGroup owned by that
// parent, so that the buttons of a frame inside another frame make a group of their own.
// `extraFlags` are added to the flags of every row (style::Wrapped for a window whose captions
// all wrap). Captions and accessible names are translated in the context of the class of
// `window`'s top-level window (the console's or the options window's class), the context its table
// marks them in.
Controls buildForm(QWidget* window, std::span<const ControlDef> defs, unsigned extraFlags = 0);

// Hands the controls that buildForm made to a window's members by name. Each mismatch between
// the window and its layout stops the program in every build type (qFatal with the window's
// and the control's names): a member whose control the layout lacks, a control of another
// kind than its member, and, at finish(), a control that no member took.
class Binder {
public:
    Binder(const char* window, Controls controls);

    // Adds the controls of a further table (a page of the window); a name twice is fatal.
    void add(const Controls& more);

    template <class T> void bind(T*& member, const char* name) {
        member = static_cast<T*>(take(QString::fromUtf8(name), T::staticMetaObject));
    }

    // member[i] = control "base[i]" for every index. The indexes in `gaps` are ones the
    // layout leaves out on purpose: they stay nullptr, and a control there is fatal too.
    template <class T, std::size_t N>
    void bind(std::array<T*, N>& member, const char* base,
              std::initializer_list<std::size_t> gaps = {}) {
        checkGaps(base, N, gaps);
        for (std::size_t i = 0; i < N; ++i) {
            const bool gap = std::find(gaps.begin(), gaps.end(), i) != gaps.end();
            member[i] =
                gap ? nullptr : static_cast<T*>(take(indexedName(base, i), T::staticMetaObject));
        }
    }

    // Fails for every control that no member took.
    void finish() const;

private:
    QWidget* take(const QString& name, const QMetaObject& kind);
    void checkGaps(const char* base, std::size_t size,
                   std::initializer_list<std::size_t> gaps) const;
    static QString indexedName(const char* base, std::size_t i);
    [[noreturn]] void fail(const QString& what) const;

    QByteArray m_window;
    Controls m_controls;
    QSet<QString> m_taken;
};

// Pixel rectangle of a row, for tests that walk the same table.
struct PixelRect {
    int x, y, w, h;
};
PixelRect pixelRect(const ControlDef& def);

} // namespace formlayout
