// The order of the first paints at start-up: the board paints before the console, which is
// shown first, and the console then paints whole.
#include "app/FirstPaintExit.h"
#include "app/Program.h"
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Records which widgets have painted, and in which order the watched windows first painted.
class FirstPaints : public QObject {
public:
    FirstPaints() { qApp->installEventFilter(this); }
    ~FirstPaints() override { qApp->removeEventFilter(this); }

    void watch(QWidget* window, const QString& name) { m_names.insert(window, name); }
    bool painted(QWidget* widget) const { return m_painted.contains(widget); }
    QStringList order() const { return m_order; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && !m_painted.contains(widget)) {
            m_painted.insert(widget);
            if (m_names.contains(widget))
                m_order << m_names.value(widget);
        }
        return false;
    }

private:
    QHash<QWidget*, QString> m_names;
    QSet<QWidget*> m_painted;
    QStringList m_order;
};

} // namespace

TEST(BoardStartUp, TheBoardPaintsBeforeTheConsoleShownBeforeIt) {
    TestProgram app(TestProgram::BoardOnly);
    Program& program = app.program;
    FirstPaints paints;
    paints.watch(&program.board(), QStringLiteral("board"));
    program.startUp();
    frmCtl* console = program.console();
    ASSERT_NE(console, nullptr);
    paints.watch(console, QStringLiteral("console"));
    ASSERT_TRUE(console->isVisible());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return paints.painted(&program.board()) && paints.painted(console); }));
    EXPECT_EQ(paints.order(), (QStringList{"board", "console"}));
    // Whole: every caption that shows, with it.
    for (QLabel* caption : console->findChildren<QLabel*>()) {
        if (caption->isVisible() && !caption->visibleRegion().isEmpty()) {
            EXPECT_TRUE(paints.painted(caption)) << qPrintable(caption->text());
        }
    }
}

TEST(BoardStartUp, AWindowAlreadyOnTheScreenIsNotHeldBack) {
    QWidget first;
    QWidget later;
    later.resize(120, 80);
    later.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
    FirstPaints paints;
    paints.watch(&later, QStringLiteral("later"));
    paintAfter(first, later);
    later.update();
    // `first` is never shown: a held window would not paint.
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.painted(&later); }));
}

TEST(BoardStartUp, WhatWaitsForTheFirstPaintRunsOnceBothWindowsHavePainted) {
    QWidget first;
    QWidget later;
    first.resize(120, 80);
    later.resize(120, 80);
    FirstPaints paints;
    paints.watch(&first, QStringLiteral("first"));
    paints.watch(&later, QStringLiteral("later"));
    later.show();
    QStringList paintedAtThen;
    bool ran = false;
    paintAfter(first, later, [&] {
        ran = true;
        paintedAtThen = paints.order();
    });
    first.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }));
    EXPECT_EQ(paintedAtThen, (QStringList{"first", "later"}));
}
