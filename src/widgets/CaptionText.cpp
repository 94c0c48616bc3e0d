/*
 * Measures, breaks and paints caption text, with the full-width space counted at its reduced width
 * both when measuring and when painting. breakLines() cuts text into units and fills lines by
 * their advance(); draw() aligns those lines as one block in a rectangle. For a caption around a
 * control, aroundHolder() computes line positions and drawPlaced() paints them later. Nothing
 * about a caption is kept between the two calls, so both must be given the same font.
 */
#include "widgets/CaptionText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace captiontext {

namespace {

constexpr QChar kIdeographicSpace(0x3000);

bool isAsciiSpace(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isAsciiWordChar(QChar c) {
    return c.unicode() > 0x20 && c.unicode() < 0x7F;
}

// A font set in points reports a pixel size of -1, so the font's height stands in for the em. At
// 16 pixels the space is 12 wide.
qreal ideographicSpace(const QFont& font) {
    const qreal em = font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
    return em * kIdeographicSpaceEm;
}

// One unit of line breaking: an ASCII word, a run of ASCII spaces, or one other character.
struct Unit {
    QString text;
    bool space;
};

// The units joined together give back `line` unchanged, and each takes at least one QChar, so the
// loop always moves on. "AB  漢字" gives "AB", two spaces as one unit, "漢" and "字".
QList<Unit> unitsOf(const QString& line) {
    QList<Unit> units;
    for (qsizetype i = 0; i < line.size();) {
        const QChar c = line[i];
        qsizetype j = i + 1;
        if (isAsciiSpace(c)) {
            while (j < line.size() && isAsciiSpace(line[j]))
                ++j;
            units.append({line.mid(i, j - i), true});
        } else if (isAsciiWordChar(c)) {
            while (j < line.size() && isAsciiWordChar(line[j]))
                ++j;
            units.append({line.mid(i, j - i), false});
        } else {
            // A character outside the 16-bit range takes two QChars; split apart, neither half
            // could be measured or drawn.
            if (c.isHighSurrogate() && j < line.size() && line[j].isLowSurrogate())
                ++j;
            units.append({line.mid(i, j - i), false});
        }
        i = j;
    }
    return units;
}

// Left on, trailing spaces would count in advance() and shift centred and right-aligned lines.
QString chopTrailingSpaces(QString s) {
    while (!s.isEmpty() && isAsciiSpace(s.back()))
        s.chop(1);
    return s;
}

} // namespace

int lineHeight(const QFont& font) {
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return qRound(QFontMetricsF(font).height());
}

qreal advance(const QString& text, const QFont& font) {
    const QFontMetricsF fm(font);
    const qreal narrow = ideographicSpace(font);
    qreal total = 0;
    qsizetype start = 0;
    // The loop runs one step past the end so that the last run is measured too. Runs are measured
    // whole, not by character, so kerning inside them counts.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == kIdeographicSpace) {
            if (i > start)
                total += fm.horizontalAdvance(text.mid(start, i - start));
            if (i < text.size())
                total += narrow;
            start = i + 1;
        }
    }
    return total;
}

QStringList breakLines(const QString& text, const QFont& font, qreal width) {
    QStringList out;
    QString normalised = text;
    // The pair goes first: with single carriage returns replaced before it, "\r\n" would become
    // two breaks.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // An empty paragraph still gives one empty line, so blank lines in the text survive and empty
    // text returns one empty string.
    for (const QString& para : normalised.split(QLatin1Char('\n'))) {
        QString line;
        qreal lineWidth = 0;
        bool continuation = false; // this line began at a break, not at the paragraph start
        auto endLine = [&] {
            out << chopTrailingSpaces(line);
            line.clear();
            lineWidth = 0;
            continuation = true;
        };
        for (const Unit& u : unitsOf(para)) {
            const qreal w = advance(u.text, font);
            if (u.space) {
                if (line.isEmpty() && continuation)
                    continue; // spaces carried over a break are dropped
                // With a width of 100, a line at 90 and 12 of spaces, the line ends here and the
                // next word starts at the left edge. Spaces opening a paragraph are kept as an
                // indent.
                if (lineWidth + w > width) {
                    endLine(); // the break falls on these spaces
                    continue;
                }
                line += u.text;
                lineWidth += w;
                continue;
            }
            // An empty line is never ended here, so a single character wider than `width` gets a
            // line of its own and overhangs, without an empty line before it.
            if (lineWidth + w > width && !line.isEmpty())
                endLine();
            if (w > width && u.text.size() > 1) {
                // An ASCII word wider than a whole line: broken between its characters.
                for (const QChar c : u.text) {
                    const qreal cw = advance(QString(c), font);
                    if (lineWidth + cw > width && !line.isEmpty())
                        endLine();
                    line += c;
                    lineWidth += cw;
                }
                continue;
            }
            line += u.text;
            lineWidth += w;
        }
        out << chopTrailingSpaces(line);
    }
    return out;
}

namespace {

// One line of a caption with its glyphs on `baseline` from x; full-width spaces narrowed.
void drawLine(QPainter& p, qreal x, qreal baseline, const QString& line, const QFontMetricsF& fm,
              qreal narrow) {
    qsizetype start = 0;
    for (qsizetype k = 0; k <= line.size(); ++k) {
        if (k == line.size() || line[k] == kIdeographicSpace) {
            if (k > start) {
                const QString run = line.mid(start, k - start);
                p.drawText(QPointF(x, baseline), run);
                x += fm.horizontalAdvance(run);
            }
            if (k < line.size())
                x += narrow;
            start = k + 1;
        }
    }
}

// The glyphs of a line sit on a baseline at the ascent, as the line height is the em.
qreal baselineOffset(const QFont& font) {
    const QFontMetricsF fm(font);
    return fm.ascent() - (fm.height() - lineHeight(font)) / 2.0;
}

} // namespace

void draw(QPainter& p, const QRect& rect, const QString& text, const QFont& font,
          Qt::Alignment align, bool wrap) {
    if (text.isEmpty())
        return;
    const QStringList lines = wrap ? breakLines(text, font, rect.width())
                                   : QStringList{QString(text).replace(QLatin1Char('\n'), ' ')};
    const int lh = lineHeight(font);
    const QFontMetricsF fm(font);
    const qreal narrow = ideographicSpace(font);
    const int block = lh * int(lines.size());
    int top = rect.top();
    // A block taller than `rect` overflows evenly: three lines of 16 in a height of 40 start 4
    // pixels above it, and the clip cuts both ends.
    if (align & Qt::AlignVCenter)
        top = rect.top() + (rect.height() - block) / 2;
    else if (align & Qt::AlignBottom)
        top = rect.bottom() + 1 - block;

    p.save();
    p.setFont(font);
    // Intersecting keeps a clip the caller has already set.
    p.setClipRect(rect, Qt::IntersectClip);
    const qreal ascent = baselineOffset(font);
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const qreal w = advance(line, font);
        qreal x = rect.left();
        if (align & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - w) / 2.0;
        else if (align & Qt::AlignRight)
            x = rect.right() + 1 - w;
        drawLine(p, x, top + i * lh + ascent, line, fm, narrow);
    }
    p.restore();
}

QList<PlacedLine> aroundHolder(const QString& text, const QFont& font, const QRect& rect,
                               const QRect& holder) {
    // Two or more in a row, of either kind or mixed, make a blank; a single space stays part of
    // the text.
    static const QRegularExpression blank(QStringLiteral("[ \\x{3000}]{2,}"));
    const QStringList parts = text.split(blank, Qt::SkipEmptyParts);
    const int lh = lineHeight(font);
    constexpr int kGap = 2;
    QList<PlacedLine> placed;
    // Returns the first free line after the part, which lets the next part start below it.
    auto place = [&](const QString& part, int x, int line) {
        // Trimming also removes a line feed beside a blank, which would otherwise add an empty
        // line.
        for (const QString& l : breakLines(part.trimmed(), font, rect.right() + 1 - x)) {
            placed.append({QPoint(x, rect.top() + line * lh), l});
            ++line;
        }
        return line;
    };
    int line = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i == 0) {
            line = place(parts[i], rect.left(), 0);
        } else if (i == 1) {
            // Beside the control, on the line through its middle.
            const int middle = (holder.center().y() - rect.top()) / lh;
            // The larger value keeps this part from starting on a line the first part has used.
            line = place(parts[i], holder.right() + 1 + kGap, std::max(middle, line));
        } else {
            // Below the control.
            const int below = (holder.bottom() + 1 - rect.top() + lh - 1) / lh;
            line = place(parts[i], rect.left(), std::max(below, line));
        }
    }
    return placed;
}

// The positions already include the offset of `rect`, which serves only as the clip here.
void drawPlaced(QPainter& p, const QRect& rect, const QList<PlacedLine>& lines, const QFont& font) {
    const QFontMetricsF fm(font);
    const qreal narrow = ideographicSpace(font);
    const qreal ascent = baselineOffset(font);
    p.save();
    p.setFont(font);
    p.setClipRect(rect, Qt::IntersectClip);
    for (const PlacedLine& l : lines)
        drawLine(p, l.topLeft.x(), l.topLeft.y() + ascent, l.text, fm, narrow);
    p.restore();
}

} // namespace captiontext
