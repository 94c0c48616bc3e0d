// to-tape: an announcement file from its UTF-8 source. The source is read with the fare
// CSV's line and value rules (comments and blank lines allowed), checked line by line so
// that every problem is reported, and written by the core's encoder (TapeFile.h), the same
// format the program reads.
#include "Commands.h"

#include "faredata/FareCsv.h"
#include "faredata/Hy3File.h"
#include "faredata/TapeFile.h"
#include "faredata/TextLines.h"
#include "reslib/OrdinaryFile.h"

#include <QStringDecoder>

namespace fareboard_data {

namespace {

const char* const kTapeFields[] = {"Text", "StepFlag", "SoundFlag"};

} // namespace

int toTape(const QString& sourcePath, const QString& tapePath, QTextStream& err) {
    if (outputIsAnInput({sourcePath}, {tapePath}, err))
        return 2;
    // The source is read as the announcement file is: an ordinary file of a sane size.
    const reslib::FileBytes file = reslib::readOrdinaryFile(sourcePath, DataIo::kMaxTapeBytes);
    if (!file.ok()) {
        err << sourcePath << ": error: " << reslib::fileReadProblem(file, DataIo::kMaxTapeBytes)
            << '\n';
        return 1;
    }
    const QByteArray& text = file.bytes;

    QStringList errors;
    auto problem = [&](int line, int field, const QString& message) {
        QString where = QStringLiteral("%1:%2: ").arg(sourcePath).arg(line);
        if (field > 0)
            where += QStringLiteral("field %1 (%2): ").arg(field).arg(kTapeFields[field - 1]);
        errors << where + message;
    };

    QList<DataIo::TapeRecord> records;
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
            // The file format can carry a quote (written twice), but sources have always been
            // refused one; the check stays so that their messages do not change.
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
        records.append({words, flags[0], flags[1]});
    }
    QByteArray tape;
    if (errors.isEmpty()) {
        // The checks above leave the encoder only a source without announcements to refuse.
        const DataIo::TapeWriteResult written = DataIo::encodeTape(records, tape);
        if (written.error == DataIo::TapeWriteError::NoRecords)
            errors << sourcePath + QStringLiteral(": error: no announcement lines");
        else if (!written.ok())
            errors << QStringLiteral("%1: error: announcement %2 cannot be written")
                          .arg(sourcePath)
                          .arg(written.record);
        else if (tape.size() > DataIo::kMaxTapeBytes)
            errors << QStringLiteral("%1: error: the announcement file would be %2 bytes, more "
                                     "than the %3 the program reads")
                          .arg(sourcePath)
                          .arg(tape.size())
                          .arg(DataIo::kMaxTapeBytes);
    }
    if (!errors.isEmpty()) {
        for (const QString& e : errors)
            err << e << '\n';
        return 1;
    }
    return writeOutput(tapePath, tape, err) ? 0 : 1;
}

} // namespace fareboard_data
