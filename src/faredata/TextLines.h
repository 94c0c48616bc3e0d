#pragma once
// The text reading that the fare CSV, the announcement file and the data tool share: lines
// ended by LF or CR LF, values split at commas with double-quote quoting, and 16-bit whole
// numbers. Lines and values are cut from the bytes before any decoding: in UTF-8 and in code
// page 932 alike no byte of a multi-byte character is LF, CR, a comma or a double quote (a
// code page 932 trail byte is 0x40 or above), so cutting first never splits a character.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

namespace DataIo {

// `bytes` without a leading UTF-8 byte order mark.
QByteArrayView withoutUtf8Bom(QByteArrayView bytes);

// The lines of `bytes`, without their line ends. A line ends at LF; one CR at the end of a
// line (before its LF, or at the end of the bytes) belongs to the line end, a CR anywhere
// else to the line. The last line needs no line end, and nothing after a final LF is a line:
// "" has no lines, "\n" one empty line, "a\r\nb" two. The views point into `bytes`.
QList<QByteArrayView> splitLines(QByteArrayView bytes);

enum class CsvSplitError {
    None,
    UnclosedQuote,  // a value that starts with a double quote has no closing one
    TextAfterQuote, // something other than a comma follows the closing double quote
    StrayQuote,     // a double quote inside a value that does not start with one
};

struct CsvSplit {
    QList<QByteArray> fields; // the values, quotes removed; all up to the error
    CsvSplitError error = CsvSplitError::None;
    qsizetype badField = 0; // 1-based value the error is in
    bool ok() const { return error == CsvSplitError::None; }
};

// Splits one line (without its line end) at its commas. A value that starts with a double
// quote runs to the next lone double quote, a quote inside it written twice; any other value
// runs to the next comma and is kept exactly, spaces included. An empty line is one empty
// value.
CsvSplit splitCsvLine(QByteArrayView line);

// `text` in double quotes, every quote inside written twice: what splitCsvLine reads back
// as `text`.
QString enclosedInQuotes(const QString& text);

enum class Int16Error {
    None,
    Empty,      // nothing but white space
    NotANumber, // anything but an optional sign and ASCII digits
    OutOfRange, // a whole number outside -32768..32767
};

// A decimal whole number in -32768..32767: an optional "+" or "-" and ASCII digits, white
// space around it ignored (as QString::trimmed sees it). `value` is written only on success.
Int16Error parseInt16(QStringView text, qint16& value);

} // namespace DataIo
