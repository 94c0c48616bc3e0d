#pragma once
// The console as the ride sees it: what a press brings from the console (the keyed entry and
// the console's own states that the fare panel reads), and what a press leaves for it. The
// console (console/frmCtl.h) is the one implementation in the program; the ride's tests hand
// in a fake (tests/support/FakeConsole.h).
//
// A press of the console hands its inputs along with it; the fare panel hands the press's
// result to the console in one call, at the moment the console changes: for a stop put on
// the board, just before DispData lets the pending events run and names the stop (so that a
// press handled there finds the stepping keys on), for a refused Reset at its end. A driver of the
// ride (ride/RideDriver.h), which moves the board without a press of the console, reads the inputs
// once per move.

#include "reslib/Messages.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// Route and section as keyed on one of the console's entry panels.
struct KeyedEntry {
    QString route;
    QString section;
};

// What the console holds that a stop on the board depends on.
struct ConsoleInputs {
    bool lateNight = false;  // Check2: the late-night tariff is on
    QSize ticketPictureSize; // the ticket picture's size in pixels (a plug-in sets it)
    int company = -1;        // Combo1: the company chosen, -1 none
};

// What one press of the fare panel leaves for the console.
struct PressResult {
    // Reset: whether the route's announcement file was read (also for a refused route).
    std::optional<bool> tapeLoaded;
    // Reset: a route was loaded, so data back, data forward and the display clear come on.
    // False leaves them as they are (a refused route keeps the previous one in force).
    bool steppingAllowed = false;
    // The display clear became pressed (true: the console is locked) or released (false: it
    // is unlocked, the announcement group only when `tapeUsable`).
    std::optional<bool> displayCleared;
    bool tapeUsable = false;
    // The ticket of the stop put on the board; null leaves the console's picture as it is.
    QImage ticketPicture;
    // Reset refused the route: its message (title "ルミナRir4", OK only, no icon), which the
    // owner tells through Messages.
    std::optional<UserMessage> refusal;
    // Reset: the route's announcement file is there but was refused (not a file, too large,
    // malformed): its message, told as the refusal is, the Reset going on without it.
    std::optional<UserMessage> tapeRefusal;
    // Reset: the route's English file is there but was refused (it does not read, or its names
    // are not one a stop): its message, told as the refusal is, the route Japanese only.
    std::optional<UserMessage> englishRefusal;
    // An announcement press: the line reached asked for the fare data to step (data forward
    // after 送り, data back after 戻し), also at an end of the route where nothing moved.
    bool stepAsked = false;
    // Whether anything of this result is for the console (a step at an end of the route
    // leaves nothing).
    bool forConsole() const {
        return tapeLoaded || steppingAllowed || displayCleared || !ticketPicture.isNull();
    }
};

class ConsoleView {
public:
    // Check2, the ticket picture's size and the company, as they stand.
    virtual ConsoleInputs inputs() const = 0;
    // The result of a press, in the order Reset and the display clear change the console: the
    // announcement group, the stepping controls, the lock of the display clear, the picture.
    virtual void takeResult(const PressResult& result) = 0;

protected:
    ~ConsoleView() = default;
};
