#include "gtfs/GtfsTripMatch.h"

#include <QTimeZone>

#include <algorithm>

namespace DataIo {

namespace {

bool sameStops(const GtfsTrip& a, const GtfsTrip& b) {
    return std::equal(
        a.times.cbegin(), a.times.cend(), b.times.cbegin(), b.times.cend(),
        [](const GtfsStopTime& x, const GtfsStopTime& y) { return x.stop == y.stop; });
}

// A route's name as the trip file keeps it: its white space made single spaces (a line break
// or a tab would be a control character there); a name too long for the file is left out.
QString keptName(const QString& name) {
    const QString simple = name.simplified();
    for (const QChar c : simple)
        if (c.category() == QChar::Other_Control)
            return {};
    return simple.toUtf8().size() > kMaxTripMatchNameBytes ? QString() : simple;
}

} // namespace

bool gtfsTripMatch(const GtfsFeed& feed, int trip, TripMatch& match, QString& error) {
    const GtfsTrip& t = feed.trips[size_t(trip)];
    TripMatch m;
    m.tripId = t.id;
    const GtfsRoute& route = feed.routes[size_t(t.route)];
    m.routeId = route.id;
    m.routeShortName = keptName(route.shortName);
    m.routeLongName = keptName(route.longName);
    // The trip's times are in the agency's timezone; a feed that names none, or one this
    // system does not know, is taken as Japan's.
    if (QTimeZone::isTimeZoneIdAvailable(feed.agencyTimeZone.toLatin1()))
        m.timeZone = feed.agencyTimeZone;
    for (const GtfsTrip& other : feed.trips) {
        if (other.route != t.route || !other.lost.isEmpty() || !sameStops(t, other))
            continue;
        m.runs.append({other.id, other.times.empty() ? -1 : other.times.front().departure});
    }
    std::stable_sort(m.runs.begin(), m.runs.end(), [](const TripRun& a, const TripRun& b) {
        if ((a.startSeconds < 0) != (b.startSeconds < 0))
            return b.startSeconds < 0;
        if (a.startSeconds != b.startSeconds)
            return a.startSeconds < b.startSeconds;
        return a.tripId < b.tripId;
    });
    for (const GtfsStopTime& time : t.times) {
        const GtfsStop& stop = feed.stops[size_t(time.stop)];
        TripMatchStop s;
        s.stopId = stop.id;
        if (time.sequence > 0xFFFFFFFFll) {
            error = QStringLiteral("stop_times.txt:%1: stop_sequence %2 is beyond 4294967295, "
                                   "the most a live feed can give")
                        .arg(time.line)
                        .arg(time.sequence);
            return false;
        }
        s.sequence = quint32(time.sequence);
        const GtfsStop* placed =
            stop.hasPosition || stop.parent < 0 ? &stop : &feed.stops[size_t(stop.parent)];
        s.hasPosition = placed->hasPosition;
        s.latitude = placed->latitude;
        s.longitude = placed->longitude;
        m.stops.append(s);
    }
    match = std::move(m);
    return true;
}

} // namespace DataIo
