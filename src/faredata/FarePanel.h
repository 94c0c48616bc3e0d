#pragma once
// The fare panel: the route in force (RouteState of DataIo.h) and the routines that put it on
// the board: Reset (load the entered route and start the board at the entered section),
// DispData (put one stop on the board), data back and forward, and the display clear.
//
// The program's owner (app/Program.h) creates one fare panel with the board, the options
// window, the sound player, the announcement tape and the ticket preview, and attaches the
// console once it exists. The panel asks the console and the options in their own words
// (frmCtl::entry(), frmOption::stepSoundColumn(), ...) and writes the board's cells and strip.
//
// Files: FarePanel_reset.cpp, FarePanel_dispdata.cpp, FarePanel_stepping.cpp.

#include "faredata/DataIo.h"

#include <QPointer>
#include <QtGlobal>

class AnnouncementTape;
class Form1;
class SeirikenPreview;
class SoundPlayer;
class frmCtl;
class frmOption;

class FarePanel {
public:
    FarePanel(Form1& board, frmOption& options, SoundPlayer& sound, AnnouncementTape& tape,
              SeirikenPreview& preview);

    // The console whose entry Reset reads and whose controls the panel enables. Until one is
    // attached, Reset, stepping and the display clear do nothing.
    void attachConsole(frmCtl& console);

    // Reset from entry panel `panel`: 0 the digit lists (Command1[0]), 1 the ten-key
    // (Command1[1]). A refused route shows its message and leaves the previous route in force.
    void Reset(int panel);

    // Puts row n (1..301) of the fare table on the board.
    void DispData(qint16 n);

    // One stop back / forward, with the step sound; nothing at either end of the route.
    void DataBack();
    void DataForward();

    // The display clear control Check1 has become pressed (blank the board, lock the console)
    // or released (unlock and show the same stop again).
    void DisplayClear(bool pressed);

    const DataIo::RouteState& route() const { return m_route; }
    DataIo::RouteState& route() { return m_route; }

private:
    void lampTest();
    void keepTicketDate();
    void stepSoundAndShow();
    void showFares(const DataIo::StopRecord& stop);
    void showInfoNumbers(const DataIo::StopRecord& stop, qint16 n);
    void showStopName(const QString& name, qint16 n);

    QPointer<Form1> m_board;
    QPointer<frmOption> m_options;
    QPointer<frmCtl> m_console;
    SoundPlayer& m_sound;
    AnnouncementTape& m_tape;
    SeirikenPreview& m_preview;
    DataIo::RouteState m_route;
    // Counts the board writes of DispData and the display clear. DispData lets pending events
    // run before it names the stop; when they ran a newer write (a step pressed during the
    // lamp test or a synchronous sound, a display clear), the stale name is not put over it.
    unsigned m_boardWrites = 0;
};
