#include "widgets/K_Degit.h"

#include "reslib/DigitDialog.h"
#include "widgets/DegitRules.h"
#include "widgets/SegmentFace.h"

#include <QMouseEvent>
#include <QPainter>
#include <array>

namespace {

constexpr OleColor kDefaultBaseForeColor = 0x969696;
constexpr OleColor kDefaultDegitForeColor = 0x72D2F8;
constexpr OleColor kDefaultBackColor = 0x808080;

QRgb rgbOf(OleColor c) {
    return toQColor(c).rgb();
}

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

void K_Degit::setSetDlgFunction(SetDlgFunction f) {
    m_setDlg = f;
}

qint32 K_Degit::ShowSetDlg() {
    qint16 zeroMode = m_zeroMode;
    qint16 shift = m_shift;
    qint16 fillZero = m_fillZero;
    const SetDlgFunction dialog = m_setDlg ? m_setDlg : &Call_dlg100;
    const qint32 result = dialog(this, m_keta, &zeroMode, &shift, &fillZero);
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

std::span<const stored::Prop<K_Degit>> K_Degit::storedProps() {
    using W = K_Degit;
    using stored::assign;
    using stored::get;
    using stored::Kind;
    // Never reorder: stored layouts list the keys in this order. Keta and DegitSize decide the
    // face's size, so loading keeps them within the table; it stores the others unchecked.
    // clang-format off
    static const auto table = std::to_array<stored::Prop<W>>({
        {"BaseForeColor",  Kind::ColorInRange, kDefaultBaseForeColor,  get<&W::BaseForeColor>,  assign<&W::m_baseForeColor>},
        {"DegitForeColor", Kind::ColorInRange, kDefaultDegitForeColor, get<&W::DegitForeColor>, assign<&W::m_degitForeColor>},
        {"FillZero",       Kind::Int16InRange, 0,                      get<&W::FillZero>,       assign<&W::m_fillZero>},
        {"ZeroMode",       Kind::Int16InRange, 0,                      get<&W::ZeroMode>,       assign<&W::m_zeroMode>},
        {"Shift",          Kind::Int16InRange, 0,                      get<&W::Shift>,          assign<&W::m_shift>},
        {"Keta",           Kind::Int16InRange, degit::kDefaultKeta,    get<&W::Keta>,           assign<&W::m_keta, degit::checkedKeta>},
        {"DegitSize",      Kind::Int16InRange, 0,                      get<&W::DegitSize>,      assign<&W::m_degitSize, degit::checkedDegitSize>},
        {"DegitStyle",     Kind::Int16InRange, 0,                      get<&W::DegitStyle>,     assign<&W::m_degitStyle>},
        {"Value",          Kind::NumberOrText, qint32(0),              get<&W::Value>,          assign<&W::m_value>},
        {"UserSet",        Kind::AnyBool,      true,                   get<&W::UserSet>,        assign<&W::m_userSet>},
        {"BackColor",      Kind::ColorInRange, kDefaultBackColor,      get<&W::BackColor>,      assign<&W::m_backColor>},
    });
    // clang-format on
    return table;
}

void K_Degit::loadLayout(const QMap<QString, QVariant>& layout) {
    stored::loadStored(*this, storedProps(), layout);
    // BackColor applied: the face shows its plain background until the owner redraws it.
    applySize();
    update();
}

QMap<QString, QVariant> K_Degit::saveLayout() const {
    return stored::saveStored(*this, storedProps());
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
