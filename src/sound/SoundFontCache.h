#pragma once
// The SoundFont the MIDI streams play with, loaded once and shared by every stream. Loading
// TimGM6mb takes tens of milliseconds and FluidR3 well over a second, which a chime on a key
// press cannot wait for each time.
//
// FluidSynth's SoundFont objects are not safe to use from two synthesizers at once on
// different threads (a voice's start and end count references on the shared samples without
// a lock), so every FluidSynth call of the MIDI streams is made under fluidSynthMutex(). The
// synthesizers themselves are the streams' own.

#include <QDateTime>
#include <QString>

#include <memory>
#include <mutex>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_sfont_t fluid_sfont_t;

// Held around every FluidSynth call that may touch a shared SoundFont: creating a synthesizer,
// adding the SoundFont to it, rendering, deleting it.
std::mutex& fluidSynthMutex();

// One loaded SoundFont. It belongs to a synthesizer of its own that never plays; streams add
// it to theirs and take it out again before they delete them, so it lives as long as the
// last stream holding this object.
class LoadedSoundFont {
public:
    ~LoadedSoundFont();
    LoadedSoundFont(const LoadedSoundFont&) = delete;
    LoadedSoundFont& operator=(const LoadedSoundFont&) = delete;

    fluid_sfont_t* sfont() const { return m_sfont; }

    // Loads `path`; nullptr when FluidSynth cannot read it as a SoundFont.
    static std::shared_ptr<LoadedSoundFont> load(const QString& path);

    const QString path;
    const qint64 size;
    const QDateTime modified;

private:
    LoadedSoundFont(const QString& path, qint64 size, const QDateTime& modified);

    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_owner = nullptr;
    fluid_sfont_t* m_sfont = nullptr;
};

// The SoundFont at `path`, loaded on the first call and on the first call after the file
// changed (size or modification time); the last one loaded is kept for the next call.
// nullptr when it cannot be loaded.
std::shared_ptr<LoadedSoundFont> cachedSoundFont(const QString& path);

// Whether the SoundFont at `path` is the one kept, so that the next call for it loads nothing
// (unless the file has changed since).
bool soundFontHeld(const QString& path);

// Forgets the kept SoundFont (streams still playing keep theirs), so that its memory is
// freed and the next call loads the file again.
void releaseCachedSoundFont();
