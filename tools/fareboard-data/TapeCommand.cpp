// to-tape: an announcement file from its UTF-8 source. The program reads announcement
// files in code page 932 with CR LF line ends, three values a line; the source is easier to
// keep in UTF-8, so it is checked and converted here.
#include "Commands.h"

#include "faredata/FareCsv.h"
#include "faredata/Hy3File.h"
#include "faredata/TextLines.h"
#include "reslib/Cp932.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace fareboard_data {

namespace {

const char* const kTapeFields[] = {"Text", "StepFlag", "SoundFlag"};

} // namespace

int toTape(const QString& sourcePath, const QString& tapePath, QTextStream& err) {
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        err << sourcePath << ": error: cannot read: " << file.errorString() << '\n';
        return 1;
    }
    const QByteArray text = file.readAll();
    file.close();

    QStringList errors;
    auto problem = [&](int line, int field, const QString& message) {
        QString where = QStringLiteral("%1:%2: ").arg(sourcePath).arg(line);
        if (field > 0)
            where += QStringLiteral("field %1 (%2): ").arg(field).arg(kTapeFields[field - 1]);
        errors << where + message;
    };

    QByteArray tape;
    int announcements = 0;
    const QList<QByteArrayView> lines = DataIo::splitLines(DataIo::withoutUtf8Bom(text));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i + 1);
        const QByteArrayView line = lines[i];
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const DataIo::CsvSplit split = DataIo::splitCsvLine(line);
        if (!split.ok()) {
            problem(lineNo, int(std::min<qsizetype>(split.badField, 3)),
                    DataIo::csvSplitMessage(split.error));
            continue;
        }
        const QList<QByteArray>& raw = split.fields;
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
        for (int f = 1; f <= 2; ++f) {
            const QString value = QString::fromUtf8(raw[f]);
            if (DataIo::parseInt16(value, flags[f - 1]) != DataIo::Int16Error::None) {
                problem(lineNo, f + 1,
                        QStringLiteral("\"%1\" is not a whole number in -32768..32767")
                            .arg(value.trimmed()));
                good = false;
            }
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
