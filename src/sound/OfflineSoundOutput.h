#pragma once
// The output of a recording: nothing is heard and no time passes of its own. The recorder steps
// it frame by frame of the video, and each step mixes exactly the span of the mix that frame
// covers: frame n begins at mix frame n * rate / fps (rounded down), so the spans add up
// without drift and sound keeps to picture within a frame however fast the video is made.
// Before it mixes a span it waits for the streams made on other threads (the speech's
// synthesis) to have made it, so that a line is recorded whole, never cut by the silence a
// live output plays while synthesis is behind.
//
// A synchronous sound's wait lets video time pass: it calls the frame handler, which is to draw
// and write the next picture and step this output, once a frame until the sound has been
// heard. Without a handler, the output steps itself and keeps the sound for the next take().

#include "sound/SoundOutput.h"

#include <QtGlobal>

#include <functional>
#include <vector>

class SoundMixer;

class OfflineSoundOutput : public SoundOutput {
public:
    // How long a step waits at most for a stream that is behind.
    static constexpr int kMadeLimitMs = 30000;
    // The video time a synchronous sound's wait lasts at most.
    static constexpr int kHeardLimitMs = 30000;

    // 1..240 frames a second (brought into that range).
    explicit OfflineSoundOutput(SoundMixer& mixer, int framesPerSecond = 30);

    // Nothing to wake: the mix is pulled by the steps.
    void wake() override {}
    // Steps frames (through the frame handler when there is one) until `playing` turns false,
    // or `limitMs` of video time have passed.
    void waitUntilHeard(const std::function<bool()>& playing, int limitMs) override;

    // Mixes the sound of the next `frames` video frames and keeps it.
    void step(int frames = 1);
    // The sound kept since the last take(), interleaved float stereo at the mixer's rate; the
    // output keeps none of it after.
    std::vector<float> take();

    // What a wait calls to let one video frame pass. It is expected to step this output by one
    // frame; when it does not, the wait steps it, so that the wait always ends.
    void setFrameHandler(std::function<void()> handler);

    int framesPerSecond() const { return m_fps; }
    // Video frames stepped so far.
    qint64 frames() const { return m_frames; }
    // Mix frames mixed so far: always mixFrameAt(frames()).
    qint64 mixFrames() const { return m_mixFrames; }
    // The mix frame at which video frame `frame` begins.
    qint64 mixFrameAt(qint64 frame) const;

private:
    SoundMixer& m_mixer;
    const int m_fps;
    qint64 m_frames = 0;
    qint64 m_mixFrames = 0;
    std::vector<float> m_kept;
    std::function<void()> m_frameHandler;
};
