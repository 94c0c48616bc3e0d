// The window 自動運行: opened from the console's menu and by Ctrl+R, it shows the trip's clock,
// the next stop and the replay's state, and its buttons and lists work the replay.
#include "ReplayWindowsFixture.h"

#include "replay/frmReplay.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace {

// The tests drive the window through its own widgets and then check both its labels and the replay
// behind it. Trip time runs on the fixture's clock, moved by hand, while focus, exposure and the
// window's own tick need the real event loop, hence the qWaitFor calls.
class ReplayWindow : public ReplayWindowsFixture {
protected:
    // Null until the window is first opened, so a test that opens it by key or menu asserts on
    // this before using it.
    frmReplay* window() { return app.program.replayWindow(); }
    // Goes through the program's own entry point, which may also be called while the window is
    // already open: it then looks for the timetable again.
    frmReplay* open() {
        app.program.openReplayWindow();
        return window();
    }
    // Key presses go to the focus widget, so the console must be exposed, hold the focus and be
    // the active window before a shortcut is sent. Returns void because ASSERT_TRUE leaves the
    // enclosing function without a value.
    void bringUpConsole() {
        board->show();
        console->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(console));
        console->takeFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(console));
    }
    // The menu the console has open now, or null. Null lets it serve as the condition of a wait;
    // submenus are found too, but are not visible until opened.
    QMenu* visibleMenu() {
        for (QMenu* m : console->findChildren<QMenu*>())
            if (m->isVisible())
                return m;
        return nullptr;
    }
};

TEST_F(ReplayWindow, CtrlROnTheConsoleOpensIt) {
    bringUpConsole();
    ASSERT_EQ(window(), nullptr) << "built when first opened";
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    // Sent to whichever child has the focus, as a real key press would be, so the shortcut has to
    // work from there and not just on the console itself.
    QTest::keyClick(target, Qt::Key_R, Qt::ControlModifier);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("自動運行"));
}

TEST_F(ReplayWindow, TheConsolesContextMenuOpensIt) {
    bringUpConsole();
    // On the console's background, away from the ticket picture.
    const QPoint at(4, console->height() - 4);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, console->mapToGlobal(at));
    QApplication::sendEvent(console, &event);
    QMenu* menu = nullptr;
    // The menu must open without blocking: were sendEvent to return only after it closed, this
    // wait would never find it visible.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = visibleMenu()) != nullptr; }, 5000));
    // 自動運行..., the English names' menu, then the language menu.
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_NE(menu->actions().at(1)->menu(), nullptr);
    EXPECT_NE(menu->actions().at(2)->menu(), nullptr);
    QAction* item = menu->actions().first();
    EXPECT_EQ(item->text(), QStringLiteral("自動運行..."));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    item->trigger();
    // Triggering the action from code does not close the menu as a click would.
    menu->close();
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(ReplayWindow, ARouteWithoutTimetableCannotBeStartedAndTheWindowSaysWhy) {
    load(stepLines(), {});
    frmReplay* w = open();
    EXPECT_FALSE(w->cmdStart->isEnabled());
    EXPECT_TRUE(w->lblState->text().contains(QStringLiteral("系統10には時刻表がありません")))
        << w->lblState->text().toStdString();
    EXPECT_FALSE(w->cmdPause->isEnabled());
}

TEST_F(ReplayWindow, StartFromTheChosenStopAtTheChosenSpeedThenPauseAndRunToTheEnd) {
    // Each spoken line lasts 5000 ms on the test's clock, far longer than the shortest gap between
    // steps at 60x.
    lineLength = [](const QString&) { return 5000; };
    load(stepLines(), kTimes);
    frmReplay* w = open();
    ASSERT_EQ(w->cboFrom->count(), 5);
    EXPECT_EQ(w->cboFrom->itemText(1), QStringLiteral("2 停留所2 07:01:30"));
    EXPECT_EQ(w->lblState->text(), QStringLiteral("停止中"));
    // The list counts from 0, as CurrentStop does: index 1 is stop 2, and CurrentStop is 1 after
    // the start.
    w->cboFrom->setCurrentIndex(1);
    // The speed is the item's data, so it is chosen by value and the test does not depend on the
    // order of the list.
    w->cboSpeed->setCurrentIndex(w->cboSpeed->findData(60));
    w->spnLead->setValue(30);
    w->cmdStart->click();
    EXPECT_EQ(CurrentStop, 1);
    EXPECT_EQ(replay->status().speed, 60);
    EXPECT_EQ(w->lblState->text(), QStringLiteral("運行中"));
    EXPECT_EQ(w->lblClock->text(), QStringLiteral("07:01:00")) << "30 s before 07:01:30";
    // The next stop is given with its arrival, 07:04:50, whereas the list of stops gives stop 3
    // its departure, 07:05:00.
    EXPECT_EQ(w->lblNext->text(), QStringLiteral("停留所3 07:04:50 着"));
    // One button both pauses and resumes; its caption names what the next click will do.
    w->cmdPause->click();
    EXPECT_EQ(replay->status().phase, RidePhase::Paused);
    EXPECT_EQ(w->cmdPause->text(), QStringLiteral("再開"));
    EXPECT_EQ(w->lblState->text(), QStringLiteral("一時停止中"));
    w->cmdPause->click();
    EXPECT_EQ(w->cmdPause->text(), QStringLiteral("一時停止"));
    // The gap from stop 4 to 5 is 333 ms at 60x; the 5 s line before it makes the step wait.
    bool saidWaiting = false;
    // The waiting state comes and goes while the clock runs on to the end, so it is caught at each
    // change and kept once seen; a look at the label afterwards would find the terminus text.
    QObject::connect(replay, &Replay::changed, [&] {
        saidWaiting =
            saidWaiting || w->lblState->text() == QStringLiteral("放送の終わりを待っています");
    });
    runUntilIdle();
    EXPECT_TRUE(saidWaiting);
    EXPECT_EQ(CurrentStop, 4);
    EXPECT_EQ(w->lblState->text(), QStringLiteral("終点に着きました"));
    EXPECT_EQ(w->lblNext->text(), QStringLiteral("―"));
    EXPECT_FALSE(w->cmdPause->isEnabled());
}

TEST_F(ReplayWindow, AResetWhileItIsOpenShowsTheNewRoutesStopsAndWhetherItCanBeReplayed) {
    load(stepLines(), {});
    frmReplay* w = open();
    ASSERT_FALSE(w->cmdStart->isEnabled());
    QByteArray bytes;
    ASSERT_TRUE(DataIo::encodeTimetable(kTimes, bytes).ok());
    writeFile(QStringLiteral("10tt.csv"), bytes);
    // The reset names section 3, which is index 2 in the list. The window is already open and has
    // to take up the new timetable and the stop from the reset alone.
    resetByTenKey(QStringLiteral("10"), QStringLiteral("3"));
    EXPECT_TRUE(w->cmdStart->isEnabled());
    EXPECT_EQ(w->cboFrom->currentIndex(), 2) << "the stop on the board";
    EXPECT_EQ(w->cboFrom->itemText(2), QStringLiteral("3 停留所3 07:05:00"));
}

TEST_F(ReplayWindow, TheTripsClockRunsOnTheWindowBetweenSteps) {
    load(stepLines(), kTimes);
    frmReplay* w = open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->cmdStart->click();
    ASSERT_EQ(w->lblClock->text(), QStringLiteral("06:59:50"));
    // At 1x, 3 s take the trip from 06:59:50 to 06:59:53, still short of the first departure at
    // 07:00:00.
    clock.advance(3000); // no step yet: nothing but the window's own tick shows it
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return w->lblClock->text() == QStringLiteral("06:59:53"); }, 5000))
        << w->lblClock->text().toStdString();
    w->hide();
}

TEST_F(ReplayWindow, StopEndsTheReplayFromTheWindow) {
    load(stepLines(), kTimes);
    frmReplay* w = open();
    w->cmdStart->click();
    ASSERT_EQ(replay->status().phase, RidePhase::Running);
    w->cmdStop->click();
    EXPECT_EQ(replay->status().phase, RidePhase::Off);
    EXPECT_EQ(w->lblState->text(), QStringLiteral("停止中"));
    EXPECT_EQ(w->lblClock->text(), QStringLiteral("--:--:--"));
    // No alarm may stay set after a stop, or a step would still come due on a replay that is off.
    EXPECT_EQ(clock.nextAlarmMs(), -1);
}

TEST_F(ReplayWindow, StartIsOffWhileTheTripIsUnderWayAndOnAgainOnceItIsOver) {
    load(stepLines(), kTimes);
    frmReplay* w = open();
    ASSERT_TRUE(w->cmdStart->isEnabled());
    w->cmdStart->click();
    EXPECT_FALSE(w->cmdStart->isEnabled()) << "running";
    w->cmdPause->click();
    EXPECT_FALSE(w->cmdStart->isEnabled()) << "paused";
    w->cmdStop->click();
    EXPECT_TRUE(w->cmdStart->isEnabled()) << "stopped";
    w->cmdStart->click();
    runUntilIdle();
    ASSERT_EQ(replay->status().phase, RidePhase::Finished);
    EXPECT_TRUE(w->cmdStart->isEnabled()) << "at the end";
}

// Closing the window must hand activation back to the console by itself; the test never clicks or
// activates the console in between.
TEST_F(ReplayWindow, EscClosesItAndTheConsoleHasTheKeyboardAgainForCtrlR) {
    bringUpConsole();
    load(stepLines(), kTimes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
    frmReplay* w = window();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 5000));
    QWidget* inWindow = QApplication::focusWidget();
    ASSERT_NE(inWindow, nullptr);
    ASSERT_EQ(inWindow->window(), w) << inWindow->metaObject()->className();
    QTest::keyClick(inWindow, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return console->isActiveWindow(); }, 5000));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->window(), console);
    QTest::keyClick(focus, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(w->isVisible()) << "Ctrl+R on the console, not clicked first";
}

TEST_F(ReplayWindow, TheStopListShowsEveryNameWhole) {
    load(stepLines(), kTimes);
    frmReplay* w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Another route of the same timetable, with names longer than the window was made for.
    writeRoute(QStringLiteral("10"),
               sampleStops(5, QStringLiteral("市立総合病院北口・日の出町二丁目")));
    resetByTenKey(QStringLiteral("10"), QStringLiteral("1"));
    ASSERT_EQ(w->cboFrom->count(), 5);
    // Lets posted layout requests run, so that the widths read below are those for the new names.
    QCoreApplication::processEvents();
    QStyleOptionComboBox option;
    option.initFrom(w->cboFrom);
    option.rect = w->cboFrom->rect();
    // The style knows how much of the box the frame and arrow take; what is left is the room for
    // text.
    const QRect field = w->cboFrom->style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w->cboFrom);
    // Each item is measured, not just the current one, since a long name may stand anywhere in the
    // list.
    for (int i = 0; i < w->cboFrom->count(); ++i) {
        const QString item = w->cboFrom->itemText(i);
        EXPECT_TRUE(item.contains(QRegularExpression(QStringLiteral(" \\d\\d:\\d\\d:\\d\\d$"))))
            << "with its time";
        EXPECT_GE(field.width(), w->cboFrom->fontMetrics().horizontalAdvance(item))
            << item.toStdString();
    }
    EXPECT_LE(w->cboFrom->geometry().right(), w->width()) << "inside the window";
}

TEST_F(ReplayWindow, ATimetablePutInPlaceWhileItIsOpenIsFoundWhenItIsOpenedAgain) {
    load(stepLines(), {});
    frmReplay* w = open();
    ASSERT_FALSE(w->cmdStart->isEnabled());
    QByteArray bytes;
    ASSERT_TRUE(DataIo::encodeTimetable(kTimes, bytes).ok());
    writeFile(QStringLiteral("10tt.csv"), bytes);
    open(); // Ctrl+R, or the menu, while it is open
    EXPECT_TRUE(w->cmdStart->isEnabled());
    EXPECT_EQ(w->lblState->text(), QStringLiteral("停止中"));
    EXPECT_EQ(w->cboFrom->itemText(1), QStringLiteral("2 停留所2 07:01:30"));
    // Taken away again: looked for when the window is shown anew.
    QFile::remove(dir.filePath(QStringLiteral("10tt.csv")));
    // Closed first, so that this open() shows the window anew, unlike the one above, which found
    // it already open.
    w->close();
    open();
    EXPECT_FALSE(w->cmdStart->isEnabled());
}

TEST_F(ReplayWindow, ATimetablePutInPlaceIsFoundWhenTheWindowIsBroughtToTheFront) {
    bringUpConsole();
    load(stepLines(), {});
    frmReplay* w = open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 5000));
    ASSERT_FALSE(w->cmdStart->isEnabled());
    // The window must lose activation first: activating a window that is already active brings no
    // change for it to react to.
    console->activateWindow(); // the operator goes elsewhere, puts the file in place
    ASSERT_TRUE(QTest::qWaitFor([&] { return console->isActiveWindow(); }, 5000));
    QByteArray bytes;
    ASSERT_TRUE(DataIo::encodeTimetable(kTimes, bytes).ok());
    writeFile(QStringLiteral("10tt.csv"), bytes);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 5000));
    EXPECT_TRUE(w->cmdStart->isEnabled());
}

// The real time a trip takes at the speed chosen: from the lead before the stop chosen to the
// arrival at the terminus (07:10:00), over the speed.
struct DurationCase {
    int speed;
    // Counted from 1, as the stops are shown; the test takes 1 off for the list's index.
    int from;
    // The start of the expected label in UTF-8, or an empty string where no duration is to be
    // shown.
    const char* says;
};

class TripDurations : public ReplayWindow, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(TripDurations, TheWindowSaysHowLongTheTripTakesAtLeast) {
    load(stepLines(), kTimes);
    frmReplay* w = open();
    w->cboFrom->setCurrentIndex(GetParam().from - 1);
    w->cboSpeed->setCurrentIndex(w->cboSpeed->findData(GetParam().speed));
    if (!*GetParam().says) {
        EXPECT_TRUE(w->lblDuration->text().isEmpty()) << "no ride from the last stop";
        return;
    }
    // Just the start is compared, because the label goes on to say that the replay waits for
    // announcements to end. Such waits add real time, so the figure is a minimum.
    EXPECT_TRUE(w->lblDuration->text().startsWith(QString::fromUtf8(GetParam().says)))
        << w->lblDuration->text().toStdString();
    EXPECT_TRUE(w->lblDuration->text().contains(QStringLiteral("放送の終わりを待つ")));
}

// The lead is 10 s and seconds are rounded up. From stop 1, 06:59:50 to 07:10:00 is 610 s: 610 s
// at 1x, 10.2 and so 11 s at 60x. From stop 3, 07:04:50 to 07:10:00 is 310 s: 15.5 and so 16 s at
// 20x.
INSTANTIATE_TEST_SUITE_P(Replay, TripDurations,
                         ::testing::Values(DurationCase{1, 1,
                                                        "実時間で最短 10分10秒 (運行 10分10秒)"},
                                           DurationCase{60, 1, "実時間で最短 11秒 (運行 10分10秒)"},
                                           DurationCase{20, 3, "実時間で最短 16秒 (運行 5分10秒)"},
                                           DurationCase{60, 5, ""}));

// The board reaches the last stop when the bus leaves stop 4, but the trip is not over then: it
// stays running until the arrival at the terminus, with no further step to make.
TEST_F(ReplayWindow, OnTheLastLegTheNextStopIsTheTerminusAndTheClockEndsAtItsArrival) {
    load(stepLines(), kTimes);
    frmReplay* w = open();
    w->cboFrom->setCurrentIndex(3);
    w->cmdStart->click();
    runFor(20000); // 07:04:50 to the departure of stop 4, 07:05:20, and on
    ASSERT_EQ(CurrentStop, 4);
    EXPECT_EQ(w->lblState->text(), QStringLiteral("運行中"));
    EXPECT_EQ(w->lblNext->text(), QStringLiteral("停留所5 07:10:00 着"));
    runUntilIdle();
    EXPECT_EQ(w->lblState->text(), QStringLiteral("終点に着きました"));
    EXPECT_EQ(w->lblClock->text(), QStringLiteral("07:10:00"));
}

} // namespace
