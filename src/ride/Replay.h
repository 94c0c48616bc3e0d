#pragma once
// The replay of a trip: after a Reset on a route that has a timetable ("<route>tt.csv" beside
// its fare data file), the board runs the trip by the program's clock as a driver works the
// console. At each stop's departure the bus leaves: the announcement tape plays from its
// cursor up to and including the next line that steps the fare data, each line with its
// pre-announcement sound as 送り plays it, and that line steps the board to the next stop
// (without a tape the board just steps). A line is never cut by the next one or by the next
// step: while the speech goes on, the replay waits (RidePhase::Waiting) and so does the
// trip's clock, as a late bus runs late: the clock, the next stop and the board always agree,
// and a sped-up trip lasts at least as long as its lines. The trip ends at the last stop's
// arrival, its lines heard out, with the clock standing there.
//
// The trip's clock runs `speed` times as fast as the program's clock and is scheduled on one
// alarm of that clock (reslib/Clock.h): nothing runs between two steps, and a caller that
// steps the clock (the fake clock of the tests, a recorder) drives the whole trip. The
// operator's own steps during a replay are obeyed: the owner reports them (boardStepped) and
// the trip's clock moves to the span of the stop the operator left on the board, and the tape to
// that stop, so that the next departure announces the stop it steps to.
//
// It is the first driver of the ride (RideDriver.h). Each step goes through the fare panel's
// rules: the announce-and-step rule for a line, data forward without one, the start at a stop.
// The program's owner (app/Program.h) creates it with the fare panel, the console's view (for
// what the console holds when the board moves: the late-night tariff, the ticket picture), the
// tape, the options model and the clock.

#include "ride/RideDriver.h"

#include "faredata/TimetableFile.h"

#include <memory>

class AnnouncementTape;
class Clock;
class ClockAlarm;
class ConsoleView;
class FarePanel;
class OptionsModel;

// The speeds offered: 1x is real time.
inline constexpr int kReplaySpeeds[] = {1, 2, 5, 10, 20, 30, 60};

// The replay's own names of the ride's status (the recorder, app/RideRecorder.cpp, uses them).
using ReplayPhase = RidePhase;
using ReplayStatus = RideStatus;

class Replay : public RideDriver {
    Q_OBJECT

public:
    // While an announcement outlasts the gap, the speech is looked at this often.
    static constexpr int kSpeechPollMs = 20;
    static constexpr int kDefaultLeadSeconds = 10;

    Replay(FarePanel& panel, const ConsoleView& console, AnnouncementTape& tape,
           const OptionsModel& options, Clock& clock);
    ~Replay() override;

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
    void setLeadSeconds(int seconds) override;
    int leadSeconds() const override { return int(m_leadMs / 1000); }

private:
    // The timetable of the route in force, checked against it; the times at which the bus
    // leaves each stop (trip milliseconds) into `leave`.
    bool readTimetable(QList<DataIo::TimetableStop>& times, QList<qint64>& leave,
                       QString* why) const;
    int currentStop() const;
    qint64 tripNow() const;
    // The trip's clock stands at `tripMs` from now on (and runs from there while running).
    void rebase(qint64 tripMs);
    // The alarm for the next departure, or the end of the trip.
    void schedule();
    // When the bus reaches the last stop (its arrival, else when it leaves it).
    qint64 endTripMs() const;
    // The tape's cursor onto the stop on the board, unless it already stands among that
    // stop's lines.
    void tapeToBoard();
    void alarmFired();
    // The departure from the stop on the board: the lines up to the step, then the step.
    void depart();

    FarePanel& m_panel;
    const ConsoleView& m_console;
    AnnouncementTape& m_tape;
    const OptionsModel& m_options;
    Clock& m_clock;
    std::unique_ptr<ClockAlarm> m_alarm;

    RidePhase m_phase = RidePhase::Off;
    int m_speed = 1;
    qint64 m_leadMs = kDefaultLeadSeconds * 1000;
    QList<DataIo::TimetableStop> m_times;
    QList<qint64> m_leave; // [k - 1]: when the bus leaves stop k, trip milliseconds
    qint64 m_tripBase = 0; // the trip's clock at m_monoBase
    qint64 m_monoBase = 0;
    qint64 m_nextAtMs = -1;
    qint64 m_dueTripMs = 0; // the trip time of the step (or end) the alarm is set for
    bool m_departing = false;
};
