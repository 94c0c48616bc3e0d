// Drawing of the stop-name strip: one cell, the prefix, a whole name and the start of its
// scroll.
#include "widgets/ChimeiCtl_DX.h"

#include "reslib/Clock.h"
#include "reslib/Cp932.h"
#include "widgets/ChimeiLayout.h"
#include "widgets/DotFont.h"

#include <utility>

using chimei::CanvasFont;
using chimei::Face;

namespace {

constexpr double kCanvasPoints = 14;
constexpr double kSmallHaPoints = 12;
constexpr int kSmallHaTop = 4;

} // namespace

void ChimeiCtl_DX::drawCanvasDots(int x, int y, OleColor color) {
    m_dots.addDots(x, y, chimei::maskOf(m_canvas), toQColor(color).rgb());
    invalidateView();
}

void ChimeiCtl_DX::DrawDot54(int x, int y, const QString& text) {
    chimei::drawNameCell(m_canvas, m_canvasFont, text, m_fontMode, m_fontBold);
    if (text.isEmpty())
        return;
    drawCanvasDots(x, y, m_foreColor);
}

void ChimeiCtl_DX::drawPrefixChar(const QString& ch, qint16 dotMode, bool small) {
    const chimei::DotFamily dot = chimei::dotFamilyForPrefixMode(dotMode);
    if (dot == chimei::DotFamily::None) {
        chimei::drawOnCanvas(m_canvas, ch, m_canvasFont);
        return;
    }
    m_canvasFont.face = chimei::outlineFace(dot);
    chimei::drawDotCell(m_canvas, ch, dot, m_canvasFont.bold, m_canvasFont, small);
}

void ChimeiCtl_DX::DrawTsugiwa() {
    chimei::clearCanvas(m_canvas);
    m_canvasFont.points = kCanvasPoints;
    m_canvasFont.top = 0;
    m_canvasFont.bold = m_tsugiwaBold;
    // A font mode outside 0..3 leaves the canvas face as the last draw left it; the dot font
    // modes after them draw both characters in the dot font.
    if (m_tsugiwaFontMode == 0 || m_tsugiwaFontMode == 1)
        m_canvasFont.face = Face::Gothic;
    else if (m_tsugiwaFontMode == 2 || m_tsugiwaFontMode == 3)
        m_canvasFont.face = Face::Mincho;
    drawPrefixChar(QStringLiteral("次"), m_tsugiwaFontMode, false);
    drawCanvasDots(0, 0, m_tsugiwaColor);

    chimei::clearCanvas(m_canvas);
    const bool small = m_tsugiwaMode == 1;
    if (small) {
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
    drawPrefixChar(QStringLiteral("は"), m_tsugiwaFontMode, small);
    drawCanvasDots(chimei::kCellPitch, 0, m_tsugiwaColor);

    m_canvasFont.points = kCanvasPoints;
    m_canvasFont.top = 0;
    m_canvasFont.bold = false;
}

void ChimeiCtl_DX::DrawNext() {
    m_canvasFont.points = kCanvasPoints;
    m_canvasFont.top = 0;
    m_canvasFont.bold = m_tsugiwaBold;
    const chimei::DotFamily dot = chimei::dotFamilyForPrefixMode(m_tsugiwaFontMode);
    const Face outline = dot != chimei::DotFamily::None ? chimei::outlineFace(dot)
                         : (m_tsugiwaFontMode == 2 || m_tsugiwaFontMode == 3) ? Face::Mincho
                                                                              : Face::Gothic;
    const QString prefix = QStringLiteral("Next");
    for (int k = 0; k < 2; ++k) {
        chimei::clearCanvas(m_canvas);
        m_canvasFont.face = outline;
        const QString cell = prefix.mid(2 * k, 2);
        if (dot == chimei::DotFamily::None)
            chimei::drawOnCanvas(m_canvas, cell, m_canvasFont);
        else
            chimei::drawDotCell(m_canvas, cell, dot, m_tsugiwaBold, m_canvasFont);
        drawCanvasDots(k * chimei::kCellPitch, 0, m_tsugiwaColor);
    }
    m_canvasFont.bold = false;
}

void ChimeiCtl_DX::SetChimei(const QString& strText, const QString& english) {
    m_chimei = strText;
    // A blank strip has nothing to alternate with.
    m_english = strText.isEmpty() ? QString() : english;
    const bool wasEnglish = std::exchange(m_showingEnglish, false);
    layOut(strText, false);
    armAlternation();
    if (wasEnglish)
        emit languageChanged(false);
}

void ChimeiCtl_DX::switchLanguage() {
    if (m_english.isEmpty())
        return;
    m_showingEnglish = !m_showingEnglish;
    layOut(m_showingEnglish ? m_english : m_chimei, m_showingEnglish);
    armAlternation();
    emit languageChanged(m_showingEnglish);
}

void ChimeiCtl_DX::armAlternation() {
    if (m_english.isEmpty() || m_scroll.running()) {
        // Nothing to alternate with, or the end of the scroll's pass switches.
        if (m_alternation)
            m_alternation->cancel();
        return;
    }
    // Made on the clock in force now, which a test may have replaced since the last name.
    m_alternation = appClock().alarm([this] { switchLanguage(); });
    m_alternation->setAt(appClock().monotonicMs() + m_alternateMs);
}

void ChimeiCtl_DX::layOut(const QString& strText, bool english) {
    // A running scroll ends before the new name is laid out, so that its return of the strip
    // to 0 cannot move the new one.
    m_scroll.end();
    m_scrollTimer.stop();
    eraseStrip();
    setAccessibleDescription(strText);
    if (strText.isEmpty()) {
        m_stopScroll = true;
        update();
        return;
    }

    // Laid out by the cells the name is cut into, so that a one-byte character gets a cell of
    // its own inside the strip.
    const bool prefix = m_tsugiwaMode != 0;
    chimei::CellCut cells = chimei::cutCells(strText);
    // A scrolling English name stands right after its prefix: a half-width space keeps "Next"
    // and the name apart, as the Japanese prefix's full-width characters stand apart by
    // themselves.
    if (english && prefix && chimei::layoutFor(cells.count(), true).scrolls)
        cells = chimei::cutCells(u' ' + strText);
    const int count = cells.count();
    const chimei::StripLayout layout =
        english ? chimei::englishLayoutFor(count, prefix) : chimei::layoutFor(count, prefix);
    m_dots.clear(layout.stripWidth);
    m_stripOffset = layout.stripOffset;

    if (prefix) {
        if (english)
            DrawNext();
        else
            DrawTsugiwa();
    }
    // The cells are drawn from their dots as the viewport reaches them; the last one is drawn
    // on the canvas now, which is left holding it as after drawing the name cell by cell.
    const QByteArray last = cells.cell(count - 1);
    m_dots.addName(std::move(cells), layout.firstX, layout.pitch, m_fontMode, m_fontBold,
                   m_canvasFont, toQColor(m_foreColor).rgb());
    chimei::drawNameCell(m_canvas, m_canvasFont, reslib::fromCp932(last), m_fontMode, m_fontBold);
    invalidateView();

    m_stopScroll = true;
    if (layout.scrolls) {
        m_stopScroll = false;
        m_scroll.start(layout.stripWidth, appClock().monotonicMs());
        scheduleScroll();
    }
}
