// The replay of a trip on the fake clock, driving the fare panel alone: steps at the
// departures over the speed, each after its announcement; a line longer than the gap delays
// the step; pause, resume and stop; a start from another stop; routes without a tape or a
// timetable. The operator's steps in between, through the console: ReplayWiringTest.cpp.
#include "ReplayFixture.h"

#include "faredata/EnglishFile.h"

#include <sys/stat.h>

using namespace DataIo;

namespace {

// The parameter is the speed, a factor between the trip's clock and the real one. At 10x, the 90 s
// between the departures from stops 1 and 2 pass in 9 s.
class Speeds : public ReplayFixture, public ::testing::WithParamInterface<int> {};

// Lines keep the default length of 0 ms here, so none can hold the bus and each step must fall
// exactly on its due time. The same timetable runs at every speed in the list below.
TEST_P(Speeds, StepsAtTheDeparturesOverTheSpeedEachAfterItsLine) {
    const int speed = GetParam();
    load(stepLines(), kTimes);
    replay->setSpeed(speed);
    const qint64 t0 = clock.monotonicMs();
    ASSERT_TRUE(replay->start(1));
    // The trip's clock begins at 06:59:50, so the bus stands at stop 1 for the lead before its
    // first departure. At 1x the first step is due 10000 ms after the start.
    EXPECT_EQ(replay->status().tripMs, 7 * 3600 * 1000 - 10000) << "the lead before 07:00:00";
    EXPECT_EQ(replay->status().nextStepAtMs, dueAt(t0, 1, 1, speed));
    runUntilIdle();
    std::vector<Step> expected;
    // Stop k's departure is what moves the board to stop k + 1. At 1x the four steps fall 10, 100,
    // 310 and 330 s after the start.
    for (int k = 1; k <= 4; ++k)
        expected.push_back({dueAt(t0, 1, k, speed), k + 1});
    EXPECT_EQ(steps, expected);
    ASSERT_EQ(spoken.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        // The loop counts from 0, so entry 0 is the line that announces stop 2. It goes out at
        // stop 1's departure, in the same millisecond as the step.
        EXPECT_EQ(spoken[size_t(k)].text, nextLine(k + 2));
        EXPECT_EQ(spoken[size_t(k)].from, expected[size_t(k)].at) << "spoken as the bus leaves";
    }
    // CurrentStop counts from 0, while Step::stop and the status count from 1. The value 4 is
    // therefore the fifth and last stop.
    EXPECT_EQ(CurrentStop, 4);
    EXPECT_EQ(board.name, QStringLiteral("停留所5"));
    EXPECT_EQ(cell(3).toInt(), sampleFare(5, 3));
    EXPECT_EQ(replay->status().phase, RidePhase::Finished);
    EXPECT_EQ(clock.nextAlarmMs(), -1) << "nothing runs after the trip";
    // Each line came with its pre-announcement sound on S3, as 送り plays it.
    int s3 = 0;
    // Other sounds may be in the list, so both the alias and the file are compared. load() empties
    // the list after the Reset, which keeps the Reset's own sounds out of the count.
    for (const SndRequest& r : sounds)
        s3 += r.alias == QStringLiteral("S3") && r.file == QStringLiteral("flag1.wav");
    EXPECT_EQ(s3, 4);
}

// At 30x and 60x the lead does not divide evenly: 10000 ms at 60x is 166.67 ms, and dueAt rounds
// up to 167. A step may not come before its departure, so rounding down would fail here.
INSTANTIATE_TEST_SUITE_P(Replay, Speeds, ::testing::Values(1, 2, 5, 10, 20, 30, 60));

using Replay_ = ReplayFixture;

TEST_F(Replay_, ALineLongerThanTheGapDelaysTheStepInsteadOfBeingCut) {
    // At 60x the gap of 20 s between stops 3 and 4 is 333 ms; every line lasts 1.2 s.
    lineLength = [](const QString&) { return 1200; };
    load(stepLines(), kTimes);
    replay->setSpeed(60);
    const qint64 t0 = clock.monotonicMs();
    ASSERT_TRUE(replay->start(1));
    bool sawWaiting = false;
    // The wait begins and ends inside runUntilIdle, so a look at the phase afterwards would find
    // only Finished. Listening to changed catches it, which also requires the replay to signal
    // when it starts to wait.
    QObject::connect(replay, &Replay::changed, [&] {
        sawWaiting = sawWaiting || replay->status().phase == RidePhase::Waiting;
    });
    runUntilIdle();
    ASSERT_EQ(steps.size(), 4u);
    // In real time the steps are due at 167, 1667, 5167 and 5500 ms. The first three are at least
    // 1500 ms apart, more than the 1200 ms of a line, so they keep to the timetable.
    EXPECT_EQ(steps[0].at, dueAt(t0, 1, 1, 60));
    EXPECT_EQ(steps[1].at, dueAt(t0, 1, 2, 60)) << "90 s is 1.5 s at 60x: no wait";
    EXPECT_EQ(steps[2].at, dueAt(t0, 1, 3, 60)) << "210 s is 3.5 s";
    // 20 s is 333 ms: the step waits for the line before it to end (looked at every 20 ms).
    EXPECT_GE(steps[3].at, steps[2].at + 1200);
    // The end of a line is found by polling, so the step may come late by less than one poll
    // interval. With the third line begun at 5167 ms, the last step falls from 6367 ms up to, but
    // not including, 6387 ms.
    EXPECT_LT(steps[3].at, steps[2].at + 1200 + Replay::kSpeechPollMs);
    EXPECT_TRUE(sawWaiting);
    for (const Spoken& s : spoken)
        EXPECT_FALSE(s.cut) << s.text.toStdString();
    EXPECT_EQ(spoken.size(), 4u);
}

TEST_F(Replay_, AGreetingIsSpokenToItsEndBeforeTheLineThatSteps) {
    QList<TapeRecord> lines = stepLines();
    // The 0 marks a line that does not move the board, and the 2 picks flag2.wav as its sound. Put
    // first, it shares stop 1's departure with the line that does step.
    lines.prepend({kGreeting, 0, 2});
    lineLength = [](const QString& text) { return text == kGreeting ? 4000 : 1000; };
    load(lines, kTimes);
    const qint64 t0 = clock.monotonicMs();
    ASSERT_TRUE(replay->start(1));
    runUntilIdle();
    ASSERT_GE(spoken.size(), 2u);
    EXPECT_EQ(spoken[0].text, kGreeting);
    EXPECT_EQ(spoken[0].from, dueAt(t0, 1, 1, 1)) << "the greeting as the bus leaves stop 1";
    EXPECT_EQ(spoken[1].text, nextLine(2));
    EXPECT_GE(spoken[1].from, spoken[0].from + 4000);
    EXPECT_LT(spoken[1].from, spoken[0].from + 4000 + Replay::kSpeechPollMs);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].at, spoken[1].from) << "the step comes with the line that steps";
    EXPECT_GT(steps[0].at, dueAt(t0, 1, 1, 1)) << "the greeting held the bus";
    // The trip's clock stands during the hold and then goes on from the departure. The next gap
    // keeps its full 90 s, and the lost 4 s are not made up by shortening it.
    EXPECT_EQ(steps[1].at, steps[0].at + 90000) << "the bus runs late from there on";
    for (const Spoken& s : spoken)
        EXPECT_FALSE(s.cut);
    // The greeting's flag sound before it, then line 2's.
    std::vector<QString> s3;
    for (const SndRequest& r : sounds)
        if (r.alias == QStringLiteral("S3"))
            s3.push_back(r.file);
    ASSERT_GE(s3.size(), 2u);
    EXPECT_EQ(s3[0], QStringLiteral("flag2.wav"));
    EXPECT_EQ(s3[1], QStringLiteral("flag1.wav"));
}

TEST_F(Replay_, PauseStopsTheTripClockAndResumeGoesOnWithTheTimeLeft) {
    load(stepLines(), kTimes);
    replay->setSpeed(10);
    const qint64 t0 = clock.monotonicMs();
    ASSERT_TRUE(replay->start(1));
    // The first step is due after 1000 ms, and 2000 ms more at 10x are 20 s of the trip. That puts
    // the clock at 07:00:20 with the board at stop 2.
    runFor(dueAt(t0, 1, 1, 10) - t0 + 2000); // at stop 2, 20 s of the trip after its departure
    ASSERT_EQ(CurrentStop, 1);
    const qint64 tripAtPause = replay->status().tripMs;
    EXPECT_EQ(tripAtPause, 7 * 3600 * 1000 + 20000);
    replay->pause();
    EXPECT_EQ(replay->status().phase, RidePhase::Paused);
    EXPECT_EQ(clock.nextAlarmMs(), -1) << "nothing runs while paused";
    // Ten minutes of real time would be far more than the rest of the trip at 10x. Any real time
    // counted during the pause would show in the board, in tripMs or in the step after the resume.
    clock.advance(600000);
    EXPECT_EQ(CurrentStop, 1);
    EXPECT_EQ(replay->status().tripMs, tripAtPause);
    const qint64 resumedAt = clock.monotonicMs();
    replay->resume();
    runUntilIdle();
    ASSERT_EQ(steps.size(), 4u);
    // 70 s of the trip were left to the departure of stop 2: 7 s at 10x.
    EXPECT_EQ(steps[1].at, resumedAt + 7000);
    EXPECT_EQ(steps[1].stop, 3);
    EXPECT_EQ(replay->status().phase, RidePhase::Finished);
}

TEST_F(Replay_, StopLeavesTheBoardWhereItIsAndNothingRuns) {
    load(stepLines(), kTimes);
    replay->setSpeed(5);
    const qint64 t0 = clock.monotonicMs();
    ASSERT_TRUE(replay->start(1));
    // The second step is due 100 s of the trip after the start, which is 20000 ms at 5x. Stopping
    // 1 ms later leaves the board at stop 3 with two steps still to come.
    runFor(dueAt(t0, 1, 2, 5) - t0 + 1);
    ASSERT_EQ(CurrentStop, 2);
    replay->stop();
    EXPECT_EQ(replay->status().phase, RidePhase::Off);
    // Off has no trip time and reports -1, unlike Paused, which keeps the time it stood at.
    EXPECT_EQ(replay->status().tripMs, -1);
    EXPECT_EQ(clock.nextAlarmMs(), -1);
    clock.advance(3600000);
    EXPECT_EQ(CurrentStop, 2);
    EXPECT_EQ(board.name, QStringLiteral("停留所3"));
    replay->resume();
    EXPECT_EQ(replay->status().phase, RidePhase::Off) << "a stopped replay does not resume";
}

TEST_F(Replay_, AStartFromStopKShowsItAndLeavesItAtItsDepartureWithTheLineAfterIt) {
    load(stepLines(), kTimes);
    replay->setSpeed(2);
    const qint64 t0 = clock.monotonicMs();
    ASSERT_TRUE(replay->start(3));
    // start moves the board to stop 3 before it returns, without waiting for an alarm. The clock
    // then starts the lead before that stop's own departure, at 07:04:50.
    EXPECT_EQ(CurrentStop, 2);
    EXPECT_EQ(board.name, QStringLiteral("停留所3"));
    EXPECT_EQ(replay->status().tripMs, (7 * 3600 + 300 - 10) * 1000LL);
    EXPECT_EQ(replay->status().nextStop, 4);
    EXPECT_EQ(replay->status().nextStopName, QStringLiteral("停留所4"));
    // Two times are kept apart here: nextStopTripMs is when the bus reaches stop 4 (07:05:20),
    // nextStepTripMs when it leaves stop 3 and the board changes (07:05:00).
    EXPECT_EQ(replay->status().nextStopTripMs, (7 * 3600 + 320) * 1000LL) << "its arrival";
    EXPECT_EQ(replay->status().nextStepTripMs, (7 * 3600 + 300) * 1000LL) << "stop 3 leaves";
    runUntilIdle();
    // load() left stop 1 as the last one recorded, so the jump to stop 3 counts as a step at t0.
    // At 2x the others follow 5000 and 15000 ms later.
    EXPECT_EQ(steps,
              (std::vector<Step>{{t0, 3}, {dueAt(t0, 3, 3, 2), 4}, {dueAt(t0, 3, 4, 2), 5}}));
    // The lines to stops 2 and 3 are passed over in silence. If the tape stayed at its beginning,
    // the first line heard would announce stop 2.
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_EQ(spoken[0].text, nextLine(4));
    EXPECT_EQ(spoken[1].text, nextLine(5));
}

TEST_F(Replay_, AStartAtTheLastStopEndsAtOnce) {
    load(stepLines(), kTimes);
    // The last stop has no departure to wait for and no line after it. The start still succeeds,
    // and the phase is Finished without the clock moving.
    ASSERT_TRUE(replay->start(5));
    EXPECT_EQ(replay->status().phase, RidePhase::Finished);
    EXPECT_EQ(clock.nextAlarmMs(), -1);
}

TEST_F(Replay_, ASpeedChangedOnTheWayTakesEffectAtOnce) {
    load(stepLines(), kTimes);
    const qint64 t0 = clock.monotonicMs();
    ASSERT_TRUE(replay->start(1));
    runFor(4000); // 6 s of the trip left to the first departure
    replay->setSpeed(2);
    runUntilIdle();
    ASSERT_EQ(steps.size(), 4u);
    // 4 s of the 10 s lead have passed at 1x, and the remaining 6 s take 3 s at 2x. The new speed
    // applies to the time left only; the part already run is not counted again.
    EXPECT_EQ(steps[0].at, t0 + 4000 + 3000);
    EXPECT_EQ(steps[1].at, steps[0].at + 45000);
}

TEST_F(Replay_, WithoutATapeTheBoardJustSteps) {
    load({}, kTimes);
    ASSERT_FALSE(tape.TapeLoaded());
    const qint64 t0 = clock.monotonicMs();
    replay->setSpeed(30);
    ASSERT_TRUE(replay->start(1));
    runUntilIdle();
    std::vector<Step> expected;
    for (int k = 1; k <= 4; ++k)
        expected.push_back({dueAt(t0, 1, k, 30), k + 1});
    // The steps come from the timetable, not from the tape, so they match those of a ride with
    // lines. At 30x the first is due after 334 ms.
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(spoken.empty());
}

TEST_F(Replay_, WithoutATimetableTheReplayIsNotOfferedAndNothingChanges) {
    load(stepLines(), {});
    QString why;
    EXPECT_FALSE(replay->available(&why));
    EXPECT_TRUE(why.contains(QStringLiteral("時刻表がありません"))) << why.toStdString();
    EXPECT_TRUE(why.contains(
        QStringLiteral("ファイル %1 がありません").arg(dir.filePath(QStringLiteral("10tt.csv")))))
        << why.toStdString();
    EXPECT_TRUE(why.contains(dir.filePath(QStringLiteral("10tt.csv")))) << why.toStdString();
    QString whyStart;
    EXPECT_FALSE(replay->start(1, &whyStart));
    // available and start must give the same reason, word for word. The refused start must also
    // leave the phase, the alarms and the board as they were.
    EXPECT_EQ(whyStart, why);
    EXPECT_EQ(replay->status().phase, RidePhase::Off);
    EXPECT_EQ(clock.nextAlarmMs(), -1);
    EXPECT_EQ(CurrentStop, 0);
    EXPECT_TRUE(refusals.empty());
}

// A timetable that is wrong in one way, and what the message must name besides the file.
struct BadTimetable {
    const char* name;
    QByteArray bytes;
    // Held as UTF-8 bytes, so the tests turn it into a QString with fromUtf8 before they search
    // the message for it.
    const char* says;
};

class BadTimetables : public ReplayFixture, public ::testing::WithParamInterface<BadTimetable> {};

TEST_P(BadTimetables, AClearMessageNamingTheFileAndNothingElseChanges) {
    // The section keyed is 2 and the start asked for is 4, so a board moved before the timetable
    // was checked would show up at once.
    load(stepLines(), kTimes, QStringLiteral("2"));
    // The good timetable was there at the Reset and is replaced only now. The start has to judge
    // the file as it is at that moment, not times read earlier.
    writeFile(QStringLiteral("10tt.csv"), GetParam().bytes);
    const int cursor = tape.TapeCursor();
    QString why;
    EXPECT_FALSE(replay->start(4, &why));
    EXPECT_TRUE(why.startsWith(dir.filePath(QStringLiteral("10tt.csv")) + QStringLiteral(": ")))
        << why.toStdString();
    EXPECT_TRUE(why.contains(QString::fromUtf8(GetParam().says))) << why.toStdString();
    EXPECT_EQ(CurrentStop, 1) << "the board stays at the section keyed";
    EXPECT_EQ(tape.TapeCursor(), cursor);
    EXPECT_EQ(replay->status().phase, RidePhase::Off);
    EXPECT_EQ(clock.nextAlarmMs(), -1);
    EXPECT_TRUE(refusals.empty());
}

// Rows in the messages count the heading as row 1, so row 3 is stop 2. In the first case its
// second value, 7h, is the wrong one; in Backwards its arrival of 06:00:00 lies before the
// 07:00:00 above it.
INSTANTIATE_TEST_SUITE_P(
    Replay, BadTimetables,
    ::testing::Values(
        BadTimetable{"BadTime",
                     "Arrival,Departure\r\n,07:00:00\r\n07:01:20,7h\r\n,\r\n,\r\n07:10:00,\r\n",
                     "3行目の2番目の値 (発車 Departure): 時刻 HH:MM:SS ではありません"},
        BadTimetable{"BadHeader", "Arr,Dep\r\n,07:00:00\r\n", "1行目: 見出しが"},
        BadTimetable{"Backwards",
                     "Arrival,Departure\r\n,07:00:00\r\n06:00:00,\r\n,\r\n,\r\n07:10:00,\r\n",
                     "3行目の1番目の値 (到着 Arrival): 時刻がその前の時刻より早くなっています"},
        BadTimetable{"OtherStopCount", "Arrival,Departure\r\n,07:00:00\r\n07:10:00,\r\n",
                     "停留所が2ありますが、系統10の停留所は5です"}),
    [](const ::testing::TestParamInfo<BadTimetable>& info) {
        // GoogleTest appends this name to the test's own, so it must be unique in the list and
        // hold only letters, digits and underscores.
        return std::string(info.param.name);
    });

TEST_F(Replay_, StopsThatAreNoTimingPointsAreLeftAtEvenlySpreadTimes) {
    // Stops 2 and 3 have no times: the bus leaves them a third and two thirds of the way.
    const QList<TimetableStop> times = {{kNoTime, 7 * 3600},
                                        {kNoTime, kNoTime},
                                        {kNoTime, kNoTime},
                                        {7 * 3600 + 300, 7 * 3600 + 330},
                                        {7 * 3600 + 400, kNoTime}};
    load(stepLines(), times);
    // Without a lead, stop 1's departure is due at the start itself, so the first step is expected
    // at t0 and the later ones read directly as trip times.
    replay->setLeadSeconds(0);
    const qint64 t0 = clock.monotonicMs();
    ASSERT_TRUE(replay->start(1));
    // The spread runs from stop 1's departure to stop 4's arrival: 300 s over three legs gives 100
    // and 200 s. Counting to stop 4's departure at 330 s would give 110 and 220.
    EXPECT_EQ(replay->stopTimesMs(),
              (QList<qint64>{7 * 3600000LL, 7 * 3600000LL + 100000, 7 * 3600000LL + 200000,
                             7 * 3600000LL + 330000, 7 * 3600000LL + 400000}));
    runUntilIdle();
    EXPECT_EQ(steps,
              (std::vector<Step>{{t0, 2}, {t0 + 100000, 3}, {t0 + 200000, 4}, {t0 + 330000, 5}}));
}

} // namespace

namespace {

// When the bus leaves stop k of kTimes (the last stop: its arrival), trip milliseconds.
qint64 leaves(int k) {
    // k counts from 1 to 5. The last stop has no departure, so its arrival takes the place; both
    // values are seconds and become milliseconds here.
    const TimetableStop& t = kTimes[k - 1];
    return qint64(t.departure != kNoTime ? t.departure : t.arrival) * 1000;
}

// The parameter is again the speed. At 20x the gaps of 90 and 20 s shrink to 4.5 and 1 s, under
// the 5 s of a line; at 60x every gap between departures does.
class HeldBus : public ReplayFixture, public ::testing::WithParamInterface<int> {};

// Every line (5 s) is longer than some sped-up gaps: the bus is held, and the window's clock,
// the next stop and the board must agree all the way.
TEST_P(HeldBus, TheTripsClockStandsWhileALineHoldsTheBusAndNeverPassesTheBoard) {
    const int speed = GetParam();
    lineLength = [](const QString&) { return 5000; };
    load(stepLines(), kTimes);
    replay->setSpeed(speed);
    const qint64 t0 = clock.monotonicMs();
    ASSERT_TRUE(replay->start(1));
    int waitingSeen = 0;
    // Sampling every 50 ms looks at the status between the alarms too, not only when something
    // changes. The limit on the count ends the loop if the replay never finishes.
    for (int i = 0; i < 100000 && replay->status().phase != RidePhase::Finished; ++i) {
        clock.advance(50);
        const RideStatus s = replay->status();
        const int c = CurrentStop + 1;
        ASSERT_EQ(s.currentStop, c);
        if (c >= 2) {
            // The board came to stop c when the bus left stop c - 1, so the clock cannot read
            // earlier than that departure. Stop 1 has no stop before it and so no lower bound.
            ASSERT_GE(s.tripMs, leaves(c - 1)) << "at stop " << c << ", sample " << i;
        }
        // The clock may reach the departure from the stop shown but not pass it until the board
        // steps. At stop 5 the bound is the arrival, where the trip ends.
        ASSERT_LE(s.tripMs, leaves(c)) << "at stop " << c << ", sample " << i;
        if (c < 5) {
            ASSERT_EQ(s.nextStop, c + 1);
            ASSERT_EQ(s.nextStepTripMs, leaves(c));
        }
        if (s.phase == RidePhase::Waiting) {
            ++waitingSeen;
            // While the line plays, the trip's clock stands exactly at the departure that is due.
            // If it ran on, the window would show a time at which the bus had already left.
            ASSERT_EQ(s.tripMs, leaves(c)) << "held at the departure";
        }
    }
    EXPECT_GT(waitingSeen, 0);
    EXPECT_EQ(replay->status().phase, RidePhase::Finished);
    EXPECT_EQ(replay->status().tripMs, leaves(5));
    // Four lines of 5 s, none cut: the ride takes at least that long in real time.
    EXPECT_GE(clock.monotonicMs() - t0, 4 * 5000);
    ASSERT_EQ(spoken.size(), 4u);
    for (const Spoken& line : spoken)
        EXPECT_FALSE(line.cut);
}

INSTANTIATE_TEST_SUITE_P(Replay, HeldBus, ::testing::Values(20, 30, 60));

TEST_F(Replay_, TheTripEndsAtTheTerminussArrivalNotAtTheStepToIt) {
    load(stepLines(), kTimes);
    replay->setSpeed(10);
    const qint64 t0 = clock.monotonicMs();
    ASSERT_TRUE(replay->start(1));
    EXPECT_EQ(replay->status().endTripMs, leaves(5));
    qint64 finishedAt = -1;
    QObject::connect(replay, &Replay::changed, [&] {
        // Only the first Finished is kept, so a later signal in the same phase cannot move the
        // recorded time.
        if (finishedAt < 0 && replay->status().phase == RidePhase::Finished)
            finishedAt = clock.monotonicMs();
    });
    // The step to stop 5 is due after 33000 ms. From there 280 s of the trip remain, 28 s at 10x,
    // during which the replay must still be Running although no step is left.
    runFor(dueAt(t0, 1, 4, 10) - t0 + 1);
    ASSERT_EQ(CurrentStop, 4) << "stepped to the last stop at the departure from stop 4";
    EXPECT_EQ(replay->status().phase, RidePhase::Running) << "still on the way there";
    runUntilIdle();
    // 06:59:50 to 07:10:00 at 10x.
    EXPECT_EQ(finishedAt, t0 + 61000);
    EXPECT_EQ(replay->status().tripMs, leaves(5));
    clock.advance(3600000);
    EXPECT_EQ(replay->status().tripMs, leaves(5)) << "the clock stands at the arrival";
}

TEST_F(Replay_, ATerminusLineLongerThanTheLastLegIsHeardOutBeforeTheTripEnds) {
    // At 60x the last leg (07:05:20 to 07:10:00) is 4.67 s; the line to the terminus 6 s.
    lineLength = [](const QString& text) { return text == nextLine(5) ? 6000 : 0; };
    load(stepLines(), kTimes);
    replay->setSpeed(60);
    const qint64 t0 = clock.monotonicMs();
    ASSERT_TRUE(replay->start(1));
    // The last step comes at 5500 ms, the arrival is due at about 10167 ms and the line ends at
    // 11500 ms. This stops at 10300 ms, after the arrival but with the line still playing.
    runFor(dueAt(t0, 1, 4, 60) - t0 + 4800);
    ASSERT_EQ(CurrentStop, 4);
    EXPECT_EQ(replay->status().phase, RidePhase::Waiting);
    // The hold at the end follows the same rule as one before a step: the clock stands at the
    // arrival until the line is over, and only then is the trip Finished.
    EXPECT_EQ(replay->status().tripMs, leaves(5));
    runUntilIdle();
    EXPECT_EQ(replay->status().phase, RidePhase::Finished);
    EXPECT_EQ(replay->status().tripMs, leaves(5));
    ASSERT_FALSE(spoken.empty());
    EXPECT_FALSE(spoken.back().cut);
}

// A start from stop `from` after a Reset at section `section`: the fares on the board come
// from cell `faresFrom` on, the cells before it show 0.
struct StartCase {
    const char* name;
    const char* section;
    int from;
    // The smaller of the section keyed and the stop started from: section 3 with a start at stop 2
    // gives 2, section 2 with a start at stop 4 also gives 2.
    int faresFrom;
};

class StartsBeforeTheSection : public ReplayFixture,
                               public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartsBeforeTheSection, TheBoardIsAsATripBegunAtTheEarlierOfTheTwo) {
    const StartCase& c = GetParam();
    load(stepLines(), kTimes, QString::fromLatin1(c.section));
    ASSERT_TRUE(replay->start(c.from));
    ASSERT_EQ(CurrentStop + 1, c.from);
    // A start before the section keyed lowers SectionNo to that stop, while a start after it
    // leaves the section alone.
    EXPECT_EQ(SectionNo, c.faresFrom);
    // Cells before the first section must read 0, not merely differ from a fare, so all eight are
    // compared.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(cell(i).toInt(), i < c.faresFrom ? 0 : sampleFare(c.from, i)) << "cell " << i;
    // And so at the next stop.
    runFor(dueAt(clock.monotonicMs(), c.from, c.from, 1) - clock.monotonicMs() + 1);
    ASSERT_EQ(CurrentStop + 1, c.from + 1);
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(cell(i).toInt(), i < c.faresFrom ? 0 : sampleFare(c.from + 1, i)) << "cell " << i;
}

INSTANTIATE_TEST_SUITE_P(Replay, StartsBeforeTheSection,
                         ::testing::Values(StartCase{"FirstStopSectionThree", "3", 1, 1},
                                           StartCase{"OneBeforeTheSection", "3", 2, 2},
                                           StartCase{"AtTheSection", "3", 3, 3},
                                           StartCase{"AfterTheSection", "2", 4, 2}),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                             return std::string(info.param.name);
                         });

// The first start lowers the section from 3 to 1. The second must work from the section keyed at
// the Reset, not from the lowered one, or cells 1 and 2 would not go back to 0.
TEST_F(Replay_, AStartAfterTheSectionFollowingOneBeforeItGoesBackToTheKeyedSection) {
    load(stepLines(), kTimes, QStringLiteral("3"));
    ASSERT_TRUE(replay->start(1));
    ASSERT_EQ(cell(1).toInt(), sampleFare(1, 1));
    replay->stop();
    ASSERT_TRUE(replay->start(3));
    EXPECT_EQ(SectionNo, 3);
    EXPECT_EQ(cell(1).toInt(), 0);
    EXPECT_EQ(cell(2).toInt(), 0);
    EXPECT_EQ(cell(3).toInt(), sampleFare(3, 3));
}

// What stands where the timetable should be, and how the message names it.
struct NotATimetable {
    const char* name;
    // Called with the path where the timetable is expected, after load() has left it empty, and
    // puts something there that is not a plain file.
    std::function<void(const QString& path)> make;
    const char* says;
};

class NotATimetableFile : public ReplayFixture,
                          public ::testing::WithParamInterface<NotATimetable> {};

TEST_P(NotATimetableFile, TheMessageNamesWhatThePathIs) {
    load(stepLines(), {});
    const QString path = dir.filePath(QStringLiteral("10tt.csv"));
    GetParam().make(path);
    QString why;
    EXPECT_FALSE(replay->available(&why));
    EXPECT_TRUE(why.contains(QStringLiteral("系統10には時刻表がありません: %1 は%2")
                                 .arg(path, QString::fromUtf8(GetParam().says))))
        << why.toStdString();
    // The opening words of the message also say there is no timetable, but a colon follows them.
    // With the full stop, the search matches only a sentence that ends by calling something
    // missing.
    EXPECT_FALSE(why.contains(QStringLiteral("がありません。"))) << "it is there";
}

INSTANTIATE_TEST_SUITE_P(
    Replay, NotATimetableFile,
    ::testing::Values(NotATimetable{"Fifo",
                                    [](const QString& p) {
                                        // A blocking open of a FIFO for reading waits until
                                        // something writes to it, and nothing does here. The
                                        // answer has to come from what the path is, not from
                                        // reading it.
                                        ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600),
                                                  0);
                                    },
                                    "FIFO (名前付きパイプ)で"},
                      NotATimetable{"Folder",
                                    [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); },
                                    "フォルダで"},
                      NotATimetable{"LinkToNothing",
                                    [](const QString& p) {
                                        // The link is made at p and points to a name beside it
                                        // that is not created. QFile::exists follows links and
                                        // returns false for this one, so a check with it alone
                                        // would report a missing file.
                                        ASSERT_TRUE(QFile::link(p + QStringLiteral(".gone"), p));
                                    },
                                    "行き先のないリンク"}),
    [](const ::testing::TestParamInfo<NotATimetable>& info) {
        return std::string(info.param.name);
    });

} // namespace

// With the English names shown, the replay shows each stop in both languages and says each
// line twice; a step waits for the English sentence too, which nothing cuts.
TEST_F(Replay_, WithEnglishNamesEachLineIsSaidTwiceAndHeardOutBeforeTheStep) {
    QByteArray bytes;
    ASSERT_TRUE(encodeEnglish({{QStringLiteral("Stop One"), QStringLiteral("Stop Two"),
                                QStringLiteral("Stop Three"), QStringLiteral("Stop Four"),
                                QStringLiteral("Stop Five")},
                               {}},
                              bytes)
                    .ok());
    // Written before load(), so the names are in place when its Reset sets the route, and the
    // board can show Stop One at once.
    writeFile(QStringLiteral("10en.csv"), bytes);
    model.setEnglishShown(true);
    // At 60x the gap of 20 s between stops 3 and 4 is 333 ms; a line with its English sentence
    // lasts 2.4 s, without it 1.2 s.
    lineLength = [](const QString& text) {
        // Both languages arrive as one spoken text, with the English sentence after the |en: mark.
        // The length is chosen by that mark, so a line that lost its English would last only 1200
        // ms and the wait checked below would be too short.
        return text.contains(QStringLiteral("|en:")) ? 2400 : 1200;
    };
    load(stepLines(), kTimes);
    EXPECT_EQ(board.english, QStringLiteral("Stop One"));
    replay->setSpeed(60);
    ASSERT_TRUE(replay->start(1));
    runUntilIdle();
    ASSERT_EQ(steps.size(), 4u);
    ASSERT_EQ(spoken.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        // k counts from 0, so the first line names stop 2 in both languages: the Japanese from
        // nextLine(2), the English from the name Stop Two in the file.
        EXPECT_EQ(spoken[size_t(k)].text,
                  nextLine(k + 2) + QStringLiteral("|en:The next stop is Stop %1.")
                                        .arg(QStringList{"Two", "Three", "Four", "Five"}[k]));
        EXPECT_FALSE(spoken[size_t(k)].cut) << k;
    }
    // The step after the third line waits for both of its languages.
    EXPECT_GE(steps[3].at, steps[2].at + 2400);
    EXPECT_EQ(board.name, QStringLiteral("停留所5"));
    EXPECT_EQ(board.english, QStringLiteral("Stop Five"));
}
