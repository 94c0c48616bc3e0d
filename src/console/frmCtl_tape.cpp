// The announcement group: its state after the speech component's creation and after Reset read
// the route's announcement file, and its four buttons. 送り and 戻し run the ride's
// announce-and-step rule (FarePanel::Announce) through the owner; ■ and 調整 work the tape.

#include "console/frmCtl.h"
#include "sound/mdlK_Tape.h"

#include <QGroupBox>
#include <QPushButton>

void frmCtl::connectTape() {
    connect(cmdTapeNext, &QPushButton::clicked, this, &frmCtl::cmdTapeNext_Click);
    connect(cmdTapeBack, &QPushButton::clicked, this, &frmCtl::cmdTapeBack_Click);
    connect(cmdTapeStop, &QPushButton::clicked, this, &frmCtl::cmdTapeStop_Click);
    connect(cmdTapeSet, &QPushButton::clicked, this, &frmCtl::cmdTapeSet_Click);
}

void frmCtl::showSpeechState() {
    const bool available = m_tape.SpeechAvailable();
    grpK_Tape->setTitle(available ? tr("音合使用可") : tr("音合使用不可"));
    grpK_Tape->setEnabled(available);
}

void frmCtl::speechCreated() {
    showSpeechState();
    if (!m_tape.SpeechAvailable())
        return;
    if (m_displayCleared || m_tapeRead == TapeRead::Failed)
        grpK_Tape->setEnabled(false);
    else if (m_tapeRead == TapeRead::Read)
        setTapeLoaded(true);
}

void frmCtl::setTapeLoaded(bool read) {
    m_tapeRead = read ? TapeRead::Read : TapeRead::Failed;
    if (!read) {
        grpK_Tape->setEnabled(false);
        return;
    }
    if (!m_tape.SpeechAvailable())
        return;
    grpK_Tape->setEnabled(true);
    for (QPushButton* b : {cmdTapeNext, cmdTapeBack, cmdTapeStop, cmdTapeSet})
        b->setEnabled(true);
}

void frmCtl::cmdTapeNext_Click() {
    if (m_actions.tapeNext)
        m_actions.tapeNext(rideInputs());
}

void frmCtl::cmdTapeBack_Click() {
    if (m_actions.tapeBack)
        m_actions.tapeBack(rideInputs());
}

void frmCtl::cmdTapeStop_Click() {
    m_tape.StopTape();
}

void frmCtl::cmdTapeSet_Click() {
    m_tape.AdjustTape(this);
    if (m_actions.voiceAdjusted)
        m_actions.voiceAdjusted();
}
