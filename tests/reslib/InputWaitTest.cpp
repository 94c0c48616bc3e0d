// The waits that drop user input: input that arrives through the window system during a wait
// is dropped, except the input of a modal window opened during the wait (the program's question
// asked meanwhile, as the desktop's messages ask it), which must stay answerable; and the wait
// that sounds use ends on a nudge from another thread or at its limit.
#include "options/ModalDriver.h"
#include "reslib/Clock.h"
#include "reslib/Messages.h"

#include <QtGui/qpa/qwindowsysteminterface.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// Delivers a left click at the centre of `w` through the window system, as a pointer's does.
void clickThroughWindowSystem(QWidget* w) {
    QWindow* window = w->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint local = w->mapTo(w->window(), w->rect().center());
    const QPoint global = w->mapToGlobal(w->rect().center());
    QWindowSystemInterface::handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                             QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                                             QEvent::MouseButtonRelease);
    QWindowSystemInterface::flushWindowSystemEvents();
}

// Delivers a key press and release to the window of `w` through the window system.
void keyThroughWindowSystem(QWidget* w, Qt::Key key) {
    QWindow* window = w->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier);
    QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier);
    QWindowSystemInterface::flushWindowSystemEvents();
}

// One of the waits that end on a condition, running until `done` is true. (The timed wait drops
// input through the same filter; the lamp test's cases run it.)
struct WaitKind {
    const char* label;
    std::function<void(const std::function<bool()>& done)> run;
};

const WaitKind kWaits[] = {
    {"while busy",
     [](const std::function<bool()>& done) {
         waitDroppingUserInputWhile([&] { return !done(); });
     }},
    {"nudged",
     [](const std::function<bool()>& done) {
         DroppingWait wait;
         QTimer nudger;
         nudger.setInterval(1);
         QObject::connect(&nudger, &QTimer::timeout, [&] { wait.nudge(); });
         nudger.start();
         EXPECT_TRUE(wait.run([&] { return !done(); }, 60000));
     }},
};

class InputWait : public ::testing::TestWithParam<WaitKind> {
protected:
    void SetUp() override {
        window.resize(200, 100);
        button = new QPushButton(QStringLiteral("押す"), &window);
        button->setGeometry(10, 10, 100, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    QPushButton* button = nullptr;
    int clicks = 0;
};

TEST_P(InputWait, AQuestionOpenedDuringTheWaitIsAnsweredAndTheRestStaysDropped) {
    struct Answer {
        const char* label;
        std::function<void(QMessageBox*)> give;
        bool yes;
    };
    const Answer answers[] = {
        {"Escape key", [](QMessageBox* box) { keyThroughWindowSystem(box, Qt::Key_Escape); },
         false},
        {"Return key", [](QMessageBox* box) { keyThroughWindowSystem(box, Qt::Key_Return); }, true},
        {"click on No",
         [](QMessageBox* box) { clickThroughWindowSystem(box->button(QMessageBox::No)); }, false},
        {"click on Yes",
         [](QMessageBox* box) { clickThroughWindowSystem(box->button(QMessageBox::Yes)); }, true},
    };
    DesktopMessages messages;
    MessageBoxGuard noOtherBox;
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.label);
        bool done = false;
        bool opened = false;
        bool yes = !a.yes;
        bool dropped = false;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            opened = true;
            a.give(box);
            if (box->isVisible()) { // the answer was dropped: end the question from code
                dropped = true;
                box->done(a.yes ? QMessageBox::No : QMessageBox::Yes);
            }
        });
        QTimer::singleShot(0, &window, [&] {
            clickThroughWindowSystem(button); // before the question: dropped
            yes = messages.ask({QStringLiteral("終了確認"), QStringLiteral("終了しますか？"),
                                UserMessage::Icon::Question},
                               &window);
            clickThroughWindowSystem(button); // after the question, still in the wait: dropped
            done = true;
        });
        GetParam().run([&] { return done; });
        ASSERT_TRUE(opened);
        EXPECT_FALSE(dropped) << "the question got no input";
        EXPECT_EQ(yes, a.yes);
        EXPECT_EQ(clicks, 0) << "input to the window behind was not dropped";
    }
    // Outside a wait the button works, so the clicks above were dropped, not lost.
    clickThroughWindowSystem(button);
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Waits, InputWait, ::testing::ValuesIn(kWaits), [](const auto& info) {
    std::string s = info.param.label;
    for (char& c : s)
        if (c == ' ')
            c = '_';
    return s;
});

// A modal window that was already up when the wait began gets no input during the wait: the
// wait belongs to it (a sound played from a dialog).
TEST(InputWaitInADialog, TheDialogThatWasUpGetsNoInput) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), QStringLiteral("続けますか？"),
                    QMessageBox::Yes | QMessageBox::No);
    bool dropped = false;
    QTimer::singleShot(0, &box, [&] {
        bool done = false;
        QTimer::singleShot(0, &box, [&] {
            keyThroughWindowSystem(&box, Qt::Key_Escape);
            dropped = box.isVisible();
            done = true;
        });
        waitDroppingUserInputWhile([&] { return !done; });
        box.done(QMessageBox::Cancel);
    });
    box.exec();
    EXPECT_TRUE(dropped);
}

// The sound's wait ends when a nudge from another thread finds it no longer busy, and at its
// limit when nothing ends it.
TEST(DroppingWaitEnd, ANudgeFromAnotherThreadEndsItAndTheLimitEndsItOtherwise) {
    std::atomic<bool> busy{true};
    DroppingWait wait;
    std::thread other;
    QTimer::singleShot(0, [&] {
        other = std::thread([&] {
            wait.nudge(); // still busy: the wait goes on
            busy = false;
            wait.nudge();
        });
    });
    EXPECT_TRUE(wait.run([&] { return busy.load(); }, 60000));
    other.join();

    DroppingWait endless;
    EXPECT_FALSE(endless.run([] { return true; }, 20)) << "the limit ended it";
    DroppingWait none;
    EXPECT_TRUE(none.run([] { return false; }, 0)) << "nothing to wait for";
}

} // namespace
