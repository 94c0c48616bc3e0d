#pragma once
// The trip file of one route ("<route>tr.csv", beside "<route>.hy3"): what a live position
// feed is matched against. The import of a GTFS-JP trip writes it; a route without it works
// as before, only following a real bus needs it. UTF-8, one record a line, values split at
// commas as the fare CSV splits them (a value holding a comma or a double quote is quoted,
// its quotes doubled):
//
//   Trip,100310_weekday_1,100310,Asia/Tokyo,310,白鳥大橋線
//   Run,100310_weekday_1,06:55:00
//   Run,100310_weekday_2,07:55:00
//   Stop,1001_01,1,42.315012,140.973801
//   Stop,1002_01,2,,
//
// Line 1 is the trip: its trip_id, route_id, the agency's timezone (agency_timezone, an
// IANA name the times of the trip are in; files written before it was kept have none and are
// read as kDefaultTripTimeZone) and the route's route_short_name and route_long_name (each
// may be empty; written only when one is given, and files written before they were kept have
// none). Then the trips that run the same stops in the same order, the trip itself among them, each
// with its departure from the first stop (H:MM:SS or HH:MM:SS, hours 0..99, empty when the trip
// gives no times), earliest first. Then one Stop line a stop in the fare data's stop order: its
// stop_id, stop_sequence (0..4294967295, rising) and latitude and longitude in degrees (both empty
// when the feed gives none). Ids are 1..255 bytes without control characters. At most 5000 runs and
// 301 stops; no blank lines, no comments. Lines end in CR LF as the writer writes them (LF is read
// too), and a UTF-8 byte order mark is skipped.
//
// The reader checks that the path is an ordinary file of at most kMaxTripMatchBytes before it
// reads it, and stops at the first fault.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace DataIo {

inline constexpr qint64 kMaxTripMatchBytes = 1024 * 1024;
inline constexpr int kMaxTripMatchRuns = 5000;
inline constexpr int kMaxTripMatchIdBytes = 255;
inline constexpr int kMaxTripMatchNameBytes = 1000;
inline constexpr char kDefaultTripTimeZone[] = "Asia/Tokyo";

struct TripRun {
    QString tripId;
    int startSeconds = -1; // departure from the first stop after midnight, -1 when not given
    bool operator==(const TripRun&) const = default;
};

struct TripMatchStop {
    QString stopId;
    quint32 sequence = 0;
    bool hasPosition = false;
    double latitude = 0, longitude = 0; // degrees, when hasPosition
    bool operator==(const TripMatchStop&) const = default;
};

struct TripMatch {
    QString tripId;
    QString routeId;
    QString timeZone = QString::fromLatin1(kDefaultTripTimeZone); // IANA id
    QString routeShortName, routeLongName; // the route's names in its feed, empty when none
    QList<TripRun> runs;
    QList<TripMatchStop> stops;
    bool operator==(const TripMatch&) const = default;
    // The route's name as its feed gives it: the short name and the long one after it where
    // both are given, else the one given; empty when neither is.
    QString routeName() const;
    // The 0-based stop of stop_sequence `sequence`, or -1.
    int stopOfSequence(quint32 sequence) const;
    // The 0-based stop at or after `from` whose stop_id is `stopId`, or -1.
    int stopOfId(const QString& stopId, int from = 0) const;
};

enum class TripMatchStatus {
    Ok,
    Missing,      // no ordinary file of that name (`systemError` says which)
    Unreadable,   // it could not be opened or read
    TooLarge,     // more than kMaxTripMatchBytes
    BadQuoting,   // a quote out of place on `line`
    NotUtf8,      // `line` is not UTF-8
    WrongKind,    // `line` is not the record that belongs there (Trip first, Runs, Stops)
    WrongCount,   // `line` holds `values` values, not as many as its kind has
    BadId,        // value `field` of `line` is empty, too long or holds a control character
    BadTime,      // value `field` of `line` is not a time
    BadSequence,  // value `field` of `line` is not a stop_sequence, or not above the last one
    BadPosition,  // value `field` of `line` is not a latitude -90..90 or longitude -180..180,
                  // or only one of the two is given
    BadTimeZone,  // value `field` of `line` is not a timezone this system knows
    BadName,      // value `field` of `line` is longer than kMaxTripMatchNameBytes or holds a
                  // control character
    NoRuns,       // no Run line
    NoStops,      // no Stop line
    TooManyRuns,  // more than kMaxTripMatchRuns
    TooManyStops, // more than 301
};

struct TripMatchData {
    TripMatchStatus status = TripMatchStatus::Ok;
    TripMatch match;
    qsizetype line = 0;  // 1-based line of the fault
    qsizetype field = 0; // 1-based value of `line`
    qsizetype values = 0;
    QString systemError;
    bool ok() const { return status == TripMatchStatus::Ok; }
};

TripMatchData parseTripMatch(QByteArrayView bytes);
TripMatchData readTripMatchFile(const QString& path);

// The file bytes of `match`, which parseTripMatch reads back to the same match. When the
// match breaks a rule of the file, the status parseTripMatch would give (with `line` and
// `field` where it would be read) and `out` left unchanged.
TripMatchData encodeTripMatch(const TripMatch& match, QByteArray& out);

// What is wrong, for a message after the file's name.
QString tripMatchProblem(const TripMatchData& data);

// The trip file that goes with a fare data file: "dir/12.hy3" gives "dir/12tr.csv".
QString tripMatchPathFor(const QString& hy3Path);

} // namespace DataIo
