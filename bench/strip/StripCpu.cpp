// CPU time a scrolling strip costs per second of real time, at the slowest and the fastest
// console speed, on the system clock, and then the longest the event loop was kept from other
// work (the time SetChimei took, and a 1 ms probe timer's longest gap during a further second):
// what a console click would wait at most. Prints one line per case; the last is the longest name a
// fare data file can hold (32767 cells) at the fastest speed. A last line gives the floor: a bare
// widget of the strip's size repainted every frame. On the xcb platform the X server's CPU time
// over the same seconds is given beside the program's (read from /proc for the server that holds
// the display's lock file), and the default and the fastest speed as ratios to the floor: the
// offscreen platform hides the server's share.
//   bench_strip_cpu [seconds per speed]
#include "widgets/ChimeiCtl_DX.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The X server of DISPLAY, found by its lock file /tmp/.X<n>-lock; 0 when there is none here.
pid_t xServerPid() {
    const QByteArray display = qgetenv("DISPLAY");
    if (QApplication::platformName() != QLatin1String("xcb") || !display.startsWith(':'))
        return 0;
    const QByteArray number = display.mid(1).split('.').first();
    std::ifstream lock("/tmp/.X" + number.toStdString() + "-lock");
    long pid = 0;
    lock >> pid;
    return pid > 0 ? pid_t(pid) : 0;
}

// Time process `pid` has run on a CPU, in seconds, summed over its threads from /proc (each
// thread's schedstat, in nanoseconds); -1 when it cannot be read.
double processCpuSeconds(pid_t pid) {
    if (!pid)
        return -1;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads.isEmpty())
        return -1;
    unsigned long long ns = 0;
    for (const QString& t : threads) {
        std::ifstream stat((tasks + u'/' + t + QStringLiteral("/schedstat")).toStdString());
        unsigned long long n = 0;
        if (stat >> n)
            ns += n;
    }
    return double(ns) / 1e9;
}

// CPU of this process and of the X server over a span of wall time, in % of one core.
class CpuSpan {
public:
    explicit CpuSpan(pid_t server) : m_server(server) {
        m_self = cpuSeconds();
        m_x = processCpuSeconds(server);
        m_wall.start();
    }
    struct Figures {
        double self, server; // server < 0: unknown
        double seconds;
    };
    Figures end() const {
        const double seconds = m_wall.nsecsElapsed() / 1e9;
        const double x = processCpuSeconds(m_server);
        return {100.0 * (cpuSeconds() - m_self) / seconds,
                m_x < 0 || x < 0 ? -1 : 100.0 * (x - m_x) / seconds, seconds};
    }

private:
    pid_t m_server;
    double m_self;
    double m_x;
    QElapsedTimer m_wall;
};

std::string serverText(double percent) {
    if (percent < 0)
        return std::string();
    char text[64];
    std::snprintf(text, sizeof text, ", X server %.2f %%", percent);
    return text;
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
    }
    void run(bool on) {
        if (on)
            m_timer.start(16);
        else
            m_timer.stop();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(-m_offset, 0, m_image); }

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

    const pid_t server = xServerPid();
    std::printf("platform %s, %.1f s per speed%s\n", qPrintable(QApplication::platformName()),
                seconds, server ? ", X server's CPU from /proc" : "");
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
    CpuSpan::Figures figures[std::size(cases)];
    int at = 0;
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
        const CpuSpan span(server);
        QEventLoop loop;
        QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
        loop.exec();
        const CpuSpan::Figures f = span.end();
        figures[at++] = f;
        const double elapsed = f.seconds;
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
        std::printf("Speed %4d, wait %4d ms, %5d cells: CPU %.2f %% of one core%s, %.0f steps/s, "
                    "%.1f paints/s, SetChimei %.2f ms, longest probe gap %.1f ms\n",
                    speed, c.wait, int(c.name.size()), f.self, serverText(f.server).c_str(),
                    stepsPerSecond, paintsPerSecond, setMs, longestGapNs / 1e6);
    }
    w.SetChimei(QString());
    w.hide();

    BareScroll bare;
    bare.resize(432, 56);
    bare.show();
    bare.run(true);
    PaintCounter bareCounter;
    bare.installEventFilter(&bareCounter);
    const CpuSpan span(server);
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    const CpuSpan::Figures floor = span.end();
    std::printf("Floor: a bare widget repainted every frame: CPU %.2f %% of one core%s, "
                "%.1f paints/s\n",
                floor.self, serverText(floor.server).c_str(), bareCounter.paints / floor.seconds);
    bare.run(false);
    // The default speed and the fastest, with a name of a few cells.
    for (const int i : {0, 2}) {
        const CpuSpan::Figures& f = figures[i];
        std::printf("Speed %4d against the floor: program %.2fx", int(cases[i].speed),
                    f.self / floor.self);
        if (f.server >= 0 && floor.server > 0)
            std::printf(", X server %.2fx, together %.2fx", f.server / floor.server,
                        (f.self + f.server) / (floor.self + floor.server));
        std::printf("\n");
    }

    // The load of a shared machine drifts over seconds: the same ratios once more from slices
    // of half a second that take turns with the floor's, summed over the turns.
    w.show();
    const int turns = std::max(4, int(seconds * 2));
    struct Sum {
        double self = 0, server = 0;
        void add(const CpuSpan::Figures& f) {
            self += f.self * f.seconds;
            server += f.server * f.seconds;
        }
    };
    auto slice = [&] {
        const CpuSpan span(server);
        QEventLoop loop;
        QTimer::singleShot(500, &loop, &QEventLoop::quit);
        loop.exec();
        return span.end();
    };
    for (const int i : {0, 2}) {
        Sum strip, bareSum;
        for (int turn = 0; turn < turns; ++turn) {
            w.setSpeed(cases[i].speed);
            w.setScrollStartWait(cases[i].wait);
            w.SetChimei(cases[i].name);
            strip.add(slice());
            w.SetChimei(QString());
            bare.run(true);
            bareSum.add(slice());
            bare.run(false);
        }
        std::printf("Speed %4d against the floor, %d turns of 0.5 s: program %.2fx",
                    int(cases[i].speed), turns, strip.self / bareSum.self);
        if (server)
            std::printf(", X server %.2fx, together %.2fx", strip.server / bareSum.server,
                        (strip.self + strip.server) / (bareSum.self + bareSum.server));
        std::printf("\n");
    }
    return 0;
}
