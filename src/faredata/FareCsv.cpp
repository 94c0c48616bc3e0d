/*
 * Converts a route's fare table from CSV text to stop records and back, and words the faults found
 * in the text. Reader::run passes over the lines once: the first record line goes to header(),
 * which settles where the ticket number, times and fares stand, and the later ones go to stop(),
 * which picks its fields by those positions. Faults collect in m_data.problems and reading goes
 * on, unless the header is unusable. formatFareCsv goes the other way and quotes a name where the
 * reader would otherwise misread it.
 */
#include "faredata/FareCsv.h"

#include "faredata/EnglishFile.h"
#include "faredata/Hy3File.h"
#include "reslib/Cp932.h"

#include <QStringDecoder>

namespace DataIo {

namespace {

const QString kNameHeader = QStringLiteral("StopName");
const QString kTicketHeader = QStringLiteral("TicketNo");
const QString kFarePrefix = QStringLiteral("Fare");
const QString kArrivalHeader = QStringLiteral("Arrival");
const QString kDepartureHeader = QStringLiteral("Departure");
const QString kEnglishHeader = QStringLiteral("English");

// Stateless makes a sequence cut off at the end of the field an error instead of holding it back
// for a next call. The conversion runs at the assignment to `out`, so hasError() has to be asked
// after it.
bool decodeUtf8(const QByteArray& bytes, QString& out) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = decoder(bytes);
    return !decoder.hasError();
}

// The fare CSV's wording of a number that parseInt16 refuses.
bool readNumber(const QString& text, qint16& value, QString& message) {
    // `message` is written only on a refusal, so stop() can pass one variable through all its
    // number fields.
    switch (parseInt16(text, value)) {
    case Int16Error::None:
        return true;
    case Int16Error::Empty:
        message = QStringLiteral("empty; a whole number is needed");
        break;
    case Int16Error::NotANumber:
        message = QStringLiteral("\"%1\" is not a whole number").arg(text.trimmed());
        break;
    case Int16Error::OutOfRange:
        message = QStringLiteral("%1 is outside -32768..32767").arg(text.trimmed());
        break;
    }
    return false;
}

// Fare column N of a header field "FareN", or 0 when the field is not one.
int fareColumnOf(const QString& headerField) {
    if (!headerField.startsWith(kFarePrefix))
        return 0;
    const QString digits = headerField.mid(kFarePrefix.size());
    // Three digits at most keep toInt() from overflowing, and refusing a leading zero leaves each
    // column a single spelling: "Fare7" gives 7, while "Fare07", "Fare0" and "Fare1000" give 0.
    if (digits.isEmpty() || digits.size() > 3 || digits.startsWith(QLatin1Char('0')))
        return 0;
    // toInt() would also accept a sign, so "Fare+5" has to be stopped here.
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    const int n = digits.toInt();
    return n >= 1 && n <= kFareColumns ? n : 0;
}

bool isBlank(QByteArrayView line) {
    for (char c : line)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

// Holds the state of one parse. A Reader serves a single text, since run() moves the result out
// and nothing sets the layout fields back.
class Reader {
public:
    FareCsvData run(QByteArrayView text);

private:
    void header(int line, const QList<QString>& fields);
    void stop(int line, const QList<QString>& fields);
    QString fieldName(int field) const;
    void problem(int line, int field, const QString& message) {
        m_data.problems.append({line, field, field > 0 ? fieldName(field) : QString(), message});
    }

    FareCsvData m_data;
    bool m_haveHeader = false;
    bool m_headerGood = false;
    QList<int> m_columns; // fare column of header field m_firstFare + 1, ...
    int m_ticket = 1;     // 0-based field of TicketNo: 2 after English
    int m_firstFare = 2;  // 0-based field of the first fare, after TicketNo and the times
    // Counts refused stop lines and those beyond kRowCount too, so it can exceed
    // m_data.stops.size().
    int m_stopLines = 0;
    QList<int> m_timeLines; // the line of each stop, for a fault of the times
};

// Works from the layout known so far. Without English and times, m_ticket is 1 and m_firstFare is
// 2, so field 2 is TicketNo and field 4 is m_columns[1]. A field past the last fare column, as in
// a line with one too many, gets an empty name.
QString Reader::fieldName(int field) const {
    if (field == 1)
        return kNameHeader;
    if (m_data.hasEnglish && field == 2)
        return kEnglishHeader;
    if (field == m_ticket + 1)
        return kTicketHeader;
    if (m_data.hasTimes && field == m_ticket + 2)
        return kArrivalHeader;
    if (m_data.hasTimes && field == m_ticket + 3)
        return kDepartureHeader;
    if (field - 1 - m_firstFare < m_columns.size())
        return kFarePrefix + QString::number(m_columns[field - 1 - m_firstFare]);
    return {};
}

void Reader::header(int line, const QList<QString>& fields) {
    m_haveHeader = true;
    m_headerGood = true;
    // Appends directly instead of through problem(), because the layout that fieldName() reads is
    // still being worked out here.
    auto bad = [&](int field, const QString& message) {
        m_data.problems.append({line, field, {}, message});
        m_headerGood = false;
    };
    // value() yields an empty string past the end, so a header that is too short is reported
    // instead of being read out of range.
    if (fields.value(0).trimmed() != kNameHeader)
        bad(1, QStringLiteral("header must start with \"StopName,TicketNo\""));
    // English moves the ticket number from index 1 to 2, and the times and fares move with it
    // because their positions are derived from m_ticket.
    if (fields.value(1).trimmed() == kEnglishHeader) {
        m_data.hasEnglish = true;
        m_ticket = 2;
    }
    if (fields.size() < m_ticket + 1 || fields[m_ticket].trimmed() != kTicketHeader)
        bad(m_ticket + 1,
            m_data.hasEnglish
                ? QStringLiteral("the header field after \"English\" must be \"TicketNo\"")
                : QStringLiteral("the second header field must be \"TicketNo\" (or "
                                 "\"English\", then \"TicketNo\")"));
    m_firstFare = m_ticket + 1;
    const QString third = fields.value(m_ticket + 1).trimmed();
    // Either word opens the times, so a lone or swapped one gets the message about the pair.
    // m_firstFare then passes over both places, and neither is reported again as a bad fare
    // column.
    if (third == kArrivalHeader || third == kDepartureHeader) {
        if (third != kArrivalHeader || fields.value(m_ticket + 2).trimmed() != kDepartureHeader)
            bad(m_ticket + 2,
                QStringLiteral("the times come as \"Arrival,Departure\", both and in this "
                               "order, right after \"TicketNo\""));
        m_data.hasTimes = true;
        m_firstFare = m_ticket + 3;
    }
    int previous = 0;
    for (qsizetype f = m_firstFare; f < fields.size(); ++f) {
        const int column = fareColumnOf(fields[f].trimmed());
        if (column == 0) {
            bad(int(f + 1), QStringLiteral("\"%1\" is not a fare column Fare1..Fare150")
                                .arg(fields[f].trimmed()));
            continue;
        }
        if (column <= previous)
            bad(int(f + 1), QStringLiteral("Fare%1 must come after Fare%2 (rising order, "
                                           "each column once)")
                                .arg(column)
                                .arg(previous));
        // Keeps the highest column seen, even after a fault: in Fare5,Fare2,Fare4 both Fare2 and
        // Fare4 are reported against Fare5.
        previous = std::max(previous, column);
        m_columns.append(column);
    }
}

void Reader::stop(int line, const QList<QString>& fields) {
    ++m_stopLines;
    // Equality gives the message once, at the first stop over the limit. Later lines are still
    // checked but no longer stored.
    if (m_stopLines == kRowCount + 1)
        problem(line, 0, QStringLiteral("more than %1 stops").arg(kRowCount));
    const int expected = m_firstFare + int(m_columns.size());
    if (fields.size() != expected) {
        // Name the first missing field, or the first one too many.
        const int field = int(std::min<qsizetype>(fields.size(), expected)) + 1;
        // With five header fields, a line of four points at field 5 and a line of seven at field
        // 6.
        problem(line, field,
                fields.size() < expected
                    ? QStringLiteral("missing: %1 fields, the header has %2")
                          .arg(fields.size())
                          .arg(expected)
                    : QStringLiteral("one too many: %1 fields, the header has %2")
                          .arg(fields.size())
                          .arg(expected));
        // The reads below index by the header's layout, which would run out of range on a short
        // line.
        return;
    }
    StopRecord rec;
    rec.StopName = fields[0];
    // From here on a fault does not end the line, so its name, ticket number, times and fares can
    // all be reported together.
    const QString nameProblem = stopNameProblem(rec.StopName);
    if (!nameProblem.isEmpty())
        problem(line, 1, nameProblem);
    QString english;
    if (m_data.hasEnglish) {
        english = fields[1];
        const QString englishProblem = englishNameProblem(english);
        if (!englishProblem.isEmpty())
            problem(line, 2, englishProblem);
    }
    QString message;
    if (!readNumber(fields[m_ticket], rec.TicketNo, message))
        problem(line, m_ticket + 1, message);
    TimetableStop times;
    if (m_data.hasTimes) {
        int* values[2] = {&times.arrival, &times.departure};
        for (int t = 0; t < 2; ++t) {
            const int f = m_ticket + 1 + t;
            *values[t] = parseTimetableTime(fields[f].trimmed().toUtf8());
            // A result below kNoTime marks text that is no time. It is replaced by kNoTime so that
            // the marker does not stay in the stored times.
            if (*values[t] < kNoTime) {
                problem(line, f + 1,
                        QStringLiteral("\"%1\" is not a time HH:MM:SS").arg(fields[f].trimmed()));
                *values[t] = kNoTime;
            }
        }
    }
    for (int f = m_firstFare; f < expected; ++f) {
        qint16 v = 0;
        if (!readNumber(fields[f], v, message))
            problem(line, f + 1, message);
        // Goes by the column number, not the field's place: under Fare1,Fare3 the second fare has
        // f - m_firstFare = 1, m_columns[1] = 3, and lands in Fares[2].
        rec.Fares[m_columns[f - m_firstFare] - 1] = v;
    }
    // The record is stored even when a value was refused. The lists grow together, so one index
    // means the same stop in stops, times, m_timeLines and english.
    if (m_stopLines <= kRowCount) {
        m_data.stops.append(rec);
        if (m_data.hasTimes) {
            m_data.times.append(times);
            m_timeLines.append(line);
        }
        if (m_data.hasEnglish)
            m_data.english.append(english);
    }
}

FareCsvData Reader::run(QByteArrayView text) {
    const QList<QByteArrayView> lines = splitLines(withoutUtf8Bom(text));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i + 1);
        const QByteArrayView line = lines[i];
        // Tested on the raw line before it is split, so a comment may hold stray quotes, and a
        // quoted name starting with "#" is not taken for a comment.
        if (isBlank(line) || line.startsWith('#'))
            continue;
        if (m_haveHeader && !m_headerGood)
            break; // without a usable header the stops cannot be read
        const CsvSplit split = splitCsvLine(line);
        if (!split.ok()) {
            problem(lineNo, int(split.badField), csvSplitMessage(split.error));
            // m_headerGood stays false, so the next record line ends the loop instead of being
            // read against a layout that was never set.
            if (!m_haveHeader)
                m_haveHeader = true; // a broken header line is still the header line
            continue;
        }
        const QList<QByteArray>& raw = split.fields;
        QList<QString> fields;
        bool decoded = true;
        // Decoding after the split works because no byte of a multibyte UTF-8 character equals a
        // comma or a quote. The loop runs to the end so that every bad field is reported.
        for (qsizetype f = 0; f < raw.size(); ++f) {
            QString value;
            if (!decodeUtf8(raw[f], value)) {
                problem(lineNo, int(f + 1), QStringLiteral("not valid UTF-8"));
                decoded = false;
            }
            fields.append(value);
        }
        if (!m_haveHeader) {
            header(lineNo, fields);
            // Has to follow the call, because header() sets m_headerGood to true itself.
            if (!decoded)
                m_headerGood = false;
        } else if (decoded) {
            stop(lineNo, fields);
        } else {
            ++m_stopLines;
        }
    }
    if (!m_haveHeader)
        m_data.problems.append(
            {1, 0, {}, QStringLiteral("no header line \"StopName,TicketNo,Fare1,...\"")});
    // The rules between the stops' times, once every time reads.
    if (m_data.hasTimes && m_data.ok() && !m_data.times.isEmpty()) {
        // check.stop counts stops from 1, and m_timeLines turns it into a file line, which differs
        // because of the header, comments and blank lines. A check.field of 1 becomes field
        // m_ticket + 2, the Arrival column.
        const TimesCheck check = checkTimes(m_data.times);
        if (!check.ok())
            problem(m_timeLines.value(check.stop - 1), check.field + m_ticket + 1,
                    timesProblem({check.fault, 0, 0}));
    }
    // A member is not moved implicitly on return, so without std::move the lists would be copied.
    return std::move(m_data);
}

} // namespace

// For example "12.csv:3: field 2 (TicketNo): empty; a whole number is needed".
QString CsvProblem::format(const QString& fileName) const {
    QString text = fileName + QLatin1Char(':') + QString::number(line) + QStringLiteral(": ");
    if (field > 0) {
        text += QStringLiteral("field %1").arg(field);
        if (!fieldName.isEmpty())
            text += QStringLiteral(" (%1)").arg(fieldName);
        text += QStringLiteral(": ");
    }
    return text + message;
}

QString csvSplitMessage(CsvSplitError error) {
    switch (error) {
    case CsvSplitError::None:
        break;
    case CsvSplitError::UnclosedQuote:
        return QStringLiteral("closing double quote missing");
    case CsvSplitError::TextAfterQuote:
        return QStringLiteral("text after the closing double quote");
    case CsvSplitError::StrayQuote:
        return QStringLiteral("double quote inside a field that does not start with one");
    }
    return {};
}

QString quoteCsvField(const QString& text) {
    // The leading "#" matters because the stop name comes first on its line, and run() would skip
    // the whole stop as a comment.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.startsWith(QLatin1Char('#')))
        return text;
    return enclosedInQuotes(text);
}

QString stopNameProblem(const QString& name) {
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("control character U+%1 in the name")
                .arg(c.unicode(), 4, 16, QLatin1Char('0'));
    // The whole name is tried first; the loop only finds the character to show in the message.
    if (!isCp932Encodable(name)) {
        for (qsizetype i = 0; i < name.size(); ++i) {
            // A surrogate pair is tested as one character, since half a pair has no meaning alone.
            // `i` then steps over the second half.
            const qsizetype len = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
            const QString ch = name.mid(i, len);
            if (!isCp932Encodable(ch))
                return QStringLiteral("\"%1\" has no code page 932 form").arg(ch);
            i += len - 1;
        }
    }
    const qsizetype bytes = reslib::toCp932(name).size();
    if (bytes > 0xFFFF)
        return QStringLiteral("name of %1 bytes in code page 932, at most 65535").arg(bytes);
    return {};
}

FareCsvData parseFareCsv(const QByteArray& utf8) {
    return Reader().run(utf8);
}

QString englishNameProblem(const QString& name) {
    // Other_Control also covers U+0080 to U+009F, which the test in stopNameProblem does not.
    for (QChar c : name)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("control character U+%1 in the English name")
                .arg(c.unicode(), 4, 16, QLatin1Char('0'));
    // The limit is in UTF-8 bytes, not characters: an accented letter such as "é" takes two.
    const qsizetype bytes = name.toUtf8().size();
    if (bytes > kMaxEnglishNameBytes)
        return QStringLiteral("English name of %1 bytes, at most %2")
            .arg(bytes)
            .arg(kMaxEnglishNameBytes);
    return {};
}

QByteArray formatFareCsv(const QList<StopRecord>& stops, const QList<TimetableStop>& times,
                         const QStringList& english) {
    const bool timed = !times.isEmpty();
    const bool named = !english.isEmpty();
    // Going through the columns on the outside gives the rising order that header() demands, and
    // the break keeps a column from being listed once for each stop.
    QList<int> columns;
    for (int c = 1; c <= kFareColumns; ++c)
        for (const StopRecord& rec : stops)
            if (rec.Fare(c) != 0) {
                columns.append(c);
                break;
            }
    QString out = kNameHeader + QLatin1Char(',');
    if (named)
        out += kEnglishHeader + QLatin1Char(',');
    out += kTicketHeader;
    if (timed)
        out += QLatin1Char(',') + kArrivalHeader + QLatin1Char(',') + kDepartureHeader;
    for (int c : columns)
        out += QLatin1Char(',') + kFarePrefix + QString::number(c);
    out += QLatin1Char('\n');
    for (qsizetype k = 0; k < stops.size(); ++k) {
        const StopRecord& rec = stops[k];
        out += quoteCsvField(rec.StopName) + QLatin1Char(',');
        if (named)
            out += quoteCsvField(english.value(k)) + QLatin1Char(',');
        out += QString::number(rec.TicketNo);
        if (timed) {
            // value() gives a default entry when the list is shorter than `stops`, so each line
            // still has as many fields as the header.
            const TimetableStop t = times.value(k);
            out += QLatin1Char(',') + formatTimetableTime(t.arrival) + QLatin1Char(',') +
                   formatTimetableTime(t.departure);
        }
        for (int c : columns)
            out += QLatin1Char(',') + QString::number(rec.Fare(c));
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

} // namespace DataIo
