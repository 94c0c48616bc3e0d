#include "widgets/FormLayout.h"

#include "reslib/Fonts.h"
#include "widgets/FormControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <utility>

namespace formlayout {

namespace {

// A dotted rectangle `inset` pixels inside the button, in its caption colour, while the focus
// is on it and the window shows focus marks (after the first use of the keyboard, as the
// style's own controls do). The style's mark lies on the edge, which the key pad's rounded
// regions cut off and which vanishes against a yellow face.
void drawFocusMark(QPainter& p, const QStyleOptionButton& opt, int inset) {
    if (!(opt.state & QStyle::State_HasFocus) || !(opt.state & QStyle::State_KeyboardFocusChange))
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(opt.palette.color(QPalette::ButtonText), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // drawRect() with a one-pixel pen reaches one pixel past the rectangle's width and height,
    // hence the extra -1. With inset 3 on a button 40 pixels wide the lines fall on columns 3 and
    // 36, leaving three free on either side.
    p.drawRect(opt.rect.adjusted(inset, inset, -inset - 1, -inset - 1));
    p.restore();
}

// A push button whose caption breaks into lines (between any two Japanese characters, or at
// spaces) when it does not fit its width, as the layouts' narrow buttons need.
class WrapPushButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString caption = opt.text;
        opt.text.clear();
        p.drawControl(QStyle::CE_PushButton, opt);
        QRect textRect = rect().adjusted(3, 2, -3, -2);
        if (isDown() || isChecked())
            textRect.translate(1, 1);
        p.drawItemText(textRect, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(),
                       caption, QPalette::ButtonText);
        drawFocusMark(p, opt, 3);
    }
};

// A key of a key pad: only its inner part shows (the window region leaves out two pixels
// around it), so the focus mark is drawn inside that part.
class KeyButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        QPainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        drawFocusMark(p, opt, 4);
    }
};

// Wrapped picks another class for labels, check boxes and option buttons and changes nothing for
// the other kinds. A text box or text area takes the caption as its first content; lists, scroll
// bars and pictures ignore it.
QWidget* create(Kind kind, const QString& caption, QWidget* parent, unsigned flags) {
    switch (kind) {
    case Kind::Frame:
        // A border without a caption still needs the group box, since a fresh QFrame draws no
        // frame.
        if (!caption.isEmpty() || (flags & style::Bordered))
            return new QGroupBox(caption, parent);
        return new QFrame(parent);
    case Kind::Label: {
        const bool wrapped = flags & style::Wrapped;
        QLabel* label = wrapped ? new CaptionLabel(caption, parent) : new QLabel(caption, parent);
        if (flags & style::Bordered)
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Wrapped text is centred across but still starts at the top; unwrapped text is centred
        // both ways.
        if (flags & style::Centered)
            label->setAlignment(wrapped ? (Qt::AlignHCenter | Qt::AlignTop) : Qt::AlignCenter);
        return label;
    }
    case Kind::Button:
        return new QPushButton(caption, parent);
    case Kind::CheckBox:
        if (flags & style::Wrapped)
            return new WrapCheckBox(caption, parent);
        return new QCheckBox(caption, parent);
    case Kind::OptionButton:
        if (flags & style::Wrapped)
            return new WrapRadioButton(caption, parent);
        return new QRadioButton(caption, parent);
    case Kind::TextBox:
        return new QLineEdit(caption, parent);
    case Kind::ComboBox:
        return new QComboBox(parent);
    case Kind::ListBox:
        return new QListWidget(parent);
    case Kind::HScrollBar:
        return new QScrollBar(Qt::Horizontal, parent);
    case Kind::VScrollBar:
        return new QScrollBar(Qt::Vertical, parent);
    case Kind::Picture:
        return new QLabel(parent);
    case Kind::ColorButton:
        return new ColorButton(parent);
    case Kind::PushOption:
        return new PushOptionButton(caption, parent);
    case Kind::PushCheck: {
        auto* button = new QPushButton(caption, parent);
        button->setCheckable(true);
        return button;
    }
    case Kind::WrapButton:
        return new WrapPushButton(caption, parent);
    case Kind::KeyButton:
        return new KeyButton(caption, parent);
    case Kind::TextArea:
        return new QPlainTextEdit(caption, parent);
    }
    return new QWidget(parent);
}

// Colours and font of a row. A button's colours are its face and caption; any other control's
// are its background and text, set in the roles the control itself draws in, so that the
// controls inside a frame keep their own.
void applyLook(QWidget* w, const ControlDef& def, unsigned flags) {
    // True for the push button classes, ColorButton included, but not for radio buttons and check
    // boxes, which do not derive from QPushButton and so get WindowText and Window.
    const bool isButton = qobject_cast<QPushButton*>(w) != nullptr;
    // A ColorButton's def.color is its value and reaches it through setFaceColor(), so it must not
    // tint the palette as well.
    const bool filled = (flags & style::Filled) && !qobject_cast<ColorButton*>(w);
    if (def.look.fore || filled) {
        QPalette pal = w->palette();
        if (def.look.fore)
            pal.setColor(isButton ? QPalette::ButtonText : QPalette::WindowText,
                         toQColor(*def.look.fore));
        if (filled)
            pal.setColor(isButton ? QPalette::Button : QPalette::Window, toQColor(def.color));
        // For a label or frame the Window colour alone is not enough: its parent shows through
        // until autofill is switched on below.
        w->setPalette(pal);
        if (filled && !isButton)
            w->setAutoFillBackground(true);
    }
    if (def.look.face)
        w->setFont(
            fonts::specFont(QString::fromUtf8(def.look.face), def.look.points, def.look.bold));
    if (auto* label = qobject_cast<QLabel*>(w); label && def.look.align)
        label->setAlignment(def.look.align);
}

// Initial state of a row that is more than geometry and caption.
void applyState(QWidget* w, const ControlDef& def, unsigned flags) {
    // An option button is already in its exclusive group here, so checking it unchecks an earlier
    // one: of two Checked rows with the same parent, the later wins.
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && (flags & style::Checked))
        button->setChecked(true);
    if (auto* colour = qobject_cast<ColorButton*>(w))
        colour->setFaceColor(def.color);
    applyLook(w, def, flags);
    if (flags & style::Disabled)
        w->setEnabled(false);
    if (flags & style::Hidden)
        w->setVisible(false);
}

// A row's text in the interface's language: its table marks it for translation in the context
// of the window's class (QT_TRANSLATE_NOOP("frmCtl", ...)); untranslated, the text itself.
QString shown(const char* context, const char* text) {
    return text ? QCoreApplication::translate(context, text) : QString();
}

QString accessibleName(const char* context, const ControlDef& def, const QString& caption,
                       const QString& name) {
    if (def.accessible)
        return shown(context, def.accessible);
    const QString said = caption.simplified(); // also folds the layouts' full-width spaces
    return said.isEmpty() ? name : said;
}

} // namespace

// Each value is rounded by itself, so a right edge can differ from the rounded sum: x = 22 and w =
// 22 give 1 + 1 = 2, while px(44) is 3.
PixelRect pixelRect(const ControlDef& def) {
    return {px(def.x), px(def.y), px(def.w), px(def.h)};
}

Controls buildForm(QWidget* window, std::span<const ControlDef> defs, unsigned extraFlags) {
    Controls controls;
    QHash<QWidget*, QButtonGroup*> groups;
    const char* const context = window->window()->metaObject()->className();
    for (const ControlDef& def : defs) {
        const QString name = QString::fromUtf8(def.name);
        if (controls.contains(name))
            qFatal("buildForm: the layout has two rows named \"%s\"", def.name);
        QWidget* parent = window;
        if (def.parent) {
            parent = controls.value(QString::fromUtf8(def.parent), nullptr);
            if (!parent)
                qFatal("buildForm: \"%s\" lies on \"%s\", which no earlier row makes", def.name,
                       def.parent);
        }
        const QString caption = shown(context, def.caption);
        const unsigned flags = def.flags | extraFlags;
        QWidget* w = create(def.kind, caption, parent, flags);
        if (def.kind == Kind::OptionButton || def.kind == Kind::PushOption) {
            QButtonGroup*& group = groups[parent];
            if (!group)
                group = new QButtonGroup(parent);
            group->addButton(static_cast<QAbstractButton*>(w));
        }
        w->setObjectName(name);
        w->setAccessibleName(accessibleName(context, def, caption, name));
        const PixelRect r = pixelRect(def);
        w->setGeometry(r.x, r.y, r.w, r.h);
        w->raise();
        applyState(w, def, flags);
        controls.insert(name, w);
    }
    return controls;
}

Binder::Binder(const char* window, Controls controls)
    : m_window(window), m_controls(std::move(controls)) {}

void Binder::add(const Controls& more) {
    for (auto it = more.cbegin(); it != more.cend(); ++it) {
        if (m_controls.contains(it.key()))
            fail(QStringLiteral("two controls are named \"%1\"").arg(it.key()));
        m_controls.insert(it.key(), it.value());
    }
}

QWidget* Binder::take(const QString& name, const QMetaObject& kind) {
    QWidget* w = m_controls.value(name, nullptr);
    if (!w)
        fail(QStringLiteral("the layout has no control \"%1\"").arg(name));
    // Makes the static_cast in bind() valid. cast() accepts the kind or a class derived from it,
    // so a QLabel member can take a CaptionLabel. WrapPushButton and KeyButton have no meta-object
    // of their own and count as QPushButton.
    if (!kind.cast(w))
        fail(QStringLiteral("control \"%1\" is a %2, not a %3")
                 .arg(name, QLatin1String(w->metaObject()->className()),
                      QLatin1String(kind.className())));
    m_taken.insert(name);
    return w;
}

void Binder::checkGaps(const char* base, std::size_t size,
                       std::initializer_list<std::size_t> gaps) const {
    for (std::size_t i : gaps) {
        const QString name = indexedName(base, i);
        // Indexes run from 0 to size - 1: with four members a gap of 4 fails here, while 3 goes on
        // to the check below.
        if (i >= size)
            fail(QStringLiteral("gap \"%1\" lies beyond the %2 members").arg(name).arg(size));
        if (m_controls.contains(name))
            fail(QStringLiteral("\"%1\" is left out as a gap, but the layout has it").arg(name));
    }
}

// Has to give exactly the spelling of the table's names: base "Check3" with 0 gives "Check3[0]".
QString Binder::indexedName(const char* base, std::size_t i) {
    return QStringLiteral("%1[%2]").arg(QString::fromUtf8(base)).arg(i);
}

void Binder::finish() const {
    // Leftovers are gathered first, so that one stop names them all.
    QStringList untaken;
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        if (!m_taken.contains(it.key()))
            untaken.append(QStringLiteral("\"%1\"").arg(it.key()));
    }
    if (!untaken.isEmpty()) {
        // QHash has no fixed order; sorting keeps the message the same from run to run.
        untaken.sort();
        fail(QStringLiteral("no member takes control %1").arg(untaken.join(QStringLiteral(", "))));
    }
}

// qFatal() does not return, so the checks need no return of their own: take() relies on this
// before it uses w.
void Binder::fail(const QString& what) const {
    qFatal("%s: %s", m_window.constData(), qPrintable(what));
}

} // namespace formlayout
