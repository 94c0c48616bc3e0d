/*
 * Lets the ride's code block for video time while the event loop stays alive. A wait puts itself
 * on a stack, kicks the driver and spins a local loop, from which the driver's steps move the
 * clock and release the waits whose condition holds.
 */
#include "app/RecordingClock.h"

#include <QEventLoop>

RecordingClock::~RecordingClock() {
    setDriver(nullptr);
}

void RecordingClock::setDriver(ClockDriver* driver) {
    m_driver = driver;
    if (!m_driver)
        for (const Wait& w : m_waits)
            w.loop->exit();
}

void RecordingClock::wait(int ms) {
    if (ms <= 0)
        return;
    const qint64 until = monotonicMs() + ms;
    run([this, until] { return monotonicMs() >= until; }, until);
    // Released early (the recording ended): the rest passes at once.
    if (monotonicMs() < until)
        advance(until - monotonicMs());
}

void RecordingClock::waitFor(const std::function<bool()>& done) {
    run(done, std::numeric_limits<qint64>::max());
}

void RecordingClock::run(const std::function<bool()>& done, qint64 boundMs) {
    if (!m_driver || done())
        return;
    QEventLoop loop;
    m_waits.push_back({&done, boundMs, &loop});
    m_driver->kick();
    loop.exec();
    // An outer loop told to exit returns only after the loops nested in it, so the last entry is
    // this wait's own.
    m_waits.pop_back();
}

qint64 RecordingClock::stepBoundMs() const {
    return m_waits.empty() ? std::numeric_limits<qint64>::max() : m_waits.back().boundMs;
}

void RecordingClock::releaseWaits() {
    for (const Wait& w : m_waits)
        if ((*w.done)())
            w.loop->exit();
}
