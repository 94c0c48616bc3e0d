#pragma once
// Display rules of the digit cells, without widgets: what text a cell shows for a value
// (ZeroMode, FillZero, Shift, the rightmost Keta characters), the digit size table and the
// checks applied when the cell's properties are written. K_Degit (widgets/K_Degit.h) draws
// what these routines decide; the settings and board code may call them directly.

#include <QString>
#include <QVariant>

namespace degit {

// Limits of the cell properties.
inline constexpr qint16 kMaxKeta = 15;
inline constexpr qint16 kDefaultKeta = 4;

// A value's number when it is numeric: an integer or floating-point value, or a text that
// reads as a decimal number. Accepted texts: optional blanks (space or tab) around an optional
// sign, digits with at most one decimal point (".5" and "5." included), and an optional
// exponent ("1e3", "2.5E-2"). The empty text, blanks alone, a sign or point alone, thousands
// separators and letters are not numeric. A boolean counts as its 16-bit form (-1 / 0).
bool isNumeric(const QVariant& v, double* number = nullptr);
bool isNumericText(const QString& s, double* number = nullptr);
// True for a value held as a number (integer or floating point), not as a text.
bool isNumberValue(const QVariant& v);

// The text of a value as the cell would print it: integers in decimal, floating-point values
// with up to 15 significant digits ("1.5", "1E+20"), texts unchanged, booleans as -1 / 0, an
// empty or unknown value as the empty text.
QString valueText(const QVariant& v);

// True when the value is numeric and its number is `n`. Texts that are not numeric never equal
// a number.
bool equalsNumber(const QVariant& v, double n);
// True for the empty text (and for an empty value).
bool isBlank(const QVariant& v);

// The working copy after the ZeroMode rule (0..3); any other mode leaves it unchanged.
QVariant applyZeroMode(const QVariant& v, qint16 zeroMode);

// Decimal text of `number` with at least `digits` digits before the point, zeros in front; a
// negative number keeps its minus sign in front of the zeros; a fraction is kept.
QString zeroFilled(double number, int digits);

// Steps 3 to 5 of drawing a cell: ZeroMode, then zero fill of a numeric copy (FillZero > 0),
// then `shift` spaces appended (shift > 0). The whole text, before it is cut to the cell.
QString workingText(const QVariant& value, qint16 zeroMode, qint16 fillZero, qint16 shift);

// The characters the cell shows: the rightmost `keta` characters (code points) of `text`, all
// of it when shorter.
QString visibleText(const QString& text, int keta);

// workingText() cut to the cell.
QString cellText(const QVariant& value, qint16 zeroMode, qint16 fillZero, qint16 shift,
                 qint16 keta);

// One row of the digit size table.
struct DegitMetrics {
    double points;   // digit font size
    int digitWidth;  // pixels per digit position
    int height;      // pixels
    int widthTwips;  // layout units per digit position
    int heightTwips; // layout units
};
// The row of `degitSize` (0..3); any other value gives the row of size 0.
DegitMetrics degitMetrics(qint16 degitSize);

// Checks applied when a property is written.
qint16 checkedKeta(qint16 keta);                      // 1..15, else 4
qint16 checkedDegitSize(qint16 size);                 // 1, 2, 3, else 0
qint16 checkedFillZero(qint16 fillZero, qint16 keta); // at most keta, no lower bound
qint16 checkedZeroMode(qint16 zeroMode);              // 4 or more -> 0, negatives kept
qint16 checkedShift(qint16 shift, qint16 keta);       // at most keta-1, then at least 0

// How the digit font is rendered: extra spacing between characters (pixels) and bold. The
// two renderings give the same advance of one digit width per character.
struct Rendering {
    int charExtra;
    bool bold;
};
// The rendering used on this system: bold without extra spacing.
Rendering platformRendering();

} // namespace degit
