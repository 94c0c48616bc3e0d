/*
 * Turns a set of optional values into UTF-8 text of sections and key=value lines, and such text
 * back into values. Reading and writing go through the functions that also serve the settings
 * file. Encoding escapes text values so that the line splitting and trimming done while decoding
 * leave them whole. Decoding checks each value by itself, so a bad one leaves the other fields
 * alone. The key names are spelled out separately in both directions and must be changed together.
 */
#include "settings/CompanionFile.h"

#include <QStringList>

#include <algorithm>
#include <cctype>
#include <type_traits>

namespace mdlIniIoEx {

namespace {

// The largest companion file read; one with a company name of any sane length is far smaller.
constexpr qsizetype kReadLimit = 64 * 1024;

// The index is the stored backlight state. The bound of 2 in encodeCompanion and the loop to 3 in
// decodeCompanion both depend on the length of this table.
constexpr const char* kBacklights[] = {"OFF", "ON1", "ON2"};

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

// Both bounds are included. Text that is no whole number, or too large for an int, gives no value,
// just as one out of range does.
std::optional<int> number(const QString& text, int low, int high) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

// espeak-ng's Japanese voice and its variants: "ja", "ja+f2", "ja+announcer".
bool isVoiceVariant(const QString& text) {
    if (text == QLatin1String("ja"))
        return true;
    // The limit of 40 counts the prefix, leaving at most 37 characters for the variant; "ja+" with
    // nothing after it is refused.
    if (!text.startsWith(QLatin1String("ja+")) || text.size() == 3 || text.size() > 40)
        return false;
    for (QChar c : QStringView(text).sliced(3)) {
        if (c.unicode() > 0x7F ||
            !(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')))
            return false;
    }
    return true;
}

} // namespace

// The suffix is added, not exchanged for the old one, so settings files that differ only in their
// extension get separate companions.
QString companionPathFor(const QString& settingsPath) {
    return settingsPath.isEmpty() ? QString() : settingsPath + QStringLiteral(".ini");
}

QByteArray encodeCompanion(const CompanionRecords& r) {
    QStringList lines{
        QStringLiteral("# fareboard: what the settings file beside it has no field for.")};
    QStringList section;
    // Lines gather in section until close puts them under their heading, so each value must be
    // added before the close of its own section. The choice of branch is made at compile time
    // because QString::number does not accept a QString.
    auto line = [&](const char* key, const auto& value) {
        if (!value)
            return;
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*value)>, QString>)
            section << QLatin1String(key) + QLatin1Char('=') + escaped(*value);
        else
            section << QLatin1String(key) + QLatin1Char('=') + QString::number(*value);
    };
    // A section with no value is left out.
    auto close = [&](const char* name) {
        if (!section.isEmpty())
            lines << QLatin1Char('[') + QLatin1String(name) + QLatin1Char(']') << section;
        section.clear();
    };
    line("variant", r.voiceVariant);
    line("rate", r.voiceRate);
    line("pitch", r.voicePitch);
    line("volume", r.voiceVolume);
    close("voice");
    // The range is checked before the state is used as an index; a state outside it gets no line.
    if (r.backlight && *r.backlight >= 0 && *r.backlight <= 2)
        section << QStringLiteral("backlight=") + QLatin1String(kBacklights[*r.backlight]);
    line("company", r.company);
    close("console");
    if (r.scale && *r.scale >= 1 && *r.scale <= 3)
        line("scale", r.scale);
    close("display");
    if (r.replayLead && *r.replayLead >= 0 && *r.replayLead <= 3600)
        line("lead", r.replayLead);
    close("replay");
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

CompanionRecords decodeCompanion(QByteArrayView bytes) {
    CompanionRecords r;
    QString section;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        // Trimming also takes the carriage return that a file with CRLF line ends leaves after the
        // split.
        const QString text = raw.trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')) ||
            text.startsWith(QLatin1Char(';')))
            continue;
        if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'))) {
            section = text.mid(1, text.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        // The first "=" divides the line, so a value may contain more of them. A line that starts
        // with "=" has no key and is skipped.
        if (equals <= 0)
            continue;
        const QString key = section + QLatin1Char('/') + text.left(equals).trimmed();
        const QString value = unescaped(text.mid(equals + 1).trimmed());
        // When a key occurs twice the last valid value wins; an invalid repeat leaves the earlier
        // one standing.
        if (key == QLatin1String("voice/variant")) {
            if (isVoiceVariant(value))
                r.voiceVariant = value;
        } else if (key == QLatin1String("voice/rate")) {
            if (const auto n = number(value, 80, 450))
                r.voiceRate = n;
        } else if (key == QLatin1String("voice/pitch")) {
            if (const auto n = number(value, 0, 100))
                r.voicePitch = n;
        } else if (key == QLatin1String("voice/volume")) {
            if (const auto n = number(value, 0, 200))
                r.voiceVolume = n;
        } else if (key == QLatin1String("console/backlight")) {
            for (int s = 0; s < 3; ++s) {
                if (value == QLatin1String(kBacklights[s]))
                    r.backlight = s;
            }
        } else if (key == QLatin1String("console/company")) {
            if (!value.isEmpty())
                r.company = value;
        } else if (key == QLatin1String("display/scale")) {
            if (const auto n = number(value, 1, 3))
                r.scale = n;
        } else if (key == QLatin1String("replay/lead")) {
            if (const auto n = number(value, 0, 3600))
                r.replayLead = n;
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
