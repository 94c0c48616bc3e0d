/*
 * Turns a value of any variant type into the text a digit cell shows. cellText runs the whole
 * path: applyZeroMode replaces zero, -1 or blank values, workingText fills with zeros and appends
 * the shift, and visibleText keeps the rightmost characters. The numeric tests underneath treat
 * numbers, booleans and numeric text alike. The checked functions bring settings into range
 * beforehand; the digit count has to be checked first, because the fill and shift limits depend on
 * it.
 */
#include "widgets/DegitRules.h"

#include <QList>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace degit {

namespace {

// The character types count as integers too, so valueText writes them as their number, not as a
// letter.
bool isIntegerType(int typeId) {
    switch (typeId) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloatType(int typeId) {
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

bool isBlankChar(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Floating-point text with up to 15 significant digits, the exponent written "E+20".
QString doubleText(double d) {
    if (d == 0.0)
        return QStringLiteral("0"); // also for -0.0
    QString t = QString::number(d, 'g', 15);
    t.replace(u'e', u'E');
    return t;
}

// Plain decimal text of a non-negative finite number, never in exponent form.
QString plainDecimal(double a) {
    // Whole numbers below 9.0e18 fit a qint64 and are written digit for digit; the bound stays
    // under its maximum of about 9.22e18.
    if (a == std::floor(a) && a < 9.0e18)
        return QString::number(qint64(a));
    QString t = QString::number(a, 'g', 15);
    if (!t.contains(u'e'))
        return t;
    // Reached only when 15 digits would need an exponent. 0.00001 comes out of 'g' as "1e-05";
    // with 20 decimals and the trailing zeros cut it becomes "0.00001". A value too small for 20
    // decimals ends as "0".
    t = QString::number(a, 'f', a >= 1.0 ? 0 : 20);
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t;
}

} // namespace

// Checks the grammar by hand before converting, because from_chars alone would also take "inf" or
// "nan" and stop quietly at trailing text. Blanks are allowed around the number but not after the
// sign. `number` may be null and is written only on success.
bool isNumericText(const QString& s, double* number) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlankChar(s[begin]))
        ++begin;
    while (end > begin && isBlankChar(s[end - 1]))
        --end;
    if (begin == end)
        return false;

    // [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits]
    qsizetype p = begin;
    bool negative = false;
    if (s[p] == u'+' || s[p] == u'-') {
        negative = s[p] == u'-';
        ++p;
    }
    const qsizetype mantissa = p;
    qsizetype digits = 0;
    while (p < end && isAsciiDigit(s[p])) {
        ++p;
        ++digits;
    }
    if (p < end && s[p] == u'.') {
        ++p;
        while (p < end && isAsciiDigit(s[p])) {
            ++p;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (p < end && (s[p] == u'e' || s[p] == u'E')) {
        ++p;
        if (p < end && (s[p] == u'+' || s[p] == u'-'))
            ++p;
        qsizetype expDigits = 0;
        while (p < end && isAsciiDigit(s[p])) {
            ++p;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (p != end)
        return false;

    // The text starts after the sign because from_chars rejects a leading plus; the sign is put
    // back on the result.
    const QByteArray ascii = s.mid(mantissa, end - mantissa).toLatin1();
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(),
                                           value, std::chars_format::general);
    if (ec != std::errc() || ptr != ascii.constData() + ascii.size())
        return false; // out of range, like "1e999"
    if (number)
        *number = negative ? -value : value;
    return true;
}

bool isNumberValue(const QVariant& v) {
    return isIntegerType(v.typeId()) || isFloatType(v.typeId());
}

bool isNumeric(const QVariant& v, double* number) {
    const int type = v.typeId();
    if (isIntegerType(type) || isFloatType(type)) {
        if (number)
            *number = v.toDouble();
        return true;
    }
    // True counts as -1, matching the "-1" that valueText writes, so the zero modes that replace
    // -1 also catch true.
    if (type == QMetaType::Bool) {
        if (number)
            *number = v.toBool() ? -1.0 : 0.0;
        return true;
    }
    if (!v.isValid())
        return false;
    return isNumericText(valueText(v), number);
}

QString valueText(const QVariant& v) {
    const int type = v.typeId();
    if (!v.isValid())
        return QString();
    // Unsigned 64-bit values go separately, since those above the qint64 maximum would not survive
    // toLongLong.
    if (type == QMetaType::ULongLong || type == QMetaType::ULong)
        return QString::number(v.toULongLong());
    if (isIntegerType(type))
        return QString::number(v.toLongLong());
    if (isFloatType(type))
        return doubleText(v.toDouble());
    if (type == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    return v.toString();
}

bool equalsNumber(const QVariant& v, double n) {
    double x = 0.0;
    return isNumeric(v, &x) && x == n;
}

// Only an invalid value or empty text is blank. Text made of spaces is neither blank nor numeric,
// so the zero modes let it through unchanged.
bool isBlank(const QVariant& v) {
    if (!v.isValid())
        return true;
    const int type = v.typeId();
    if (isIntegerType(type) || isFloatType(type) || type == QMetaType::Bool)
        return false;
    return valueText(v).isEmpty();
}

QVariant applyZeroMode(const QVariant& v, qint16 zeroMode) {
    switch (zeroMode) {
    case 0:
        if (equalsNumber(v, 0) || isBlank(v))
            return QString();
        break;
    case 1:
        if (equalsNumber(v, 0) || isBlank(v))
            return qint32(0);
        break;
    case 2:
        // Returning here keeps the 0 made from -1 visible; only a value that was 0 to begin with
        // turns empty. Blank values pass through in this mode.
        if (equalsNumber(v, -1))
            return qint32(0);
        if (equalsNumber(v, 0))
            return QString();
        break;
    case 3:
        if (equalsNumber(v, 0) || equalsNumber(v, -1) || isBlank(v))
            return qint32(0);
        break;
    default:
        break;
    }
    return v;
}

// Only the integer digits count towards `digits`; sign and fraction come on top. With 3 digits,
// 3.5 gives "003.5" and -5 gives "-005". Infinity and NaN have no digits to fill and keep their
// plain text.
QString zeroFilled(double number, int digits) {
    if (!std::isfinite(number))
        return doubleText(number);
    const bool negative = number < 0.0;
    QString text = plainDecimal(std::fabs(number));
    const qsizetype point = text.indexOf(u'.');
    const qsizetype intDigits = point < 0 ? text.size() : point;
    if (intDigits < digits)
        text.prepend(QString(digits - intDigits, u'0'));
    if (negative)
        text.prepend(u'-');
    return text;
}

QString workingText(const QVariant& value, qint16 zeroMode, qint16 fillZero, qint16 shift) {
    const QVariant work = applyZeroMode(value, zeroMode);
    QString text;
    double number = 0.0;
    // Text that reads as a number is filled as well, losing its own spelling: " 7 " with a fill of
    // 3 becomes "007". Other text is left as it is.
    if (fillZero > 0 && isNumeric(work, &number))
        text = zeroFilled(number, fillZero);
    else
        text = valueText(work);
    // Trailing spaces push the digits left, since visibleText counts from the right: "007" shifted
    // by 1 and cut to 3 shows "07 ".
    if (shift > 0)
        text += QString(shift, u' ');
    return text;
}

QString visibleText(const QString& text, int keta) {
    if (keta <= 0)
        return QString();
    // Counted in code points, so a surrogate pair takes one position and is never split.
    const QList<uint> points = text.toUcs4();
    if (points.size() <= keta)
        return text;
    return QString::fromUcs4(
        reinterpret_cast<const char32_t*>(points.constData()) + (points.size() - keta), keta);
}

QString cellText(const QVariant& value, qint16 zeroMode, qint16 fillZero, qint16 shift,
                 qint16 keta) {
    return visibleText(workingText(value, zeroMode, fillZero, shift), keta);
}

// In each row the last two numbers are the second and third times 15, as 17 * 15 = 255 and 26 * 15
// = 390; a changed size must keep both pairs in step.
DegitMetrics degitMetrics(qint16 degitSize) {
    switch (degitSize) {
    case 1:
        return {24.0, 17, 26, 255, 390};
    case 2:
        return {27.0, 19, 29, 285, 435};
    case 3:
        return {14.0, 11, 15, 165, 225};
    default:
        return {18.0, 13, 20, 195, 300};
    }
}

// An out-of-range count falls back to the default rather than to the nearest limit.
qint16 checkedKeta(qint16 keta) {
    return (keta <= 0 || keta > kMaxKeta) ? kDefaultKeta : keta;
}

qint16 checkedDegitSize(qint16 size) {
    return (size == 1 || size == 2 || size == 3) ? size : qint16(0);
}

// Has no lower bound: workingText fills only for values above 0, so a negative one means no fill.
qint16 checkedFillZero(qint16 fillZero, qint16 keta) {
    return std::min(fillZero, keta);
}

qint16 checkedZeroMode(qint16 zeroMode) {
    return zeroMode >= 4 ? qint16(0) : zeroMode;
}

// At most keta - 1, so one position is always left for a digit: with keta 3, a shift of 5 becomes
// 2. Negative shifts become 0.
qint16 checkedShift(qint16 shift, qint16 keta) {
    return std::max<qint16>(std::min<qint16>(shift, qint16(keta - 1)), 0);
}

Rendering platformRendering() {
    // The Windows NT family draws bold digits without extra spacing; the 9x family thin digits
    // one pixel apart. Bold segments read better on the board at 13 x 20 pixels, so this
    // system uses the first.
    return {0, true};
}

} // namespace degit
