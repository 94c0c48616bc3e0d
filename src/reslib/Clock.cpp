#include "reslib/Clock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

class SystemClock : public Clock {
public:
    SystemClock() { m_mono.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return m_mono.elapsed(); }
    void wait(int ms) override {
        if (ms <= 0)
            return;
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QElapsedTimer m_mono;
};

Clock* g_clock = nullptr;

} // namespace

Clock& appClock() {
    static SystemClock system;
    return g_clock ? *g_clock : system;
}

void setAppClock(Clock* clock) {
    g_clock = clock;
}

FakeClock::FakeClock(const QDateTime& start) : m_now(start) {}

QDateTime FakeClock::now() const {
    return m_now;
}

qint64 FakeClock::monotonicMs() const {
    return m_mono;
}

void FakeClock::wait(int ms) {
    if (ms <= 0)
        return;
    m_waited += ms;
    advance(ms);
}

void FakeClock::advance(qint64 ms) {
    m_mono += ms;
    m_now = m_now.addMSecs(ms);
}

void FakeClock::setNow(const QDateTime& t) {
    m_now = t;
}
