// The copy of canvas pixels into strip dots, on canvases the test paints itself.
#include "widgets/DotRaster.h"
#include "StripTestUtil.h"

#include <gtest/gtest.h>

using namespace chimei;

namespace {

// Both colours carry alpha 0xFF because QImage::pixel reports RGB32 pixels as opaque; with another
// alpha the direct comparisons below would fail.
constexpr QRgb kBack = 0xFF102030;
constexpr QRgb kDot = 0xFFFFC080;

// The default size holds a whole canvas stamped near the corner: at x 7 the last dot column covers
// 7 + 51 = 58 and 59.
QImage blankStrip(int w = 200, int h = 70) {
    QImage s(w, h, QImage::Format_RGB32);
    s.fill(kBack);
    return s;
}

// Pixels of `strip` that changed from the background.
std::set<std::pair<int, int>> changed(const QImage& strip) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            if (strip.pixel(x, y) != kBack)
                out.insert({x, y});
    return out;
}

} // namespace

TEST(DotRaster, BlackPixelsBecomeTwoByTwoSquaresOnAThreePixelPitch) {
    QImage canvas = makeCanvas();
    // All four corners are among the pixels, so an index that is off by one at either end shows.
    const std::pair<int, int> black[] = {{0, 0}, {5, 2}, {17, 0}, {0, 17}, {17, 17}, {9, 9}};
    for (auto [i, j] : black)
        canvas.setPixel(i, j, qRgb(0, 0, 0));
    QImage strip = blankStrip();
    // Unequal offsets tell x from y: canvas pixel (5, 2) must land on columns 22..23 and rows
    // 10..11.
    const int x = 7, y = 4;
    copyDots(canvas, strip, x, y, kDot);

    std::set<std::pair<int, int>> want;
    for (auto [i, j] : black)
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                want.insert({x + 3 * i + dx, y + 3 * j + dy});
    EXPECT_EQ(changed(strip), want);
    for (auto [px, py] : want)
        EXPECT_EQ(strip.pixel(px, py), kDot);
}

TEST(DotRaster, OnlyExactlyBlackCounts) {
    QImage canvas = makeCanvas();
    // The first two pixels would pass as black after a conversion to grey: qGray gives 0 for both.
    canvas.setPixel(1, 1, qRgb(1, 0, 0));
    canvas.setPixel(2, 1, qRgb(0, 0, 1));
    canvas.setPixel(3, 1, qRgb(128, 128, 128));
    canvas.setPixel(4, 1, qRgb(0, 0, 0));
    const QList<QPoint> lit = litPositions(canvas);
    ASSERT_EQ(lit.size(), 1);
    EXPECT_EQ(lit.first(), QPoint(4, 1));
    QImage strip = blankStrip();
    copyDots(canvas, strip, 0, 0, kDot);
    EXPECT_EQ(changed(strip).size(), 4u);
}

TEST(DotRaster, FullBlackCanvasLightsEighteenByEighteenAndPositionEighteenNever) {
    QImage canvas(kCanvasSize, kCanvasSize, QImage::Format_RGB32);
    canvas.fill(qRgb(0, 0, 0));
    EXPECT_EQ(litPositions(canvas).size(), 18 * 18);
    // At 80 x 80 the strip reaches past position 18, so a stray dot at pixels 54..55 would be seen
    // and not clipped away.
    QImage strip = blankStrip(80, 80);
    copyDots(canvas, strip, 0, 0, kDot);
    EXPECT_EQ(changed(strip).size(), size_t(18 * 18 * 4));
    for (int k = 0; k < 80; ++k) {
        // Column and row 54 (position 18) stay dark, as do the gaps at 3i + 2.
        EXPECT_EQ(strip.pixel(54, k), kBack);
        EXPECT_EQ(strip.pixel(k, 54), kBack);
        EXPECT_EQ(strip.pixel(k, 2), kBack);
        EXPECT_EQ(strip.pixel(2, k), kBack);
        EXPECT_EQ(strip.pixel(53, k), kBack);
    }
    EXPECT_EQ(strip.pixel(51, 51), kDot);
    EXPECT_EQ(strip.pixel(52, 52), kDot);
}

TEST(DotRaster, DotsAreClippedToTheStrip) {
    QImage canvas(kCanvasSize, kCanvasSize, QImage::Format_RGB32);
    canvas.fill(qRgb(0, 0, 0));
    QImage strip = blankStrip(30, 20);
    // Dot column 3 starts at -10 + 9 = -1 and dot column 13 at -10 + 39 = 29, so each loses one
    // half to an edge. Dot row 7 would start at -1 + 21 = 20, already below the strip.
    copyDots(canvas, strip, -10, -1, kDot); // partly left of and above the strip
    // Column 0 is the right half of dot column 3, row 0 the lower half of dot row 0.
    EXPECT_EQ(strip.pixel(0, 0), kDot);
    EXPECT_EQ(strip.pixel(29, 18), kDot);  // dot (13, 6): columns 29..30, rows 17..18
    EXPECT_EQ(strip.pixel(29, 19), kBack); // row 19 lies in the gap between dot rows
    QImage tiny = blankStrip(1, 1);
    copyDots(canvas, tiny, 500, 500, kDot);
    EXPECT_EQ(tiny.pixel(0, 0), kBack);
}

TEST(DotRaster, CanvasOfOtherFormatsAndStripOfOtherFormats) {
    QImage canvas(kCanvasSize, kCanvasSize, QImage::Format_Grayscale8);
    // This fill takes a raw pixel value, so 255 is white in 8-bit grey; for the strip below, the
    // QColor overload converts to the three-byte format.
    canvas.fill(255);
    canvas.setPixel(3, 3, 0);
    EXPECT_EQ(litPositions(canvas), QList<QPoint>{QPoint(3, 3)});
    QImage strip(40, 40, QImage::Format_RGB888);
    strip.fill(QColor(kBack));
    copyDots(canvas, strip, 0, 0, kDot);
    EXPECT_EQ(strip.pixel(9, 9), kDot);
    EXPECT_EQ(strip.pixel(10, 10), kDot);
    EXPECT_EQ(strip.pixel(11, 11), kBack);
}

TEST(DotRaster, DrawnGlyphIsInkOnlyInBlack) {
    // The canvas font draws without anti-aliasing: every pixel is white or black.
    QImage canvas = striptest::canvasOf(QStringLiteral("駅"), CanvasFont{});
    int black = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb p = canvas.pixel(x, y) & 0xFFFFFF;
            EXPECT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
            black += p == 0;
        }
    }
    // An entirely white canvas would pass the loop, so a minimum of ink is asked for as well.
    EXPECT_GT(black, 40);
}

// At 96 dpi 14.25 pt would be 19 pixels and 14 pt about 18.7, yet both must come out as 18, so
// plain rounding of the converted size would fail here. 12 pt is exactly 16.
TEST(DotRaster, CanvasFontSizes) {
    EXPECT_EQ(canvasFont({Face::Gothic, 14.25, false, 0}).pixelSize(), 18);
    EXPECT_EQ(canvasFont({Face::Mincho, 14, false, 0}).pixelSize(), 18);
    EXPECT_EQ(canvasFont({Face::Gothic, 12, false, 0}).pixelSize(), 16);
    EXPECT_EQ(canvasFont({Face::Gothic, 14, false, 0}).family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(canvasFont({Face::Mincho, 14, true, 0}).family(), QStringLiteral("IPAMincho"));
    EXPECT_TRUE(canvasFont({Face::Mincho, 14, true, 0}).bold());
    // The strategy is a set of flags, so only the one bit is compared.
    EXPECT_EQ(canvasFont({}).styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
}

TEST(DotRaster, TextTopMovesTheGlyphDown) {
    const CanvasFont at0{Face::Gothic, 12, false, 0};
    CanvasFont at4 = at0;
    at4.top = 4;
    const QList<QPoint> a = litPositions(striptest::canvasOf(QStringLiteral("は"), at0));
    const QList<QPoint> b = litPositions(striptest::canvasOf(QStringLiteral("は"), at4));
    // Two empty lists would compare equal below.
    ASSERT_FALSE(a.isEmpty());
    QList<QPoint> shifted;
    for (const QPoint& p : a)
        shifted.append(p + QPoint(0, 4));
    // b is compared as returned, so litPositions must list column by column, each from the top:
    // (0, 5) comes before (1, 2).
    std::sort(shifted.begin(), shifted.end(),
              [](QPoint l, QPoint r) { return std::pair(l.x(), l.y()) < std::pair(r.x(), r.y()); });
    EXPECT_EQ(b, shifted);
}
