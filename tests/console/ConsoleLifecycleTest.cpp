// The console's life: the scroll bars and what they send to the strip, the exit question, the
// version box and the settings button.

#include "ConsoleFixture.h"
#include "console/VersionText.h"
#include "sound/Speech.h"
#include "sound/mdlK_Tape.h"
#include "sound/mdlSndAPI.h"
#include "support/FakeMessages.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeSpeech.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

using Console = ConsoleFixture;

// The exit question: its title, text and icon, asked with はい and いいえ, owned by the console.
void expectExitQuestion(const FakeMessages::Said& said, const QWidget* console) {
    // Callers ASSERT the message count before they index said[0], since an empty list would be
    // read out of bounds. The checks here are non-fatal, so one run reports every mismatch.
    EXPECT_TRUE(said.question);
    EXPECT_EQ(said.owner, console);
    EXPECT_EQ(said.message.title, QStringLiteral("ルミナの終了確認"));
    EXPECT_EQ(said.message.text, QStringLiteral("ルミナを終了しますか？"));
    EXPECT_EQ(said.message.icon, UserMessage::Icon::Question);
}

} // namespace

// The lower ends differ on purpose: the bar cannot go below a speed of 1, while a wait of 0 is
// allowed.
TEST_F(Console, ScrollBarsRunFromHighAtTheLeftToLowAtTheRight) {
    QScrollBar* speed = console->HScroll1[0];
    QScrollBar* wait = console->HScroll1[1];
    EXPECT_EQ(speed->minimum(), 1);
    EXPECT_EQ(speed->maximum(), 2000);
    EXPECT_EQ(speed->value(), 5);
    EXPECT_EQ(wait->minimum(), 0);
    EXPECT_EQ(wait->maximum(), 3000);
    EXPECT_EQ(wait->value(), 1500);
    // Inverted appearance puts the minimum at the right end. The mouse and key tests below depend
    // on it, because it makes left mean higher.
    EXPECT_TRUE(speed->invertedAppearance());
    EXPECT_TRUE(wait->invertedAppearance());
    // No bar has been moved in this test, so the labels must already be filled from the start
    // values and not only by a later change.
    EXPECT_EQ(console->Label1[0]->text(), QStringLiteral("5"));
    EXPECT_EQ(console->Label1[1]->text(), QStringLiteral("1500"));
    EXPECT_EQ(console->Label3[0]->text(), QStringLiteral("ｽｸﾛｰﾙ速度"));
    EXPECT_EQ(console->Label3[1]->text(), QStringLiteral("ｽｸﾛｰﾙ間隔"));
}

TEST_F(Console, ScrollBarsMoveTheWayTheyPoint) {
    showConsole();
    QScrollBar* speed = console->HScroll1[0];
    // The lower limit puts the thumb at the right end and leaves room to go up. The value then
    // runs 1, 2, 3, 2, 1 and, after the click on the trough, 2.
    speed->setValue(1);
    // The left arrow button and the Left key raise the value; the right ones lower it.
    QTest::mouseClick(speed, Qt::LeftButton, {}, QPoint(2, speed->height() / 2));
    EXPECT_EQ(speed->value(), 2);
    QTest::keyClick(speed, Qt::Key_Left);
    EXPECT_EQ(speed->value(), 3);
    // Three pixels inside the right edge still hits the arrow button and not the trough.
    QTest::mouseClick(speed, Qt::LeftButton, {}, QPoint(speed->width() - 3, speed->height() / 2));
    EXPECT_EQ(speed->value(), 2);
    QTest::keyClick(speed, Qt::Key_Right);
    EXPECT_EQ(speed->value(), 1);
    // A click on the trough left of the thumb (at the right end) moves it left: higher.
    QTest::mouseClick(speed, Qt::LeftButton, {}, QPoint(speed->width() / 2, speed->height() / 2));
    // A rise of exactly one means that a trough click moves this bar no further than an arrow
    // click does.
    EXPECT_EQ(speed->value(), 2);
    EXPECT_EQ(console->Label1[0]->text(), QStringLiteral("2"));
}

TEST_F(Console, BarsShowWhatTheStripDoesBeforeAndAfterTheyMove) {
    showConsole();
    QScrollBar* speed = console->HScroll1[0];
    QScrollBar* wait = console->HScroll1[1];
    // Compares label, bar and strip with one another and not with constants, so it can be used at
    // every stage; the text passed in tells which stage failed.
    auto expectStripAsShown = [&](const char* when) {
        EXPECT_EQ(console->Label1[0]->text(), QString::number(strip->Speed())) << when;
        EXPECT_EQ(console->Label1[1]->text(), QString::number(strip->ScrollStartWait())) << when;
        EXPECT_EQ(speed->value(), strip->Speed()) << when;
        EXPECT_EQ(wait->value(), strip->ScrollStartWait()) << when;
    };
    expectStripAsShown("before any move");
    // Taken from the strip before any key is pressed, so the round trip is judged against what the
    // strip really held at the start.
    const qint16 speedAtStart = strip->Speed();
    const qint32 waitAtStart = strip->ScrollStartWait();
    // A round trip of each bar with its arrow keys: the same values shown as at the start give
    // the same scroll as at the start.
    for (QScrollBar* bar : {wait, speed}) {
        // The speed starts at 5, so two steps up and two down run 5, 6, 7, 6, 5 without reaching
        // an end. Being held at a limit on the way would make the return miss the start value.
        QTest::keyClick(bar, Qt::Key_Left);
        QTest::keyClick(bar, Qt::Key_Left);
        expectStripAsShown("two steps away");
        QTest::keyClick(bar, Qt::Key_Right);
        QTest::keyClick(bar, Qt::Key_Right);
        expectStripAsShown("back again");
    }
    EXPECT_EQ(strip->Speed(), speedAtStart);
    EXPECT_EQ(strip->ScrollStartWait(), waitAtStart);
    // Both bars at their right ends, reached from either side, give the slowest scroll.
    speed->setValue(1);
    // The speed was put at 1 just before, and this change must leave it there while the wait goes
    // to 0.
    wait->setValue(0);
    expectStripAsShown("at the right ends");
    EXPECT_EQ(strip->Speed(), 1);
    EXPECT_EQ(strip->ScrollStartWait(), 0);
}

TEST_F(Console, EveryChangeSendsBothValues) {
    // The rows build on each other: each starts from what the one before left, so their order
    // matters. Row two moves only bar 1 to 3000 and still expects the speed of 2000 set by row
    // one. The caption is the expected label of the moved bar; speed and wait are what the strip
    // must hold afterwards.
    struct Case {
        int bar;
        int value;
        const char* caption;
        qint16 speed;
        qint32 wait;
    } cases[] = {
        {0, 2000, "2000", 2000, 1500}, // fully left
        {1, 3000, "3000", 2000, 3000},
        {0, 1, "1", 1, 3000}, // fully right
        {1, 0, "0", 1, 0},
        {0, 200, "200", 200, 0},
        {1, 1500, "1500", 200, 1500},
        {0, 5000, "2000", 2000, 1500}, // beyond the range: held at the end
        {1, -7, "0", 2000, 0},
    };
    for (const Case& c : cases) {
        // Qt holds the value within the range before it signals, so 5000 arrives as 2000 and -7 as
        // 0. It signals only real changes, and each row therefore asks for a value that differs
        // from the bar's present one.
        console->HScroll1[c.bar]->setValue(c.value);
        EXPECT_EQ(console->Label1[c.bar]->text(), QString::fromLatin1(c.caption)) << c.value;
        EXPECT_EQ(strip->Speed(), c.speed) << c.bar << " " << c.value;
        EXPECT_EQ(strip->ScrollStartWait(), c.wait) << c.bar << " " << c.value;
    }
}

TEST_F(Console, PauseBarAlsoSendsTheCurrentSpeed) {
    console->HScroll1[0]->setValue(300);
    // Written past the bar, which stays at 300. Moving the other bar must send that 300 again and
    // so replace the 77.
    strip->setSpeed(77); // as if something else had written the strip since
    console->HScroll1[1]->setValue(10);
    EXPECT_EQ(strip->Speed(), 300);
    EXPECT_EQ(strip->ScrollStartWait(), 10);
}

TEST_F(Console, ExitAnsweredNoChangesNothing) {
    showConsole();
    // The name serves as a marker: the exit sequence clears the strip, so a name that survives
    // shows that the sequence did not run.
    strip->SetChimei(QStringLiteral("駅前"));
    app->messages.answer = false;
    // close() returns false when the window refuses the close event, which is how the answer No
    // keeps the console open.
    EXPECT_FALSE(console->close());
    ASSERT_EQ(app->messages.count(), 1);
    expectExitQuestion(app->messages.said[0], console);
    EXPECT_TRUE(console->isVisible());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(strip->chimei(), QStringLiteral("駅前"));
}

TEST_F(Console, ExitAnsweredNoClosesNoSound) {
    showConsole();
    int closes = 0;
    // Counts each closing of the sounds, which would be the audible part of an exit that was
    // started in spite of the No.
    app->sound.onCloseAll = [&] { ++closes; };
    app->messages.answer = false;
    console->close();
    // The hook holds a reference to a local variable, while the fixture lives on after the test
    // body. Without this reset, a later closing of the sounds would write to a variable that is
    // gone.
    app->sound.onCloseAll = nullptr;
    EXPECT_EQ(app->messages.count(), 1);
    EXPECT_EQ(closes, 0);
}

TEST_F(Console, ExitAnsweredYesClearsTheStripAndEnds) {
    showConsole();
    strip->SetChimei(QStringLiteral("駅前"));
    // What the strip shows and whether the program has ended when the sounds are closed.
    std::vector<std::pair<QString, int>> closes;
    // The final state cannot show the order of the steps, so the strip's name and the quit count
    // are recorded at the moment the sounds close.
    app->sound.onCloseAll = [&] { closes.emplace_back(strip->chimei(), quits); };
    // Nothing of the exit happens while the question is open.
    std::vector<std::pair<QString, int>> whileAsked;
    app->messages.onMessage = [&](const FakeMessages::Said&) {
        // The two counters are added so that one number covers both: the sum is 0 only if the
        // program has neither quit nor closed the sounds.
        whileAsked.emplace_back(strip->chimei(), quits + app->sound.closeAllCount);
    };
    app->messages.answer = true;
    console->close();
    app->sound.onCloseAll = nullptr;
    ASSERT_EQ(app->messages.count(), 1);
    expectExitQuestion(app->messages.said[0], console);
    ASSERT_EQ(whileAsked.size(), 1u);
    EXPECT_EQ(whileAsked[0].first, QStringLiteral("駅前"));
    EXPECT_EQ(whileAsked[0].second, 0);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(strip->chimei().isEmpty());
    // The strip is cleared first, then the sounds close, and the program ends after that.
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_TRUE(closes[0].first.isEmpty());
    // A count of 0 here and of 1 after close() places the end of the program behind the closing of
    // the sounds.
    EXPECT_EQ(closes[0].second, 0);
}

TEST_F(Console, EveryCloseAsksAgainAfterNo) {
    showConsole();
    app->messages.answer = false;
    // A No must leave no state behind that blocks the next question. If the guard against a second
    // question stayed set, the count would stop at 1 in the second round.
    for (int i = 1; i <= 2; ++i) {
        console->close();
        EXPECT_EQ(app->messages.count(), i);
    }
    EXPECT_EQ(quits, 0);
}

TEST_F(Console, ACloseWhileTheQuestionIsOpenAsksNoSecondOneAndTheExitRunsOnce) {
    showConsole();
    // Starts as true, so the check below also fails if the hook never runs.
    bool innerClosed = true;
    app->messages.onMessage = [&](const FakeMessages::Said&) {
        // Only the first question tries the inner close. If that close wrongly asked again, the
        // hook would otherwise call itself without end.
        if (app->messages.count() == 1)
            innerClosed = board->close();
    };
    app->messages.answer = true;
    console->close();
    EXPECT_FALSE(innerClosed) << "refused while the question is open";
    EXPECT_EQ(app->messages.count(), 1);
    // The outer close must still finish its exit after the inner one was refused, and the inner
    // attempt must not add a second run.
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(app->sound.closeAllCount, 1);
}

TEST_F(Console, CloseOfTheBoardAsksTheSameQuestionAndTheBoardStays) {
    showConsole();
    board->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(board));
    // The answers are used up in order: No for the first close, Yes for the second.
    app->messages.answers = {false, true};
    EXPECT_FALSE(board->close()) << "the board refuses to close";
    ASSERT_EQ(app->messages.count(), 1);
    // The owner is the console even though the board was the window being closed.
    expectExitQuestion(app->messages.said[0], console);
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(app->sound.closeAllCount, 0);

    // Takes the Yes. The counters stood at 0 after the first close, so a value of 1 now belongs to
    // this close alone.
    board->close();
    ASSERT_EQ(app->messages.count(), 2);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(app->sound.closeAllCount, 1) << "the exit sequence ran";
}

TEST_F(Console, VersionBoxShowsModelVersionAndYear) {
    showConsole();
    QString shown;
    // Starts with the value that would fail, so the check means something only once the driver has
    // looked at the board.
    bool boardEnabledDuring = true;
    // Must exist before the click, because the click does not return until the modal box is
    // closed, and accept() is what closes it.
    ModalDriver<QDialog> driver([&](QDialog* dlg) {
        boardEnabledDuring = board->isEnabled();
        if (auto* box = dlg->findChild<QPlainTextEdit*>(QStringLiteral("text")))
            shown = box->toPlainText();
        dlg->accept();
    });
    QTest::mouseClick(console->Command8, Qt::LeftButton);
    // Stops here if no box came up, since the text checks would then only compare an empty string.
    ASSERT_TRUE(driver.ran());
    EXPECT_FALSE(boardEnabledDuring);
    EXPECT_TRUE(board->isEnabled());
    EXPECT_TRUE(console->isEnabled());
    QString expected = versionText(programBaseName(), QStringLiteral("4.0.0"), 2031);
    // QPlainTextEdit hands its text back with single line feeds, so the expected text has to be
    // brought to the same form.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(shown, expected);
    // The comparison above builds its text with the same functions as the program. These literals
    // pin the wording independently of them.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("機種：test_console_window\n")));
    EXPECT_TRUE(shown.contains(QStringLiteral("バージョン：4.0.0  ServiceRelease 1\n")));
}

TEST_F(Console, SettingsDisableBothWindowsAndRedrawTheStrip) {
    showConsole();
    DataIo::RouteState& route = app->program.farePanel()->route();
    // The name is stored under first index 3 and the current stop is 2: the strip is expected to
    // show the entry one above the stop number.
    ASSERT_EQ(route.FareTable.SetDataItem(3, 1, QStringLiteral("市役所前")),
              DataIo::DataItemError::None);
    route.CurrentStop = 2;
    // A stale name makes the redraw visible. Without a redraw it would still be there at the end.
    strip->SetChimei(QStringLiteral("古い名前"));
    // Each flag starts opposite to what is expected, so a driver that sets nothing cannot pass.
    bool boardEnabled = true, consoleEnabled = true, optionsShown = false;
    ModalDriver<frmOption> driver([&](frmOption* dlg) {
        boardEnabled = board->isEnabled();
        consoleEnabled = console->isEnabled();
        // The settings form has to stay enabled while the other two windows are not, or nobody
        // could press its button and leave it.
        optionsShown = dlg->isVisible() && dlg->isEnabled();
        dlg->Command4->click(); // OK, the only way out
    });
    QTest::mouseClick(console->Command4, Qt::LeftButton);
    ASSERT_TRUE(driver.ran());
    EXPECT_FALSE(boardEnabled);
    EXPECT_FALSE(consoleEnabled);
    EXPECT_TRUE(optionsShown);
    EXPECT_TRUE(board->isEnabled());
    EXPECT_TRUE(console->isEnabled());
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(strip->chimei(), QStringLiteral("市役所前"));
}

TEST_F(Console, SettingsWithoutARouteLeaveTheStripEmpty) {
    showConsole();
    strip->SetChimei(QStringLiteral("古い名前"));
    ModalDriver<frmOption> driver([](frmOption* dlg) { dlg->Command4->click(); });
    // Calls the click handler directly. With no route loaded, the old name must be cleared and not
    // left standing.
    console->Command4_Click();
    ASSERT_TRUE(driver.ran());
    EXPECT_TRUE(strip->chimei().isEmpty());
}

TEST(ConsoleAlone, WorksWithoutBoardAndOptions) {
    // The fakes are declared before the console so that they outlive it: locals are destroyed in
    // reverse order, and the console works with them until its end.
    FakeSoundPlayer sound;
    FakeSpeech speech;
    AnnouncementTape tape(speech);
    FakeMessages messages;
    // The null pointers stand for the absent board and settings form, so every path taken below
    // has to do without them.
    frmCtl console(ConsolePeers{sound, tape, messages, nullptr, nullptr, {}});
    // There is no strip to send the value to, yet the label must still follow the bar.
    console.HScroll1[0]->setValue(900);
    EXPECT_EQ(console.Label1[0]->text(), QStringLiteral("900"));
    console.Option4[2]->setChecked(true);
    EXPECT_EQ(console.selectedBacklight(), 2);
    int quits = 0;
    console.setQuitHandler([&] { ++quits; });
    messages.answer = true;
    // Called directly, without a close event. Yes must return true and run the rest of the exit,
    // even with no strip to clear.
    EXPECT_TRUE(console.confirmExit());
    ASSERT_EQ(messages.count(), 1);
    expectExitQuestion(messages.said[0], &console);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(sound.closeAllCount, 1);
    EXPECT_EQ(speech.creates, 1) << "at the console's load";
    EXPECT_EQ(speech.releases, 1) << "at the exit";
}
