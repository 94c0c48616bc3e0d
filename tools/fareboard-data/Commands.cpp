/*
 * Converts a route between CSV and a binary fare data file with a timetable and an English file
 * beside it, and checks either form. Input is read whole and inspected into a Report: its errors
 * keep the converters from writing, while its warnings are printed and leave the exit status
 * alone. finish() prints a Report and turns it into 0 or 1; the converters return 2 when an output
 * turns out to be one of the inputs. Outputs are written one by one or through a batch, whose
 * folder sync is reported by finishOutputs() after the last write.
 */
#include "Commands.h"

#include "faredata/EnglishFile.h"
#include "faredata/FareCsv.h"
#include "faredata/Hy3File.h"
#include "faredata/TimetableFile.h"
#include "reslib/OrdinaryFile.h"
#include "reslib/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>
#include <utility>

namespace fareboard_data {

namespace {

using DataIo::Hy3Data;
using DataIo::Hy3Status;
using DataIo::StopRecord;

// 64 MiB, 67,108,864 bytes. The product is computed as int before it is widened, so a limit of 2
// GiB or more would need a qint64 factor.
constexpr qint64 kMaxCsvBytes = 64 * 1024 * 1024;

// Both lists hold finished lines, with the file's name already in them, so that finish() only has
// to print them.
struct Report {
    QStringList errors;
    QStringList warnings;
};

// The whole of a text input file, or an error naming it. Only an ordinary file is opened: a
// FIFO given by mistake would otherwise wait for a writer for ever.
bool readInput(const QString& path, QByteArray& bytes, QTextStream& err) {
    const reslib::FileBytes file = reslib::readOrdinaryFile(path, kMaxCsvBytes);
    // `bytes` is assigned on Ok alone; after a failure the caller's array is as it was and the
    // error has been printed, so callers only return or go on to the next file.
    switch (file.status) {
    case reslib::FileReadStatus::Ok:
        bytes = file.bytes;
        return true;
    case reslib::FileReadStatus::TooLarge:
        err << path << ": error: " << file.size << " bytes, more than any route needs\n";
        return false;
    case reslib::FileReadStatus::NotOrdinary:
        err << path << ": error: cannot read: not an ordinary file\n";
        return false;
    // These two leave the switch for the general message below, which takes its reason from the
    // reader's result.
    case reslib::FileReadStatus::Missing:
    case reslib::FileReadStatus::Unreadable:
        break;
    }
    err << path << ": error: cannot read: " << reslib::fileReadProblem(file, kMaxCsvBytes) << '\n';
    return false;
}

// What Reset will make of a route of `count` stops.
void routeWarnings(const QString& file, int count, Report& report) {
    // Two stops are the fewest that give a section: 1..2 - 1 is the single section 1. Shorter
    // routes are warnings, not errors, so they can still be converted.
    if (count == 0)
        report.warnings << file + QStringLiteral(": warning: no stops; Reset refuses the route "
                                                 "as not registered");
    else if (count == 1)
        report.warnings << file + QStringLiteral(": warning: one stop; no section can be "
                                                 "entered (sections run 1..stops - 1)");
}

// `record` counts from 1 and must not be less. With three offsets known, record 3 takes
// recordOffsets[2]; record 4 has none and takes usedBytes, where the complete records end.
QString recordPlace(const QString& file, const Hy3Data& d, int record) {
    const qint64 offset =
        record - 1 < d.recordOffsets.size() ? d.recordOffsets[record - 1] : d.usedBytes;
    return QStringLiteral("%1: record %2 (byte %3)").arg(file).arg(record).arg(offset);
}

// Every problem of a binary fare data file.
Report inspectHy3(const QString& file, const Hy3Data& d) {
    Report r;
    // A file that cannot be read or whose count is out of range returns at once, with no records
    // worth inspecting. A truncated one goes on, so that the names in its complete records are
    // checked in the same run.
    switch (d.status) {
    case Hy3Status::Missing:
    case Hy3Status::Unreadable:
        r.errors << QStringLiteral("%1: error: cannot read: %2").arg(file, d.systemError);
        return r;
    case Hy3Status::CountOutOfRange:
        r.errors << QStringLiteral("%1: byte 0: error: stop count %2 is outside 0..%3")
                        .arg(file)
                        .arg(d.count)
                        .arg(DataIo::kRowCount);
        return r;
    case Hy3Status::Truncated:
        // The stop count takes the first two bytes, so a shorter file has no record to name.
        // Otherwise the bytes left are those past the complete records: 100 bytes with 90 used
        // leave 10.
        if (d.fileBytes < 2)
            r.errors << QStringLiteral("%1: byte 0: error: the file ends inside the stop "
                                       "count (%2 byte)")
                            .arg(file)
                            .arg(d.fileBytes);
        else
            r.errors << QStringLiteral("%1: error: the file ends inside this record (%2 bytes "
                                       "left); the count says %3 stops, %4 are complete")
                            .arg(recordPlace(file, d, d.truncatedRecord))
                            .arg(d.fileBytes - d.usedBytes)
                            .arg(d.count)
                            .arg(d.stops.size());
        break;
    case Hy3Status::Ok:
        break;
    }
    for (int k : d.badNameRecords)
        r.errors << QStringLiteral("%1: field StopName: error: not valid code page 932")
                        .arg(recordPlace(file, d, k));
    // k counts from 1 to match badNameRecords and recordPlace(), hence stops[k - 1]. A name that
    // did not decode has its error already and is skipped, or it could be reported twice.
    for (int k = 1; k <= int(d.stops.size()); ++k) {
        if (d.badNameRecords.contains(k))
            continue;
        const QString problem = DataIo::stopNameProblem(d.stops[k - 1].StopName);
        if (!problem.isEmpty())
            r.errors << QStringLiteral("%1: field StopName: error: %2")
                            .arg(recordPlace(file, d, k), problem);
    }
    // Advice about the length of the route and the bytes after it makes sense only when the file
    // was read to its last record; in a truncated file the count promises more than is there.
    if (d.ok()) {
        routeWarnings(file, d.count, r);
        if (d.fileBytes > d.usedBytes)
            r.warnings << QStringLiteral("%1: byte %2: warning: %3 bytes after the last "
                                         "record are ignored")
                              .arg(file)
                              .arg(d.usedBytes)
                              .arg(d.fileBytes - d.usedBytes);
    }
    return r;
}

// Only errors decide the result: a report with three warnings and no error gives 0. The flush puts
// the lines out before the caller goes on, which matters to check(), as it writes to two streams
// in turn.
int finish(const Report& r, QTextStream& err) {
    for (const QString& e : r.errors)
        err << e << '\n';
    for (const QString& w : r.warnings)
        err << w << '\n';
    err.flush();
    return r.errors.isEmpty() ? 0 : 1;
}

Report inspectCsv(const QString& file, const DataIo::FareCsvData& csv) {
    Report r;
    for (const DataIo::CsvProblem& p : csv.problems)
        r.errors << p.format(file);
    // A CSV that ok() refuses gets its problems only, so that rows lost to errors are not also
    // reported as a route without stops.
    if (csv.ok())
        routeWarnings(file, int(csv.stops.size()), r);
    return r;
}

// The timetable beside the fare data file `hy3Path` of `stopCount` stops: none when there is
// no file; otherwise its times in `times`, or the errors of a file that does not read or
// does not fit the route.
Report inspectTimetable(const QString& hy3Path, qsizetype stopCount,
                        QList<DataIo::TimetableStop>* times = nullptr) {
    Report r;
    const QString path = DataIo::timetablePathFor(hy3Path);
    const DataIo::TimetableData t = DataIo::readTimetableFile(path);
    // Both tests must agree before the file counts as absent, which is no error. A Missing status
    // with something at the path goes on to the checks below.
    if (t.status == DataIo::TimetableStatus::Missing && !QFileInfo::exists(path))
        return r;
    // `times` is filled only when the file reads and has one entry for each stop; in the other
    // cases the caller's list is untouched, and toCsv() and check() rely on it staying empty.
    if (!t.ok())
        r.errors << QStringLiteral("%1: error: %2").arg(path, DataIo::timetableProblem(t));
    else if (t.stops.size() != stopCount)
        r.errors << QStringLiteral("%1: error: the times of %2 stops, but %3 has %4")
                        .arg(path)
                        .arg(t.stops.size())
                        .arg(hy3Path)
                        .arg(stopCount);
    else if (times)
        *times = t.stops;
    return r;
}

// The English file beside the fare data file `hy3Path` of `stopCount` stops: none when there
// is no file; otherwise what it holds in `english`, or the errors of a file that does not read
// or does not fit the route.
Report inspectEnglish(const QString& hy3Path, qsizetype stopCount,
                      DataIo::RouteEnglish* english = nullptr) {
    Report r;
    const QString path = DataIo::englishPathFor(hy3Path);
    const DataIo::EnglishData e = DataIo::readEnglishFile(path);
    if (e.status == DataIo::EnglishStatus::Missing && !QFileInfo::exists(path))
        return r;
    // Only the number of names is compared with the route; the Line records are passed on as read.
    // As with the timetable, `english` is untouched unless both tests pass.
    if (!e.ok())
        r.errors << QStringLiteral("%1: error: %2").arg(path, DataIo::englishProblem(e));
    else if (e.english.names.size() != stopCount)
        r.errors << QStringLiteral("%1: error: the English names of %2 stops, but %3 has %4")
                        .arg(path)
                        .arg(e.english.names.size())
                        .arg(hy3Path)
                        .arg(stopCount);
    else if (english)
        *english = e.english;
    return r;
}

// Control characters become '?', so that a line feed or an escape in a name cannot break the
// listing or steer the terminal. The change is made on a copy; the stop keeps its name.
QString printable(const QString& name) {
    QString text = name;
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    return text;
}

// Each stop, with its English name when `english` gives one.
void listStops(const QList<StopRecord>& stops, const QStringList& english, QTextStream& out) {
    for (qsizetype k = 0; k < stops.size(); ++k) {
        // The name is the last argument put in: a name that itself holds "%1" would otherwise be
        // filled in by a later arg().
        QString line = QStringLiteral("%1  ticket %2  %3")
                           .arg(k + 1, 3)
                           .arg(stops[k].TicketNo, 3)
                           .arg(printable(stops[k].StopName));
        // `english` may be empty or shorter than `stops`: value(k) gives an empty string past its
        // end, and so english[k] is reached only when it exists.
        if (!english.value(k).isEmpty())
            line += QStringLiteral("  / %1").arg(printable(english[k]));
        out << line << '\n';
    }
}

} // namespace

bool writeOutput(const QString& path, const QByteArray& bytes, QTextStream& err) {
    const reslib::SafeWriteResult written = reslib::writeFileSafely(path, bytes);
    if (!written.ok()) {
        err << path << ": error: cannot write: " << reslib::safeWriteProblem(written) << '\n';
        return false;
    }
    return true;
}

// The batch form reports a failed write like the form above, but the batch still needs
// finishOutputs() after its last file.
bool writeOutput(reslib::SafeWriteBatch& batch, const QString& path, const QByteArray& bytes,
                 QTextStream& err) {
    const reslib::SafeWriteResult written = batch.write(path, bytes);
    if (!written.ok()) {
        err << path << ": error: cannot write: " << reslib::safeWriteProblem(written) << '\n';
        return false;
    }
    return true;
}

bool finishOutputs(reslib::SafeWriteBatch& batch, QTextStream& err) {
    const reslib::SafeWriteResult synced = batch.finish();
    if (!synced.ok()) {
        // The batch has no single path to blame, so the line begins with what the result says it
        // saw.
        err << synced.seen
            << ": error: cannot sync the folder: " << reslib::safeWriteProblem(synced) << '\n';
        return false;
    }
    return true;
}

// Files are compared by device and inode, not by path, so another spelling, a hard link or a
// symbolic link to an input is recognised. Call it before anything is written; true means that the
// error has been printed and the caller must stop.
bool outputIsAnInput(const QStringList& inputs, const QStringList& outputs, QTextStream& err) {
    // Each file looked at once: a run of gtfs may write thousands of files of a feed of a dozen.
    QHash<std::pair<dev_t, ino_t>, QString> inputOf;
    for (const QString& input : inputs) {
        struct stat st {};
        // An input that cannot be looked at is left out here and is reported when it is read. Of
        // two inputs that are one file, the later path replaces the earlier and is the one named.
        if (::stat(QFile::encodeName(input).constData(), &st) == 0)
            inputOf.insert({st.st_dev, st.st_ino}, input);
    }
    for (const QString& output : outputs) {
        struct stat st {};
        // An output that does not exist yet cannot be an input.
        if (::stat(QFile::encodeName(output).constData(), &st) != 0)
            continue;
        const auto input = inputOf.constFind({st.st_dev, st.st_ino});
        if (input != inputOf.constEnd()) {
            err << output << ": error: is the input " << *input
                << " itself; give another file to write\n";
            return true;
        }
    }
    return false;
}

// All the outputs are encoded in memory before the first is written, so a fault found in the
// stops, the times or the names leaves the files on disk as they were. Keep new checks above the
// writes.
int toHy3(const QString& csvPath, const QString& hy3Path, QTextStream& err) {
    if (outputIsAnInput({csvPath}, {hy3Path}, err))
        return 2;
    QByteArray text;
    if (!readInput(csvPath, text, err))
        return 1;
    const DataIo::FareCsvData csv = DataIo::parseFareCsv(text);
    const Report r = inspectCsv(csvPath, csv);
    if (!r.errors.isEmpty())
        return finish(r, err);
    QByteArray bytes;
    const DataIo::Hy3WriteResult w = DataIo::encodeHy3(csv.stops, bytes);
    if (!w.ok()) {
        // parseFareCsv already refuses what the encoder refuses; this is a second guard.
        err << csvPath << ": error: stop " << w.record << " cannot be written\n";
        return 1;
    }
    // The times go to the timetable beside the fare data file; one there from before is left
    // as it is when the CSV has none.
    const QString timetablePath = DataIo::timetablePathFor(hy3Path);
    QByteArray timetable;
    // A CSV may have the time columns and no rows; there are no times to write then, and a
    // timetable from before is not replaced by an empty one.
    const bool timed = csv.hasTimes && !csv.stops.isEmpty();
    // This path is derived from hy3Path and was not in the first check. It is looked at only when
    // it will be written, since a file left alone cannot harm the input.
    if (timed && outputIsAnInput({csvPath}, {timetablePath}, err))
        return 2;
    if (timed && !DataIo::encodeTimetable(csv.times, timetable).ok()) {
        // parseFareCsv already refuses what the encoder refuses; this is a second guard.
        err << csvPath << ": error: the times cannot be written\n";
        return 1;
    }
    // The English names go to the English file beside it, whose Line records are kept: only
    // the names are replaced. One there from before is left as it is when the CSV has none.
    const QString englishPath = DataIo::englishPathFor(hy3Path);
    QByteArray englishBytes;
    const bool named = csv.hasEnglish && !csv.stops.isEmpty();
    if (named && outputIsAnInput({csvPath}, {englishPath}, err))
        return 2;
    if (named) {
        DataIo::RouteEnglish english;
        // The old file is read before it is replaced, because the CSV carries names but no Line
        // records. No old file means starting without lines; one that does not read stops the run,
        // as writing over it would lose them.
        const DataIo::EnglishData old = DataIo::readEnglishFile(englishPath);
        if (old.ok()) {
            english.lines = old.english.lines;
        } else if (old.status != DataIo::EnglishStatus::Missing || QFileInfo::exists(englishPath)) {
            err << englishPath << ": error: " << DataIo::englishProblem(old)
                << "; its Line records cannot be kept: mend or remove it, then run again\n";
            return 1;
        }
        english.names = csv.english;
        const DataIo::EnglishData encoded = DataIo::encodeEnglish(english, englishBytes);
        if (!encoded.ok()) {
            // parseFareCsv already refuses what the encoder refuses; this is a second guard.
            err << csvPath << ": error: the English names cannot be written: "
                << DataIo::englishProblem(encoded) << '\n';
            return 1;
        }
    }
    // The order is fare data, timetable, English file. The first failure stops the rest, but files
    // written before it stay: if the timetable fails, the new fare data file is already in place.
    if (!writeOutput(hy3Path, bytes, err) ||
        (timed && !writeOutput(timetablePath, timetable, err)) ||
        (named && !writeOutput(englishPath, englishBytes, err)))
        return 1;
    Report done = r;
    // Since this run did not write the timetable, one found here is older than the fare data just
    // written and may no longer match it.
    if (!timed && QFileInfo::exists(timetablePath))
        done.warnings << QStringLiteral("%1: warning: %2 has no times (no Arrival,Departure "
                                        "columns); the timetable there is from before and is "
                                        "left as it is")
                             .arg(timetablePath, csvPath);
    if (!named && QFileInfo::exists(englishPath))
        done.warnings << QStringLiteral("%1: warning: %2 has no English names (no English "
                                        "column); the English file there is from before and is "
                                        "left as it is")
                             .arg(englishPath, csvPath);
    return finish(done, err);
}

int toCsv(const QString& hy3Path, const QString& csvPath, QTextStream& err) {
    // The two files beside the fare data are inputs as well, so a CSV path naming either of them
    // is refused before it could overwrite what is about to be read.
    if (outputIsAnInput(
            {hy3Path, DataIo::timetablePathFor(hy3Path), DataIo::englishPathFor(hy3Path)},
            {csvPath}, err))
        return 2;
    const Hy3Data d = DataIo::readHy3File(hy3Path);
    Report r = inspectHy3(hy3Path, d);
    // The times of the timetable beside it, when there is one, become the CSV's columns.
    QList<DataIo::TimetableStop> times;
    // The timetable is compared with the number of stops read, so it waits for a fare data file
    // without errors: one cut off after 5 of 8 stops would make a correct timetable of 8 look
    // wrong.
    if (r.errors.isEmpty())
        r.errors << inspectTimetable(hy3Path, d.stops.size(), &times).errors;
    if (!r.errors.isEmpty())
        return finish(r, err);
    // The names of an English file of as many stops become the English column; one that does
    // not fit is left out with a warning (to-hy3 of a CSV without the column leaves it as it
    // is).
    DataIo::RouteEnglish english;
    // The error becomes a warning by its text: "x: error: y" turns into "x: warning: y; the CSV
    // has no English column". The copy is needed because replace() changes the string in place.
    // `english` stays empty then, and the CSV is written without names.
    for (const QString& problem : inspectEnglish(hy3Path, d.stops.size(), &english).errors)
        r.warnings << QString(problem).replace(QStringLiteral(": error: "),
                                               QStringLiteral(": warning: ")) +
                          QStringLiteral("; the CSV has no English column");
    if (!writeOutput(csvPath, DataIo::formatFareCsv(d.stops, times, english.names), err))
        return 1;
    return finish(r, err);
}

// Each path is judged by itself: a failure sets the status to 1 and the loop goes on, so that one
// run reports on all the files.
int check(const QStringList& paths, QTextStream& out, QTextStream& err) {
    int status = 0;
    for (const QString& path : paths) {
        Report r;
        QList<StopRecord> stops;
        QStringList english;
        QString summary, timesSummary, englishSummary;
        // The ending alone chooses the reader, in either case: ROUTE.CSV is read as text, and a
        // path with another ending as binary fare data.
        if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
            QByteArray text;
            if (!readInput(path, text, err)) {
                status = 1;
                continue;
            }
            const DataIo::FareCsvData csv = DataIo::parseFareCsv(text);
            r = inspectCsv(path, csv);
            stops = csv.stops;
            english = csv.english;
            summary = QStringLiteral("%1: %2 stops (CSV)").arg(path).arg(stops.size());
        } else {
            const Hy3Data d = DataIo::readHy3File(path);
            r = inspectHy3(path, d);
            stops = d.stops;
            QList<DataIo::TimetableStop> times;
            if (d.ok()) {
                r.errors << inspectTimetable(path, d.stops.size(), &times).errors;
                // The list is empty when there is no timetable or it had errors; first() and
                // last() need at least one entry.
                if (!times.isEmpty())
                    timesSummary = QStringLiteral("%1: the times of %2 stops, %3 to %4")
                                       .arg(DataIo::timetablePathFor(path))
                                       .arg(times.size())
                                       .arg(DataIo::formatTimetableTime(times.first().departure),
                                            DataIo::formatTimetableTime(times.last().arrival));
                DataIo::RouteEnglish e;
                const QString englishPath = DataIo::englishPathFor(path);
                // Here a bad English file remains an error and fails the check, whereas toCsv()
                // can do without it and only warns.
                r.errors << inspectEnglish(path, d.stops.size(), &e).errors;
                english = e.names;
                // count(QString()) counts the empty names, because a null QString equals an empty
                // one: for "A", "", "B" it gives 1.
                if (!e.names.isEmpty())
                    englishSummary = QStringLiteral("%1: the English names of %2 stops (%3 "
                                                    "without one), %4 announcement lines")
                                         .arg(englishPath)
                                         .arg(e.names.size())
                                         .arg(e.names.count(QString()))
                                         .arg(e.lines.size());
            }
            // A file that could not be read has no summary, and so nothing goes to `out` for it.
            // For a truncated one the summary gives the count the file claims, say 8, while the
            // list below shows only the complete stops, say 5.
            summary = d.status == Hy3Status::Missing || d.status == Hy3Status::Unreadable
                          ? QString()
                          : QStringLiteral("%1: %2 stops, %3 bytes")
                                .arg(path)
                                .arg(d.count)
                                .arg(d.fileBytes);
        }
        if (!summary.isEmpty()) {
            out << summary << '\n';
            listStops(stops, english, out);
            if (!timesSummary.isEmpty())
                out << timesSummary << '\n';
            if (!englishSummary.isEmpty())
                out << englishSummary << '\n';
            // The listing is flushed before finish() writes to `err`, so that on a shared terminal
            // a file's messages follow its own listing.
            out.flush();
        }
        // The status is only ever raised: a good file after a bad one does not set it back to 0.
        if (finish(r, err) != 0)
            status = 1;
    }
    return status;
}

} // namespace fareboard_data
