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

// Stored keys with the value a missing key reads as. The writer skips a value equal to it.
// Never reorder: stored layouts list the keys in this order.
enum class Kind { Color, Int16, Int32, Bool };

struct StoredProp {
    const char* key;
    Kind kind;
    qint64 missing;
    qint64 (*get)(const ChimeiCtl_DX&);
    void (*set)(ChimeiCtl_DX&, qint64);
};

const std::array<StoredProp, 12> kStored = {{
    {"BackColor", Kind::Color, 0x808080,
     [](const ChimeiCtl_DX& w) { return qint64(w.BackColor()); },
     [](ChimeiCtl_DX& w, qint64 v) { w.setBackColor(OleColor(v)); }},
    {"ForeColor", Kind::Color, 0x00BEFF,
     [](const ChimeiCtl_DX& w) { return qint64(w.ForeColor()); },
     [](ChimeiCtl_DX& w, qint64 v) { w.setForeColor(OleColor(v)); }},
    {"Speed", Kind::Int16, 5, [](const ChimeiCtl_DX& w) { return qint64(w.Speed()); },
     [](ChimeiCtl_DX& w, qint64 v) { w.setSpeed(qint16(v)); }},
    {"ScrollStartWait", Kind::Int32, 1500,
     [](const ChimeiCtl_DX& w) { return qint64(w.ScrollStartWait()); },
     [](ChimeiCtl_DX& w, qint64 v) { w.setScrollStartWait(qint32(v)); }},
    {"Mode", Kind::Int16, 0, [](const ChimeiCtl_DX& w) { return qint64(w.Mode()); },
     [](ChimeiCtl_DX& w, qint64 v) { w.setMode(qint16(v)); }},
    {"Appearance", Kind::Int16, 1, [](const ChimeiCtl_DX& w) { return qint64(w.Appearance()); },
     [](ChimeiCtl_DX& w, qint64 v) { w.setAppearance(qint16(v)); }},
    {"FontMode", Kind::Int16, 0, [](const ChimeiCtl_DX& w) { return qint64(w.FontMode()); },
     [](ChimeiCtl_DX& w, qint64 v) { w.setFontMode(qint16(v)); }},
    {"FontBold", Kind::Bool, 0, [](const ChimeiCtl_DX& w) { return qint64(w.FontBold()); },
     [](ChimeiCtl_DX& w, qint64 v) { w.setFontBold(v != 0); }},
    {"TsugiwaMode", Kind::Int16, 0, [](const ChimeiCtl_DX& w) { return qint64(w.TsugiwaMode()); },
     [](ChimeiCtl_DX& w, qint64 v) { w.setTsugiwaMode(qint16(v)); }},
    {"TsugiwaColor", Kind::Color, 0x79B9FF,
     [](const ChimeiCtl_DX& w) { return qint64(w.TsugiwaColor()); },
     [](ChimeiCtl_DX& w, qint64 v) { w.setTsugiwaColor(OleColor(v)); }},
    {"TsugiwaFontMode", Kind::Int16, 0,
     [](const ChimeiCtl_DX& w) { return qint64(w.TsugiwaFontMode()); },
     [](ChimeiCtl_DX& w, qint64 v) { w.setTsugiwaFontMode(qint16(v)); }},
    {"TsugiwaBold", Kind::Bool, 0, [](const ChimeiCtl_DX& w) { return qint64(w.TsugiwaBold()); },
     [](ChimeiCtl_DX& w, qint64 v) { w.setTsugiwaBold(v != 0); }},
}};

// A stored value as a number; anything unreadable counts as missing.
qint64 readStored(const QVariant& v, const StoredProp& prop) {
    if (!v.isValid() || v.isNull())
        return prop.missing;
    if (prop.kind == Kind::Bool) {
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? 1 : 0;
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        return ok ? (n != 0 ? 1 : 0) : prop.missing;
    }
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        return prop.missing;
    return prop.kind == Kind::Color ? qint64(quint32(n)) : n;
}

QVariant toStored(qint64 value, Kind kind) {
    switch (kind) {
    case Kind::Color:
        return QVariant::fromValue(quint32(value));
    case Kind::Int16:
        return QVariant::fromValue(qint16(value));
    case Kind::Int32:
        return QVariant::fromValue(qint32(value));
    case Kind::Bool:
        return QVariant(value != 0);
    }
    return {};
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

void ChimeiCtl_DX::loadLayout(const QMap<QString, QVariant>& stored) {
    QMap<QString, QVariant> byLower;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        byLower.insert(it.key().toLower(), it.value());
    for (const StoredProp& prop : kStored) {
        const QString key = QString::fromLatin1(prop.key).toLower();
        prop.set(*this, readStored(byLower.value(key), prop));
    }
}

QMap<QString, QVariant> ChimeiCtl_DX::saveLayout() const {
    QMap<QString, QVariant> out;
    for (const StoredProp& prop : kStored) {
        const qint64 v = prop.get(*this);
        if (v != prop.missing)
            out.insert(QString::fromLatin1(prop.key), toStored(v, prop.kind));
    }
    return out;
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
