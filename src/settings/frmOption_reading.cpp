// The options as the other windows ask for them, by meaning. Each accessor reads its control,
// so the controls stay the one store of the options.

#include "faredata/PanelRules.h"
#include "settings/frmOption.h"
#include "settings/frmOptionLayout.h"
#include "widgets/FormControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The cell an information-number list points at when its check box is checked.
std::optional<int> cellIfChecked(const QCheckBox* used, const QComboBox* cellList) {
    if (!used->isChecked())
        return std::nullopt;
    // infoCell answers below zero for a list position that stands for no cell; that becomes
    // nullopt here, so callers never receive a negative cell number.
    const int cell = DataIo::infoCell(cellList->currentIndex());
    return cell >= 0 ? std::optional<int>(cell) : std::nullopt;
}

// Guards the arrays indexed by state: a state of -1 would become a huge index once cast to size_t.
bool validState(int state) {
    return state >= 0 && state <= 2;
}

} // namespace

QString frmOption::fareFolder() const {
    return Text2[0]->text();
}

QString frmOption::tapeFolder() const {
    return Text2[1]->text();
}

// Empty for a box outside the array and also for an index the layout lacks, where bindArray leaves
// a null pointer.
QString frmOption::soundFile(int box) const {
    if (box < 0 || box >= int(txtSelectSound.size()) || !txtSelectSound[size_t(box)])
        return QString();
    return txtSelectSound[size_t(box)]->text();
}

std::optional<int> frmOption::stopPositionCell() const {
    return cellIfChecked(Check3[0], Combo4[0]);
}

bool frmOption::stopPositionFromZero() const {
    return Check3[4]->isChecked();
}

std::optional<int> frmOption::ticketNumberCell() const {
    return cellIfChecked(Check3[1], Combo4[1]);
}

std::optional<int> frmOption::routeNumberCell() const {
    return cellIfChecked(Check3[2], Combo4[2]);
}

std::optional<int> frmOption::dataValueCell() const {
    return cellIfChecked(Check3[3], Combo4[3]);
}

// Reads only the column list, which Form_Load fills with 1 to 150; whether the value has a cell at
// all is for dataValueCell to say.
int frmOption::dataValueColumn() const {
    return DataIo::dataColumn(Combo4[4]->currentIndex());
}

int frmOption::stepSoundColumn() const {
    return DataIo::dataColumn(Combo1->currentIndex());
}

bool frmOption::stepSoundAlways() const {
    return Option2[0]->isChecked();
}

bool frmOption::stepSoundSynchronous() const {
    return Option6[0]->isChecked();
}

bool frmOption::preAnnouncementAlways() const {
    return Option2[2]->isChecked();
}

bool frmOption::preAnnouncementSynchronous() const {
    return Option7[0]->isChecked();
}

// Gives -1 while no entry is chosen, the state in which styleControls leaves the list.
qint16 frmOption::tsugiwaMode() const {
    return qint16(Combo6->currentIndex());
}

// Unset is the answer when none of the three buttons is selected.
frmOption::TicketDate frmOption::ticketDateMode() const {
    if (Option4[0]->isChecked())
        return TicketDate::EveryDrawing;
    if (Option4[1]->isChecked())
        return TicketDate::KeptFromReset;
    if (Option4[2]->isChecked())
        return TicketDate::Fixed;
    return TicketDate::Unset;
}

QString frmOption::fixedTicketDate() const {
    return Label10->text();
}

// The 0 returned for a state out of range is also the value of black, so it does not mark an
// error.
OleColor frmOption::backlightLabelColor(int state) const {
    return validState(state) ? Command5[size_t(state)]->faceColor() : OleColor(0);
}

// Both the general button and the state's own one must be selected. validState stands first so
// that && stops before state is used as an index.
bool frmOption::usesUserPanel(int state) const {
    return validState(state) && Option3[1]->isChecked() &&
           Option3[size_t(optionlayout::kUserPanelOption[state])]->isChecked();
}

// Returns the text whether or not the panel is in use; usesUserPanel decides that.
QString frmOption::userPanelFile(int state) const {
    return validState(state) ? txtSelectPanel[size_t(state)]->text() : QString();
}
