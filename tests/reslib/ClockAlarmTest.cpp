// Alarms on the clock: the fake clock fires them at their times on its way through advance(),
// in time order, and never one that was cancelled; the system clock's never before its time.
#include "reslib/Clock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>
#include <vector>

namespace {

// One firing as the callback saw it: which alarm ran and the clock's reading at that moment, so a
// test can check order and time together.
struct Fired {
    char name;
    qint64 at;
};

TEST(FakeClockAlarm, FiresEachAtItsTimeInTimeOrder) {
    SteppedClock clock;
    std::vector<Fired> fired;
    auto a = clock.alarm([&] { fired.push_back({'a', clock.monotonicMs()}); });
    auto b = clock.alarm([&] { fired.push_back({'b', clock.monotonicMs()}); });
    auto c = clock.alarm([&] { fired.push_back({'c', clock.monotonicMs()}); });
    const QDateTime start = clock.now();
    a->setAt(700);
    b->setAt(250);
    c->setAt(250); // same time as b, set after it
    EXPECT_EQ(clock.nextAlarmMs(), 250);
    // The clock stands at 200 after this step, 50 short of the first alarm. The next step of 600
    // ends at 800 and passes 250 and 700 on its way.
    clock.advance(200);
    EXPECT_TRUE(fired.empty());
    clock.advance(600);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].name, 'b');
    EXPECT_EQ(fired[0].at, 250);
    EXPECT_EQ(fired[1].name, 'c');
    EXPECT_EQ(fired[1].at, 250);
    EXPECT_EQ(fired[2].name, 'a');
    EXPECT_EQ(fired[2].at, 700);
    EXPECT_EQ(clock.monotonicMs(), 800);
    EXPECT_EQ(clock.now(), start.addMSecs(800));
    // Firing uses an alarm up: it is no longer set, and with none left pending nextAlarmMs() gives
    // -1.
    EXPECT_FALSE(a->isSet());
    EXPECT_EQ(clock.nextAlarmMs(), -1);
}

TEST(FakeClockAlarm, CancelledResetAndDestroyedAlarmsDoNotFireAtTheOldTime) {
    SteppedClock clock;
    int fires = 0;
    qint64 firedAt = -1;
    auto a = clock.alarm([&] {
        ++fires;
        firedAt = clock.monotonicMs();
    });
    a->setAt(100);
    a->cancel();
    clock.advance(150);
    EXPECT_EQ(fires, 0);
    a->setAt(400);
    a->setAt(300); // replaces 400
    // Runs from 150 to 1150, past both 300 and the replaced 400, so a leftover of the old time
    // would show as a second firing.
    clock.advance(1000);
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(firedAt, 300);
    auto b = clock.alarm([&] { ++fires; });
    // Still ahead of the clock, which stands at 1150, so the alarm is pending when it is
    // destroyed. The advance to 2150 then passes its time.
    b->setAt(1200);
    b.reset();
    clock.advance(1000);
    EXPECT_EQ(fires, 1);
}

TEST(FakeClockAlarm, ACallbackThatSetsItselfAgainIsFiredAgainWithinTheSameAdvance) {
    SteppedClock clock;
    std::vector<qint64> at;
    // Declared before the callback is made, because the callback captures it by reference to set
    // it again.
    std::unique_ptr<ClockAlarm> a;
    a = clock.alarm([&] {
        at.push_back(clock.monotonicMs());
        // The fourth firing sets nothing, which ends the chain at 70. Without this limit the
        // advance to 1000 would fire 50 times, from 10 to 990.
        if (at.size() < 4)
            a->setAt(clock.monotonicMs() + 20);
    });
    a->setAt(10);
    clock.advance(1000);
    EXPECT_EQ(at, (std::vector<qint64>{10, 30, 50, 70}));
}

TEST(FakeClockAlarm, ATimeAlreadyPastFiresAtTheNextAdvanceWhereTheClockStands) {
    SteppedClock clock;
    clock.advance(500);
    qint64 firedAt = -1;
    auto a = clock.alarm([&] { firedAt = clock.monotonicMs(); });
    a->setAt(100);
    // No time passes, yet the overdue alarm fires. It reads 500 and not 100, as the clock does not
    // go back to the time that was set.
    clock.advance(0);
    EXPECT_EQ(firedAt, 500);
}

TEST(FakeClockAlarm, AWaitInACallbackFiresTheAlarmsItPassesAndTheClockEndsAtTheLaterTime) {
    SteppedClock clock;
    std::vector<Fired> fired;
    auto later = clock.alarm([&] { fired.push_back({'l', clock.monotonicMs()}); });
    auto waiting = clock.alarm([&] {
        fired.push_back({'w', clock.monotonicMs()});
        clock.wait(3000);
    });
    waiting->setAt(100);
    // Beyond the 500 that advance() aims for, so only the wait inside the other callback, from 100
    // to 3100, can reach it.
    later->setAt(2000);
    clock.advance(500);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1].name, 'l');
    EXPECT_EQ(fired[1].at, 2000);
    // 100 + 3000: the outer advance must not pull the clock back to its own target of 500.
    EXPECT_EQ(clock.monotonicMs(), 3100);
}

TEST(FakeClockAlarm, AnAlarmThatOutlivesItsClockIsNeitherSetNorFired) {
    int fires = 0;
    // Lives outside the inner block, so the clock is destroyed first while the alarm is still
    // pending.
    std::unique_ptr<ClockAlarm> a;
    {
        SteppedClock clock;
        a = clock.alarm([&] { ++fires; });
        a->setAt(10);
    }
    EXPECT_FALSE(a->isSet());
    a->setAt(20);
    EXPECT_FALSE(a->isSet());
    a.reset(); // no use of the clock that is gone (the sanitizers would see one)
    EXPECT_EQ(fires, 0);
}

TEST(SystemClockAlarm, FiresFromTheEventLoopNotBeforeItsTime) {
    Clock& clock = appClock();
    QEventLoop loop;
    qint64 firedAt = -1;
    auto a = clock.alarm([&] {
        firedAt = clock.monotonicMs();
        loop.quit();
    });
    const qint64 at = clock.monotonicMs() + 30;
    a->setAt(at);
    EXPECT_TRUE(a->isSet());
    EXPECT_EQ(firedAt, -1); // not from within setAt
    // Returns only when the callback quits the loop, so an alarm that never fired would hang the
    // test here.
    loop.exec();
    // A lower bound only: a real timer may fire late, so an exact time would make the test depend
    // on the machine's load.
    EXPECT_GE(firedAt, at);
    EXPECT_FALSE(a->isSet());
}

TEST(SystemClockAlarm, ACancelledAlarmNeverFires) {
    Clock& clock = appClock();
    int fires = 0;
    auto a = clock.alarm([&] { ++fires; });
    a->setAt(clock.monotonicMs() + 5);
    a->cancel();
    // A second alarm well after the first one's time ends the wait.
    QEventLoop loop;
    auto end = clock.alarm([&] { loop.quit(); });
    end->setAt(clock.monotonicMs() + 40);
    loop.exec();
    EXPECT_EQ(fires, 0);
}

} // namespace
