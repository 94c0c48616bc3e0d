#include "widgets/FormLayout.h"

#include "widgets/FormControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace formlayout {

namespace {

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
    }
};

QWidget* create(Kind kind, const QString& caption, QWidget* parent, unsigned flags) {
    switch (kind) {
    case Kind::Frame:
        if (!caption.isEmpty() || (flags & style::Bordered))
            return new QGroupBox(caption, parent);
        return new QFrame(parent);
    case Kind::Label: {
        const bool wrapped = flags & style::Wrapped;
        QLabel* label = wrapped ? new CaptionLabel(caption, parent) : new QLabel(caption, parent);
        if (flags & style::Bordered)
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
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
    case Kind::TextArea:
        return new QPlainTextEdit(caption, parent);
    }
    return new QWidget(parent);
}

// Initial state of a row that is more than geometry and caption.
void applyState(QWidget* w, const ControlDef& def, unsigned flags) {
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && (flags & style::Checked))
        button->setChecked(true);
    if (auto* colour = qobject_cast<ColorButton*>(w))
        colour->setFaceColor(def.color);
    if (def.kind == Kind::Label && (flags & style::Filled)) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, toQColor(def.color));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
    if (flags & style::Disabled)
        w->setEnabled(false);
    if (flags & style::Hidden)
        w->setVisible(false);
}

} // namespace

PixelRect pixelRect(const ControlDef& def) {
    return {px(def.x), px(def.y), px(def.w), px(def.h)};
}

Controls buildForm(QWidget* window, std::span<const ControlDef> defs, unsigned extraFlags) {
    Controls controls;
    QHash<QWidget*, QButtonGroup*> groups;
    for (const ControlDef& def : defs) {
        QWidget* parent = window;
        if (def.parent) {
            parent = controls.value(QString::fromUtf8(def.parent), nullptr);
            Q_ASSERT_X(parent, "buildForm", def.parent);
            if (!parent)
                parent = window;
        }
        const QString caption = def.caption ? QString::fromUtf8(def.caption) : QString();
        const unsigned flags = def.flags | extraFlags;
        QWidget* w = create(def.kind, caption, parent, flags);
        if (def.kind == Kind::OptionButton || def.kind == Kind::PushOption) {
            QButtonGroup*& group = groups[parent];
            if (!group)
                group = new QButtonGroup(parent);
            group->addButton(static_cast<QAbstractButton*>(w));
        }
        const QString name = QString::fromUtf8(def.name);
        w->setObjectName(name);
        w->setAccessibleName(name);
        const PixelRect r = pixelRect(def);
        w->setGeometry(r.x, r.y, r.w, r.h);
        w->raise();
        applyState(w, def, flags);
        controls.insert(name, w);
    }
    return controls;
}

} // namespace formlayout
