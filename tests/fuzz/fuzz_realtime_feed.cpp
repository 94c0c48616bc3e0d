// A GTFS-Realtime feed: decodeFeed on any bytes, then where each bus of a decoded snapshot is
// on a small trip and which one would be followed.
#include "FuzzSupport.h"
#include "realtime/LivePosition.h"
#include "realtime/RealtimeFeed.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const realtime::Decoded d = realtime::decodeFeed(fuzzBytes(data, size));
    (void)realtime::decodeProblem(d);
    if (!d.ok())
        return 0;
    // Both lists count towards one limit: the vehicles and trips of a decoded snapshot together
    // must not exceed kMaxFeedEntities.
    if (d.snapshot.vehicles.size() + d.snapshot.trips.size() > realtime::kMaxFeedEntities)
        std::abort();
    // Built once, on the first input that decodes, and then shared. For k = 2 the loop adds stop
    // S3 with sequence 3 and the times 08:04:00 and 08:04:30; it is the one stop whose flag is
    // false.
    static const realtime::RouteTrip route = [] {
        realtime::RouteTrip r;
        r.match.tripId = QStringLiteral("T1");
        r.match.routeId = QStringLiteral("R");
        r.match.runs = {{QStringLiteral("T1"), 8 * 3600}, {QStringLiteral("T2"), 9 * 3600}};
        for (int k = 0; k < 4; ++k) {
            r.match.stops.append({QStringLiteral("S%1").arg(k + 1), quint32(k + 1), k != 2,
                                  42.0 + 0.005 * k, 141.0});
            r.times.append({8 * 3600 + 120 * k, 8 * 3600 + 120 * k + 30});
        }
        return r;
    }();
    const QList<realtime::Bus> buses = realtime::busesOf(d.snapshot);
    // The feed's own timestamp stands in for the clock, so a saved input gives the same run again.
    const qint64 now = d.snapshot.timestamp;
    for (const realtime::Bus& b : buses) {
        const realtime::Where w = realtime::whereIs(b, route, now, now, 1);
        // -1 is accepted beside the indexes 0 to 3.
        if (w.stop < -1 || w.stop >= route.match.stops.size())
            std::abort();
    }
    const int chosen = realtime::chooseBus(buses, {}, route, now, now, 1);
    if (chosen < -1 || chosen >= buses.size())
        std::abort();
    return 0;
}
