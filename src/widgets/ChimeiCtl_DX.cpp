#include "widgets/ChimeiCtl_DX.h"

#include "reslib/Clock.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The screen shows a new strip position at most once per frame; steps in between are applied
// in a batch from the elapsed time.
constexpr int kFrameMs = 16;
// Longest sleep while sliding, so that a Speed of 0 written during a scroll is looked at again.
constexpr int kMaxSleepMs = 1000;
// The retained view holds the viewport, one cell before it and a whole viewport after it
// (where a scrolling name comes from), so that even the fastest scroll, which moves about
// three cells a frame, renders it again only every few frames.
constexpr int kViewMargin = chimei::kCellPitch;
constexpr int kViewWidth = 2 * chimei::kViewportWidth + kViewMargin;

} // namespace

ChimeiCtl_DX::ChimeiCtl_DX(QWidget* parent)
    : QWidget(parent), m_canvas(chimei::makeCanvas()), m_scroll({
                                                           [this] { return m_speed; },
                                                           [this](qint16 v) { m_speed = v; },
                                                           [this] { return m_scrollStartWait; },
                                                           [this] { return m_stopScroll; },
                                                           [this](int left) { placeStrip(left); },
                                                       }) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scrollTimer.setTimerType(Qt::PreciseTimer);
    m_scrollTimer.setSingleShot(true);
    connect(&m_scrollTimer, &QTimer::timeout, this, &ChimeiCtl_DX::advanceScroll);
}

ChimeiCtl_DX::~ChimeiCtl_DX() = default;

void ChimeiCtl_DX::setBackColor(OleColor c) {
    m_backColor = c & 0x00FFFFFF;
    eraseStrip();
    update();
}

void ChimeiCtl_DX::setForeColor(OleColor c) {
    m_foreColor = c & 0x00FFFFFF;
}

void ChimeiCtl_DX::setSpeed(qint16 v) {
    // Steps already due ran at the old speed; the wake-up time depends on the new one.
    advanceScroll();
    m_speed = v;
    if (m_scroll.running())
        scheduleScroll();
}

void ChimeiCtl_DX::setScrollStartWait(qint32 ms) {
    m_scrollStartWait = ms;
}

void ChimeiCtl_DX::setMode(qint16 v) {
    m_mode = v;
}

void ChimeiCtl_DX::setAppearance(qint16 v) {
    m_appearance = v;
    // The viewport has no border, so only the strip's background is set again (which, as for
    // any background write, erases it).
    eraseStrip();
    update();
}

void ChimeiCtl_DX::setFontMode(qint16 v) {
    m_fontMode = v;
}

void ChimeiCtl_DX::setFontBold(bool on) {
    m_fontBold = on;
    m_canvasFont.bold = on;
}

void ChimeiCtl_DX::setTsugiwaMode(qint16 v) {
    m_tsugiwaMode = (v < 0 || v > 2) ? 0 : v;
}

void ChimeiCtl_DX::setTsugiwaColor(OleColor c) {
    m_tsugiwaColor = c & 0x00FFFFFF;
}

void ChimeiCtl_DX::setTsugiwaFontMode(qint16 v) {
    m_tsugiwaFontMode = v;
}

void ChimeiCtl_DX::setTsugiwaBold(bool on) {
    m_tsugiwaBold = on;
}

void ChimeiCtl_DX::Refresh() {
    update();
}

std::span<const stored::Prop<ChimeiCtl_DX>> ChimeiCtl_DX::storedProps() {
    using W = ChimeiCtl_DX;
    using stored::get;
    using stored::Kind;
    using stored::set;
    // Never reorder: stored layouts list the keys in this order, and loading runs the setters
    // in it. The defaults are what a missing key reads as, not those of a new instance.
    // clang-format off
    static const auto table = std::to_array<stored::Prop<W>>({
        {"BackColor",       Kind::Color, 0x808080, get<&W::BackColor>,       set<&W::setBackColor>},
        {"ForeColor",       Kind::Color, 0x00BEFF, get<&W::ForeColor>,       set<&W::setForeColor>},
        {"Speed",           Kind::Int16, 5,        get<&W::Speed>,           set<&W::setSpeed>},
        {"ScrollStartWait", Kind::Int32, 1500,     get<&W::ScrollStartWait>, set<&W::setScrollStartWait>},
        {"Mode",            Kind::Int16, 0,        get<&W::Mode>,            set<&W::setMode>},
        {"Appearance",      Kind::Int16, 1,        get<&W::Appearance>,      set<&W::setAppearance>},
        {"FontMode",        Kind::Int16, 0,        get<&W::FontMode>,        set<&W::setFontMode>},
        {"FontBold",        Kind::Bool,  false,    get<&W::FontBold>,        set<&W::setFontBold>},
        {"TsugiwaMode",     Kind::Int16, 0,        get<&W::TsugiwaMode>,     set<&W::setTsugiwaMode>},
        {"TsugiwaColor",    Kind::Color, 0x79B9FF, get<&W::TsugiwaColor>,    set<&W::setTsugiwaColor>},
        {"TsugiwaFontMode", Kind::Int16, 0,        get<&W::TsugiwaFontMode>, set<&W::setTsugiwaFontMode>},
        {"TsugiwaBold",     Kind::Bool,  false,    get<&W::TsugiwaBold>,     set<&W::setTsugiwaBold>},
    });
    // clang-format on
    return table;
}

void ChimeiCtl_DX::loadLayout(const QMap<QString, QVariant>& layout) {
    stored::loadStored(*this, storedProps(), layout);
}

QMap<QString, QVariant> ChimeiCtl_DX::saveLayout() const {
    return stored::saveStored(*this, storedProps());
}

void ChimeiCtl_DX::eraseStrip() {
    m_dots.clear();
    invalidateView();
}

void ChimeiCtl_DX::invalidateView() {
    m_viewValid = false;
    update();
}

void ChimeiCtl_DX::placeStrip(int left) {
    if (left == m_stripOffset)
        return;
    m_stripOffset = left;
    // The steps of a batch move the strip many times; the screen shows where the batch left it.
    if (m_inBatch)
        m_movedInBatch = true;
    else
        update();
}

void ChimeiCtl_DX::ensureView() const {
    // Strip columns the viewport shows now.
    const int shownLeft = -m_stripOffset;
    const int shownRight = shownLeft + chimei::kViewportWidth;
    if (m_viewValid && shownLeft >= m_viewLeft && shownRight <= m_viewLeft + kViewWidth)
        return;
    // A row of background below the strip, so that the view placed at y = -1 covers the whole
    // viewport and a paint is one copy.
    if (m_view.isNull())
        m_view = QImage(kViewWidth, chimei::kStripHeight + 1, QImage::Format_RGB32);
    const int left = shownLeft - kViewMargin;
    const int shift = left - m_viewLeft;
    const int kept = m_viewValid ? kViewWidth - std::abs(shift) : 0;
    m_viewLeft = left;
    m_viewValid = true;
    if (kept <= 0) {
        renderView(0, kViewWidth);
        return;
    }
    // The columns both views hold slide to their new place; only the others are rendered.
    uchar* const bits = m_view.bits();
    const qsizetype stride = m_view.bytesPerLine();
    const size_t bytes = size_t(kept) * sizeof(QRgb);
    const int from = shift > 0 ? shift : 0;
    const int to = shift > 0 ? 0 : -shift;
    for (int y = 0; y < m_view.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        std::memmove(row + to, row + from, bytes);
    }
    if (shift > 0)
        renderView(kept, kViewWidth);
    else
        renderView(0, -shift);
}

void ChimeiCtl_DX::renderView(int from, int to) const {
    // A window of the view's own pixels: what the strip holds there, over the background.
    QImage part(m_view.bits() + from * sizeof(QRgb), to - from, m_view.height(),
                m_view.bytesPerLine(), QImage::Format_RGB32);
    part.fill(toQColor(m_backColor));
    m_dots.render(part, m_viewLeft + from, 0);
}

QImage ChimeiCtl_DX::strip() const {
    QImage img(m_dots.width(), chimei::kStripHeight, QImage::Format_RGB32);
    if (img.isNull())
        return img;
    img.fill(toQColor(m_backColor));
    m_dots.render(img, 0, 0);
    return img;
}

QImage ChimeiCtl_DX::viewportImage() const {
    ensureView();
    QImage img(chimei::kViewportWidth, chimei::kStripHeight, QImage::Format_RGB32);
    img.fill(toQColor(m_backColor));
    QPainter p(&img);
    p.drawImage(QPoint(m_stripOffset + m_viewLeft, -1), m_view);
    return img;
}

void ChimeiCtl_DX::paintEvent(QPaintEvent* event) {
    ensureView();
    QPainter p(this);
    const QRect r = event->rect();
    const QRect onScreen = QRect(QPoint(m_stripOffset + m_viewLeft, -1), m_view.size());
    const QRect copied = onScreen.intersected(r);
    // Only what the view does not cover shows the background.
    if (copied != r) {
        for (const QRect& rest : QRegion(r).subtracted(copied))
            p.fillRect(rest, toQColor(m_backColor));
    }
    if (!copied.isEmpty())
        p.drawImage(copied, m_view, copied.translated(-onScreen.topLeft()));
}

QSize ChimeiCtl_DX::sizeHint() const {
    return QSize(chimei::kViewportWidth, chimei::kStripHeight);
}

void ChimeiCtl_DX::scheduleScroll() {
    if (!m_scroll.running()) {
        m_scrollTimer.stop();
        return;
    }
    // Wake when the strip next moves on screen (or the pause ends), but not more than once a
    // frame; a slow scroll sleeps through the steps that do not change the pixel.
    const qint64 now = appClock().monotonicMs();
    qint64 interval;
    if (m_scroll.state() == chimei::ChimeiScroll::State::Pausing)
        interval =
            std::clamp<qint64>(m_scroll.nextDueMs() - now, 1, std::numeric_limits<int>::max());
    else
        interval = std::max<qint64>(kFrameMs, m_scroll.msUntilMove(now, kMaxSleepMs));
    m_scrollTimer.start(int(interval));
}

void ChimeiCtl_DX::advanceScroll() {
    if (!m_scroll.running())
        return;
    m_inBatch = true;
    m_movedInBatch = false;
    m_scroll.advanceTo(appClock().monotonicMs());
    m_inBatch = false;
    if (m_movedInBatch)
        update();
    scheduleScroll();
}
