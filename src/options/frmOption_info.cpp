// The options window and the model's record of it: GetOptionInfo copies the controls into
// OptionInfo, SetOptionInfo writes them back in the fixed order that their handlers rely on (a
// write runs a check box's or an option button's handler, as a click would).

#include "options/frmOption.h"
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

// Writes the values of one step in order, stopping at the first a control refuses.
class Writes {
public:
    void check(QCheckBox* box, qint16 v) {
        if (!m_failure.ok())
            return;
        // A value out of range leaves the box as it was and records the failure, which turns every
        // later write through this object into a no-op.
        if (v < 0 || v > 2) {
            m_failure = mdlIniIoEx::invalidProperty();
            return;
        }
        box->setCheckState(checkStateOf(v));
    }
    // -1 (any value but 0) selects the button; 0 clears it, also in its exclusive group.
    void option(QAbstractButton* button, qint16 v) {
        if (!m_failure.ok())
            return;
        if (v != 0) {
            button->setChecked(true);
            return;
        }
        // A button that is already clear needs no write, and returning here leaves its group
        // untouched.
        if (!button->isChecked())
            return;
        QButtonGroup* group = button->group();
        const bool exclusive = group && group->exclusive();
        // Qt does not let the checked button of an exclusive group be unchecked directly, so
        // exclusivity is lifted for this one call. It must be restored afterwards, or several
        // buttons of the group could be selected together. In between, the group may have no
        // selection at all.
        if (exclusive)
            group->setExclusive(false);
        button->setChecked(false);
        if (exclusive)
            group->setExclusive(true);
    }
    void list(QComboBox* combo, qint16 v) {
        if (!m_failure.ok())
            return;
        // -1 is valid and means no selection. A list with 3 entries therefore takes -1 to 2, and 3
        // is refused. The check depends on the combo box having been filled before the record is
        // written.
        if (v < -1 || v >= combo->count()) {
            m_failure = mdlIniIoEx::invalidProperty();
            return;
        }
        combo->setCurrentIndex(v);
    }
    // Colours, texts and captions have no range to check, so these writers never set a failure
    // themselves; they only respect an earlier one.
    void colour(ColorButton* button, qint32 v) {
        if (m_failure.ok())
            button->setFaceColor(OleColor(v));
    }
    void text(QLineEdit* edit, const QString& v) {
        if (m_failure.ok())
            edit->setText(v);
    }
    void caption(QLabel* label, const QString& v) {
        if (m_failure.ok())
            label->setText(v);
    }
    const FileFailure& failure() const { return m_failure; }

private:
    // Holds the first failure only: once it is set, each writer returns before it could replace
    // it.
    FileFailure m_failure;
};

} // namespace

// Reads every field from the controls, never from the model, so the result is what the window
// shows at this moment. A control added to the window needs a line here and one in SetOptionInfo;
// otherwise its value is not carried over.
void frmOption::GetOptionInfo(OptionInfo& o) const {
    for (size_t i = 0; i < 2; ++i)
        o.Text2[i] = Text2[i]->text();
    o.Check1 = checkValue(Check1);
    for (size_t i = 0; i < 3; ++i)
        o.Command5[i] = qint32(Command5[i]->faceColor());
    o.Combo2 = qint16(Combo2->currentIndex());
    o.Check2 = checkValue(Check2);
    for (size_t i = 0; i < Option3.size(); ++i)
        o.Option3[i] = optionValue(Option3[i]);
    for (size_t i = 0; i < 3; ++i)
        o.txtSelectPanel[i] = txtSelectPanel[i]->text();
    for (size_t i = 0; i < 3; ++i)
        o.Command8[i] = qint32(Command8[i]->faceColor());
    for (size_t i = 0; i < Check3.size(); ++i)
        o.Check3[i] = checkValue(Check3[i]);
    for (size_t i = 0; i < Combo4.size(); ++i)
        o.Combo4[i] = qint16(Combo4[i]->currentIndex());
    for (size_t i = 0; i < 3; ++i)
        o.Command9[i] = qint32(Command9[i]->faceColor());
    o.Combo3 = qint16(Combo3->currentIndex());
    o.Check4 = checkValue(Check4);
    o.Combo6 = qint16(Combo6->currentIndex());
    o.Combo5 = qint16(Combo5->currentIndex());
    o.Check5 = checkValue(Check5);
    // Sound slots without a text box are recorded as empty strings, so the record's array has no
    // stale entries.
    for (size_t i = 0; i < txtSelectSound.size(); ++i)
        o.txtSelectSound[i] = txtSelectSound[i] ? txtSelectSound[i]->text() : QString();
    for (size_t i = 0; i < Option2.size(); ++i)
        o.Option2[i] = optionValue(Option2[i]);
    for (size_t i = 0; i < Option6.size(); ++i)
        o.Option6[i] = optionValue(Option6[i]);
    o.Combo1 = qint16(Combo1->currentIndex());
    for (size_t i = 0; i < Option7.size(); ++i)
        o.Option7[i] = optionValue(Option7[i]);
    o.chkUseSeiriPrev = checkValue(chkUseSeiriPrev);
    o.txtSeiriPlgDir = txtSeiriPlgDir->text();
    for (size_t i = 0; i < Option4.size(); ++i)
        o.Option4[i] = optionValue(Option4[i]);
    o.Label10 = Label10->text();
}

// All writes share one Writes object, so after a refused value the remaining calls do nothing, and
// the failure is looked at only where a group of steps ends. Nothing is rolled back: controls
// written before the refusal keep their new values. Every way out goes through stored, so the
// model follows the window in each case.
FileFailure frmOption::SetOptionInfo(const OptionInfo& o) {
    Writes w;
    // 1. Folders, the ticket-number labels and their colours and style.
    w.text(Text2[0], o.Text2[0]);
    w.text(Text2[1], o.Text2[1]);
    w.check(Check1, o.Check1);
    for (size_t i = 0; i < 3; ++i)
        w.colour(Command5[i], o.Command5[i]);
    w.list(Combo2, o.Combo2);
    w.check(Check2, o.Check2);
    // 2. The panel pictures.
    for (size_t i : {0, 1, 7, 6, 3, 2, 4, 5})
        w.option(Option3[i], o.Option3[i]);
    for (size_t i = 0; i < 3; ++i)
        w.text(txtSelectPanel[i], o.txtSelectPanel[i]);
    // Needed before step 5, which sets the preview directly and not through Writes, and so would
    // not stop by itself.
    if (!w.failure().ok())
        return stored(w.failure());
    // 3. (The backlight again is the console's, when the settings file is taken.)
    // 4. Cell colours and information numbers.
    for (size_t i = 0; i < 3; ++i)
        w.colour(Command8[i], o.Command8[i]);
    // A change of this box runs Check3_Click(0), which enables or disables Combo4[0] and
    // Check3[4]. The values are still written when these are disabled, since disabling blocks only
    // the user's input and not calls from code.
    w.check(Check3[0], o.Check3[0]);
    w.list(Combo4[0], o.Combo4[0]);
    w.check(Check3[4], o.Check3[4]);
    w.check(Check3[1], o.Check3[1]);
    w.list(Combo4[1], o.Combo4[1]);
    w.check(Check3[2], o.Check3[2]);
    w.list(Combo4[2], o.Combo4[2]);
    w.check(Check3[3], o.Check3[3]);
    w.list(Combo4[4], o.Combo4[4]);
    w.list(Combo4[3], o.Combo4[3]);
    if (!w.failure().ok())
        return stored(w.failure());
    // 5. The preview cell in the cell colours.
    K_Degit1->setBackColor(Command8[0]->faceColor());
    K_Degit1->setBaseForeColor(Command8[1]->faceColor());
    K_Degit1->setDegitForeColor(Command8[2]->faceColor());
    // 6. The stop-name strip.
    w.colour(Command9[0], o.Command9[0]);
    w.colour(Command9[1], o.Command9[1]);
    w.list(Combo3, o.Combo3);
    w.check(Check4, o.Check4);
    w.list(Combo6, o.Combo6);
    w.colour(Command9[2], o.Command9[2]);
    w.list(Combo5, o.Combo5);
    w.check(Check5, o.Check5);
    // 7. Sounds.
    w.text(txtSelectSound[0], o.txtSelectSound[0]);
    w.text(txtSelectSound[1], o.txtSelectSound[1]);
    w.option(Option6[0], o.Option6[0]);
    w.option(Option6[1], o.Option6[1]);
    w.option(Option2[0], o.Option2[0]);
    w.option(Option2[1], o.Option2[1]);
    w.text(txtSelectSound[7], o.txtSelectSound[7]);
    w.list(Combo1, o.Combo1);
    for (size_t i : {8, 9, 10})
        w.text(txtSelectSound[i], o.txtSelectSound[i]);
    w.option(Option7[0], o.Option7[0]);
    w.option(Option7[1], o.Option7[1]);
    w.option(Option2[2], o.Option2[2]);
    w.option(Option2[3], o.Option2[3]);
    for (size_t i : {3, 4, 5, 6})
        w.text(txtSelectSound[i], o.txtSelectSound[i]);
    // 8. The ticket preview.
    w.check(chkUseSeiriPrev, o.chkUseSeiriPrev);
    w.text(txtSeiriPlgDir, o.txtSeiriPlgDir);
    for (size_t i = 0; i < 3; ++i)
        w.option(Option4[i], o.Option4[i]);
    w.caption(Label10, o.Label10);
    // After a refusal in steps 6 to 8, the plug-in list and notes keep their previous contents,
    // because step 9 is not reached.
    if (!w.failure().ok())
        return stored(w.failure());
    // 9. The notes of the plug-in it names; whether it loads does not matter here. Its picture
    // size and companies are on the console already.
    List1->clear();
    // SetPlgin returns early for an empty path or a file it cannot read and then leaves both
    // widgets alone, so they are emptied first. Otherwise the notes of the previous plug-in would
    // remain.
    txtPlginComment->clear();
    (void)SetPlgin(txtSeiriPlgDir->text(), false);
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

// findChildren returns only the children that exist now, so this has to run after the controls are
// built; one created later would not be recorded. Plain push buttons are left out because they
// hold no value.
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
