#pragma once
// The console's fare panel routines: Reset (load the entered route and start the board at the
// entered section), DispData (put one stop on the board), data back and forward, and the
// display clear. They work on the live windows: the console frmCtl (entry, step and clear
// controls), the board Form1 (cells, clock, strip) and the options window frmOption (folders,
// sounds, information numbers, prefix, ticket date), and on the fare table of DataIo.h. Each
// does nothing while one of the three windows is missing.
//
// Files: FarePanel_reset.cpp, FarePanel_dispdata.cpp, FarePanel_stepping.cpp. The call points
// of the ticket preview are in FarePanelLinks.h; the sounds and the announcement file go
// through sound/.

#include <QtGlobal>

class frmCtl;

namespace farepanel {

// Reset from entry panel `panel`: 0 the digit lists (Command1[0]), 1 the ten-key (Command1[1]).
// A refused route shows its message and leaves the previous route in force.
void Reset(int panel);

// Puts row n (1..301) of the fare table on the board.
void DispData(qint16 n);

// One stop back / forward, with the step sound; nothing at either end of the route.
void DataBack();
void DataForward();

// The display clear control Check1 has become pressed (blank the board, lock the console) or
// released (unlock and show the same stop again).
void DisplayClear(bool pressed);

// Connects the console's step and display-clear controls to the routines above: Command2[0]
// and Command2[1] clicks, Check1 toggles. (Command1 reaches Reset through the console's own
// handler.) Call once per console.
void connectFarePanel(frmCtl& console);

namespace detail {
// Counts the board writes of DispData and the display clear. DispData lets pending events
// run before it names the stop; when they ran a newer write (a step pressed during the lamp
// test or a synchronous sound, a display clear), the stale name is not put over it.
unsigned& boardWrites();
} // namespace detail

} // namespace farepanel
