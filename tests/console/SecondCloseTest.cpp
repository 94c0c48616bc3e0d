// A close that the window system delivers while the exit question of an earlier close is still
// on its way (the question answered いいえ during a synchronous sound, whose wait still runs
// inside the first close) is asked once the first answer is back, and leaves the window where
// it was: the console and the board keep their native windows and stay shown.
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "support/TestProgram.h"

#include <QtGui/qpa/qwindowsysteminterface.h>

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

void closeThroughWindowSystem(QWindow* window) {
    QWindowSystemInterface::handleCloseEvent(window);
    QWindowSystemInterface::flushWindowSystemEvents();
}

struct Closed {
    const char* label;
    QWidget* (*window)(TestProgram& t);
};

const Closed kClosed[] = {
    {"console", [](TestProgram& t) -> QWidget* { return t.program.console(); }},
    {"board", [](TestProgram& t) -> QWidget* { return &t.program.board(); }},
};

void PrintTo(const Closed& c, std::ostream* os) {
    *os << c.label;
}

class SecondClose : public ::testing::TestWithParam<Closed> {};

TEST_P(SecondClose, DuringTheFirstClosesQuestionKeepsTheWindow) {
    TestProgram t;
    frmCtl* console = t.program.console();
    ASSERT_NE(console, nullptr);
    int quits = 0;
    console->setQuitHandler([&] { ++quits; });
    console->show();
    t.program.board().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(console));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.program.board()));
    QWidget* closed = GetParam().window(t);
    QWindow* window = closed->windowHandle();
    ASSERT_NE(window, nullptr);

    t.messages.answer = false; // いいえ
    t.messages.onMessage = [&](const FakeMessages::Said&) {
        if (t.messages.count() == 1)
            closeThroughWindowSystem(window);
    };
    closeThroughWindowSystem(window);
    EXPECT_EQ(t.messages.count(), 2) << "the close that came during the question was not asked";
    EXPECT_EQ(closed->windowHandle(), window);
    EXPECT_NE(window->handle(), nullptr) << "the window system's window is gone";
    EXPECT_TRUE(closed->isVisible());
    EXPECT_TRUE(window->isVisible());

    EXPECT_EQ(quits, 0);

    // The next close asks again, and はい ends the program.
    t.messages.answer = true;
    closeThroughWindowSystem(window);
    EXPECT_EQ(t.messages.count(), 3);
    EXPECT_EQ(quits, 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, SecondClose, ::testing::ValuesIn(kClosed),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
