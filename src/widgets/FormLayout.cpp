#include "widgets/FormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace formlayout {

namespace {

QWidget* create(Kind kind, const QString& caption, QWidget* parent) {
    switch (kind) {
    case Kind::Frame:
        if (!caption.isEmpty())
            return new QGroupBox(caption, parent);
        return new QFrame(parent);
    case Kind::Label:
        return new QLabel(caption, parent);
    case Kind::Button:
        return new QPushButton(caption, parent);
    case Kind::CheckBox:
        return new QCheckBox(caption, parent);
    case Kind::OptionButton:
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
    }
    return new QWidget(parent);
}

} // namespace

PixelRect pixelRect(const ControlDef& def) {
    return {px(def.x), px(def.y), px(def.w), px(def.h)};
}

Controls buildForm(QWidget* window, std::span<const ControlDef> defs) {
    Controls controls;
    for (const ControlDef& def : defs) {
        QWidget* parent = window;
        if (def.parent) {
            parent = controls.value(QString::fromUtf8(def.parent), nullptr);
            Q_ASSERT_X(parent, "buildForm", def.parent);
            if (!parent)
                parent = window;
        }
        const QString caption = def.caption ? QString::fromUtf8(def.caption) : QString();
        QWidget* w = create(def.kind, caption, parent);
        const QString name = QString::fromUtf8(def.name);
        w->setObjectName(name);
        w->setAccessibleName(name);
        const PixelRect r = pixelRect(def);
        w->setGeometry(r.x, r.y, r.w, r.h);
        w->raise();
        controls.insert(name, w);
    }
    return controls;
}

} // namespace formlayout
