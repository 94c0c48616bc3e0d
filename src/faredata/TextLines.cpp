/*
 * Cuts raw bytes into lines, a line into values, and reads a value as a 16-bit number. The steps
 * are separate so that a caller can join them as its format needs, with decoding left until the
 * values are apart. splitLines hands out views, so the source bytes must outlive them, while
 * splitCsvLine copies its values because it has to drop quotes from them.
 */
#include "faredata/TextLines.h"

#include <algorithm>
#include <limits>

namespace DataIo {

QByteArrayView withoutUtf8Bom(QByteArrayView bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

QList<QByteArrayView> splitLines(QByteArrayView bytes) {
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        const qsizetype end = lf < 0 ? bytes.size() : lf;
        QByteArrayView line = bytes.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(line);
        // Without another LF, end is the size and start passes it, which ends the loop. After a
        // final LF start equals the size, so no empty line is added.
        start = end + 1;
    }
    return lines;
}

CsvSplit splitCsvLine(QByteArrayView line) {
    CsvSplit split;
    const qsizetype n = line.size();
    qsizetype i = 0;
    // One pass per value, leaving i at a comma or at the end of the line: `"a""b",` gives a"b and
    // then, because the comma calls for another pass, an empty second value.
    for (qsizetype field = 1;; ++field) {
        auto fail = [&](CsvSplitError error) {
            split.error = error;
            split.badField = field;
            return split;
        };
        QByteArray value;
        if (i < n && line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= n)
                    return fail(CsvSplitError::UnclosedQuote);
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        value.append('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value.append(line[i++]);
            }
            if (i < n && line[i] != ',')
                return fail(CsvSplitError::TextAfterQuote);
        } else {
            const qsizetype comma = line.indexOf(',', i);
            const qsizetype end = comma < 0 ? n : comma;
            const QByteArrayView plain = line.sliced(i, end - i);
            if (plain.contains('"'))
                return fail(CsvSplitError::StrayQuote);
            value = plain.toByteArray();
            i = end;
        }
        split.fields.append(value);
        if (i < n) { // at a comma: another value follows, perhaps an empty one
            ++i;
            continue;
        }
        return split;
    }
}

QString enclosedInQuotes(const QString& text) {
    QString quoted = text;
    // The inner quotes are doubled before the outer pair goes on, or the outer pair would be
    // doubled too.
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

Int16Error parseInt16(QStringView text, qint16& value) {
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return Int16Error::Empty;
    qsizetype i = (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) ? 1 : 0;
    if (i == t.size())
        return Int16Error::NotANumber;
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Int16Error::NotANumber;
        // Saturate well above the range, so a long run of digits cannot overflow.
        v = std::min<qint64>(v * 10 + (c.unicode() - u'0'), 1 << 20);
    }
    if (t[0] == QLatin1Char('-'))
        v = -v;
    // The sign is applied before this test because the range is lopsided: 32768 fails, -32768
    // passes.
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return Int16Error::OutOfRange;
    value = qint16(v);
    return Int16Error::None;
}

} // namespace DataIo
