#pragma once
// The timetable file of one route ("<route>tt.csv", beside "<route>.hy3" in the fare data
// folder): the times of the trip the route was made from, one line a stop in the fare data's
// stop order, after a header line:
//
//   Arrival,Departure
//   ,06:55:00
//   06:57:00,06:57:30
//   ,
//   07:05:00,07:05:00
//   07:40:00,
//
// A time is H:MM:SS or HH:MM:SS, hours 0..99: past 24 on a trip that runs beyond midnight of
// its service day, as GTFS writes it. An empty value is a time not given (a stop that is not
// a timing point); the first stop's departure and the last stop's arrival are always given,
// no stop departs before it arrives, and no given time is earlier than one given before it.
// The file is ASCII; lines end in CR LF as the writer writes them (a bare LF is read too, the
// last line may lack its line end, and a UTF-8 byte order mark is skipped). No blank lines
// and no comments: line k + 1 is stop k. At most 301 stops.
//
// The reader works on the whole file in memory, checks that the path is an ordinary file of
// at most kMaxTimetableBytes before it opens it, and stops at the first fault. A route
// without the file works as one without a timetable.

#include "faredata/DataIo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace DataIo {

inline constexpr qint64 kMaxTimetableBytes = 64 * 1024; // 301 lines of two times, with room
inline constexpr int kNoTime = -1;                      // a time not given
inline constexpr int kMaxTimetableSeconds = 99 * 3600 + 59 * 60 + 59;

// The times of one stop, in seconds after midnight of the trip's service day.
struct TimetableStop {
    int arrival = kNoTime;
    int departure = kNoTime;

    bool operator==(const TimetableStop&) const = default;
};

// What is wrong with a list of stop times, whether read or about to be written.
enum class TimesFault {
    None,
    NoStops,           // not one stop
    TooManyStops,      // more than 301
    NoFirstDeparture,  // the first stop has no departure
    NoLastArrival,     // the last stop has no arrival
    OutOfRange,        // a time outside 0..99:59:59
    EarlierThanBefore, // a time earlier than the time given before it (the stop's own
                       // arrival, or a time of a stop before)
};

struct TimesCheck {
    TimesFault fault = TimesFault::None;
    int stop = 0;  // 1-based stop of the fault
    int field = 0; // 1 arrival, 2 departure; 0 for the list as a whole
    bool ok() const { return fault == TimesFault::None; }
};

TimesCheck checkTimes(const QList<TimetableStop>& stops);

enum class TimetableStatus {
    Ok,
    Missing,         // no ordinary file of that name (`systemError` says which)
    Unreadable,      // the file could not be opened or read
    TooLarge,        // more than kMaxTimetableBytes
    BadHeader,       // the first line is not "Arrival,Departure"
    WrongValueCount, // `line` holds `values` values, not two
    BadTime,         // value `field` of `line` is not a time H:MM:SS or HH:MM:SS
    BadTimes,        // the times break a rule of checkTimes: `times` says which
};

struct TimetableData {
    TimetableStatus status = TimetableStatus::Ok;
    QList<TimetableStop> stops; // the stops read, in file order
    qsizetype line = 0;         // 1-based line that failed (the header is line 1)
    qsizetype field = 0;        // 1-based value of `line` that failed
    qsizetype values = 0;       // values found on `line`, for WrongValueCount
    TimesCheck times;           // for BadTimes
    QString systemError;        // for Missing and Unreadable
    bool ok() const { return status == TimetableStatus::Ok; }
};

// "HH:MM:SS" or "H:MM:SS", hours 0..99, as seconds; kNoTime for an empty text; -2 for
// anything else.
int parseTimetableTime(QByteArrayView text);
// Seconds as "HH:MM:SS"; an empty text for kNoTime.
QString formatTimetableTime(int seconds);

// Reads a timetable file held in memory.
TimetableData parseTimetable(QByteArrayView bytes);
// Reads the file at `path`.
TimetableData readTimetableFile(const QString& path);

// The file bytes of `stops`, which parseTimetable reads back to the same stops; on a fault
// of checkTimes it returns that and leaves `out` unchanged.
TimesCheck encodeTimetable(const QList<TimetableStop>& stops, QByteArray& out);

// What is wrong, for a message: "line 5, value 2 (Departure): ..." or "...".
QString timetableProblem(const TimetableData& data);
QString timesProblem(const TimesCheck& check);

// The timetable file that goes with a fare data file: "dir/12.hy3" gives "dir/12tt.csv".
QString timetablePathFor(const QString& hy3Path);

} // namespace DataIo
