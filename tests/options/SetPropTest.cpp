// SetProp: the visual options onto the board's labels and cells, the stop-name strip and the
// console's backlight.

#include "ModalDriver.h"
#include "OptionsFixture.h"
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "options/frmOption.h"
#include "reslib/Clock.h"
#include "support/TestProgram.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/FormControls.h"
#include "widgets/K_Degit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks what SetProp carries from the controls of the options window to the board, on a whole
// program built anew for each test. A test sets option controls, calls SetProp itself or clicks
// the button that leads to it, then reads the labels, cells and strip back through their own
// getters. The tests run on a stepped clock, and teardown fails a test during which any message
// was shown, so a test that expects a message cannot use this fixture.
class SetPropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock goes in before the program is built and comes out after it is destroyed, so
        // the program never runs on another clock or on a dangling pointer.
        setAppClock(&clock);
        app = std::make_unique<TestProgram>();
        board = &app->program.board();
        options = app->program.options();
        console = app->program.console();
        strip = board->ChimeiCtl;
        // A fatal failure here makes gtest skip the test body, so the tests use the strip without
        // checking it again.
        ASSERT_NE(strip, nullptr);
    }
    void TearDown() override {
        // Read before the reset below, because the messages belong to the program.
        EXPECT_EQ(app->messages.count(), 0)
            << "unexpected: " << app->messages.texts().join(" / ").toStdString();
        app.reset();
        setAppClock(nullptr);
    }
    // n counts from 1, as the tests count the labels. The colour is read from the palette, so the
    // label need not be on screen.
    OleColor textColour(int n) const {
        return fromQColor(board->lblSeiriNum[size_t(n)]->palette().color(QPalette::WindowText));
    }

    SteppedClock clock{QDateTime(QDate(2020, 2, 2), QTime(8, 0))};
    std::unique_ptr<TestProgram> app;
    // This pointer and the three after it are borrowed from the program and dangle once app is
    // reset.
    Form1* board = nullptr;
    frmOption* options = nullptr;
    frmCtl* console = nullptr;
    ChimeiCtl_DX* strip = nullptr;
    MessageBoxGuard guard;
};

TEST_F(SetPropTest, LabelsShownExactlyWhenCheck1IsChecked) {
    options->Check1->setChecked(false);
    options->SetProp();
    // isHidden reads the label's own flag. isVisible would also be false for a shown label
    // whenever the board itself is not on screen.
    for (int n = 1; n <= 50; ++n)
        EXPECT_TRUE(board->lblSeiriNum[size_t(n)]->isHidden()) << n;
    options->Combo2->setCurrentIndex(7);
    options->SetProp();
    for (int n = 1; n <= 50; ++n)
        EXPECT_TRUE(board->lblSeiriNum[size_t(n)]->isHidden()) << "whatever the style, " << n;
    options->Check1->setChecked(true);
    options->SetProp();
    for (int n = 1; n <= 50; ++n)
        EXPECT_FALSE(board->lblSeiriNum[size_t(n)]->isHidden()) << n;
}

TEST_F(SetPropTest, LabelStyleAndLeadingZeroReachTheLabels) {
    options->Combo2->setCurrentIndex(3);
    options->Check2->setChecked(true);
    options->SetProp();
    // With this style label 1 shows words instead of a number. The leading zero only fills up
    // single digits: 2 becomes ０２, while 50 stays as it is.
    EXPECT_EQ(board->lblSeiriNum[1]->text(), "な し");
    EXPECT_EQ(board->lblSeiriNum[2]->text(), "０２");
    EXPECT_EQ(board->lblSeiriNum[50]->text(), "５０");
    options->Combo2->setCurrentIndex(0);
    options->Check2->setChecked(false);
    options->SetProp();
    EXPECT_EQ(board->lblSeiriNum[1]->text(), "１");
    EXPECT_EQ(board->lblSeiriNum[9]->text(), "９");
}

TEST_F(SetPropTest, LabelColourIsThatOfTheConsolesBacklightState) {
    options->Command5[0]->setFaceColor(0x00000011);
    options->Command5[1]->setFaceColor(0x00002200);
    options->Command5[2]->setFaceColor(0x00330000);
    const OleColor expected[] = {0x00000011, 0x00002200, 0x00330000};
    // State 2 is reached once from 1 and once from 0, so a colour left over from the state before
    // cannot pass. The state number picks both the Option4 button and the Command5 colour.
    for (int s : {1, 2, 0, 2}) {
        console->Option4[size_t(s)]->setChecked(true);
        options->SetProp();
        for (int n = 1; n <= 50; ++n)
            ASSERT_EQ(textColour(n), expected[s]) << "state " << s << ", label " << n;
    }
}

TEST_F(SetPropTest, CellsTakeTheCellColoursAndKeepTheirValues) {
    // One number and one string, so that both kinds of value are seen to survive the recolouring.
    board->Degit[7]->setValue(qint32(250));
    board->Degit[50]->setValue(QStringLiteral("12"));
    options->Command8[0]->setFaceColor(0x00101010);
    options->Command8[1]->setFaceColor(0x00202020);
    options->Command8[2]->setFaceColor(0x00303030);
    options->SetProp();
    // Element 0 is left out: the cells under test are 1 to 50, and the two time cells bring the
    // count to 52.
    std::vector<K_Degit*> cells(board->Degit.begin() + 1, board->Degit.end());
    cells.push_back(board->TimeDegit[0]);
    cells.push_back(board->TimeDegit[1]);
    ASSERT_EQ(cells.size(), 52u);
    for (K_Degit* c : cells) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_EQ(c->BackColor(), 0x00101010u);
        EXPECT_EQ(c->BaseForeColor(), 0x00202020u);
        EXPECT_EQ(c->DegitForeColor(), 0x00303030u);
    }
    EXPECT_EQ(board->Degit[7]->Value().toInt(), 250);
    EXPECT_EQ(board->Degit[50]->Value().toString(), "12");
}

TEST_F(SetPropTest, StripTakesItsColoursFontsAndPrefix) {
    options->Command9[0]->setFaceColor(0x00010203);
    options->Command9[1]->setFaceColor(0x00040506);
    options->Command9[2]->setFaceColor(0x00070809);
    options->Combo3->setCurrentIndex(2);
    options->Check4->setChecked(true);
    // Combo6 sets the mode and Combo5 the font mode, against their numeric order. The three lists
    // get different indexes, so a mix-up between them shows.
    options->Combo6->setCurrentIndex(1);
    options->Combo5->setCurrentIndex(3);
    options->Check5->setChecked(true);
    options->SetProp();
    EXPECT_EQ(strip->BackColor(), 0x00010203u);
    EXPECT_EQ(strip->ForeColor(), 0x00040506u);
    EXPECT_EQ(strip->TsugiwaColor(), 0x00070809u);
    EXPECT_EQ(strip->FontMode(), 2);
    EXPECT_TRUE(strip->FontBold());
    EXPECT_EQ(strip->TsugiwaMode(), 1);
    EXPECT_EQ(strip->TsugiwaFontMode(), 3);
    EXPECT_TRUE(strip->TsugiwaBold());

    // A second pass with the boxes cleared shows that SetProp also switches bold off, not just on.
    options->Check4->setChecked(false);
    options->Check5->setChecked(false);
    options->SetProp();
    EXPECT_FALSE(strip->FontBold());
    EXPECT_FALSE(strip->TsugiwaBold());
}

TEST_F(SetPropTest, ListsWithNothingChosenHandMinusOneToTheStrip) {
    // Starting values other than the expected ones, so the results below can only come from
    // SetProp.
    strip->setFontMode(3);
    strip->setTsugiwaFontMode(2);
    strip->setTsugiwaMode(2);
    ASSERT_EQ(options->Combo3->currentIndex(), -1);
    options->SetProp();
    EXPECT_EQ(strip->FontMode(), -1);
    EXPECT_EQ(strip->TsugiwaFontMode(), -1);
    // The mode does not keep its earlier 2 but falls to 0, while both font modes store the -1 as
    // given.
    EXPECT_EQ(strip->TsugiwaMode(), 0) << "the strip takes -1 as out of range";
}

TEST_F(SetPropTest, OkAppliesAndHides) {
    options->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
    options->Command9[0]->setFaceColor(0x00ABCDEF);
    options->Command8[2]->setFaceColor(0x00123456);
    EXPECT_NE(strip->BackColor(), 0x00ABCDEFu) << "nothing reaches the board before OK";
    EXPECT_NE(board->Degit[1]->DegitForeColor(), 0x00123456u);
    QTest::mouseClick(options->Command4, Qt::LeftButton);
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(strip->BackColor(), 0x00ABCDEFu);
    EXPECT_EQ(board->Degit[1]->DegitForeColor(), 0x00123456u);
}

TEST_F(SetPropTest, OptionsWindowBelongsToTheBoard) {
    // Without a shown board its window handle could be null and would equal a missing transient
    // parent, so the check would pass for nothing.
    board->show();
    options->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
    EXPECT_EQ(options->windowHandle()->transientParent(), board->windowHandle());
}

// Hidden and shown again, the window comes back where it was, not placed anew over the board.
TEST_F(SetPropTest, ReopenedWindowStaysWhereItWas) {
    board->move(0, 0);
    board->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(board));
    options->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
    const QPoint first = options->pos();
    // Two reopenings, reported as openings 2 and 3, each compared with the first position, so a
    // small shift at each opening is caught too.
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(options->Command4, Qt::LeftButton);
        ASSERT_FALSE(options->isVisible());
        options->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
        EXPECT_EQ(options->pos(), first) << "opening " << i + 2;
    }
}

// The backlight is the last step: when its picture fails to load and its message shows, the
// labels, the cells and the strip already have their new options.
TEST(SetPropOrder, BacklightComesAfterLabelsCellsAndStrip) {
    // Built without the fixture, since a message is expected here. The program lives in an inner
    // block so that it is gone before the clock is taken out.
    SteppedClock clock{QDateTime(QDate(2020, 2, 2), QTime(8, 0))};
    setAppClock(&clock);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bad = dir.filePath("panel.bmp");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    {
        TestProgram app;
        Form1& board = app.program.board();
        frmOption& options = *app.program.options();
        frmCtl& console = *app.program.console();
        options.Option3[1]->setChecked(true);
        options.Option3[6]->setChecked(true);
        options.txtSelectPanel[0]->setText(bad);
        console.Option4[0]->setChecked(true);
        options.Check1->setChecked(false);
        // The labels are hidden in this run, yet their text and colour must still be set.
        options.Combo2->setCurrentIndex(3);
        options.Command5[0]->setFaceColor(0x00000011);
        options.Command8[0]->setFaceColor(0x00101010);
        options.Command8[2]->setFaceColor(0x00303030);
        options.Command9[0]->setFaceColor(0x00010203);
        options.Check5->setChecked(true);

        // These start at values that differ from the expected ones, so the checks fail if no
        // message ever opens.
        bool labelsHidden = false;
        QString label1;
        OleColor labelColour = 0, timeBack = 0, stripBack = 0;
        bool tsugiwaBold = false;
        // Notes the board while the first message is open.
        app.messages.onMessage = [&](const FakeMessages::Said&) {
            if (app.messages.count() > 1)
                return;
            labelsHidden = board.lblSeiriNum[1]->isHidden() && board.lblSeiriNum[50]->isHidden();
            label1 = board.lblSeiriNum[1]->text();
            labelColour = fromQColor(board.lblSeiriNum[50]->palette().color(QPalette::WindowText));
            timeBack = board.TimeDegit[1]->BackColor();
            stripBack = board.ChimeiCtl->BackColor();
            tsugiwaBold = board.ChimeiCtl->TsugiwaBold();
        };
        // The notes are taken inside this call. Looking at the board after it returns would prove
        // nothing about the order, as every step would be done by then.
        options.SetProp();
        ASSERT_EQ(app.messages.count(), 1)
            << "the unreadable picture is reported by the backlight, once";
        const FakeMessages::Said& said = app.messages.said[0];
        // The message belongs to the console's window, not to the options window whose SetProp was
        // called.
        EXPECT_EQ(said.owner, &console);
        EXPECT_EQ(said.message.title, QStringLiteral("エラー"));
        EXPECT_EQ(said.message.icon, UserMessage::Icon::Critical);
        EXPECT_TRUE(labelsHidden);
        EXPECT_EQ(label1, "な し");
        EXPECT_EQ(labelColour, 0x00000011u);
        EXPECT_EQ(timeBack, 0x00101010u);
        EXPECT_EQ(stripBack, 0x00010203u);
        EXPECT_TRUE(tsugiwaBold);
    }
    setAppClock(nullptr);
}

TEST(SetPropAlone, WithoutBoardOrConsoleDoesNothingHarmful) {
    FakeMessages messages;
    OptionsModel model;
    // No board or console is attached, so SetProp has only the window's own controls to work on;
    // Frame3 must still end up disabled with Check1 off, and no message may appear.
    frmOption options(model, messages);
    options.Check1->setChecked(false);
    options.SetProp();
    EXPECT_TRUE(options.Frame3->isEnabled() == false);
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
