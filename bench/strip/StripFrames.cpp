// The work of one frame of the fastest scroll, without the wall clock: the strip on a clock
// advanced 16 ms a frame and repainted at once (painted, and flushed to the window), or
// the floor of bench_strip_cpu, a bare widget of the strip's size that shows a retained image at
// a new offset. Meant to be counted by callgrind, which is repeatable on a busy machine where
// CPU seconds are not; runFrames is the function to collect:
//   valgrind --tool=callgrind --toggle-collect='*runFrames*' bench_strip_frames strip 600
//   valgrind --tool=callgrind --toggle-collect='*runFrames*' bench_strip_frames bare 600
// Run it under Xvfb (QT_QPA_PLATFORM=xcb) for the flush to the X server, as the program does.
// `long` scrolls the longest name a fare data file can hold instead, which is rendered again
// at every pass. With `loop`, the frames are those the event loop paints, the strip on its own
// timer and the system clock, the floor on a 16 ms timer, as bench_strip_cpu runs them: the
// count then holds the event loop's work too (divide by the frames).
//   bench_strip_frames strip|long|bare [frames] [loop]
#include "reslib/Clock.h"
#include "widgets/ChimeiCtl_DX.h"

#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

constexpr qint64 kFrameMs = 16;

// Monotonic time that only the frames move; as cheap to read as the system clock, so that the
// count is the strip's own work.
class FrameClock : public Clock {
public:
    QDateTime now() const override { return QDateTime(); }
    qint64 monotonicMs() const override { return m_ms; }
    void wait(int ms) override { m_ms += ms; }
    void advance(qint64 ms) { m_ms += ms; }

private:
    qint64 m_ms = 0;
};

class BareScroll : public QWidget {
public:
    BareScroll() : m_image(540, 56, QImage::Format_RGB32) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_image.fill(QColor(0x40, 0x40, 0x40));
    }
    void frame() {
        m_offset = (m_offset + 160) % 54;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(-m_offset, 0, m_image); }

private:
    QImage m_image;
    int m_offset = 0;
};

void frameLoop(ChimeiCtl_DX* strip, FrameClock& clock, BareScroll* bare, int frames) {
    for (int i = 0; i < frames; ++i) {
        // Each asks for its repaint as in the event loop, then it is done at once.
        if (bare) {
            bare->frame();
            bare->repaint();
            continue;
        }
        clock.advance(kFrameMs);
        strip->advanceScroll();
        strip->repaint();
    }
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

// Runs the event loop until `shown` has painted `frames` times.
void eventLoopFrames(QWidget& shown, int frames) {
    PaintCounter counter;
    shown.installEventFilter(&counter);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (counter.paints >= frames)
            loop.quit();
    });
    poll.start(100);
    loop.exec();
    shown.removeEventFilter(&counter);
}

[[gnu::noinline]] void runFrames(ChimeiCtl_DX* strip, FrameClock& clock, BareScroll* bare,
                                 int frames) {
    frameLoop(strip, clock, bare, frames);
}

[[gnu::noinline]] void runFramesOfTheLoop(QWidget& shown, int frames) {
    eventLoopFrames(shown, frames);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool bareMode = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    const bool longName = argc > 1 && std::strcmp(argv[1], "long") == 0;
    const int frames = argc > 2 ? std::max(1, QString(argv[2]).toInt()) : 600;
    const bool eventLoop = argc > 3 && std::strcmp(argv[3], "loop") == 0;
    FrameClock clock;
    if (!eventLoop)
        setAppClock(&clock);

    ChimeiCtl_DX strip;
    BareScroll bare;
    QWidget& shown = bareMode ? static_cast<QWidget&>(bare) : strip;
    shown.resize(432, 56);
    shown.show();
    if (!QTest::qWaitForWindowExposed(&shown))
        return 1;
    strip.setTsugiwaMode(2);
    strip.setSpeed(2000);
    strip.setScrollStartWait(0);
    const QString name = QStringLiteral("県庁前・市民会館入口");
    if (!bareMode)
        strip.SetChimei(longName ? name.repeated(3277).left(32767) : name.repeated(4));
    // One pass first, so that the glyph cache is warm, as in a scroll that has run a while.
    if (eventLoop) {
        QTimer bareTimer;
        bareTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&bareTimer, &QTimer::timeout, &bare, &BareScroll::frame);
        if (bareMode)
            bareTimer.start(int(kFrameMs));
        eventLoopFrames(shown, 200);
        runFramesOfTheLoop(shown, frames);
    } else {
        frameLoop(&strip, clock, bareMode ? &bare : nullptr, 200);
        runFrames(&strip, clock, bareMode ? &bare : nullptr, frames);
    }
    std::printf("%s: %d frames, %lld strip steps\n", argc > 1 ? argv[1] : "strip", frames,
                strip.scroll().steps());
    setAppClock(nullptr);
    return 0;
}
