// to-tape: an announcement file from its UTF-8 source. The program reads announcement
// files in code page 932 with CR LF line ends, three values a line; the source is easier to
// keep in UTF-8, so it is checked and converted here.
#include "Commands.h"

#include "faredata/FareCsv.h"
#include "faredata/Hy3File.h"
#include "reslib/Cp932.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace fareboard_data {

namespace {

const char* const kTapeFields[] = {"Text", "StepFlag", "SoundFlag"};

bool parseFlag(const QString& text, qint16& value) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || v < -32768 || v > 32767)
        return false;
    value = qint16(v);
    return true;
}

} // namespace

int toTape(const QString& sourcePath, const QString& tapePath, QTextStream& err) {
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        err << sourcePath << ": error: cannot read: " << file.errorString() << '\n';
        return 1;
    }
    QByteArray text = file.readAll();
    file.close();
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);

    QStringList errors;
    auto problem = [&](int line, int field, const QString& message) {
        QString where = QStringLiteral("%1:%2: ").arg(sourcePath).arg(line);
        if (field > 0)
            where += QStringLiteral("field %1 (%2): ").arg(field).arg(kTapeFields[field - 1]);
        errors << where + message;
    };

    QByteArray tape;
    int announcements = 0;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i + 1);
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        QList<QByteArray> raw;
        int badField = 0;
        QString message;
        if (!DataIo::splitCsvLine(line, raw, badField, message)) {
            problem(lineNo, std::min(badField, 3), message);
            continue;
        }
        if (raw.size() != 3) {
            problem(lineNo, 0,
                    QStringLiteral("%1 values; an announcement is Text,StepFlag,SoundFlag")
                        .arg(raw.size()));
            continue;
        }
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString words = decoder(raw[0]);
        bool good = true;
        if (decoder.hasError()) {
            problem(lineNo, 1, QStringLiteral("not valid UTF-8"));
            good = false;
        } else if (words.contains(QLatin1Char('"'))) {
            problem(lineNo, 1, QStringLiteral("a double quote cannot be read back"));
            good = false;
        } else if (!DataIo::isCp932Encodable(words)) {
            problem(lineNo, 1, QStringLiteral("has a character without a code page 932 form"));
            good = false;
        }
        qint16 flags[2] = {0, 0};
        for (int f = 1; f <= 2; ++f)
            if (!parseFlag(QString::fromUtf8(raw[f]), flags[f - 1])) {
                problem(lineNo, f + 1,
                        QStringLiteral("\"%1\" is not a whole number in -32768..32767")
                            .arg(QString::fromUtf8(raw[f]).trimmed()));
                good = false;
            }
        if (!good)
            continue;
        ++announcements;
        tape += '"' + reslib::toCp932(words) + "\"," + QByteArray::number(flags[0]) + ',' +
                QByteArray::number(flags[1]) + "\r\n";
    }
    if (errors.isEmpty() && announcements == 0)
        errors << sourcePath + QStringLiteral(": error: no announcement lines");
    if (!errors.isEmpty()) {
        for (const QString& e : errors)
            err << e << '\n';
        return 1;
    }
    QSaveFile out(tapePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(tape) != tape.size() || !out.commit()) {
        err << tapePath << ": error: cannot write: " << out.errorString() << '\n';
        out.cancelWriting();
        return 1;
    }
    return 0;
}

} // namespace fareboard_data
