#pragma once
// Reference drawings for the strip tests: cells drawn through the core routines onto a blank
// strip at positions the test states, to compare with what the widget drew.

#include "reslib/OleColor.h"
#include "widgets/DotRaster.h"

#include <QImage>
#include <QList>
#include <QString>
#include <set>
#include <utility>

namespace striptest {

struct RefCell {
    int x;
    QString text;
    chimei::CanvasFont font;
    OleColor color;
};

// The canvas after drawing `text` with `font`.
QImage canvasOf(const QString& text, const chimei::CanvasFont& font);

// A strip of `width` in `back` with `cells` copied onto it.
QImage referenceStrip(int width, OleColor back, const QList<RefCell>& cells);

// Lit dot positions of a strip region (i, j) read back from the 2 x 2 squares whose top-left
// pixel lies at (x0 + 3i, 3j) and has colour `color`.
std::set<std::pair<int, int>> dotsAt(const QImage& strip, int x0, OleColor color);

// Number of exactly black pixels.
int blackCount(const QImage& img);

// Strip columns that hold any pixel not in `back`.
QList<int> inkColumns(const QImage& strip, OleColor back);

// A name of `cells` full-width characters.
QString fullWidthName(int cells);

} // namespace striptest
