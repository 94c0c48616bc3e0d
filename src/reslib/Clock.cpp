#include "reslib/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

// The questions that are open, in the order they opened.
std::vector<const OpenQuestion*>& openQuestions() {
    static std::vector<const OpenQuestion*> open;
    return open;
}

// Swallows every user input event sent to any object while it is installed on the application,
// except while the modal window on top was opened after the wait began or is an open question:
// the window system already keeps the input of the windows such a window blocks from them, so
// what still arrives is the modal window's own. The exit question asked by a close during the
// wait is such a window; its answer is input, and the wait cannot end before the question
// does. A question that was already up when the wait began (a timer of its event loop began
// the wait), or that one wait opened and another, begun inside it, now runs around, is
// answerable all the same: every wait's dropper is installed while it runs, and each must let
// the answer through.
class UserInputDropper : public QObject {
public:
    UserInputDropper() : m_modalBefore(currentModal()) { qApp->installEventFilter(this); }
    ~UserInputDropper() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!isUserInput(event->type()))
            return false;
        QWindow* const modal = currentModal();
        if (!modal)
            return true;
        return modal == m_modalBefore && !OpenQuestion::isOpen(modal);
    }

private:
    static QWindow* currentModal() {
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                   ? QGuiApplication::modalWindow()
                   : nullptr;
    }

    static bool isUserInput(QEvent::Type type) {
        switch (type) {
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

    QPointer<QWindow> m_modalBefore; // the modal window that was up when the wait began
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

OpenQuestion::OpenQuestion(std::function<QWindow*()> window) : m_window(std::move(window)) {
    openQuestions().push_back(this);
}

OpenQuestion::~OpenQuestion() {
    std::erase(openQuestions(), this);
}

bool OpenQuestion::isOpen(const QWindow* window) {
    const std::vector<const OpenQuestion*>& open = openQuestions();
    return window && std::any_of(open.begin(), open.end(), [window](const OpenQuestion* q) {
               return q->m_window() == window;
           });
}

DroppingWait::DroppingWait() = default;

DroppingWait::~DroppingWait() = default;

bool DroppingWait::run(const std::function<bool()>& busy, int limitMs) {
    if (!busy() || !qApp)
        return true;
    if (limitMs <= 0)
        return false;
    const UserInputDropper dropper;
    QEventLoop loop;
    bool limited = false;
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        limited = true;
        loop.quit();
    });
    m_busy = &busy;
    m_loop = &loop;
    limit.start(limitMs);
    // A nudge posted between the first look and here is handled by this loop.
    if (busy())
        loop.exec();
    m_busy = nullptr;
    m_loop = nullptr;
    return !limited;
}

void DroppingWait::nudge() {
    QMetaObject::invokeMethod(
        &m_waker,
        [this] {
            if (m_loop && m_busy && !(*m_busy)())
                m_loop->quit();
        },
        Qt::QueuedConnection);
}

Clock& appClock() {
    static SystemClock system;
    return g_clock ? *g_clock : system;
}

void setAppClock(Clock* clock) {
    g_clock = clock;
}

SteppedClock::SteppedClock(const QDateTime& start) : m_now(start) {}

QDateTime SteppedClock::now() const {
    return m_now;
}

qint64 SteppedClock::monotonicMs() const {
    return m_mono;
}

void SteppedClock::wait(int ms) {
    if (ms <= 0)
        return;
    m_waited += ms;
    advance(ms);
}

void SteppedClock::advance(qint64 ms) {
    runAlarmsUntil(m_mono + ms);
}

void SteppedClock::setNow(const QDateTime& t) {
    m_now = t;
}
