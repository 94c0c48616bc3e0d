#pragma once
// The built-in panel picture of the board: the printed face plate behind the fare cells,
// the ticket-number labels and the stop-name strip. It is drawn in code once per run over
// the rectangles of BoardLayout.h, so every fare window lies exactly under its cell.

#include <QColor>
#include <QImage>

namespace panelart {

// Colour of the plain board surface (the plate between the printed elements).
QColor boardColor();

// The panel picture, 624 x 342 pixels; drawn on first use and kept for the run.
const QImage& builtInPanel();

// Draws a fresh copy (the cached one above is made by this).
QImage drawPanel();

} // namespace panelart
