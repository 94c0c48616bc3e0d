// Where the bus is, from snapshots the generator writes for the static trip of five stops (S1
// to S5, stop_sequence 10 to 50, leaving at 08:00, 08:02, ... 08:08; 0-based stops 0 to 4 here),
// and which bus is followed.
#include "FeedGenerator.h"

#include "realtime/LivePosition.h"

#include <gtest/gtest.h>

#include <functional>

using namespace realtime;
using feedgen::Descriptor;
using feedgen::Feed;
using feedgen::StopPrediction;

namespace {

const feedgen::Trip kTrip;
const Descriptor kBus{QStringLiteral("T1"), QStringLiteral("R"), QStringLiteral("20260105"),
                      QStringLiteral("bus-7"), QStringLiteral("7")};

RouteTrip route() {
    RouteTrip r;
    r.match = kTrip.match();
    for (int d : kTrip.departures)
        r.times.append({d, d});
    r.times.first().arrival = DataIo::kNoTime;
    return r;
}

constexpr int h8(int minutes, int seconds = 0) {
    return 8 * 3600 + minutes * 60 + seconds;
}

// A stop's prediction by sequence: its departure `late` seconds late, as a delay or a time.
StopPrediction delayed(int k, int late) {
    return StopPrediction{10 * (k + 1), {}, {}, late, {}, {}, false};
}
StopPrediction timed(int k, int late) {
    return StopPrediction{10 * (k + 1), {}, {}, {}, {}, kTrip.departure(k, late), false};
}
StopPrediction skipped(int k) {
    return StopPrediction{10 * (k + 1), {}, {}, {}, {}, {}, true};
}

struct WhereCase {
    const char* name;
    std::function<Feed(qint64 header)> feed;
    int now;       // seconds after midnight of the service day
    int lastShown; // -1 for none
    int stop;      // expected
    Evidence evidence;
    bool standing;
    std::optional<int> delay;
    qint64 headerAge = 0; // how much older than the present the header is
    bool old = false;
};

void PrintTo(const WhereCase& c, std::ostream* os) {
    *os << c.name;
}

class LiveWhere : public ::testing::TestWithParam<WhereCase> {};

TEST_P(LiveWhere, TheStopTheBoardShows) {
    const WhereCase& c = GetParam();
    const qint64 now = kTrip.at(c.now);
    const Snapshot s = decodeFeed(c.feed(now - c.headerAge).bytes()).snapshot;
    const QList<Bus> buses = busesOf(s);
    ASSERT_EQ(buses.size(), 1) << "a VehiclePosition and a TripUpdate of one bus are joined";
    const Where w = whereIs(buses[0], route(), s.timestamp, now, c.lastShown);
    EXPECT_EQ(w.stop, c.stop);
    EXPECT_EQ(w.evidence, c.evidence);
    EXPECT_EQ(w.standing, c.standing);
    EXPECT_EQ(w.hasDelay, c.delay.has_value());
    if (c.delay) {
        EXPECT_EQ(w.delaySeconds, *c.delay);
    }
    EXPECT_EQ(w.old, c.old);
    EXPECT_EQ(w.reportedAt, now - c.headerAge);
}

Feed tu(qint64 t, const QList<StopPrediction>& stops, std::optional<int> delay = {}) {
    return Feed(t).tripUpdate(QStringLiteral("u"), kBus, stops, delay);
}
Feed vp(qint64 t, std::optional<int> sequence, std::optional<int> status,
        const QString& stopId = {}, std::optional<double> stopsAlong = {}) {
    std::optional<double> latitude;
    if (stopsAlong)
        latitude = kTrip.latitude(*stopsAlong);
    return Feed(t).vehicle(QStringLiteral("v"), kBus, sequence, status, stopId, latitude);
}

constexpr int kIncoming = 0, kStopped = 1, kInTransit = 2;

INSTANTIATE_TEST_SUITE_P(
    Cases, LiveWhere,
    ::testing::Values(
        // TripUpdates: departures as times, 10 s after the bus left stop 1 on time.
        WhereCase{
            "OnTimeByTimes",
            [](qint64 t) {
                return tu(t, {timed(0, 0), timed(1, 0), timed(2, 0), timed(3, 0), timed(4, 0)});
            },
            h8(2, 10), -1, 2, Evidence::PredictedTimes, false, 0},
        // Three minutes late from stop 0 on: at 08:02:10 it has not left stop 0 yet.
        WhereCase{"LateByDelay", [](qint64 t) { return tu(t, {delayed(0, 180)}); }, h8(2, 10), -1,
                  0, Evidence::Delays, false, 180},
        WhereCase{"LateByTimes", [](qint64 t) { return tu(t, {timed(1, 180)}); }, h8(4, 30), -1, 1,
                  Evidence::PredictedTimes, false, 180},
        // A minute early: stop 1's departure (08:01) has passed at 08:01:10.
        WhereCase{"Early", [](qint64 t) { return tu(t, {delayed(0, -60)}); }, h8(1, 10), -1, 2,
                  Evidence::Delays, false, -60},
        // A delay holds until another is given: 2 min from stop 0, none from stop 2.
        WhereCase{"DelayHoldsUntilTheNext",
                  [](qint64 t) {
                      return tu(t, {delayed(0, 120), delayed(2, 0)});
                  },
                  h8(3, 30), -1, 1, Evidence::Delays, false, 120},
        WhereCase{"TheNextDelayTakesOver",
                  [](qint64 t) {
                      return tu(t, {delayed(0, 120), delayed(2, 0)});
                  },
                  h8(4, 30), -1, 3, Evidence::Delays, false, 0},
        // The trip's own delay where no stop has one.
        WhereCase{"TripDelayOnly", [](qint64 t) { return tu(t, {}, 240); }, h8(5), -1, 1,
                  Evidence::Delays, false, 240},
        // Stops before the first update are passed; a skipped stop is never shown.
        WhereCase{"UpdatesFromStop3", [](qint64 t) { return tu(t, {delayed(3, 0)}); }, h8(0, 10),
                  -1, 3, Evidence::Delays, false, 0},
        WhereCase{"SkipsAStop",
                  [](qint64 t) {
                      return tu(t, {delayed(1, 0), skipped(2), delayed(3, 0)});
                  },
                  h8(2, 10), -1, 3, Evidence::Delays, false, 0},
        WhereCase{"PastTheLastDeparture", [](qint64 t) { return tu(t, {delayed(0, 0)}); }, h8(30),
                  -1, 4, Evidence::Delays, false, 0},
        // VehiclePositions by current_stop_sequence and status.
        WhereCase{"StoppedAt",
                  [](qint64 t) { return vp(t, 30, kStopped); },
                  h8(4),
                  -1,
                  2,
                  Evidence::StopSequence,
                  true,
                  {}},
        WhereCase{"InTransitTo",
                  [](qint64 t) { return vp(t, 40, kInTransit); },
                  h8(4),
                  -1,
                  3,
                  Evidence::StopSequence,
                  false,
                  {}},
        WhereCase{"IncomingAt",
                  [](qint64 t) { return vp(t, 40, kIncoming); },
                  h8(4),
                  -1,
                  3,
                  Evidence::StopSequence,
                  false,
                  {}},
        WhereCase{"NoStatusIsInTransit",
                  [](qint64 t) { return vp(t, 20, {}); },
                  h8(4),
                  -1,
                  1,
                  Evidence::StopSequence,
                  false,
                  {}},
        WhereCase{"AnUnknownSequenceFallsToTheStopId",
                  [](qint64 t) { return vp(t, 99, kStopped, QStringLiteral("S4")); },
                  h8(4),
                  -1,
                  3,
                  Evidence::StopId,
                  true,
                  {}},
        WhereCase{"StopIdOnly",
                  [](qint64 t) { return vp(t, {}, {}, QStringLiteral("S5")); },
                  h8(4),
                  -1,
                  4,
                  Evidence::StopId,
                  false,
                  {}},
        // Positions only: between stops 1 and 2 the board shows 2; at stop 3 the bus stands.
        WhereCase{"PositionBetweenStops",
                  [](qint64 t) { return vp(t, {}, {}, {}, 1.5); },
                  h8(4),
                  -1,
                  2,
                  Evidence::Position,
                  false,
                  {}},
        WhereCase{"PositionAtAStop",
                  [](qint64 t) { return vp(t, {}, {}, {}, 3.02); },
                  h8(4),
                  -1,
                  3,
                  Evidence::Position,
                  true,
                  {}},
        WhereCase{"PositionBeforeTheFirstStop",
                  [](qint64 t) { return vp(t, {}, {}, {}, -0.5); },
                  h8(4),
                  -1,
                  0,
                  Evidence::Position,
                  false,
                  {}},
        WhereCase{"PositionNeverBehindTheLastShown",
                  [](qint64 t) { return vp(t, {}, {}, {}, 0.5); },
                  h8(4),
                  3,
                  3,
                  Evidence::Position,
                  false,
                  {}},
        WhereCase{"PositionOffTheRoute",
                  [](qint64 t) { return vp(t, {}, {}, {}, 9.0); },
                  h8(4),
                  -1,
                  -1,
                  Evidence::None,
                  false,
                  {}},
        // Both: the TripUpdate says stop 3, the VehiclePosition stop 1; the TripUpdate wins.
        WhereCase{
            "BothDisagreeingTripUpdateWins",
            [](qint64 t) {
                return vp(t, 20, kInTransit).tripUpdate(QStringLiteral("u"), kBus, {delayed(0, 0)});
            },
            h8(4, 30), -1, 3, Evidence::Delays, false, 0},
        // A TripUpdate that names no stop of the trip tells nothing: the position does.
        WhereCase{"AnUnknownUpdateFallsToThePosition",
                  [](qint64 t) {
                      return vp(t, 20, kInTransit)
                          .tripUpdate(QStringLiteral("u"), kBus,
                                      {StopPrediction{77, {}, {}, 0, {}, {}, false}});
                  },
                  h8(4, 30),
                  -1,
                  1,
                  Evidence::StopSequence,
                  false,
                  {}},
        // An old header: still where it said, but shown as old.
        WhereCase{"OldHeader",
                  [](qint64 t) { return vp(t, 30, kStopped); },
                  h8(4),
                  -1,
                  2,
                  Evidence::StopSequence,
                  true,
                  {},
                  600,
                  true},
        WhereCase{"RecentEnough",
                  [](qint64 t) { return vp(t, 30, kStopped); },
                  h8(4),
                  -1,
                  2,
                  Evidence::StopSequence,
                  true,
                  {},
                  kOldAfterSeconds,
                  false}),
    [](const ::testing::TestParamInfo<WhereCase>& info) { return info.param.name; });

TEST(LivePosition, ABusOnAnotherRunOfTheStopsGoesByItsOwnTimes) {
    Descriptor later = kBus;
    later.tripId = QStringLiteral("T2"); // leaves 30 minutes after T1
    const qint64 now = kTrip.at(h8(32, 10));
    const Snapshot s =
        decodeFeed(Feed(now).tripUpdate(QStringLiteral("u"), later, {delayed(0, 0)}).bytes())
            .snapshot;
    const Where w = whereIs(busesOf(s).value(0), route(), s.timestamp, now);
    EXPECT_EQ(w.stop, 2);
    EXPECT_EQ(w.leavesAt, kTrip.at(h8(34)));
}

TEST(LivePosition, DelaysWithoutATimetableTellNothing) {
    RouteTrip r = route();
    r.times.clear();
    const qint64 now = kTrip.at(h8(3));
    const Snapshot s =
        decodeFeed(
            vp(now, 20, kInTransit).tripUpdate(QStringLiteral("u"), kBus, {delayed(0, 60)}).bytes())
            .snapshot;
    const Where w = whereIs(busesOf(s).value(0), r, s.timestamp, now);
    EXPECT_EQ(w.stop, 1);
    EXPECT_EQ(w.evidence, Evidence::StopSequence);
}

// The predicted departure of the stop shown, so that the board can step between snapshots.
TEST(LivePosition, TheShownStopsDepartureIsGiven) {
    const qint64 now = kTrip.at(h8(2, 10));
    const Snapshot s = decodeFeed(tu(now, {delayed(0, 90)}).bytes()).snapshot;
    const Where w = whereIs(busesOf(s).value(0), route(), s.timestamp, now);
    ASSERT_EQ(w.stop, 1);
    EXPECT_EQ(w.leavesAt, kTrip.departure(1, 90));
    const Where later = whereIs(busesOf(s).value(0), route(), s.timestamp, w.leavesAt + 1);
    EXPECT_EQ(later.stop, 2);
}

// Buses of one snapshot: T1 heading to stop 3 (bus-7), T2 not yet started (bus-8, label 8),
// a bus on another trip X (bus-9), and T0 cancelled (bus-6).
Snapshot fleet(qint64 now, const QString& t2Date = QStringLiteral("20260105")) {
    Descriptor t1 = kBus;
    Descriptor t2{QStringLiteral("T2"), QStringLiteral("R"), t2Date, QStringLiteral("bus-8"),
                  QStringLiteral("8")};
    Descriptor x{QStringLiteral("X"), QStringLiteral("R"), QStringLiteral("20260105"),
                 QStringLiteral("bus-9"), QStringLiteral("9")};
    Feed f(now);
    f.vehicle(QStringLiteral("a"), t1, 40, kInTransit)
        .vehicle(QStringLiteral("b"), t2, 10, kStopped)
        .vehicle(QStringLiteral("c"), x, 10, kStopped);
    feedgen::Message cancelled, trip;
    trip.text(1, "T0").text(3, "20260105").varint(4, 3);
    cancelled.message(1, trip).varint(3, 10);
    feedgen::Message entity;
    entity.text(1, "d").message(4, cancelled);
    f.raw(2, entity);
    return decodeFeed(f.bytes()).snapshot;
}

struct ChoiceCase {
    const char* name;
    BusChoice choice;
    int shownStop;
    QString expectedVehicle; // empty: none
    QString t2Date = QStringLiteral("20260105");
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class LiveChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LiveChoice, TheBusFollowed) {
    const ChoiceCase& c = GetParam();
    const qint64 now = kTrip.at(h8(5));
    const Snapshot s = fleet(now, c.t2Date);
    const QList<Bus> buses = busesOf(s);
    ASSERT_EQ(buses.size(), 4);
    const int i = chooseBus(buses, c.choice, route(), s.timestamp, now, c.shownStop);
    EXPECT_EQ(i < 0 ? QString() : buses[i].vehicle.id, c.expectedVehicle);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiveChoice,
    ::testing::Values(ChoiceCase{"ByVehicleIdOnAnotherTrip",
                                 {QStringLiteral("bus-9"), {}},
                                 0,
                                 QStringLiteral("bus-9")},
                      ChoiceCase{"ByLabel", {QStringLiteral("8"), {}}, 4, QStringLiteral("bus-8")},
                      ChoiceCase{"AnUnknownVehicleIsNone", {QStringLiteral("bus-1"), {}}, 0, {}},
                      ChoiceCase{"ByTrip", {{}, QStringLiteral("T2")}, 4, QStringLiteral("bus-8")},
                      ChoiceCase{"ACancelledTripIsNone", {{}, QStringLiteral("T0")}, 0, {}},
                      // T1 is past stop 1 already: T2 is the next to reach it.
                      ChoiceCase{"TheNextToReachTheStop", {}, 1, QStringLiteral("bus-8")},
                      // Both will reach stop 4; T1 sooner.
                      ChoiceCase{"TheSoonestToReachTheStop", {}, 4, QStringLiteral("bus-7")},
                      // T2 of yesterday's service day does not run today.
                      ChoiceCase{"NotTodaysServiceDay", {}, 1, {}, QStringLiteral("20260104")}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

} // namespace

// The buses the window lists: those on a run of the route's stops today and not cancelled
// (not X, not the cancelled T0), soonest at the stop first, those past it last, each with the
// time it reaches the stop.
TEST(LiveRanking, TheBusesOnTheRouteSoonestFirstThosePastLast) {
    const qint64 now = kTrip.at(h8(5));
    const Snapshot s = fleet(now);
    const QList<Bus> buses = busesOf(s);
    auto ids = [&](const QList<RankedBus>& ranked) {
        QStringList v;
        for (const RankedBus& r : ranked)
            v << buses[r.index].vehicle.id + (r.past ? QStringLiteral(" past") : QString());
        return v;
    };
    // At stop 4 (0-based 3): bus-7 (T1, 08:06) before bus-8 (T2, 08:36).
    const QList<RankedBus> atFour = busesOnRoute(buses, route(), s.timestamp, now, 3);
    EXPECT_EQ(ids(atFour), QStringList({QStringLiteral("bus-7"), QStringLiteral("bus-8")}));
    ASSERT_EQ(atFour.size(), 2);
    EXPECT_EQ(atFour[0].eta, kTrip.at(h8(6)));
    EXPECT_EQ(atFour[1].eta, kTrip.at(h8(36)));
    // At stop 1: bus-7 has left it and goes last.
    EXPECT_EQ(ids(busesOnRoute(buses, route(), s.timestamp, now, 0)),
              QStringList({QStringLiteral("bus-8"), QStringLiteral("bus-7 past")}));
}
