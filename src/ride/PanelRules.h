#pragma once
// The small rules of the fare panel that need no window: the late-night fare and the choice
// of the step sound. ride/FarePanel.h applies them to the board.

#include <QtGlobal>

namespace panelrules {

// The fare shown under the late-night tariff: twice the fare. -1 is never doubled, and a fare
// whose double does not fit 16 bits is shown undoubled rather than wrapped round.
qint16 lateNightFare(qint16 fare);

// The fare shown in a cell: the late-night fare when `lateNight` is on, else the fare itself.
qint16 shownFare(qint16 fare, bool lateNight);

// The sound box (index of the options' txtSelectSound) a data step plays. `always` is the
// "always the same sound" choice, which plays box 7; otherwise `columnValue`, the chosen data
// column of the stop reached, picks box 8, 9 or 10 for 1, 2 or 3. -1: no sound.
int stepSoundBox(bool always, qint16 columnValue);

} // namespace panelrules
