#include "widgets/K_Degit.h"

#include "reslib/DigitDialog.h"
#include "widgets/DegitRules.h"
#include "widgets/SegmentFace.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <limits>

namespace {

constexpr OleColor kDefaultBaseForeColor = 0x969696;
constexpr OleColor kDefaultDegitForeColor = 0x72D2F8;
constexpr OleColor kDefaultBackColor = 0x808080;

QRgb rgbOf(OleColor c) {
    return toQColor(c).rgb();
}

// The default Value is the integer 0: any number equal to 0, never a text.
bool isDefaultValue(const QVariant& v) {
    return degit::isNumberValue(v) && v.toDouble() == 0.0;
}

// Reading a stored layout: keys without regard to case, and the key's default when it is
// missing or does not hold a value of its kind.
class StoredKeys {
public:
    explicit StoredKeys(const QMap<QString, QVariant>& stored) {
        for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
            m_values.insert(it.key().toLower(), it.value());
    }

    QVariant raw(const char* key) const {
        return m_values.value(QString::fromLatin1(key).toLower());
    }

    qint16 int16(const char* key, qint16 fallback) const {
        bool ok = false;
        const qlonglong n = raw(key).toLongLong(&ok);
        if (!ok || n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
            return fallback;
        return qint16(n);
    }

    OleColor color(const char* key, OleColor fallback) const {
        bool ok = false;
        const qlonglong n = raw(key).toLongLong(&ok);
        if (!ok || n < std::numeric_limits<qint32>::min() ||
            n > std::numeric_limits<quint32>::max())
            return fallback;
        return OleColor(quint32(n));
    }

    bool boolean(const char* key, bool fallback) const {
        const QVariant v = raw(key);
        if (!v.isValid())
            return fallback;
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok); // stored as -1 / 0 as well as true / false
        return ok ? n != 0 : v.toBool();
    }

    QVariant value(const char* key, const QVariant& fallback) const {
        const QVariant v = raw(key);
        if (!v.isValid())
            return fallback;
        if (v.typeId() == QMetaType::QString || degit::isNumeric(v))
            return v;
        return v.canConvert<QString>() ? QVariant(v.toString()) : fallback;
    }

private:
    QHash<QString, QVariant> m_values;
};

} // namespace

K_Degit::K_Degit(QWidget* parent) : QWidget(parent) {
    const degit::Rendering rendering = degit::platformRendering();
    m_charExtra = rendering.charExtra;
    m_bold = rendering.bold;
    setAttribute(Qt::WA_OpaquePaintEvent);
    applySize();
    // The first drawing runs before the properties hold their defaults: with every property
    // still zero it draws no segment and clears the face to colour 0. A new cell shows that
    // until the owner writes a property that redraws; a loaded one shows its BackColor.
    m_face.fill(toQColor(0));
}

OleColor K_Degit::BaseForeColor() const {
    return m_baseForeColor;
}

void K_Degit::setBaseForeColor(OleColor c) {
    m_baseForeColor = c;
    DrawDegit();
}

OleColor K_Degit::DegitForeColor() const {
    return m_degitForeColor;
}

void K_Degit::setDegitForeColor(OleColor c) {
    m_degitForeColor = c;
    DrawDegit();
}

qint16 K_Degit::FillZero() const {
    return m_fillZero;
}

void K_Degit::setFillZero(qint16 n) {
    m_fillZero = degit::checkedFillZero(n, m_keta);
}

qint16 K_Degit::ZeroMode() const {
    return m_zeroMode;
}

void K_Degit::setZeroMode(qint16 n) {
    m_zeroMode = degit::checkedZeroMode(n);
}

qint16 K_Degit::Shift() const {
    return m_shift;
}

void K_Degit::setShift(qint16 n) {
    m_shift = degit::checkedShift(n, m_keta);
}

qint16 K_Degit::Keta() const {
    return m_keta;
}

void K_Degit::setKeta(qint16 n) {
    m_keta = degit::checkedKeta(n);
    applySize();
    DrawDegit();
}

qint16 K_Degit::DegitSize() const {
    return m_degitSize;
}

void K_Degit::setDegitSize(qint16 n) {
    m_degitSize = degit::checkedDegitSize(n);
    applySize();
    DrawDegit();
}

qint16 K_Degit::DegitStyle() const {
    return m_degitStyle;
}

void K_Degit::setDegitStyle(qint16 n) {
    m_degitStyle = n;
    DrawDegit();
}

QVariant K_Degit::Value() const {
    return m_value;
}

void K_Degit::setValue(const QVariant& v) {
    m_value = v;
    DrawDegit();
}

bool K_Degit::UserSet() const {
    return m_userSet;
}

void K_Degit::setUserSet(bool on) {
    m_userSet = on;
}

OleColor K_Degit::BackColor() const {
    return m_backColor;
}

void K_Degit::setBackColor(OleColor c) {
    m_backColor = c;
    m_face.fill(toQColor(m_backColor));
    DrawDegit();
}

WId K_Degit::hwnd() const {
    return effectiveWinId();
}

namespace {
K_Degit::SetDlgFunction g_setDlg = &Call_dlg100;
} // namespace

K_Degit::SetDlgFunction K_Degit::setSetDlgFunction(SetDlgFunction f) {
    const SetDlgFunction previous = g_setDlg;
    g_setDlg = f ? f : &Call_dlg100;
    return previous;
}

qint32 K_Degit::ShowSetDlg() {
    qint16 zeroMode = m_zeroMode;
    qint16 shift = m_shift;
    qint16 fillZero = m_fillZero;
    const qint32 result = g_setDlg(this, m_keta, &zeroMode, &shift, &fillZero);
    // Stored as returned, without the checks of the property writes.
    m_zeroMode = zeroMode;
    m_shift = shift;
    m_fillZero = fillZero;
    DrawDegit();
    return result;
}

void K_Degit::ResetDegit(bool nMode) {
    const qint16 shift = m_shift;
    const qint16 zeroMode = m_zeroMode;
    const qint16 fillZero = m_fillZero;
    setShift(0);
    setZeroMode(0);
    setFillZero(0);
    setValue(nMode ? QVariant(QString(m_keta, u'8')) : QVariant(QString()));
    // Written back through the property writes (which do not redraw), so their checks apply:
    // a rule the settings dialog left beyond the cell's limits comes back within them.
    setShift(shift);
    setZeroMode(zeroMode);
    setFillZero(fillZero);
}

void K_Degit::loadLayout(const QMap<QString, QVariant>& stored) {
    const StoredKeys keys(stored);
    m_baseForeColor = keys.color("BaseForeColor", kDefaultBaseForeColor);
    m_degitForeColor = keys.color("DegitForeColor", kDefaultDegitForeColor);
    m_fillZero = keys.int16("FillZero", 0);
    m_zeroMode = keys.int16("ZeroMode", 0);
    m_shift = keys.int16("Shift", 0);
    // Keta and DegitSize decide the face's size: kept within the table.
    m_keta = degit::checkedKeta(keys.int16("Keta", degit::kDefaultKeta));
    m_degitSize = degit::checkedDegitSize(keys.int16("DegitSize", 0));
    m_degitStyle = keys.int16("DegitStyle", 0);
    m_value = keys.value("Value", qint32(0));
    m_userSet = keys.boolean("UserSet", true);
    m_backColor = keys.color("BackColor", kDefaultBackColor);
    // BackColor applied: the face shows its plain background until the owner redraws it.
    applySize();
    update();
}

QMap<QString, QVariant> K_Degit::saveLayout() const {
    QMap<QString, QVariant> out;
    auto color = [&out](const char* key, OleColor c, OleColor fallback) {
        if (c != fallback)
            out.insert(QString::fromLatin1(key), QVariant::fromValue(quint32(c)));
    };
    auto int16 = [&out](const char* key, qint16 n, qint16 fallback) {
        if (n != fallback)
            out.insert(QString::fromLatin1(key), QVariant::fromValue(n));
    };
    color("BaseForeColor", m_baseForeColor, kDefaultBaseForeColor);
    color("DegitForeColor", m_degitForeColor, kDefaultDegitForeColor);
    int16("FillZero", m_fillZero, 0);
    int16("ZeroMode", m_zeroMode, 0);
    int16("Shift", m_shift, 0);
    int16("Keta", m_keta, degit::kDefaultKeta);
    int16("DegitSize", m_degitSize, 0);
    int16("DegitStyle", m_degitStyle, 0);
    if (!isDefaultValue(m_value))
        out.insert(QStringLiteral("Value"), m_value);
    if (!m_userSet)
        out.insert(QStringLiteral("UserSet"), false);
    color("BackColor", m_backColor, kDefaultBackColor);
    return out;
}

const QImage& K_Degit::face() const {
    return m_face;
}

void K_Degit::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    // No smoothing: on a high-DPI screen each face pixel becomes a sharp block.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QPoint(0, 0), m_face);
    if (width() > m_face.width() || height() > m_face.height()) {
        const QColor back = toQColor(m_backColor);
        p.fillRect(m_face.width(), 0, width() - m_face.width(), height(), back);
        p.fillRect(0, m_face.height(), m_face.width(), height() - m_face.height(), back);
    }
}

void K_Degit::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void K_Degit::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

QSize K_Degit::sizeHint() const {
    return m_face.size();
}

void K_Degit::DrawDegit() {
    const QString shown = degit::cellText(m_value, m_zeroMode, m_fillZero, m_shift, m_keta);
    m_face.fill(toQColor(m_backColor));
    const int advance = degit::glyphAdvance(m_degitSize, m_bold) + m_charExtra;
    const int lit = int(shown.toUcs4().size()) * advance;
    constexpr int kTextTop = -1;
    degit::drawDegitText(m_face, 0, kTextTop, QString(m_keta, u'8'), advance, m_degitStyle,
                         m_degitSize, m_bold, rgbOf(m_baseForeColor));
    degit::drawDegitText(m_face, m_face.width() - lit, kTextTop, shown, advance, m_degitStyle,
                         m_degitSize, m_bold, rgbOf(m_degitForeColor));
    setAccessibleDescription(shown.trimmed());
    update();
}

void K_Degit::applySize() {
    const degit::DegitMetrics m = degit::degitMetrics(m_degitSize);
    const QSize size(m.digitWidth * m_keta, m.height);
    if (m_face.size() != size)
        m_face = QImage(size, QImage::Format_RGB32);
    m_face.fill(toQColor(m_backColor));
    resize(size);
    updateGeometry();
}
