#include "board/PanelArt.h"

#include "board/BoardLayout.h"
#include "reslib/Fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstddef>

#include <map>

namespace panelart {

namespace {

using namespace boardlayout;

// The window region leaves out the last column and row of the client area, so the plate's
// outer edge is drawn on the 623 x 340 pixels that are actually seen.
constexpr QRect kVisible(0, 0, 623, 340);

const QColor kBoard(60, 61, 64);
const QColor kBoardLight(74, 75, 78);
const QColor kBoardDark(48, 49, 52);
const QColor kEdgeDark(22, 22, 24);
const QColor kHighlight(104, 105, 108);
const QColor kShadow(30, 30, 32);
const QColor kInk(236, 236, 230); // the white print on the plate
const QColor kInkDim(190, 190, 184);
const QColor kField(64, 64, 64); // behind the strip: the strip's own background
const QColor kWindowFloor(14, 14, 15);
const QColor kNumberStrip(26, 26, 28);

// A one-pixel frame just outside `r`: dark top/left and light bottom/right for a recess,
// the other way round for a raised edge.
void bevel(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    const QRect o = r.adjusted(-1, -1, 1, 1);
    p.setPen(topLeft);
    p.drawLine(o.topLeft(), o.topRight());
    p.drawLine(o.topLeft(), o.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(o.bottomLeft() + QPoint(1, 0), o.bottomRight());
    p.drawLine(o.topRight() + QPoint(0, 1), o.bottomRight());
}

void drawPlate(QPainter& p) {
    // Beyond the seen area (cut off by the region and the window height) only edge colour.
    p.fillRect(QRect(0, 0, kPanelWidth, kPanelHeight), kEdgeDark);

    QLinearGradient face(0, 0, 0, kVisible.height());
    face.setColorAt(0.0, kBoardLight);
    face.setColorAt(0.08, kBoard);
    face.setColorAt(0.92, kBoard);
    face.setColorAt(1.0, kBoardDark);
    p.fillRect(kVisible.adjusted(2, 2, -2, -2), face);

    // Rolled outer edge: a dark rim, then a highlight along the top and left and a shadow
    // along the bottom and right.
    p.setPen(kEdgeDark);
    p.drawRect(kVisible.adjusted(0, 0, -1, -1));
    bevel(p, kVisible.adjusted(2, 2, -2, -2), kHighlight, kShadow);
    // A faint second line softens the bevel.
    bevel(p, kVisible.adjusted(3, 3, -3, -3), kBoardLight, kBoardDark);
}

void drawScrew(QPainter& p, QPointF c) {
    QRadialGradient g(c - QPointF(1.2, 1.2), 4.5);
    g.setColorAt(0.0, QColor(170, 170, 172));
    g.setColorAt(0.6, QColor(110, 110, 114));
    g.setColorAt(1.0, QColor(58, 58, 62));
    p.setPen(QPen(QColor(28, 28, 30), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, 3.6, 3.6);
    p.setPen(QPen(QColor(40, 40, 42), 1.0));
    p.drawLine(c + QPointF(-2.2, 1.4), c + QPointF(2.2, -1.4));
    p.setBrush(Qt::NoBrush);
}

void drawStripField(QPainter& p, const QString& prefix) {
    const QRect strip = stripRect();
    // A recessed field a few pixels larger than the strip, darker at its rim.
    const QRect field = strip.adjusted(-4, -4, 4, 4);
    p.fillRect(field, QColor(34, 34, 36));
    bevel(p, field, kShadow, kHighlight);
    bevel(p, field.adjusted(1, 1, -1, -1), kEdgeDark, kBoardDark);
    p.fillRect(strip, kField);

    // 次は (or Next), printed large to the left of the field.
    QFont f = fonts::specFont(QStringLiteral("ＭＳ ゴシック"), 27, true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(printedPrefixRect(), Qt::AlignRight | Qt::AlignVCenter, prefix);
}

void drawGridPlate(QPainter& p) {
    // One slightly sunken plate carries the whole grid.
    QRect grid = cellRect(1).united(labelRect(31)).united(cellRect(50)).united(labelRect(1));
    grid.adjust(-5, -5, 5, 5);
    p.fillRect(grid, QColor(52, 53, 56));
    bevel(p, grid, kShadow, kBoardLight);

    for (int n = 1; n <= kCellCount; ++n) {
        const QRect cell = cellRect(n);
        const QRect label = labelRect(n);
        const QRect unit = cell.united(label);
        // Frame of the fare window: recessed, with the ticket-number strip on top.
        bevel(p, unit, kEdgeDark, QColor(92, 93, 96));
        p.fillRect(unit, kWindowFloor);
        p.fillRect(label, kNumberStrip);
        // A hairline between number strip and window, as on the printed plate.
        p.setPen(QColor(44, 44, 47));
        p.drawLine(label.left(), label.bottom() - 1, label.right(), label.bottom() - 1);
    }
}

void drawVerticalCaption(QPainter& p) {
    const QRect grid = cellRect(1).united(cellRect(41));
    const int x0 = 7;
    const int w = grid.left() - 5 - 2 - x0 - 1; // up to the grid plate
    QFont f = fonts::specFont(QStringLiteral("ＭＳ ゴシック"), 12, true);
    p.setFont(f);
    p.setPen(kInk);

    const QString chars = QStringLiteral("整理券／運賃");
    const int pitch = 28;
    const int total = pitch * int(chars.size());
    const int top = labelRect(1).top() + (cellRect(50).bottom() - labelRect(1).top() - total) / 2;
    for (int i = 0; i < chars.size(); ++i) {
        const QRect box(x0, top + i * pitch, w, pitch);
        if (chars[i] == QChar(0xFF0F)) {
            // The slash of vertical writing runs the other way: turn it a quarter.
            p.save();
            p.translate(box.center() + QPointF(0.5, 0.5));
            p.rotate(90);
            p.drawText(QRect(-pitch / 2, -w / 2, pitch, w), Qt::AlignCenter, chars.mid(i, 1));
            p.restore();
        } else {
            p.drawText(box, Qt::AlignCenter, chars.mid(i, 1));
        }
    }
}

void drawNotes(QPainter& p) {
    const QRect last = cellRect(50);
    QFont f = fonts::specFont(QStringLiteral("ＭＳ ゴシック"), 9, false);
    p.setFont(f);
    p.setPen(kInkDim);
    const QRect box(200, last.bottom() + 8, last.right() + 3 - 200, 16);
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("小児運賃は大人の半額です（10円未満切り上げ）"));

    // Small print above the grid, as the operator's notice on the plate.
    const QRect first = labelRect(1);
    const QRect top(first.left(), first.top() - 20, 300, 14);
    p.drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("整理券番号の下の金額をお支払いください"));
    const QRect right(last.right() - 300 + 3, first.top() - 20, 300, 14);
    p.drawText(right, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("単位：円"));
}

} // namespace

QColor boardColor() {
    return kBoard;
}

QRect printedPrefixRect() {
    const QRect field = stripRect().adjusted(-4, -4, 4, 4);
    return QRect(14, field.top(), field.left() - 20, field.height());
}

QImage drawPanel(qreal ratio, const QString& prefix) {
    if (!(ratio >= 1.0 && ratio <= 8.0))
        ratio = 1.0;
    QImage img(qRound(kPanelWidth * ratio), qRound(kPanelHeight * ratio), QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    QPainter p(&img);
    drawPlate(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (QPointF c :
         {QPointF(10.5, 10.5), QPointF(612.5, 10.5), QPointF(10.5, 329.5), QPointF(612.5, 329.5)})
        drawScrew(p, c);
    p.setRenderHint(QPainter::Antialiasing, false);
    drawStripField(p, prefix);
    drawGridPlate(p);
    drawVerticalCaption(p);
    drawNotes(p);
    p.end();
    return img;
}

#ifndef FAREBOARD_PANEL_NOT_BAKED
// The picture drawn at build time (BakedPanel.cpp, made by panel_art_bake).
extern const int kBakedPanelWidth;
extern const int kBakedPanelHeight;
extern const std::size_t kBakedPanelSize;
extern const unsigned char kBakedPanel[];
#endif

namespace {

// The picture at ratio 1: shown from the program's own read-only data (a change to the image
// copies it).
QImage panelAtOne() {
#ifndef FAREBOARD_PANEL_NOT_BAKED
    const QImage img(kBakedPanel, kBakedPanelWidth, kBakedPanelHeight, QImage::Format_RGB32);
    if (img.size() == QSize(kPanelWidth, kPanelHeight) &&
        img.sizeInBytes() == qsizetype(kBakedPanelSize))
        return img;
#endif
    return drawPanel(1.0, QStringLiteral("次は"));
}

} // namespace

const QImage& builtInPanel(qreal ratio) {
    // Few ratios ever occur (one per kind of screen); std::map keeps the references valid.
    static std::map<qreal, QImage> panels;
    auto it = panels.find(ratio);
    if (it == panels.end())
        it = panels.emplace(ratio, ratio == 1.0 ? panelAtOne() : drawPanel(ratio)).first;
    return it->second;
}

const QImage& builtInPanelWithNext(qreal ratio) {
    static std::map<qreal, QImage> panels;
    auto it = panels.find(ratio);
    if (it == panels.end())
        it = panels.emplace(ratio, drawPanel(ratio, QStringLiteral("Next"))).first;
    return it->second;
}

} // namespace panelart
