#pragma once
// The clock of a recording: the program's time stands still until the recorder steps it, one
// video frame at a time. A wait (Reset's lamp test, a pause after a sound) lets its length of
// video time pass, a frame at a time, through the recorder's frame handler.

#include "reslib/Clock.h"

#include <functional>

class RecordingClock : public SteppedClock {
public:
    using SteppedClock::SteppedClock;
    // What lets one frame of video time pass (advances this clock by a frame and records it).
    void setFrameHandler(std::function<void(qint64 untilMs)> handler) {
        m_frame = std::move(handler);
    }
    void wait(int ms) override {
        if (ms <= 0)
            return;
        const qint64 until = monotonicMs() + ms;
        while (m_frame && monotonicMs() < until)
            m_frame(until);
        if (monotonicMs() < until)
            advance(until - monotonicMs());
    }

private:
    std::function<void(qint64)> m_frame;
};
