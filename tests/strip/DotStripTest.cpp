// The strip's cell store without the widget: any window rendered equals that window of the
// whole strip, dots are clipped at its edges, and a name of more distinct cells than the glyph
// cache keeps is still drawn right. Also built with AddressSanitizer.
#include "widgets/DotStrip.h"
#include "reslib/Cp932.h"
#include "widgets/DotFont.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace chimei;

namespace {

// The sanitizer build has no test main of ours; fonts need a QGuiApplication.
class DotStripCells : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QGuiApplication::instance())
            return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "dot_strip";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }
};

constexpr QRgb kBack = 0xFF404040;

QImage blank(int w) {
    QImage img(w, kStripHeight, QImage::Format_RGB32);
    img.fill(kBack);
    return img;
}

QImage whole(chimei::DotStrip& s) {
    QImage img = blank(s.width());
    s.render(img, 0, 0);
    return img;
}

QString charOf(int lead, int trail) {
    QByteArray bytes;
    bytes.append(char(lead));
    bytes.append(char(trail));
    return reslib::fromCp932(bytes);
}

// Every code page 932 double-byte kanji from 0x889F on, in order: a name of many distinct cells.
QString manyKanji(int count) {
    QString s;
    for (int lead = 0x88; lead <= 0x9F && s.size() < count; ++lead)
        for (int trail = 0x40; trail <= 0xFC && s.size() < count; ++trail)
            if (trail != 0x7F)
                s += charOf(lead, trail);
    return s;
}

} // namespace

TEST_F(DotStripCells, AnyWindowIsThatPartOfTheWholeStrip) {
    chimei::DotStrip s(54 * 12 + 30);
    const CanvasFont font{Face::Gothic, 14, false, 0};
    // Stamps past both ends and a name across the strip, in two colours.
    DotMask full;
    full.rows.fill((1u << kCanvasSize) - 1);
    s.addDots(-20, 0, full, 0xFF0000);
    s.addDots(s.width() - 30, 4, full, 0x00FF00);
    s.addName(cutCells(QStringLiteral("県庁前AB1ｱｲ市民会館入口中")), 27, 54, 0, false, font,
              0xFFBE00);
    const QImage ref = whole(s);
    // Only the strip's own pixels are ever drawn: nothing past its right edge.
    ASSERT_EQ(ref.width(), s.width());

    QRandomGenerator rng(7);
    for (int n = 0; n < 200; ++n) {
        const int left = int(rng.bounded(-600, s.width() + 100));
        const int width = int(rng.bounded(1, 560));
        QImage win = blank(width);
        s.render(win, left, 0);
        for (int x = 0; x < width; ++x) {
            const int sx = left + x;
            for (int y = 0; y < kStripHeight; ++y) {
                const QRgb want = sx >= 0 && sx < ref.width() ? ref.pixel(sx, y) : kBack;
                ASSERT_EQ(win.pixel(x, y), want) << "window at " << left << " column " << x;
            }
        }
    }
}

TEST_F(DotStripCells, MoreDistinctCellsThanTheCacheKeepsAreDrawnRight) {
    const QString name = manyKanji(4200);
    ASSERT_EQ(name.size(), 4200);
    const CanvasFont font{Face::Gothic, 14, false, 0};
    chimei::DotStrip s(54 * 4200);
    s.addName(cutCells(name), 0, 54, 0, false, font, 0xFFFFFF);
    // Render it all in windows (filling and overflowing the cache), then look at cells from
    // the start again, which the cache no longer holds.
    for (int left = 0; left < s.width(); left += 432) {
        QImage win = blank(432);
        s.render(win, left, 0);
    }
    EXPECT_LE(s.cachedGlyphs(), 4096);
    QImage canvas = makeCanvas();
    for (int k : {0, 1, 2000, 4199}) {
        SCOPED_TRACE(k);
        QImage win = blank(54);
        s.render(win, k * 54, 0);
        CanvasFont f = font;
        drawNameCell(canvas, f, name.mid(k, 1), 0, false);
        QImage want = blank(54);
        paintMask(maskOf(canvas), want, 0, 0, 0xFFFFFF, want.rect());
        EXPECT_EQ(win, want);
    }
}

TEST_F(DotStripCells, EveryDoubleByteCharacterDrawsInEveryDotFamily) {
    // Whatever the code, a dot cell is drawn without fault: from the font, or in the outline
    // face where the font lacks it (the code page's extension rows, user-defined area).
    QImage canvas = makeCanvas();
    const CanvasFont font{Face::Gothic, 14, false, 0};
    int fromFont = 0;
    for (DotFamily family : {DotFamily::Gothic18, DotFamily::Mincho16}) {
        for (int lead : {0x81, 0x84, 0x87, 0x88, 0x98, 0xEA, 0xED, 0xF0, 0xFA, 0xFC}) {
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const QString ch = charOf(lead, trail);
                ASSERT_FALSE(ch.isEmpty());
                drawDotCell(canvas, ch, family, true, font);
                fromFont += dotGlyph(family, true, ch.at(0)).has_value();
            }
        }
    }
    if (dotFontAvailable(DotFamily::Gothic18, true)) {
        EXPECT_GT(fromFont, 1000);
    }
}
