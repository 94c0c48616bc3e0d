/*
 * Works out at which stop of a route a reported bus is, or which it goes to next, and which bus to
 * follow. busesOf() joins the vehicle and trip reports of a snapshot into buses; whereIs() places
 * one of them, by its trip update against the timetable if that gives an answer, else by its
 * vehicle report. busesOnRoute() ranks the buses running the route's trips with the help of
 * whereIs(), and chooseBus() falls back on that ranking when no bus was asked for. Nothing is kept
 * between calls. Timetable times count from the service day's midnight and reported ones are POSIX
 * seconds, so midnight() must be added before the two are compared.
 */
#include "realtime/LivePosition.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace realtime {

namespace {

constexpr qint64 kUnknown = -1;
constexpr qint64 kNever = std::numeric_limits<qint64>::max();
constexpr double kEarthMeters = 6371000;

// Two empty texts are not the same, so reports that name no trip are not joined by that.
bool sameText(const QString& a, const QString& b) {
    return !a.isEmpty() && a == b;
}

// The trip's times, each stop's departure (the last stop's arrival) and arrival, in seconds
// after midnight of the service day; stops without times take them in proportion between the
// nearest given ones, by their number along the trip; all unknown without a timetable.
struct Schedule {
    QList<qint64> departure, arrival;
};

// Fills only between two known times: 100, unknown, unknown, 400 becomes 100, 200, 300, 400. Gaps
// before the first or after the last known time stay unknown.
void fillGaps(QList<qint64>& t) {
    qsizetype before = -1;
    for (qsizetype k = 0; k < t.size(); ++k) {
        if (t[k] == kUnknown)
            continue;
        if (before >= 0)
            for (qsizetype j = before + 1; j < k; ++j)
                t[j] = t[before] + (t[k] - t[before]) * (j - before) / (k - before);
        before = k;
    }
}

Schedule scheduleOf(const RouteTrip& route, qint64 offset) {
    const qsizetype n = route.match.stops.size();
    Schedule s{QList<qint64>(n, kUnknown), QList<qint64>(n, kUnknown)};
    // Times are matched to stops by index, so a timetable of another length cannot be used at all.
    if (route.times.size() != n)
        return s;
    for (qsizetype k = 0; k < n; ++k) {
        const DataIo::TimetableStop& t = route.times[k];
        // The last stop counts only its arrival as departure; elsewhere a missing departure or
        // arrival is taken from the other of the two.
        const int dep = k == n - 1 ? t.arrival : (t.departure >= 0 ? t.departure : t.arrival);
        const int arr = t.arrival >= 0 ? t.arrival : t.departure;
        if (dep >= 0)
            s.departure[k] = dep + offset;
        if (arr >= 0)
            s.arrival[k] = arr + offset;
    }
    fillGaps(s.departure);
    fillGaps(s.arrival);
    return s;
}

// The result points into `route` and is valid only as long as its runs are.
const DataIo::TripRun* runOf(const RouteTrip& route, const QString& tripId) {
    for (const DataIo::TripRun& r : route.match.runs)
        if (r.tripId == tripId)
            return &r;
    return nullptr;
}

// How much later than the route's own trip the run of `tripId` starts; 0 when unknown.
qint64 runOffset(const RouteTrip& route, const QString& tripId) {
    const DataIo::TripRun* run = runOf(route, tripId);
    const DataIo::TripRun* own = runOf(route, route.match.tripId);
    if (!run || !own || run->startSeconds < 0 || own->startSeconds < 0)
        return 0;
    // An own start of 28800 (08:00) and a run starting at 30600 (08:30) give 1800; an earlier run
    // gives a negative offset.
    return run->startSeconds - own->startSeconds;
}

QDate serviceDate(const TripRef& trip, const RouteTrip& route, qint64 nowSecs) {
    const QDate given = QDate::fromString(trip.startDate, QStringLiteral("yyyyMMdd"));
    if (given.isValid())
        return given;
    // The date is taken in the route's zone, since near midnight it can differ from the date in
    // UTC.
    return QDateTime::fromSecsSinceEpoch(nowSecs, route.zone).date();
}

qint64 midnight(const QDate& date, const QTimeZone& zone) {
    return QDateTime(date, QTime(0, 0), zone).toSecsSinceEpoch();
}

// Predicts a departure for the stops from the first update on, then shows the first stop the bus
// has not left. A delay carries on to the following stops until an update replaces it or a NoData
// ends it. There is no answer when not a single departure could be predicted.
std::optional<Where> fromUpdate(const TripReport& u, const RouteTrip& route, qint64 dayStart,
                                const Schedule& sched, qint64 nowSecs) {
    const DataIo::TripMatch& m = route.match;
    const int n = int(m.stops.size());
    // Each update's stop, in trip order; one that names no stop of the trip, or one before an
    // update already placed, is left out.
    QList<std::pair<int, const StopTimeUpdate*>> placed;
    int from = 0;
    for (const StopTimeUpdate& su : u.updates) {
        const int k = su.hasSequence ? m.stopOfSequence(su.sequence) : m.stopOfId(su.stopId, from);
        if (k < from)
            continue;
        placed.append({k, &su});
        // Keeps `placed` strictly rising, which the walk below needs: it compares each stop with
        // the next entry alone.
        from = k + 1;
    }
    if (placed.isEmpty() && !u.hasDelay)
        return std::nullopt;
    // Stops before the first update are never shown; with nothing but a delay for the whole trip
    // the walk starts at stop 0.
    const int first = placed.isEmpty() ? 0 : placed.first().first;
    QList<qint64> predicted(n, kUnknown);
    QList<std::optional<int>> delayAt(n);
    QList<bool> skipped(n, false);
    std::optional<int> delay;
    if (u.hasDelay)
        delay = u.delay;
    bool anyTime = false;
    qsizetype next = 0;
    for (int k = first; k < n; ++k) {
        const StopTimeUpdate* su = nullptr;
        if (next < placed.size() && placed[next].first == k)
            su = placed[next++].second;
        if (su && su->relationship == StopRelationship::Skipped) {
            // A skipped stop gets no prediction, but the delay passes over it unchanged.
            skipped[k] = true;
            delayAt[k] = delay;
            continue;
        }
        if (su && su->relationship == StopRelationship::NoData)
            delay.reset();
        if (su && su->relationship != StopRelationship::NoData) {
            // The departure is preferred, and it is compared with the timetable's time of the same
            // kind.
            const bool departs = su->departure.given();
            const StopTimeEvent& e = departs ? su->departure : su->arrival;
            const qint64 scheduled = departs ? sched.departure[k] : sched.arrival[k];
            if (e.hasTime) {
                anyTime = true;
                // The clamp to a day either way keeps the difference within an int, whatever time
                // the feed states.
                if (scheduled != kUnknown)
                    delay = int(std::clamp<qint64>(e.time - (dayStart + scheduled), -86400, 86400));
                // An arrival does not stand in for a known departure; it only yields the delay,
                // which is added to the departure below. Due in at 10:00 and out at 10:05, a bus
                // predicted to arrive at 10:02 leaves at 10:07.
                if (departs || sched.departure[k] == kUnknown)
                    predicted[k] = e.time;
            } else if (e.hasDelay) {
                delay = e.delay;
            }
        }
        if (predicted[k] == kUnknown && delay && sched.departure[k] != kUnknown)
            predicted[k] = dayStart + sched.departure[k] + *delay;
        delayAt[k] = delay;
    }
    int shown = -1;
    bool known = false;
    // A departure at exactly `nowSecs` counts as left: with 100, 200 and 300 predicted, the third
    // stop is shown at 200. The last stop is accepted even when it is skipped.
    for (int k = first; k < n; ++k) {
        known = known || predicted[k] != kUnknown;
        if (skipped[k] && k < n - 1)
            continue;
        if (predicted[k] == kUnknown || predicted[k] > nowSecs) {
            shown = k;
            break;
        }
    }
    // Every departure lies in the past, so the bus is shown at the end of the trip.
    if (shown < 0)
        shown = n - 1;
    // The loop above ends at `shown`, so the stops after it are still to be searched for a
    // predicted time.
    for (int k = shown; k < n && !known; ++k)
        known = predicted[k] != kUnknown;
    if (!known)
        return std::nullopt; // delays without a timetable to apply them to
    Where w;
    w.stop = shown;
    w.evidence = anyTime ? Evidence::PredictedTimes : Evidence::Delays;
    w.hasDelay = delayAt[shown].has_value();
    w.delaySeconds = delayAt[shown].value_or(0);
    // Stays kUnknown at the last stop, which the bus does not leave on this trip.
    w.leavesAt = shown < n - 1 ? predicted[shown] : kUnknown;
    return w;
}

// Metres east and north of (lat0, lon0), on a plane good for the few kilometres of a stretch.
struct Point {
    double x, y;
};
// A degree of longitude shrinks with the cosine of the latitude: about 111 km at the equator, half
// of that at 60 degrees.
Point project(double lat, double lon, double lat0, double lon0) {
    const double rad = std::numbers::pi / 180;
    return {(lon - lon0) * rad * kEarthMeters * std::cos(lat0 * rad),
            (lat - lat0) * rad * kEarthMeters};
}

// The bus is the origin of the plane, so a point's length is its distance from the bus. Stops
// before `lastShown` are never returned, which keeps a wavering position from moving the bus
// backwards.
std::optional<Where> fromPosition(const VehicleReport& v, const RouteTrip& route, int lastShown) {
    const QList<DataIo::TripMatchStop>& stops = route.match.stops;
    const int floor = std::max(lastShown, 0);
    QList<int> placed; // stops with a position
    QList<Point> at;
    for (int k = 0; k < int(stops.size()); ++k)
        if (stops[k].hasPosition) {
            placed.append(k);
            at.append(project(stops[k].latitude, stops[k].longitude, v.latitude, v.longitude));
        }
    // Standing at a stop not behind the floor: the nearest within reach.
    int standing = -1;
    double nearest = kAtStopMeters;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const double d = std::hypot(at[i].x, at[i].y);
        // With <= a stop at exactly kAtStopMeters is within reach, and of two equally near stops
        // the later one wins.
        if (placed[i] >= floor && d <= nearest) {
            nearest = d;
            standing = placed[i];
        }
    }
    if (standing >= 0) {
        Where w;
        w.stop = standing;
        w.standing = true;
        return w;
    }
    // On the way: the nearest stretch that ends at or after the floor; the first of equals.
    int shown = -1;
    double best = kOffRouteMeters;
    for (qsizetype i = 1; i < placed.size(); ++i) {
        if (placed[i] < floor)
            continue;
        const Point a = at[i - 1], b = at[i];
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        // t is where on the stretch the point nearest the bus lies, 0 at a and 1 at b. For a =
        // (-300, 40) and b = (100, 40) it is 120000 / 160000 = 0.75, which puts the bus 40 m off
        // the line. Two stops at one place have no length to divide by and take t = 0.
        const double t = length2 > 0 ? std::clamp(-(a.x * dx + a.y * dy) / length2, 0.0, 1.0) : 0;
        const double d = std::hypot(a.x + t * dx, a.y + t * dy);
        if (d < best) {
            // Stops without a position are missing from `placed`, so past the start the answer is
            // the trip's next stop, which need not be placed[i].
            best = d;
            // Before the stretch's first stop the bus goes to it; past it, to the stop after it.
            shown = t <= 0 ? placed[i - 1] : placed[i - 1] + 1;
        }
    }
    if (shown < 0)
        return std::nullopt;
    Where w;
    // The stretch may begin before the floor even though it ends at or after it.
    w.stop = std::max(shown, floor);
    return w;
}

std::optional<Where> fromVehicle(const VehicleReport& v, const RouteTrip& route, int lastShown) {
    int k = -1;
    Evidence evidence = Evidence::None;
    // A sequence number that matches no stop leaves k at -1, and the stop id is tried next.
    if (v.hasStopSequence && (k = route.match.stopOfSequence(v.stopSequence)) >= 0) {
        evidence = Evidence::StopSequence;
    } else if (!v.stopId.isEmpty()) {
        // Looked for from the last shown stop first, so that a trip calling twice at one stop does
        // not jump back to the first call; only then in the whole trip.
        k = route.match.stopOfId(v.stopId, std::max(lastShown, 0));
        if (k < 0)
            k = route.match.stopOfId(v.stopId);
        evidence = Evidence::StopId;
    }
    if (k >= 0) {
        Where w;
        w.stop = k;
        w.evidence = evidence;
        // With any other status the bus is still on its way to stop k.
        w.standing = v.status == StopStatus::StoppedAt;
        return w;
    }
    if (!v.hasPosition)
        return std::nullopt;
    std::optional<Where> w = fromPosition(v, route, lastShown);
    if (w)
        w->evidence = Evidence::Position;
    return w;
}

bool sameBus(const Bus& bus, const VehicleRef& vehicle, const TripRef& trip) {
    // As soon as either side has a vehicle id the ids alone decide, so a report with an id and one
    // without are not joined even on the same trip.
    if (!bus.vehicle.id.isEmpty() || !vehicle.id.isEmpty())
        return bus.vehicle.id == vehicle.id;
    return sameText(bus.trip.tripId, trip.tripId) && bus.trip.startDate == trip.startDate;
}

} // namespace

QList<Bus> busesOf(const Snapshot& snapshot) {
    QList<Bus> buses;
    for (const VehicleReport& v : snapshot.vehicles)
        buses.append({v.vehicle, v.trip, v, std::nullopt});
    for (const TripReport& u : snapshot.trips) {
        Bus* joined = nullptr;
        // A bus takes one update at most; a further one that matches becomes a bus of its own. The
        // pointer holds because the list grows only when nothing was joined.
        for (Bus& b : buses)
            if (!b.update && sameBus(b, u.vehicle, u.trip)) {
                joined = &b;
                break;
            }
        if (joined) {
            joined->update = u;
            // The vehicle report's own trip is kept when it names one.
            if (joined->trip.tripId.isEmpty())
                joined->trip = u.trip;
        } else {
            buses.append({u.vehicle, u.trip, std::nullopt, u});
        }
    }
    return buses;
}

Where whereIs(const Bus& bus, const RouteTrip& route, qint64 snapshotTime, qint64 nowSecs,
              int lastShown) {
    std::optional<Where> w;
    qint64 reported = 0;
    if (bus.update) {
        const qint64 dayStart = midnight(serviceDate(bus.trip, route, nowSecs), route.zone);
        w = fromUpdate(*bus.update, route, dayStart,
                       scheduleOf(route, runOffset(route, bus.trip.tripId)), nowSecs);
        reported = bus.update->timestamp;
    }
    // The age follows the report the answer came from: falling back on the vehicle report replaces
    // the update's timestamp too. `lastShown` has a say only here, not in the answer from the
    // update.
    if (!w && bus.position) {
        w = fromVehicle(*bus.position, route, lastShown);
        reported = bus.position->timestamp;
    }
    Where out = w.value_or(Where{});
    // A report without a timestamp is taken to be as old as the snapshot.
    out.reportedAt = reported > 0 ? reported : snapshotTime;
    out.old = nowSecs - out.reportedAt > kOldAfterSeconds;
    return out;
}

int chooseBus(const QList<Bus>& buses, const BusChoice& choice, const RouteTrip& route,
              qint64 snapshotTime, qint64 nowSecs, int shownStop) {
    if (!choice.vehicle.isEmpty()) {
        // Ids are searched through before labels, so a matching id wins over a label earlier in
        // the list. A chosen vehicle that is not there gives -1, not another bus.
        for (qsizetype i = 0; i < buses.size(); ++i)
            if (buses[i].vehicle.id == choice.vehicle)
                return int(i);
        for (qsizetype i = 0; i < buses.size(); ++i)
            if (buses[i].vehicle.label == choice.vehicle)
                return int(i);
        return -1;
    }
    if (!choice.tripId.isEmpty()) {
        for (qsizetype i = 0; i < buses.size(); ++i)
            if (buses[i].trip.tripId == choice.tripId && !buses[i].trip.canceled)
                return int(i);
        return -1;
    }
    // Without a choice the first of the ranking that is not past the shown stop is taken.
    for (const RankedBus& r : busesOnRoute(buses, route, snapshotTime, nowSecs, shownStop))
        if (!r.past)
            return r.index;
    return -1;
}

QList<RankedBus> busesOnRoute(const QList<Bus>& buses, const RouteTrip& route, qint64 snapshotTime,
                              qint64 nowSecs, int shownStop) {
    const QDate today = QDateTime::fromSecsSinceEpoch(nowSecs, route.zone).date();
    const Schedule own = scheduleOf(route, 0);
    // How long the trip runs, in seconds, or 0 when the timetable does not tell.
    const qint64 length = own.departure.isEmpty() || own.departure.first() == kUnknown ||
                                  own.departure.last() == kUnknown
                              ? 0
                              : own.departure.last() - own.departure.first();
    // The inner max keeps the upper bound from falling below 0 for a route without stops, where
    // std::clamp would be undefined.
    const int stop = std::clamp(shownStop, 0, std::max(int(route.match.stops.size()) - 1, 0));
    QList<RankedBus> ranked;
    for (qsizetype i = 0; i < buses.size(); ++i) {
        const Bus& b = buses[i];
        const DataIo::TripRun* run = runOf(route, b.trip.tripId);
        if (!run || b.trip.canceled)
            continue;
        // Today's service day, or yesterday's for a run that goes on past midnight.
        const QDate day = QDate::fromString(b.trip.startDate, QStringLiteral("yyyyMMdd"));
        // A run starting at 84600 (23:30) that takes 3600 s ends at 88200, past 86400, and still
        // counts for yesterday; one starting at 79200 does not. A bus without a valid date is kept
        // and taken as today's.
        if (day.isValid() && day != today &&
            !(day == today.addDays(-1) && run->startSeconds >= 0 &&
              run->startSeconds + length >= 86400))
            continue;
        const Where w = whereIs(b, route, snapshotTime, nowSecs);
        const Schedule s = scheduleOf(route, runOffset(route, b.trip.tripId));
        const qint64 dayStart =
            midnight(day.isValid() ? day : today, route.zone); // of the bus's service day
        RankedBus r;
        r.index = int(i);
        // A bus at the shown stop itself is not past yet.
        r.past = w.stop > stop;
        // The scheduled arrival of the bus's own run plus the delay where it is now; without a
        // known delay it is the timetable's time.
        if (!s.arrival.isEmpty() && s.arrival[stop] != kUnknown)
            r.eta = dayStart + s.arrival[stop] + (w.hasDelay ? w.delaySeconds : 0);
        ranked.append(r);
    }
    // Unknown times after known ones; the feed's order among equals.
    std::stable_sort(ranked.begin(), ranked.end(), [](const RankedBus& a, const RankedBus& b) {
        // Buses still to come go before those past the stop, whatever their times.
        if (a.past != b.past)
            return b.past;
        const qint64 ea = a.eta < 0 ? kNever : a.eta, eb = b.eta < 0 ? kNever : b.eta;
        return ea < eb;
    });
    return ranked;
}

} // namespace realtime
