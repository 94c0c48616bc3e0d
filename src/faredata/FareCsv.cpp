#include "faredata/FareCsv.h"

#include "faredata/Hy3File.h"
#include "reslib/Cp932.h"

#include <QStringDecoder>

#include <limits>

namespace DataIo {

namespace {

const QString kNameHeader = QStringLiteral("StopName");
const QString kTicketHeader = QStringLiteral("TicketNo");
const QString kFarePrefix = QStringLiteral("Fare");

bool decodeUtf8(const QByteArray& bytes, QString& out) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = decoder(bytes);
    return !decoder.hasError();
}

// A decimal integer in the 16-bit range, spaces around it allowed.
bool parseInt16(const QString& text, qint16& value, QString& message) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        message = QStringLiteral("empty; a whole number is needed");
        return false;
    }
    qsizetype i = (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) ? 1 : 0;
    if (i == t.size()) {
        message = QStringLiteral("\"%1\" is not a whole number").arg(t);
        return false;
    }
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            message = QStringLiteral("\"%1\" is not a whole number").arg(t);
            return false;
        }
        v = std::min<qint64>(v * 10 + (c.unicode() - u'0'), 1 << 20);
    }
    if (t[0] == QLatin1Char('-'))
        v = -v;
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max()) {
        message = QStringLiteral("%1 is outside -32768..32767").arg(t);
        return false;
    }
    value = qint16(v);
    return true;
}

// Fare column N of a header field "FareN", or 0 when the field is not one.
int fareColumnOf(const QString& headerField) {
    if (!headerField.startsWith(kFarePrefix))
        return 0;
    const QString digits = headerField.mid(kFarePrefix.size());
    if (digits.isEmpty() || digits.size() > 3 || digits.startsWith(QLatin1Char('0')))
        return 0;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    const int n = digits.toInt();
    return n >= 1 && n <= kFareColumns ? n : 0;
}

bool isBlank(const QByteArray& line) {
    for (char c : line)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

class Reader {
public:
    FareCsvData run(QByteArray text);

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
    QList<int> m_columns; // fare column of header field 3, 4, ...
    int m_stopLines = 0;
};

QString Reader::fieldName(int field) const {
    if (field == 1)
        return kNameHeader;
    if (field == 2)
        return kTicketHeader;
    if (field - 3 < m_columns.size())
        return kFarePrefix + QString::number(m_columns[field - 3]);
    return {};
}

void Reader::header(int line, const QList<QString>& fields) {
    m_haveHeader = true;
    m_headerGood = true;
    auto bad = [&](int field, const QString& message) {
        m_data.problems.append({line, field, {}, message});
        m_headerGood = false;
    };
    if (fields.value(0).trimmed() != kNameHeader)
        bad(1, QStringLiteral("header must start with \"StopName,TicketNo\""));
    if (fields.size() < 2 || fields[1].trimmed() != kTicketHeader)
        bad(2, QStringLiteral("the second header field must be \"TicketNo\""));
    int previous = 0;
    for (qsizetype f = 2; f < fields.size(); ++f) {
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
        previous = std::max(previous, column);
        m_columns.append(column);
    }
}

void Reader::stop(int line, const QList<QString>& fields) {
    ++m_stopLines;
    if (m_stopLines == kRowCount + 1)
        problem(line, 0, QStringLiteral("more than %1 stops").arg(kRowCount));
    const int expected = 2 + int(m_columns.size());
    if (fields.size() != expected) {
        // Name the first missing field, or the first one too many.
        const int field = int(std::min<qsizetype>(fields.size(), expected)) + 1;
        problem(line, field,
                fields.size() < expected
                    ? QStringLiteral("missing: %1 fields, the header has %2")
                          .arg(fields.size())
                          .arg(expected)
                    : QStringLiteral("one too many: %1 fields, the header has %2")
                          .arg(fields.size())
                          .arg(expected));
        return;
    }
    StopRecord rec;
    rec.StopName = fields[0];
    const QString nameProblem = stopNameProblem(rec.StopName);
    if (!nameProblem.isEmpty())
        problem(line, 1, nameProblem);
    QString message;
    if (!parseInt16(fields[1], rec.TicketNo, message))
        problem(line, 2, message);
    for (int f = 2; f < expected; ++f) {
        qint16 v = 0;
        if (!parseInt16(fields[f], v, message))
            problem(line, f + 1, message);
        rec.Fares[m_columns[f - 2] - 1] = v;
    }
    if (m_stopLines <= kRowCount)
        m_data.stops.append(rec);
}

FareCsvData Reader::run(QByteArray text) {
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i + 1);
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (isBlank(line) || line.startsWith('#'))
            continue;
        if (m_haveHeader && !m_headerGood)
            break; // without a usable header the stops cannot be read
        QList<QByteArray> raw;
        int badField = 0;
        QString message;
        if (!splitCsvLine(line, raw, badField, message)) {
            problem(lineNo, badField, message);
            if (!m_haveHeader)
                m_haveHeader = true; // a broken header line is still the header line
            continue;
        }
        QList<QString> fields;
        bool decoded = true;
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
    return std::move(m_data);
}

} // namespace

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

bool splitCsvLine(const QByteArray& line, QList<QByteArray>& fields, int& badField,
                  QString& message) {
    fields.clear();
    const qsizetype n = line.size();
    qsizetype i = 0;
    for (int field = 1;; ++field) {
        QByteArray value;
        if (i < n && line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= n) {
                    badField = field;
                    message = QStringLiteral("closing double quote missing");
                    return false;
                }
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
            if (i < n && line[i] != ',') {
                badField = field;
                message = QStringLiteral("text after the closing double quote");
                return false;
            }
        } else {
            const qsizetype end = line.indexOf(',', i);
            value = line.mid(i, (end < 0 ? n : end) - i);
            i = end < 0 ? n : end;
            if (value.contains('"')) {
                badField = field;
                message = QStringLiteral("double quote inside a field that does not start "
                                         "with one");
                return false;
            }
        }
        fields.append(value);
        if (i < n && line[i] == ',') {
            ++i;
            continue;
        }
        return true;
    }
}

QString quoteCsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.startsWith(QLatin1Char('#')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString stopNameProblem(const QString& name) {
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("control character U+%1 in the name")
                .arg(c.unicode(), 4, 16, QLatin1Char('0'));
    if (!isCp932Encodable(name)) {
        for (qsizetype i = 0; i < name.size(); ++i) {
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

QByteArray formatFareCsv(const QList<StopRecord>& stops) {
    QList<int> columns;
    for (int c = 1; c <= kFareColumns; ++c)
        for (const StopRecord& rec : stops)
            if (rec.Fare(c) != 0) {
                columns.append(c);
                break;
            }
    QString out = kNameHeader + QLatin1Char(',') + kTicketHeader;
    for (int c : columns)
        out += QLatin1Char(',') + kFarePrefix + QString::number(c);
    out += QLatin1Char('\n');
    for (const StopRecord& rec : stops) {
        out += quoteCsvField(rec.StopName) + QLatin1Char(',') + QString::number(rec.TicketNo);
        for (int c : columns)
            out += QLatin1Char(',') + QString::number(rec.Fare(c));
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

} // namespace DataIo
