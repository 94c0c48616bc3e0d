#pragma once
// ChimeiCtl_DX: the stop-name strip of the board. A name is drawn cell by cell on a small
// measuring canvas and copied dot by dot onto the strip (DotRaster.h), laid out by
// ChimeiLayout.h; a name that does not fit scrolls (ChimeiScroll.h), paced by a timer against
// the monotonic clock of reslib/Clock.h, so SetChimei returns at once. The strip keeps its
// cells, not an image of its whole width (DotStrip.h): the columns around the viewport (a cell
// before it and a viewport after it) are rendered into a retained image as the scroll reaches
// them, and kept: a strip of a few thousand pixels is rendered once, a longer one again at
// every pass. The retained image is a ring of strip columns: when the
// scroll moves past what it holds, only the columns that come into it are rendered, in place
// of those that left, and paintEvent copies what the viewport shows in at most two pieces.
//
// A name given with its English one alternates: the Japanese name behind 次は, then the English
// one behind "Next" (where the strip draws its prefix), each for AlternateMs or, for a name
// that scrolls, until it has scrolled out once; an alarm of the program's clock (reslib/Clock.h)
// times the names that stand.

#include "reslib/OleColor.h"
#include "widgets/ChimeiScroll.h"
#include "widgets/DotRaster.h"
#include "widgets/DotStrip.h"
#include "widgets/StoredProps.h"

#include <QImage>
#include <QMap>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <memory>

class ClockAlarm;

class QPainter;

class ChimeiCtl_DX : public QWidget {
    Q_OBJECT

public:
    explicit ChimeiCtl_DX(QWidget* parent = nullptr);
    ~ChimeiCtl_DX() override;

    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor c);
    OleColor ForeColor() const { return m_foreColor; }
    void setForeColor(OleColor c);
    qint16 Speed() const { return m_speed; }
    void setSpeed(qint16 v);
    qint32 ScrollStartWait() const { return m_scrollStartWait; }
    void setScrollStartWait(qint32 ms);
    qint16 Mode() const { return m_mode; }
    void setMode(qint16 v);
    qint16 Appearance() const { return m_appearance; }
    void setAppearance(qint16 v);
    qint16 FontMode() const { return m_fontMode; }
    void setFontMode(qint16 v);
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool on);
    qint16 TsugiwaMode() const { return m_tsugiwaMode; }
    void setTsugiwaMode(qint16 v);
    OleColor TsugiwaColor() const { return m_tsugiwaColor; }
    void setTsugiwaColor(OleColor c);
    qint16 TsugiwaFontMode() const { return m_tsugiwaFontMode; }
    void setTsugiwaFontMode(qint16 v);
    bool TsugiwaBold() const { return m_tsugiwaBold; }
    void setTsugiwaBold(bool on);

    // The stop request shared with the scroll: while set, no scroll continues (a running one
    // ends at the end of its current step).
    bool StopScroll() const { return m_stopScroll; }
    void setStopScroll(bool on) { m_stopScroll = on; }

    // Repaints the strip on screen.
    void Refresh();
    // Draws one cell (one full-width or two half-width characters) with its top-left at strip
    // position (x, y) in ForeColor.
    void DrawDot54(int x, int y, const QString& text);
    // Shows `strText` as the stop name. An empty text blanks the strip. A name that does not
    // fit starts scrolling and the call returns at once; any earlier scroll ends first.
    void SetChimei(const QString& strText) { SetChimei(strText, QString()); }
    // The same, with `english` shown in turn with it when it is not empty (the Japanese first).
    void SetChimei(const QString& strText, const QString& english);
    // Draws the prefix "次" "は" in the first two cells of the strip in TsugiwaColor.
    void DrawTsugiwa();
    // Draws the English prefix "Next" in the same two cells, "Ne" and "xt", in the prefix's
    // colour and font.
    void DrawNext();

    // How long a name that stands (does not scroll) is shown before the other language's.
    int AlternateMs() const { return m_alternateMs; }
    void setAlternateMs(int ms);
    // The English name given with the stop name, and whether the strip shows it now.
    QString english() const { return m_english; }
    bool showingEnglish() const { return m_showingEnglish; }
    // The other language's name takes the strip (the alarm and the end of a pass call it).
    void switchLanguage();

    // Stored layout: keys compared without regard to case; defaults are not written.
    void loadLayout(const QMap<QString, QVariant>& layout);
    QMap<QString, QVariant> saveLayout() const;
    // The stored keys, in the order loadLayout runs their setters.
    static std::span<const stored::Prop<ChimeiCtl_DX>> storedProps();

    // The name last given to SetChimei.
    QString chimei() const { return m_chimei; }
    // The whole strip as an image, and its left edge in the viewport (the strip's top is at
    // y = -1). The image is rendered on each call.
    QImage strip() const;
    int stripWidth() const { return m_dots.width(); }
    int stripOffset() const { return m_stripOffset; }
    // What the viewport shows: the strip over the background, 432 x 56.
    QImage viewportImage() const;
    // The measuring canvas as last drawn, and its font settings.
    const QImage& canvas() const { return m_canvas; }
    const chimei::CanvasFont& canvasFont() const { return m_canvasFont; }

    // Scroll state. advanceScroll() applies every step the monotonic clock has passed; the
    // timer calls it, and tests call it after advancing a SteppedClock.
    bool isScrolling() const { return m_scroll.running(); }
    const chimei::ChimeiScroll& scroll() const { return m_scroll; }
    double scrollX() const { return m_scroll.x(); }
    void advanceScroll();

    QSize sizeHint() const override;

signals:
    // The strip has begun to show a name in English (true) or in Japanese again (false).
    void languageChanged(bool english);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays out and draws `text` (with the English prefix in the English phase) and starts its
    // scroll when it does not fit.
    void layOut(const QString& text, bool english);
    // Sets the alarm for the next switch of language, when one is due by time.
    void armAlternation();
    void eraseStrip();
    void placeStrip(int left);
    void scheduleScroll();
    void drawCanvasDots(int x, int y, OleColor color);
    void drawPrefixChar(const QString& ch, qint16 dotMode, bool small);
    // Renders the retained view so that it holds the part of the strip the viewport shows now:
    // the columns it still holds stay, the others are rendered.
    void ensureView() const;
    // Renders strip columns [from, to) into their places in the ring (at most its width).
    void renderView(int from, int to) const;
    void invalidateView();
    // Paints the viewport's rectangle `r`: what the view holds of it, the background elsewhere.
    void paintViewport(QPainter& p, const QRect& r) const;

    OleColor m_backColor = 0x404040;
    OleColor m_foreColor = 0x80C0FF;
    qint16 m_speed = chimei::kSpeedDefault;
    qint32 m_scrollStartWait = chimei::kScrollStartWaitDefault;
    qint16 m_mode = 0;
    qint16 m_appearance = 1;
    qint16 m_fontMode = 0;
    bool m_fontBold = false;
    qint16 m_tsugiwaMode = 0;
    OleColor m_tsugiwaColor = 0x79B9FF;
    qint16 m_tsugiwaFontMode = 0;
    bool m_tsugiwaBold = false;
    bool m_stopScroll = false;

    QString m_chimei;
    QString m_english;
    bool m_showingEnglish = false;
    int m_alternateMs = 4000;
    std::unique_ptr<ClockAlarm> m_alternation;
    // What the strip holds, and the rendered part of it: strip columns [m_viewLeft,
    // m_viewRight) of m_view (at most its width), strip column c at view column c mod width.
    // mutable: rendered on demand by the const readers.
    mutable chimei::DotStrip m_dots;
    mutable QImage m_view;
    mutable int m_viewLeft = 0;
    mutable int m_viewRight = 0;
    mutable bool m_viewValid = false;
    int m_stripOffset = 0;
    // advanceScroll() applies a batch of steps; the strip is repainted once, after it.
    bool m_inBatch = false;
    bool m_movedInBatch = false;
    QImage m_canvas;
    chimei::CanvasFont m_canvasFont;
    chimei::ChimeiScroll m_scroll;
    QTimer m_scrollTimer;
};
