// The console from the keyboard: the tab order, the ten-key's keyboard keys, the stepping
// keys, where the focus goes, the focus marks, and the console's place in the available area.

#include "ConsoleFixture.h"
#include "board/BoardLayout.h"
#include "board/PanelArt.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWindow>

namespace {

using Console = ConsoleFixture;

// Shows the console (and the board behind it), with panel `front` in front, active.
void bringUp(Form1* board, frmCtl* console, int front) {
    board->show();
    console->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(console));
    if (console->frontPanel() != front)
        console->Frame1_DblClick(1 - front);
    ASSERT_EQ(console->frontPanel(), front);
    console->takeFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(console));
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    // After a message box the console takes the focus back in the next turns of the loop.
    (void)QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 1000);
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
}

class TabOrder : public ConsoleFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TabOrder, CoversThePanelInFrontFirstAndNeverTheOneBehind) {
    const int front = GetParam();
    bringUp(board, console, front);
    QWidget* panel = console->Frame1[size_t(front)];
    QWidget* behind = console->Frame1[size_t(1 - front)];

    std::vector<QWidget*> stops;
    for (int i = 0; i < 60; ++i) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        if (!stops.empty() && w == stops.front())
            break;
        stops.push_back(w);
        press(Qt::Key_Tab);
    }
    ASSERT_FALSE(stops.empty());
    EXPECT_TRUE(panel->isAncestorOf(stops.front())) << "the focus starts on the front panel";
    size_t inFront = 0;
    while (inFront < stops.size() && panel->isAncestorOf(stops[inFront]))
        ++inFront;
    // The ten-key panel: twelve keys and Reset; the list panel: eight lists and Reset.
    EXPECT_EQ(inFront, front == 1 ? 13u : 9u);
    for (size_t i = 0; i < stops.size(); ++i) {
        SCOPED_TRACE(stops[i]->objectName().toStdString());
        EXPECT_FALSE(behind->isAncestorOf(stops[i])) << "a control of the hidden panel";
        EXPECT_TRUE(i < inFront || !panel->isAncestorOf(stops[i])) << "front panel stops apart";
        EXPECT_TRUE(stops[i]->isVisible());
        EXPECT_TRUE(console->rect().contains(
            QRect(stops[i]->mapTo(console, QPoint(0, 0)), stops[i]->size()).center()))
            << "a stop outside the window";
    }
    // Space on every stop of the tab order leaves the hidden ten-key display alone.
    if (front == 0) {
        for (QWidget* w : stops) {
            if (qobject_cast<QPushButton*>(w) && w != console->Command4 && w != console->Command8 &&
                w != console->Command1[0])
                QTest::keyClick(w, Qt::Key_Space);
        }
        EXPECT_TRUE(console->Label2[0]->text().isEmpty());
        EXPECT_TRUE(console->Label2[2]->text().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(EachPanelInFront, TabOrder, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Lists" : "TenKey"; });

TEST_F(Console, SwitchingPanelsMovesTheFocusToTheOneInFront) {
    bringUp(board, console, 0);
    ASSERT_TRUE(console->Frame1[0]->isAncestorOf(QApplication::focusWidget()));
    console->Frame1_DblClick(0);
    EXPECT_TRUE(console->Frame1[1]->isAncestorOf(QApplication::focusWidget()));
    EXPECT_FALSE(console->Frame1[0]->isVisible());
    console->Frame1_DblClick(1);
    EXPECT_TRUE(console->Frame1[0]->isAncestorOf(QApplication::focusWidget()));
    EXPECT_FALSE(console->Frame1[1]->isVisible());
}

struct TypedCase {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    const char* route;
    const char* section;
    int resets;
};

class TenKeyFromKeyboard : public ConsoleFixture,
                           public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TenKeyFromKeyboard, PressesTheMatchingKeys) {
    const TypedCase& c = GetParam();
    bringUp(board, console, 1);
    QSignalSpy resets(console->Command1[1], &QPushButton::clicked);
    // Reset without a fare data folder tells so, once a press: each box answered as it opens.
    for (int i = 0; i < c.resets; ++i)
        whenModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
    for (const auto& [key, modifiers] : c.keys) {
        if (key == Qt::Key_F1) // stands for a click of 系統
            QTest::mouseClick(console->CommandButton1[10], Qt::LeftButton, {}, QPoint(15, 13));
        else
            press(key, modifiers);
    }
    EXPECT_EQ(console->Label2[0]->text(), QString::fromUtf8(c.route));
    EXPECT_EQ(console->Label2[2]->text(), QString::fromUtf8(c.section));
    EXPECT_EQ(resets.count(), c.resets);
    for (QPushButton* key : console->CommandButton1)
        EXPECT_FALSE(key->isDown()) << "a key stays down after its keyboard key was let go";
}

constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;
INSTANTIATE_TEST_SUITE_P(
    Cases, TenKeyFromKeyboard,
    ::testing::Values(
        TypedCase{"MainRowDigitsGoToTheSection",
                  {{Qt::Key_1, {}}, {Qt::Key_2, {}}, {Qt::Key_3, {}}, {Qt::Key_4, {}}},
                  "",
                  "123",
                  0},
        TypedCase{"KeypadDigitsAfterTheRouteKey",
                  {{Qt::Key_F1, {}}, {Qt::Key_0, kPad}, {Qt::Key_9, kPad}, {Qt::Key_5, kPad}},
                  "095",
                  "",
                  0},
        TypedCase{"EnterAndKeypadEnterPressReset",
                  {{Qt::Key_7, {}}, {Qt::Key_Return, {}}, {Qt::Key_Enter, kPad}},
                  "",
                  "7",
                  2},
        TypedCase{"DigitsWithControlOrAltAreNoKeys",
                  {{Qt::Key_1, Qt::ControlModifier}, {Qt::Key_2, Qt::AltModifier}},
                  "",
                  "",
                  0}),
    [](const auto& info) { return info.param.name; });

TEST_F(Console, KeyboardDigitsSoundAsClicksDo) {
    bringUp(board, console, 1);
    press(Qt::Key_8);
    press(Qt::Key_8, kPad);
    EXPECT_EQ(sounds(), (std::vector<int>{kRouteEntrySound, kRouteEntrySound}));
}

TEST_F(Console, DigitsOnTheListPanelLeaveTheTenKeyAlone) {
    bringUp(board, console, 0);
    QSignalSpy resets(console->Command1[0], &QPushButton::clicked);
    console->Check2->setFocus(); // a control that does not take digits itself
    press(Qt::Key_5);
    press(Qt::Key_Return);
    EXPECT_TRUE(console->Label2[2]->text().isEmpty());
    EXPECT_EQ(resets.count(), 0);
}

class SteppingKeys : public ConsoleFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SteppingKeys, PageUpAndPageDownStepOnBothPanels) {
    const int front = GetParam();
    bringUp(board, console, front);
    console->setSteppingEnabled(true);
    QSignalSpy back(console->Command2[0], &QPushButton::clicked);
    QSignalSpy forward(console->Command2[1], &QPushButton::clicked);
    // Also with the focus on a control that has a use of its own for these keys.
    QWidget* focus = front == 0 ? static_cast<QWidget*>(console->List2[0])
                                : static_cast<QWidget*>(console->HScroll1[0]);
    focus->setFocus();
    const int row = console->List2[0]->currentRow();
    const int value = console->HScroll1[0]->value();
    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    press(Qt::Key_PageUp);
    EXPECT_EQ(forward.count(), 2);
    EXPECT_EQ(back.count(), 1);
    EXPECT_EQ(console->List2[0]->currentRow(), row);
    EXPECT_EQ(console->HScroll1[0]->value(), value);

    // Disabled stepping (before the first Reset) ignores them.
    console->setSteppingEnabled(false);
    press(Qt::Key_PageDown);
    EXPECT_EQ(forward.count(), 2);
}

INSTANTIATE_TEST_SUITE_P(EachPanelInFront, SteppingKeys, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Lists" : "TenKey"; });

TEST_F(Console, TooltipsTellTheKeys) {
    EXPECT_TRUE(console->CommandButton1[7]->toolTip().contains(QStringLiteral("7")));
    EXPECT_TRUE(console->Command1[1]->toolTip().contains(QStringLiteral("Enter")));
    EXPECT_TRUE(console->Command2[0]->toolTip().contains(QStringLiteral("Page Up")));
    EXPECT_TRUE(console->Command2[1]->toolTip().contains(QStringLiteral("Page Down")));
}

// Each way a dialog or a question opens from the console; the focus comes back after it. A
// question is answered いいえ through the messages, the dialogs from their own event loop.
struct DialogCase {
    const char* name;
    std::function<void(Form1*, frmCtl*)> open;
    bool question = false;
};

class FocusAfterDialog : public ConsoleFixture, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(FocusAfterDialog, ReturnsToTheConsole) {
    bringUp(board, console, 1);
    console->CommandButton1[5]->setFocus();
    app->messages.answer = false;
    ModalDriver<QDialog> driver([](QDialog* dlg) {
        if (auto* o = qobject_cast<frmOption*>(dlg))
            o->Command4->click();
        else
            dlg->accept();
    });
    GetParam().open(board, console);
    if (GetParam().question) {
        ASSERT_EQ(app->messages.count(), 1);
        EXPECT_TRUE(app->messages.said[0].question);
        EXPECT_FALSE(driver.ran()) << "a question opens no dialog";
    } else {
        ASSERT_TRUE(driver.ran());
        EXPECT_EQ(app->messages.count(), 0);
    }
    // The console takes the focus back in the next turns of the event loop.
    (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == console->CommandButton1[5]; },
                          2000);
    EXPECT_EQ(QApplication::activeWindow(), console);
    EXPECT_EQ(QApplication::focusWidget(), console->CommandButton1[5]);
    EXPECT_EQ(quits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, FocusAfterDialog,
    ::testing::Values(DialogCase{"Options", [](Form1*, frmCtl* c) { c->Command4_Click(); }},
                      DialogCase{"Version", [](Form1*, frmCtl* c) { c->Command8_Click(); }},
                      DialogCase{"ExitAnsweredNo", [](Form1*, frmCtl* c) { c->close(); }, true},
                      // A dialog of the board, which disables the console while it is open.
                      DialogCase{"CellSettingsOfTheBoard",
                                 [](Form1* b, frmCtl*) { b->Degit_DblClick(3); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(Console, FocusGoesToTheFrontPanelWhenNoControlHasIt) {
    bringUp(board, console, 1);
    EXPECT_TRUE(console->Frame1[1]->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(console->testAttribute(Qt::WA_KeyboardFocusChange)) << "focus marks shown";
    EXPECT_TRUE(board->windowFlags() & Qt::WindowDoesNotAcceptFocus) << "the board takes no keys";
}

TEST_F(Console, IsTheBoardsToolWindow) {
    bringUp(board, console, 0);
    ASSERT_NE(console->windowHandle(), nullptr);
    EXPECT_EQ(console->windowHandle()->transientParent(), board->windowHandle())
        << "the window manager keeps a tool window above its owner";
    EXPECT_EQ(console->windowType(), Qt::Tool);
}

// The focus mark of a key: drawn inside the part its window region leaves.
class FocusMark : public ConsoleFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(FocusMark, ShowsInsideTheVisiblePart) {
    bringUp(board, console, 1);
    auto* key = console->findChild<QPushButton*>(QString::fromUtf8(GetParam()));
    ASSERT_NE(key, nullptr);
    key->setEnabled(true);
    console->Command1[1]->setFocus();
    const QImage without = key->grab().toImage();
    key->setFocus();
    ASSERT_TRUE(key->hasFocus());
    const QImage with = key->grab().toImage();
    // Inside what shows, and clear of the edge, where the style's own outline lies.
    const QRegion shown = (key->mask().isEmpty() ? QRegion(key->rect()) : key->mask())
                              .intersected(key->rect().adjusted(3, 3, -3, -3));
    int changed = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            changed += shown.contains(QPoint(x, y)) && with.pixel(x, y) != without.pixel(x, y);
    EXPECT_GT(changed, 20) << "no focus mark inside the visible part";
}

INSTANTIATE_TEST_SUITE_P(Keys, FocusMark,
                         ::testing::Values("CommandButton1[7]", "CommandButton1[10]", "Command2[0]",
                                           "Command2[1]"),
                         [](const auto& info) {
                             std::string n = info.param;
                             std::erase_if(n, [](char ch) { return !std::isalnum(ch); });
                             return n;
                         });

TEST_F(Console, PlacedInTheAvailableAreaFrameIncluded) {
    // A task bar along the bottom and one along the left: the area is smaller than the screen.
    const QRect screen = console->screen()->geometry();
    const QRect area(screen.x() + 60, screen.y(), screen.width() - 60, screen.height() - 48);
    console->setAvailableAreaSource([area] { return area; });
    showConsole();
    console->placeAtBottomRight();
    EXPECT_EQ(console->frameGeometry().bottomRight(), area.bottomRight());
    EXPECT_TRUE(area.contains(console->frameGeometry()));
}

TEST(PanelArt, DrawnAtTheScreensPixelRatioWithFinerPrint) {
    const QImage one = panelart::drawPanel(1.0);
    const QImage two = panelart::drawPanel(2.0);
    EXPECT_EQ(two.size(), QSize(1248, 684));
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    EXPECT_EQ(two.deviceIndependentSize(), QSizeF(624, 342)) << "the logical size stays";
    // The fare windows still lie exactly under the cells, at twice the pixels.
    const QRect cell = boardlayout::cellRect(17);
    EXPECT_EQ(two.pixel(cell.left() * 2, (cell.top() + 1) * 2),
              one.pixel(cell.left(), cell.top() + 1));
    EXPECT_EQ(two.pixel(cell.right() * 2 + 1, cell.bottom() * 2 + 1),
              one.pixel(cell.right(), cell.bottom()));
    // The printed captions are drawn at the finer resolution, not as doubled pixels: many 2 x 2
    // blocks of the caption row hold more than one colour.
    const QRect caption(boardlayout::labelRect(1).left(), boardlayout::labelRect(1).top() - 20, 560,
                        14);
    int mixed = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x) {
            const QRgb a = two.pixel(2 * x, 2 * y);
            mixed += a != two.pixel(2 * x + 1, 2 * y) || a != two.pixel(2 * x, 2 * y + 1) ||
                     a != two.pixel(2 * x + 1, 2 * y + 1);
        }
    EXPECT_GT(mixed, 200);
}

} // namespace
