// The options window and the model's record of it: GetOptionInfo copies the controls into
// OptionInfo, SetOptionInfo writes them back. Both walk the settings table
// (settings/SettingsTable.h), whose order is the one the handlers rely on (a write runs a check
// box's or an option button's handler, as a click would); settingControl() is this window's
// lookup from a table entry to its control.

#include "options/frmOption.h"
#include "settings/SettingsTable.h"
#include "widgets/FormControls.h"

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

// Values other than 1 and 2 come out as unchecked, but Writes::check refuses anything outside 0 to
// 2 before it gets here.
Qt::CheckState checkStateOf(qint16 v) {
    return v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

// A selected button is recorded as -1, not 1. Writes::option accepts any nonzero value as
// selected, so the pair round-trips.
qint16 optionValue(const QAbstractButton* button) {
    return button->isChecked() ? qint16(-1) : qint16(0);
}

// A value written into the control of `s`; false when the control refuses it. Writing a check
// box or an option button runs its handler, as a click would. A control of another kind than
// the setting's is left alone.
bool write(const settingstable::Setting& s, QWidget* control, const OptionInfo& o) {
    using settingstable::Kind;
    const qint32 v = settingstable::numberIn(s, o);
    if (!settingstable::accepts(s, v))
        return false;
    const QString text = settingstable::textIn(s, o);
    if (auto* box = qobject_cast<QCheckBox*>(control); box && s.kind == Kind::Check) {
        box->setCheckState(checkStateOf(qint16(v)));
    } else if (auto* button = qobject_cast<QRadioButton*>(control);
               button && s.kind == Kind::Option) {
        // -1 (any value but 0) selects the button; 0 clears it, also in its exclusive group.
        if (v != 0) {
            button->setChecked(true);
        } else if (button->isChecked()) {
            QButtonGroup* group = button->group();
            const bool exclusive = group && group->exclusive();
            if (exclusive)
                group->setExclusive(false);
            button->setChecked(false);
            if (exclusive)
                group->setExclusive(true);
        }
    } else if (auto* list = qobject_cast<QComboBox*>(control); list && s.kind == Kind::List) {
        list->setCurrentIndex(v);
    } else if (auto* colour = qobject_cast<ColorButton*>(control);
               colour && s.kind == Kind::Colour) {
        colour->setFaceColor(OleColor(v));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control); edit && s.kind == Kind::Text) {
        edit->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control); label && s.kind == Kind::Caption) {
        label->setText(text);
    }
    return true;
}

void read(const settingstable::Setting& s, const QWidget* control, OptionInfo& o) {
    using settingstable::Kind;
    if (auto* box = qobject_cast<const QCheckBox*>(control); box && s.kind == Kind::Check)
        settingstable::setNumber(s, o, checkValue(box));
    else if (auto* button = qobject_cast<const QRadioButton*>(control);
             button && s.kind == Kind::Option)
        settingstable::setNumber(s, o, optionValue(button));
    else if (auto* list = qobject_cast<const QComboBox*>(control); list && s.kind == Kind::List)
        settingstable::setNumber(s, o, list->currentIndex());
    else if (auto* colour = qobject_cast<const ColorButton*>(control);
             colour && s.kind == Kind::Colour)
        settingstable::setNumber(s, o, qint32(colour->faceColor()));
    else if (auto* edit = qobject_cast<const QLineEdit*>(control); edit && s.kind == Kind::Text)
        settingstable::setText(s, o, edit->text());
    else if (auto* label = qobject_cast<const QLabel*>(control); label && s.kind == Kind::Caption)
        settingstable::setText(s, o, label->text());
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
    m_takenPlugin = txtSeiriPlgDir->text();
    return stored({});
}

// Stores on failure as well, so the model matches a window that was only partly written. When
// called under showModel the store is suppressed by m_filling, and only the failure is passed on.
FileFailure frmOption::stored(const FileFailure& failure) {
    storeToModel();
    return failure;
}

// Fills the window from the model. Each write can fire a signal that connectModel ties to
// storeToModel; without m_filling the first one would overwrite the model's record with a
// half-filled window. The flag is a plain bool, so calls must not be nested: the inner one would
// clear it too early.
void frmOption::showModel() {
    m_filling = true;
    (void)SetOptionInfo(m_model.record());
    m_filling = false;
}

void frmOption::storeToModel() {
    if (m_filling)
        return;
    // The whole record is rebuilt from all controls and replaced, whichever control changed, so no
    // handler has to know its own field.
    mdlIniIoEx::OptionInfo info;
    GetOptionInfo(info);
    m_model.setRecord(info);
}

void frmOption::connectModel() {
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, &frmOption::storeToModel);
    // A check box by its state: from grey (2) to checked (1) it toggles nothing.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::stateChanged, this, &frmOption::storeToModel);
    for (QRadioButton* button : findChildren<QRadioButton*>())
        connect(button, &QAbstractButton::toggled, this, &frmOption::storeToModel);
    for (QComboBox* list : findChildren<QComboBox*>())
        connect(list, &QComboBox::currentIndexChanged, this, &frmOption::storeToModel);
    for (ColorButton* button : findChildren<ColorButton*>())
        connect(button, &ColorButton::faceColorChanged, this, &frmOption::storeToModel);
}
