#pragma once
// ride/: the ride's controller, part of the core: no widget, dialog or message box. The fare
// panel holds the route in force (RouteState of DataIo.h) and the ride's rules that put it on
// the board: Reset (load the keyed route and start the board at the keyed section), DispData
// (put one stop on the board), data back and forward, the display clear, the announce-and-step
// rule of the announcement buttons, and starting the board at a stop. The drivers that move a
// ride on their own (RideDriver.h; the replay by the timetable, Replay.h) move it through
// these. The route's files and its timetable are found in one place (RouteFiles.h).
//
// A press takes its inputs (the keyed entry, what the console holds: ConsoleView.h) and returns
// its result; the fare panel hands that result to the console in one call, and writes the
// board (FareDisplay.h) in as few calls as its waits allow. A refused Reset's message
// is in its result for the owner to tell. The program's owner (app/Program.h) creates one fare
// panel with the board and the console seen through those two interfaces, the options model,
// the sound player, the announcement tape and the ticket preview, and carries the console's
// presses to it.
//
// Files: FarePanel_reset.cpp, FarePanel_dispdata.cpp, FarePanel_stepping.cpp.

#include "faredata/DataIo.h"
#include "faredata/EnglishFile.h"
#include "ride/ConsoleView.h"

#include <QtGlobal>

class AnnouncementTape;
class FareDisplay;
class OptionsModel;
class SeirikenPreview;
class SoundPlayer;
struct BoardCells;

// Which announcement button: 送り (cmdTapeNext) or 戻し (cmdTapeBack).
enum class TapeStep { Next, Back };

class FarePanel {
public:
    FarePanel(FareDisplay& board, ConsoleView& console, const OptionsModel& options,
              SoundPlayer& sound, AnnouncementTape& tape, SeirikenPreview& preview);

    // Reset with the route and section keyed on the console. A refused route leaves the
    // previous one in force; its message is in the result.
    PressResult Reset(const KeyedEntry& entry, const ConsoleInputs& inputs);

    // Puts row n (1..301) of the fare table on the board.
    PressResult DispData(qint16 n, const ConsoleInputs& inputs);

    // One stop back / forward, with the step sound; nothing at either end of the route.
    PressResult DataBack(const ConsoleInputs& inputs);
    PressResult DataForward(const ConsoleInputs& inputs);

    // The display clear control has become pressed (blank the board, lock the console) or
    // released (unlock and show the same stop again).
    PressResult DisplayClear(bool pressed, const ConsoleInputs& inputs);

    // The announce-and-step rule of the buttons 送り and 戻し: the tape's next (or
    // previous) line with its pre-announcement sound as the options choose it; then, when the
    // line the cursor stands on has StepFlag 1, data forward (or back). The step follows also
    // at the tape's ends, where nothing is spoken.
    PressResult Announce(TapeStep step, const ConsoleInputs& inputs);

    // The bus leaves the stop on the board, as a driver of the ride moves it: the tape's lines
    // from its cursor up to and including the next one that steps, each as 送り speaks it, then
    // that step; past the last line, or without a tape, the board just steps. A line still
    // being spoken holds the bus: nothing more happens until the caller tries again.
    enum class Departure { Held, Left };
    Departure Depart(const ConsoleInputs& inputs);
    // Whether a line of the tape is being spoken now (the bus waits for it).
    bool lineBeingSpoken() const;

    // The board starts at stop `stop` (1..StopCount) of the route in force: the stop shown,
    // and the next announcement the one after it. The board is as a trip would have it that
    // began at the section keyed at the Reset, or at `stop` when that is before it: fares are
    // shown from the section on (startSection), and the cells below it show 0 as after Reset.
    PressResult startAt(int stop, const ConsoleInputs& inputs);
    // The section a start at `stop` fares from: the keyed section, or `stop` if earlier.
    qint16 startSection(int stop) const;

    // The options' English choice changed: the stop on the board is named again by it.
    void englishChanged(const ConsoleInputs& inputs);
    // The English names and lines of the route in force (none: Japanese only).
    const DataIo::RouteEnglish& english() const { return m_english; }

    const DataIo::RouteState& route() const { return m_route; }
    DataIo::RouteState& route() { return m_route; }

private:
    void lampTest();
    void keepTicketDate();
    void stepSound();
    PressResult startAt(qint16 stop, const ConsoleInputs& inputs, PressResult result,
                        BoardCells cells);
    // DispData on `cells` (what the press writes besides the stop's own cells), handing
    // `result` with the stop's ticket to the console before the stop is named.
    PressResult show(qint16 n, const ConsoleInputs& inputs, PressResult result, BoardCells cells);
    void addFares(BoardCells& cells, const DataIo::StopRecord& stop, bool lateNight) const;
    void addInfoNumbers(BoardCells& cells, const DataIo::StopRecord& stop, qint16 n) const;
    void showStopName(const QString& name, qint16 n);

    FareDisplay& m_board;
    ConsoleView& m_console;
    const OptionsModel& m_options;
    SoundPlayer& m_sound;
    AnnouncementTape& m_tape;
    SeirikenPreview& m_preview;
    DataIo::RouteState m_route;
    DataIo::RouteEnglish m_english;
    bool m_cleared = false; // the display clear holds the board blank
    // The section keyed at the last Reset that set a route; a start before it lowers
    // m_route.SectionNo, and a later start raises it back.
    qint16 m_keyedSection = 1;
    // Counts the board writes of DispData and the display clear. DispData lets pending events
    // run before it names the stop; when they ran a newer write (a step pressed during the
    // lamp test or a synchronous sound, a display clear), the stale name is not put over it.
    unsigned m_boardWrites = 0;
};
