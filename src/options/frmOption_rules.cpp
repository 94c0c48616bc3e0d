// The enabling and showing rules of the options window. They hang on `toggled` (option buttons)
// and `stateChanged` (check boxes), so they hold after every change of their controls, by a
// click or written from code (restoring the settings file writes these controls one by one).
// A check box enables what it governs only when checked: a grey box (2) counts as checked for
// `toggled` and isChecked(), and moving between checked and grey toggles nothing.

#include "options/frmOption.h"

#include "widgets/FormControls.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

namespace {

bool checked(const QCheckBox* box) {
    return box->checkState() == Qt::Checked;
}

} // namespace

void frmOption::connectRules() {
    for (size_t i = 0; i < Option1.size(); ++i) {
        connect(Option1[i], &QAbstractButton::toggled, this, [this, i](bool on) {
            if (on)
                Option1_Click(int(i));
        });
    }
    for (size_t i = 0; i < Option5.size(); ++i) {
        connect(Option5[i], &QAbstractButton::toggled, this, [this, i](bool on) {
            if (on)
                Option5_Click(int(i));
        });
    }
    connect(Check1, &QCheckBox::stateChanged, this, &frmOption::Check1_Click);
    for (size_t i = 0; i < Check3.size(); ++i)
        connect(Check3[i], &QCheckBox::stateChanged, this, [this, i] { Check3_Click(int(i)); });
    for (QRadioButton* option : Option3)
        connect(option, &QAbstractButton::toggled, this, &frmOption::Option3_Click);
    connect(chkUseSeiriPrev, &QCheckBox::stateChanged, this, &frmOption::chkUseSeiriPrev_Click);

    // The page and sound frame of the selected buttons in front: Frame1[0], Frame2[1].
    for (size_t i = 0; i < Option1.size(); ++i) {
        if (Option1[i]->isChecked())
            Option1_Click(int(i));
    }
    for (size_t i = 0; i < Option5.size(); ++i) {
        if (Option5[i]->isChecked())
            Option5_Click(int(i));
    }
}

void frmOption::Check1_Click() {
    Frame3->setEnabled(checked(Check1));
}

void frmOption::Check3_Click(int i) {
    const bool on = checked(Check3[size_t(i)]);
    switch (i) {
    case 0:
        Combo4[0]->setEnabled(on);
        Check3[4]->setEnabled(on);
        break;
    case 1:
        Combo4[1]->setEnabled(on);
        break;
    case 2:
        Combo4[2]->setEnabled(on);
        break;
    case 3:
        Combo4[3]->setEnabled(on);
        Combo4[4]->setEnabled(on);
        break;
    default: // "0から数える" governs nothing on the window
        break;
    }
}

void frmOption::Option3_Click() {
    const bool individual = !Option3[0]->isChecked();
    for (QGroupBox* frame : Frame6) {
        frame->setEnabled(individual);
        frame->setVisible(individual);
    }
}

void frmOption::chkUseSeiriPrev_Click() {
    const bool on = checked(chkUseSeiriPrev);
    for (QGroupBox* frame : {Frame10, Frame7}) {
        frame->setEnabled(on);
        frame->setVisible(on);
    }
}
