#pragma once
// The console's calls into the rest of the program that are not in place yet, each in one
// small function so that the console's handlers read as they will stay. Each says below what
// it waits for; until then it does what can be done without it.

#include "reslib/OleColor.h"

#include <QString>
#include <optional>

class QWidget;

namespace consolelinks {

// The stop-name strip (ChimeiCtl of the board): SetChimei, and Speed and ScrollStartWait.
// Nothing happens without a board.
void stripSetChimei(const QString& text);
void stripSetScroll(qint16 speed, qint32 startWait);

// The name of the stop now shown (row CurrentStop + 1 of the fare table).
QString currentStopName();

// Reset with the entry panel's index (0 lists, 1 ten-key).
void resetRoute(int panel);

// The options window, shown modally; returns when it is hidden again.
void showOptionsModal();

// The sound player: close the four aliases.
void closeAllSounds();
// The speech component: create it and set up the announcement group; release it.
void createSpeech();
void releaseSpeech();
// The settings file, written at the confirmed exit.
void saveSettings();

// What the options window says for backlight state s (0..2): the ticket-number colour, whether
// the picture is chosen individually and the user picture file. Nothing without the window.
struct BacklightChoice {
    OleColor labelColor = 0;
    bool individual = false;
    QString userPicture;
};
std::optional<BacklightChoice> backlightChoice(int s);

} // namespace consolelinks
