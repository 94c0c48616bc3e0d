#pragma once
// The clock of a recording: the program's time stands still until the recorder steps it, one
// video frame at a time, from the event loop (app/RideRecorder.h). A wait (Reset's lamp test,
// a synchronous sound's frame) runs a local event loop, in which the recorder goes on stepping
// the clock and recording frames, until what it waits for is there: its length of video time
// has passed, or the next frame has been recorded. Nothing else ends a wait but the recorder's
// release, so a wait with no recorder driving the clock (before the recording begins, after it
// ends) lets its time pass at once instead.

#include "reslib/Clock.h"

#include <functional>
#include <limits>
#include <vector>

class QEventLoop;

// What steps a recording's clock: asked to take its next step whenever a wait begins.
class ClockDriver {
public:
    virtual ~ClockDriver() = default;
    // Makes sure a step of the driver is due in the event loop.
    virtual void kick() = 0;
};

class RecordingClock : public SteppedClock {
public:
    using SteppedClock::SteppedClock;
    ~RecordingClock() override;

    // `driver` steps the clock from now on (nullptr: nothing does; every wait running is
    // released and the waits to come pass at once).
    void setDriver(ClockDriver* driver);

    void wait(int ms) override;
    // Runs the event loop until `done` holds (looked at by releaseWaits()), or at once when no
    // driver steps the clock.
    void waitFor(const std::function<bool()>& done);

    // How many waits are running, one inside the other.
    int waitDepth() const { return int(m_waits.size()); }
    // How far one step may move the clock: to the end of the innermost timed wait, or without
    // bound.
    qint64 stepBoundMs() const;
    // Ends every wait whose condition holds now; the driver calls it after each step.
    void releaseWaits();

private:
    struct Wait {
        const std::function<bool()>* done;
        qint64 boundMs;
        QEventLoop* loop;
    };
    void run(const std::function<bool()>& done, qint64 boundMs);

    ClockDriver* m_driver = nullptr;
    std::vector<Wait> m_waits;
};
