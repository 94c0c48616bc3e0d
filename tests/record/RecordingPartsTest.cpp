// The parts a recording runs on: its messages, which are one line each and end the run, and its
// clock, whose waits run the event loop while the recorder steps it and never outlive the
// recorder; and its signals, taken in the event loop.
#include "app/RecordingClock.h"
#include "app/RecordingMessages.h"
#include "app/RecordingSignals.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

struct LineCase {
    const char* label;
    QString text;
    QString file;
    QString line;
};

class RecordingMessageLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(RecordingMessageLine, IsTheTextOnOneLineNamingItsFile) {
    const LineCase& c = GetParam();
    EXPECT_EQ(RecordingMessages::lineFor(
                  {QStringLiteral("ルミナRir4"), c.text, UserMessage::Icon::None, c.file}),
              c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingMessageLine,
    ::testing::Values(
        LineCase{"FileBeforeTheText", QStringLiteral("指定した系統のデータがありません..."),
                 QStringLiteral("/d/7.hy3"),
                 QStringLiteral("/d/7.hy3: 指定した系統のデータがありません...")},
        LineCase{"LinesJoinedEmptyOnesDropped",
                 QStringLiteral("エラー Code:62\r\n内容:ABC\r\n\r\nこの設定ファイルは"),
                 QStringLiteral("/d/s.in4"),
                 QStringLiteral("/d/s.in4: エラー Code:62 内容:ABC この設定ファイルは")},
        LineCase{"BareBreaksJoinedToo", QStringLiteral("a\nb\rc\r\n"), QString(),
                 QStringLiteral("a b c")},
        LineCase{"FileTheTextNamesNotRepeated", QStringLiteral("cannot read /d/x.csv\r\nnow"),
                 QStringLiteral("/d/x.csv"), QStringLiteral("cannot read /d/x.csv now")},
        LineCase{"NoFileOnlyTheText", QStringLiteral("ファイルを読み込めません。"), QString(),
                 QStringLiteral("ファイルを読み込めません。")}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.label); });

// The lines written through the fareboard.record category while it lives.
class RecordLines {
public:
    RecordLines() {
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(&RecordLines::handle);
    }
    ~RecordLines() {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    RecordLines(const RecordLines&) = delete;
    RecordLines& operator=(const RecordLines&) = delete;
    const QStringList& lines() const { return m_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (s_lines && context.category && QByteArray(context.category) == "fareboard.record")
            s_lines->append(text);
    }
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

TEST(RecordingMessages, TheFirstMessageIsOneLineAndEndsTheRunAQuestionIsAnsweredNo) {
    RecordLines written;
    RecordingMessages messages;
    EXPECT_FALSE(messages.given());
    EXPECT_FALSE(messages.ask({QStringLiteral("ルミナRir4"), QStringLiteral("終了しますか?")}));
    EXPECT_TRUE(messages.given());
    // What follows the first is its consequence, not written.
    messages.tell({QStringLiteral("ルミナRir4"), QStringLiteral("二つ目"), UserMessage::Icon::None,
                   QStringLiteral("/d/7.hy3")});
    EXPECT_TRUE(messages.given());
    EXPECT_EQ(written.lines(), QStringList{QStringLiteral("終了しますか?")});
}

// Steps the clock from the event loop as the recorder does: each posted step moves it by
// `stepMs` (no further than the innermost wait's bound) and then releases the waits that are
// over; `stopAfter` steps, it lets go of the clock instead.
class StepDriver : public ClockDriver {
public:
    StepDriver(RecordingClock& clock, qint64 stepMs, int stopAfter = -1)
        : m_clock(clock), m_stepMs(stepMs), m_stopAfter(stopAfter) {}
    void kick() override {
        if (m_posted)
            return;
        m_posted = true;
        QMetaObject::invokeMethod(
            &m_inbox, [this] { step(); }, Qt::QueuedConnection);
    }
    int steps = 0;
    std::function<void()> onStep;

private:
    void step() {
        m_posted = false;
        if (m_clock.waitDepth() == 0)
            return;
        ++steps;
        if (steps == m_stopAfter) {
            m_clock.setDriver(nullptr);
            return;
        }
        const qint64 now = m_clock.monotonicMs();
        m_clock.advance(std::min(now + m_stepMs, m_clock.stepBoundMs()) - now);
        if (onStep)
            onStep();
        m_clock.releaseWaits();
        kick();
    }

    RecordingClock& m_clock;
    const qint64 m_stepMs;
    const int m_stopAfter;
    bool m_posted = false;
    QObject m_inbox;
};

TEST(RecordingClock, AWaitWithNothingDrivingTheClockPassesAtOnce) {
    RecordingClock clock;
    const qint64 start = clock.monotonicMs();
    clock.wait(3000);
    EXPECT_EQ(clock.monotonicMs(), start + 3000);
    // Nor does a condition that no step could make hold.
    clock.waitFor([] { return false; });
    EXPECT_EQ(clock.monotonicMs(), start + 3000);
    EXPECT_EQ(clock.waitDepth(), 0);
}

TEST(RecordingClock, AWaitLastsUntilTheStepsOfTheEventLoopReachItsEnd) {
    RecordingClock clock;
    StepDriver driver(clock, 33);
    clock.setDriver(&driver);
    const qint64 start = clock.monotonicMs();
    clock.wait(100);
    // Three steps of 33 ms, then the last one stops at the wait's end.
    EXPECT_EQ(clock.monotonicMs(), start + 100);
    EXPECT_EQ(driver.steps, 4);
    EXPECT_EQ(clock.waitDepth(), 0);
}

TEST(RecordingClock, AWaitInsideAWaitEndsFirstAndTheOuterGoesOn) {
    RecordingClock clock;
    StepDriver driver(clock, 10);
    clock.setDriver(&driver);
    const qint64 start = clock.monotonicMs();
    qint64 innerEnded = -1;
    driver.onStep = [&] {
        if (innerEnded < 0 && clock.waitDepth() == 1 && clock.monotonicMs() == start + 20) {
            clock.wait(15);
            innerEnded = clock.monotonicMs();
        }
    };
    clock.wait(100);
    EXPECT_EQ(innerEnded, start + 35);
    EXPECT_EQ(clock.monotonicMs(), start + 100);
}

TEST(RecordingClock, ADriverThatLetsGoEndsTheWaitWithTheRestPassedAtOnce) {
    RecordingClock clock;
    StepDriver driver(clock, 10, 3);
    clock.setDriver(&driver);
    const qint64 start = clock.monotonicMs();
    clock.wait(1000);
    EXPECT_EQ(driver.steps, 3);
    EXPECT_EQ(clock.monotonicMs(), start + 1000);
    // A condition that never holds does not hold the caller once nothing drives the clock.
    clock.waitFor([] { return false; });
    EXPECT_EQ(clock.waitDepth(), 0);
}

TEST(RecordingClock, WaitingForAConditionEndsWhenAStepMakesItHold) {
    RecordingClock clock;
    StepDriver driver(clock, 5);
    clock.setDriver(&driver);
    int frames = 0;
    driver.onStep = [&frames] { ++frames; };
    clock.waitFor([&frames] { return frames >= 4; });
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(clock.waitDepth(), 0);
}

// Runs the event loop until `done` holds; a guard of 10 s against a hang only.
template <typename Done> bool runUntil(Done done) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// The handler does nothing but write into the pipe: the signal reaches the recorder from the
// event loop, not from inside the handler, and a second one is given on too.
TEST(RecordingSignals, ASignalReachesTheHandlerFromTheEventLoop) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        RecordingSignals interrupts;
        std::vector<int> got;
        interrupts.setHandler([&got](int s) { got.push_back(s); });
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_TRUE(got.empty()) << "given on inside the signal handler";
        EXPECT_TRUE(runUntil([&] { return !got.empty(); })) << signal;
        EXPECT_EQ(interrupts.first(), signal);
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_TRUE(runUntil([&] { return got.size() == 2; }));
        EXPECT_EQ(got, (std::vector<int>{signal, SIGTERM}));
        EXPECT_EQ(interrupts.first(), signal);
    }
    EXPECT_EQ(RecordingSignals::nameOf(SIGINT), QStringLiteral("SIGINT"));
    EXPECT_EQ(RecordingSignals::nameOf(SIGHUP), QStringLiteral("SIGHUP"));
}

// A signal of the start-up, before the recorder set its handler, is given on once it does.
TEST(RecordingSignals, ASignalBeforeTheHandlerIsKeptForIt) {
    RecordingSignals interrupts;
    ASSERT_EQ(std::raise(SIGHUP), 0);
    EXPECT_TRUE(runUntil([&] { return interrupts.first() != 0; }));
    std::vector<int> got;
    interrupts.setHandler([&got](int s) { got.push_back(s); });
    EXPECT_TRUE(runUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::vector<int>{SIGHUP});
}

// A signal the caller ignores (nohup's SIGHUP) stays ignored, and the handler that was there
// before comes back afterwards.
TEST(RecordingSignals, AnIgnoredSignalStaysIgnoredAndTheOldHandlersComeBack) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    {
        RecordingSignals interrupts;
        std::vector<int> got;
        interrupts.setHandler([&got](int s) { got.push_back(s); });
        ASSERT_EQ(std::raise(SIGHUP), 0);
        // What would have arrived is in the pipe by now: a SIGTERM after it is seen first.
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_TRUE(runUntil([&] { return interrupts.first() != 0; }));
        EXPECT_EQ(interrupts.first(), SIGTERM);
        EXPECT_EQ(got, std::vector<int>{SIGTERM});
    }
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGHUP, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    ::sigaction(SIGHUP, &before, nullptr);
}

} // namespace
