#pragma once
// The measuring canvas of the stop-name strip and the copy of its black pixels into dots.
// One cell is drawn in black on a white 18 x 18 canvas without anti-aliasing; every exactly
// black canvas pixel (i, j) becomes a 2 x 2 dot at (x + 3i, y + 3j) on the strip.

#include "widgets/ChimeiLayout.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

namespace chimei {

inline constexpr int kCanvasSize = 18;
// Dot positions run 0..18 in each direction; 18 lies outside the canvas and never lights.
inline constexpr int kDotPositions = 19;
inline constexpr int kDotPitch = 3;

// The font settings the canvas keeps between draws (it has one font at a time, as a drawing
// surface does): face, size in points, bold and the top of the text.
struct CanvasFont {
    Face face = Face::Gothic;
    double points = 14.25;
    bool bold = false;
    int top = 0;
};

// A white canvas of kCanvasSize x kCanvasSize.
QImage makeCanvas();
void clearCanvas(QImage& canvas);

// The font the canvas draws with: the face's stand-in family without anti-aliasing, its em no
// taller than the canvas (14 and 14.25 points would be 19 pixels; the canvas holds 18).
QFont canvasFont(const CanvasFont& f);

// Draws `text` in black with its top-left at (0, f.top): the baseline one ascent below the
// top. A glyph whose ink would run past an edge of the canvas is moved back inside by the
// overflow when the ink is small enough to fit, so that no dot of a character is lost; ink
// larger than the canvas is cut.
void drawOnCanvas(QImage& canvas, const QString& text, const CanvasFont& f);

// Canvas positions (i, j), 0 <= i, j < kDotPositions, whose pixel is exactly black (0x000000).
// Grey pixels do not count.
QList<QPoint> litPositions(const QImage& canvas);

// Fills a 2 x 2 square at (x + 3i, y + 3j) on `strip` in `color` for every lit position of
// `canvas`. Squares are clipped to the strip.
void copyDots(const QImage& canvas, QImage& strip, int x, int y, QRgb color);

} // namespace chimei
