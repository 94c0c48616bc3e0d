#pragma once
// A console with the windows it talks to: the board (with a stop-name strip), the options
// window and the console itself, built by the program's owner fresh for each test; a fixed
// clock; the sounds, the messages and the end of the program recorded instead of happening. A
// real message box that no test waits for fails the test.

#include "board/Form1.h"
#include "console/frmCtl.h"
#include "faredata/DataIo.h"
#include "options/ModalDriver.h"
#include "options/frmOption.h"
#include "reslib/Clock.h"
#include "ride/FarePanel.h"
#include "support/TestProgram.h"
#include "widgets/ChimeiCtl_DX.h"

#include <QLineEdit>

#include <QApplication>
#include <QTest>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The entry sounds of the options: the route keys and lists play box 1, the section lists
// box 0.
inline constexpr int kRouteEntrySound = 1;
inline constexpr int kSectionEntrySound = 0;

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setAppClock(&clock);
        app = std::make_unique<TestProgram>();
        board = &app->program.board();
        strip = board->ChimeiCtl;
        ASSERT_NE(strip, nullptr);
        options = app->program.options();
        console = app->program.console();
        console->setQuitHandler([this] { ++quits; });
        // Each entry sound its own file, so that a request tells which one played.
        options->txtSelectSound[kSectionEntrySound]->setText(QStringLiteral("section.wav"));
        options->txtSelectSound[kRouteEntrySound]->setText(QStringLiteral("route.wav"));
    }

    void TearDown() override {
        app.reset();
        setAppClock(nullptr);
    }

    // The entry sounds played so far, by their options box.
    std::vector<int> sounds() const {
        std::vector<int> boxes;
        for (const SndRequest& r : app->sound.requests) {
            EXPECT_EQ(r.alias, QStringLiteral("S1"));
            EXPECT_FALSE(r.synchronous);
            boxes.push_back(r.file == QStringLiteral("route.wav")     ? kRouteEntrySound
                            : r.file == QStringLiteral("section.wav") ? kSectionEntrySound
                                                                      : -1);
        }
        return boxes;
    }

    void showConsole() {
        console->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(console));
    }

    SteppedClock clock{QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9))};
    std::unique_ptr<TestProgram> app;
    Form1* board = nullptr;
    ChimeiCtl_DX* strip = nullptr;
    frmOption* options = nullptr;
    frmCtl* console = nullptr;
    int quits = 0;
    MessageBoxGuard noRealBox;
};

// Runs `act` once on the first modal window of type T shown after the driver was made, from that
// window's own event loop once its show event arrives (whenModal). Declare it before the call
// that opens the window; a window shown after the driver is gone is left alone.
template <class T> class ModalDriver {
public:
    explicit ModalDriver(std::function<void(T*)> act) : m_state(std::make_shared<State>()) {
        whenModal<T>([state = m_state, act = std::move(act)](T* w) {
            if (!state->alive)
                return;
            state->ran = true;
            act(w);
        });
    }
    ~ModalDriver() { m_state->alive = false; }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;
    bool ran() const { return m_state->ran; }

private:
    struct State {
        bool alive = true;
        bool ran = false;
    };
    std::shared_ptr<State> m_state;
};
