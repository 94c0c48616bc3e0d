#pragma once
// A console with the windows it talks to: the board (with a stop-name strip), the options
// window and the console itself, all fresh for each test; a fixed clock; the entry sounds and
// the end of the program recorded instead of happening.

#include "board/Form1.h"
#include "console/ConsoleSounds.h"
#include "console/frmCtl.h"
#include "faredata/DataIo.h"
#include "reslib/Clock.h"
#include "settings/frmOption.h"
#include "widgets/ChimeiCtl_DX.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setAppClock(&clock);
        DataIo::resetModuleState();
        board = std::make_unique<Form1>();
        strip = board->ChimeiCtl;
        ASSERT_NE(strip, nullptr);
        options = std::make_unique<frmOption>();
        console = std::make_unique<frmCtl>();
        console->setQuitHandler([this] { ++quits; });
        setEntrySoundObserver([this](int s) { sounds.push_back(s); });
    }

    void TearDown() override {
        setEntrySoundObserver(nullptr);
        console.reset();
        options.reset();
        board.reset();
        DataIo::resetModuleState();
        setAppClock(nullptr);
    }

    void showConsole() {
        console->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(console.get()));
    }

    FakeClock clock{QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9))};
    std::unique_ptr<Form1> board;
    ChimeiCtl_DX* strip = nullptr;
    std::unique_ptr<frmOption> options;
    std::unique_ptr<frmCtl> console;
    std::vector<int> sounds;
    int quits = 0;
};

// Runs `act` once on the first modal window of type T that opens while the driver lives
// (polled every 5 ms). Declare it before the call that opens the window.
template <class T> class ModalDriver {
public:
    explicit ModalDriver(std::function<void(T*)> act) : m_act(std::move(act)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!w || m_ran)
                return;
            m_ran = true;
            m_timer.stop();
            m_act(w);
        });
        m_timer.start();
    }
    bool ran() const { return m_ran; }

private:
    std::function<void(T*)> m_act;
    QTimer m_timer;
    bool m_ran = false;
};
