#include "widgets/ChimeiCtl_DX.h"

#include "reslib/Clock.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <limits>

namespace {

// The screen shows a new strip position at most once per frame; steps in between are applied
// in a batch from the elapsed time.
constexpr int kFrameMs = 16;
// Longest sleep while sliding, so that a Speed of 0 written during a scroll is looked at again.
constexpr int kMaxSleepMs = 1000;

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
    m_strip = QImage(chimei::kViewportWidth, chimei::kStripHeight, QImage::Format_RGB32);
    eraseStrip();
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
    m_strip.fill(toQColor(m_backColor));
}

void ChimeiCtl_DX::placeStrip(int left) {
    if (left == m_stripOffset)
        return;
    m_stripOffset = left;
    update();
}

QImage ChimeiCtl_DX::viewportImage() const {
    QImage img(chimei::kViewportWidth, chimei::kStripHeight, QImage::Format_RGB32);
    img.fill(toQColor(m_backColor));
    QPainter p(&img);
    p.drawImage(QPoint(m_stripOffset, -1), m_strip);
    return img;
}

void ChimeiCtl_DX::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    p.fillRect(r, toQColor(m_backColor));
    // Only the part of the strip inside the dirty rectangle is copied.
    const QRect onScreen = QRect(QPoint(m_stripOffset, -1), m_strip.size()).intersected(r);
    if (!onScreen.isEmpty())
        p.drawImage(onScreen, m_strip, onScreen.translated(-m_stripOffset, 1));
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
    m_scroll.advanceTo(appClock().monotonicMs());
    scheduleScroll();
}
