/*
 * Works out from font metrics and style rectangles where each word of a control's caption lands,
 * and collects a message for whatever does not fit. place() chooses the text and its room by the
 * class of the control; lay() then breaks, measures and aligns the lines, and addWords() turns
 * each line into word rectangles. Labels that leave a blank for another control take their lines
 * from captiontext::aroundHolder instead of lay(). faults() moves the rectangles into the parent's
 * coordinates and tests them against the parent's edges and the siblings stacked above. Geometry
 * is read as it stands, so the controls must have their final size, font and text before the call.
 */
#include "CaptionFit.h"

#include "widgets/CaptionText.h"
#include "widgets/FormControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <cmath>

namespace captionfit {

namespace {

const QRegularExpression kBlanks(QStringLiteral("[ \\x{3000}]+"));

QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// The words of `line`, drawn from `x`, on the line from `y` `height` high.
void addWords(std::vector<QRect>& out, const QString& line, const QFont& font, qreal x, qreal y,
              int height) {
    // Where the search for the next word starts, so that a repeated word is found at its own
    // place: in "to go to" the second "to" is looked for from 5 and found at 6, not at 0.
    qsizetype at = 0;
    for (const QString& word : line.split(kBlanks)) {
        if (word.isEmpty()) {
            at += 1;
            continue;
        }
        at = line.indexOf(word, at);
        // The whole text before the word is measured, so the blanks in front of it count too.
        const qreal left = x + captiontext::advance(line.left(at), font);
        const qreal width = captiontext::advance(word, font);
        // toAlignedRect() rounds outwards to whole pixels: left 10.4 and width 20.3 become 10 to
        // 31. The callers allow a pixel of slack for this.
        out.push_back(QRectF(left, y, width, height).toAlignedRect());
        at += word.size();
    }
}

// `text` in `room` as captiontext::draw lays it out (wrapped or one line a line feed).
void lay(Placed& p, const QString& what, const QString& text, const QFont& font, const QRect& room,
         Qt::Alignment align, bool wrap) {
    const QStringList lines = wrap ? captiontext::breakLines(text, font, room.width())
                                   : text.split(QRegularExpression(QStringLiteral("\r?\n")));
    const int lineHeight = wrap ? captiontext::lineHeight(font) : QFontMetrics(font).height();
    // Tested on the words of the unbroken text, since the pieces of a word split between two lines
    // could each fit.
    for (const QString& word : text.split(kBlanks, Qt::SkipEmptyParts)) {
        if (captiontext::advance(word, font) > room.width() + 0.5)
            p.faults << QStringLiteral("%1: \"%2\" is wider than its room of %3 px")
                            .arg(what, word)
                            .arg(room.width());
    }
    const int blockHeight = int(lines.size()) * lineHeight;
    // One pixel over is tolerated, and the message counts with the same pixel: three lines of 14
    // px in a room of 40 px take 42, more than 41, and 41 / 14 gives room for 2.
    if (blockHeight > room.height() + 1)
        p.faults << QStringLiteral("%1: \"%2\" takes %3 lines, room for %4")
                        .arg(what, text)
                        .arg(lines.size())
                        .arg(std::max(0, room.height() + 1) / lineHeight);
    qreal y = room.top();
    // A block taller than its room gets a negative offset and sticks out equally above and below:
    // 28 px in 20 px starts 4 px above the top. With neither flag set the block stays at the top.
    if (align & Qt::AlignVCenter)
        y += (room.height() - blockHeight) / 2.0;
    else if (align & Qt::AlignBottom)
        y += room.height() - blockHeight;
    for (const QString& line : lines) {
        const qreal width = captiontext::advance(line.trimmed(), font);
        if (width > room.width() + 0.5)
            p.faults << QStringLiteral("%1: \"%2\" is %3 px wide, its room %4")
                            .arg(what, line)
                            .arg(std::ceil(width))
                            .arg(room.width());
        qreal x = room.left();
        if (align & Qt::AlignHCenter)
            x += (room.width() - width) / 2.0;
        else if (align & Qt::AlignRight)
            x += room.width() - width;
        addWords(p.words, line, font, x, y, lineHeight);
        y += lineHeight;
    }
}

QRect buttonContents(const QAbstractButton* b, QStyle::SubElement element) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    return b->style()->subElementRect(element, &opt, b);
}

} // namespace

bool hasJapanese(const QString& text) {
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(japanese);
}

// A control that is no group box, label or button, or that has no text, gives an empty result,
// which reads as a caption that fits.
Placed place(const QWidget* w, bool wraps) {
    Placed p;
    const QString what = nameOf(w);
    const QFont font = w->font();
    if (auto* box = qobject_cast<const QGroupBox*>(w)) {
        if (box->title().isEmpty())
            return p;
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = box->title();
        opt.textAlignment = box->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label =
            box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
        // Cut to the box, so that a title reaching past its edge is measured against the part
        // inside.
        lay(p, what, box->title(), font, label.adjusted(0, 0, 0, 0).intersected(box->rect()),
            Qt::AlignLeft | Qt::AlignVCenter, false);
        return p;
    }
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return p;
        // contentsRect() already leaves out the frame; the label's own margin comes off on top of
        // that.
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
        auto* caption = qobject_cast<const CaptionLabel*>(label);
        if (caption && caption->blankHolder()) {
            const QWidget* h = caption->blankHolder();
            // Both positions are taken in the window, so the two need not share a parent. A holder
            // at 150,40 and a label at 100,30 give 50,10 in the label's coordinates.
            const QRect holder(h->mapTo(w->window(), QPoint()) - w->mapTo(w->window(), QPoint()),
                               h->size());
            const int lineHeight = captiontext::lineHeight(font);
            QStringList drawnWords;
            for (const captiontext::PlacedLine& line :
                 captiontext::aroundHolder(label->text(), font, room, holder)) {
                const qreal width = captiontext::advance(line.text, font);
                const QRect drawn = QRectF(line.topLeft, QSizeF(width, lineHeight)).toAlignedRect();
                if (!room.adjusted(-1, -1, 1, 1).contains(drawn))
                    p.faults
                        << QStringLiteral("%1: \"%2\" runs out of the label").arg(what, line.text);
                // Shrunk by a pixel on each side, so that text merely touching the holder is no
                // fault.
                if (drawn.adjusted(1, 1, -1, -1).intersects(holder))
                    p.faults << QStringLiteral("%1: \"%2\" runs into %3")
                                    .arg(what, line.text, h->objectName());
                addWords(p.words, line.text, font, line.topLeft.x(), line.topLeft.y(), lineHeight);
                // Kept in drawing order for the comparison below: "timetable" drawn as "timeta"
                // and "ble" gives two entries where the text has one.
                drawnWords << line.text.split(kBlanks, Qt::SkipEmptyParts);
            }
            // A word too wide for its room is broken between its letters.
            if (drawnWords != label->text().split(kBlanks, Qt::SkipEmptyParts))
                p.faults << QStringLiteral("%1: \"%2\" is drawn as \"%3\"")
                                .arg(what, label->text(), drawnWords.join(QLatin1Char(' ')));
            return p;
        }
        lay(p, what, label->text(), font, room, label->alignment(), wraps || label->wordWrap());
        return p;
    }
    auto* button = qobject_cast<const QAbstractButton*>(w);
    if (!button || button->text().isEmpty())
        return p;
    // Drops the mnemonic marks, which take no width: "&Open" becomes "Open", while "A && B" keeps
    // one ampersand.
    const QString text =
        QString(button->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const bool check = qobject_cast<const QCheckBox*>(w) != nullptr;
        QRect room = buttonContents(button, check ? QStyle::SE_CheckBoxContents
                                                  : QStyle::SE_RadioButtonContents);
        // A wrapped caption keeps only the left edge the style gives, beside the indicator, and
        // takes the rest of the control. QRect's right and bottom are the last pixels inside,
        // hence the - 1.
        if (wraps) {
            room.setTop(0);
            room.setBottom(w->height() - 1);
            room.setRight(w->width() - 1);
        }
        lay(p, what, text, font, room, Qt::AlignLeft | Qt::AlignVCenter, wraps);
        return p;
    }
    // A PushOptionButton is laid out in wrapped lines whatever `wraps` says.
    if (wraps || qobject_cast<const PushOptionButton*>(w)) {
        lay(p, what, text, font, w->rect().adjusted(3, 2, -3, -2), Qt::AlignCenter, true);
        return p;
    }
    lay(p, what, text, font, buttonContents(button, QStyle::SE_PushButtonContents), Qt::AlignCenter,
        false);
    return p;
}

QStringList faults(const QWidget* w, bool wraps) {
    Placed p = place(w, wraps);
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return p.faults;
    const QWidget* holder = nullptr;
    if (auto* caption = qobject_cast<const CaptionLabel*>(w))
        holder = caption->blankHolder();
    const QObjectList& siblings = parent->children();
    // Qt keeps child widgets in stacking order, so only siblings after `w` can cover it. The
    // const_cast is for the lookup alone.
    const qsizetype self = siblings.indexOf(const_cast<QWidget*>(w));
    for (const QRect& word : p.words) {
        const QRect inParent = word.translated(w->pos());
        if (!parent->rect().contains(inParent))
            p.faults << QStringLiteral("%1: a word at %2,%3 is cut off by %4")
                            .arg(nameOf(w))
                            .arg(inParent.x())
                            .arg(inParent.y())
                            .arg(nameOf(parent));
        for (qsizetype i = self + 1; i < siblings.size(); ++i) {
            auto* above = qobject_cast<const QWidget*>(siblings[i]);
            // Skips children that are not widgets, the control the caption makes room for, hidden
            // siblings, and child windows, which float apart from the parent.
            if (!above || above == holder || !above->isVisibleTo(parent) || above->isWindow())
                continue;
            if (inParent.adjusted(1, 1, -1, -1).intersects(above->geometry()))
                p.faults << QStringLiteral("%1: a word at %2,%3 lies under %4")
                                .arg(nameOf(w))
                                .arg(inParent.x())
                                .arg(inParent.y())
                                .arg(nameOf(above));
        }
    }
    return p.faults;
}

} // namespace captionfit
