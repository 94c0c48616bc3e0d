// The console window, its layout and the two entry panels.

#include "ConsoleFixture.h"
#include "console/VersionText.h"
#include "console/frmCtl_layout.h"
#include "options/frmOptionLayout.h"
#include "ticket/TicketPlugin.h"
#include "widgets/FormControls.h"
#include "widgets/FormLayout.h"
#include "widgets/K_Degit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>

namespace {

using Console = ConsoleFixture;

// The entry panel a point of the console shows, by what lies under it: 0 lists, 1 ten-key.
int panelInFront(frmCtl* console) {
    // childAt returns the topmost visible child at the point, so the answer follows what the
    // operator sees and not the order in which the panels were made.
    const QPoint probe(60, 80); // inside both panels, over a key and over a list
    QWidget* w = console->childAt(probe);
    // Both tests are needed: isAncestorOf is false for the widget itself, and the probe may hit
    // either the bare panel or a control on it. -1 means that neither panel lies there.
    if (w && (w == console->Frame1[0] || console->Frame1[0]->isAncestorOf(w)))
        return 0;
    if (w && (w == console->Frame1[1] || console->Frame1[1]->isAncestorOf(w)))
        return 1;
    return -1;
}

void clickKey(frmCtl* console, int k) {
    // The event goes straight to the button, so a key can be pressed even while the list panel
    // covers it. The point (15, 13) lies well inside the rounded region of the key.
    QTest::mouseClick(console->CommandButton1[k], Qt::LeftButton, {}, QPoint(15, 13));
}

// Keys as written on the pad: digits, 'R' for 系統, 'S' for 区間.
void clickKeys(frmCtl* console, const char* keys) {
    for (const char* k = keys; *k; ++k)
        clickKey(console, *k == 'R' ? 10 : *k == 'S' ? 11 : *k - '0');
}

} // namespace

TEST_F(Console, WindowIsAFixedBlackToolWindow) {
    EXPECT_EQ(console->windowTitle(), QStringLiteral("集中操作盤"));
    const Qt::WindowFlags f = console->windowFlags();
    // The mask separates the window type from the hint flags. A plain bit test would not do, since
    // Qt::Tool shares bits with other window types such as Qt::Dialog.
    EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(console->size(), QSize(353, 173));
    // Equal minimum and maximum sizes are what keeps the operator from resizing the window.
    EXPECT_EQ(console->minimumSize(), console->maximumSize());
    EXPECT_EQ(console->palette().color(QPalette::Window), QColor(0, 0, 0));
    // The signal is emitted directly, in place of opening the dialog itself, so this checks the
    // connection from the board to the console.
    emit board->cellDialogOpen(true);
    EXPECT_FALSE(console->isEnabled()) << "the board's cell dialog locks its console";
    emit board->cellDialogOpen(false);
    EXPECT_TRUE(console->isEnabled());
}

TEST_F(Console, LoadStepsCaptionTheBoard) {
    EXPECT_EQ(board->windowTitle(), QStringLiteral("ルミナケーション - 型番:") + programBaseName());
    // Fixes the value used in the line above, which would also hold if the name were empty on both
    // sides.
    EXPECT_EQ(programBaseName(), QStringLiteral("test_console_window"));
}

TEST_F(Console, PlacedAtTheScreensBottomRight) {
    showConsole();
    console->placeAtBottomRight();
    const QRect screen = console->screen()->geometry();
    // right() and bottom() name the last pixel inside a rectangle, so equality means that the
    // frame touches the screen edge without crossing it. The frame, not the client area, is what
    // has to fit.
    EXPECT_EQ(console->frameGeometry().right(), screen.right());
    EXPECT_EQ(console->frameGeometry().bottom(), screen.bottom());
}

TEST_F(Console, EveryControlSitsWhereItsRowSays) {
    // The expectations come from the layout table itself, so a new row is covered without a change
    // here. Positions are relative to the parent; a row without a parent sits directly on the
    // console.
    for (const formlayout::ControlDef& def : consolelayout::controls()) {
        auto* w = console->findChild<QWidget*>(QString::fromUtf8(def.name));
        ASSERT_NE(w, nullptr) << def.name;
        const formlayout::PixelRect r = formlayout::pixelRect(def);
        EXPECT_EQ(w->geometry(), QRect(r.x, r.y, r.w, r.h)) << def.name;
        const QString parent = def.parent ? QString::fromUtf8(def.parent) : QString();
        if (parent.isEmpty())
            EXPECT_EQ(w->parentWidget(), console) << def.name;
        else
            EXPECT_EQ(w->parentWidget()->objectName(), parent) << def.name;
    }
    // Spot checks against the layout in pixels.
    EXPECT_EQ(console->Frame1[0]->geometry(), QRect(2, -4, 133, 175));
    // These numbers are written out because the loop above converts units with the layout's own
    // function: an error in that conversion could shift both sides alike and go unnoticed there.
    EXPECT_EQ(console->Frame1[1]->geometry(), console->Frame1[0]->geometry());
    EXPECT_EQ(console->CommandButton1[0]->geometry(), QRect(22, 121, 30, 27));
    EXPECT_EQ(console->HScroll1[0]->geometry(), QRect(8, 27, 96, 12));
}

// What a screen reader says for each control of the console and of the options window: the
// name its row gives, else its caption, and never the object name the code knows it by.
TEST_F(Console, AccessibleNamesSayWhatEachControlIs) {
    struct Layout {
        QWidget* window;
        std::vector<formlayout::ControlDef> rows;
    };
    // The options window starts with the preview's row, which is added by hand here; its window
    // table and page tables follow below.
    Layout layouts[] = {{console, {}}, {options, {optionlayout::kDegitPreview}}};
    for (const formlayout::ControlDef& row : consolelayout::controls())
        layouts[0].rows.push_back(row);
    for (const formlayout::ControlDef& row : optionlayout::windowTable())
        layouts[1].rows.push_back(row);
    for (int page = 0; page < optionlayout::kPageCount; ++page) {
        for (const formlayout::ControlDef& row : optionlayout::pageTable(page))
            layouts[1].rows.push_back(row);
    }
    for (const Layout& layout : layouts) {
        QSet<QString> given; // the names that rows give are each given once in a window
        for (const formlayout::ControlDef& row : layout.rows) {
            SCOPED_TRACE(row.name);
            auto* w = layout.window->findChild<QWidget*>(QString::fromUtf8(row.name));
            ASSERT_NE(w, nullptr);
            const QString said = w->accessibleName();
            EXPECT_FALSE(said.isEmpty());
            const QString caption = row.caption ? QString::fromUtf8(row.caption) : QString();
            // A row counts as named through its own accessible text or, failing that, through a
            // caption that is not empty.
            const bool named = row.accessible || !caption.isEmpty();
            EXPECT_TRUE(named) << "every row of these windows says what its control is";
            if (named) {
                EXPECT_NE(said, w->objectName());
            }
            // Uniqueness is asked of the names that rows give explicitly. Names taken from
            // captions are left out of the set, so captions may repeat within a window.
            if (row.accessible) {
                EXPECT_EQ(said, QString::fromUtf8(row.accessible));
                EXPECT_FALSE(given.contains(said)) << qPrintable(said);
                given.insert(said);
            }
        }
    }
    // Literal texts for a sample of controls, independent of the tables. The digit lists count
    // from 0 in code but from 1 in speech: List2[4] is announced as the fifth digit.
    struct Case {
        QWidget* control;
        const char* said;
    } cases[] = {
        {console->CommandButton1[7], "7"},
        {console->CommandButton1[10], "系統"},
        {console->Command1[1], "リセット"},
        {console->Command2[1], "データ送り"},
        {console->Check1, "表示消去"},
        {console->Option4[0], "OFF"},
        {console->List2[0], "系統 1桁目"},
        {console->List2[4], "系統 5桁目"},
        {console->List3[2], "区間 3桁目"},
        {console->HScroll1[0], "ｽｸﾛｰﾙ速度"},
        {console->HScroll1[1], "ｽｸﾛｰﾙ間隔"},
        {console->Check4, "整理券プレビューの開閉"},
        {options->Text2[1], "放送用データのフォルダー"},
        {options->Command3[0], "運賃データのフォルダーを選択"},
        {options->Command8[2], "デジタル部品の発光時の文字色"},
        {options->Command9[2], "「次は」の文字色"},
        {options->txtSelectSound[10], "送り・戻し時「3」の場合のサウンド"},
        {options->K_Degit1, "デジタル部品のプレビュー"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.control->accessibleName(), QString::fromUtf8(c.said))
            << qPrintable(c.control->objectName());
    // The arrow of the preview opener turns; its name stays.
    console->Check4->setChecked(true);
    EXPECT_EQ(console->Check4->accessibleName(), QStringLiteral("整理券プレビューの開閉"));
}

TEST_F(Console, RouteListsShowOnlyTheirLeftStrip) {
    showConsole();
    QWidget* panel = console->Frame1[0];
    for (int i = 0; i < 5; ++i) {
        QListWidget* list = console->List2[i];
        EXPECT_EQ(list->width(), 31);
        // 195 units = 13 pixels of each list show; the next control to the right covers the rest.
        QWidget* next = i < 4 ? static_cast<QWidget*>(console->List2[i + 1]) : console->Picture1;
        EXPECT_EQ(next->x() - list->x(), 13) << i;
        const int y = list->y() + list->height() / 2;
        // A hit on a list returns its viewport, hence the step to the parent. Offset 6 lies inside
        // the 13 visible pixels.
        EXPECT_EQ(panel->childAt(list->x() + 6, y)->parentWidget(), list) << i;
        // Offset 20 is past the 13 visible pixels but still within the list's width of 31, so
        // without the overlap this list would be hit. The hit may be the neighbour itself or a
        // child such as its viewport.
        QWidget* covering = panel->childAt(list->x() + 20, y);
        EXPECT_TRUE(covering == next || next->isAncestorOf(covering)) << i;
    }
    for (QListWidget* list : console->List3) {
        QWidget* at = panel->childAt(list->geometry().center());
        EXPECT_TRUE(list->isAncestorOf(at)) << "section lists lie uncovered";
    }
}

TEST_F(Console, DigitListsHoldZeroToNineWithNothingChosen) {
    std::vector<QListWidget*> lists(console->List2.begin(), console->List2.end());
    lists.insert(lists.end(), console->List3.begin(), console->List3.end());
    for (QListWidget* list : lists) {
        ASSERT_EQ(list->count(), 10);
        // Row number and digit are the same, which other tests rely on when they choose a digit
        // with setCurrentRow.
        for (int d = 0; d < 10; ++d)
            EXPECT_EQ(list->item(d)->text(), QString::number(d));
        EXPECT_TRUE(list->selectedItems().isEmpty());
        EXPECT_EQ(list->height(), 21); // one entry high
        EXPECT_EQ(list->font().family(), QStringLiteral("IPAGothic"));
        EXPECT_EQ(list->font().pixelSize(), 17);
    }
}

TEST_F(Console, ControlsStartAsLaidOut) {
    // The element type is spelled out because the controls are of different classes, from which a
    // bare braced list could not deduce one type.
    for (QWidget* w : std::initializer_list<QWidget*>{
             console->Command2[0], console->Command2[1], console->Check1, console->grpK_Tape,
             console->cmdTapeBack, console->cmdTapeNext, console->cmdTapeStop, console->cmdTapeSet})
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    for (QWidget* w : std::initializer_list<QWidget*>{
             console->Frame1[0], console->Frame1[1], console->Command1[0], console->Command1[1],
             console->Frame6, console->Check2, console->Command4, console->Command8,
             console->Check4, console->Option4[0], console->Option4[1], console->Option4[2]})
        EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
    EXPECT_EQ(console->grpK_Tape->title(), QStringLiteral("音合使用不可"));
    EXPECT_EQ(console->Command2[0]->text(), QStringLiteral("データ戻し"));
    EXPECT_EQ(console->Command2[1]->text(), QStringLiteral("データ送り"));
    EXPECT_EQ(console->Check1->text(), QStringLiteral("表示消去"));
    EXPECT_TRUE(console->Option4[0]->isChecked());
    EXPECT_FALSE(console->Option4[1]->isChecked());
    EXPECT_FALSE(console->Check1->isChecked());
    EXPECT_TRUE(console->Check1->isCheckable());
    EXPECT_FALSE(console->Check2->isChecked());
    EXPECT_EQ(console->Check4->text(), QStringLiteral(">>"));
    EXPECT_EQ(console->Check4->toolTip(), QStringLiteral("整理券プレビューを開きます"));
    EXPECT_FALSE(console->Check4->isChecked());
    EXPECT_FALSE(console->Combo1->isEditable());
    // An index of -1 means that no entry is chosen.
    EXPECT_EQ(console->Combo1->currentIndex(), -1);
    EXPECT_EQ(console->MnuHideCopy->text(), QStringLiteral("コピー(&C)"));
    // The preview lies beyond the right edge until it is opened.
    for (QWidget* w : std::initializer_list<QWidget*>{console->Label4, console->picSeirikenPrev,
                                                      console->Combo1})
        EXPECT_GE(w->x(), console->width()) << qPrintable(w->objectName());
    // The opener has to lie inside the narrow window, or the operator could not reach it while the
    // preview is closed.
    EXPECT_LE(console->Check4->geometry().right(), console->width() - 1);
    EXPECT_TRUE(console->Label2[0]->text().isEmpty());
    EXPECT_TRUE(console->Label2[2]->text().isEmpty());
    // Mode 0 sends digits to the section display, so digits typed before any function key end up
    // there.
    EXPECT_EQ(console->TenKeyMode, 0);
}

TEST_F(Console, ColoursAndFontsOfTheKeys) {
    for (int k = 0; k <= 9; ++k) {
        QPushButton* key = console->CommandButton1[k];
        EXPECT_EQ(key->text(), QString::number(k));
        EXPECT_EQ(key->palette().color(QPalette::Button), QColor(224, 224, 224)) << k;
        EXPECT_EQ(key->font().family(), QStringLiteral("IPAPGothic"));
        EXPECT_EQ(key->font().pixelSize(), 21);
        EXPECT_TRUE(key->font().bold());
    }
    // The two function keys, 系統 and 区間, differ from the digits in colour, size and weight, so the
    // loop above stops at 9.
    for (int k : {10, 11}) {
        QPushButton* key = console->CommandButton1[k];
        EXPECT_EQ(key->palette().color(QPalette::Button), QColor(255, 255, 0)) << k;
        EXPECT_EQ(key->font().pixelSize(), 11);
        EXPECT_FALSE(key->font().bold());
    }
    EXPECT_EQ(console->CommandButton1[10]->text(), QStringLiteral("系統"));
    EXPECT_EQ(console->CommandButton1[11]->text(), QStringLiteral("区間"));
    EXPECT_EQ(console->Label2[0]->palette().color(QPalette::WindowText), QColor(255, 128, 0));
    // The alignment is a set of flags that may also hold a vertical part, so the one bit is tested
    // instead of comparing the whole value.
    EXPECT_TRUE(console->Label2[0]->alignment() & Qt::AlignRight);
    EXPECT_EQ(console->Command2[1]->palette().color(QPalette::Button), QColor(255, 255, 0));
    EXPECT_EQ(console->cmdTapeNext->palette().color(QPalette::Button), QColor(0, 192, 0));
    EXPECT_EQ(console->Option4[1]->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_EQ(console->Option4[2]->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    EXPECT_EQ(console->Label1[0]->palette().color(QPalette::WindowText), QColor(255, 192, 128));
}

TEST_F(Console, KeyRegionsAreRounded) {
    for (int k = 0; k < 12; ++k) {
        const QRegion mask = console->CommandButton1[k]->mask();
        ASSERT_FALSE(mask.isEmpty()) << k;
        // The region of (2, 2)-(28, 25) as the window system builds it: one pixel short of
        // the right and bottom coordinates, so columns 2..26 and rows 2..23.
        EXPECT_EQ(mask.boundingRect(), QRect(2, 2, 25, 22)) << k;
        // The bounding box alone would also fit a plain rectangle; the missing corner pixels show
        // that the region is rounded.
        for (QPoint corner : {QPoint(2, 2), QPoint(26, 2), QPoint(2, 23), QPoint(26, 23)})
            EXPECT_FALSE(mask.contains(corner))
                << k << " corner " << corner.x() << "," << corner.y();
        // The direct neighbours of the top left and bottom right corners belong to the key, so the
        // rounding takes no more than the corner pixel there. The last point is the one that
        // clickKey uses.
        for (QPoint inside :
             {QPoint(3, 2), QPoint(2, 3), QPoint(25, 23), QPoint(26, 22), QPoint(15, 13)})
            EXPECT_TRUE(mask.contains(inside)) << k << " " << inside.x() << "," << inside.y();
        // One point just beyond each side: columns 1 and 27, rows 1 and 24.
        for (QPoint outside : {QPoint(1, 10), QPoint(27, 10), QPoint(10, 1), QPoint(10, 24)})
            EXPECT_FALSE(mask.contains(outside)) << k;
    }
}

TEST_F(Console, TenKeySequencesFillTheDisplays) {
    showConsole();
    struct Case {
        const char* keys;
        const char* route;
        const char* section;
    } cases[] = {
        {"1234", "", "123"},         // right after start: the section display; the 4th is ignored
        {"R000123", "00012", "123"}, // the sixth digit is ignored
        {"R", "", "123"},            // clears the route only
        {"S", "", ""},
        {"S7R42", "42", "7"},
    };
    // All rows run on the same console, so each one starts from the displays the previous row
    // left: "R000123" still shows section "123" from the first row. The counter runs along too and
    // ends at 4 + 7 + 1 + 1 + 4 = 17.
    size_t expectedSounds = 0;
    for (const Case& c : cases) {
        clickKeys(console, c.keys);
        expectedSounds += strlen(c.keys);
        EXPECT_EQ(console->Label2[0]->text(), QString::fromLatin1(c.route)) << c.keys;
        EXPECT_EQ(console->Label2[2]->text(), QString::fromLatin1(c.section)) << c.keys;
    }
    // Every key sounds, also one that was ignored, with the route-entry sound.
    ASSERT_EQ(sounds().size(), expectedSounds);
    for (int s : sounds())
        EXPECT_EQ(s, kRouteEntrySound);
    // The last row ends with R42, so digits still go to the route.
    EXPECT_EQ(console->TenKeyMode, -1);
}

TEST_F(Console, ListClicksPlayTheirOwnSounds) {
    showConsole();
    // The list is one entry high, so the item is scrolled into view before its rectangle is taken;
    // otherwise the click could land outside the viewport. The event goes to the viewport, where a
    // list receives its mouse input.
    auto clickItem = [](QListWidget* list) {
        list->scrollToItem(list->item(0));
        const QRect r = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(3, r.center().y()));
    };
    clickItem(console->List2[2]);
    clickItem(console->List3[1]);
    // Comparing whole vectors checks the order of the sounds and also that no extra sound was
    // played.
    EXPECT_EQ(sounds(), (std::vector<int>{kRouteEntrySound, kSectionEntrySound}));
    EXPECT_EQ(console->List2[2]->selectedItems().size(), 1);
    // A position written by code plays nothing.
    console->List2[0]->setCurrentRow(4);
    console->List3[0]->setCurrentRow(2);
    // The count is still that of the two clicks. This matters when stored positions are written
    // back, which must stay silent.
    EXPECT_EQ(sounds().size(), 2u);
}

TEST_F(Console, DoubleClickSwitchesPanelsAndKeepsEntries) {
    showConsole();
    ASSERT_EQ(panelInFront(console), 0) << "the list panel is in front at the first start";
    // EntryMode runs opposite to panelInFront: it is 1 with the lists in front and 0 with the
    // ten-key. It equals the index of the panel whose double click led to the present state.
    EXPECT_EQ(console->EntryMode, 1);
    console->List2[4]->setCurrentRow(7);
    // The ten-key panel is still covered at this point. The keys work all the same, because the
    // clicks are sent to the buttons directly.
    clickKeys(console, "R12S3");

    const QPoint background(3, 140); // a point of both panels with no control on it
    // If a layout change puts a control on this point, the test stops here with a clear cause
    // instead of failing later as a switch that did not happen.
    ASSERT_EQ(console->Frame1[0]->childAt(background), nullptr);
    ASSERT_EQ(console->Frame1[1]->childAt(background), nullptr);

    QTest::mouseDClick(console->Frame1[0], Qt::LeftButton, {}, background);
    EXPECT_EQ(panelInFront(console), 1);
    EXPECT_EQ(console->EntryMode, 0);

    QTest::mouseDClick(console->Frame1[1], Qt::LeftButton, {}, background);
    EXPECT_EQ(panelInFront(console), 0);
    EXPECT_EQ(console->EntryMode, 1);

    EXPECT_EQ(console->List2[4]->currentRow(), 7);
    EXPECT_EQ(console->Label2[0]->text(), QStringLiteral("12"));
    EXPECT_EQ(console->Label2[2]->text(), QStringLiteral("3"));
}

TEST_F(Console, DoubleClickOnAControlIsNoSwitch) {
    showConsole();
    // On a label of the list panel: the label passes the event on, but it is no background.
    QTest::mouseDClick(console->Label5, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(panelInFront(console), 0);
    EXPECT_EQ(console->EntryMode, 1);
    // Calls the switch directly with the list panel's index, so that the ten-key panel is in front
    // for the second half.
    console->Frame1_DblClick(0);
    ASSERT_EQ(panelInFront(console), 1);
    QTest::mouseDClick(console->Label9, Qt::LeftButton, {}, QPoint(50, 10));
    QTest::mouseDClick(console->CommandButton1[5], Qt::LeftButton, {}, QPoint(15, 13));
    EXPECT_EQ(panelInFront(console), 1);
    EXPECT_EQ(console->EntryMode, 0);
}

TEST_F(Console, ScrollValuesShowWholeInsideTheirBorders) {
    showConsole();
    for (QLabel* value : console->Label1) {
        value->setText(QStringLiteral("2000"));
        const QImage shot = value->grab().toImage();
        // contentsRect leaves out the border, whose pixels would otherwise be counted as part of
        // the digits.
        const QRect inside = value->contentsRect();
        int top = -1, bottom = -1;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                // The background is black, so a pixel of another colour belongs to a digit. The
                // first such row becomes top, and bottom moves on to the last one.
                if (shot.pixelColor(x, y) != QColor(0, 0, 0)) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
            }
        }
        SCOPED_TRACE(value->objectName().toStdString());
        // top stays -1 when no pixel was found, and the comparisons below would then say nothing
        // about the digits.
        ASSERT_GE(top, 0) << "the value is drawn";
        // A clear row above and below the digits: nothing is cut off by the border.
        EXPECT_GT(top, inside.top());
        EXPECT_LT(bottom, inside.bottom());
    }
}

TEST_F(Console, DisabledPanelDoesNotSwitch) {
    showConsole();
    const QPoint background(3, 140);
    // The first argument starts or ends the clearing of the display, which disables the entry
    // panels while it lasts.
    console->setDisplayCleared(true, false);
    ASSERT_FALSE(console->Frame1[0]->isEnabled());
    QTest::mouseDClick(console->Frame1[0], Qt::LeftButton, {}, background);
    // The direct call must be refused as well: Qt keeps mouse events from a disabled widget, but a
    // call from code does not pass through that check.
    console->Frame1_DblClick(0);
    EXPECT_EQ(panelInFront(console), 0);
    EXPECT_EQ(console->EntryMode, 1) << "the stored panel choice is kept";
    console->setDisplayCleared(false, false);
    // The same double click succeeds once the clearing is over, which shows that the disabled
    // state was what blocked it before.
    QTest::mouseDClick(console->Frame1[0], Qt::LeftButton, {}, background);
    EXPECT_EQ(panelInFront(console), 1);
}

// The digit a one-entry-high list shows at its top.
QString shownDigit(QListWidget* list) {
    // Reads what is visible at the top of the viewport, independent of the selection, so that
    // tests can compare the digit shown with the digit chosen. An empty string means that no entry
    // lies there.
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    return top.isValid() ? top.data().toString() : QString();
}

void turnWheel(QListWidget* list, int notches) {
    QWidget* vp = list->viewport();
    const QPointF at(3, 3);
    // Qt counts 120 units of angle for one notch, positive when the wheel turns away from the
    // user. Several notches travel in a single event: 3 becomes one event of 360.
    QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &e);
}

TEST_F(Console, WheelOnADigitListChoosesTheDigitItShows) {
    showConsole();
    QListWidget* section = console->List3[2];
    turnWheel(section, -1); // towards the user: the next digit
    turnWheel(section, -1);
    turnWheel(section, -1);
    turnWheel(section, 1);
    EXPECT_EQ(shownDigit(section), QStringLiteral("2"));
    // Three notches down from 0 lead to 3, and one up leads back to 2. Lists with nothing chosen
    // add nothing to the entry, so this digit stands alone.
    EXPECT_EQ(console->entry(0).section, QStringLiteral("2"));
    // At either end the list stays on its last digit.
    QListWidget* route = console->List2[0];
    // The list already shows 0 and has nothing chosen. Turning further up cannot move it, yet it
    // makes 0 the chosen digit.
    turnWheel(route, 3);
    EXPECT_EQ(shownDigit(route), QStringLiteral("0"));
    EXPECT_EQ(console->entry(0).route, QStringLiteral("0"));
    // Nine notches reach the digit 9; the remaining three push against the end.
    for (int i = 0; i < 12; ++i)
        turnWheel(route, -1);
    EXPECT_EQ(shownDigit(route), QStringLiteral("9"));
    EXPECT_EQ(console->entry(0).route, QStringLiteral("9"));
    // Each notch sounds as a click on the list would.
    std::vector<int> expected(4, kSectionEntrySound);
    // The route list sounds 13 times because the count goes by events: the one event of three
    // notches and the twelve single ones. Those that could not move the list sound too.
    expected.insert(expected.end(), 13, kRouteEntrySound);
    EXPECT_EQ(sounds(), expected);
}

TEST_F(Console, KeysOnADigitListChooseItsDigitWithTheListsSound) {
    showConsole();
    console->Frame1_DblClick(1); // the list panel in front
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* digit; // the list's digit afterwards
        bool sounds;
    };
    // The steps build on each other: each starts from the digit that the step before it left, and
    // the first from the 0 shown in an untouched list.
    const Step steps[] = {
        {Qt::Key_Down, {}, "1", true}, // from the digit shown, 0
        {Qt::Key_Down, {}, "2", true},
        {Qt::Key_Up, {}, "1", true},
        {Qt::Key_7, {}, "7", true},
        {Qt::Key_7, {}, "7", true}, // the same digit again sounds, as a click on it does
        {Qt::Key_3, Qt::KeypadModifier, "3", true},
        {Qt::Key_9, {}, "9", true},
        {Qt::Key_Down, {}, "9", true}, // at the end: stays, and sounds as the wheel does
        {Qt::Key_5, Qt::ControlModifier, "9", false},
        {Qt::Key_A, {}, "9", false},
    };
    for (const bool route : {true, false}) {
        QListWidget* list = route ? console->List2[1] : console->List3[0];
        const int sound = route ? kRouteEntrySound : kSectionEntrySound;
        list->setFocus();
        // Both passes share one recording, so it is emptied to match the fresh list of expected
        // sounds.
        app->sound.requests.clear();
        std::vector<int> expected;
        for (const Step& s : steps) {
            QTest::keyClick(list, s.key, s.modifiers);
            SCOPED_TRACE(std::string(route ? "route " : "section ") + s.digit);
            // A fatal check, because front() on an empty selection would be undefined.
            ASSERT_EQ(list->selectedItems().size(), 1);
            EXPECT_EQ(list->selectedItems().front()->text(), QString::fromLatin1(s.digit));
            EXPECT_EQ(shownDigit(list), QString::fromLatin1(s.digit));
            if (s.sounds)
                expected.push_back(sound);
            // Compared after every step, so a key that should be silent is caught at once and not
            // only by the total at the end.
            EXPECT_EQ(sounds(), expected);
        }
    }
    EXPECT_EQ(console->entry(0).route, QStringLiteral("9"));
    EXPECT_EQ(console->entry(0).section, QStringLiteral("9"));
}

TEST_F(Console, StoredEntryModeRestoresThePanel) {
    // Restoring the console's state runs the switch with the stored index.
    console->Frame1_DblClick(0);
    EXPECT_EQ(console->EntryMode, 0);
    showConsole();
    EXPECT_EQ(panelInFront(console), 1);
    console->Frame1_DblClick(1);
    EXPECT_EQ(panelInFront(console), 0);
    // An index without a panel leaves both the stored mode and the panel in front as they were.
    console->Frame1_DblClick(5); // no such panel
    EXPECT_EQ(console->EntryMode, 1);
    EXPECT_EQ(panelInFront(console), 0);
}

// The wider console stays within the available area: at the corner it keeps the corner; near
// the right edge it moves left for the preview and back when the preview closes.
TEST_F(Console, ThePreviewOpensWithinTheAvailableArea) {
    const QRect area(0, 0, 800, 600);
    // A fixed area of 800 x 600 replaces that of the real screen, so the positions do not depend
    // on where the test runs. The lambda holds its own copy of the rectangle.
    console->setAvailableAreaSource([area] { return area; });
    showConsole();
    console->placeAtBottomRight();
    // Taken while the console is narrow, to compare with after the preview has been opened and
    // closed.
    const QPoint corner = console->frameGeometry().topLeft();
    console->Check4->setChecked(true);
    EXPECT_TRUE(area.contains(console->frameGeometry())) << "at the corner, the preview too";
    // The lower right corner stays put, so the extra width grows to the left.
    EXPECT_EQ(console->frameGeometry().bottomRight(), area.bottomRight());
    console->Check4->setChecked(false);
    EXPECT_EQ(console->frameGeometry().topLeft(), corner);
}

TEST_F(Console, ThePreviewMovesAConsoleNearTheRightEdgeLeftAndBack) {
    const QRect area(0, 0, 800, 600);
    console->setAvailableAreaSource([area] { return area; });
    showConsole();
    // This puts the left side at 427. With its open width of 594 the console would reach 1021, far
    // beyond 800, so it has to move when the preview opens.
    const QPoint placed(800 - 353 - 20, 100); // not the corner: placed by the operator
    console->move(placed);
    console->Check4->setChecked(true);
    EXPECT_TRUE(area.contains(console->frameGeometry()));
    EXPECT_EQ(console->frameGeometry().right(), area.right());
    console->Check4->setChecked(false);
    // The place to return to is the operator's own position, not one worked out from the right
    // edge.
    EXPECT_EQ(console->pos(), placed) << "back where it was";

    // From 30 the open console reaches about 624, which fits into 800, so there is no reason to
    // move it.
    const QPoint left(30, 100); // far from the edge: no move at all
    console->move(left);
    console->Check4->setChecked(true);
    EXPECT_EQ(console->pos(), left);
    console->Check4->setChecked(false);
    EXPECT_EQ(console->pos(), left);
}

TEST_F(Console, PreviewOpenerWidensAndNarrowsTheConsole) {
    showConsole();
    // Outer widths 9000 and 5385 units; the client keeps the 90 units of the frame fewer.
    const int frame = formlayout::px(consolelayout::kOuterWidthClosedTwips) -
                      formlayout::px(consolelayout::kWidthTwips);
    // In pixels: 9000 units are 600 and 5385 units are 359. The closed client is 353 wide, so the
    // frame takes 6, and 600 - 6 leaves 594 for the open client.
    const int openWidth = formlayout::px(consolelayout::kOuterWidthOpenTwips) - frame;
    ASSERT_EQ(openWidth, 594);
    QTest::mouseClick(console->Check4, Qt::LeftButton);
    ASSERT_TRUE(console->Check4->isChecked());
    EXPECT_EQ(console->size(), QSize(openWidth, 173));
    // The limits have to move along with the size, or the window would either refuse the new width
    // or become resizable.
    EXPECT_EQ(console->minimumSize(), console->maximumSize());
    EXPECT_EQ(console->Check4->text(), QStringLiteral("<<"));
    EXPECT_EQ(console->Check4->toolTip(), QStringLiteral("整理券プレビューを隠します"));
    // The preview now lies inside the window.
    for (QWidget* w : std::initializer_list<QWidget*>{console->Label4, console->picSeirikenPrev,
                                                      console->Combo1})
        EXPECT_LE(w->geometry().right(), console->width() - 1) << qPrintable(w->objectName());

    QTest::mouseClick(console->Check4, Qt::LeftButton);
    EXPECT_FALSE(console->Check4->isChecked());
    EXPECT_EQ(console->size(), QSize(353, 173));
    EXPECT_EQ(console->Check4->text(), QStringLiteral(">>"));
    EXPECT_EQ(console->Check4->toolTip(), QStringLiteral("整理券プレビューを開きます"));

    // A state written by code (the stored one restored) opens it as a click does.
    console->Check4->setChecked(true);
    EXPECT_EQ(console->width(), openWidth);
    EXPECT_EQ(console->Check4->text(), QStringLiteral("<<"));
}

TEST_F(Console, RightClickOnThePreviewOffersTheCopy) {
    showConsole();
    console->Check4->setChecked(true);
    QWidget* pic = console->picSeirikenPrev;
    // Buttons other than the right one must not bring up the menu, neither on the press nor on the
    // release.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::MiddleButton}) {
        QTest::mousePress(pic, b, {}, QPoint(30, 20));
        QTest::mouseRelease(pic, b, {}, QPoint(30, 20));
        EXPECT_FALSE(console->MnuHide->isVisible()) << int(b);
    }
    // The menu is expected on the press alone. It has to open without waiting for a choice, since
    // a menu that ran its own event loop would keep this call from returning.
    QTest::mousePress(pic, Qt::RightButton, {}, QPoint(30, 20));
    ASSERT_TRUE(console->MnuHide->isVisible());
    EXPECT_EQ(console->MnuHide->actions().size(), 1);
    // The menu opens at the pointer, so the widget's coordinates are turned into screen
    // coordinates for the comparison.
    EXPECT_EQ(console->MnuHide->pos(), pic->mapToGlobal(QPoint(30, 20)));
    console->MnuHide->hide();
    // QTest remembers the buttons held down for the whole process: a right button left down
    // here would ride along with every later click of other tests.
    QTest::mouseRelease(pic, Qt::RightButton, {}, QPoint(30, 20));
}

// A ticket larger than the preview area is shown whole, scaled down without smoothing, and
// copied at its own size; a smaller one is shown as it is.
TEST_F(Console, ALargeTicketIsShownScaledDownAndCopiedWhole) {
    showConsole();
    EXPECT_EQ(console->picSeirikenPrev->size(),
              QSize(ticket::kPreviewAreaWidth, ticket::kPreviewAreaHeight))
        << "the layout's picture is the preview area";
    // Blocks of 2 x 2 pixels in black, white and red: halved without smoothing, each becomes
    // one pixel of its own colour, never a blend.
    QImage large(440, 186, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0)};
    // Pixels (0, 0) to (1, 1) get index 0, black; the block to the right gets 1, white; the block
    // below gets 2, red. Neighbouring blocks always differ in colour, so blending them would give
    // a colour outside the three.
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            large.setPixel(x, y, colours[(x / 2 + 2 * (y / 2)) % 3]);
    console->setTicketPictureSize(440, 186);
    EXPECT_EQ(console->ticketPictureSize(), QSize(440, 186)) << "the plug-in draws at its size";
    // Half of 440 x 186 in both directions, which is exactly the preview area. The size request
    // above keeps the full size while the label takes the reduced one.
    EXPECT_EQ(console->picSeirikenPrev->size(), QSize(220, 93));
    console->setTicketPicture(large);
    const QImage shown =
        console->picSeirikenPrev->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(220, 93));
    // Shown pixel (x, y) stands for the block at (2x, 2y), so the formula is the one above without
    // the halving.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), colours[(x + 2 * y) % 3]) << x << "," << y;
    console->MnuHideCopy->trigger();
    // The full picture comes back, so the copy is not made from the reduced one on display. Both
    // sides are brought to one format because QImage treats pictures of different formats as
    // unequal.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), large);

    QImage small(160, 93, QImage::Format_RGB32);
    small.fill(Qt::red);
    // A ticket smaller than the area is not enlarged: the label shrinks to 160 x 93 and the pixels
    // stay as drawn.
    console->setTicketPictureSize(160, 93);
    EXPECT_EQ(console->picSeirikenPrev->size(), QSize(160, 93));
    console->setTicketPicture(small);
    EXPECT_EQ(console->picSeirikenPrev->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              small);
}

TEST_F(Console, CopyPutsThePreviewPictureOnTheClipboard) {
    showConsole();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Puts foreign content on the clipboard first; without it the check for empty text below would
    // prove nothing.
    clipboard->setText(QStringLiteral("something else"));
    console->MnuHideCopy->trigger();
    const QImage copied = clipboard->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_TRUE(clipboard->text().isEmpty()) << "the clipboard is emptied first";
    // No ticket has been set in this test, so the label is drawn into a picture for comparison,
    // and the copy must look the same as what is on screen.
    const QImage shown = console->picSeirikenPrev->grab().toImage();
    EXPECT_EQ(copied.size(), QSize(220, 93));
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              shown.convertToFormat(QImage::Format_RGB32));
    // A preview without a ticket is copied as a white area, not as black or transparent.
    EXPECT_EQ(copied.pixelColor(5, 5), QColor(255, 255, 255));
}
