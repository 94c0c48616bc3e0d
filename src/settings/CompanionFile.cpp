#include "settings/CompanionFile.h"

#include "reslib/FileNameBytes.h"
#include "settings/SettingsTable.h"

#include <QStringList>

#include <algorithm>
#include <cctype>
#include <type_traits>

namespace mdlIniIoEx {

namespace {

// The largest companion file read; one with a company name of any sane length is far smaller.
constexpr qsizetype kReadLimit = 64 * 1024;

// Blanks at either end of a value (any the trimming of a read line takes: tabs, U+3000, ...)
// are written as \uXXXX, so that the value comes back whole.
QString escaped(const QString& value) {
    qsizetype first = 0;
    qsizetype end = value.size();
    while (first < end && value[first].isSpace())
        ++first;
    while (end > first && value[end - 1].isSpace())
        --end;
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (i < first || i >= end)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// One pass from left to right takes each backslash together with the character after it. Two
// backslashes and an n thus give a backslash and an n, which separate replacements could mistake
// for a line feed.
QString unescaped(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A lone backslash at the very end is kept as it is; this test also keeps the read of the
        // next character inside the string.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        // \u and four hexadecimal digits, as escaped() writes the blanks at the ends.
        const QStringView digits = QStringView(value).sliced(i + 1).left(4);
        // With fewer than four hexadecimal digits the u is taken as a plain character. The test
        // below 0x80 must come first, because isxdigit is undefined for values beyond an unsigned
        // char.
        if (next == QLatin1Char('u') && digits.size() == 4 &&
            std::all_of(digits.begin(), digits.end(),
                        [](QChar d) { return d.unicode() < 0x80 && std::isxdigit(d.unicode()); })) {
            out += QChar(ushort(digits.toUInt(nullptr, 16)));
            // i stands on the u; four more puts it on the last digit, and the loop steps past
            // that.
            i += 4;
            continue;
        }
        out += next == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
               : next == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                          : next;
    }
    return out;
}

using settingstable::Kind;
using settingstable::Setting;
using IntAt = std::optional<int>* (*)(CompanionRecords&);
using TextAt = std::optional<QString>* (*)(CompanionRecords&);

// The value line of `s` ("key=value") for what `r` holds, or nothing when it holds no value
// the setting takes (a reader would pass it over).
std::optional<QString> valueLine(const Setting& s, CompanionRecords& r) {
    QString value;
    if (const auto* at = std::get_if<IntAt>(&s.at)) {
        const std::optional<int> v = *(*at)(r);
        if (!v || !settingstable::accepts(s, *v))
            return std::nullopt;
        value = s.kind == Kind::Choice ? QLatin1String(s.names[size_t(*v)]) : QString::number(*v);
    } else if (const auto* at = std::get_if<TextAt>(&s.at)) {
        const std::optional<QString> v = *(*at)(r);
        if (!v || !settingstable::accepts(s, *v))
            return std::nullopt;
        value = escaped(*v);
    }
    return QLatin1String(s.key) + QLatin1Char('=') + value;
}

// Takes `value` for `s` into `r` when the setting takes it.
void take(const Setting& s, const QString& value, CompanionRecords& r) {
    if (const auto* at = std::get_if<IntAt>(&s.at)) {
        std::optional<int> v;
        if (s.kind == Kind::Choice) {
            for (size_t i = 0; i < s.names.size(); ++i) {
                if (value == QLatin1String(s.names[i]))
                    v = int(i);
            }
        } else {
            bool ok = false;
            const int n = value.toInt(&ok);
            if (ok)
                v = n;
        }
        if (v && settingstable::accepts(s, *v))
            *(*at)(r) = v;
    } else if (const auto* at = std::get_if<TextAt>(&s.at)) {
        if (settingstable::accepts(s, value))
            *(*at)(r) = value;
    }
}

bool isRealtimeSource(const Setting& s) {
    return qstrcmp(s.section, "realtime") == 0 && qstrcmp(s.key, "source") == 0;
}

} // namespace

// The suffix is added, not exchanged for the old one, so settings files that differ only in their
// extension get separate companions.
QString companionPathFor(const QString& settingsPath) {
    return settingsPath.isEmpty() ? QString() : settingsPath + QStringLiteral(".ini");
}

QByteArray encodeCompanion(const CompanionRecords& records) {
    CompanionRecords r = records; // the table hands out pointers into a record
    QList<QByteArray> lines{"# fareboard: what the settings file beside it has no field for."};
    // The settings of one section follow each other in the table; a section with no value is
    // left out.
    QLatin1String section;
    QList<QByteArray> values;
    auto close = [&] {
        if (!values.isEmpty())
            lines << '[' + QByteArray(section.data(), section.size()) + ']' << values;
        values.clear();
    };
    for (const Setting& s : settingstable::companion()) {
        if (QLatin1String(s.section) != section) {
            close();
            section = QLatin1String(s.section);
        }
        if (const std::optional<QString> line = valueLine(s, r))
            values << line->toUtf8();
        else if (isRealtimeSource(s) && r.realtimeSourceNotUtf8)
            values << QByteArray(s.key) + '=' + *r.realtimeSourceNotUtf8;
    }
    close();
    return lines.join('\n') + '\n';
}

CompanionRecords decodeCompanion(QByteArrayView bytes) {
    CompanionRecords r;
    QString section;
    for (const QByteArray& line : bytes.toByteArray().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')) ||
            text.startsWith(QLatin1Char(';')))
            continue;
        if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'))) {
            section = text.mid(1, text.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = text.left(equals).trimmed();
        const QString value = unescaped(text.mid(equals + 1).trimmed());
        for (const Setting& s : settingstable::companion()) {
            if (section != QLatin1String(s.section) || key != QLatin1String(s.key))
                continue;
            if (isRealtimeSource(s) && !reslib::isUtf8(line)) {
                // Decoded, its name would be another file's: kept as its bytes instead.
                r.realtimeSource.reset();
                r.realtimeSourceNotUtf8 = line.sliced(line.indexOf('=') + 1).trimmed();
            } else {
                take(s, value, r);
                if (isRealtimeSource(s) && r.realtimeSource)
                    r.realtimeSourceNotUtf8.reset();
            }
        }
    }
    return r;
}

CompanionFileData readCompanionFile(const QString& path) {
    CompanionFileData data;
    const SettingsFileData file = readSettingsFile(path, kReadLimit);
    data.failure = file.failure;
    // After a failure every record stays unset, as with an empty file; only the failure field
    // tells the two apart.
    if (file.failure.ok())
        data.records = decodeCompanion(file.bytes);
    return data;
}

// The text is built from the records alone, so a field left unset loses its line and lines unknown
// to the reader are not carried over.
FileFailure writeCompanionFile(const QString& path, const CompanionRecords& records) {
    return writeSettingsFile(path, encodeCompanion(records), false);
}

} // namespace mdlIniIoEx
