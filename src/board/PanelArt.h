#pragma once
// The built-in panel picture of the board: the printed face plate behind the fare cells,
// the ticket-number labels and the stop-name strip. It is drawn in code once per run over
// the rectangles of BoardLayout.h, so every fare window lies exactly under its cell.

#include <QColor>
#include <QImage>

namespace panelart {

// Colour of the plain board surface (the plate between the printed elements).
QColor boardColor();

// The panel picture, 624 x 342 logical pixels, drawn at `ratio` device pixels to a logical
// one (its devicePixelRatio), so that its print is as sharp as the screen; drawn on first use
// at each ratio and kept for the run.
const QImage& builtInPanel(qreal ratio = 1.0);

// Draws a fresh copy (the cached ones above are made by this).
QImage drawPanel(qreal ratio = 1.0);

} // namespace panelart
