// The replay in the program with its windows: the operator's own steps on the console during
// a replay, the Reset that stops it and the display clear that pauses it (the owner's wiring
// of its driver), and the command line's replay.
#include "ReplayWindowsFixture.h"

#include <QListWidget>

#include <algorithm>

using namespace DataIo;

namespace {

using Replay_ = ReplayWindowsFixture;

// The operator's own step during the replay: what is pressed, where the board is left, and
// when the replay steps next (trip seconds after the departure of stop 1 at 10x). The tape
// follows the board: the next departure announces the stop it steps to.
struct ManualCase {
    const char* name;
    std::function<void(frmCtl&)> press;
    int stopAfter;     // 1-based stop the press leaves on the board
    qint64 nextStepAt; // ms after the press
};

class ManualSteps : public ReplayWindowsFixture,
                    public ::testing::WithParamInterface<ManualCase> {};

TEST_P(ManualSteps, ThePressIsObeyedAndTheReplayGoesOnFromThere) {
    const ManualCase& c = GetParam();
    load(stepLines(), kTimes);
    replay->setSpeed(10);
    const qint64 t0 = clock.monotonicMs();
    ASSERT_TRUE(replay->start(1));
    // At stop 2, 30 s of the trip after the departure of stop 1 (60 s left to the next).
    runFor(dueAt(t0, 1, 1, 10) - t0 + 3000);
    ASSERT_EQ(CurrentStop, 1);
    steps.clear();
    const qint64 pressedAt = clock.monotonicMs();
    c.press(*console);
    ASSERT_EQ(CurrentStop + 1, c.stopAfter);
    runUntilIdle(c.nextStepAt + 1);
    // The press's own steps at once, the last to where it leaves the board; then the replay's.
    const auto next =
        std::find_if(steps.begin(), steps.end(), [&](const Step& s) { return s.at != pressedAt; });
    ASSERT_NE(next, steps.begin());
    ASSERT_NE(next, steps.end());
    EXPECT_EQ((next - 1)->stop, c.stopAfter) << "the press itself";
    EXPECT_EQ(*next, (Step{pressedAt + c.nextStepAt, c.stopAfter + 1}));
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken.back().text, nextLine(c.stopAfter + 1)) << "the line of the stop stepped to";
    EXPECT_EQ(spoken.back().from, next->at);
    // And so to the end of the trip: each line once more names the stop it steps to.
    const size_t before = spoken.size();
    runUntilIdle();
    ASSERT_EQ(spoken.size(), before + size_t(5 - c.stopAfter - 1));
    for (size_t i = before; i < spoken.size(); ++i)
        EXPECT_EQ(spoken[i].text, nextLine(c.stopAfter + 2 + int(i - before)));
    EXPECT_EQ(CurrentStop, 4);
    EXPECT_EQ(replay->status().phase, RidePhase::Finished);
}

INSTANTIATE_TEST_SUITE_P(
    Replay, ManualSteps,
    ::testing::Values(
        // Forward to stop 3: the trip's clock jumps to the departure of stop 2; 210 s to the
        // departure of stop 3.
        ManualCase{"DataForward", [](frmCtl& c) { c.Command2[1]->click(); }, 3, 21000},
        // Back to stop 1: the clock goes back to the lead before stop 1's departure.
        ManualCase{"DataBack", [](frmCtl& c) { c.Command2[0]->click(); }, 1, 1000},
        // 送り: line 1 (to stop 2) is spoken... the cursor's next line steps to stop 3.
        ManualCase{"TapeNext", [](frmCtl& c) { c.cmdTapeNext->click(); }, 3, 21000},
        // 戻し: back before line 1, which steps back to stop 1.
        ManualCase{"TapeBack", [](frmCtl& c) { c.cmdTapeBack->click(); }, 1, 1000},
        // Two data steps forward, to stop 4: 20 s from the departure of stop 3.
        ManualCase{"DataForwardTwice",
                   [](frmCtl& c) {
                       c.Command2[1]->click();
                       c.Command2[1]->click();
                   },
                   4, 2000}),
    [](const ::testing::TestParamInfo<ManualCase>& info) { return std::string(info.param.name); });

TEST_F(Replay_, AResetStopsTheReplayAndTheDisplayClearPausesIt) {
    load(stepLines(), kTimes);
    ASSERT_TRUE(replay->start(1));
    console->Check1->click(); // the display clear
    EXPECT_EQ(replay->status().phase, RidePhase::Paused);
    EXPECT_EQ(clock.nextAlarmMs(), -1);
    console->Check1->click();
    replay->resume();
    EXPECT_EQ(replay->status().phase, RidePhase::Running);
    resetByTenKey(QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_EQ(replay->status().phase, RidePhase::Off);
    EXPECT_EQ(clock.nextAlarmMs(), -1);
}

// The command line's replay keys the route as the operator would, in the entry panel in front,
// and the panel shows what was keyed.
TEST_F(Replay_, TheCommandLineReplayKeysTheRouteInThePanelInFrontAndStartsAtItsSection) {
    writeRoute(QStringLiteral("10"), sampleStops(5));
    QByteArray bytes;
    ASSERT_TRUE(encodeTimetable(kTimes, bytes).ok());
    writeFile(QStringLiteral("10tt.csv"), bytes);
    auto listed = [](const auto& lists) {
        QString digits;
        for (const QListWidget* list : lists)
            digits += list->selectedItems().isEmpty() ? QStringLiteral("-")
                                                      : list->selectedItems().front()->text();
        return digits;
    };
    for (const int front : {0, 1}) {
        SCOPED_TRACE(front == 0 ? "the digit lists in front" : "the ten-key in front");
        // A double click sends a panel to the back.
        if (console->frontPanel() != front)
            console->Frame1_DblClick(1 - front);
        ASSERT_EQ(console->frontPanel(), front);
        QString why;
        ASSERT_TRUE(app.program.startReplay(QStringLiteral("00010"), QStringLiteral("2"), 20, &why))
            << why.toStdString();
        if (front == 1) {
            EXPECT_EQ(console->Label2[0]->text(), QStringLiteral("00010"));
            EXPECT_EQ(console->Label2[2]->text(), QStringLiteral("2"));
        } else {
            EXPECT_EQ(listed(console->List2), QStringLiteral("00010"));
            EXPECT_EQ(listed(console->List3), QStringLiteral("002"));
        }
        EXPECT_EQ(CurrentStop, 1);
        EXPECT_EQ(replay->status().phase, RidePhase::Running);
        EXPECT_EQ(replay->status().speed, 20);
        runUntilIdle();
        EXPECT_EQ(CurrentStop, 4);
    }
}

TEST_F(Replay_, TheCommandLineReplayOfARouteWithoutTimetableSaysWhyAndKeysNothing) {
    writeRoute(QStringLiteral("10"), sampleStops(5));
    QString why;
    EXPECT_FALSE(app.program.startReplay(QStringLiteral("10"), {}, 1, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("系統10には時刻表がありません"))) << why.toStdString();
    EXPECT_EQ(StopCount, 0) << "no Reset was made";
    EXPECT_TRUE(console->Label2[0]->text().isEmpty());
}

} // namespace
