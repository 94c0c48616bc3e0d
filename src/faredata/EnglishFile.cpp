/*
 * Reads and writes a route's English texts as CSV: Stop lines with the names in stop order, then
 * Line lines with numbered announcement texts. parseEnglish holds the rules and stops at the first
 * fault, recording its status, line and value. readEnglishFile feeds it a file's bytes, and
 * encodeEnglish feeds it the bytes just built, so that nothing is handed out that could not be
 * read again. englishProblem turns a recorded fault into a message.
 */
#include "faredata/EnglishFile.h"

#include "faredata/DataIo.h"
#include "faredata/TextLines.h"
#include "reslib/OrdinaryFile.h"

#include <QStringDecoder>

namespace DataIo {

namespace {

// The limit counts UTF-8 bytes, not characters: "é" takes two. Tabs and line breaks are control
// characters, so a good text always stays on one line.
bool goodText(const QString& text, int maxBytes) {
    if (text.toUtf8().size() > maxBytes)
        return false;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

// Takes plain digits only, with no sign or spaces. Six digits at most keep v at 999999 or below,
// so the int cannot overflow. "007" gives 7, "0" is refused, and on failure value is left
// untouched.
bool parseNumber(const QByteArray& text, int& value) {
    if (text.isEmpty() || text.size() > 6)
        return false;
    int v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v < 1)
        return false;
    value = v;
    return true;
}

// A value as splitCsvLine reads it back: quoted when it holds a comma or a quote.
QByteArray csvValue(const QString& text) {
    if (text.contains(u',') || text.contains(u'"'))
        return enclosedInQuotes(text).toUtf8();
    return text.toUtf8();
}

} // namespace

QString RouteEnglish::name(int index) const {
    return index >= 0 && index < names.size() ? names[index] : QString();
}

// Parsed announcement numbers strictly rise, so at most one line matches. Parsed texts are never
// blank, so for parsed data an empty result means that the announcement has no line.
QString RouteEnglish::line(int announcement) const {
    for (const EnglishLine& l : lines)
        if (l.announcement == announcement)
            return l.text;
    return {};
}

EnglishData parseEnglish(QByteArrayView bytes) {
    EnglishData d;
    const QList<QByteArrayView> lines = splitLines(withoutUtf8Bom(bytes));
    // Returns a copy of d with the stops and lines read so far still in it, so a caller must check
    // the status before using them. Field 0 means that the fault concerns the whole line.
    auto fail = [&](EnglishStatus status, qsizetype line, qsizetype field = 0) {
        d.status = status;
        d.line = line;
        d.field = field;
        return d;
    };
    bool inLines = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Counts from 1 and includes skipped lines, so the number matches what an editor shows.
        const qsizetype line = i + 1;
        // Skipped before the UTF-8 check, so a bad byte in a comment does no harm. The # must be
        // the first character of the line.
        if (lines[i].trimmed().isEmpty() || lines[i].startsWith('#'))
            continue;
        // decode() does its work only when its result is turned into a QString, so the discarded
        // conversion is what lets hasError() find anything. Stateless makes a sequence cut off at
        // the end of the line an error instead of holding it back for more input.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)QString(utf8.decode(lines[i]));
        if (utf8.hasError())
            return fail(EnglishStatus::NotUtf8, line);
        const CsvSplit split = splitCsvLine(lines[i]);
        if (!split.ok())
            return fail(EnglishStatus::BadQuoting, line, split.badField);
        const QList<QByteArray>& v = split.fields;
        // Once a Line has been seen, a later Stop fails this test and ends as WrongKind.
        if (v[0] == "Stop" && !inLines) {
            if (v.size() != 2) {
                d.values = v.size();
                return fail(EnglishStatus::WrongCount, line);
            }
            const QString name = QString::fromUtf8(v[1]);
            // An empty name passes, so a stop without an English name still keeps its place and
            // the names after it keep their index.
            if (!goodText(name, kMaxEnglishNameBytes))
                return fail(EnglishStatus::BadText, line, 2);
            // Tested before the append: stop 301 is taken and stop 302 is refused.
            if (d.english.names.size() == kRowCount)
                return fail(EnglishStatus::TooManyStops, line);
            d.english.names.append(name);
        } else if (v[0] == "Line") {
            if (d.english.names.isEmpty())
                return fail(EnglishStatus::NoStops, line);
            inLines = true;
            if (v.size() != 3) {
                d.values = v.size();
                return fail(EnglishStatus::WrongCount, line);
            }
            int number = 0;
            // Gaps are allowed but repeats are not: after 3, 7 is accepted, while a second 7 or a
            // 5 is a BadNumber.
            if (!parseNumber(v[1], number) ||
                (!d.english.lines.isEmpty() && number <= d.english.lines.last().announcement))
                return fail(EnglishStatus::BadNumber, line, 2);
            const QString text = QString::fromUtf8(v[2]);
            if (text.trimmed().isEmpty() || !goodText(text, kMaxEnglishLineBytes))
                return fail(EnglishStatus::BadText, line, 3);
            if (d.english.lines.size() == kMaxEnglishLines)
                return fail(EnglishStatus::TooManyLines, line);
            d.english.lines.append({number, text});
        } else {
            return fail(EnglishStatus::WrongKind, line, 1);
        }
    }
    // Nothing in the text is to blame, so the fault is placed one past the last line.
    if (d.english.names.isEmpty())
        return fail(EnglishStatus::NoStops, lines.size() + 1);
    return d;
}

EnglishData readEnglishFile(const QString& path) {
    return reslib::readParsedFile<EnglishData>(
        path, kMaxEnglishBytes, [](const QByteArray& bytes) { return parseEnglish(bytes); },
        reslib::ReadFailures<EnglishStatus>{EnglishStatus::Missing, EnglishStatus::Unreadable,
                                            EnglishStatus::TooLarge});
}

// out is assigned only on success; on a fault the caller's bytes stay as they were, and the result
// says which line and value were refused.
EnglishData encodeEnglish(const RouteEnglish& english, QByteArray& out) {
    // A text that would break its line is named as the reader would name it once written.
    for (qsizetype k = 0; k < english.names.size(); ++k)
        if (!goodText(english.names[k], kMaxEnglishNameBytes)) {
            EnglishData d;
            d.status = EnglishStatus::BadText;
            // Each name becomes one Stop line from the top, so names[k] is line k + 1 and its text
            // is value 2. Without this early check, a line break in a name would split it and the
            // reader would blame the following line.
            d.line = k + 1;
            d.field = 2;
            return d;
        }
    QByteArray bytes;
    for (const QString& name : english.names)
        bytes += "Stop," + csvValue(name) + "\r\n";
    for (const EnglishLine& l : english.lines)
        bytes += "Line," + QByteArray::number(l.announcement) + ',' + csvValue(l.text) + "\r\n";
    // The reader's rules are the writer's: what it would refuse is not written.
    EnglishData d = parseEnglish(bytes);
    // Catches, for example, a lone surrogate, which UTF-8 cannot carry and which would come back
    // as another character.
    if (d.ok() && !(d.english == english)) // a value that does not read back as written
        d.status = EnglishStatus::BadText;
    if (d.ok())
        out = std::move(bytes);
    return d;
}

QString englishProblem(const EnglishData& d) {
    const QString at = d.field > 0 ? QStringLiteral("line %1, value %2: ").arg(d.line).arg(d.field)
                                   : QStringLiteral("line %1: ").arg(d.line);
    switch (d.status) {
    case EnglishStatus::Ok:
        return {};
    // These faults come before any line is read, so the system's error text is shown instead of a
    // position.
    case EnglishStatus::Missing:
    case EnglishStatus::Unreadable:
    case EnglishStatus::TooLarge:
        return QStringLiteral("cannot read: %1").arg(d.systemError);
    case EnglishStatus::BadQuoting:
        return at + QStringLiteral("a double quote out of place");
    case EnglishStatus::NotUtf8:
        return at + QStringLiteral("not UTF-8");
    case EnglishStatus::WrongKind:
        return at + QStringLiteral("expected Stop lines first, then Line lines");
    case EnglishStatus::WrongCount:
        return at + QStringLiteral("%1 values, not as many as the line's kind has").arg(d.values);
    case EnglishStatus::BadText:
        // The text is value 2 on a Stop line and value 3 on a Line line, so the field tells which
        // limit applied.
        return at + QStringLiteral("not a text of at most %1 bytes without control characters")
                        .arg(d.field == 2 ? kMaxEnglishNameBytes : kMaxEnglishLineBytes);
    case EnglishStatus::BadNumber:
        return at + QStringLiteral("not an announcement number above the one before it");
    case EnglishStatus::NoStops:
        return at + QStringLiteral("no Stop line before it");
    case EnglishStatus::TooManyStops:
        return at + QStringLiteral("more than %1 stops").arg(kRowCount);
    case EnglishStatus::TooManyLines:
        return at + QStringLiteral("more than %1 lines").arg(kMaxEnglishLines);
    }
    return {};
}

// The suffix is dropped in either case and "en.csv" is joined on without a separator: "12.HY3"
// gives "12en.csv". A path without the suffix is kept whole, so "12" gives the same.
QString englishPathFor(const QString& hy3Path) {
    QString base = hy3Path;
    if (base.endsWith(QLatin1String(".hy3"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral("en.csv");
}

} // namespace DataIo
