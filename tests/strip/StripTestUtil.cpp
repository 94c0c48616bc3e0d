/*
 * Builds the strips that tests expect and reads dots, ink and columns back from drawn images.
 * Expected strips go through the same core routines as the canvas drawing, so they check
 * placement, font choice and colour, not the glyph shapes themselves. The readers compare exact
 * pixel values.
 */
#include "StripTestUtil.h"

namespace striptest {

QImage canvasOf(const QString& text, const chimei::CanvasFont& font) {
    QImage canvas = chimei::makeCanvas();
    chimei::drawOnCanvas(canvas, text, font);
    return canvas;
}

QImage referenceStrip(int width, OleColor back, const QList<RefCell>& cells) {
    QImage strip(width, chimei::kStripHeight, QImage::Format_RGB32);
    strip.fill(toQColor(back));
    for (const RefCell& c : cells)
        chimei::copyDots(canvasOf(c.text, c.font), strip, c.x, 0, toQColor(c.color).rgb());
    return strip;
}

std::set<std::pair<int, int>> dotsAt(const QImage& strip, int x0, OleColor color) {
    std::set<std::pair<int, int>> dots;
    const QRgb want = toQColor(color).rgb();
    for (int i = 0; i < chimei::kDotPositions; ++i) {
        for (int j = 0; j < chimei::kDotPositions; ++j) {
            // Only the top-left pixel of each square is read: with x0 54, dot (2, 1) is looked up
            // at (60, 3). Positions off the strip count as dark.
            const int x = x0 + 3 * i, y = 3 * j;
            if (x >= 0 && x < strip.width() && y < strip.height() && strip.pixel(x, y) == want)
                dots.insert({i, j});
        }
    }
    return dots;
}

int blackCount(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == 0;
    return n;
}

QList<int> inkColumns(const QImage& strip, OleColor back) {
    QList<int> cols;
    const QRgb bg = toQColor(back).rgb();
    for (int x = 0; x < strip.width(); ++x) {
        for (int y = 0; y < strip.height(); ++y) {
            if (strip.pixel(x, y) != bg) {
                cols.append(x);
                // One differing pixel is enough, and stopping here lists each column once, in
                // rising order.
                break;
            }
        }
    }
    return cols;
}

QString fullWidthName(int cells) {
    static const QString pool = QStringLiteral("県庁前市民会館入口中央病院北駅南通東西公園");
    QString s;
    // The pool has 21 characters, so cell 21 repeats cell 0.
    for (int i = 0; i < cells; ++i)
        s += pool.at(i % pool.size());
    return s;
}

} // namespace striptest
