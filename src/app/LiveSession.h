#pragma once
// The owner's live feed behind the live follow: opens the feed a source names (an http(s)
// address, a snapshot file, a folder of snapshots), hands each snapshot to the follow with the
// feed's present, and keeps what the window "自動運行" shows of it (replay/LiveControls.h):
// the feed's state and failure, the buses on the route, the followed bus's report and delay.
// The command line opens a feed at once (prepare, then run); the window opens one without
// blocking (begin): the route's trip file and a file or folder are read on a thread of the
// pool, a URL needs no reading.

#include "replay/LiveControls.h"

#include "realtime/FeedSource.h"
#include "ride/LiveFollow.h"

#include <functional>
#include <memory>

class Clock;
class OptionsModel;

class LiveSession : public LiveControls {
    Q_OBJECT

public:
    // `activate` makes the follow the ride's driver and starts it at the stop on the board with
    // the route read from the query; false with why when it cannot.
    using Activate =
        std::function<bool(const LiveRouteQuery&, const realtime::RouteTrip&, LiveRefusal*)>;
    LiveSession(LiveFollow& follow, OptionsModel& model, Clock& clock, Activate activate,
                QObject* parent = nullptr);
    ~LiveSession() override;

    // Whether `source` names a URL rather than a file or folder.
    static bool namesUrl(const QString& source);
    // The feed `source` names, read (a file, a folder) or checked (a URL) now; nullptr with
    // why when it cannot be had. `pollSeconds` 0 keeps the source's own.
    std::unique_ptr<realtime::FeedSource> prepare(const QString& source, int pollSeconds, int speed,
                                                  QString* why);
    // Reads `feed` for the follow from now on, in place of any feed before.
    void run(std::unique_ptr<realtime::FeedSource> feed);
    bool reading() const { return m_feed != nullptr; }
    bool playedOut() const;

    QString source() const override;
    LiveStatus liveStatus() const override;
    void setVehicle(const QString& id) override;
    void begin(const QString& source, int pollSeconds, int speed) override;
    void end() override;
    void lookAtRoute() override;

private:
    // What a begin read on the pool: the route (or why it cannot be followed), and a folder's
    // `contents` or a file's snapshot (both null for a URL), or why they cannot be had.
    struct Reading {
        LiveRefusal refusal;
        realtime::RouteTrip route;
        std::shared_ptr<realtime::FolderContents> contents;
        std::shared_ptr<realtime::Decoded> file; // a file's snapshot
        realtime::FeedProblem problem;
    };
    std::unique_ptr<realtime::FeedSource> prepareFeed(const QString& source, int pollSeconds,
                                                      int speed, realtime::FeedProblem* why);
    void opened(int generation, const QString& source, int pollSeconds, int speed,
                const LiveRouteQuery& query, const Reading& reading);
    void fail(const LiveFailure& why);
    void arrived(const realtime::Snapshot& snapshot);

    LiveFollow& m_follow;
    OptionsModel& m_model;
    Clock& m_clock;
    Activate m_activate;
    std::unique_ptr<realtime::FeedSource> m_feed;
    // Where a read on the pool hands its answer to the session's thread. A read holds it while
    // it runs, so it is still there for the answer when the session has gone; it is deleted on
    // its own thread once the last holder lets go.
    std::shared_ptr<QObject> m_inbox;
    int m_generation = 0; // a begin's answer from before the last begin or end is dropped
    int m_look = 0;       // a look's answer from before the last look is dropped
    FeedState m_state = FeedState::Off;
    realtime::FeedProblem m_problem;
    QList<LiveVehicle> m_vehicles; // of the last snapshot
};
