/*
 * Reads, checks, writes and describes the stop times of a timetable file. Bytes pass from
 * readTimetableFile to parseTimetable, which turns each line into a stop and then gives the whole
 * list to checkTimes. encodeTimetable runs the same check before it writes, so reader and writer
 * hold to one set of rules. Faults travel as codes with 1-based positions, and timetableProblem
 * and timesProblem turn them into text at the end.
 */
#include "faredata/TimetableFile.h"

#include "faredata/TextLines.h"

#include <QFile>
#include <QFileInfo>

namespace DataIo {

namespace {

constexpr QByteArrayView kHeader = "Arrival,Departure";
// Must differ from kNoTime: an empty value is a valid "not given", while this one fails the line.
constexpr int kBadTime = -2;

const char* fieldName(qsizetype field) {
    return field == 1 ? "Arrival" : "Departure";
}

} // namespace

int parseTimetableTime(QByteArrayView text) {
    if (text.isEmpty())
        return kNoTime;
    // H:MM:SS or HH:MM:SS: digits only, so no sign, space or other form slips through.
    const qsizetype hourDigits = text.size() - 6;
    // Taking the hour's width from the length fixes where both colons belong: "7:05:00" has 7
    // characters, so one hour digit and colons at 1 and 4. The width is tested first, which keeps
    // the two index reads inside the text.
    if (hourDigits < 1 || hourDigits > 2 || text[hourDigits] != ':' || text[hourDigits + 3] != ':')
        return kBadTime;
    auto digits = [&](qsizetype from, qsizetype count, int& value) {
        value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int h = 0, m = 0, s = 0;
    if (!digits(0, hourDigits, h) || !digits(hourDigits + 1, 2, m) ||
        !digits(hourDigits + 4, 2, s) || m > 59 || s > 59)
        return kBadTime;
    // The hour may pass 23 and is not wrapped, so "27:50:00" gives 97200 + 3000 = 100200.
    return h * 3600 + m * 60 + s;
}

QString formatTimetableTime(int seconds) {
    if (seconds == kNoTime)
        return {};
    // Hours are not reduced modulo 24, so 100200 comes out as "27:50:00" again. A one-digit hour
    // gains a zero: "7:05:00" is written back as "07:05:00".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

TimesCheck checkTimes(const QList<TimetableStop>& stops) {
    if (stops.isEmpty())
        return {TimesFault::NoStops, 0, 0};
    if (stops.size() > kRowCount)
        return {TimesFault::TooManyStops, 0, 0};
    // The latest time given so far, carried across stops and across values not given. With a
    // departure of 06:57:30 at stop 2 and nothing at stop 3, an arrival of 06:57:00 at stop 4 is
    // still caught, as stop 4, field 1. Equal times pass, and the start value lies below any time
    // in range.
    int latest = kNoTime;
    for (qsizetype k = 0; k < stops.size(); ++k) {
        const int stop = int(k + 1);
        const int times[2] = {stops[k].arrival, stops[k].departure};
        for (int f = 0; f < 2; ++f) {
            if (times[f] == kNoTime)
                continue;
            // Tested before the order, so a negative time is reported as out of range and not as
            // earlier than the one before.
            if (times[f] < 0 || times[f] > kMaxTimetableSeconds)
                return {TimesFault::OutOfRange, stop, f + 1};
            if (times[f] < latest)
                return {TimesFault::EarlierThanBefore, stop, f + 1};
            latest = times[f];
        }
    }
    if (stops.first().departure == kNoTime)
        return {TimesFault::NoFirstDeparture, 1, 2};
    if (stops.last().arrival == kNoTime)
        return {TimesFault::NoLastArrival, int(stops.size()), 1};
    return {};
}

TimetableData parseTimetable(QByteArrayView bytes) {
    TimetableData d;
    const QList<QByteArrayView> lines = splitLines(withoutUtf8Bom(bytes));
    if (lines.isEmpty() || lines.first() != kHeader) {
        d.status = TimetableStatus::BadHeader;
        d.line = 1;
        return d;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        const qsizetype comma = line.indexOf(',');
        const qsizetype values = line.count(',') + 1;
        // Exactly one comma is needed for the two cuts below, which rely on `comma` being found. A
        // blank line counts as one value and fails here.
        if (values != 2) {
            d.status = TimetableStatus::WrongValueCount;
            d.line = i + 1;
            d.values = values;
            return d;
        }
        TimetableStop stop;
        const QByteArrayView texts[2] = {line.first(comma), line.sliced(comma + 1)};
        int* times[2] = {&stop.arrival, &stop.departure};
        for (int f = 0; f < 2; ++f) {
            *times[f] = parseTimetableTime(texts[f]);
            // Returns before the append, so `stops` holds just the stops of the lines before the
            // bad one.
            if (*times[f] == kBadTime) {
                d.status = TimetableStatus::BadTime;
                d.line = i + 1;
                d.field = f + 1;
                return d;
            }
        }
        d.stops.append(stop);
        if (d.stops.size() > kRowCount)
            break; // checkTimes says so; the rest need not be read
    }
    // A file with nothing but the header gets this far and fails as NoStops.
    d.times = checkTimes(d.stops);
    if (!d.times.ok()) {
        d.status = TimetableStatus::BadTimes;
        d.line = d.times.stop > 0 ? d.times.stop + 1 : 0;
        d.field = d.times.field;
    }
    return d;
}

TimetableData readTimetableFile(const QString& path) {
    TimetableData d;
    // Checked before opening: opening a FIFO blocks, and a link to a device never ends.
    const QFileInfo info(path);
    if (!info.isFile()) {
        d.status = TimetableStatus::Missing;
        d.systemError =
            info.exists() ? QStringLiteral("not an ordinary file") : QStringLiteral("no such file");
        return d;
    }
    if (info.size() > kMaxTimetableBytes) {
        d.status = TimetableStatus::TooLarge;
        return d;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        d.status = TimetableStatus::Unreadable;
        d.systemError = file.errorString();
        return d;
    }
    // One byte more than allowed tells a file that grew since it was looked at.
    const QByteArray bytes = file.read(kMaxTimetableBytes + 1);
    // A read that fails midway can still return bytes. Without this test they would be parsed as
    // if they were the whole file, and a cut at a line end could go unnoticed until the last
    // arrival is checked.
    if (file.error() != QFileDevice::NoError) {
        d.status = TimetableStatus::Unreadable;
        d.systemError = file.errorString();
        return d;
    }
    if (bytes.size() > kMaxTimetableBytes) {
        d.status = TimetableStatus::TooLarge;
        return d;
    }
    return parseTimetable(bytes);
}

TimesCheck encodeTimetable(const QList<TimetableStop>& stops, QByteArray& out) {
    // Checking first also protects the format: a time above 99:59:59 would be written with three
    // hour digits, which parseTimetableTime refuses.
    const TimesCheck check = checkTimes(stops);
    if (!check.ok())
        return check;
    QByteArray bytes = kHeader.toByteArray() + "\r\n";
    for (const TimetableStop& s : stops)
        bytes += formatTimetableTime(s.arrival).toLatin1() + ',' +
                 formatTimetableTime(s.departure).toLatin1() + "\r\n";
    out = std::move(bytes);
    return check;
}

QString timesProblem(const TimesCheck& c) {
    // Empty for a fault of the whole list, and also when timetableProblem sets the stop to 0 to
    // put its own line prefix there instead.
    const QString where =
        c.stop > 0
            ? QStringLiteral("stop %1, %2: ").arg(c.stop).arg(QLatin1String(fieldName(c.field)))
            : QString();
    switch (c.fault) {
    case TimesFault::None:
        return {};
    case TimesFault::NoStops:
        return QStringLiteral("no stops");
    case TimesFault::TooManyStops:
        return QStringLiteral("more than %1 stops").arg(kRowCount);
    case TimesFault::NoFirstDeparture:
        return where + QStringLiteral("the first stop has no departure time");
    case TimesFault::NoLastArrival:
        return where + QStringLiteral("the last stop has no arrival time");
    case TimesFault::OutOfRange:
        return where + QStringLiteral("the time is outside 00:00:00..99:59:59");
    case TimesFault::EarlierThanBefore:
        return where + QStringLiteral("the time is earlier than the one before it");
    }
    return {};
}

QString timetableProblem(const TimetableData& d) {
    const QString at = d.field > 0 ? QStringLiteral("line %1, value %2 (%3): ")
                                         .arg(d.line)
                                         .arg(d.field)
                                         .arg(QLatin1String(fieldName(d.field)))
                                   : QStringLiteral("line %1: ").arg(d.line);
    switch (d.status) {
    case TimetableStatus::Ok:
        return {};
    case TimetableStatus::Missing:
    case TimetableStatus::Unreadable:
        return QStringLiteral("cannot read: %1").arg(d.systemError);
    case TimetableStatus::TooLarge:
        return QStringLiteral("more than %1 bytes, more than any timetable needs")
            .arg(kMaxTimetableBytes);
    case TimetableStatus::BadHeader:
        return at + QStringLiteral("the header must be \"%1\"")
                        .arg(QLatin1String(kHeader.data(), kHeader.size()));
    case TimetableStatus::WrongValueCount:
        return at + QStringLiteral("%1 values, not 2 (Arrival,Departure)").arg(d.values);
    case TimetableStatus::BadTime:
        return at + QStringLiteral("not a time HH:MM:SS");
    case TimetableStatus::BadTimes: {
        TimesCheck c = d.times;
        c.stop = 0; // the line says where
        return (d.line > 0 ? at : QString()) + timesProblem(c);
    }
    }
    return {};
}

QString timetablePathFor(const QString& hy3Path) {
    QString base = hy3Path;
    // A path without the extension is kept whole: "dir/12" and "dir/12.HY3" both give
    // "dir/12tt.csv".
    if (base.endsWith(QLatin1String(".hy3"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral("tt.csv");
}

} // namespace DataIo
