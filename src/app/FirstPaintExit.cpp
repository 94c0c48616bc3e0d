#include "app/FirstPaintExit.h"

#include "app/FirstPaintLine.h"

#include <QApplication>
#include <QEvent>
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
    explicit ReadyWatch(QWidget& console) : QObject(&console), m_console(console) {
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
        QTimer::singleShot(0, this, [this] { check(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, this, [this] { check(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void check() {
        if (m_done || !m_consolePainted || QApplication::activeWindow() != &m_console ||
            !m_console.focusWidget())
            return;
        m_done = true;
        printReadyLine();
        // exit(), not quit(): quit() first closes the windows, which the board refuses.
        QCoreApplication::exit(0);
    }

    QWidget& m_console;
    bool m_consolePainted = false;
    bool m_done = false;
};

} // namespace

void afterFirstPaint(QWidget& window, std::function<void()> then) {
    new FirstPaintWatch(window, std::move(then));
}

void printFirstPaint(QWidget& board) {
    afterFirstPaint(board, printFirstPaintTime);
}

void exitAfterStart(QWidget& console) {
    new ReadyWatch(console);
}
