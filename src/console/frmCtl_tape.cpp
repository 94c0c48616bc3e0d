// The announcement group: its state after the speech component's creation and after Reset read
// the route's announcement file, and its four buttons, which speak the lines and may step the
// fare data with them.

#include "console/frmCtl.h"
#include "settings/OptionsModel.h"
#include "sound/mdlK_Tape.h"

#include <QGroupBox>
#include <QPushButton>

namespace {

TapeSounds tapeSounds(const OptionsModel* options) {
    TapeSounds s;
    if (!options)
        return s;
    s.always = options->preAnnouncementAlways();
    s.alwaysFile = options->soundFile(3);
    for (int i = 0; i < 3; ++i)
        s.flagFiles[i] = options->soundFile(4 + i);
    s.synchronous = options->preAnnouncementSynchronous();
    return s;
}

} // namespace

void frmCtl::connectTape() {
    connect(cmdTapeNext, &QPushButton::clicked, this, &frmCtl::cmdTapeNext_Click);
    connect(cmdTapeBack, &QPushButton::clicked, this, &frmCtl::cmdTapeBack_Click);
    connect(cmdTapeStop, &QPushButton::clicked, this, &frmCtl::cmdTapeStop_Click);
    connect(cmdTapeSet, &QPushButton::clicked, this, &frmCtl::cmdTapeSet_Click);
}

void frmCtl::showSpeechState() {
    const bool available = m_tape.SpeechAvailable();
    grpK_Tape->setTitle(available ? QStringLiteral("音合使用可") : QStringLiteral("音合使用不可"));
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
    m_tape.TapeNext(tapeSounds(m_options), m_sound);
    // Also at the last line: the line the cursor stays on decides.
    if (m_tape.StepFlag(m_tape.TapeCursor()) == 1 && m_actions.dataForward)
        m_actions.dataForward();
}

void frmCtl::cmdTapeBack_Click() {
    m_tape.TapeBack(tapeSounds(m_options), m_sound);
    if (m_tape.StepFlag(m_tape.TapeCursor()) == 1 && m_actions.dataBack)
        m_actions.dataBack();
}

void frmCtl::cmdTapeStop_Click() {
    m_tape.StopTape();
}

void frmCtl::cmdTapeSet_Click() {
    m_tape.AdjustTape(this);
}
