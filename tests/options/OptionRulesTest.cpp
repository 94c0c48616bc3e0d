// The enabling and showing rules of the options window, by click and written from code, and
// the initial state of its option controls.

#include "OptionsFixture.h"
#include "widgets/FormControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Rules are tried by click and by code because a settings file is loaded by writing to the
// controls. A rule tied to the click alone would leave the window wrong after loading.
class OptionRules : public OptionsFixture {
protected:
    // An ASSERT in a helper leaves the helper and not the test that called it. The window must be
    // exposed before the mouse click, and the index of the Option1 button is also the number of
    // its page.
    void showPage(int page) {
        options->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(options.get()));
        QTest::mouseClick(options->Option1[size_t(page)], Qt::LeftButton);
        ASSERT_EQ(options->currentPage(), page);
    }
    // Shown and usable as the operator sees it.
    bool live(QWidget* w) const { return w->isVisibleTo(options.get()) && w->isEnabled(); }
};

TEST_F(OptionRules, InitialStateSatisfiesTheRules) {
    frmOption& o = *options;
    EXPECT_TRUE(o.Check1->isChecked());
    EXPECT_TRUE(o.Frame3->isEnabled());
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(o.Check3[i]->isChecked()) << i;
        EXPECT_FALSE(o.Combo4[i]->isEnabled()) << i;
    }
    // Disabled because it depends on Check3[0], which starts clear; the other four boxes can be
    // used from the start.
    EXPECT_FALSE(o.Check3[4]->isEnabled());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(o.Check3[i]->isEnabled()) << i;
    EXPECT_TRUE(o.Option3[0]->isChecked());
    // The window has not been shown, so isVisible would be false for every widget. isHidden tells
    // whether the frame itself was hidden.
    for (QGroupBox* f : o.Frame6) {
        EXPECT_TRUE(f->isHidden());
        EXPECT_FALSE(f->isEnabled());
    }
    EXPECT_FALSE(o.chkUseSeiriPrev->isChecked());
    for (QGroupBox* f : {o.Frame10, o.Frame7}) {
        EXPECT_TRUE(f->isHidden());
        EXPECT_FALSE(f->isEnabled());
    }
}

TEST_F(OptionRules, InitialSelectionsAndValues) {
    frmOption& o = *options;
    // Several buttons of one array are on together, such as Option3[0], [7], [3] and [4]. The
    // array index does not make a group, so setting one of them must not be expected to clear the
    // rest.
    const std::pair<QAbstractButton*, const char*> selected[] = {
        {o.Option1[0], "Option1[0]"}, {o.Option3[0], "Option3[0]"}, {o.Option3[7], "Option3[7]"},
        {o.Option3[3], "Option3[3]"}, {o.Option3[4], "Option3[4]"}, {o.Option5[1], "Option5[1]"},
        {o.Option6[1], "Option6[1]"}, {o.Option2[0], "Option2[0]"}, {o.Option2[2], "Option2[2]"},
        {o.Option7[0], "Option7[0]"}, {o.Option4[0], "Option4[0]"},
    };
    for (const auto& [b, name] : selected)
        EXPECT_TRUE(b->isChecked()) << name;
    const std::pair<QAbstractButton*, const char*> clear[] = {
        {o.Option3[1], "Option3[1]"}, {o.Option3[6], "Option3[6]"}, {o.Option3[2], "Option3[2]"},
        {o.Option3[5], "Option3[5]"}, {o.Option5[0], "Option5[0]"}, {o.Option6[0], "Option6[0]"},
        {o.Option2[1], "Option2[1]"}, {o.Option2[3], "Option2[3]"}, {o.Option7[1], "Option7[1]"},
        {o.Option4[1], "Option4[1]"}, {o.Option4[2], "Option4[2]"}, {o.Check2, "Check2"},
        {o.Check4, "Check4"},         {o.Check5, "Check5"},
    };
    for (const auto& [b, name] : clear)
        EXPECT_FALSE(b->isChecked()) << name;

    const std::pair<ColorButton*, OleColor> colours[] = {
        {o.Command5[0], 0x00008000}, {o.Command5[1], 0x0000C000}, {o.Command5[2], 0x00C0FFC0},
        {o.Command8[0], 0x00808080}, {o.Command8[1], 0x00969696}, {o.Command8[2], 0x0072D2F8},
        {o.Command9[0], 0x00808080}, {o.Command9[1], 0x0000FFFF}, {o.Command9[2], 0x0000FFFF},
    };
    // The widget's object name is printed because the table holds pointers, which would say
    // nothing in a failure.
    for (const auto& [button, colour] : colours)
        EXPECT_EQ(button->faceColor(), colour) << button->objectName().toStdString();

    for (QLineEdit* t : {o.Text2[0], o.Text2[1], o.txtSelectPanel[0], o.txtSelectPanel[1],
                         o.txtSelectPanel[2], o.txtSeiriPlgDir})
        EXPECT_TRUE(t->text().isEmpty()) << t->objectName().toStdString();
    // Some entries of this array may be null and are passed over.
    for (QLineEdit* t : o.txtSelectSound) {
        if (t) {
            EXPECT_TRUE(t->text().isEmpty()) << t->objectName().toStdString();
        }
    }
}

// Disabling a frame disables its children in Qt, so a colour button and a list inside it are
// checked as well. The rule itself needs to touch nothing but the frame.
TEST_F(OptionRules, Check1GovernsFrame3ByClickAndByCode) {
    showPage(1);
    frmOption& o = *options;
    QTest::mouseClick(o.Check1, Qt::LeftButton);
    EXPECT_FALSE(o.Check1->isChecked());
    EXPECT_FALSE(o.Frame3->isEnabled());
    EXPECT_FALSE(o.Command5[0]->isEnabled()) << "the label colours go with the frame";
    EXPECT_FALSE(o.Combo2->isEnabled());
    QTest::mouseClick(o.Check1, Qt::LeftButton);
    EXPECT_TRUE(o.Frame3->isEnabled());
    EXPECT_TRUE(o.Command5[0]->isEnabled());

    // The same rule again without a mouse: setChecked must reach it as well as a click.
    o.Check1->setChecked(false);
    EXPECT_FALSE(o.Frame3->isEnabled());
    o.Check1->setChecked(true);
    EXPECT_TRUE(o.Frame3->isEnabled());
}

struct Check3Case {
    // Index into Check3 of the box that is switched.
    int box;
    std::vector<int> combos; // Combo4 indices governed
    bool countFromZero;      // Check3[4] governed
};

// Each round starts and ends with the boxes clear, so whatever is enabled in the middle comes from
// the one box under test. For box 3 that is Combo4[3] and [4], with Combo4[0] to [2] and Check3[4]
// still disabled.
TEST_F(OptionRules, EachCheck3GovernsExactlyItsLists) {
    showPage(2);
    frmOption& o = *options;
    const Check3Case cases[] = {
        {0, {0}, true},
        {1, {1}, false},
        {2, {2}, false},
        {3, {3, 4}, false},
    };
    for (const Check3Case& c : cases) {
        // The first pass clicks with the mouse, the second writes from code.
        for (int byCode = 0; byCode < 2; ++byCode) {
            SCOPED_TRACE(::testing::Message()
                         << "Check3[" << c.box << "] by " << (byCode ? "code" : "click"));
            QCheckBox* box = o.Check3[size_t(c.box)];
            // The click is aimed 8 pixels from the left edge, at the indicator. A check box
            // answers only over its indicator and label, so the middle of a wide box with a short
            // label could miss.
            if (byCode)
                box->setChecked(true);
            else
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            ASSERT_TRUE(box->isChecked());
            for (int k = 0; k < 5; ++k) {
                // All five lists are compared, not just the governed ones, so a box that enables a
                // list too many fails as well.
                const bool governed =
                    std::find(c.combos.begin(), c.combos.end(), k) != c.combos.end();
                EXPECT_EQ(o.Combo4[size_t(k)]->isEnabled(), governed) << "Combo4[" << k << "]";
            }
            EXPECT_EQ(o.Check3[4]->isEnabled(), c.countFromZero);

            // Gives the governed lists different values, 10 for Combo4[3] and 11 for Combo4[4], so
            // a swap would show. The lists need at least 12 entries for this.
            for (int k : c.combos)
                o.Combo4[size_t(k)]->setCurrentIndex(7 + k);
            if (byCode)
                box->setChecked(false);
            else
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            ASSERT_FALSE(box->isChecked());
            for (int k = 0; k < 5; ++k)
                EXPECT_FALSE(o.Combo4[size_t(k)]->isEnabled()) << "Combo4[" << k << "]";
            EXPECT_FALSE(o.Check3[4]->isEnabled());
            // Clearing the box disables the list but must not reset its choice, which comes back
            // when the box is checked again.
            for (int k : c.combos)
                EXPECT_EQ(o.Combo4[size_t(k)]->currentIndex(), 7 + k) << "value kept";
        }
    }
}

// Check3[4] can be used while Check3[0] is checked. Clearing Check3[0] takes away the use of it
// but not its own check mark.
TEST_F(OptionRules, CountFromZeroKeepsItsValueWhileDisabled) {
    frmOption& o = *options;
    o.Check3[0]->setChecked(true);
    o.Check3[4]->setChecked(true);
    o.Check3[0]->setChecked(false);
    EXPECT_FALSE(o.Check3[4]->isEnabled());
    EXPECT_TRUE(o.Check3[4]->isChecked());
    // Code can change a disabled box. The change must not enable Combo4[0], which follows
    // Check3[0] alone.
    o.Check3[4]->setChecked(false); // governs nothing on the window
    EXPECT_FALSE(o.Combo4[0]->isEnabled());
}

TEST_F(OptionRules, Option3ShowsPictureFramesByClickAndByCode) {
    showPage(1);
    frmOption& o = *options;
    // Written while the frames are still hidden, to be found unchanged after they have been shown
    // and hidden again.
    o.txtSelectPanel[1]->setText("/tmp/on1.bmp");
    QTest::mouseClick(o.Option3[1], Qt::LeftButton, {}, QPoint(6, o.Option3[1]->height() / 2));
    ASSERT_TRUE(o.Option3[1]->isChecked());
    for (QGroupBox* f : o.Frame6)
        EXPECT_TRUE(live(f)) << f->objectName().toStdString();

    // A choice inside a picture frame is a group of its own.
    QTest::mouseClick(o.Option3[6], Qt::LeftButton, {}, QPoint(6, o.Option3[6]->height() / 2));
    // Option3[6] and [7] exclude each other, while Option3[1], which shows the frames, stays on.
    // If they shared one group, this click would clear Option3[1] and hide the frame being used.
    EXPECT_TRUE(o.Option3[6]->isChecked());
    EXPECT_FALSE(o.Option3[7]->isChecked());
    EXPECT_TRUE(o.Option3[1]->isChecked());
    EXPECT_TRUE(o.Option3[3]->isChecked()) << "the other frames keep their choice";

    QTest::mouseClick(o.Option3[0], Qt::LeftButton, {}, QPoint(6, o.Option3[0]->height() / 2));
    for (QGroupBox* f : o.Frame6) {
        EXPECT_FALSE(f->isVisibleTo(options.get()));
        EXPECT_FALSE(f->isEnabled());
    }
    EXPECT_TRUE(o.Option3[6]->isChecked()) << "hidden choices keep their values";
    EXPECT_EQ(o.txtSelectPanel[1]->text(), "/tmp/on1.bmp");

    // Back through both states by code; the frames must be visible and enabled together, then
    // neither.
    o.Option3[1]->setChecked(true);
    for (QGroupBox* f : o.Frame6)
        EXPECT_TRUE(live(f));
    o.Option3[0]->setChecked(true);
    for (QGroupBox* f : o.Frame6)
        EXPECT_FALSE(live(f));
}

TEST_F(OptionRules, TicketPreviewShowsItsFramesByClickAndByCode) {
    showPage(5);
    frmOption& o = *options;
    QTest::mouseClick(o.chkUseSeiriPrev, Qt::LeftButton, {}, QPoint(8, 9));
    ASSERT_TRUE(o.chkUseSeiriPrev->isChecked());
    EXPECT_TRUE(live(o.Frame10));
    EXPECT_TRUE(live(o.Frame7));
    // Values are set while the frames are shown, then read back after the click that hides them.
    o.txtSeiriPlgDir->setText("/opt/plugins/a.4SP");
    o.Option4[2]->setChecked(true);
    QTest::mouseClick(o.chkUseSeiriPrev, Qt::LeftButton, {}, QPoint(8, 9));
    // Visibility and enabling are checked apart, because a frame that was merely hidden would
    // already count as not live.
    EXPECT_FALSE(o.Frame10->isVisibleTo(options.get()));
    EXPECT_FALSE(o.Frame7->isVisibleTo(options.get()));
    EXPECT_FALSE(o.Frame10->isEnabled());
    EXPECT_FALSE(o.Frame7->isEnabled());
    EXPECT_EQ(o.txtSeiriPlgDir->text(), "/opt/plugins/a.4SP");
    EXPECT_TRUE(o.Option4[2]->isChecked());

    o.chkUseSeiriPrev->setChecked(true);
    EXPECT_TRUE(live(o.Frame10));
    EXPECT_TRUE(live(o.Frame7));
    o.chkUseSeiriPrev->setChecked(false);
    EXPECT_FALSE(live(o.Frame10));
}

// Radio buttons are set by code with no page shown, since grouping does not depend on visibility.
// After a change in one group the choices in others are read again, which would catch two groups
// merged by a shared parent.
TEST_F(OptionRules, OptionGroupsOfTheSoundFramesAreSeparate) {
    frmOption& o = *options;
    o.Option2[1]->setChecked(true);
    EXPECT_FALSE(o.Option2[0]->isChecked());
    // Option2[0] and [1] belong to one sound frame and Option2[2] to another, although they share
    // an array.
    EXPECT_TRUE(o.Option2[2]->isChecked()) << "the other sound frame keeps its choice";
    o.Option6[0]->setChecked(true);
    EXPECT_TRUE(o.Option2[1]->isChecked()) << "play mode is a group of its own";
    EXPECT_FALSE(o.Option6[1]->isChecked());
    o.Option7[1]->setChecked(true);
    EXPECT_TRUE(o.Option6[0]->isChecked());
    EXPECT_TRUE(o.Option2[2]->isChecked());
    // Also reaches outside the sound frames: the date mode must not clear the picture choice or
    // the page selection.
    o.Option4[1]->setChecked(true);
    EXPECT_TRUE(o.Option3[0]->isChecked());
    EXPECT_TRUE(o.Option1[0]->isChecked());
}

} // namespace

// A grey box (2, as a settings file may hold) enables nothing: the rules ask for checked (1).
// From grey to checked and back the rules run and the model follows, although the box is
// "checked" for Qt all along.
struct GreyRule {
    // Printed by SCOPED_TRACE, so a failure names the box.
    const char* name;
    // A function and not a pointer to the box, because the table is built before any window
    // exists. The window is passed in when the rule is tried.
    QCheckBox* (*box)(frmOption&);
    // One widget whose enabling follows the box; a box that governs several is represented by one
    // of them.
    QWidget* (*governed)(frmOption&);
    // Reads the box's value from the model's record: 0 for clear, 1 for checked, 2 for grey.
    qint16 (*stored)(const mdlIniIoEx::OptionInfo&);
};

// The rows cover a frame that is enabled, a frame that is also shown, a single list, and the
// second of the two lists under Check3[3].
const GreyRule kGreyRules[] = {
    {"Check1", [](frmOption& o) { return o.Check1; },
     [](frmOption& o) -> QWidget* { return o.Frame3; },
     [](const mdlIniIoEx::OptionInfo& i) { return i.Check1; }},
    {"chkUseSeiriPrev", [](frmOption& o) { return o.chkUseSeiriPrev; },
     [](frmOption& o) -> QWidget* { return o.Frame10; },
     [](const mdlIniIoEx::OptionInfo& i) { return i.chkUseSeiriPrev; }},
    {"Check3[0]", [](frmOption& o) { return o.Check3[0]; },
     [](frmOption& o) -> QWidget* { return o.Combo4[0]; },
     [](const mdlIniIoEx::OptionInfo& i) { return i.Check3[0]; }},
    {"Check3[3]", [](frmOption& o) { return o.Check3[3]; },
     [](frmOption& o) -> QWidget* { return o.Combo4[4]; },
     [](const mdlIniIoEx::OptionInfo& i) { return i.Check3[3]; }},
};

// For a box that starts clear, the six steps pass through every change between two of the three
// states. Check1 starts checked, so its first step changes nothing.
TEST_F(OptionRules, AGreyBoxEnablesNothingAndTheModelFollowsItsEveryState) {
    for (const GreyRule& r : kGreyRules) {
        SCOPED_TRACE(r.name);
        QCheckBox* box = r.box(*options);
        for (Qt::CheckState state : {Qt::Checked, Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked,
                                     Qt::PartiallyChecked, Qt::Unchecked}) {
            // From checked to grey isChecked stays true, so Qt's toggled signal does not fire. A
            // rule or model update tied to that signal would miss the step and keep the widget
            // enabled and the stored value at 1 instead of 2.
            box->setCheckState(state);
            // Grey counts as off here, although isChecked would call it on.
            EXPECT_EQ(r.governed(*options)->isEnabled(), state == Qt::Checked) << state;
            EXPECT_EQ(r.stored(model->record()), state == Qt::Checked            ? 1
                                                 : state == Qt::PartiallyChecked ? 2
                                                                                 : 0)
                << state;
        }
    }
}
