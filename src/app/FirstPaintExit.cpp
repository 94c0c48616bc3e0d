#include "app/FirstPaintExit.h"

#include "app/FirstPaintLine.h"

#include <QApplication>
#include <QEvent>
#include <QExposeEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {

// Waits for the window's first paint event; the zero timer started there runs once the paint
// (the window and its children, flushed to the window system) is done.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> then)
        : QObject(&window), m_then(std::move(then)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_then) {
            QTimer::singleShot(0, this, [this, then = std::move(m_then)] {
                then();
                deleteLater();
            });
            m_then = nullptr;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_then;
};

// Keeps the expose events of a window until it is released, then sends one for the whole
// window, so that it paints as it would have, and runs what waits for that paint.
class ExposeHold : public QObject {
public:
    ExposeHold(QWindow& window, std::function<void()> then)
        : QObject(&window), m_window(window), m_then(std::move(then)) {
        window.installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { release(); });
    }

    void release() {
        if (m_released)
            return;
        m_released = true;
        m_window.removeEventFilter(this);
        if (m_held && m_window.isExposed()) {
            QExposeEvent expose(QRegion(QRect(QPoint(), m_window.size())));
            QCoreApplication::sendEvent(&m_window, &expose);
        }
        if (m_then)
            QTimer::singleShot(0, &m_window, std::move(m_then));
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An expose that hides the window goes through: only paints are held.
        if (watched == &m_window && event->type() == QEvent::Expose && m_window.isExposed()) {
            m_held = true;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWindow& m_window;
    std::function<void()> m_then;
    bool m_held = false;
    bool m_released = false;
};

// The process's peak resident memory so far, in kB (VmHWM); 0 when it cannot be read.
long peakKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    std::fclose(status);
    return kb;
}

void printReadyLine() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::printf("ready %lld %ld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec,
                peakKb());
    std::fflush(stdout);
}

// The console's half of the start: painted, and the window that takes the keys.
class ReadyWatch : public QObject {
public:
    ReadyWatch(QWidget& board, QWidget& console) : QObject(&console), m_console(console) {
        afterFirstPaint(board, [this] {
            printFirstPaintTime();
            m_boardPainted = true;
            check();
        });
        // A console already on the screen (a message box of the start-up ran the event loop)
        // has painted.
        if (console.windowHandle() && console.windowHandle()->isExposed())
            m_consolePainted = true;
        else
            afterFirstPaint(console, [this] {
                m_consolePainted = true;
                check();
            });
        console.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, this, [this] { check(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void check() {
        if (m_done || !m_boardPainted || !m_consolePainted ||
            QApplication::activeWindow() != &m_console || !m_console.focusWidget())
            return;
        m_done = true;
        printReadyLine();
        // exit(), not quit(): quit() first closes the windows, which the board refuses.
        QCoreApplication::exit(0);
    }

    QWidget& m_console;
    bool m_boardPainted = false;
    bool m_consolePainted = false;
    bool m_done = false;
};

} // namespace

void afterFirstPaint(QWidget& window, std::function<void()> then) {
    new FirstPaintWatch(window, std::move(then));
}

void paintAfter(QWidget& first, QWidget& later, std::function<void()> then) {
    QWindow* window = later.windowHandle();
    if (!window || window->isExposed()) {
        if (then)
            afterFirstPaint(first, std::move(then));
        return;
    }
    QPointer<ExposeHold> hold = new ExposeHold(*window, std::move(then));
    // One turn after the paint, so that what waits for `first`'s paint (a zero timer started
    // by it) runs before `later` paints.
    afterFirstPaint(first, [hold] {
        if (hold)
            QTimer::singleShot(0, hold.data(), [hold] { hold->release(); });
    });
}

void exitAfterStart(QWidget& board, QWidget& console) {
    new ReadyWatch(board, console);
}
