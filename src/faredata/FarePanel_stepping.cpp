// Data back and forward with the step sound, and the display clear, which blanks the board and
// locks the console until it is released.

#include "faredata/FarePanel.h"

#include "board/Form1.h"
#include "console/frmCtl.h"
#include "faredata/PanelRules.h"
#include "settings/frmOption.h"
#include "sound/mdlK_Tape.h"
#include "sound/mdlSndAPI.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/K_Degit.h"

#include <QTimer>

// The step sound of the stop just reached, then that stop on the board. A synchronous sound
// ends before the board changes; a step made meanwhile has already moved CurrentStop, so the
// stop is read after the sound.
void FarePanel::stepSoundAndShow() {
    const qint16 value = m_route.currentStop().Fare(m_options->stepSoundColumn());
    const int box = DataIo::stepSoundBox(m_options->stepSoundAlways(), value);
    if (box >= 0)
        m_sound.PlaySnd(m_options->soundFile(box), QStringLiteral("S2"),
                        m_options->stepSoundSynchronous(), 0);
    DispData(qint16(m_route.CurrentStop + 1));
}

void FarePanel::DataBack() {
    if (!m_console || !m_options || !m_board || m_route.CurrentStop <= 0)
        return;
    --m_route.CurrentStop;
    stepSoundAndShow();
}

void FarePanel::DataForward() {
    // At the last stop, and with no route loaded at all, there is nowhere to go.
    if (!m_console || !m_options || !m_board || m_route.CurrentStop >= m_route.StopCount - 1)
        return;
    ++m_route.CurrentStop;
    stepSoundAndShow();
}

void FarePanel::DisplayClear(bool pressed) {
    if (!m_console || !m_options || !m_board)
        return;
    Form1& board = *m_board;
    if (pressed) {
        ++m_boardWrites;
        board.ChimeiCtl->SetChimei(QString());
        for (int i = 1; i <= 50; ++i)
            board.Degit[size_t(i)]->ResetDegit(false);
        board.Timer1->stop();
        board.TimeDegit[0]->setValue(QString());
        board.TimeDegit[1]->setValue(QString());
        m_console->setDisplayCleared(true, false);
        return;
    }
    m_console->setDisplayCleared(false, m_tape.SpeechAvailable());
    // The clock comes back only on a model that shows one, at its next tick.
    if (!board.TimeDegit[0]->isHidden())
        board.Timer1->start();
    DispData(qint16(m_route.CurrentStop + 1));
}
