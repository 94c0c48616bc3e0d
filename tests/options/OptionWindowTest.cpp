// The options window as a window: its lists after the load step, its pages and sound pages,
// its frame and its one way out.

#include "OptionsFixture.h"
#include "widgets/FormControls.h"
#include "widgets/K_Degit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Reads the shown texts in index order, so one comparison with an expected list checks count,
// order and wording together. An empty box gives an empty list.
QStringList entries(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Counts from 1 and includes last, so numbers(3) is "1", "2", "3" and a last of 0 gives an empty
// list.
QStringList numbers(int last) {
    QStringList out;
    for (int i = 1; i <= last; ++i)
        out << QString::number(i);
    return out;
}

using OptionLists = OptionsFixture;

// The entry at index i reads i + 1: index 0 is "1" and index 149 is "150". The first four Combo4
// lists stop at 50, while Combo4[4] and Combo1 go on to 150.
TEST_F(OptionLists, CellAndColumnListsHoldPlainNumbers) {
    frmOption& o = *options;
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(entries(o.Combo4[k]), numbers(50)) << "Combo4[" << k << "]";
        EXPECT_EQ(o.Combo4[k]->currentIndex(), 0);
    }
    for (QComboBox* c : {o.Combo4[4], o.Combo1}) {
        EXPECT_EQ(c->count(), 150);
        EXPECT_EQ(entries(c), numbers(150)) << c->objectName().toStdString();
        EXPECT_EQ(c->currentIndex(), 0);
    }
    EXPECT_EQ(o.Combo4[0]->itemText(0), "1");
    EXPECT_EQ(o.Combo1->itemText(149), "150");
}

TEST_F(OptionLists, LabelStyleListHasTheTwelveStyles) {
    const QStringList expected = {
        "1,2,3... 50 （既定の表示）", "0,1,2... 49",           "「なし」、1,2... 49",
        "「なし」、2,3... 50",        "「無券」、1,2... 49",   "「無券」、2,3... 50",
        "「券なし」、1,2... 49",      "「券なし」、2,3... 50", "「券無し」、1,2... 49",
        "「券無し」、2,3... 50",      "(無地)、1,2... 49",     "(無地)、2,3... 50",
    };
    EXPECT_EQ(entries(options->Combo2), expected);
    EXPECT_EQ(options->Combo2->currentIndex(), 0);
    // Moves off index 0 first, so the last check shows that AddComboItem itself goes back to the
    // first entry. Had it appended, the list would hold 24 entries instead of 12.
    options->Combo2->setCurrentIndex(5);
    options->AddComboItem();
    EXPECT_EQ(entries(options->Combo2), expected) << "filled afresh, not appended";
    EXPECT_EQ(options->Combo2->currentIndex(), 0);
}

TEST_F(OptionLists, StripListsHaveTheirEntriesAndNothingChosen) {
    frmOption& o = *options;
    // The dot-font entries come after the outline ones, whose stored positions keep meaning.
    const QStringList dotFonts{"ドット書体 18 ドット（ゴシック）", "ドット書体 18 ドット（明朝）",
                               "ドット書体 16 ドット（ゴシック）", "ドット書体 16 ドット（明朝）"};
    // Five outline entries come first here, so the dot fonts sit at indexes 5 to 8. In Combo5 only
    // four come first, and the same dot fonts sit at 4 to 7.
    EXPECT_EQ(entries(o.Combo3),
              (QStringList{"ゴシック体", "明朝体", "漢字はゴシック、それ以外は明朝",
                           "漢字は明朝、それ以外はゴシック", "英数字はゴシック、それ以外は明朝"} +
               dotFonts));
    EXPECT_EQ(entries(o.Combo5), (QStringList{"すべてゴシック体", "「は」だけ明朝体",
                                              "すべて明朝体", "「は」だけゴシック体"} +
                                  dotFonts));
    EXPECT_EQ(entries(o.Combo6),
              (QStringList{"「次は」表示なし", "「次は」を表示（「は」が小さい）",
                           "「次は」を表示（同じ大きさ）"}));
    for (QComboBox* c : {o.Combo3, o.Combo5, o.Combo6})
        EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
}

TEST_F(OptionLists, FixedDateStartsAtToday) {
    EXPECT_EQ(options->Label10->text(), "2008/01/05");
    // The clock has to move before the second window is built, because the label takes its date at
    // creation. The model is declared ahead of its window so that it outlives it.
    clock.setNow(QDateTime(QDate(2030, 12, 31), QTime(23, 59)));
    OptionsModel secondModel;
    frmOption second(secondModel, messages);
    EXPECT_EQ(second.Label10->text(), "2030/12/31");
}

// The three preview colours must equal the faces of the colour buttons: Command8[0] the
// background, [1] the base foreground, [2] the digits. The cell is a child of Frame5[0], so it
// moves and hides with that frame.
TEST_F(OptionLists, PreviewCellShows123InTheCellColours) {
    K_Degit* d = options->K_Degit1;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Value().toString(), "123");
    EXPECT_FALSE(d->UserSet());
    EXPECT_EQ(d->DegitSize(), 0);
    EXPECT_EQ(d->BackColor(), options->Command8[0]->faceColor());
    EXPECT_EQ(d->BaseForeColor(), options->Command8[1]->faceColor());
    EXPECT_EQ(d->DegitForeColor(), options->Command8[2]->faceColor());
    EXPECT_EQ(d->parentWidget(), options->Frame5[0]);
}

class OptionPages : public OptionsFixture {
protected:
    // The base step comes first because it creates the window. Showing and waiting are needed
    // since the tests below look up widgets by position and send real clicks and keys, which mean
    // little on a window that is not on screen.
    void SetUp() override {
        OptionsFixture::SetUp();
        options->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(options.get()));
    }
    // The page frame whose controls receive a click in the middle of the page area.
    int pageUnderPointer() const {
        // The frame's geometry is in its parent's coordinates and childAt takes the window's. No
        // mapping is done, so this holds as long as the page frames lie directly in the window.
        const QRect area = options->Frame1[0]->geometry();
        QWidget* w = options->childAt(area.center());
        for (int i = 0; i < 6; ++i) {
            // The hit may be the frame itself or a control at its middle, so both are accepted. A
            // point over none of the six frames ends in -1.
            if (w == options->Frame1[size_t(i)] || options->Frame1[size_t(i)]->isAncestorOf(w))
                return i;
        }
        return -1;
    }
    int soundPageUnderPointer() const {
        QWidget* frame = options->Frame2[0];
        // The sound frames are nested deeper than the pages, so their middle has to be mapped to
        // window coordinates. The answer is a sound page only while page 4 is in front, since
        // childAt passes over hidden widgets.
        const QPoint p = frame->mapTo(options.get(), frame->rect().center());
        QWidget* w = options->childAt(p);
        for (int i = 0; i < 2; ++i) {
            if (w == options->Frame2[size_t(i)] || options->Frame2[size_t(i)]->isAncestorOf(w))
                return i;
        }
        return -1;
    }
};

TEST_F(OptionPages, FirstPageInFrontAtCreation) {
    EXPECT_EQ(options->currentPage(), 0);
    EXPECT_EQ(pageUnderPointer(), 0);
    EXPECT_EQ(options->currentSoundPage(), 1);
}

TEST_F(OptionPages, PageButtonsBringTheirPageToTheFront) {
    // Page 0 is already in front at creation, so it is not asked for first. The round ends on page
    // 2, which makes checking button 3 afterwards a real change and not a repeat.
    for (int i : {3, 1, 5, 0, 4, 2}) {
        QTest::mouseClick(options->Option1[size_t(i)], Qt::LeftButton);
        EXPECT_TRUE(options->Option1[size_t(i)]->isChecked());
        EXPECT_EQ(options->currentPage(), i);
        EXPECT_EQ(pageUnderPointer(), i);
        for (int k = 0; k < 6; ++k) {
            if (k != i) {
                EXPECT_FALSE(options->Option1[size_t(k)]->isChecked());
            }
        }
    }
    options->Option1[3]->setChecked(true);
    EXPECT_EQ(pageUnderPointer(), 3) << "selecting from code acts like a click";
}

TEST_F(OptionPages, ControlsOfPagesBehindAreOutOfReach) {
    // One control of each page; only the one of the page in front can be seen or take focus.
    QWidget* const probes[6] = {options->Text2[0],          options->Check1,
                                options->Check3[0],         options->Check4,
                                options->txtSelectSound[0], options->chkUseSeiriPrev};
    for (int i : {0, 2, 5, 1}) {
        QTest::mouseClick(options->Option1[size_t(i)], Qt::LeftButton);
        // isVisibleTo leaves aside whether the window itself is on screen and asks only whether
        // something between the control and the window is hidden.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(probes[k]->isVisibleTo(options.get()), k == i) << "page " << i << ", " << k;
        // Tabbing round the whole window never lands on a page behind.
        options->Command4->setFocus();
        // A fixed number of steps stands in for detecting when the focus has come round. The focus
        // widget is read anew each time because each Tab is sent to whatever the previous one
        // reached.
        for (int step = 0; step < 200; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            for (int k = 0; k < 6; ++k) {
                if (k != i) {
                    ASSERT_FALSE(options->Frame1[size_t(k)]->isAncestorOf(f))
                        << "focus reached page " << k << " behind page " << i;
                }
            }
        }
    }
}

TEST_F(OptionPages, PageStaysInFrontAfterOkAndReopening) {
    // Page 4 and sound page 0 both differ from the starting values 0 and 1, so a window that reset
    // itself on reopening would be caught.
    QTest::mouseClick(options->Option1[4], Qt::LeftButton);
    QTest::mouseClick(options->Option5[0], Qt::LeftButton);
    QTest::mouseClick(options->Command4, Qt::LeftButton);
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(options->currentPage(), 4) << "hidden, not destroyed: the page is kept";
    options->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options.get()));
    EXPECT_EQ(options->currentPage(), 4);
    EXPECT_EQ(pageUnderPointer(), 4);
    EXPECT_EQ(options->currentSoundPage(), 0);
    EXPECT_TRUE(options->Option1[4]->isChecked());
}

TEST_F(OptionPages, SoundButtonsBringTheirFrameToTheFront) {
    QTest::mouseClick(options->Option1[4], Qt::LeftButton);
    EXPECT_EQ(soundPageUnderPointer(), 1);
    QTest::mouseClick(options->Option5[0], Qt::LeftButton);
    EXPECT_EQ(options->currentSoundPage(), 0);
    EXPECT_EQ(soundPageUnderPointer(), 0);
    options->Option5[1]->setChecked(true);
    EXPECT_EQ(soundPageUnderPointer(), 1);
    EXPECT_EQ(options->currentPage(), 4) << "the page stays";
}

TEST_F(OptionPages, WindowFrameCaptionSizeAndColour) {
    frmOption& o = *options;
    EXPECT_EQ(o.windowTitle(), "オプション");
    EXPECT_EQ(o.size(), QSize(638, 374));
    EXPECT_EQ(o.minimumSize(), o.maximumSize()) << "fixed size";
    const Qt::WindowFlags f = o.windowFlags();
    EXPECT_FALSE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowTitleHint);
    // All three channels are C0, so the comparison holds whichever order the colour value packs
    // them in.
    EXPECT_EQ(fromQColor(o.palette().color(QPalette::Window)), 0x00C0C0C0u);
    EXPECT_TRUE(o.autoFillBackground());
    // Closing must not delete the window: it is shown again after OK, and the fixture still owns
    // it.
    EXPECT_FALSE(o.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(o.Command4->text(), "OK");
}

TEST_F(OptionPages, EscapeDoesNotHide) {
    // A plain QDialog rejects and hides on Escape. This one has to stay until OK is pressed, which
    // the second half checks.
    QTest::keyClick(options.get(), Qt::Key_Escape);
    EXPECT_TRUE(options->isVisible());
    QTest::mouseClick(options->Command4, Qt::LeftButton);
    EXPECT_FALSE(options->isVisible());
}

// The window has no default button: Enter in a text box or on a check box does nothing (it
// neither turns the page nor presses a button), while Enter on a focused button presses it.
TEST_F(OptionPages, EnterPressesOnlyTheFocusedButton) {
    frmOption& o = *options;
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them.
    for (QPushButton* b : o.findChildren<QPushButton*>())
        EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
    QTest::mouseClick(o.Option1[4], Qt::LeftButton);
    QTest::mouseClick(o.txtSelectSound[0], Qt::LeftButton);
    QTest::keyClicks(o.txtSelectSound[0], "chime.wav");
    // Key_Return is the main key and Key_Enter the one on the number pad. Qt reports them
    // separately, so both are tried.
    QTest::keyClick(o.txtSelectSound[0], Qt::Key_Return);
    QTest::keyClick(o.txtSelectSound[0], Qt::Key_Enter);
    EXPECT_EQ(o.currentPage(), 4);
    EXPECT_TRUE(o.isVisible());
    EXPECT_EQ(o.txtSelectSound[0]->text(), "chime.wav");
    EXPECT_FALSE(QApplication::activeModalWidget());

    QTest::mouseClick(o.Option1[2], Qt::LeftButton);
    // The click goes near the left edge, on the box itself. The middle of a wide check box can lie
    // beyond its text, where a click does not toggle it.
    QTest::mouseClick(o.Check3[0], Qt::LeftButton, {}, QPoint(8, o.Check3[0]->height() / 2));
    QTest::keyClick(o.Check3[0], Qt::Key_Return);
    EXPECT_EQ(o.currentPage(), 2);
    EXPECT_TRUE(o.Check3[0]->isChecked());

    o.Option1[0]->setFocus();
    QTest::keyClick(o.Option1[0], Qt::Key_Return);
    EXPECT_EQ(o.currentPage(), 2) << "Enter does not choose a page";

    o.Command4->setFocus();
    QTest::keyClick(o.Command4, Qt::Key_Return);
    EXPECT_FALSE(o.isVisible()) << "Enter on OK presses it";
}

TEST_F(OptionPages, OkEndsAModalRun) {
    // Neither Accepted (1) nor Rejected (0), so the value checked later can only come from exec.
    int result = -1;
    // Modality takes effect when a window is shown, so the window already on screen is hidden
    // before exec shows it again.
    options->hide();
    // exec does not return until the window closes, so the clicks are queued beforehand and run
    // inside its event loop. With the window as context, the timer is dropped if the window goes
    // first.
    QTimer::singleShot(20, options.get(), [this] {
        QTest::mouseClick(options->Option1[2], Qt::LeftButton);
        QTest::mouseClick(options->Command4, Qt::LeftButton);
    });
    result = options->exec();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(options->currentPage(), 2);
}

} // namespace
