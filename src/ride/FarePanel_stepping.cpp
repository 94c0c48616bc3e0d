// Data back and forward with the step sound, and the display clear, which blanks the board and
// locks the console until it is released.

#include "ride/FarePanel.h"

#include "board/FareDisplay.h"
#include "faredata/PanelRules.h"
#include "settings/OptionsModel.h"
#include "sound/mdlK_Tape.h"
#include "sound/mdlSndAPI.h"

// The step sound of the stop just reached, then that stop on the board. A synchronous sound
// ends before the board changes; a step made meanwhile has already moved CurrentStop, so the
// stop is read after the sound.
void FarePanel::stepSoundAndShow() {
    const qint16 value = m_route.currentStop().Fare(m_options.stepSoundColumn());
    const int box = DataIo::stepSoundBox(m_options.stepSoundAlways(), value);
    if (box >= 0)
        m_sound.PlaySnd(m_options.soundFile(box), QStringLiteral("S2"),
                        m_options.stepSoundSynchronous(), 0);
    DispData(qint16(m_route.CurrentStop + 1));
}

void FarePanel::DataBack() {
    if (m_route.CurrentStop <= 0)
        return;
    --m_route.CurrentStop;
    stepSoundAndShow();
}

void FarePanel::DataForward() {
    // At the last stop, and with no route loaded at all, there is nowhere to go.
    if (m_route.CurrentStop >= m_route.StopCount - 1)
        return;
    ++m_route.CurrentStop;
    stepSoundAndShow();
}

void FarePanel::DisplayClear(bool pressed) {
    if (pressed) {
        ++m_boardWrites;
        m_board.blankBoard();
        m_console.setDisplayCleared(true, false);
        return;
    }
    // The announcement group comes back only with the announcements of the route on the board.
    m_console.setDisplayCleared(false, m_tape.SpeechAvailable() && m_tape.TapeLoaded());
    m_board.resumeClock();
    DispData(qint16(m_route.CurrentStop + 1));
}
