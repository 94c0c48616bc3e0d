// The live follow on the program's clock: the bus of each snapshot, where it is, and the
// board's steps to it through the fare panel's rules.

#include "ride/LiveFollow.h"

#include "faredata/TripMatchFile.h"
#include "reslib/Clock.h"
#include "ride/ConsoleView.h"
#include "ride/FarePanel.h"
#include "ride/Replay.h"
#include "ride/RouteFiles.h"
#include "sound/mdlK_Tape.h"

#include <algorithm>

LiveFollow::LiveFollow(FarePanel& panel, const ConsoleView& console, AnnouncementTape& tape,
                       const OptionsModel& options, Clock& clock)
    : m_panel(panel), m_console(console), m_tape(tape), m_options(options), m_clock(clock),
      m_alarm(clock.alarm([this] { alarmFired(); })) {}

LiveFollow::~LiveFollow() = default;

int LiveFollow::currentStop() const {
    return m_panel.route().StopCount > 0 ? m_panel.route().CurrentStop + 1 : 0;
}

bool LiveFollow::moving() const {
    return m_phase == RidePhase::Running || m_phase == RidePhase::Waiting;
}

QString LiveRefusal::text() const {
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::NoRoute:
        return QStringLiteral("no route is set: key a route and press リセット first");
    case Kind::NoTripFile:
        return QStringLiteral("route %1 has no trip file to follow a bus by: there is no file %2 "
                              "(fareboard-data gtfs writes it)")
            .arg(route, path);
    case Kind::BadTripFile:
        return path + QStringLiteral(": ") + DataIo::tripMatchProblem(trip);
    case Kind::StopCount:
        return QStringLiteral("%1: %2 stops, but route %3 has %4")
            .arg(path)
            .arg(tripStops)
            .arg(route)
            .arg(routeStops);
    }
    return {};
}

LiveRouteQuery LiveFollow::routeQuery() const {
    const DataIo::RouteState& state = m_panel.route();
    LiveRouteQuery q;
    if (state.StopCount <= 0)
        return q;
    q.files = ride::routeFiles(m_options, state.RouteNo);
    q.stopCount = state.StopCount;
    return q;
}

LiveRefusal LiveFollow::readRoute(const LiveRouteQuery& query, realtime::RouteTrip& route) {
    LiveRefusal r;
    if (query.stopCount <= 0) {
        r.kind = LiveRefusal::Kind::NoRoute;
        return r;
    }
    r.route = query.files.stem;
    r.path = DataIo::tripMatchPathFor(query.files.fareData());
    r.routeStops = query.stopCount;
    const DataIo::TripMatchData trip = DataIo::readTripMatchFile(r.path);
    if (trip.status == DataIo::TripMatchStatus::Missing) {
        r.kind = LiveRefusal::Kind::NoTripFile;
        return r;
    }
    if (!trip.ok()) {
        r.kind = LiveRefusal::Kind::BadTripFile;
        r.trip = trip;
        return r;
    }
    if (trip.match.stops.size() != query.stopCount) {
        r.kind = LiveRefusal::Kind::StopCount;
        r.tripStops = trip.match.stops.size();
        return r;
    }
    route.match = trip.match;
    // The trip's times are in its agency's timezone (Japan's for a file that names none).
    route.zone = QTimeZone(trip.match.timeZone.toLatin1());
    route.times.clear();
    // The timetable is optional: without it, delays cannot be put on times.
    DataIo::TimetableData times;
    if (ride::readTimetable(query.files, times, nullptr) && times.stops.size() == query.stopCount)
        route.times = times.stops;
    return r;
}

LiveRefusal LiveFollow::refusal() const {
    realtime::RouteTrip route;
    return readRoute(routeQuery(), route);
}

bool LiveFollow::available(QString* why) const {
    const LiveRefusal r = refusal();
    if (why)
        *why = r.text();
    return r.isEmpty();
}

QList<QString> LiveFollow::stopNames() const {
    QList<QString> names;
    const DataIo::RouteState& route = m_panel.route();
    for (int k = 1; k <= route.StopCount; ++k)
        names.append(route.FareTable.row(k).StopName);
    return names;
}

QList<qint64> LiveFollow::stopTimesMs() const {
    realtime::RouteTrip route;
    QList<qint64> leave;
    if (!readRoute(routeQuery(), route).isEmpty())
        return leave;
    for (const DataIo::TimetableStop& t : route.times)
        leave.append(qint64(t.departure != DataIo::kNoTime ? t.departure : t.arrival) * 1000);
    return leave;
}

realtime::VehicleRef LiveFollow::vehicle() const {
    return m_bus ? m_bus->vehicle : realtime::VehicleRef{};
}

qint64 LiveFollow::presentMs() const {
    if (!moving())
        return m_presentBase;
    return m_presentBase + (m_clock.monotonicMs() - m_monoBase) * m_speed;
}

RideStatus LiveFollow::status() const {
    RideStatus s;
    s.phase = m_phase;
    s.speed = m_speed;
    s.currentStop = currentStop();
    s.stopCount = m_panel.route().StopCount;
    if (m_phase == RidePhase::Off)
        return s;
    const int c = s.currentStop;
    if (c >= 1 && c < s.stopCount) {
        s.nextStop = c + 1;
        s.nextStopName = m_panel.route().FareTable.row(c + 1).StopName;
        s.nextStepAtMs = m_alarm->isSet() && !m_departing ? m_nextAtMs : -1;
    }
    return s;
}

bool LiveFollow::start(int stop, QString* why) {
    LiveRefusal refusal;
    const bool started = start(stop, routeQuery(), {}, &refusal);
    if (!started && why)
        *why = refusal.text();
    return started;
}

bool LiveFollow::start(int stop, const LiveRouteQuery& query, realtime::RouteTrip route,
                       LiveRefusal* refusal) {
    const LiveRouteQuery now = routeQuery();
    LiveRefusal r;
    if (!(query == now) || route.match.stops.isEmpty()) // not read for the route in force
        r = readRoute(now, route);
    if (refusal)
        *refusal = r;
    if (!r.isEmpty())
        return false;
    m_alarm->cancel();
    m_route = std::move(route);
    m_bus.reset();
    m_followed.clear();
    m_followedTrip = {};
    m_where = {};
    m_target = 0;
    m_departing = false;
    stop = std::clamp(stop, 1, int(m_panel.route().StopCount));
    if (stop != currentStop())
        m_panel.startAt(stop, m_console.inputs());
    m_phase = RidePhase::Running;
    m_monoBase = m_clock.monotonicMs();
    emit changed();
    return true;
}

void LiveFollow::pause() {
    if (!moving())
        return;
    m_presentBase = presentMs();
    m_phase = RidePhase::Paused;
    m_departing = false;
    m_alarm->cancel();
    emit changed();
}

void LiveFollow::resume() {
    if (m_phase != RidePhase::Paused)
        return;
    m_phase = RidePhase::Running;
    m_monoBase = m_clock.monotonicMs();
    follow();
}

void LiveFollow::stop() {
    if (m_phase == RidePhase::Off)
        return;
    m_phase = RidePhase::Off;
    m_departing = false;
    m_alarm->cancel();
    emit changed();
}

void LiveFollow::boardStepped() {
    // The operator's stop is the board's: the follow goes on from it, forward only.
    if (moving())
        follow();
}

QList<int> LiveFollow::speeds() const {
    return QList<int>(std::begin(kReplaySpeeds), std::end(kReplaySpeeds));
}

void LiveFollow::setSpeed(int speed) {
    if (std::find(std::begin(kReplaySpeeds), std::end(kReplaySpeeds), speed) ==
        std::end(kReplaySpeeds))
        return;
    m_presentBase = presentMs();
    m_monoBase = m_clock.monotonicMs();
    m_speed = speed;
    if (moving() && !m_departing)
        schedule();
    emit changed();
}

void LiveFollow::setChoice(const realtime::BusChoice& choice) {
    m_choice = choice;
    m_followed.clear();
    m_followedTrip = {};
}

void LiveFollow::takeSnapshot(const realtime::Snapshot& snapshot, qint64 presentMs) {
    if (m_restarting)
        return; // the Reset's lamp test: the next snapshot tells where the bus is then
    m_snapshotTime = snapshot.timestamp;
    m_presentBase = presentMs;
    m_monoBase = m_clock.monotonicMs();
    const QList<realtime::Bus> buses = realtime::busesOf(snapshot);
    int chosen = -1;
    if (!m_followed.isEmpty()) {
        // The bus once chosen is followed on, found by its vehicle's id.
        for (qsizetype i = 0; i < buses.size() && chosen < 0; ++i)
            if (buses[i].vehicle.id == m_followed)
                chosen = int(i);
    } else {
        chosen = realtime::chooseBus(buses, m_choice, m_route, snapshot.timestamp, presentMs / 1000,
                                     std::max(currentStop() - 1, 0));
    }
    if (chosen < 0) {
        // Not in this snapshot: the board stays where the bus was last seen.
        m_bus.reset();
        m_target = 0;
        if (!m_departing)
            m_alarm->cancel();
        emit changed();
        return;
    }
    const realtime::TripRef trip = buses[chosen].trip;
    const bool newTrip =
        !m_followedTrip.tripId.isEmpty() && !trip.tripId.isEmpty() &&
        (trip.tripId != m_followedTrip.tripId || trip.startDate != m_followedTrip.startDate);
    if (!trip.tripId.isEmpty())
        m_followedTrip = trip;
    m_bus = buses[chosen];
    m_followed = m_bus->vehicle.id;
    if (newTrip || !onRoute(trip)) {
        if (!onRoute(trip)) {
            // On a trip of another route: the board stays until the bus is back on this one.
            m_bus.reset();
            m_target = 0;
            if (!m_departing)
                m_alarm->cancel();
            emit changed();
            return;
        }
        if (m_phase != RidePhase::Off && m_phase != RidePhase::Paused)
            restartRoute();
    }
    if (moving())
        follow();
}

bool LiveFollow::onRoute(const realtime::TripRef& trip) const {
    if (trip.tripId.isEmpty())
        return true; // a feed that names no trip is taken as on the route followed
    return std::any_of(m_route.match.runs.cbegin(), m_route.match.runs.cend(),
                       [&trip](const DataIo::TripRun& r) { return r.tripId == trip.tripId; });
}

void LiveFollow::restartRoute() {
    // The same bus on a new trip of the route: the route starts again with a Reset (the board
    // never steps backwards otherwise), at the section the operator keyed.
    m_alarm->cancel();
    m_departing = false;
    m_where = {};
    m_target = 0;
    const DataIo::RouteState& state = m_panel.route();
    const KeyedEntry entry{state.RouteNo, QString::number(m_panel.startSection(state.StopCount))};
    m_restarting = true;
    const PressResult result = m_panel.Reset(entry, m_console.inputs());
    m_restarting = false;
    m_phase = result.refusal ? RidePhase::Off : RidePhase::Running;
    emit changed();
}

void LiveFollow::follow() {
    if (!moving() || m_departing)
        return;
    if (m_bus) {
        m_where = realtime::whereIs(*m_bus, m_route, m_snapshotTime, presentMs() / 1000,
                                    currentStop() - 1);
        m_target = m_where.stop >= 0 ? m_where.stop + 1 : 0;
    }
    const int c = currentStop();
    if (m_target > c) {
        // Stops passed since the board last moved go by without a word: the board starts at
        // the one before the stop now shown, and that one's departure announces it.
        if (m_target > c + 1)
            m_panel.startAt(m_target - 1, m_console.inputs());
        depart();
        return;
    }
    if (c >= int(m_panel.route().StopCount))
        m_phase = RidePhase::Finished;
    schedule();
}

void LiveFollow::depart() {
    const ConsoleInputs inputs = m_console.inputs();
    const int before = currentStop();
    if (m_panel.Depart(inputs) == FarePanel::Departure::Held) {
        // A line is still being spoken: it is heard to its end before the next one.
        m_departing = true;
        if (m_phase != RidePhase::Waiting) {
            m_phase = RidePhase::Waiting;
            emit changed();
        }
        m_nextAtMs = m_clock.monotonicMs() + kSpeechPollMs;
        m_alarm->setAt(m_nextAtMs);
        return;
    }
    m_departing = false;
    if (m_phase == RidePhase::Waiting)
        m_phase = RidePhase::Running;
    // The bus may be further on already. Should a step ever be refused, the board is tried
    // again at the next snapshot or prediction, not at once in a loop.
    if (currentStop() > before)
        follow();
    else
        schedule();
}

void LiveFollow::schedule() {
    m_alarm->cancel();
    m_nextAtMs = -1;
    if (m_phase == RidePhase::Running && m_bus && m_where.leavesAt >= 0) {
        // The first millisecond of the program's clock at which the present is past the
        // predicted departure.
        const qint64 left = m_where.leavesAt * 1000 + 1000 - m_presentBase;
        m_nextAtMs = m_monoBase + std::max<qint64>((left + m_speed - 1) / m_speed, 0);
        if (m_nextAtMs <= m_clock.monotonicMs())
            m_nextAtMs = m_clock.monotonicMs() + 1;
        m_alarm->setAt(m_nextAtMs);
    }
    emit changed();
}

void LiveFollow::alarmFired() {
    if (!moving())
        return;
    if (m_departing) {
        m_departing = false;
        depart();
    } else {
        follow();
    }
}
