// A question that is open gets its keys and clicks whatever wait that drops input runs: the
// lamp test's timed wait, a synchronous sound's wait, and a sound's wait on the silent clock
// that a missing sound server leaves. The question is asked through the desktop's messages,
// as the program asks it, and opened before the wait began (a timer of the question's own
// event loop began the wait), during it, or during one wait and answered inside another that
// began while it was up. Input to the windows behind it stays dropped.
#include "reslib/Clock.h"
#include "reslib/Messages.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/mdlSndAPI.h"

#include <QtGui/qpa/qwindowsysteminterface.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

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

void keyThroughWindowSystem(QWidget* w, Qt::Key key) {
    QWindow* window = w->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier);
    QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier);
    QWindowSystemInterface::flushWindowSystemEvents();
}

// Runs `f` as the first thing of the next event loop that turns: posted now, it is handled
// before the timers of a wait that begins after it.
void post(std::function<void()> f) {
    QMetaObject::invokeMethod(qApp, std::move(f), Qt::QueuedConnection);
}

// An endless sound: it plays until it is stopped.
class Endless : public SoundStream {
    qint64 read(float* out, qint64 frames) override {
        std::fill(out, out + frames * MixFormat::kChannels, 0.1f);
        return frames;
    }
};

// The sound player on an output whose audio module cannot be opened: the silent clock, as
// without a sound server. Every sound is endless.
struct SilentPlayer {
    SilentPlayer()
        : output(mixer, dir.filePath(QStringLiteral("missing.so"))),
          player(mixer, output,
                 {[](const QString&) -> std::unique_ptr<SoundStream> {
                      return std::make_unique<Endless>();
                  },
                  nullptr}) {
        QFile f(file());
        if (f.open(QIODevice::WriteOnly))
            f.write("x");
    }
    QString file() const { return dir.filePath(QStringLiteral("endless.wav")); }

    QTemporaryDir dir;
    SoundMixer mixer;
    DeviceSoundOutput output;
    EngineSoundPlayer player;
    int depth = 0; // the waits running on it, one alias each
};

SilentPlayer* g_silent = nullptr;

// One of the waits that drop input. run() begins it with `inside` posted to run in it first;
// a sound's wait lasts until `inside` has returned (the sound then ends), the lamp test's its
// own length.
struct WaitKind {
    const char* label;
    void (*run)(const std::function<void()>& inside);
};

const WaitKind kWaits[] = {
    {"lamp test",
     [](const std::function<void()>& inside) {
         post(inside);
         appClock().wait(50);
     }},
    {"synchronous sound",
     [](const std::function<void()>& inside) {
         // The device's output ends the wait with a nudge from its own thread.
         DroppingWait wait;
         std::atomic<bool> playing{true};
         std::thread device;
         post([&] {
             inside();
             device = std::thread([&] {
                 playing = false;
                 wait.nudge();
             });
         });
         EXPECT_TRUE(wait.run([&] { return playing.load(); }, 600000));
         device.join();
     }},
    {"sound without a server",
     [](const std::function<void()>& inside) {
         ASSERT_NE(g_silent, nullptr);
         const int voice = 1 + g_silent->depth++;
         post([&inside, voice] {
             inside();
             g_silent->mixer.stop(voice);
         });
         g_silent->player.PlaySnd(g_silent->file(), QStringLiteral("S%1").arg(voice + 1), true, 0);
         --g_silent->depth;
     }},
};

struct Answer {
    const char* label;
    void (*give)(QMessageBox* box);
    bool yes;
};

const Answer kAnswers[] = {
    {"Return key", [](QMessageBox* box) { keyThroughWindowSystem(box, Qt::Key_Return); }, true},
    {"Escape key", [](QMessageBox* box) { keyThroughWindowSystem(box, Qt::Key_Escape); }, false},
    {"click on Yes",
     [](QMessageBox* box) { clickThroughWindowSystem(box->button(QMessageBox::Yes)); }, true},
    {"click on No",
     [](QMessageBox* box) { clickThroughWindowSystem(box->button(QMessageBox::No)); }, false},
};

enum class Opened { BeforeTheWait, DuringTheWait, DuringAnOuterWait };

struct Case {
    const WaitKind* wait;
    Opened opened;
    const Answer* answer;
};

void PrintTo(const Case& c, std::ostream* os) {
    const char* opened[] = {"opened before the wait", "opened during it",
                            "opened in an outer wait"};
    *os << c.wait->label << ", " << opened[int(c.opened)] << ", " << c.answer->label;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const char* opened[] = {"opened_before", "opened_during", "opened_in_an_outer_wait"};
    std::string s = std::string(info.param.wait->label) + "_" + opened[int(info.param.opened)] +
                    "_" + info.param.answer->label;
    std::string out;
    for (char c : s)
        out += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return out + "_" + std::to_string(info.index);
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const WaitKind& w : kWaits)
        for (Opened o : {Opened::BeforeTheWait, Opened::DuringTheWait, Opened::DuringAnOuterWait})
            for (const Answer& a : kAnswers)
                cases.push_back({&w, o, &a});
    return cases;
}

// Calls `act` with the next message box that opens, once its own event loop turns.
class NextBox : public QObject {
public:
    explicit NextBox(std::function<void(QMessageBox*)> act) : m_act(std::move(act)) {
        qApp->installEventFilter(this);
    }
    ~NextBox() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && m_act) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                QPointer<QMessageBox> p(box);
                post([p, act = std::exchange(m_act, {})] {
                    if (p)
                        act(p);
                });
            }
        }
        return false;
    }

private:
    std::function<void(QMessageBox*)> m_act;
};

class QuestionInAWait : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        window.resize(200, 100);
        behind = new QPushButton(QStringLiteral("押す"), &window);
        behind->setGeometry(10, 10, 100, 40);
        QObject::connect(behind, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        silent = std::make_unique<SilentPlayer>();
        ASSERT_FALSE(silent->output.hasDevice());
        g_silent = silent.get();
    }
    void TearDown() override { g_silent = nullptr; }

    // Gives the case's answer to `box`; when it was dropped, ends the question from code with
    // the other answer, so that the test goes on and the wrong answer shows.
    void answer(QMessageBox* box) {
        clickThroughWindowSystem(behind); // blocked by the question, and in a wait: dropped
        GetParam().answer->give(box);
        if (box->isVisible()) {
            dropped = true;
            box->done(GetParam().answer->yes ? QMessageBox::No : QMessageBox::Yes);
        }
    }

    bool ask() {
        asked = true;
        return messages.ask({QStringLiteral("終了確認"), QStringLiteral("終了しますか？"),
                             UserMessage::Icon::Question},
                            &window);
    }

    std::unique_ptr<SilentPlayer> silent;
    DesktopMessages messages;
    QWidget window;
    QPushButton* behind = nullptr;
    int clicks = 0;
    bool asked = false;
    bool dropped = false;
};

TEST_P(QuestionInAWait, GetsItsAnswer) {
    const Case& c = GetParam();
    const auto wait = c.wait->run;
    bool yes = !c.answer->yes;
    bool answered = false;
    switch (c.opened) {
    case Opened::BeforeTheWait: {
        // The question's own loop begins the wait, as a replay's timer begins a sound.
        NextBox next([&](QMessageBox* box) { wait([&, box] { answer(box); }); });
        yes = ask();
        answered = true;
        break;
    }
    case Opened::DuringTheWait: {
        NextBox next([&](QMessageBox* box) { answer(box); });
        wait([&] {
            yes = ask();
            answered = true;
        });
        break;
    }
    case Opened::DuringAnOuterWait: {
        NextBox next([&](QMessageBox* box) { wait([&, box] { answer(box); }); });
        wait([&] {
            yes = ask();
            answered = true;
        });
        break;
    }
    }
    ASSERT_TRUE(asked);
    ASSERT_TRUE(answered);
    EXPECT_FALSE(dropped) << "the question got no " << c.answer->label;
    EXPECT_EQ(yes, c.answer->yes);
    EXPECT_EQ(clicks, 0) << "input to the window behind the question was not dropped";
    // Outside a wait the window behind works: its click above was dropped, not lost.
    clickThroughWindowSystem(behind);
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Waits, QuestionInAWait, ::testing::ValuesIn(allCases()), caseName);

// A message box that is no question (a dialog's own box) and was up when the wait began gets
// no input from it: the wait is its own. Once it is asked as a question it gets it.
TEST(QuestionInAWaitMark, OnlyTheMarkedBoxThatWasUpGetsInput) {
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "an open question" : "a dialog's own box");
        QMessageBox box(QMessageBox::Question, QStringLiteral("確認"),
                        QStringLiteral("続けますか？"), QMessageBox::Yes | QMessageBox::No);
        std::unique_ptr<OpenQuestion> open;
        if (marked)
            open = std::make_unique<OpenQuestion>([&box] { return box.windowHandle(); });
        bool stillUp = false;
        post([&] {
            bool done = false;
            post([&] {
                keyThroughWindowSystem(&box, Qt::Key_Escape);
                stillUp = box.isVisible();
                done = true;
            });
            waitDroppingUserInputWhile([&] { return !done; });
            if (box.isVisible())
                box.done(QMessageBox::Yes);
        });
        // Escape answers いいえ; the code's end is はい.
        const int result = box.exec();
        EXPECT_EQ(stillUp, !marked);
        EXPECT_EQ(result, marked ? QMessageBox::No : QMessageBox::Yes);
    }
}

} // namespace
