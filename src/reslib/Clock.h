#pragma once
// The one source of time: today's date and the clock, monotonic milliseconds for pacing, and
// the blocking waits of the program (the lamp test, a synchronous sound). Tests install a
// fake so that they neither sleep nor depend on the date.

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// A callback at a time of a clock's monotonic milliseconds (Clock::alarm below): set, it calls
// its callback once, from the event loop, when the clock reaches that time; nothing runs while
// it is not set.
class ClockAlarm {
public:
    virtual ~ClockAlarm() = default;
    // Calls the callback once at monotonic time `atMs` (at the next chance for a time already
    // past), replacing the time set before.
    virtual void setAt(qint64 atMs) = 0;
    virtual void cancel() = 0;
    virtual bool isSet() const = 0;
};

class QEventLoop;
class QWindow;

class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time.
    virtual QDateTime now() const = 0;
    // Milliseconds of a monotonic clock, for step pacing.
    virtual qint64 monotonicMs() const = 0;
    // Blocks the caller for `ms` milliseconds while windows keep painting and timers keep
    // running, but no click or key is handled (waitDroppingUserInput below).
    virtual void wait(int ms) = 0;
    // An alarm on this clock (ClockAlarm.cpp): on the system clock a timer of the event loop,
    // on the fake clock one that advance() fires at its time.
    virtual std::unique_ptr<ClockAlarm> alarm(std::function<void()> fire);
};

// Runs a local event loop for `ms` milliseconds: windows paint and timers run, but mouse,
// wheel, key and touch input that arrives meanwhile is dropped. (A loop that only excludes
// user input would defer it, and a press made during the wait would act afterwards, also on a
// control that was disabled when it was pressed.) Only a modal window opened during the wait
// (the exit question of a close asked for meanwhile), or an open question (OpenQuestion
// below), gets its input, so that it can always be answered; the windows it blocks still get
// none.
void waitDroppingUserInput(int ms);
// The same wait, for as long as `busy` is true (looked at every `pollMs` milliseconds).
void waitDroppingUserInputWhile(const std::function<bool()>& busy, int pollMs = 2);

// The same wait for as long as `busy` is true, at most `limitMs`, without polling: `busy` is
// looked at when the wait begins and whenever nudge() is called, from any thread (the sound
// output nudges it when a voice ends).
class DroppingWait {
public:
    DroppingWait();
    ~DroppingWait();
    DroppingWait(const DroppingWait&) = delete;
    DroppingWait& operator=(const DroppingWait&) = delete;

    // Waits on the calling (user-interface) thread; false when the limit ended the wait.
    bool run(const std::function<bool()>& busy, int limitMs);
    // Makes the running wait look at `busy` again; harmless before and after run().
    void nudge();

private:
    QObject m_waker; // lives on the waiting thread; nudges are posted to it
    const std::function<bool()>* m_busy = nullptr;
    QEventLoop* m_loop = nullptr;
};

// Marks the box of a question or message, modal while it waits for its answer, as open for as
// long as this object lives: every wait lets its keys and clicks through, also a
// wait that began after it opened (a sound that a timer plays while the question is up) or
// inside another wait. A modal window that is not marked gets no input from a wait that began
// while it was up: such a wait is its own (a sound played from a dialog).
// `window` gives the box's window as it is now: a widget has one only once it is shown, and may
// get another later.
class OpenQuestion {
public:
    explicit OpenQuestion(std::function<QWindow*()> window);
    ~OpenQuestion();
    OpenQuestion(const OpenQuestion&) = delete;
    OpenQuestion& operator=(const OpenQuestion&) = delete;

    // Whether `window` is the window of an open question.
    static bool isOpen(const QWindow* window);

private:
    std::function<QWindow*()> m_window;
};

// The clock in use: the system clock unless a test installed another.
Clock& appClock();
// Installs `clock` (not owned) for the rest of the run, or the system clock again on nullptr.
void setAppClock(Clock* clock);

// A clock that a caller steps: time stands still until advanced; wait() advances it at once.
// A recording of a ride moves it one video frame at a time (app/RecordingClock.h), and tests
// run whole trips on it in milliseconds.
class SteppedClock : public Clock {
public:
    explicit SteppedClock(const QDateTime& start = QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
    // Its alarms know it: it is neither copied nor moved; alarms that outlive it never fire.
    ~SteppedClock() override;
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;
    QDateTime now() const override;
    qint64 monotonicMs() const override;
    void wait(int ms) override;
    void advance(qint64 ms);
    void setNow(const QDateTime& t);
    // Total of all wait() calls so far.
    qint64 waitedMs() const { return m_waited; }

    // Alarms (ClockAlarm.cpp): advance() stops at each alarm's time on its way, in time order
    // (alarms of one time in the order they were set), and fires it there. The time of the
    // earliest alarm set, -1 for none: a caller that steps the clock goes from one to the next.
    std::unique_ptr<ClockAlarm> alarm(std::function<void()> fire) override;
    qint64 nextAlarmMs() const;

private:
    class Alarm;
    void runAlarmsUntil(qint64 monoMs);

    std::vector<Alarm*> m_alarms;
    qint64 m_alarmOrder = 0;
    QDateTime m_now;
    qint64 m_mono = 0;
    qint64 m_waited = 0;
};
