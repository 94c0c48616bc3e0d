#include "reslib/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace {

// Swallows every user input event sent to any object while it is installed on the application.
class UserInputDropper : public QObject {
public:
    UserInputDropper() { qApp->installEventFilter(this); }
    ~UserInputDropper() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
        }
    }
};

class SystemClock : public Clock {
public:
    SystemClock() { m_mono.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return m_mono.elapsed(); }
    void wait(int ms) override { waitDroppingUserInput(ms); }

private:
    QElapsedTimer m_mono;
};

Clock* g_clock = nullptr;

} // namespace

void waitDroppingUserInput(int ms) {
    if (ms <= 0 || !qApp)
        return;
    const UserInputDropper dropper;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    // Every event is handled, window-system input included, so that the dropper sees it now
    // rather than a later loop.
    loop.exec();
}

void waitDroppingUserInputWhile(const std::function<bool()>& busy, int pollMs) {
    if (!busy() || !qApp)
        return;
    const UserInputDropper dropper;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(std::max(pollMs, 1));
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!busy())
            loop.quit();
    });
    poll.start();
    loop.exec();
}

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
    runAlarmsUntil(m_mono + ms);
}

void FakeClock::setNow(const QDateTime& t) {
    m_now = t;
}
