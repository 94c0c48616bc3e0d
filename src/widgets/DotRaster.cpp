/*
 * Draws a cell's text with Qt and reduces it to exactly black pixels, which become the strip's
 * dots. drawOnCanvas() paints on a larger per-thread scratch image, measures the ink there and
 * copies an 18 x 18 window, shifted if needed, to the caller's canvas. litPositions() and
 * copyDots() then read that canvas, so the drawing has to come first.
 */
#include "widgets/DotRaster.h"

#include "reslib/Fonts.h"
#include "widgets/DotStrip.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace chimei {

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

bool isBlack(QRgb p) {
    // Alpha is masked off, so only the three colour channels decide.
    return (p & 0x00FFFFFF) == 0;
}

// Glyphs are first drawn on a larger scratch surface so that ink beyond the canvas edges can
// be seen and moved back; the canvas is the window of it at (kMargin, kMargin).
constexpr int kMargin = 8;
constexpr int kScratchSize = kCanvasSize + 2 * kMargin;

QImage& scratch() {
    // Reused by later draws on the same thread and still holding the last one's ink, so it must be
    // filled white before use.
    thread_local QImage img(kScratchSize, kScratchSize, QImage::Format_RGB32);
    return img;
}

// Shift that brings the ink span [lo, hi] inside [0, kCanvasSize - 1] when it fits, else 0.
int fitShift(int lo, int hi) {
    // Ink at [2, 19] gives -min(2, 2) = -2 and lands on [0, 17]; the cap at lo keeps the near edge
    // from going below 0.
    if (hi > kCanvasSize - 1 && lo > 0)
        return -std::min(hi - (kCanvasSize - 1), lo);
    if (lo < 0 && hi < kCanvasSize - 1)
        return std::min(-lo, kCanvasSize - 1 - hi);
    return 0;
}

} // namespace

QImage makeCanvas() {
    QImage canvas(kCanvasSize, kCanvasSize, QImage::Format_RGB32);
    canvas.fill(kWhite);
    return canvas;
}

void clearCanvas(QImage& canvas) {
    canvas.fill(kWhite);
}

QFont canvasFont(const CanvasFont& f) {
    QFont font = fonts::specFont(faceName(f.face), f.points, f.bold);
    font.setPixelSize(std::min(font.pixelSize(), kCanvasSize));
    // Smoothed edges would be grey, and grey pixels light no dot.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    return font;
}

void drawOnCanvas(QImage& canvas, const QString& text, const CanvasFont& f) {
    if (canvas.format() != QImage::Format_RGB32)
        canvas = canvas.convertToFormat(QImage::Format_RGB32);
    QImage& s = scratch();
    s.fill(kWhite);
    const QFont font = canvasFont(f);
    {
        // The inner scope ends the painter before the scratch pixels are read.
        QPainter p(&s);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font);
        p.setPen(QColor(0, 0, 0));
        p.drawText(QPoint(kMargin, kMargin + f.top + QFontMetrics(font).ascent()), text);
    }

    // With no ink, as for a space, right stays -1 and no shift is computed.
    int left = kScratchSize, right = -1, top = kScratchSize, bottom = -1;
    for (int y = 0; y < kScratchSize; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(s.constScanLine(y));
        for (int x = 0; x < kScratchSize; ++x) {
            if (isBlack(row[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    int dx = 0, dy = 0;
    if (right >= 0) {
        dx = fitShift(left - kMargin, right - kMargin);
        dy = fitShift(top - kMargin, bottom - kMargin);
    }

    const int w = std::min(canvas.width(), kCanvasSize);
    const int h = std::min(canvas.height(), kCanvasSize);
    canvas.fill(kWhite);
    for (int j = 0; j < h; ++j) {
        // The shift is subtracted because this maps canvas back to scratch: with dx = -2, canvas
        // column 0 reads scratch column 10.
        const int sy = kMargin + j - dy;
        if (sy < 0 || sy >= kScratchSize)
            continue;
        const auto* src = reinterpret_cast<const QRgb*>(s.constScanLine(sy));
        auto* dst = reinterpret_cast<QRgb*>(canvas.scanLine(j));
        for (int i = 0; i < w; ++i) {
            const int sx = kMargin + i - dx;
            if (sx >= 0 && sx < kScratchSize)
                dst[i] = src[sx];
        }
    }
}

QList<QPoint> litPositions(const QImage& canvas) {
    QList<QPoint> lit;
    for (int i = 0; i < kDotPositions; ++i) {
        for (int j = 0; j < kDotPositions; ++j) {
            if (i < canvas.width() && j < canvas.height() && isBlack(canvas.pixel(i, j)))
                lit.append(QPoint(i, j));
        }
    }
    return lit;
}

void copyDots(const QImage& canvas, QImage& strip, int x, int y, QRgb color) {
    paintMask(maskOf(canvas), strip, x, y, color, strip.rect());
}

} // namespace chimei
