// Drawing of the stop-name strip: one cell, the prefix, a whole name and the start of its
// scroll.
#include "widgets/ChimeiCtl_DX.h"

#include "reslib/Clock.h"
#include "reslib/Cp932.h"
#include "widgets/ChimeiLayout.h"

using chimei::CanvasFont;
using chimei::Face;

namespace {

constexpr double kCanvasPoints = 14;
constexpr double kSmallHaPoints = 12;
constexpr int kSmallHaTop = 4;

} // namespace

void ChimeiCtl_DX::drawCanvasDots(int x, int y, OleColor color) {
    chimei::copyDots(m_canvas, m_strip, x, y, toQColor(color).rgb());
    update();
}

void ChimeiCtl_DX::DrawDot54(int x, int y, const QString& text) {
    chimei::clearCanvas(m_canvas);
    if (text.isEmpty())
        return;
    const QString shown = chimei::substitute(text);
    m_canvasFont.face = chimei::faceFor(m_fontMode, chimei::signedCode(shown));
    m_canvasFont.bold = m_fontBold;
    chimei::drawOnCanvas(m_canvas, shown, m_canvasFont);
    drawCanvasDots(x, y, m_foreColor);
}

void ChimeiCtl_DX::DrawTsugiwa() {
    chimei::clearCanvas(m_canvas);
    m_canvasFont.points = kCanvasPoints;
    m_canvasFont.top = 0;
    m_canvasFont.bold = m_tsugiwaBold;
    // A font mode outside 0..3 leaves the canvas face as the last draw left it.
    if (m_tsugiwaFontMode == 0 || m_tsugiwaFontMode == 1)
        m_canvasFont.face = Face::Gothic;
    else if (m_tsugiwaFontMode == 2 || m_tsugiwaFontMode == 3)
        m_canvasFont.face = Face::Mincho;
    chimei::drawOnCanvas(m_canvas, QStringLiteral("次"), m_canvasFont);
    drawCanvasDots(0, 0, m_tsugiwaColor);

    chimei::clearCanvas(m_canvas);
    if (m_tsugiwaMode == 1) {
        m_canvasFont.points = kSmallHaPoints;
        m_canvasFont.top = kSmallHaTop;
    } else {
        m_canvasFont.points = kCanvasPoints;
        m_canvasFont.top = 0;
    }
    if (m_tsugiwaFontMode == 1 || m_tsugiwaFontMode == 2)
        m_canvasFont.face = Face::Mincho;
    else if (m_tsugiwaFontMode == 0 || m_tsugiwaFontMode == 3)
        m_canvasFont.face = Face::Gothic;
    m_canvasFont.bold = m_tsugiwaBold;
    chimei::drawOnCanvas(m_canvas, QStringLiteral("は"), m_canvasFont);
    drawCanvasDots(chimei::kCellPitch, 0, m_tsugiwaColor);

    m_canvasFont.points = kCanvasPoints;
    m_canvasFont.top = 0;
    m_canvasFont.bold = false;
}

void ChimeiCtl_DX::SetChimei(const QString& strText) {
    // A running scroll ends before the new name is laid out, so that its return of the strip
    // to 0 cannot move the new one.
    m_scroll.end();
    m_scrollTimer.stop();
    eraseStrip();
    m_chimei = strText;
    setAccessibleDescription(strText);
    if (strText.isEmpty()) {
        m_stopScroll = true;
        update();
        return;
    }

    // Laid out by the cells the name is cut into, so that a one-byte character gets a cell of
    // its own inside the strip.
    const QList<QByteArray> cells = chimei::cellBytes(strText);
    const bool prefix = m_tsugiwaMode != 0;
    const chimei::StripLayout layout = chimei::layoutFor(int(cells.size()), prefix);
    if (m_strip.width() != layout.stripWidth) {
        m_strip = QImage(layout.stripWidth, chimei::kStripHeight, QImage::Format_RGB32);
        // A name too long to hold in memory scrolls past as a blank strip instead.
        if (m_strip.isNull())
            m_strip = QImage(chimei::kViewportWidth, chimei::kStripHeight, QImage::Format_RGB32);
        eraseStrip();
    }
    m_stripOffset = layout.stripOffset;

    if (prefix)
        DrawTsugiwa();
    for (qsizetype k = 0; k < cells.size(); ++k)
        DrawDot54(layout.firstX + int(k) * layout.pitch, 0, reslib::fromCp932(cells.at(k)));
    update();

    m_stopScroll = true;
    if (layout.scrolls) {
        m_stopScroll = false;
        m_scroll.start(layout.stripWidth, appClock().monotonicMs());
        scheduleScroll();
    }
}
