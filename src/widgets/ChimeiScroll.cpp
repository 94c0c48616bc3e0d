#include "widgets/ChimeiScroll.h"

#include "widgets/ChimeiLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace chimei {

ChimeiScroll::ChimeiScroll(Hooks hooks) : m_hooks(std::move(hooks)) {}

int ChimeiScroll::toPixel(double x) {
    constexpr double lo = std::numeric_limits<int>::min() / 2;
    constexpr double hi = std::numeric_limits<int>::max() / 2;
    if (!(x > lo))
        return int(lo);
    if (x > hi)
        return int(hi);
    // std::lround without the call, which every step makes: the fraction left by truncation is
    // exact, and a half rounds away from zero.
    const int whole = int(x);
    const double fraction = x - whole;
    return whole + (fraction >= 0.5) - (fraction <= -0.5);
}

void ChimeiScroll::start(int stripWidth, qint64 nowMs) {
    if (m_hooks.speed() == 0)
        m_hooks.setSpeed(1);
    m_width = stripWidth;
    m_x = kViewportWidth;
    m_state = State::Sliding;
    m_inStep = false;
    m_due = nowMs;
    m_steps = 0;
    m_passes = 0;
    m_lastJumpAt = -1;
    advanceTo(nowMs);
}

void ChimeiScroll::end() {
    if (!running())
        return;
    // Idle is set before the strip moves, so the place hook already sees running() as false.
    m_state = State::Idle;
    m_inStep = false;
    place(0);
}

void ChimeiScroll::advanceTo(qint64 nowMs) {
    while (running() && m_due <= nowMs) {
        if (m_inStep)
            endStep();
        else
            beginStep();
    }
}

void ChimeiScroll::beginStep() {
    ++m_steps;
    m_x -= double(m_hooks.speed() / 200);
    place(toPixel(m_x));
    m_inStep = true;
    if (m_placed <= -m_width) {
        // The name has left at the left: the strip waits beyond the right edge.
        ++m_passes;
        m_x = kViewportWidth;
        place(kViewportWidth);
        m_state = State::Pausing;
        qint64 wait = std::max<qint32>(0, m_hooks.startWait());
        // Two passes cannot end in the same millisecond; this keeps a degenerate strip from
        // spinning without time passing.
        if (wait == 0 && m_lastJumpAt == m_due)
            wait = 1;
        m_lastJumpAt = m_due;
        m_due += wait;
    } else {
        m_state = State::Sliding;
        m_due += 1;
    }
}

void ChimeiScroll::endStep() {
    m_inStep = false;
    if (m_hooks.stopRequested()) {
        end();
        return;
    }
    m_state = State::Sliding;
    // This move is not placed yet; the next beginStep, due at the same millisecond, does that.
    m_x -= m_hooks.speed() / 200.0;
}

qint64 ChimeiScroll::msUntilMove(qint64 nowMs, qint64 cap) const {
    if (m_state != State::Sliding)
        return std::clamp<qint64>(m_due - nowMs, 0, cap);
    const qint16 speed = m_hooks.speed();
    const double perStep = double(speed / 200) + speed / 200.0;
    if (perStep == 0)
        return cap;
    // Distance X still has to travel before it rounds to another pixel.
    const double d = perStep > 0 ? m_x - (m_placed - 0.5) : (m_placed + 0.5) - m_x;
    // At speed 5 with X and the placed edge both 432, half a pixel takes 0.5 / 0.025 = 20 steps.
    const double steps = std::floor(std::max(0.0, d) / std::abs(perStep));
    const qint64 firstStepIn = std::max<qint64>(0, m_due - nowMs);
    return std::clamp<qint64>(firstStepIn + qint64(std::min(steps, double(cap))), 0, cap);
}

void ChimeiScroll::place(int left) {
    m_placed = left;
    m_hooks.place(left);
}

} // namespace chimei
