// The replay of a trip by its timetable on the program's clock: the trip's clock, the alarm of
// the next departure, the departure itself, and the operator's steps in between.

#include "ride/Replay.h"

#include "reslib/Clock.h"
#include "ride/ConsoleView.h"
#include "ride/FarePanel.h"
#include "ride/RouteFiles.h"
#include "sound/mdlK_Tape.h"

#include <algorithm>

#include <QCoreApplication>

namespace {

// When the bus leaves each stop, in trip milliseconds: its departure, else its arrival, else
// (a stop that is not a timing point) spread evenly between the departure from the timing
// point before it and the arrival at the one after it. The
// first departure and the last arrival are always given.
QList<qint64> leaveTimes(const QList<DataIo::TimetableStop>& times) {
    const qsizetype n = times.size();
    QList<qint64> leave(n, -1);
    for (qsizetype k = 0; k < n; ++k) {
        const DataIo::TimetableStop& t = times[k];
        const int given = t.departure != DataIo::kNoTime ? t.departure : t.arrival;
        if (given != DataIo::kNoTime)
            leave[k] = qint64(given) * 1000;
    }
    qsizetype before = 0;
    for (qsizetype k = 1; k < n; ++k) {
        if (leave[k] < 0)
            continue;
        // From the departure of the timing point before to the arrival at the next one.
        const qint64 reach =
            times[k].arrival != DataIo::kNoTime ? qint64(times[k].arrival) * 1000 : leave[k];
        for (qsizetype j = before + 1; j < k; ++j)
            leave[j] = leave[before] + (reach - leave[before]) * (j - before) / (k - before);
        before = k;
    }
    return leave;
}

} // namespace

Replay::Replay(FarePanel& panel, const ConsoleView& console, AnnouncementTape& tape,
               const OptionsModel& options, Clock& clock)
    : m_panel(panel), m_console(console), m_tape(tape), m_options(options), m_clock(clock),
      m_alarm(clock.alarm([this] { alarmFired(); })) {}

Replay::~Replay() = default;

int Replay::currentStop() const {
    return m_panel.route().StopCount > 0 ? m_panel.route().CurrentStop + 1 : 0;
}

bool Replay::readTimetable(QList<DataIo::TimetableStop>& times, QList<qint64>& leave,
                           QString* why) const {
    const DataIo::RouteState& route = m_panel.route();
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (route.StopCount <= 0)
        return fail(QCoreApplication::translate(
            "Replay", "系統が設定されていません: 系統を入力して、リセットを押して下さい。"));
    const ride::RouteFiles files = ride::routeFiles(m_options, route.RouteNo);
    DataIo::TimetableData data;
    if (!ride::readTimetable(files, data, why))
        return false;
    if (data.stops.size() != route.StopCount)
        return fail(QCoreApplication::translate(
                        "Replay", "%1: 停留所が%2ありますが、系統%3の停留所は%4です。")
                        .arg(files.timetable())
                        .arg(data.stops.size())
                        .arg(files.stem)
                        .arg(route.StopCount));
    times = data.stops;
    leave = leaveTimes(times);
    return true;
}

bool Replay::available(QString* why) const {
    QList<DataIo::TimetableStop> times;
    QList<qint64> leave;
    return readTimetable(times, leave, why);
}

QList<QString> Replay::stopNames() const {
    QList<QString> names;
    const DataIo::RouteState& route = m_panel.route();
    for (int k = 1; k <= route.StopCount; ++k)
        names.append(route.FareTable.row(k).StopName);
    return names;
}

QList<qint64> Replay::stopTimesMs() const {
    QList<DataIo::TimetableStop> times;
    QList<qint64> leave;
    if (!readTimetable(times, leave, nullptr))
        return {};
    return leave;
}

qint64 Replay::tripNow() const {
    // Paused, waiting for a line and at the end, the trip's clock stands.
    if (m_phase != RidePhase::Running)
        return m_tripBase;
    return m_tripBase + (m_clock.monotonicMs() - m_monoBase) * m_speed;
}

void Replay::rebase(qint64 tripMs) {
    m_tripBase = tripMs;
    m_monoBase = m_clock.monotonicMs();
}

RideStatus Replay::status() const {
    RideStatus s;
    s.phase = m_phase;
    s.speed = m_speed;
    s.currentStop = currentStop();
    s.stopCount = m_panel.route().StopCount;
    if (m_phase == RidePhase::Off)
        return s;
    s.tripMs = tripNow();
    const int c = s.currentStop;
    if (c >= 1 && c < s.stopCount && c <= m_leave.size()) {
        s.nextStop = c + 1;
        s.nextStopName = m_panel.route().FareTable.row(c + 1).StopName;
        s.nextStepTripMs = m_leave[c - 1];
        const int arrival = c < m_times.size() ? m_times[c].arrival : DataIo::kNoTime;
        s.nextStopTripMs = arrival != DataIo::kNoTime ? qint64(arrival) * 1000 : m_leave[c];
        s.nextStepAtMs = m_alarm->isSet() ? m_nextAtMs : -1;
    }
    if (!m_leave.isEmpty())
        s.endTripMs = endTripMs();
    return s;
}

bool Replay::start(int stop, QString* why) {
    QList<DataIo::TimetableStop> times;
    QList<qint64> leave;
    if (!readTimetable(times, leave, why))
        return false;
    m_alarm->cancel();
    m_times = times;
    m_leave = leave;
    const int last = m_panel.route().StopCount;
    stop = std::clamp(stop, 1, last);
    // As Reset starts the board at its section; a start elsewhere, or before the section,
    // shows the board anew.
    if (stop != currentStop() || m_panel.route().SectionNo != m_panel.startSection(stop))
        m_panel.startAt(stop, m_console.inputs());
    tapeToBoard();
    if (stop == last) {
        // At the last stop the trip is over as it starts.
        m_phase = RidePhase::Finished;
        rebase(endTripMs());
        emit changed();
        return true;
    }
    m_phase = RidePhase::Running;
    rebase(std::max<qint64>(m_leave[stop - 1] - m_leadMs, 0));
    schedule();
    return true;
}

void Replay::pause() {
    if (m_phase != RidePhase::Running && m_phase != RidePhase::Waiting)
        return;
    rebase(tripNow());
    m_phase = RidePhase::Paused;
    m_alarm->cancel();
    emit changed();
}

void Replay::resume() {
    if (m_phase != RidePhase::Paused)
        return;
    m_phase = RidePhase::Running;
    rebase(m_tripBase);
    schedule();
}

void Replay::stop() {
    if (m_phase == RidePhase::Off)
        return;
    m_phase = RidePhase::Off;
    m_alarm->cancel();
    emit changed();
}

QList<int> Replay::speeds() const {
    return QList<int>(std::begin(kReplaySpeeds), std::end(kReplaySpeeds));
}

void Replay::setSpeed(int speed) {
    if (std::find(std::begin(kReplaySpeeds), std::end(kReplaySpeeds), speed) ==
        std::end(kReplaySpeeds))
        return;
    rebase(tripNow());
    m_speed = speed;
    if (m_phase == RidePhase::Running)
        schedule();
    else
        emit changed();
}

void Replay::setLeadSeconds(int seconds) {
    m_leadMs = qint64(std::clamp(seconds, 0, 3600)) * 1000;
}

qint64 Replay::endTripMs() const {
    if (m_times.isEmpty())
        return -1;
    const int arrival = m_times.last().arrival;
    return arrival != DataIo::kNoTime ? qint64(arrival) * 1000 : m_leave.last();
}

void Replay::tapeToBoard() {
    if (!m_tape.TapeLoaded())
        return;
    // The stop the tape stands at: one after each line up to the cursor that stepped.
    int at = 1;
    for (int n = 1; n <= m_tape.TapeCursor(); ++n)
        at += m_tape.StepFlag(n) == 1;
    // Lines after the step to the stop on the board (a greeting) keep their place.
    if (at != currentStop())
        m_tape.SeekToStop(currentStop());
}

void Replay::schedule() {
    m_alarm->cancel();
    m_nextAtMs = -1;
    const int c = currentStop();
    if (m_phase == RidePhase::Running && (c < 1 || c > m_leave.size())) {
        m_phase = RidePhase::Finished;
    } else if (m_phase == RidePhase::Running) {
        // The departure from the stop on the board; on the last leg, the arrival at its end.
        m_dueTripMs = c < m_leave.size() ? m_leave[c - 1] : endTripMs();
        const qint64 left = m_dueTripMs - m_tripBase;
        // The first millisecond of the program's clock at which the trip's clock has reached
        // the departure.
        m_nextAtMs = m_monoBase + std::max<qint64>((left + m_speed - 1) / m_speed, 0);
        m_alarm->setAt(m_nextAtMs);
    }
    emit changed();
}

void Replay::alarmFired() {
    if (m_departing)
        return;
    if (m_phase == RidePhase::Running || m_phase == RidePhase::Waiting)
        depart();
}

void Replay::depart() {
    m_departing = true;
    const ConsoleInputs inputs = m_console.inputs();
    // At the last stop's arrival: the trip ends once the lines are heard out.
    const bool arrived = currentStop() >= int(m_panel.route().StopCount);
    // A line still being spoken is heard to its end before the next one, also at the end.
    const bool held =
        arrived ? m_panel.lineBeingSpoken() : m_panel.Depart(inputs) == FarePanel::Departure::Held;
    if (held) {
        m_departing = false;
        if (m_phase != RidePhase::Waiting) {
            // The bus is held: the trip's clock stands at the departure until it leaves.
            rebase(m_dueTripMs);
            m_phase = RidePhase::Waiting;
            emit changed();
        }
        m_alarm->setAt(m_clock.monotonicMs() + kSpeechPollMs);
        return;
    }
    m_departing = false;
    // A pause or stop pressed while the board was written stays.
    if (m_phase == RidePhase::Waiting || m_phase == RidePhase::Running) {
        if (arrived) {
            // The trip ends with its clock at the last stop's arrival.
            rebase(endTripMs());
            m_phase = RidePhase::Finished;
            emit changed();
            return;
        }
        // A held bus goes on from the departure, however late it left.
        if (m_phase == RidePhase::Waiting)
            rebase(m_tripBase);
        m_phase = RidePhase::Running;
        schedule();
    }
}

void Replay::boardStepped() {
    if (m_phase == RidePhase::Off || m_leave.isEmpty())
        return;
    const int c = currentStop();
    if (c < 1 || c > m_leave.size())
        return;
    // The next departure announces the stop the board steps to.
    tapeToBoard();
    // The board shows stop c from the departure of stop c - 1 (the start's lead before stop 1)
    // until the departure of stop c, the last stop until its arrival: the trip's clock goes
    // into that span if it is outside.
    const qint64 from = c >= 2 ? m_leave[c - 2] : std::max<qint64>(m_leave[0] - m_leadMs, 0);
    const qint64 until = c < m_leave.size() ? m_leave[c - 1] : endTripMs() + 1;
    const qint64 now = tripNow();
    rebase(now < from || now >= until ? from : now);
    if (m_phase == RidePhase::Paused) {
        emit changed();
        return;
    }
    m_phase = RidePhase::Running;
    schedule();
}
