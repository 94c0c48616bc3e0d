// Input that arrives while Reset waits out its lamp test, sent through the window system's
// event queue as a real pointer's clicks arrive, and run through the real event loop: none of
// it may act, neither during the wait nor after it.
#include "FarePanelFixture.h"

#include <QtGui/qpa/qwindowsysteminterface.h>

#include <QTest>

namespace {

class LampTestInput : public FarePanelFixture {
protected:
    // Queues a left click at the centre of `w` in the window system's queue, to be delivered
    // by whichever event loop runs next.
    static void queueClick(QWidget* w) {
        QWindow* window = w->window()->windowHandle();
        ASSERT_NE(window, nullptr);
        const QPoint local = w->mapTo(w->window(), w->rect().center());
        const QPoint global = w->mapToGlobal(w->rect().center());
        QWindowSystemInterface::handleMouseEvent(window, local, global, Qt::LeftButton,
                                                 Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent(window, local, global, Qt::NoButton,
                                                 Qt::LeftButton, QEvent::MouseButtonRelease);
    }

    void showWindows() {
        console->show();
        board->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(console));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(board));
    }

    // During each wait: the clicks of `during` are queued, then the wait runs the real event
    // loop for a moment, as the system clock's wait does for its full length.
    void clickDuringTheWait(std::vector<QWidget*> during) {
        clock.onWait = [during](int) {
            for (QWidget* w : during)
                queueClick(w);
            waitDroppingUserInput(60);
        };
    }
};

TEST_F(LampTestInput, ClicksOnDisabledAndEnabledControlsDoNothing) {
    showWindows();
    writeRoute(QStringLiteral("10"), sampleStops(10));
    // At the first Reset the stepping buttons and the display clear are still disabled; the
    // late-night box is enabled.
    ASSERT_FALSE(console->Command2[1]->isEnabled());
    ASSERT_TRUE(console->Check2->isEnabled());
    clickDuringTheWait(
        {console->Command2[1], console->Command2[1], console->Check1, console->Check2});
    resetByTenKey(QStringLiteral("10"), QStringLiteral("3"));
    // Whatever is still queued would be handled now.
    QTest::qWait(50);
    clock.onWait = nullptr;

    ASSERT_TRUE(messages.said.empty());
    EXPECT_EQ(CurrentStop, 2) << "the entered stop, not one stepped on";
    EXPECT_FALSE(console->Check1->isChecked()) << "the board is not cleared";
    EXPECT_FALSE(console->Check2->isChecked()) << "no late-night fares";
    EXPECT_TRUE(console->Frame1[1]->isEnabled());
    for (int i = 3; i <= 50; ++i)
        EXPECT_EQ(cell(i).toInt(), sampleFare(3, i)) << "cell " << i;
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所3"));
}

TEST_F(LampTestInput, ClicksDuringASecondResetDoNotStepTheNewRoute) {
    showWindows();
    writeRoute(QStringLiteral("10"), sampleStops(10));
    resetByTenKey(QStringLiteral("10"), QStringLiteral("2"));
    ASSERT_TRUE(console->Command2[1]->isEnabled());
    // Now the stepping buttons are enabled while the wait runs.
    clickDuringTheWait({console->Command2[1], console->Command2[1], console->Check2});
    resetByTenKey(QStringLiteral("10"), QStringLiteral("5"));
    QTest::qWait(50);
    clock.onWait = nullptr;
    EXPECT_EQ(CurrentStop, 4);
    EXPECT_FALSE(console->Check2->isChecked());
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所5"));
}

// A close asked for during the wait (the close box, through the window system) asks the exit
// question inside the wait. Its answer decides: No leaves the program running, Yes ends it;
// the Reset then ends as usual. (That a question opened during such a wait gets its keys is
// the wait's own matter: reslib's InputWaitTest.)
TEST_F(LampTestInput, ACloseDuringTheWaitAsksTheExitQuestion) {
    showWindows();
    writeRoute(QStringLiteral("10"), sampleStops(10));
    int quits = 0;
    console->setQuitHandler([&] { ++quits; });
    const struct {
        const char* label;
        bool answer;
        int quits;
    } cases[] = {{"No", false, 0}, {"Yes", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        bool waiting = false;
        bool askedDuringTheWait = false;
        messages.said.clear();
        messages.answer = c.answer;
        messages.onMessage = [&](const FakeMessages::Said& said) {
            askedDuringTheWait = waiting && said.question;
        };
        clock.onWait = [&](int) {
            waiting = true;
            QWindowSystemInterface::handleCloseEvent(console->windowHandle());
            waitDroppingUserInputWhile([&] { return messages.said.empty(); });
            waiting = false;
        };
        resetByTenKey(QStringLiteral("10"), QStringLiteral("3"));
        clock.onWait = nullptr;
        messages.onMessage = nullptr;
        ASSERT_EQ(messages.count(), 1) << "one question was asked";
        EXPECT_TRUE(askedDuringTheWait);
        EXPECT_EQ(messages.last().text, QStringLiteral("ルミナを終了しますか？"));
        EXPECT_EQ(quits, c.quits);
        EXPECT_EQ(strip().chimei(), QStringLiteral("停留所3")) << "the Reset ended";
    }
}

TEST_F(LampTestInput, PaintAndTimersGoOnDuringTheWait) {
    showWindows();
    writeRoute(QStringLiteral("10"), sampleStops(10));
    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    clock.onWait = [&](int) {
        timer.start();
        waitDroppingUserInput(60);
        timer.stop();
    };
    resetByTenKey(QStringLiteral("10"), QStringLiteral("1"));
    clock.onWait = nullptr;
    EXPECT_GT(ticks, 2);
}

} // namespace
