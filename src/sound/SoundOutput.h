#pragma once
// Where the mix of the sound engine is heard. The player wakes the output when it starts a
// sound and waits on it for a synchronous sound to be heard to its end.

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class DroppingWait;
class SoundMixer;

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // The mixer has a new sound: pull from it until it is idle again.
    virtual void wake() = 0;
    // Returns once `playing` has turned false and what was mixed until then has been heard, or
    // after `limitMs` of sound, whichever comes first; what is still playing then plays on.
    // Windows paint and timers run meanwhile; user input is dropped.
    virtual void waitUntilHeard(const std::function<bool()>& playing, int limitMs) = 0;
};

// The desktop's sound server (PulseAudio or PipeWire) through the audio module (Qt Multimedia),
// pulled on a thread of its own with a short buffer. The stream is opened on that thread at the
// first sound, or the first question about the device. Without an output device, or without
// the module, the same mix runs on a silent clock, pulled at the pace it would be heard, so a
// synchronous sound still lasts as long as the sound; the log (fareboard.sound) says once that
// sound is off, and why. A stream that breaks (the server went away, or stopped taking sound)
// hands the mix under way to the silent clock; the server is tried again at every later sound,
// however long it was away, and the log says once when sound is back. Idle when the mixer is. A
// synchronous wait is woken by the mixer when a voice ends; it does not poll.
class DeviceSoundOutput : public SoundOutput {
public:
    explicit DeviceSoundOutput(SoundMixer& mixer);
    // With the audio module at `modulePath` instead of the program's own.
    DeviceSoundOutput(SoundMixer& mixer, const QString& modulePath);
    ~DeviceSoundOutput() override;
    DeviceSoundOutput(const DeviceSoundOutput&) = delete;
    DeviceSoundOutput& operator=(const DeviceSoundOutput&) = delete;

    void wake() override;
    void waitUntilHeard(const std::function<bool()>& playing, int limitMs) override;

    // Opens the stream on the output thread and starts it, to run empty and pause as after a
    // sound, so that the first sound costs no more than the later ones; returns at once. The
    // owner calls it once the windows have painted.
    void prepare();

    // False when the mix runs on the silent clock. Opens the stream and waits for it.
    bool hasDevice() const;
    // How much the device holds ahead of what is heard, in milliseconds (0 on the silent clock).
    // Opens the stream and waits for it.
    int bufferMs() const;
    // True while the output pulls from the mixer.
    bool isPulling() const;

    // The audio module of a program whose executable lies in `programFolder`: `programFolder`
    // joined with `installedRelative` when that file exists, else `buildPath`. Installed, the
    // executable is in <prefix>/bin and the module in <prefix>/lib/fareboard/modules.
    static QString modulePathFor(const QString& programFolder, const QString& installedRelative,
                                 const QString& buildPath);
    // The path from the installed bin folder to the installed module.
    static QString installedModuleRelative();
    // This program's module, by the rule above with this build's places.
    static QString modulePath();

    class Worker;

private:
    void nudgeWait();

    SoundMixer& m_mixer;
    std::unique_ptr<Worker> m_worker;
    std::mutex m_waitMutex;
    DroppingWait* m_wait = nullptr; // the synchronous wait under way; guarded by m_waitMutex
};
