// The order of the start-up's first paints: the board paints before the console is even built,
// with what the model holds (the backlight), and the console, shown a turn later, then paints
// whole.
#include "app/Program.h"
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "reslib/OleColor.h"
#include "settings/CompanionFile.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Records which widgets have painted, and in which order the watched windows first painted;
// `atFirstPaint` runs at a watched window's first paint with its name.
class FirstPaints : public QObject {
public:
    FirstPaints() { qApp->installEventFilter(this); }
    ~FirstPaints() override { qApp->removeEventFilter(this); }

    // `window` is looked up at each paint: the console does not exist when the watch begins.
    void watch(std::function<QWidget*()> window, const QString& name) {
        m_windows.push_back({std::move(window), name});
    }
    bool painted(QWidget* widget) const { return m_painted.contains(widget); }
    QStringList order() const { return m_order; }
    std::function<void(const QString&)> atFirstPaint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Paint || !widget || m_painted.contains(widget))
            return false;
        m_painted.insert(widget);
        for (const auto& [window, name] : m_windows) {
            if (window() == widget) {
                m_order << name;
                if (atFirstPaint)
                    atFirstPaint(name);
            }
        }
        return false;
    }

private:
    std::vector<std::pair<std::function<QWidget*()>, QString>> m_windows;
    QSet<QWidget*> m_painted;
    QStringList m_order;
};

QColor labelColour(const Form1& board) {
    return board.lblSeiriNum[1]->palette().color(QPalette::WindowText);
}

} // namespace

TEST(BoardStartUp, TheBoardPaintsBeforeTheConsoleIsBuiltAndTheConsoleThenPaintsWhole) {
    TestProgram app(TestProgram::BoardOnly);
    Program& program = app.program;
    FirstPaints paints;
    paints.watch([&] { return &program.board(); }, QStringLiteral("board"));
    paints.watch([&] { return program.console(); }, QStringLiteral("console"));
    bool consoleAtBoardPaint = true;
    paints.atFirstPaint = [&](const QString& name) {
        if (name == QStringLiteral("board"))
            consoleAtBoardPaint = program.console() != nullptr;
    };
    program.startUp();
    EXPECT_EQ(program.console(), nullptr) << "the console waits for the board's paint";
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.started(); }));
    frmCtl* console = program.console();
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(program.board().isVisible());
    EXPECT_TRUE(console->isVisible());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return paints.painted(&program.board()) && paints.painted(console); }));
    EXPECT_EQ(paints.order(), (QStringList{"board", "console"}));
    EXPECT_FALSE(consoleAtBoardPaint);
    // Whole: every caption that shows, with it.
    for (QLabel* caption : console->findChildren<QLabel*>()) {
        if (caption->isVisible() && !caption->visibleRegion().isEmpty()) {
            EXPECT_TRUE(paints.painted(caption)) << qPrintable(caption->text());
        }
    }
}

TEST(BoardStartUp, TheBoardPaintsTheBacklightTheModelHoldsAndTheConsoleShowsIt) {
    // The ticket numbers' colour tells OFF (white) from ON1 and ON2 (light green); the built-in
    // pictures of the three states are one picture. The state is the model's before the start,
    // or the one the settings file's companion keeps.
    struct Case {
        const char* label;
        std::optional<int> held;
        const char* companion; // the companion's text; none when null
        int shown;
    } cases[] = {
        {"NoneHeld", std::nullopt, nullptr, 0},
        {"On1Held", 1, nullptr, 1},
        {"On2Held", 2, nullptr, 2},
        {"OffHeld", 0, nullptr, 0},
        {"On1Kept", std::nullopt, "[console]\nbacklight=ON1\n", 1},
        {"OffKeptOverOn2Held", 2, "[console]\nbacklight=OFF\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString settings = dir.filePath(QStringLiteral("fareboard.in4"));
        if (c.companion) {
            QFile file(mdlIniIoEx::companionPathFor(settings));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.companion);
        }
        TestProgram app(TestProgram::BoardOnly, false, c.companion ? settings : QString());
        Program& program = app.program;
        program.optionsModel().setBacklight(c.held);
        FirstPaints paints;
        paints.watch([&] { return &program.board(); }, QStringLiteral("board"));
        QColor atPaint;
        paints.atFirstPaint = [&](const QString&) { atPaint = labelColour(program.board()); };
        program.startUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.started(); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return atPaint.isValid(); }));
        const QColor expected = toQColor(program.optionsModel().backlightLabelColor(c.shown));
        EXPECT_EQ(atPaint, expected);
        EXPECT_EQ(labelColour(program.board()), expected) << "the console changed it";
        EXPECT_EQ(program.console()->checkedBacklight(), c.shown);
        EXPECT_TRUE(app.messages.said.empty());
    }
}
