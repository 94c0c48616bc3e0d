#pragma once
// A driver of the ride: something that moves the board from stop to stop on its own, as a
// driver works the console, through the fare panel's rules (ride/FarePanel.h). The replay of a
// trip by its timetable (ride/Replay.h) is the first; a live follow of a real bus would be
// another. The program's owner (app/Program.h) holds the active driver and reaches it through
// this interface only: it stops it at a Reset, pauses it at the display clear and tells it of
// the operator's own steps; the window "自動運行" (replay/frmReplay.h) shows its status and
// works it. A driver reports every change of its status through `changed`.

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

enum class RidePhase {
    Off,      // not moving the ride (never started, or stopped)
    Running,  // on its way to the next step
    Waiting,  // the step (or the trip's end) is due, but an announcement is still being
              // spoken: the driver's clock stands at the step's time until it is heard out
    Paused,   // the driver's clock stands
    Finished, // the bus has reached the last stop, at its arrival
};

struct RideStatus {
    RidePhase phase = RidePhase::Off;
    int speed = 1;              // how many times as fast as real time
    int currentStop = 0;        // 1-based stop on the board, 0 before a route
    int stopCount = 0;          // stops of the route in force
    qint64 tripMs = -1;         // the trip's clock: milliseconds after midnight of its service day
    int nextStop = 0;           // the stop the next step goes to, 0 for none
    QString nextStopName;       // its name
    qint64 nextStopTripMs = -1; // the trip time the bus reaches it (its arrival; where the
                                // timetable gives none, the time it leaves it)
    qint64 nextStepTripMs = -1; // the trip time of that step (the departure from the stop on
                                // the board), -1 for none
    qint64 nextStepAtMs = -1;   // the clock's monotonic time it is scheduled for, -1 for none
    qint64 endTripMs = -1;      // the trip time the bus reaches the last stop, where it ends
};

class RideDriver : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual RideStatus status() const = 0;
    // Whether the route in force can be driven; otherwise `why` says what is wrong.
    virtual bool available(QString* why = nullptr) const = 0;
    // The stop names of the route in force and their times (when the bus leaves each), for the
    // stop to start from.
    virtual QList<QString> stopNames() const = 0;
    virtual QList<qint64> stopTimesMs() const = 0;
    // Starts at stop `stop` (1-based): the board shows it. False with `why` when the driver is
    // not available.
    virtual bool start(int stop, QString* why = nullptr) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    // The operator stepped the board by hand (データ送り, データ戻し, or an announcement that
    // steps): the driver goes on from the stop on the board, its announcements with it.
    virtual void boardStepped() = 0;
    // The speeds it offers (1 is real time), and the one it runs at from now on.
    virtual QList<int> speeds() const = 0;
    virtual void setSpeed(int speed) = 0;
    // The lead before the first departure, in seconds of the trip.
    virtual void setLeadSeconds(int seconds) = 0;
    virtual int leadSeconds() const = 0;

signals:
    // The phase, the stop, the speed or the next step changed.
    void changed();
};
