// The options window and the model's record of it: GetOptionInfo copies the controls into
// OptionInfo, SetOptionInfo writes them back. Both walk the settings table
// (settings/SettingsTable.h), whose order is the one the handlers rely on (a write runs a check
// box's or an option button's handler, as a click would); settingControl() is this window's
// lookup from a table entry to its control.

#include "options/frmOption.h"
#include "settings/SettingsTable.h"
#include "widgets/FormControls.h"
#include "widgets/K_Degit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

using mdlIniIoEx::FileFailure;
using mdlIniIoEx::OptionInfo;

namespace {

// A check box in the file: 0 clear, 1 checked, 2 grey (Qt counts 2 for checked, 1 for grey).
qint16 checkValue(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

Qt::CheckState checkStateOf(qint16 v) {
    return v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

qint16 optionValue(const QAbstractButton* button) {
    return button->isChecked() ? qint16(-1) : qint16(0);
}

// A value written into the control of `s`; false when the control refuses it. Writing a check
// box or an option button runs its handler, as a click would.
bool write(const settingstable::Setting& s, QWidget* control, const OptionInfo& o) {
    using settingstable::Kind;
    const qint32 v = settingstable::numberIn(s, o);
    if (!settingstable::accepts(s, v))
        return false;
    switch (s.kind) {
    case Kind::Check:
        static_cast<QCheckBox*>(control)->setCheckState(checkStateOf(qint16(v)));
        break;
    case Kind::Option: {
        // -1 (any value but 0) selects the button; 0 clears it, also in its exclusive group.
        auto* button = static_cast<QAbstractButton*>(control);
        if (v != 0) {
            button->setChecked(true);
            break;
        }
        if (!button->isChecked())
            break;
        QButtonGroup* group = button->group();
        const bool exclusive = group && group->exclusive();
        if (exclusive)
            group->setExclusive(false);
        button->setChecked(false);
        if (exclusive)
            group->setExclusive(true);
        break;
    }
    case Kind::List:
        static_cast<QComboBox*>(control)->setCurrentIndex(v);
        break;
    case Kind::Colour:
        static_cast<ColorButton*>(control)->setFaceColor(OleColor(v));
        break;
    case Kind::Text:
        static_cast<QLineEdit*>(control)->setText(settingstable::textIn(s, o));
        break;
    case Kind::Caption:
        static_cast<QLabel*>(control)->setText(settingstable::textIn(s, o));
        break;
    default:
        break;
    }
    return true;
}

void read(const settingstable::Setting& s, const QWidget* control, OptionInfo& o) {
    using settingstable::Kind;
    switch (s.kind) {
    case Kind::Check:
        settingstable::setNumber(s, o, checkValue(static_cast<const QCheckBox*>(control)));
        break;
    case Kind::Option:
        settingstable::setNumber(s, o, optionValue(static_cast<const QAbstractButton*>(control)));
        break;
    case Kind::List:
        settingstable::setNumber(s, o, static_cast<const QComboBox*>(control)->currentIndex());
        break;
    case Kind::Colour:
        settingstable::setNumber(s, o,
                                 qint32(static_cast<const ColorButton*>(control)->faceColor()));
        break;
    case Kind::Text:
        settingstable::setText(s, o, static_cast<const QLineEdit*>(control)->text());
        break;
    case Kind::Caption:
        settingstable::setText(s, o, static_cast<const QLabel*>(control)->text());
        break;
    default:
        break;
    }
}

} // namespace

QWidget* frmOption::settingControl(const settingstable::Setting& s) const {
    // "Name" or "Name(i)", as the table names the control.
    const QByteArrayView control(s.control);
    const qsizetype open = control.indexOf('(');
    const QByteArrayView name = open < 0 ? control : control.first(open);
    const int index = open < 0 ? -1 : control.sliced(open + 1).chopped(1).toInt();
    auto one = [&](QWidget* w) { return index < 0 ? w : nullptr; };
    auto of = [&](const auto& array) -> QWidget* {
        return index >= 0 && size_t(index) < array.size() ? array[size_t(index)] : nullptr;
    };
    if (name == "Text2")
        return of(Text2);
    if (name == "Check1")
        return one(Check1);
    if (name == "Command5")
        return of(Command5);
    if (name == "Combo2")
        return one(Combo2);
    if (name == "Check2")
        return one(Check2);
    if (name == "Option3")
        return of(Option3);
    if (name == "txtSelectPanel")
        return of(txtSelectPanel);
    if (name == "Command8")
        return of(Command8);
    if (name == "Check3")
        return of(Check3);
    if (name == "Combo4")
        return of(Combo4);
    if (name == "Command9")
        return of(Command9);
    if (name == "Combo3")
        return one(Combo3);
    if (name == "Check4")
        return one(Check4);
    if (name == "Combo6")
        return one(Combo6);
    if (name == "Combo5")
        return one(Combo5);
    if (name == "Check5")
        return one(Check5);
    if (name == "txtSelectSound")
        return of(txtSelectSound);
    if (name == "Option2")
        return of(Option2);
    if (name == "Option6")
        return of(Option6);
    if (name == "Combo1")
        return one(Combo1);
    if (name == "Option7")
        return of(Option7);
    if (name == "chkUseSeiriPrev")
        return one(chkUseSeiriPrev);
    if (name == "txtSeiriPlgDir")
        return one(txtSeiriPlgDir);
    if (name == "Option4")
        return of(Option4);
    if (name == "Label10")
        return one(Label10);
    return nullptr;
}

void frmOption::GetOptionInfo(OptionInfo& o) const {
    o = OptionInfo{}; // txtSelectSound[2], which no control holds, stays empty
    for (const settingstable::Setting& s : settingstable::options()) {
        if (const QWidget* control = settingControl(s))
            read(s, control, o);
    }
}

FileFailure frmOption::SetOptionInfo(const OptionInfo& o) {
    bool previewDue = true;
    for (const settingstable::Setting& s : settingstable::options()) {
        // (After the panel pictures the backlight is due again: the console's, when the
        // settings file is taken.) After the cell colours, the preview cell takes them.
        if (s.step > settingstable::kCellColourStep && previewDue) {
            updatePreview();
            previewDue = false;
        }
        QWidget* control = settingControl(s);
        if (control && !write(s, control, o))
            return stored(mdlIniIoEx::invalidProperty());
    }
    // The notes of the plug-in it names; whether it loads does not matter here. Its picture
    // size and companies are on the console already.
    List1->clear();
    txtPlginComment->clear();
    (void)SetPlgin(txtSeiriPlgDir->text(), false);
    return stored({});
}

FileFailure frmOption::stored(const FileFailure& failure) {
    storeToModel();
    return failure;
}

void frmOption::showModel() {
    m_filling = true;
    (void)SetOptionInfo(m_model.record());
    m_filling = false;
}

void frmOption::storeToModel() {
    if (m_filling)
        return;
    mdlIniIoEx::OptionInfo info;
    GetOptionInfo(info);
    m_model.setRecord(info);
}

void frmOption::connectModel() {
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, &frmOption::storeToModel);
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
            connect(button, &QAbstractButton::toggled, this, &frmOption::storeToModel);
    }
    for (QComboBox* list : findChildren<QComboBox*>())
        connect(list, &QComboBox::currentIndexChanged, this, &frmOption::storeToModel);
    for (ColorButton* button : findChildren<ColorButton*>())
        connect(button, &ColorButton::faceColorChanged, this, &frmOption::storeToModel);
}
