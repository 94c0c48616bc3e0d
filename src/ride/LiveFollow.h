#pragma once
// The live follow of a real bus: after a Reset on a route that has a trip file
// ("<route>tr.csv" beside its fare data file, faredata/TripMatchFile.h), the board follows
// where the operator's GTFS-Realtime feed says the bus is (realtime/LivePosition.h). The
// owner hands it each snapshot as it comes (takeSnapshot) with the feed's present; between
// snapshots the present runs on at the driver's speed, so that a predicted departure steps the
// board at its time.
//
// Each departure runs the announce-and-step rule as the replay does (ride/Replay.h): the tape
// plays from its cursor up to the next line that steps the fare data, and that line steps the
// board; without a tape the board just steps. A line is heard to its end before the next
// (RidePhase::Waiting). When the bus has passed several stops since the board last moved, the
// board goes to the stop before the one now shown without a word and announces only that one.
// The board never steps backwards: a feed that puts the bus behind the board leaves it where
// it is. A bus that leaves the feed leaves the board where it was last seen, until it is back.
// The bus followed on a new trip of the route (another trip_id or service day) starts the route
// again with a Reset; on a trip of another route it leaves the board where it is.
//
// It is the second driver of the ride (RideDriver.h), created with the fare panel, the
// console's view, the tape, the options model and the clock.

#include "ride/LiveRefusal.h"
#include "ride/RideDriver.h"
#include "ride/RouteFiles.h"

#include "realtime/LivePosition.h"

#include <memory>
#include <optional>

class AnnouncementTape;
class Clock;
class ClockAlarm;
class ConsoleView;
class FarePanel;
class OptionsModel;

// What the route in force is read from: taken on the owner's thread, read on any.
struct LiveRouteQuery {
    ride::RouteFiles files;
    int stopCount = 0; // 0: no route is set
    bool operator==(const LiveRouteQuery& o) const {
        return files.stem == o.files.stem && files.fareFolder == o.files.fareFolder &&
               files.tapeFolder == o.files.tapeFolder && stopCount == o.stopCount;
    }
};

class LiveFollow : public RideDriver {
    Q_OBJECT

public:
    static constexpr int kSpeechPollMs = 20;

    LiveFollow(FarePanel& panel, const ConsoleView& console, AnnouncementTape& tape,
               const OptionsModel& options, Clock& clock);
    ~LiveFollow() override;

    // The bus to follow (a vehicle's id or label, or a trip); without either the one soonest
    // to reach the stop on the board. Takes effect at the next snapshot.
    void setChoice(const realtime::BusChoice& choice);
    // A snapshot of the feed; `presentMs` is the feed's present at its arrival (POSIX ms).
    void takeSnapshot(const realtime::Snapshot& snapshot, qint64 presentMs);
    // The bus followed (empty before one is found) and where it was last told to be.
    realtime::VehicleRef vehicle() const;
    // The bus followed as the last snapshot has it, nullptr when it was not in it.
    const realtime::Bus* followedBus() const { return m_bus ? &*m_bus : nullptr; }
    const realtime::Where& lastWhere() const { return m_where; }
    // The route's trip read at the start, and the presents of the last snapshot taken.
    const realtime::RouteTrip& routeTrip() const { return m_route; }
    qint64 snapshotTime() const { return m_snapshotTime; }
    // The feed's present now (POSIX ms), run on at the speed from the last snapshot's.
    qint64 presentMs() const;

    // The files of the route in force, and the route's trip read from them (its trip file and
    // timetable, checked against the route's stops): a pure function of the files, which may
    // run on any thread; `route` is filled when it can be followed.
    LiveRouteQuery routeQuery() const;
    static LiveRefusal readRoute(const LiveRouteQuery& query, realtime::RouteTrip& route);
    // Why the route in force cannot be followed, read now; empty when it can.
    LiveRefusal refusal() const;
    // start() with the route read beforehand (readRoute, on another thread) from `query`; read
    // again when the route in force has changed since. False with `refusal`.
    bool start(int stop, const LiveRouteQuery& query, realtime::RouteTrip route,
               LiveRefusal* refusal);

    RideStatus status() const override;
    bool available(QString* why = nullptr) const override;
    QList<QString> stopNames() const override;
    QList<qint64> stopTimesMs() const override;
    bool start(int stop, QString* why = nullptr) override;
    void pause() override;
    void resume() override;
    void stop() override;
    void boardStepped() override;
    QList<int> speeds() const override;
    void setSpeed(int speed) override;
    void setLeadSeconds(int seconds) override { m_leadSeconds = seconds; }
    int leadSeconds() const override { return m_leadSeconds; }

private:
    int currentStop() const; // 1-based, 0 without a route
    bool onRoute(const realtime::TripRef& trip) const;
    void restartRoute();
    bool moving() const;
    // Where the bus is at the present, and the board's steps towards it.
    void follow();
    // One departure from the stop on the board: the lines up to the step, then the step.
    void depart();
    // The alarm for the followed bus's predicted departure from the stop shown.
    void schedule();
    void alarmFired();

    FarePanel& m_panel;
    const ConsoleView& m_console;
    AnnouncementTape& m_tape;
    const OptionsModel& m_options;
    Clock& m_clock;
    std::unique_ptr<ClockAlarm> m_alarm;

    RidePhase m_phase = RidePhase::Off;
    int m_speed = 1;
    int m_leadSeconds = 0;
    realtime::RouteTrip m_route;
    realtime::BusChoice m_choice;
    std::optional<realtime::Bus> m_bus; // the bus followed, as the last snapshot has it
    QString m_followed;                 // its vehicle id, once chosen
    realtime::TripRef m_followedTrip;   // the trip it was last seen on
    bool m_restarting = false;          // within the Reset of a new trip
    realtime::Where m_where;
    qint64 m_snapshotTime = 0;
    qint64 m_presentBase = 0; // the feed's present (POSIX ms) at m_monoBase
    qint64 m_monoBase = 0;
    int m_target = 0;         // 1-based stop the bus is at or goes to, 0 for none
    qint64 m_nextAtMs = -1;   // the clock's time the alarm is set for
    bool m_departing = false; // a departure is waiting for a line to end
};
