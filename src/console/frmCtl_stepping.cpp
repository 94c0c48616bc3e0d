// The console's stepping controls: data back and forward, the display clear and the late-night
// fare box, started through the console's actions; what a press takes from the console and the
// result it leaves there.

#include "console/frmCtl.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

// Each handler tests its action at the press, so an action left unset makes the press do nothing.
// rideInputs() is read then too, so the action gets the values of that moment.
void frmCtl::connectStepping() {
    connect(Command2[0], &QPushButton::clicked, this, [this] {
        if (m_actions.dataBack)
            m_actions.dataBack(rideInputs());
    });
    connect(Command2[1], &QPushButton::clicked, this, [this] {
        if (m_actions.dataForward)
            m_actions.dataForward(rideInputs());
    });
    connect(Check1, &QPushButton::toggled, this, [this](bool pressed) {
        if (m_actions.displayClear)
            m_actions.displayClear(pressed, rideInputs());
    });
}

ConsoleInputs frmCtl::rideInputs() const {
    return {lateNight(), ticketPictureSize(), companyIndex()};
}

// Fields left unset or false change nothing here. The order matters: setDisplayCleared comes after
// the calls that may enable the tape group and the step buttons, so a cleared display has the last
// word. With tapeLoaded and displayCleared both true, the tape group ends disabled.
void frmCtl::takeResult(const PressResult& result) {
    if (result.tapeLoaded)
        setTapeLoaded(*result.tapeLoaded);
    if (result.steppingAllowed)
        setSteppingEnabled(true);
    if (result.displayCleared)
        setDisplayCleared(*result.displayCleared, result.tapeUsable);
    if (!result.ticketPicture.isNull())
        setTicketPicture(result.ticketPicture);
}

void frmCtl::setSteppingEnabled(bool on) {
    Command2[0]->setEnabled(on);
    Command2[1]->setEnabled(on);
    Check1->setEnabled(on);
}

void frmCtl::setDisplayCleared(bool cleared, bool tapeUsable) {
    m_displayCleared = cleared;
    // Check1 is not in this list, so the button that cleared the display can still be pressed to
    // bring it back.
    for (QWidget* w : {static_cast<QWidget*>(Frame1[0]), static_cast<QWidget*>(Frame1[1]),
                       static_cast<QWidget*>(Command2[0]), static_cast<QWidget*>(Command2[1]),
                       static_cast<QWidget*>(Frame6)})
        w->setEnabled(!cleared);
    grpK_Tape->setEnabled(!cleared && tapeUsable);
}

bool frmCtl::lateNight() const {
    return Check2->isChecked();
}
