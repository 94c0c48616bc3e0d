#pragma once
// The sound engine below the player: sound files decoded and resampled into one format,
// streamed from disk, and mixed on five voices (the aliases "S1".."S4" and the speech). No
// widgets and no output device: the player (mdlSndAPI.h) starts and stops voices, an output
// (SoundOutput.h) pulls the mix.

#include <QString>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// The mix: interleaved 32-bit float stereo at `rate` frames a second.
struct MixFormat {
    int rate = 48000;
    static constexpr int kChannels = 2;
};

// A sound decoded and resampled to the mix format, read once from its start.
class SoundStream {
public:
    virtual ~SoundStream() = default;
    // Writes up to `frames` frames into `out` (interleaved stereo) and returns how many; fewer
    // than asked only at the end, 0 once ended.
    virtual qint64 read(float* out, qint64 frames) = 0;
    // Returns once the next `frames` frames are made, or the stream has ended, or after
    // `limitMs`. A stream made on another thread (the speech's synthesis) reads silence while
    // that thread is behind, as a live output must; an output that mixes ahead of real time (a
    // recording) waits here first, so that nothing is cut. A stream that makes its frames in
    // read() has nothing to wait for.
    virtual void waitUntilMade(qint64 frames, int limitMs) {
        Q_UNUSED(frames);
        Q_UNUSED(limitMs);
    }
    // False while a stream made on another thread has made nothing yet: the mixer then neither
    // reads it nor counts it as sound, so that an output writes no silence ahead of its first
    // frame and the sound starts as soon as it is made. Made once, a stream that falls behind
    // reads silence. Asked under the mixer's lock: a flag to look at, no work.
    virtual bool hasBegun() const { return true; }
};

// `path` as wave audio: any file libsndfile reads (8-, 16-, 24-bit, float, ADPCM, u-law, any
// rate, mono or stereo), streamed from disk and resampled by libsoxr. nullptr when the file
// cannot be read as sound.
std::unique_ptr<SoundStream> openWaveStream(const QString& path, const MixFormat& format);

// `path` as a Standard MIDI File, rendered by FluidSynth with the SoundFont `soundFont` on the
// sample clock (as fast as it is read), ending after the last event once the voices have died
// away. nullptr when the file is not MIDI or the SoundFont cannot be loaded.
std::unique_ptr<SoundStream> openMidiStream(const QString& path, const MixFormat& format,
                                            const QString& soundFont);

// The General MIDI SoundFont of the system: fluid-soundfont-gm's when installed, else the
// default-GM.sf2 link; empty when there is none.
QString systemSoundFont();

// Five voices mixed into one. The user-interface thread starts and stops voices; the output's
// thread calls mix(). Safe to use from both at once.
class SoundMixer {
public:
    static constexpr int kVoices = 5; // 0..3: aliases S1..S4, 4: speech

    explicit SoundMixer(MixFormat format = {});
    ~SoundMixer();

    const MixFormat& format() const { return m_format; }

    // Plays `stream` on `voice` from its start, cutting off what the voice played.
    void start(int voice, std::unique_ptr<SoundStream> stream);
    // Silences `voice`.
    void stop(int voice);
    // True until the voice's last frame has been mixed.
    bool isPlaying(int voice) const;
    // True when no voice plays: an output may then stop pulling.
    bool isIdle() const;
    // True when a playing voice has frames to mix: false while idle, and while the only voices
    // playing have made nothing yet (SoundStream::hasBegun). An output writes nothing meanwhile.
    bool hasSound() const;
    // Returns once every playing voice has its next `frames` frames made
    // (SoundStream::waitUntilMade), waiting at most `limitMs` for each. For an output that mixes
    // ahead of real time, before it mixes those frames.
    void waitUntilMade(qint64 frames, int limitMs);

    // The next `frames` frames of the mix into `out`: the sum of the playing voices that have
    // begun, silence where none plays, clipped to -1..1.
    void mix(float* out, qint64 frames);

    // `handler` is called each time a voice stops playing: from mix() when a sound has ended
    // (on the output's thread), from stop() (on its caller's). Never under the mixer's lock.
    // One handler at a time; setting another, or none, waits for a call under way to end, so
    // that the one replaced may go once this returns.
    void setVoiceEndedHandler(std::function<void()> handler);

private:
    void voiceEnded();

    MixFormat m_format;
    std::mutex m_handlerMutex;
    std::function<void()> m_voiceEnded; // guarded by m_handlerMutex
    mutable std::mutex m_mutex;
    std::array<std::unique_ptr<SoundStream>, kVoices> m_voices;
    std::atomic<int> m_playing{0}; // bit v set while voice v plays
};
