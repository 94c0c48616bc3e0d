#pragma once
// sound/: the sound player (this header) and the announcement tape (mdlK_Tape.h).
//
// mdlSndAPI plays the user's wave and MIDI files under four aliases, "S1".."S4": a new sound
// on an alias cuts off the one still playing on it, sounds on different aliases overlap, and a
// synchronous sound returns only when it has ended. Reset, the entry keys, data stepping and
// the announcement buttons call it; it calls nothing of the windows.
//
// The player itself is not in the program yet: for now both routines only tell the observer
// what they were asked to do, and play nothing.

#include <QString>

#include <functional>

// Plays `file` on alias `alias` ("S1".."S4"); with `synchronous` the call returns when the
// sound has ended, then pauses `pause` ms. An empty or missing file plays nothing. Failures
// are silent.
void PlaySnd(const QString& file, const QString& alias, bool synchronous, int pause);

// Closes the four aliases, in the order S1, S2, S3, S4.
void CloseAllSnd();

// One request to the player, as the observer sees it.
struct SndRequest {
    QString file;
    QString alias;
    bool synchronous = false;
    int pause = 0;
    bool operator==(const SndRequest&) const = default;
};

// Lets a test watch the requests; nullptr removes the watcher.
void setPlaySndObserver(std::function<void(const SndRequest&)> observer);
void setCloseAllSndObserver(std::function<void()> observer);
