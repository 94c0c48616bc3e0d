#pragma once
// What the window "自動運行" works in its mode 運行情報に追従: the live feed behind the live
// follow (ride/LiveFollow.h), opened from an address or a file or folder of recorded snapshots,
// and what it says of the buses on the route. The program's owner implements it
// (app/LiveSession.h); the window reaches the feed only through it, and the follow itself as a
// driver of the ride (ride/RideDriver.h). Nothing here blocks: a feed is opened on a thread of
// its own or by Qt Network, and the answer comes through `began`; whether the route can be
// followed is looked at on a thread too (its trip file may be 1 MiB), answered through
// `routeLooked`. Failures and refusals come as kinds (realtime/FeedProblem.h,
// ride/LiveRefusal.h) for the window to word.

#include "realtime/FeedProblem.h"
#include "ride/LiveRefusal.h"

#include <QList>
#include <QObject>
#include <QString>

// One bus of the feed on a run of the route's trip, as the window lists it.
struct LiveVehicle {
    QString id, label, tripId;
    qint64 etaSecs = -1; // POSIX seconds it reaches the stop on the board, -1 unknown
    QString etaText;     // that time as HH:mm in the trip's timezone, empty when unknown
    bool past = false;   // it has left that stop
};

enum class FeedState {
    Off,       // no feed is read
    Opening,   // the feed is being opened
    Waiting,   // open, before its first snapshot
    Receiving, // its last fetch or snapshot was good
    Failing,   // its last fetch failed (`problem` says why)
    PlayedOut, // a recording that has handed out all its snapshots
};

// Why a begin failed.
struct LiveFailure {
    enum class Kind { None, NoSource, Route, Feed };
    Kind kind = Kind::None;
    LiveRefusal route;          // Route: why the route cannot be followed
    realtime::FeedProblem feed; // Feed: why the feed cannot be had
};

struct LiveStatus {
    FeedState feed = FeedState::Off;
    realtime::FeedProblem problem; // the failure in force, told once by the feed
    QString followed;              // the bus followed (its label, else its id), empty before one
    QString followedId;            // its vehicle id
    bool hasPosition = false;      // the followed bus's position has been told
    qint64 ageSeconds = 0;         // how old that report is at the feed's present
    bool old = false;              // older than realtime::kOldAfterSeconds
    bool hasDelay = false;         // the delay against the timetable is known
    int delaySeconds = 0;          // later than the timetable
    QList<LiveVehicle> vehicles;   // the buses on the route, soonest first
};

class LiveControls : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The feed kept with the settings ([realtime] source), empty for none.
    virtual QString source() const = 0;
    virtual LiveStatus liveStatus() const = 0;
    // The bus to follow by its id; empty: the one the follow picks (soonest at the board's stop).
    virtual void setVehicle(const QString& id) = 0;
    // Opens `source` (an http(s) address, a snapshot file or a folder of them), fetched every
    // `pollSeconds`, a recording played at `speed`, and starts the live follow at the stop on
    // the board. Answers through `began`, never within this call.
    virtual void begin(const QString& source, int pollSeconds, int speed) = 0;
    // Stops reading the feed (the follow is stopped as a driver).
    virtual void end() = 0;
    // Looks whether the route in force can be followed; answers through `routeLooked`, never
    // within this call. The answer of a look made before the last one is dropped.
    virtual void lookAtRoute() = 0;

signals:
    // The feed's state, its buses or the followed bus's report changed.
    void liveChanged();
    // The answer to begin: false with why the feed or the follow could not start.
    void began(bool ok, const LiveFailure& why);
    // The answer to lookAtRoute: why the route in force cannot be followed, empty when it can.
    void routeLooked(const LiveRefusal& refusal);
};
