/*
 * Turns announcement bytes into records and records back into bytes. Reading runs from
 * readTapeFile, which fetches the bytes and maps file failures to a status, to parseTape, which
 * cuts lines and values with the shared helpers of TextLines and stops at the first bad line.
 * encodeTape goes the other way: it builds the whole output aside and hands it over once no record
 * has failed.
 */
#include "faredata/TapeFile.h"

#include "faredata/Hy3File.h"
#include "reslib/Cp932.h"
#include "reslib/OrdinaryFile.h"

namespace DataIo {

namespace {

TapeStatus statusOf(CsvSplitError error) {
    switch (error) {
    case CsvSplitError::None:
        break;
    case CsvSplitError::UnclosedQuote:
        return TapeStatus::UnclosedQuote;
    case CsvSplitError::TextAfterQuote:
        return TapeStatus::TextAfterQuote;
    case CsvSplitError::StrayQuote:
        return TapeStatus::StrayQuote;
    }
    return TapeStatus::Ok;
}

} // namespace

TapeData parseTape(QByteArrayView bytes) {
    TapeData d;
    const QList<QByteArrayView> lines = splitLines(bytes);
    d.lines = lines.size();
    if (lines.isEmpty()) {
        d.status = TapeStatus::NoLines;
        return d;
    }
    d.records.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype lineNo = i + 1;
        // Stamps the fault on `d` and returns a copy of it, so the records of the lines before
        // stay in the result.
        auto fail = [&](TapeStatus status, qsizetype field) {
            d.status = status;
            d.line = lineNo;
            d.field = field;
            return d;
        };
        const CsvSplit split = splitCsvLine(lines[i]);
        if (!split.ok())
            return fail(statusOf(split.error), split.badField);
        // A blank line arrives here as one empty value, so it fails with `values` 1 instead of
        // being skipped.
        if (split.fields.size() != kTapeValues) {
            d.values = split.fields.size();
            return fail(TapeStatus::WrongValueCount, 0);
        }
        TapeRecord rec;
        qint16* const flags[] = {&rec.StepFlag, &rec.SoundFlag};
        // The flags are read before the text, so a line that fails on a number is not also noted
        // in badTextLines. SoundFlag is f = 2: written through flags[1], reported as value 3 when
        // bad.
        for (int f = 1; f < kTapeValues; ++f) {
            const Int16Error error = parseInt16(reslib::fromCp932(split.fields[f]), *flags[f - 1]);
            if (error != Int16Error::None) {
                d.numberError = error;
                return fail(TapeStatus::BadNumber, f + 1);
            }
        }
        rec.Text = reslib::fromCp932(split.fields[0]);
        if (!isValidCp932(split.fields[0], rec.Text))
            d.badTextLines.append(lineNo);
        d.records.append(std::move(rec));
    }
    return d;
}

TapeData readTapeFile(const QString& path) {
    const reslib::FileBytes file = reslib::readOrdinaryFile(path, kMaxTapeBytes);
    if (file.ok()) {
        TapeData d = parseTape(file.bytes);
        // parseTape starts from a fresh TapeData and knows nothing of the file, so the size is
        // added after it returns.
        d.fileBytes = file.size;
        return d;
    }
    TapeData d;
    d.fileBytes = file.size;
    d.systemError = file.systemError;
    switch (file.status) {
    case reslib::FileReadStatus::Ok:
    case reslib::FileReadStatus::Missing:
        d.status = TapeStatus::Missing;
        break;
    case reslib::FileReadStatus::NotOrdinary:
        d.status = TapeStatus::NotOrdinary;
        break;
    case reslib::FileReadStatus::Unreadable:
        d.status = TapeStatus::Unreadable;
        break;
    case reslib::FileReadStatus::TooLarge:
        d.status = TapeStatus::TooLarge;
        break;
    }
    return d;
}

TapeWriteResult encodeTape(const QList<TapeRecord>& records, QByteArray& out) {
    TapeWriteResult result;
    if (records.isEmpty()) {
        result.error = TapeWriteError::NoRecords;
        return result;
    }
    QByteArray bytes;
    for (qsizetype k = 0; k < records.size(); ++k) {
        const TapeRecord& rec = records[k];
        // LF is tested first, so a text with both faults is reported as LineFeedInText.
        if (rec.Text.contains(QLatin1Char('\n')))
            result.error = TapeWriteError::LineFeedInText;
        else if (!isCp932Encodable(rec.Text))
            result.error = TapeWriteError::TextNotEncodable;
        if (!result.ok()) {
            result.record = k + 1;
            return result;
        }
        bytes += reslib::toCp932(enclosedInQuotes(rec.Text));
        bytes += ',' + QByteArray::number(rec.StepFlag) + ',' + QByteArray::number(rec.SoundFlag);
        bytes += "\r\n";
    }
    out = std::move(bytes);
    return result;
}

} // namespace DataIo
