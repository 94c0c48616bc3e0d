#pragma once
// realtime/: the live position of a real bus from its operator's GTFS-Realtime feed. This
// folder owns decoding a feed's FeedMessage into plain records (this header; the protocol
// buffer types stay inside RealtimeDecode.cpp), the sources that hand out snapshots (a file,
// a folder of recorded snapshots played on the program's clock: FeedSource.h; a URL fetched
// with Qt Network: HttpFeedSource.h), and where the bus is on the route's trip and which bus
// to follow (LivePosition.h). It calls only the core below it (faredata/'s trip file and
// timetable, reslib/'s files and clock), the protocol buffer library and Qt Network; the
// ride's live follow (ride/LiveFollow.h) calls LivePosition.h.
//
// The feed is outside input: its size and its number of entities are bounded before it is
// decoded, its ids are bounded in length, and its texts are only ever compared with the
// route's ids, never used as a path, a command or a format.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace realtime {

inline constexpr qint64 kMaxFeedBytes = 8 * 1024 * 1024;
inline constexpr int kMaxFeedEntities = 20000;
inline constexpr int kMaxStopTimeUpdates = 1000; // of one trip; a route has at most 301 stops
inline constexpr int kMaxIdBytes = 255;

// A trip as the feed names it (TripDescriptor). Empty texts where not given.
struct TripRef {
    QString tripId, routeId;
    QString startTime; // HH:MM:SS
    QString startDate; // YYYYMMDD, the service day
    bool canceled = false;
};

// A vehicle as the feed names it (VehicleDescriptor).
struct VehicleRef {
    QString id, label;
};

// How the vehicle stands to its current stop (VehicleStopStatus, the same numbers).
enum class StopStatus { IncomingAt = 0, StoppedAt = 1, InTransitTo = 2 };

struct VehicleReport { // VehiclePosition
    QString entityId;
    TripRef trip;
    VehicleRef vehicle;
    bool hasPosition = false; // latitude and longitude both given and in range
    double latitude = 0, longitude = 0;
    bool hasStopSequence = false;
    quint32 stopSequence = 0; // current_stop_sequence
    StopStatus status = StopStatus::InTransitTo;
    QString stopId;       // stop_id
    qint64 timestamp = 0; // POSIX seconds, 0 when not given
};

struct StopTimeEvent {
    bool hasDelay = false, hasTime = false;
    qint32 delay = 0; // seconds later than the timetable
    qint64 time = 0;  // POSIX seconds
    bool given() const { return hasDelay || hasTime; }
};

enum class StopRelationship { Scheduled = 0, Skipped = 1, NoData = 2, Unscheduled = 3 };

struct StopTimeUpdate {
    bool hasSequence = false;
    quint32 sequence = 0;
    QString stopId;
    StopTimeEvent arrival, departure;
    StopRelationship relationship = StopRelationship::Scheduled;
};

struct TripReport { // TripUpdate
    QString entityId;
    TripRef trip;
    VehicleRef vehicle;
    QList<StopTimeUpdate> updates; // in the feed's order, which is stop_sequence order
    bool hasDelay = false;
    qint32 delay = 0;
    qint64 timestamp = 0;
};

// One FeedMessage.
struct Snapshot {
    qint64 timestamp = 0; // the header's, POSIX seconds
    bool differential = false;
    QList<VehicleReport> vehicles;
    QList<TripReport> trips;
    int skippedEntities = 0; // deleted, empty, or with an id beyond kMaxIdBytes
};

enum class DecodeStatus {
    Ok,
    TooLarge,        // more than kMaxFeedBytes
    NotAFeed,        // not a protocol buffer message, or cut short
    NoHeader,        // a message, but without a header giving a version: not a FeedMessage
    TooManyEntities, // more than kMaxFeedEntities
    TooManyUpdates,  // a TripUpdate with more than kMaxStopTimeUpdates
};

struct Decoded {
    DecodeStatus status = DecodeStatus::Ok;
    Snapshot snapshot; // when Ok
    qint64 size = 0;   // bytes given
    bool ok() const { return status == DecodeStatus::Ok; }
};

// Decodes one FeedMessage. The size and the number of entities are checked on the message's
// own framing before anything is decoded, so that a hostile message never makes the decoder
// allocate for more than the limits.
Decoded decodeFeed(QByteArrayView bytes);

// What is wrong, for a message: "not a GTFS-Realtime FeedMessage (...)".
QString decodeProblem(const Decoded& decoded);

} // namespace realtime
