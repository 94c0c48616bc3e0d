#pragma once
// The built-in panel picture of the board: the printed face plate behind the fare cells,
// the ticket-number labels and the stop-name strip. It is drawn in code over the rectangles
// of BoardLayout.h, so every fare window lies exactly under its cell; the build draws it once
// and the program carries its pixels, so that a start neither draws it nor opens its fonts.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace panelart {

// Colour of the plain board surface (the plate between the printed elements).
QColor boardColor();

// The panel picture, 624 x 342 logical pixels, drawn at `ratio` device pixels to a logical
// one (its devicePixelRatio), so that its print is as sharp as the screen. At ratio 1 these
// are the pixels drawn at build time, read from the program's data (drawn now only if they do
// not fit); other ratios are drawn on first use. Each is kept for the run.
const QImage& builtInPanel(qreal ratio = 1.0);

// Draws a fresh copy (the cached ones above are made by this), with `prefix` printed to the
// left of the strip.
QImage drawPanel(qreal ratio = 1.0, const QString& prefix = QStringLiteral("次は"));

// The same picture with "Next" printed in place of 次は, which the board shows there while the
// strip shows a name in English; drawn on first use at each ratio, and kept.
const QImage& builtInPanelWithNext(qreal ratio = 1.0);
// Where the prefix is printed, in logical pixels.
QRect printedPrefixRect();

} // namespace panelart
