// Alarms on the clock: the system clock's on a precise timer of the event loop, the fake
// clock's fired by advance() at their times.
#include "reslib/Clock.h"

#include <QTimer>
#include <algorithm>

namespace {

// A single-shot precise timer for the time left; a timer that fires a little early is set
// again for the rest, so the callback never runs before the clock's time.
class TimerAlarm : public ClockAlarm {
public:
    TimerAlarm(Clock& clock, std::function<void()> fire) : m_clock(clock), m_fire(std::move(fire)) {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { fired(); });
    }
    void setAt(qint64 atMs) override {
        m_at = atMs;
        m_set = true;
        arm();
    }
    void cancel() override {
        m_set = false;
        m_timer.stop();
    }
    bool isSet() const override { return m_set; }

private:
    void arm() {
        const qint64 left = std::max<qint64>(m_at - m_clock.monotonicMs(), 0);
        m_timer.start(int(std::min<qint64>(left, 24 * 3600 * 1000)));
    }
    void fired() {
        if (!m_set)
            return;
        if (m_clock.monotonicMs() < m_at) {
            arm();
            return;
        }
        m_set = false;
        m_fire();
    }

    Clock& m_clock;
    std::function<void()> m_fire;
    QTimer m_timer;
    qint64 m_at = 0;
    bool m_set = false;
};

} // namespace

std::unique_ptr<ClockAlarm> Clock::alarm(std::function<void()> fire) {
    return std::make_unique<TimerAlarm>(*this, std::move(fire));
}

class SteppedClock::Alarm : public ClockAlarm {
public:
    Alarm(SteppedClock& clock, std::function<void()> fire) : clock(&clock), fire(std::move(fire)) {
        clock.m_alarms.push_back(this);
    }
    ~Alarm() override {
        if (clock)
            std::erase(clock->m_alarms, this);
    }
    void setAt(qint64 atMs) override {
        at = atMs;
        order = clock ? ++clock->m_alarmOrder : 0;
        set = clock != nullptr;
    }
    void cancel() override { set = false; }
    bool isSet() const override { return set; }

    SteppedClock* clock; // nullptr once the clock is gone: the alarm never fires
    std::function<void()> fire;
    qint64 at = 0;
    qint64 order = 0;
    bool set = false;
};

SteppedClock::~SteppedClock() {
    for (Alarm* a : m_alarms) {
        a->clock = nullptr;
        a->set = false;
    }
}

std::unique_ptr<ClockAlarm> SteppedClock::alarm(std::function<void()> fire) {
    return std::make_unique<Alarm>(*this, std::move(fire));
}

qint64 SteppedClock::nextAlarmMs() const {
    qint64 next = -1;
    for (const Alarm* a : m_alarms)
        if (a->set && (next < 0 || a->at < next))
            next = a->at;
    return next;
}

void SteppedClock::runAlarmsUntil(qint64 monoMs) {
    // A step back in time (a negative advance) fires nothing.
    if (monoMs < m_mono) {
        m_now = m_now.addMSecs(monoMs - m_mono);
        m_mono = monoMs;
        return;
    }
    for (;;) {
        Alarm* due = nullptr;
        for (Alarm* a : m_alarms)
            if (a->set && a->at <= monoMs &&
                (!due || a->at < due->at || (a->at == due->at && a->order < due->order)))
                due = a;
        if (!due)
            break;
        // A time already past fires where the clock stands.
        if (due->at > m_mono) {
            m_now = m_now.addMSecs(due->at - m_mono);
            m_mono = due->at;
        }
        due->set = false;
        // The callback may set alarms, destroy this one, or wait (which advances the clock).
        due->fire();
    }
    // A callback's wait may have taken the clock beyond the target already.
    if (monoMs > m_mono) {
        m_now = m_now.addMSecs(monoMs - m_mono);
        m_mono = monoMs;
    }
}
