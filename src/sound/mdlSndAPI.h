#pragma once
// sound/: the sound player (this header), the speech component (Speech.h) and the
// announcement tape (mdlK_Tape.h).
//
// The player plays the user's wave and MIDI files under four aliases, "S1".."S4": a new sound
// on an alias cuts off the one still playing on it, sounds on different aliases overlap, and a
// synchronous sound returns only when it has ended. Reset, the entry keys, data stepping and
// the announcement buttons call it; it calls nothing of the windows. The program's owner
// (app/Program.h) installs one player and hands it to whoever plays; tests hand in a
// FakeSoundPlayer.

#include <QString>

#include <functional>
#include <vector>

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays `file` on alias `alias` ("S1".."S4"); with `synchronous` the call returns when the
    // sound has ended, then pauses `pause` ms. An empty or missing file plays nothing.
    // Failures are silent.
    virtual void PlaySnd(const QString& file, const QString& alias, bool synchronous,
                         int pause) = 0;
    // Closes the four aliases, in the order S1, S2, S3, S4.
    virtual void CloseAllSnd() = 0;
};

// The desktop's sound output. The decoders and the mixer are not in the program yet: until
// they are, this player accepts every request and plays nothing.
class SystemSoundPlayer : public SoundPlayer {
public:
    void PlaySnd(const QString& file, const QString& alias, bool synchronous, int pause) override;
    void CloseAllSnd() override;
};

// One request to the player, as a fake records it.
struct SndRequest {
    QString file;
    QString alias;
    bool synchronous = false;
    int pause = 0;
    bool operator==(const SndRequest&) const = default;
};

// A player for tests: records every request and plays nothing. `onPlay` and `onCloseAll`, when
// set, run at the moment of the call, so a test can look at the windows then.
class FakeSoundPlayer : public SoundPlayer {
public:
    void PlaySnd(const QString& file, const QString& alias, bool synchronous, int pause) override;
    void CloseAllSnd() override;

    std::vector<SndRequest> requests;
    int closeAllCount = 0;
    std::function<void(const SndRequest&)> onPlay;
    std::function<void()> onCloseAll;
};
