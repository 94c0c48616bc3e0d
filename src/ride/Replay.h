#pragma once
// The replay of a trip: after a Reset on a route that has a timetable ("<route>tt.csv" beside
// its fare data file), the board runs the trip by the program's clock as a driver works the
// console. At each stop's departure the bus leaves: the announcement tape plays from its
// cursor up to and including the next line that steps the fare data, each line with its
// pre-announcement sound as 送り plays it, and that line steps the board to the next stop
// (without a tape the board just steps). A line is never cut by the next one or by the next
// step: while the speech goes on, the replay waits (ReplayPhase::Waiting); the trip's clock
// runs on, so a later departure that is not delayed keeps its time. The trip ends at the last
// stop.
//
// The trip's clock runs `speed` times as fast as the program's clock and is scheduled on one
// alarm of that clock (reslib/Clock.h): nothing runs between two steps, and a caller that
// steps the clock (the fake clock of the tests, a recorder) drives the whole trip. The
// operator's own steps during a replay are obeyed: the owner reports them (boardStepped) and
// the trip's clock moves to the span of the stop the operator left on the board.
//
// The program's owner (app/Program.h) creates it with the fare panel, the tape, the sound
// player, the options model and the clock, and connects `changed` to the replay's window.

#include "replay/ReplayControl.h"

#include "faredata/TimetableFile.h"

#include <QObject>
#include <memory>

class AnnouncementTape;
class Clock;
class ClockAlarm;
class FarePanel;
class OptionsModel;
class SoundPlayer;

class Replay : public QObject, public ReplayControl {
    Q_OBJECT

public:
    // While an announcement outlasts the gap, the speech is looked at this often.
    static constexpr int kSpeechPollMs = 20;
    static constexpr int kDefaultLeadSeconds = 10;

    Replay(FarePanel& panel, AnnouncementTape& tape, SoundPlayer& sound,
           const OptionsModel& options, Clock& clock);
    ~Replay() override;

    ReplayStatus status() const override;
    bool available(QString* why = nullptr) const override;
    QList<QString> stopNames() const override;
    QList<qint64> stopTimesMs() const override;
    bool start(int stop, QString* why = nullptr) override;
    void pause() override;
    void resume() override;
    void stop() override;
    void setSpeed(int speed) override;
    void setLeadSeconds(int seconds) override;
    int leadSeconds() const override { return m_leadMs / 1000; }

    // The operator stepped the board (データ送り, データ戻し, or an announcement that steps).
    void boardStepped();
    // The monotonic time of the replay's last step of the board, -1 before the first.
    qint64 lastStepAtMs() const { return m_lastStepAtMs; }

signals:
    // The phase, the stop, the speed or the next step changed.
    void changed();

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
    void alarmFired();
    // The departure from the stop on the board: the lines up to the step, then the step.
    void depart();
    bool tapeUsable() const;

    FarePanel& m_panel;
    AnnouncementTape& m_tape;
    SoundPlayer& m_sound;
    const OptionsModel& m_options;
    Clock& m_clock;
    std::unique_ptr<ClockAlarm> m_alarm;

    ReplayPhase m_phase = ReplayPhase::Off;
    int m_speed = 1;
    qint64 m_leadMs = kDefaultLeadSeconds * 1000;
    QList<DataIo::TimetableStop> m_times;
    QList<qint64> m_leave; // [k - 1]: when the bus leaves stop k, trip milliseconds
    qint64 m_tripBase = 0; // the trip's clock at m_monoBase
    qint64 m_monoBase = 0;
    qint64 m_nextAtMs = -1;
    qint64 m_lastStepAtMs = -1;
    bool m_departing = false;
};
