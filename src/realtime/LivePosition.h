#pragma once
// Where a real bus is on the route's trip, and which bus of a snapshot to follow: pure
// functions of a snapshot, the route's trip file (faredata/TripMatchFile.h), its timetable
// and the feed's present. The live follow calls them for each snapshot, and again between
// snapshots with the present moved on, so that a predicted departure steps the board on time.
//
// The stop the board shows is the one the bus stands at or goes to next: the board steps when
// the bus leaves a stop. A snapshot tells it, in this order of trust:
//   1. the bus's TripUpdate: each stop's predicted departure (its departure event, else its
//      arrival event), from the event's time or from its delay on the timetable's time; a delay
//      holds for the later stops until another is given, and stops with no event take it. The
//      stops before the first update are taken as passed (a feed lists the stops ahead). The
//      board shows the first stop not skipped whose predicted departure has not passed; a
//      TripUpdate that names no stop of the trip and gives no delay of its own tells nothing.
//   2. its VehiclePosition's current_stop_sequence: INCOMING_AT and IN_TRANSIT_TO k show k;
//      STOPPED_AT k shows k, standing there;
//   3. its stop_id, taken at or after the stop last shown where the trip has it twice;
//   4. its position: the nearest stretch of the trip between two stops, never one behind the
//      stop last shown; within kAtStopMeters of a stop the bus stands at it, beyond
//      kOffRouteMeters of every stretch it is not on the trip.
// The timetable's times are shifted by the difference of the bus's run and the route's trip
// (both in the trip file), stops without times taking times in proportion between the
// nearest given ones.

#include "faredata/TimetableFile.h"
#include "faredata/TripMatchFile.h"
#include "realtime/RealtimeFeed.h"

#include <QList>
#include <QTimeZone>

#include <optional>

namespace realtime {

inline constexpr double kAtStopMeters = 30;
inline constexpr double kOffRouteMeters = 1000;
inline constexpr qint64 kOldAfterSeconds = 180; // a report older than this is shown as old

// What tells where the bus is.
enum class Evidence { None, PredictedTimes, Delays, StopSequence, StopId, Position };

// One bus of a snapshot: its VehiclePosition and its TripUpdate, either of which may be
// missing, joined by the vehicle's id or else by its trip and service day.
struct Bus {
    VehicleRef vehicle;
    TripRef trip;
    std::optional<VehicleReport> position;
    std::optional<TripReport> update;
};

QList<Bus> busesOf(const Snapshot& snapshot);

struct RouteTrip {
    DataIo::TripMatch match;
    QList<DataIo::TimetableStop> times; // of match.tripId, in the trip's stop order; may be empty
    QTimeZone zone{9 * 3600};           // of the service days
};

struct Where {
    int stop = -1; // 0-based stop the board shows; -1 when the snapshot does not tell
    Evidence evidence = Evidence::None;
    bool standing = false; // at `stop` (the board steps once the bus has left it)
    bool hasDelay = false; // `delaySeconds` is known
    int delaySeconds = 0;  // later than the timetable at `stop`
    qint64 leavesAt = -1;  // POSIX seconds the bus is predicted to leave `stop`, -1 unknown
    qint64 reportedAt = 0; // POSIX seconds of the report that told it (the header's if none)
    bool old = false;      // that report is older than kOldAfterSeconds at the present
};

// Where `bus` is at the present `nowSecs`; `lastShown` (0-based, -1 for none) is the stop the
// board showed before, the floor of a position.
Where whereIs(const Bus& bus, const RouteTrip& route, qint64 snapshotTime, qint64 nowSecs,
              int lastShown = -1);

// The bus the user asked for: `vehicle` matching a vehicle's id, else its label; else `tripId`
// matching its trip. Without either: among the buses on a run of the route's trip file (the
// same stops in the same order) serving today's service day and not cancelled, the one soonest
// to reach stop `shownStop` by its timetable and delay, leaving out those already past it.
// The index into `buses`, or -1.
struct BusChoice {
    QString vehicle; // id or label
    QString tripId;
};
int chooseBus(const QList<Bus>& buses, const BusChoice& choice, const RouteTrip& route,
              qint64 snapshotTime, qint64 nowSecs, int shownStop);

// The buses of `buses` on a run of the route's trip file serving today's service day and not
// cancelled, soonest to reach stop `shownStop` first (by their timetable and delay), those
// already past it last: what chooseBus picks from without a choice.
struct RankedBus {
    int index = -1;    // into `buses`
    qint64 eta = -1;   // POSIX seconds it reaches the stop, -1 unknown
    bool past = false; // it has left the stop already
};
QList<RankedBus> busesOnRoute(const QList<Bus>& buses, const RouteTrip& route, qint64 snapshotTime,
                              qint64 nowSecs, int shownStop);

} // namespace realtime
