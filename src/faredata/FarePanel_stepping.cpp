// Data back and forward with the step sound, and the display clear, which blanks the board and
// locks the console until it is released.

#include "faredata/FarePanel.h"

#include "board/Form1.h"
#include "console/frmCtl.h"
#include "faredata/DataIo.h"
#include "faredata/PanelRules.h"
#include "settings/frmOption.h"
#include "sound/mdlK_Tape.h"
#include "sound/mdlSndAPI.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/K_Degit.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace farepanel {

namespace {

bool windowsThere() {
    return frmCtl::instance() && frmOption::instance() && Form1::instance();
}

// The step sound of the stop just reached, then that stop on the board. A synchronous sound
// ends before the board changes; a step made meanwhile has already moved CurrentStop, so the
// stop is read after the sound.
void stepSoundAndShow() {
    if (const frmOption* options = frmOption::instance()) {
        const int column = DataIo::dataColumn(options->Combo1->currentIndex());
        const qint16 value = DataIo::FareTable.row(DataIo::CurrentStop + 1).Fare(column);
        const int box = DataIo::stepSoundBox(options->Option2[0]->isChecked(), value);
        if (box >= 0)
            PlaySnd(options->txtSelectSound[size_t(box)]->text(), QStringLiteral("S2"),
                    options->Option6[0]->isChecked(), 0);
    }
    DispData(qint16(DataIo::CurrentStop + 1));
}

} // namespace

void DataBack() {
    if (!windowsThere() || DataIo::CurrentStop <= 0)
        return;
    --DataIo::CurrentStop;
    stepSoundAndShow();
}

void DataForward() {
    // At the last stop, and with no route loaded at all, there is nowhere to go.
    if (!windowsThere() || DataIo::CurrentStop >= DataIo::StopCount - 1)
        return;
    ++DataIo::CurrentStop;
    stepSoundAndShow();
}

void DisplayClear(bool pressed) {
    frmCtl* console = frmCtl::instance();
    Form1* board = Form1::instance();
    if (!console || !board || !board->ChimeiCtl || !frmOption::instance())
        return;
    if (pressed) {
        ++detail::boardWrites();
        board->ChimeiCtl->SetChimei(QString());
        for (int i = 1; i <= 50; ++i)
            board->Degit[size_t(i)]->ResetDegit(false);
        board->Timer1->stop();
        board->TimeDegit[0]->setValue(QString());
        board->TimeDegit[1]->setValue(QString());
        console->Frame1[0]->setEnabled(false);
        console->Frame1[1]->setEnabled(false);
        console->Command2[0]->setEnabled(false);
        console->Command2[1]->setEnabled(false);
        console->grpK_Tape->setEnabled(false);
        console->Frame6->setEnabled(false);
        return;
    }
    console->Frame1[0]->setEnabled(true);
    console->Frame1[1]->setEnabled(true);
    console->Command2[0]->setEnabled(true);
    console->Command2[1]->setEnabled(true);
    console->Frame6->setEnabled(true);
    // The clock comes back only on a model that shows one, at its next tick.
    if (!board->TimeDegit[0]->isHidden())
        board->Timer1->start();
    console->grpK_Tape->setEnabled(SpeechAvailable());
    DispData(qint16(DataIo::CurrentStop + 1));
}

void connectFarePanel(frmCtl& console) {
    QObject::connect(console.Command2[0], &QPushButton::clicked, &console, [] { DataBack(); });
    QObject::connect(console.Command2[1], &QPushButton::clicked, &console, [] { DataForward(); });
    QObject::connect(console.Check1, &QPushButton::toggled, &console,
                     [](bool pressed) { DisplayClear(pressed); });
}

} // namespace farepanel
