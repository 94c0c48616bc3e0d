// Peak memory of the program while a stop name is shown and scrolls, for a short name and for
// the longest name a fare data file can hold, each measured in a process of its own (peak
// resident size only grows). Prints one line per name and the difference.
//   bench_strip_memory            run both and compare
//   bench_strip_memory CELLS MODE one measurement (used by the above): MODE 0 outline, 5 dot
#include "StripNames.h"
#include "reslib/Clock.h"
#include "widgets/ChimeiCtl_DX.h"

#include <QApplication>
#include <QProcess>
#include <cstdio>
#include <sys/resource.h>

namespace {

long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

int measure(int cells, qint16 mode) {
    SteppedClock clock;
    setAppClock(&clock);
    ChimeiCtl_DX w;
    w.setFontMode(mode);
    w.setTsugiwaMode(1);
    w.setSpeed(200);
    w.resize(w.sizeHint());
    w.SetChimei(nameOf(cells));
    // Paint the viewport along a stretch of the scroll.
    for (int k = 0; k < 2000; ++k) {
        clock.advance(16);
        w.advanceScroll();
        w.viewportImage();
    }
    std::printf("%ld\n", peakKb());
    setAppClock(nullptr);
    return 0;
}

long runOne(const char* self, int cells, int mode) {
    QProcess p;
    p.start(QString::fromLocal8Bit(self), {QString::number(cells), QString::number(mode)});
    p.waitForFinished(-1);
    return p.readAllStandardOutput().trimmed().toLong();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3)
        return measure(std::atoi(argv[1]), qint16(std::atoi(argv[2])));
    for (int mode : {0, 5}) {
        const long shortKb = runOne(argv[0], 5, mode);
        const long longKb = runOne(argv[0], 32767, mode);
        std::printf("%s font: peak memory %.1f MB with a 5-cell name, %.1f MB with a "
                    "32767-cell name: %+.2f MB\n",
                    mode ? "18-dot" : "outline", shortKb / 1024.0, longKb / 1024.0,
                    (longKb - shortKb) / 1024.0);
    }
    return 0;
}
