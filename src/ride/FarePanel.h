#pragma once
// ride/: the ride's controller. The fare panel holds the route in force (RouteState of
// DataIo.h) and the routines that put it on the board: Reset (load the keyed route and start
// the board at the keyed section), DispData (put one stop on the board), data back and
// forward, and the display clear.
//
// The program's owner (app/Program.h) creates one fare panel with the board and the console
// seen through their narrow interfaces (board/FareDisplay.h, console/ConsoleSwitches.h), the
// options model, the sound player, the announcement tape and the ticket preview, and carries
// the console's presses to it. It includes no window's header.
//
// Files: FarePanel_reset.cpp, FarePanel_dispdata.cpp, FarePanel_stepping.cpp.

#include "console/ConsoleSwitches.h"
#include "faredata/DataIo.h"

#include <QtGlobal>

class AnnouncementTape;
class FareDisplay;
class Messages;
class OptionsModel;
class SeirikenPreview;
class SoundPlayer;

class FarePanel {
public:
    FarePanel(FareDisplay& board, ConsoleSwitches& console, const OptionsModel& options,
              SoundPlayer& sound, AnnouncementTape& tape, SeirikenPreview& preview,
              Messages& messages);

    // Reset with the route and section keyed on the console. A refused route shows its
    // message and leaves the previous route in force.
    void Reset(const KeyedEntry& entry);

    // Puts row n (1..301) of the fare table on the board.
    void DispData(qint16 n);

    // One stop back / forward, with the step sound; nothing at either end of the route.
    void DataBack();
    void DataForward();

    // The display clear control has become pressed (blank the board, lock the console) or
    // released (unlock and show the same stop again).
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

    FareDisplay& m_board;
    ConsoleSwitches& m_console;
    const OptionsModel& m_options;
    SoundPlayer& m_sound;
    AnnouncementTape& m_tape;
    SeirikenPreview& m_preview;
    Messages& m_messages;
    DataIo::RouteState m_route;
    // Counts the board writes of DispData and the display clear. DispData lets pending events
    // run before it names the stop; when they ran a newer write (a step pressed during the
    // lamp test or a synchronous sound, a display clear), the stale name is not put over it.
    unsigned m_boardWrites = 0;
};
