// The scroll state machine, driven by explicit times.
#include "widgets/ChimeiScroll.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using chimei::ChimeiScroll;

namespace {

// Drives the scroll state machine with made-up millisecond times and checks where it puts the
// strip's left edge. Rig holds the speed, wait and stop values that the scroll reads back through
// callbacks, and collects each placement in order. A test sets those fields, calls start with a
// width and a time, then moves the clock with advanceTo. Sliding takes one step per millisecond,
// and start itself takes the first.
struct Rig {
    qint16 speed = 200;
    qint32 wait = 100;
    bool stop = false;
    std::vector<int> placed;
    // The callbacks capture this, so a Rig has to stay where it was built: a copy's scroll would
    // still read and write the first one's fields.
    ChimeiScroll scroll{{
        [this] { return speed; },
        [this](qint16 v) { speed = v; },
        [this] { return wait; },
        [this] { return stop; },
        [this](int left) { placed.push_back(left); },
    }};
};

} // namespace

TEST(ChimeiScroll, FirstPassAtSpeed200) {
    Rig r;
    r.scroll.start(486, 1000);
    ASSERT_EQ(r.placed, std::vector<int>{431});
    for (qint64 t = 1001; t <= 1458; ++t)
        r.scroll.advanceTo(t);
    // Steps 1..459 placed at 433 - 2k; still inside the pass.
    ASSERT_EQ(r.placed.size(), 459u);
    for (int k = 1; k <= 459; ++k)
        ASSERT_EQ(r.placed[k - 1], 433 - 2 * k) << "step " << k;
    EXPECT_EQ(r.scroll.state(), ChimeiScroll::State::Sliding);
    // Step 460 leaves the viewport and jumps to the right edge.
    r.scroll.advanceTo(1459);
    // Step 459 stood at -485, with one column of the 486 still showing. Step 460 places -487 first
    // and then 432, so this one step adds two placements.
    EXPECT_EQ(r.scroll.steps(), 460);
    EXPECT_EQ(r.placed.back(), 432);
    EXPECT_EQ(r.placed[r.placed.size() - 2], -487);
    EXPECT_EQ(r.scroll.state(), ChimeiScroll::State::Pausing);
}

// After a jump the edge restarts from 432 with the full 2 taken off, so step k of a later pass
// stands at 432 - 2k. Step 459 reaches -486, exactly the width, and that already counts as gone.
TEST(ChimeiScroll, LaterPassesStartAt430AndTake459Steps) {
    Rig r;
    r.scroll.start(486, 0);
    r.scroll.advanceTo(459); // step 460: the first jump
    ASSERT_EQ(r.scroll.steps(), 460);
    for (int pass = 0; pass < 3; ++pass) {
        const qint64 jumpAt = r.scroll.nextDueMs() - r.wait;
        r.scroll.advanceTo(jumpAt + r.wait - 1);
        EXPECT_EQ(r.placed.back(), 432) << "still pausing";
        EXPECT_EQ(r.scroll.state(), ChimeiScroll::State::Pausing);
        const qint64 before = r.scroll.steps();
        r.scroll.advanceTo(jumpAt + r.wait);
        EXPECT_EQ(r.placed.back(), 430);
        EXPECT_EQ(r.scroll.state(), ChimeiScroll::State::Sliding);
        // Step by step to the next jump.
        qint64 t = jumpAt + r.wait;
        // Going one millisecond at a time stops the loop on the jump itself; a larger advance
        // could run through the pause into the next pass.
        while (r.scroll.state() == ChimeiScroll::State::Sliding)
            r.scroll.advanceTo(++t);
        EXPECT_EQ(r.scroll.steps() - before, 459) << "pass " << pass;
    }
}

TEST(ChimeiScroll, MovementPerStepIsWholePlusExactQuotient) {
    // perStep is the truncated speed / 200 plus the exact quotient: 199 gives 0 + 0.995, but 200
    // gives 1 + 1.0.
    struct Case {
        qint16 speed;
        double perStep;
    };
    const Case cases[] = {{1, 0.005}, {5, 0.025},   {100, 0.5},  {199, 0.995},
                          {200, 2.0}, {1000, 10.0}, {2000, 20.0}};
    for (const Case& c : cases) {
        Rig r;
        r.speed = c.speed;
        // The great width keeps every case inside its first pass, so no jump disturbs the
        // difference.
        r.scroll.start(100000, 0);
        const double x1 = r.scroll.x();
        r.scroll.advanceTo(10);
        EXPECT_NEAR(x1 - r.scroll.x(), 10 * c.perStep, 1e-9) << "Speed " << c.speed;
        // The first placement already has the whole quotient taken off.
        EXPECT_DOUBLE_EQ(x1, 432 - c.speed / 200) << "Speed " << c.speed;
    }
}

// The 1 is written back through the speed callback, and end() does not restore the 0.
TEST(ChimeiScroll, SpeedZeroBecomesOneAndStays) {
    Rig r;
    r.speed = 0;
    r.scroll.start(486, 0);
    EXPECT_EQ(r.speed, 1);
    r.scroll.advanceTo(200);
    EXPECT_NEAR(r.scroll.x(), 432 - 200 * 0.005, 1e-9);
    r.scroll.end();
    EXPECT_EQ(r.speed, 1);
}

TEST(ChimeiScroll, SpeedIsReadAtEveryStep) {
    Rig r;
    r.speed = 200;
    r.scroll.start(2000, 0);
    r.scroll.advanceTo(10); // X = 432 - 1 - 2 * 10
    EXPECT_DOUBLE_EQ(r.scroll.x(), 411);
    r.speed = 1000;
    // The quotient is taken with the speed in force when a step ends, so the first move is already
    // 5 + 5 and the edge reaches 311. Had it kept the old quotient, that move would be 1 + 5.
    r.scroll.advanceTo(20);
    // The step begun at 10 took its whole part at Speed 200; from its end on every move is 5.
    EXPECT_DOUBLE_EQ(r.scroll.x(), 411 - 10 * (5 + 5));
}

TEST(ChimeiScroll, WaitIsReadWhenThePassEndsAndZeroRestartsAtOnce) {
    Rig r;
    r.wait = 0;
    r.scroll.start(486, 0);
    r.scroll.advanceTo(459);
    // Jump, no pause, and the next step begun in the same millisecond.
    EXPECT_EQ(r.scroll.steps(), 461);
    EXPECT_EQ(r.placed.back(), 430);
    EXPECT_EQ(r.scroll.state(), ChimeiScroll::State::Sliding);

    Rig s;
    s.wait = 100;
    s.scroll.start(486, 0);
    s.scroll.advanceTo(400);
    s.wait = 2500; // changed before the pass ends: this pause lasts 2500 ms
    s.scroll.advanceTo(459);
    EXPECT_EQ(s.scroll.nextDueMs(), 459 + 2500);
    s.wait = 10; // changed during the pause: no effect on it
    s.scroll.advanceTo(459 + 2499);
    EXPECT_EQ(s.scroll.state(), ChimeiScroll::State::Pausing);
    s.scroll.advanceTo(459 + 2500);
    EXPECT_EQ(s.scroll.state(), ChimeiScroll::State::Sliding);
}

// A negative wait must not put the next step's due time before the jump; step 461 follows at 459
// as with a zero wait.
TEST(ChimeiScroll, NegativeWaitIsNoPause) {
    Rig r;
    r.wait = -1;
    r.scroll.start(486, 0);
    r.scroll.advanceTo(459);
    EXPECT_EQ(r.placed.back(), 430);
    EXPECT_EQ(r.scroll.state(), ChimeiScroll::State::Sliding);
}

TEST(ChimeiScroll, StopRequestEndsAtTheEndOfTheStep) {
    Rig r;
    r.scroll.start(486, 0);
    r.scroll.advanceTo(5);
    r.stop = true;
    EXPECT_TRUE(r.scroll.running());
    // The step begun at 5 ends here, and only then is the request read. The strip goes back to 0,
    // and later advances place nothing.
    r.scroll.advanceTo(6);
    EXPECT_FALSE(r.scroll.running());
    EXPECT_EQ(r.placed.back(), 0);
    const size_t n = r.placed.size();
    r.scroll.advanceTo(100000);
    EXPECT_EQ(r.placed.size(), n);
}

TEST(ChimeiScroll, StopRequestDuringThePauseIsSeenWhenItEnds) {
    Rig r;
    r.scroll.start(486, 0);
    r.scroll.advanceTo(459);
    r.stop = true;
    r.scroll.advanceTo(459 + r.wait - 1);
    EXPECT_TRUE(r.scroll.running());
    r.scroll.advanceTo(459 + r.wait);
    EXPECT_FALSE(r.scroll.running());
    EXPECT_EQ(r.placed.back(), 0);
}

TEST(ChimeiScroll, EndPutsTheStripAtZeroOnlyWhenRunning) {
    Rig r;
    r.scroll.end();
    EXPECT_TRUE(r.placed.empty());
    r.scroll.start(486, 0);
    r.scroll.end();
    EXPECT_EQ(r.placed.back(), 0);
    EXPECT_EQ(r.scroll.state(), ChimeiScroll::State::Idle);
}

// One call must replay all the passes and pauses it skips. Jumps come at 459 and then every 558 ms
// (100 of pause, 458 to the pass's last step), the ninth at 4923, so both rigs end in a pause at
// 432.
TEST(ChimeiScroll, LongGapsApplyEveryStep) {
    Rig a, b;
    a.scroll.start(486, 0);
    b.scroll.start(486, 0);
    for (qint64 t = 1; t <= 5000; ++t)
        a.scroll.advanceTo(t);
    b.scroll.advanceTo(5000);
    EXPECT_EQ(a.scroll.steps(), b.scroll.steps());
    EXPECT_DOUBLE_EQ(a.scroll.x(), b.scroll.x());
    EXPECT_EQ(a.placed.back(), b.placed.back());
}

TEST(ChimeiScroll, PlacementRoundsToTheNearestPixel) {
    EXPECT_EQ(ChimeiScroll::toPixel(431.975), 432);
    EXPECT_EQ(ChimeiScroll::toPixel(431.4), 431);
    EXPECT_EQ(ChimeiScroll::toPixel(-485.6), -486);
    // Values far beyond the int range must keep their sign and stay large, not wrap round to a
    // visible position.
    EXPECT_LT(ChimeiScroll::toPixel(-1e300), -1000000);
    EXPECT_GT(ChimeiScroll::toPixel(1e300), 1000000);
}

TEST(ChimeiScroll, PlacementRoundsAsLroundDoes) {
    // Halves go away from zero; the doubles next to a half go to their nearer pixel.
    for (const double half : {0.5, 1.5, 2.5, 431.5, -0.5, -1.5, -2.5, -485.5, 1e6 + 0.5}) {
        // The neighbours of a half catch rounding by adding 0.5 and flooring: for
        // 0.49999999999999994 that sum rounds up to 1.0, while lround gives 0.
        for (const double x : {half, std::nextafter(half, -1e9), std::nextafter(half, 1e9)})
            ASSERT_EQ(ChimeiScroll::toPixel(x), std::lround(x)) << std::hexfloat << x;
    }
    for (const double x : {0.0, -0.0, 0.49999999999999994, -0.49999999999999994, 1e-300})
        ASSERT_EQ(ChimeiScroll::toPixel(x), std::lround(x)) << std::hexfloat << x;
    // Every left edge that scrolls at a range of speeds pass through, as the steps move it.
    for (int speed = -32768; speed <= 32767; speed += 97) {
        double x = 432;
        for (int step = 0; step < 2000; ++step) {
            // Placement falls between the two subtractions, so the check does too. The integer
            // division truncates towards zero, also for negative speeds.
            x -= double(speed / 200);
            ASSERT_EQ(ChimeiScroll::toPixel(x), std::lround(x)) << "speed " << speed << " x " << x;
            x -= speed / 200.0;
        }
    }
}

// These speeds have a whole part of 0, so many steps pass before the rounded pixel changes: speed
// 1 needs about 100 steps to get from 432 to 431.5. Speed -5 moves the edge right.
TEST(ChimeiScroll, WakeUpEstimateIsNeverLateForTheNextMove) {
    for (qint16 speed : {qint16(1), qint16(5), qint16(37), qint16(100), qint16(199), qint16(-5)}) {
        Rig r;
        r.speed = speed;
        r.scroll.start(100000, 0);
        qint64 now = 0;
        for (int round = 0; round < 5; ++round) {
            const qint64 predicted = now + r.scroll.msUntilMove(now, 100000);
            const int from = r.scroll.placed();
            qint64 actual = now;
            while (r.scroll.placed() == from)
                r.scroll.advanceTo(++actual);
            // A late estimate would delay a visible move, so none is allowed; one millisecond
            // early is accepted.
            EXPECT_LE(predicted, actual) << "Speed " << speed << " round " << round;
            EXPECT_GE(predicted, actual - 1) << "Speed " << speed << " round " << round;
            now = actual;
        }
    }
}

TEST(ChimeiScroll, WakeUpEstimateWhenStillOrPausing) {
    Rig r;
    r.scroll.start(486, 0);
    r.scroll.advanceTo(459); // pausing until 559
    EXPECT_EQ(r.scroll.msUntilMove(459, 100000), 100);
    // The second argument caps the answer, even with 100 ms of pause left.
    EXPECT_EQ(r.scroll.msUntilMove(459, 30), 30);
    r.scroll.advanceTo(600);
    r.speed = 0;
    // No step has run since the speed became 0, so it is still 0 here; no move can be foreseen and
    // the cap comes back.
    EXPECT_EQ(r.scroll.msUntilMove(600, 1000), 1000);
}
