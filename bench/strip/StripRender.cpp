// Renders the strip as the board shows it, magnified without smoothing, to a PNG: the whole
// strip on top (what one pass shows over time), below it the viewport `ms` milliseconds into
// the scroll at Speed 200 (on a fake clock, so the picture is the same every time).
//   strip_render out.png [name] [TsugiwaMode] [ms] [FontMode]
// With --fonts, one viewport for each entry of the options' font list instead, under its
// caption, with the prefix in the same family:
//   strip_render --fonts out.png [name]
#include "options/frmOptionLayout.h"
#include "reslib/Clock.h"
#include "reslib/Fonts.h"
#include "widgets/ChimeiCtl_DX.h"

#include <QApplication>
#include <QPainter>
#include <cstdio>

namespace {

int renderFontTable(const QString& out, const QString& name) {
    const auto entries = optionlayout::combo3Entries();
    constexpr int kScale = 2;
    constexpr int kCaption = 26;
    const int rowHeight = kCaption + 56 * kScale + 10;
    QImage img(432 * kScale + 20, int(entries.size()) * rowHeight + 10, QImage::Format_RGB32);
    img.fill(QColor(32, 32, 32));
    QPainter p(&img);
    p.setFont(fonts::specFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    p.setPen(Qt::white);
    for (int mode = 0; mode < int(entries.size()); ++mode) {
        ChimeiCtl_DX w;
        w.setFontMode(qint16(mode));
        // The prefix in the dot family of a dot mode, else in Gothic.
        w.setTsugiwaFontMode(qint16(mode >= 5 ? mode - 1 : 0));
        w.setTsugiwaMode(1);
        w.SetChimei(name);
        const int y = 10 + mode * rowHeight;
        p.drawText(QPoint(10, y + 18), QStringLiteral("%1: %2").arg(mode).arg(
                                           QString::fromUtf8(entries[size_t(mode)])));
        const QImage view = w.viewportImage();
        p.drawImage(
            QPoint(10, y + kCaption),
            view.scaled(view.size() * kScale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    p.end();
    if (!img.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--fonts")
        return renderFontTable(QString::fromLocal8Bit(argv[2]),
                               argc > 3 ? QString::fromUtf8(argv[3])
                                        : QStringLiteral("中央ふ頭２番"));
    if (argc < 2) {
        std::fprintf(stderr, "usage: strip_render out.png [name] [TsugiwaMode] [ms] [FontMode]\n");
        return 2;
    }
    const QString name =
        argc > 2 ? QString::fromUtf8(argv[2]) : QStringLiteral("県庁前・市民会館入口");
    SteppedClock clock;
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
