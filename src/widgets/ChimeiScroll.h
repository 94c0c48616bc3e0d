#pragma once
// The scroll of a stop name that does not fit the viewport, as a state machine over time in
// milliseconds: no timer, no painting. The owner feeds it the current time; it moves the strip
// through the hooks.
//
// One step, beginning at its millisecond:
//   X -= Speed / 200 (whole quotient); place the strip at X;
//   if the placed left edge is at or left of -W: place it at the viewport width, X = that,
//   and the step lasts ScrollStartWait ms (the pause between passes); otherwise it lasts 1 ms.
// At the end of the step: if a stop is requested, the strip goes to 0 and the scroll ends;
// else X -= Speed / 200 (exact quotient), and the next step begins at once.
// So step k of a scroll begins k - 1 ms after the start while no pause came between.

#include <QtGlobal>
#include <functional>

namespace chimei {

// A new strip's Speed and ScrollStartWait, which the console's bars start at.
constexpr qint16 kSpeedDefault = 5;
constexpr qint32 kScrollStartWaitDefault = 1500;

class ChimeiScroll {
public:
    struct Hooks {
        std::function<qint16()> speed;        // read at each of the two moves of a step
        std::function<void(qint16)> setSpeed; // a Speed of 0 is written back as 1 at the start
        std::function<qint32()> startWait;    // read when a pass ends
        std::function<bool()> stopRequested;  // checked at the end of every step
        std::function<void(int)> place;       // new left edge of the strip, in viewport pixels
    };

    enum class State { Idle, Sliding, Pausing };

    explicit ChimeiScroll(Hooks hooks);

    // Starts a scroll of a strip `stripWidth` pixels wide at time `nowMs`: X = viewport width,
    // then the first step begins at once. A running scroll is replaced.
    void start(int stripWidth, qint64 nowMs);
    // Ends a running scroll now: the strip goes to 0.
    void end();
    // Applies every step (and step end) due at or before `nowMs`.
    void advanceTo(qint64 nowMs);

    bool running() const { return m_state != State::Idle; }
    State state() const { return m_state; }
    double x() const { return m_x; }
    // The left edge as last placed.
    int placed() const { return m_placed; }
    // Steps begun since the start.
    qint64 steps() const { return m_steps; }
    // Passes ended since the start: times the name has left at the left.
    qint64 passes() const { return m_passes; }
    int stripWidth() const { return m_width; }
    // Time of the next thing the scroll does.
    qint64 nextDueMs() const { return m_due; }
    // Milliseconds until the placed left edge next changes, at the current Speed (at most
    // `cap`). Lets the owner sleep through steps that would not move the strip on screen.
    qint64 msUntilMove(qint64 nowMs, qint64 cap) const;

    // The pixel a left edge at `x` is placed on: rounded to the nearest, kept in int range.
    static int toPixel(double x);

private:
    void beginStep();
    void endStep();
    void place(int left);

    Hooks m_hooks;
    State m_state = State::Idle;
    bool m_inStep = false; // a step has begun and waits for its end
    double m_x = 0;
    int m_placed = 0;
    int m_width = 0;
    qint64 m_due = 0;
    qint64 m_steps = 0;
    qint64 m_passes = 0;
    qint64 m_lastJumpAt = -1;
};

} // namespace chimei
