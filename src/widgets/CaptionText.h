#pragma once
// Captions drawn the way the layouts were designed: lines broken at spaces and between any two
// full-width characters (a full-width space is a character like the others, kept at a break),
// one line every font-pixel-size pixels, and the full-width space narrower than an em. The
// layouts leave blanks of full-width spaces in captions for lists that sit on top of them;
// the face they were made with draws that space at about three quarters of an em, where the
// stand-in faces draw a whole em.

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;
class QFontMetricsF;

namespace captiontext {

inline constexpr qreal kIdeographicSpaceEm = 0.75;

// Pixel distance between two lines of `font`.
int lineHeight(const QFont& font);

// Advance of `text` in `font`, the full-width space narrowed.
qreal advance(const QString& text, const QFont& font);

// The lines of `text` within `width` pixels. Line feeds (with or without a carriage return)
// always break. A run of ASCII spaces where a line breaks is dropped; an ASCII word longer
// than the width is broken between its characters.
QStringList breakLines(const QString& text, const QFont& font, qreal width);

// Draws `text` into `rect` with the painter's pen: wrapped when `wrap`, lines aligned
// horizontally and the block vertically as `align` says.
void draw(QPainter& p, const QRect& rect, const QString& text, const QFont& font,
          Qt::Alignment align, bool wrap = true);

// A caption whose blanks (runs of two or more spaces, ASCII or full-width) hold a control at
// `holder`, in the caption's coordinates: the text before the first blank from the top left,
// the text after it to the right of the control on the line through the control's middle, and
// what follows the next blank from the first line below the control. Each part wraps within
// the room it has.
struct PlacedLine {
    QPoint topLeft;
    QString text;
};
QList<PlacedLine> aroundHolder(const QString& text, const QFont& font, const QRect& rect,
                               const QRect& holder);
void drawPlaced(QPainter& p, const QRect& rect, const QList<PlacedLine>& lines, const QFont& font);

} // namespace captiontext
