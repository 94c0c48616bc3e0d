// Renders the strip as the board shows it, magnified without smoothing, to a PNG: the whole
// strip on top (what one pass shows over time), below it the viewport `ms` milliseconds into
// the scroll at Speed 200 (on a fake clock, so the picture is the same every time).
//   strip_render out.png [name] [TsugiwaMode] [ms] [FontMode]
#include "reslib/Clock.h"
#include "widgets/ChimeiCtl_DX.h"

#include <QApplication>
#include <QPainter>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: strip_render out.png [name] [TsugiwaMode] [ms] [FontMode]\n");
        return 2;
    }
    const QString name =
        argc > 2 ? QString::fromUtf8(argv[2]) : QStringLiteral("県庁前・市民会館入口");
    FakeClock clock;
    setAppClock(&clock);
    ChimeiCtl_DX w;
    w.setTsugiwaMode(argc > 3 ? qint16(QString(argv[3]).toInt()) : qint16(2));
    w.setFontMode(argc > 5 ? qint16(QString(argv[5]).toInt()) : qint16(0));
    w.setSpeed(200);
    w.SetChimei(name);
    clock.advance(argc > 4 ? QString(argv[4]).toLongLong() : 0);
    w.advanceScroll();

    const QImage strip = w.strip();
    const QImage view = w.viewportImage();
    QImage out(std::max(strip.width(), view.width()), strip.height() + view.height() + 8,
               QImage::Format_RGB32);
    out.fill(QColor(20, 20, 20));
    {
        QPainter p(&out);
        p.drawImage(0, 0, strip);
        p.drawImage(0, strip.height() + 8, view);
    }
    out = out.scaled(out.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    w.SetChimei(QString());
    setAppClock(nullptr);
    if (!out.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
