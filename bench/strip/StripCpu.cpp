// CPU time a scrolling strip costs per second of real time, at the slowest and the fastest
// console speed, on the system clock, and then the longest the event loop was kept from other
// work (the time SetChimei took, and a 1 ms probe timer's longest gap during a further second):
// what a console click would wait at most. Prints one line per case; the last is the longest name a fare data file can
// hold (32767 cells) at the fastest speed. A last line gives the floor: a bare widget of the
// strip's size repainted every frame.
//   bench_strip_cpu [seconds per speed]
#include "widgets/ChimeiCtl_DX.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(o, e);
    }
};

// The floor of the figures: a bare widget of the strip's size that shows a retained image at a
// new offset every frame, which is the least a scroll repainted at every frame costs here.
class BareScroll : public QWidget {
public:
    BareScroll() : m_image(540, 56, QImage::Format_RGB32) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_image.fill(QColor(0x40, 0x40, 0x40));
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_offset = (m_offset + 160) % 54;
            update();
        });
        m_timer.start(16);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawImage(-m_offset, 0, m_image);
    }

private:
    QImage m_image;
    QTimer m_timer;
    int m_offset = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::max(0.5, QString(argv[1]).toDouble()) : 3.0;

    ChimeiCtl_DX w;
    w.resize(432, 56);
    w.show();
    PaintCounter counter;
    w.installEventFilter(&counter);
    w.setTsugiwaMode(2);

    std::printf("platform %s, %.1f s per speed\n", qPrintable(QApplication::platformName()),
                seconds);
    struct Case {
        qint16 speed;
        qint32 wait;
        QString name;
    };
    const QString name = QStringLiteral("県庁前・市民会館入口");
    const Case cases[] = {{5, 1500, name},
                          {2000, 1500, name},
                          {2000, 0, name.repeated(4)},
                          {2000, 0, name.repeated(3277).left(32767)}};
    for (const Case& c : cases) {
        const qint16 speed = c.speed;
        w.setSpeed(speed);
        w.setScrollStartWait(c.wait);
        QElapsedTimer set;
        set.start();
        w.SetChimei(c.name);
        const double setMs = set.nsecsElapsed() / 1e6;
        counter.paints = 0;
        const qint64 steps0 = w.scroll().steps();
        const double cpu0 = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
        loop.exec();
        const double cpu = cpuSeconds() - cpu0;
        const double elapsed = wall.nsecsElapsed() / 1e9;
        const double stepsPerSecond = (w.scroll().steps() - steps0) / elapsed;
        const double paintsPerSecond = counter.paints / elapsed;
        // Then, the scroll going on, a second with a 1 ms probe timer (its own wake-ups would
        // count in the CPU figure above).
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        QElapsedTimer sinceProbe;
        sinceProbe.start();
        qint64 longestGapNs = 0;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            longestGapNs = std::max(longestGapNs, sinceProbe.nsecsElapsed());
            sinceProbe.restart();
        });
        probe.start(1);
        QEventLoop probing;
        QTimer::singleShot(1000, &probing, &QEventLoop::quit);
        probing.exec();
        probe.stop();
        std::printf("Speed %4d, wait %4d ms, %5d cells: CPU %.2f %% of one core, %.0f steps/s, "
                    "%.1f paints/s, SetChimei %.2f ms, longest probe gap %.1f ms\n",
                    speed, c.wait, int(c.name.size()), 100.0 * cpu / elapsed,
                    stepsPerSecond, paintsPerSecond, setMs,
                    longestGapNs / 1e6);
    }
    w.SetChimei(QString());
    w.hide();

    BareScroll bare;
    bare.resize(432, 56);
    bare.show();
    PaintCounter bareCounter;
    bare.installEventFilter(&bareCounter);
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    const double elapsed = wall.nsecsElapsed() / 1e9;
    std::printf("Floor: a bare widget repainted every frame: CPU %.2f %% of one core, "
                "%.1f paints/s\n",
                100.0 * (cpuSeconds() - cpu0) / elapsed, bareCounter.paints / elapsed);
    return 0;
}
