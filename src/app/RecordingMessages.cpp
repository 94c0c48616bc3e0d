/*
 * Reduces messages meant for a person to one log line: tell() and ask() share give(), which writes
 * the first and drops the rest.
 */
#include "app/RecordingMessages.h"

#include "app/RecordLog.h"

#include <QRegularExpression>

QString RecordingMessages::lineFor(const UserMessage& message) {
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    // For file "a.csv", "Bad row\r\n\r\nStopped" becomes "a.csv: Bad row Stopped"; skipping empty
    // parts avoids double spaces.
    const QString text =
        message.text.split(breaks, Qt::SkipEmptyParts).join(QLatin1Char(' ')).trimmed();
    if (message.file.isEmpty() || text.contains(message.file))
        return text;
    return message.file + QStringLiteral(": ") + text;
}

void RecordingMessages::give(const UserMessage& message) {
    if (m_given)
        return;
    m_given = true;
    qCWarning(lcRecord, "%s", qUtf8Printable(lineFor(message)));
}

void RecordingMessages::tell(const UserMessage& message, QWidget*) {
    give(message);
}

bool RecordingMessages::ask(const UserMessage& message, QWidget*) {
    give(message);
    return false;
}
