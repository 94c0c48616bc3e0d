// What the board does: start-up, dragging, the clock tick, clearing the cells and the cell
// settings dialog on a double click.
#include "app/Program.h"
#include "board/Form1.h"
#include "board/mdl257_000.h"
#include "console/frmCtl.h"
#include "options/frmOption.h"
#include "reslib/Clock.h"
#include "sound/mdlSndAPI.h"
#include "support/TestProgram.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/FormControls.h"
#include "widgets/K_Degit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The tests drive real board widgets, either bare or inside a whole program, and read back cells,
// labels, pictures, mask and position. Mouse input is synthetic and sent straight to a chosen
// widget. A dialog is answered by a poll that must be started before the double click that opens
// it; the poll finds the dialog here, as the active modal widget or else as a visible top-level
// dialog. Most tests first set values that differ from the expected result, so that a step that
// did nothing would show.
QDialog* openDialog() {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        return d;
    // Reached when the active modal widget is missing or is no QDialog. Hidden dialogs are passed
    // over, since a dialog object can exist without being open.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}

// Runs `onDialog` on the dialog once it is open, polling every 10 ms for up to two seconds.
// The polls belong to `context`, so none outlives the test that started them.
void whenDialogOpens(QObject* context, std::function<void(QDialog*)> onDialog,
                     int triesLeft = 200) {
    // Each poll starts the next one only if it found nothing, so a dialog is answered at most
    // once. When the tries run out nothing fails here; the callback therefore sets a flag, which
    // the test must check.
    QTimer::singleShot(10, context, [context, onDialog, triesLeft] {
        if (QDialog* d = openDialog())
            onDialog(d);
        else if (triesLeft > 0)
            whenDialogOpens(context, onDialog, triesLeft - 1);
    });
}

// `button` is the one that caused the event and `buttons` are those held after it: a move passes
// NoButton with the button still held, a release passes the button with none held.
void sendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    // The global position goes into the event as well, so a handler that works in screen
    // coordinates sees a consistent pointer.
    const QPointF global = target->mapToGlobal(QPointF(local));
    QMouseEvent e(type, QPointF(local), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// A drag of (dx, dy) with `button`, starting at `start` in `target`. Moves are sent to the
// board, as the pointer grab of a press would route them.
void drag(Form1& board, QWidget* target, QPoint start, Qt::MouseButton button, QPoint delta) {
    // Fixed before the press, so the path on the screen stays the same however the board moves
    // during the drag.
    const QPoint startGlobal = target->mapToGlobal(start);
    sendMouse(target, QEvent::MouseButtonPress, start, button, button);
    // Four equal steps: a delta of (40, 24) puts the pointer at (10, 6), (20, 12), (30, 18) and
    // (40, 24) from the start.
    for (int step = 1; step <= 4; ++step) {
        // The pointer moves on the screen; the board may follow it in between.
        const QPoint screen = startGlobal + delta * step / 4;
        // The local point is worked out afresh for each move. Once the board has followed the
        // pointer by (10, 6), the same screen point lies (10, 6) less far into the board, and a
        // point computed beforehand would be wrong.
        sendMouse(&board, QEvent::MouseMove, board.mapFromGlobal(screen), Qt::NoButton, button);
    }
    sendMouse(&board, QEvent::MouseButtonRelease, board.mapFromGlobal(startGlobal + delta), button,
              Qt::NoButton);
}

// A board without a program around it, shown and exposed before the test body starts, so that
// positions on the screen are real.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        board.move(200, 150);
        board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    }
    Form1 board;
};

TEST(BoardStartUp, ShowsTheNumberedBoardAtTheTopLeft) {
    TestProgram app(TestProgram::BoardOnly);
    Form1& board = app.program.board();
    // Away from the corner, and with cells holding 10 to 500, so that position (0, 0) and the
    // zeros below can only come from the start-up.
    board.move(200, 150);
    for (int n = 1; n <= 50; ++n)
        board.Degit[n]->setValue(qint32(n * 10));
    app.program.startUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    // startUp() returns before the start is complete; the rest needs the event loop to run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.program.started(); }));
    EXPECT_TRUE(board.isVisible());
    EXPECT_EQ(board.pos(), QPoint(0, 0));
    EXPECT_EQ(board.picture(), board.imgRes[0]);
    // Both mask checks are needed: an empty region contains no point, so the corner check alone
    // would pass for a board without a shape.
    EXPECT_FALSE(board.mask().isEmpty());
    EXPECT_FALSE(board.mask().contains(QPoint(0, 0)));
    const QString fw[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(board.Degit[n]->Value(), QVariant(qint32(0)));
        QLabel* l = board.lblSeiriNum[n];
        EXPECT_TRUE(l->isVisible());
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        // Full-width digits without a leading zero: 7 gives "７", and 42 gives fw[4] + fw[2], "４２".
        EXPECT_EQ(l->text(), n < 10 ? fw[n] : fw[n / 10] + fw[n % 10]);
    }
    EXPECT_FALSE(board.Timer1->isActive());
}

// Calls `onShow` when `target()` (looked up at each event) is shown.
class ShowWatch : public QObject {
public:
    ShowWatch(std::function<QWidget*()> target, std::function<void()> onShow)
        : m_target(std::move(target)), m_onShow(std::move(onShow)) {
        // Installed on the application, so it sees the events of every widget in this thread, even
        // one that is created after the watch.
        qApp->installEventFilter(this);
    }
    ~ShowWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The target is looked up anew because the console does not exist at first; a null target
        // matches nothing, since `watched` is a real object. The filter runs before the widget
        // handles the event, so `onShow` sees the state at the moment of showing.
        if (event->type() == QEvent::Show && watched == m_target())
            m_onShow();
        // False lets the event go on to its widget; true would swallow it.
        return false;
    }

private:
    std::function<QWidget*()> m_target;
    std::function<void()> m_onShow;
};

// Hooks on the sound fake and on the Show events append to `steps` and check at that very moment
// what has been done and what has not. The list proves the order, and the checks inside the hooks
// prove the state between the steps.
TEST(BoardStartUp, StepsRunInTheirOrder) {
    TestProgram app(TestProgram::BoardOnly);
    Program& program = app.program;
    Form1& board = program.board();
    board.move(200, 150);
    for (int n = 1; n <= 50; ++n)
        board.Degit[n]->setValue(qint32(n));
    QStringList steps;

    // 1. The sounds are closed first: no cell cleared, no other window yet.
    app.sound.onCloseAll = [&] {
        steps << "CloseAllSnd";
        // Cell 50 was set to 50 above, so the value shows that the clearing has not run yet; the
        // board's hook expects 0 in the same cell.
        EXPECT_EQ(board.Degit[50]->Value(), QVariant(qint32(50)));
        EXPECT_EQ(program.options(), nullptr);
        EXPECT_EQ(program.console(), nullptr);
    };
    // 2.-6. The board is shown once the cells are cleared and the model defaults and the
    // options are applied: at the top-left corner, shaped, before any console exists.
    const ShowWatch boardShown([&] { return static_cast<QWidget*>(&board); },
                               [&] {
                                   steps << "board shown";
                                   EXPECT_EQ(board.Degit[50]->Value(), QVariant(qint32(0)));
                                   EXPECT_EQ(board.picture(), board.imgRes[0]);
                                   EXPECT_EQ(board.lblSeiriNum[50]->text(), QStringLiteral("５０"));
                                   EXPECT_EQ(board.pos(), QPoint(0, 0));
                                   EXPECT_FALSE(board.mask().isEmpty());
                                   EXPECT_EQ(program.console(), nullptr);
                               });
    // 7.-9. The console is shown in its own turn, built and placed at the bottom-right corner
    // before it is shown.
    const ShowWatch consoleShown([&] { return static_cast<QWidget*>(program.console()); },
                                 [&] {
                                     steps << "console shown";
                                     EXPECT_TRUE(board.isVisible());
                                     EXPECT_NE(program.options(), nullptr);
                                     frmCtl* console = program.console();
                                     const QRect screen = console->screen()->geometry();
                                     // Compares the frame, not only the client area, so the title
                                     // bar and borders count when the console is placed in the
                                     // corner.
                                     EXPECT_EQ(console->frameGeometry().bottomRight(),
                                               screen.bottomRight());
                                 });
    program.startUp();
    // The hook refers to `steps`, which is destroyed before `app`; a later closing of the sounds
    // must not reach it.
    app.sound.onCloseAll = nullptr;
    // Only two steps happen inside startUp() itself. The console follows from the event loop,
    // which is why started() is still false here and true after the wait.
    EXPECT_EQ(steps, (QStringList{"CloseAllSnd", "board shown"}));
    EXPECT_FALSE(program.started());
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.started(); }));
    EXPECT_EQ(steps, (QStringList{"CloseAllSnd", "board shown", "console shown"}));
    ASSERT_NE(program.console(), nullptr);
    EXPECT_TRUE(program.console()->isVisible());
    // Emitting the signal by hand tests the program's own connection from board to console without
    // opening a dialog.
    emit board.cellDialogOpen(true);
    EXPECT_FALSE(program.console()->isEnabled()) << "the cell dialog locks the console";
    emit board.cellDialogOpen(false);
    EXPECT_TRUE(program.console()->isEnabled());
    EXPECT_EQ(app.speech.creates, 1) << "the console's load step created the speech component";
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed()) << "only a confirmed exit ends it";
    EXPECT_FALSE(board.Timer1->isActive());
}

TEST(ModelDefaults, OptionsAndPicturesBeforeTheOptionsAreApplied) {
    TestProgram app;
    Form1& board = app.program.board();
    frmOption& options = *app.program.options();
    frmCtl& console = *app.program.console();
    // Away from the model's defaults, so that each step shows.
    options.Check1->setChecked(false);
    for (ColorButton* b : options.Command5)
        b->setFaceColor(0x123456);
    QImage panel(624, 342, QImage::Format_RGB32);
    panel.fill(QColor(10, 20, 30));
    board.imgRes[0] = panel;
    // With the current picture emptied, the board can show the panel at the end only if applying
    // the options sets it.
    board.setPicture(QImage());
    // At ON1 applying the options shows the ON1 picture: the copy of the panel.
    console.Option4[1]->setChecked(true);

    // The order matters: the defaults go into the model and the pictures, applyOptions() brings
    // them to the board, and showModel() brings the model to the controls of the options window,
    // which are checked next.
    mdl257_000::SetModelDefault(board, app.program.optionsModel());
    app.program.applyOptions();
    options.showModel();
    EXPECT_TRUE(options.Check1->isChecked());
    EXPECT_EQ(options.Command5[0]->faceColor(), 0x00FFFFFFu);
    EXPECT_EQ(options.Command5[1]->faceColor(), 0x00C0FFC0u);
    EXPECT_EQ(options.Command5[2]->faceColor(), 0x00C0FFC0u);
    EXPECT_EQ(board.imgRes[1], panel);
    EXPECT_EQ(board.imgRes[2], panel);
    EXPECT_EQ(board.picture(), panel);
    // The options applied: labels shown and numbered, in the ON1 colour.
    for (int n : {1, 25, 50}) {
        SCOPED_TRACE(n);
        // isVisibleTo asks whether the label would show if the board did, so the check holds
        // whether or not the board itself is on the screen.
        EXPECT_TRUE(board.lblSeiriNum[n]->isVisibleTo(&board));
        // The ON1 colour again, 0x00C0FFC0 from above. Its first and last bytes are equal, so it
        // reads the same in RGB and BGR order.
        EXPECT_EQ(board.lblSeiriNum[n]->palette().color(QPalette::WindowText),
                  QColor(0xC0, 0xFF, 0xC0));
    }
    EXPECT_EQ(board.lblSeiriNum[25]->text(), QStringLiteral("２５"));
}

TEST_F(BoardTest, LeftDragOnTheSurfaceMovesTheBoard) {
    const QPoint before = board.pos();
    drag(board, &board, QPoint(300, 95), Qt::LeftButton, QPoint(40, 24));
    QCoreApplication::processEvents();
    // The board must end exactly one delta away. Adding each step's distance from the start would
    // give 10 + 20 + 30 + 40 = 100 across instead of 40.
    EXPECT_EQ(board.pos(), before + QPoint(40, 24));
}

TEST_F(BoardTest, RightDragDoesNotMoveTheBoard) {
    const QPoint before = board.pos();
    drag(board, &board, QPoint(300, 95), Qt::RightButton, QPoint(40, 24));
    QCoreApplication::processEvents();
    EXPECT_EQ(board.pos(), before);
}

TEST_F(BoardTest, LeftDragOnACellLabelOrStripDoesNotMoveTheBoard) {
    board.lblSeiriNum[12]->show();
    const QPoint before = board.pos();
    // Qt passes a mouse press that a child ignores on to its parent, so a cell, label or strip
    // that let it through could start a drag. The moves then go to the board, which must not
    // follow them.
    for (QWidget* w :
         {static_cast<QWidget*>(board.Degit[1]), static_cast<QWidget*>(board.Degit[50]),
          static_cast<QWidget*>(board.lblSeiriNum[12]), static_cast<QWidget*>(board.ChimeiCtl)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        drag(board, w, QPoint(5, 5), Qt::LeftButton, QPoint(30, 30));
        QCoreApplication::processEvents();
        EXPECT_EQ(board.pos(), before);
    }
}

struct TickCase {
    QTime time;
    int hours;
    int minutes;
};

TEST(BoardClock, TickPutsHoursAndMinutesIntoTheClockCells) {
    // Seconds are dropped, not rounded: 9:05:59 stays 9 and 5. Midnight gives 0 and 0, and 23:59
    // shows the 24-hour count.
    const TickCase cases[] = {
        {QTime(9, 5, 0), 9, 5},      {QTime(9, 5, 59), 9, 5},  {QTime(0, 0, 0), 0, 0},
        {QTime(23, 59, 30), 23, 59}, {QTime(12, 0, 1), 12, 0},
    };
    Form1 board;
    SteppedClock clock;
    setAppClock(&clock);
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.time.toString().toStdString());
        clock.setNow(QDateTime(QDate(2026, 3, 14), c.time));
        board.Timer1_Timer();
        EXPECT_EQ(board.TimeDegit[0]->Value().toInt(), c.hours);
        EXPECT_EQ(board.TimeDegit[1]->Value().toInt(), c.minutes);
    }
    // The timer's own tick runs the same routine.
    clock.setNow(QDateTime(QDate(2026, 3, 14), QTime(9, 5, 12)));
    // No clock gives 77 hours, so the 9 below proves that this tick wrote the cell.
    board.TimeDegit[0]->setValue(qint32(77));
    // Fires the timer's signal by name, so the connection is tested without waiting for an
    // interval or starting the timer.
    ASSERT_TRUE(QMetaObject::invokeMethod(board.Timer1, "timeout"));
    EXPECT_EQ(board.TimeDegit[0]->Value().toInt(), 9);
    EXPECT_EQ(board.TimeDegit[1]->Value().toInt(), 5);
    // The clock is a local of this test, so the application must let go of it before it is
    // destroyed.
    setAppClock(nullptr);
}

TEST(BoardCells, ClearDegitZeroesTheFareCellsOnly) {
    Form1 board;
    // Text, "100" in cell 0 up to "150" in cell 50, so the type check below shows that clearing
    // stores an integer zero and not merely something that reads as 0.
    for (int n = 0; n <= 50; ++n)
        board.Degit[n]->setValue(QStringLiteral("%1").arg(n + 100));
    board.TimeDegit[0]->setValue(qint32(12));
    mdl257_000::ClearDegit(&board);
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE(n);
        const QVariant v = board.Degit[n]->Value();
        EXPECT_EQ(v.typeId(), QMetaType::Int);
        EXPECT_EQ(v.toInt(), 0);
    }
    // Index 0 exists in the array but is not one of the fare cells 1 to 50, so it keeps its text,
    // as the clock cell keeps its 12.
    EXPECT_EQ(board.Degit[0]->Value(), QVariant(QStringLiteral("100")));
    EXPECT_EQ(board.TimeDegit[0]->Value(), QVariant(qint32(12)));
}

TEST(BoardCells, ClearDegitWithoutABoardDoesNothing) {
    mdl257_000::ClearDegit(nullptr); // must not crash
}

// A board and a plain widget in the console's place, connected as the program connects the real
// one: disabled while the cell dialog is open, enabled when it closes.
class CellSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&board, &Form1::cellDialogOpen, &console,
                         [this](bool open) { console.setEnabled(!open); });
        console.show();
        for (int n = 1; n <= 50; ++n)
            board.Degit[n]->setValue(qint32(n * 10));
        // Cell 17 carries the rules that a confirmation copies.
        board.Degit[17]->setZeroMode(2);
        board.Degit[17]->setShift(1);
        board.Degit[17]->setFillZero(3);
        // Taken after cell 17 got its rules, so its picture already shows them while the other
        // cells are pictured with the defaults. copy() makes separate pixels that later repainting
        // cannot change. faces[0] stays empty because the cells count from 1.
        for (int n = 1; n <= 50; ++n)
            faces[n] = board.Degit[n]->face().copy();
    }

    // Double-clicks cell n and answers the dialog with accept or reject.
    void doubleClickAndAnswer(int n, bool accept) {
        // Started before the double click, because the dialog may hold up the click's call until
        // it is answered.
        whenDialogOpens(&guard, [this, accept](QDialog* d) {
            dialogSeen = true;
            consoleEnabledDuringDialog = console.isEnabled();
            if (accept)
                d->accept();
            else
                d->reject();
        });
        QTest::mouseDClick(board.Degit[n], Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCoreApplication::processEvents();
    }

    Form1 board;
    QWidget console;
    // Declared after the board and the console, so it is destroyed before them and a poll still
    // pending cannot touch either.
    QObject guard;
    std::array<QImage, 51> faces;
    // The two flags start at the values the dialog tests reject, so a dialog that never opened
    // cannot pass for one that disabled the console.
    bool dialogSeen = false;
    bool consoleEnabledDuringDialog = true;
};

// The dialog is accepted untouched, so what spreads to the other cells is what cell 17 already
// had: 2, 1 and 3. The values stay each cell's own.
TEST_F(CellSettingsTest, ConfirmCopiesTheThreeRulesToAllCells) {
    doubleClickAndAnswer(17, true);
    ASSERT_TRUE(dialogSeen);
    EXPECT_FALSE(consoleEnabledDuringDialog);
    EXPECT_TRUE(console.isEnabled());
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE(n);
        K_Degit* c = board.Degit[n];
        EXPECT_EQ(c->ZeroMode(), 2);
        EXPECT_EQ(c->Shift(), 1);
        EXPECT_EQ(c->FillZero(), 3);
        EXPECT_EQ(c->Value(), QVariant(qint32(n * 10)));
        // Redrawn with the new rules: "  10" has become "010 ".
        if (n != 17) {
            // Cell 1 holds 10, for example: a shift of 1 leaves the last of four places empty, and
            // the filling pads the number to three digits. Cell 17 is left out because its picture
            // was taken with these rules.
            EXPECT_NE(c->face(), faces[n]);
        }
        // Style and number of places are not among the copied rules and must come through
        // unchanged.
        EXPECT_EQ(c->DegitStyle(), 1);
        EXPECT_EQ(c->Keta(), 4);
    }
}

TEST_F(CellSettingsTest, ConfirmCopiesWhatWasChosenInTheDialog) {
    bool filled = false;
    whenDialogOpens(&guard, [&](QDialog* d) {
        auto* zero3 = d->findChild<QRadioButton*>(QStringLiteral("optZeroMode[3]"));
        auto* shift = d->findChild<QSpinBox*>(QStringLiteral("spnShift"));
        auto* fill = d->findChild<QSpinBox*>(QStringLiteral("spnFillZero"));
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        // findChild gives null for a missing name. The dialog is then rejected, so it does not
        // stay open, and `filled` remains false and fails the test.
        if (zero3 && shift && fill && ok) {
            zero3->setChecked(true);
            shift->setValue(2);
            fill->setValue(1);
            filled = true;
            ok->click();
        } else {
            d->reject();
        }
    });
    // Cell 8 starts with all three rules at 0 and cell 17 has 2, 1 and 3, so the 3, 2 and 1
    // expected below can come only from the dialog's controls.
    QTest::mouseDClick(board.Degit[8], Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCoreApplication::processEvents();
    ASSERT_TRUE(filled);
    EXPECT_TRUE(console.isEnabled());
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(board.Degit[n]->ZeroMode(), 3);
        EXPECT_EQ(board.Degit[n]->Shift(), 2);
        EXPECT_EQ(board.Degit[n]->FillZero(), 1);
        EXPECT_EQ(board.Degit[n]->Value(), QVariant(qint32(n * 10)));
    }
}

TEST_F(CellSettingsTest, CancelChangesNoCellAndEnablesTheConsoleAgain) {
    doubleClickAndAnswer(17, false);
    ASSERT_TRUE(dialogSeen);
    EXPECT_FALSE(consoleEnabledDuringDialog);
    EXPECT_TRUE(console.isEnabled());
    for (int n = 1; n <= 50; ++n) {
        // Cell 17 had its own rules from SetUp, so the zeros expected of the others do not apply
        // to it.
        if (n == 17)
            continue;
        SCOPED_TRACE(n);
        K_Degit* c = board.Degit[n];
        EXPECT_EQ(c->ZeroMode(), 0);
        EXPECT_EQ(c->Shift(), 0);
        EXPECT_EQ(c->FillZero(), 0);
        EXPECT_EQ(c->Value(), QVariant(qint32(n * 10)));
        EXPECT_EQ(c->face(), faces[n]);
    }
}

TEST_F(CellSettingsTest, ConsoleDisabledBeforeIsEnabledAfterwards) {
    // The state before the dialog is not remembered: closing reports false, and that enables the
    // console even if it was disabled earlier.
    console.setEnabled(false);
    doubleClickAndAnswer(3, false);
    ASSERT_TRUE(dialogSeen);
    EXPECT_TRUE(console.isEnabled());
}

TEST_F(CellSettingsTest, NoDialogWhenTheCellForbidsSettings) {
    board.Degit[17]->setUserSet(false);
    doubleClickAndAnswer(17, true);
    EXPECT_FALSE(dialogSeen);
    EXPECT_TRUE(console.isEnabled());
    // Cell 17 still carries zero mode 2, so any copying would show here as a 2.
    EXPECT_EQ(board.Degit[5]->ZeroMode(), 0);
}

TEST_F(CellSettingsTest, WorksWithoutAConsole) {
    // The null receiver and slot drop every connection to this signal, so the dialog opens and
    // closes with nobody listening.
    QObject::disconnect(&board, &Form1::cellDialogOpen, nullptr, nullptr);
    doubleClickAndAnswer(40, true);
    ASSERT_TRUE(dialogSeen);
    EXPECT_EQ(board.Degit[1]->ZeroMode(), board.Degit[40]->ZeroMode());
}

} // namespace
