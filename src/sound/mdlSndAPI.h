#pragma once
// sound/: the sound player (this header), the speech component (Speech.h) and the
// announcement tape (mdlK_Tape.h).
//
// The player plays the user's wave and MIDI files under four aliases, "S1".."S4": a new sound
// on an alias cuts off the one still playing on it, sounds on different aliases overlap, and a
// synchronous sound returns only when it has ended. Reset, the entry keys, data stepping and
// the announcement buttons call it; it calls nothing of the windows. The program's owner
// (app/Program.h) installs one player (EngineSoundPlayer on the sound engine, SoundEngine.h,
// heard through SoundOutput.h) and hands it to whoever plays; tests hand in a FakeSoundPlayer.

#include <QString>

#include <functional>
#include <memory>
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

// A player that plays nothing, for a program built without sound output.
class SilentSoundPlayer : public SoundPlayer {
public:
    void PlaySnd(const QString&, const QString&, bool, int) override {}
    void CloseAllSnd() override {}
};

class SoundMixer;
class SoundOutput;
class SoundStream;
struct MixFormat;

// How the player opens a file as a stream of the mix: wave (the name ends in WAV) or MIDI (it
// ends in MID). nullptr when the file cannot be played.
struct SoundDecoders {
    std::function<std::unique_ptr<SoundStream>(const QString& path)> wave;
    std::function<std::unique_ptr<SoundStream>(const QString& path)> midi;
};

// The decoders of the sound engine (libsndfile, FluidSynth with the system's SoundFont).
SoundDecoders systemDecoders(const MixFormat& format);
// Opens the wave decoder's libraries (libsndfile and libsoxr, with the codecs they bring) now,
// on the calling thread, so that the first wave sound does not wait for them. Harmless when
// they are open already or missing.
void openWaveLibraries();

// Whether the player would play `file` as MIDI: its last three characters, upper-cased and
// trimmed of spaces, are "MID" (step 3 below). Nothing is asked of the file itself.
bool isMidiSoundFile(const QString& file);
// Loads the system's SoundFont into the shared cache (SoundFontCache.h) now, on the calling
// thread, with the FluidSynth library it needs, so that the first MIDI sound does not wait for
// them. Harmless when it is held already or there is none.
void openMidiSoundFont();

// The player on the sound engine: a voice of `mixer` per alias, heard through `output`.
//   1. A file text that names no ordinary file (empty, missing, a folder, a hidden file) plays
//      nothing and touches no alias.
//   2. The alias's sound is cut off.
//   3. The last three characters of the file text, upper-cased and trimmed of spaces, decide:
//      "WAV" plays as wave, "MID" as MIDI; any other ending plays nothing.
//   4. A synchronous sound returns once it has been heard to its end, then pauses `pause` ms;
//      an asynchronous one returns at once and plays on. A synchronous sound longer than
//      kLongestSynchronousWaitMs returns after that long and plays on as an asynchronous one,
//      so that no sound keeps the console from input for longer. Every failure is silent.
class EngineSoundPlayer : public SoundPlayer {
public:
    static constexpr int kLongestSynchronousWaitMs = 30000;

    EngineSoundPlayer(SoundMixer& mixer, SoundOutput& output, SoundDecoders decoders);
    void PlaySnd(const QString& file, const QString& alias, bool synchronous, int pause) override;
    void CloseAllSnd() override;

    // The voice of an alias ("S1".."S4": 0..3), -1 for anything else.
    static int voiceOf(const QString& alias);

private:
    SoundMixer& m_mixer;
    SoundOutput& m_output;
    SoundDecoders m_decoders;
};

// One request to the player, as a fake records it.
struct SndRequest {
    QString file;
    QString alias;
    bool synchronous = false;
    int pause = 0;
    bool operator==(const SndRequest&) const = default;
};
