// The one file that sees the protocol buffer types: a FeedMessage checked on its framing,
// parsed by libprotobuf (lite), and copied into the records of RealtimeFeed.h.
#include "realtime/RealtimeFeed.h"

#include "GtfsRealtime.pb.h"

#include <cmath>
#include <string>

namespace realtime {

namespace {

namespace pb = fareboard::realtime::pb;

// Reads one base-128 varint, seven bits a byte with the lowest group first, and leaves `p` just
// past it. A false return means the bytes ran out or the tenth byte still asked for more; `p` has
// moved by then, so the caller must give up.
bool readVarint(const uchar*& p, const uchar* end, quint64& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (p == end)
            return false;
        const uchar b = *p++;
        // The bytes AC 02 give 0x2C, which is 44, then 2 << 7, which is 256: together 300.
        value |= quint64(b & 0x7F) << shift;
        if (!(b & 0x80))
            return true;
    }
    return false; // more than ten bytes
}

// Walks the top level of a message: every field well framed, none past the end. The number
// of fields 2 (FeedMessage.entity) in `entities`, stopping once it passes `limit`.
bool scanTopLevel(QByteArrayView bytes, int limit, int& entities) {
    const uchar* p = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const end = p + bytes.size();
    entities = 0;
    while (p != end) {
        quint64 tag = 0;
        // Field number 0 is not legal in the wire format, so a run of zero bytes fails here.
        if (!readVarint(p, end, tag) || (tag >> 3) == 0)
            return false;
        quint64 skip = 0;
        switch (tag & 7) {
        case 0: // varint
            if (!readVarint(p, end, skip))
                return false;
            // `skip` took the varint's value, which is no length; the bytes are already behind
            // `p`.
            skip = 0;
            break;
        case 1: // 64 bits
            skip = 8;
            break;
        case 2: // length-delimited
            if (!readVarint(p, end, skip))
                return false;
            // Stopping early still returns true, with `entities` at limit + 1, so the caller has
            // to compare the count before it parses. The rest of the message is then unchecked.
            if ((tag >> 3) == 2 && ++entities > limit)
                return true;
            break;
        case 5: // 32 bits
            skip = 4;
            break;
        default: // groups (never in this message) and wire types that do not exist
            return false;
        }
        // Compared with the bytes left instead of adding to `p` first: a length near 2^64 would
        // carry the pointer out of the buffer.
        if (skip > quint64(end - p))
            return false;
        p += skip;
    }
    return true;
}

// The size is passed along, so a zero byte within the string does not end it; malformed UTF-8
// becomes replacement characters.
QString text(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Counts UTF-8 bytes, not characters: 255 pass, 256 do not.
bool longId(const std::string& s) {
    return s.size() > size_t(kMaxIdBytes);
}

// Lengths are checked before anything is copied, so a refused descriptor leaves `ref` untouched. A
// descriptor that was not given reads as empty strings and passes. The limit of 8 fits HH:MM:SS
// and YYYYMMDD; the form of the texts is not checked.
bool tripRef(const pb::TripDescriptor& t, TripRef& ref) {
    if (longId(t.trip_id()) || longId(t.route_id()) || t.start_time().size() > 8 ||
        t.start_date().size() > 8)
        return false;
    ref.tripId = text(t.trip_id());
    ref.routeId = text(t.route_id());
    ref.startTime = text(t.start_time());
    ref.startDate = text(t.start_date());
    ref.canceled = t.schedule_relationship() == pb::TripDescriptor::CANCELED ||
                   t.schedule_relationship() == pb::TripDescriptor::DELETED;
    return true;
}

bool vehicleRef(const pb::VehicleDescriptor& v, VehicleRef& ref) {
    if (longId(v.id()) || longId(v.label()))
        return false;
    ref.id = text(v.id());
    ref.label = text(v.label());
    return true;
}

// An unset number reads as 0, so the flags must travel with the values: a delay of 0 that was
// given means on time, one that was not means nothing.
StopTimeEvent event(const pb::TripUpdate::StopTimeEvent& e) {
    StopTimeEvent out;
    out.hasDelay = e.has_delay();
    out.delay = e.delay();
    out.hasTime = e.has_time();
    out.time = e.time();
    return out;
}

// Timestamps beyond any date a feed can mean are taken as not given.
qint64 seconds(quint64 t) {
    // The bound is 2^40, about 1.1 * 10^12: 1700000000 is kept, while the same moment in
    // milliseconds, 1700000000000, becomes 0.
    return t > quint64(1) << 40 ? 0 : qint64(t);
}

} // namespace

// Checks go from cheap to costly: size, top-level framing, entity count, full parse, header. The
// first that fails sets the status and returns with an empty snapshot. After that, an overlong id
// costs only its own report.
Decoded decodeFeed(QByteArrayView bytes) {
    Decoded d;
    // Set ahead of every check because decodeProblem quotes it for TooLarge.
    d.size = bytes.size();
    if (bytes.size() > kMaxFeedBytes) {
        d.status = DecodeStatus::TooLarge;
        return d;
    }
    int entities = 0;
    if (!scanTopLevel(bytes, kMaxFeedEntities, entities)) {
        d.status = DecodeStatus::NotAFeed;
        return d;
    }
    if (entities > kMaxFeedEntities) {
        d.status = DecodeStatus::TooManyEntities;
        return d;
    }
    pb::FeedMessage message;
    // The scan saw only the outer framing, so damage inside an entity shows up here. The cast to
    // int holds because the size is at most kMaxFeedBytes.
    if (!message.ParseFromArray(bytes.data(), int(bytes.size()))) {
        d.status = DecodeStatus::NotAFeed;
        return d;
    }
    if (!message.has_header() || !message.header().has_gtfs_realtime_version()) {
        d.status = DecodeStatus::NoHeader;
        return d;
    }
    Snapshot& s = d.snapshot;
    s.timestamp = seconds(message.header().timestamp());
    s.differential = message.header().incrementality() == pb::FeedHeader::DIFFERENTIAL;
    for (const pb::FeedEntity& e : message.entity()) {
        // A deleted entity is only counted, also in a differential feed; nothing is removed on its
        // account.
        if (e.is_deleted() || longId(e.id()) || (!e.has_trip_update() && !e.has_vehicle())) {
            ++s.skippedEntities;
            continue;
        }
        bool good = true;
        if (e.has_trip_update()) {
            const pb::TripUpdate& u = e.trip_update();
            // Unlike an overlong id, this refuses the whole feed, and the reports gathered so far
            // are dropped.
            if (u.stop_time_update_size() > kMaxStopTimeUpdates) {
                d.status = DecodeStatus::TooManyUpdates;
                d.snapshot = {};
                return d;
            }
            TripReport r;
            r.entityId = text(e.id());
            good = tripRef(u.trip(), r.trip) && vehicleRef(u.vehicle(), r.vehicle);
            r.hasDelay = u.has_delay();
            r.delay = u.delay();
            r.timestamp = seconds(u.timestamp());
            for (const pb::TripUpdate::StopTimeUpdate& su : u.stop_time_update()) {
                StopTimeUpdate out;
                out.hasSequence = su.has_stop_sequence();
                out.sequence = su.stop_sequence();
                // Once false, `good` stays false: one overlong stop id drops the whole trip
                // report, not just its stop.
                good = good && !longId(su.stop_id());
                out.stopId = text(su.stop_id());
                if (su.has_arrival())
                    out.arrival = event(su.arrival());
                if (su.has_departure())
                    out.departure = event(su.departure());
                out.relationship = StopRelationship(int(su.schedule_relationship()));
                r.updates.append(out);
            }
            if (good)
                s.trips.append(std::move(r));
        }
        // An entity may carry both parts. A bad trip update keeps its vehicle from being read,
        // whereas a bad vehicle leaves the trip already appended; either way the entity counts
        // once as skipped.
        if (good && e.has_vehicle()) {
            const pb::VehiclePosition& v = e.vehicle();
            VehicleReport r;
            r.entityId = text(e.id());
            good = tripRef(v.trip(), r.trip) && vehicleRef(v.vehicle(), r.vehicle) &&
                   !longId(v.stop_id());
            if (v.has_position() && v.position().has_latitude() && v.position().has_longitude()) {
                const double lat = v.position().latitude(), lon = v.position().longitude();
                // The finite test refuses NaN and infinities. The numbers are copied even when out
                // of range, so readers must look at `hasPosition` first.
                r.hasPosition = std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90 &&
                                std::fabs(lon) <= 180;
                r.latitude = lat;
                r.longitude = lon;
            }
            r.hasStopSequence = v.has_current_stop_sequence();
            r.stopSequence = v.current_stop_sequence();
            r.status = StopStatus(int(v.current_status()));
            r.stopId = text(v.stop_id());
            r.timestamp = seconds(v.timestamp());
            if (good)
                s.vehicles.append(std::move(r));
        }
        if (!good)
            ++s.skippedEntities;
    }
    return d;
}

// The switch has no default, so a compiler can warn when a new status lacks its text; the return
// after it serves values outside the enum.
QString decodeProblem(const Decoded& d) {
    switch (d.status) {
    case DecodeStatus::Ok:
        return {};
    case DecodeStatus::TooLarge:
        return QStringLiteral("%1 bytes, more than the %2 a feed may have")
            .arg(d.size)
            .arg(kMaxFeedBytes);
    case DecodeStatus::NotAFeed:
        return QStringLiteral("not a GTFS-Realtime FeedMessage (not a protocol buffer message, "
                              "or cut short)");
    case DecodeStatus::NoHeader:
        return QStringLiteral("not a GTFS-Realtime FeedMessage (no header with a version)");
    case DecodeStatus::TooManyEntities:
        return QStringLiteral("more than %1 entities").arg(kMaxFeedEntities);
    case DecodeStatus::TooManyUpdates:
        return QStringLiteral("a trip with more than %1 stop time updates")
            .arg(kMaxStopTimeUpdates);
    }
    return {};
}

} // namespace realtime
