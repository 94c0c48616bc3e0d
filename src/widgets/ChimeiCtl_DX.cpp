#include "widgets/ChimeiCtl_DX.h"

#include "reslib/Clock.h"

#include <QPaintEvent>
#include <QPainter>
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
// A strip up to this wide is kept whole in the retained view (about 0.9 MB) once the scroll
// has rendered it, so that its later passes render nothing.
constexpr int kWholeViewMax = 4096;
// The retained view of a wider strip holds the viewport, one cell before it and a whole
// viewport after it (where a scrolling name comes from), so that even the fastest scroll,
// which moves about three cells a frame, renders into it only every other frame.
constexpr int kViewMargin = chimei::kCellPitch;
constexpr int kViewWidth = 2 * chimei::kViewportWidth + kViewMargin;

int viewWidthFor(int stripWidth) {
    return stripWidth <= kWholeViewMax ? std::max(stripWidth, kViewWidth) : kViewWidth;
}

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
    const int width = m_dots.width();
    const int ring = viewWidthFor(width);
    // A row of background below the strip, so that the view placed at y = -1 covers the whole
    // height of the viewport.
    if (m_view.width() != ring) {
        m_view = QImage(ring, chimei::kStripHeight + 1, QImage::Format_RGB32);
        m_viewValid = false;
    }
    // Strip columns the viewport shows now.
    const int shownLeft = std::max(-m_stripOffset, 0);
    const int shownRight = std::min(-m_stripOffset + chimei::kViewportWidth, width);
    if (shownLeft >= shownRight)
        return;
    if (m_viewValid && shownLeft >= m_viewLeft && shownRight <= m_viewRight)
        return;
    const int oldLeft = m_viewValid ? m_viewLeft : 0;
    const int oldRight = m_viewValid ? m_viewRight : 0;
    int left, right;
    if (ring >= width) {
        // The whole strip fits: what was rendered stays, and the view grows by what comes.
        left = std::max(shownLeft - kViewMargin, 0);
        right = std::min(shownRight + chimei::kViewportWidth, width);
        if (m_viewValid) {
            left = std::min(left, oldLeft);
            right = std::max(right, oldRight);
        }
    } else {
        // A view as wide as the ring, inside the strip.
        left = std::clamp(shownLeft - kViewMargin, 0, width - ring);
        right = left + ring;
    }
    m_viewLeft = left;
    m_viewRight = right;
    m_viewValid = true;
    // The columns both views hold stay where they are in the ring; only the others are
    // rendered, over those that left.
    if (oldLeft >= oldRight || right <= oldLeft || left >= oldRight) {
        renderView(left, right);
        return;
    }
    if (left < oldLeft)
        renderView(left, oldLeft);
    if (right > oldRight)
        renderView(oldRight, right);
}

void ChimeiCtl_DX::renderView(int from, int to) const {
    const int ring = m_view.width();
    uchar* const bits = m_view.bits();
    while (from < to) {
        const int at = from % ring;
        const int count = std::min(to - from, ring - at);
        // A window of the view's own pixels: what the strip holds there, over the background.
        QImage part(bits + at * sizeof(QRgb), count, m_view.height(), m_view.bytesPerLine(),
                    QImage::Format_RGB32);
        part.fill(toQColor(m_backColor));
        m_dots.render(part, from, 0);
        from += count;
    }
}

void ChimeiCtl_DX::paintViewport(QPainter& p, const QRect& r) const {
    ensureView();
    // Where the strip is in the viewport, as far as the view holds it.
    QRect shown;
    if (m_viewValid) {
        const QRect viewport(0, 0, chimei::kViewportWidth, chimei::kStripHeight);
        const QRect stripArea(m_stripOffset, -1, m_dots.width(), chimei::kStripHeight + 1);
        const QRect held(m_stripOffset + m_viewLeft, -1, m_viewRight - m_viewLeft, m_view.height());
        shown = r.intersected(viewport).intersected(stripArea).intersected(held);
    }
    if (shown.isEmpty()) {
        p.fillRect(r, toQColor(m_backColor));
        return;
    }
    // The background above and below the strip's part, and beside it.
    const QColor back = toQColor(m_backColor);
    if (shown.top() > r.top())
        p.fillRect(QRect(r.left(), r.top(), r.width(), shown.top() - r.top()), back);
    if (shown.bottom() < r.bottom())
        p.fillRect(QRect(r.left(), shown.bottom() + 1, r.width(), r.bottom() - shown.bottom()),
                   back);
    if (shown.left() > r.left())
        p.fillRect(QRect(r.left(), shown.top(), shown.left() - r.left(), shown.height()), back);
    if (shown.right() < r.right())
        p.fillRect(QRect(shown.right() + 1, shown.top(), r.right() - shown.right(), shown.height()),
                   back);
    // Its columns in the ring, in two pieces where they wrap round its end.
    const int ring = m_view.width();
    const int at = (shown.left() - m_stripOffset) % ring;
    const int first = std::min(shown.width(), ring - at);
    const int top = shown.top() + 1;
    p.drawImage(QRect(shown.left(), shown.top(), first, shown.height()), m_view,
                QRect(at, top, first, shown.height()));
    if (first < shown.width())
        p.drawImage(QRect(shown.left() + first, shown.top(), shown.width() - first, shown.height()),
                    m_view, QRect(0, top, shown.width() - first, shown.height()));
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
    QImage img(chimei::kViewportWidth, chimei::kStripHeight, QImage::Format_RGB32);
    QPainter p(&img);
    paintViewport(p, img.rect());
    return img;
}

void ChimeiCtl_DX::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    paintViewport(p, event->rect());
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
    // The timer repeats: a scroll that moves every frame keeps it running, as it is, instead of
    // setting it again at every frame.
    if (!m_scrollTimer.isActive() || m_scrollTimer.interval() != interval)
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
    // A name shown in turn with the other language's gives way once it has scrolled out.
    if (!m_english.isEmpty() && m_scroll.passes() > 0) {
        switchLanguage();
        return;
    }
    scheduleScroll();
}

void ChimeiCtl_DX::setAlternateMs(int ms) {
    m_alternateMs = std::max(ms, 1);
}
