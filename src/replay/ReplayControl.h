#pragma once
// The replay of a trip as its window (frmReplay.h) and a recorder see it: what it shows, and
// the commands of the window's buttons. The ride's replay (ride/Replay.h) is the one
// implementation; it reports every change through its own signal, which the program's owner
// connects to the window.

#include <QList>
#include <QString>
#include <QtGlobal>

// The speeds offered: 1x is real time.
inline constexpr int kReplaySpeeds[] = {1, 2, 5, 10, 20, 30, 60};

enum class ReplayPhase {
    Off,      // no replay (never started, or stopped)
    Running,  // the trip's clock runs towards the next step
    Waiting,  // the step is due, but an announcement is still being spoken (the trip's clock
              // runs on)
    Paused,   // the trip's clock stands
    Finished, // the board has reached the last stop
};

struct ReplayStatus {
    ReplayPhase phase = ReplayPhase::Off;
    int speed = 1;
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
};

class ReplayControl {
public:
    virtual ReplayStatus status() const = 0;
    // Whether the route in force has a timetable that fits it; otherwise `why` says what is
    // wrong (no route, no file, a malformed file with its line, another number of stops).
    virtual bool available(QString* why = nullptr) const = 0;
    // The stop names of the route in force and their timetable times (the departure, or the
    // arrival where none), for the stop to start from.
    virtual QList<QString> stopNames() const = 0;
    virtual QList<qint64> stopTimesMs() const = 0;
    // Starts the trip at stop `stop` (1-based): the board shows it, and the bus leaves it at
    // its departure, a lead before which the trip's clock starts. False with `why` when the
    // replay is not available.
    virtual bool start(int stop, QString* why = nullptr) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    // One of kReplaySpeeds; takes effect at once, also while running.
    virtual void setSpeed(int speed) = 0;
    // The lead before the first departure, in seconds of the trip.
    virtual void setLeadSeconds(int seconds) = 0;
    virtual int leadSeconds() const = 0;

protected:
    ~ReplayControl() = default;
};
