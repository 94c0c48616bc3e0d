// The layout builder's option groups, initial states and the control kinds of the options
// window.

#include "widgets/FormControls.h"
#include "widgets/FormLayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using formlayout::ControlDef;
using formlayout::Kind;
namespace style = formlayout::style;

namespace {

// clang-format off
constexpr ControlDef kNested[] = {
    {"Outer", Kind::Frame, nullptr, "outer", 0, 0, 3000, 3000},
    {"A[0]", Kind::OptionButton, "Outer", "a0", 100, 200, 1000, 200, style::Checked},
    {"A[1]", Kind::OptionButton, "Outer", "a1", 100, 450, 1000, 200},
    {"Inner", Kind::Frame, "Outer", "inner", 100, 800, 2500, 1500},
    {"B[0]", Kind::OptionButton, "Inner", "b0", 100, 200, 1000, 200},
    {"B[1]", Kind::OptionButton, "Inner", "b1", 100, 450, 1000, 200, style::Checked},
    {"P[0]", Kind::PushOption, nullptr, "p0", 3100, 0, 1000, 600, style::Checked},
    {"P[1]", Kind::PushOption, nullptr, "p1", 3100, 700, 1000, 600},
    {"C", Kind::CheckBox, nullptr, "c", 3100, 1400, 1000, 200, style::Checked | style::Disabled},
    {"Col", Kind::ColorButton, nullptr, nullptr, 3100, 1700, 900, 300, 0, 0x0072D2F8},
    {"Band", Kind::Label, nullptr, nullptr, 3100, 2100, 900, 300, style::Filled | style::Hidden, 0x0000FFFF},
};
// clang-format on

TEST(FormLayoutState, OptionButtonsOfNestedFramesFormSeparateGroups) {
    // The table gives three sets of options: A on the outer frame, B on the frame inside it, and P
    // on the window itself. Each set starts with one option checked, and changing one set must
    // leave the other two alone.
    QWidget w;
    const auto c = formlayout::buildForm(&w, kNested);
    // The cast yields null both for a missing name and for a wrong class, so the one assertion
    // below covers both. QAbstractButton is the common base that serves option buttons and push
    // options alike.
    auto* a0 = qobject_cast<QAbstractButton*>(c.value("A[0]"));
    auto* a1 = qobject_cast<QAbstractButton*>(c.value("A[1]"));
    auto* b0 = qobject_cast<QAbstractButton*>(c.value("B[0]"));
    auto* b1 = qobject_cast<QAbstractButton*>(c.value("B[1]"));
    auto* p0 = qobject_cast<QAbstractButton*>(c.value("P[0]"));
    auto* p1 = qobject_cast<QAbstractButton*>(c.value("P[1]"));
    ASSERT_TRUE(a0 && a1 && b0 && b1 && p0 && p1);
    EXPECT_TRUE(a0->isChecked());
    EXPECT_TRUE(b1->isChecked());
    w.show();
    QTest::mouseClick(b0, Qt::LeftButton);
    EXPECT_TRUE(b0->isChecked());
    EXPECT_FALSE(b1->isChecked());
    EXPECT_TRUE(a0->isChecked()) << "the outer frame's group is not touched";
    // Selecting from code must release the neighbour just as a click does, since a window also
    // sets its options that way.
    a1->setChecked(true);
    EXPECT_FALSE(a0->isChecked());
    EXPECT_TRUE(b0->isChecked());
    EXPECT_TRUE(p0->isChecked());
    QTest::mouseClick(p1, Qt::LeftButton);
    EXPECT_TRUE(p1->isChecked());
    EXPECT_FALSE(p0->isChecked());
    // A lone checkable button would be switched off by a second click. In an exclusive group the
    // checked one stays, so one option of the set remains selected.
    QTest::mouseClick(p1, Qt::LeftButton);
    EXPECT_TRUE(p1->isChecked()) << "a selected option stays selected when clicked again";
    EXPECT_TRUE(a1->isChecked());
}

TEST(FormLayoutState, InitialStatesAndColours) {
    QWidget w;
    const auto c = formlayout::buildForm(&w, kNested);
    auto* check = qobject_cast<QCheckBox*>(c.value("C"));
    ASSERT_NE(check, nullptr);
    // The row combines two flags, and both must take effect: a disabled box still shows its check
    // mark.
    EXPECT_TRUE(check->isChecked());
    EXPECT_FALSE(check->isEnabled());
    auto* colour = qobject_cast<ColorButton*>(c.value("Col"));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->faceColor(), 0x0072D2F8u);
    // Layout units become pixels at 15 to 1, so 900 by 300 gives 60 by 20.
    EXPECT_EQ(colour->size(), QSize(60, 20));
    auto* band = qobject_cast<QLabel*>(c.value("Band"));
    ASSERT_NE(band, nullptr);
    // The window is never shown in this test, so isVisible would be false for every control. Only
    // isHidden tells a control that was hidden explicitly from one that merely waits for its
    // parent.
    EXPECT_TRUE(band->isHidden());
    EXPECT_TRUE(band->autoFillBackground());
    // The fill colour goes into the Window role of the palette. A label paints that role only with
    // autoFillBackground on, so both are checked.
    EXPECT_EQ(fromQColor(band->palette().color(QPalette::Window)), 0x0000FFFFu);
}

// Colours and fonts on the rows, as the console's rows carry them.
// clang-format off
constexpr ControlDef kLooks[] = {
    {"Panel", Kind::Frame, nullptr, "panel", 0, 0, 3000, 3000, style::Filled, 0x00969696, nullptr, {0x0000FFFF}},
    {"Key", Kind::Button, "Panel", "key", 100, 200, 900, 600, style::Filled, 0x00E0E0E0, nullptr, {{}, "ＭＳ Ｐゴシック", 15.75, true}},
    {"Plain", Kind::Button, "Panel", "plain", 1100, 200, 900, 600},
    {"Display", Kind::Label, "Panel", "12", 100, 900, 900, 300, style::Filled, 0x00000000, nullptr, {0x000080FF, "ＭＳ ゴシック", 14.25, false, Qt::AlignRight | Qt::AlignTop}},
    {"Centred", Kind::Label, "Panel", "c", 100, 1300, 900, 300, style::Centered},
};
// clang-format on

TEST(FormLayoutState, RowsCarryTheirColoursAndFonts) {
    QWidget w;
    const auto c = formlayout::buildForm(&w, kLooks);
    QWidget* panel = c.value("Panel");
    // A row has two colours: the one after the flags is the background, and the first value in the
    // inner braces is the text colour.
    EXPECT_EQ(fromQColor(panel->palette().color(QPalette::WindowText)), 0x0000FFFFu);
    EXPECT_EQ(fromQColor(panel->palette().color(QPalette::Window)), 0x00969696u);
    EXPECT_TRUE(panel->autoFillBackground());

    // A button's colours are its face and caption; the frame's text colour is not its own.
    QWidget* key = c.value("Key");
    // A button draws its face from the Button role, so Filled sets that role and leaves
    // autoFillBackground off. For a label or a frame the same flag goes to the Window role.
    EXPECT_EQ(fromQColor(key->palette().color(QPalette::Button)), 0x00E0E0E0u);
    // The row leaves its text colour empty, so the caption keeps the window's default although the
    // frame around it has a text colour of its own.
    EXPECT_EQ(key->palette().color(QPalette::ButtonText), w.palette().color(QPalette::ButtonText));
    EXPECT_FALSE(key->autoFillBackground());
    EXPECT_EQ(key->font().family(), QStringLiteral("IPAPGothic"));
    // Sizes are in points and become pixels at 96 to the inch: 15.75 * 96 / 72 = 21. The display's
    // 14.25 points give 19 in the same way.
    EXPECT_EQ(key->font().pixelSize(), 21);
    EXPECT_TRUE(key->font().bold());
    QWidget* plain = c.value("Plain");
    // This row has neither fill nor font and sits on the same frame, which shows that the looks of
    // the frame and of the neighbouring button do not spread to it.
    EXPECT_EQ(plain->palette().color(QPalette::Button), w.palette().color(QPalette::Button));
    EXPECT_EQ(plain->font(), w.font());

    auto* display = qobject_cast<QLabel*>(c.value("Display"));
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(fromQColor(display->palette().color(QPalette::WindowText)), 0x000080FFu);
    // Black is the value 0, which is also what a row without a colour holds. The Filled flag
    // decides whether it counts, so a black background is not mistaken for none.
    EXPECT_EQ(fromQColor(display->palette().color(QPalette::Window)), 0x00000000u);
    EXPECT_TRUE(display->autoFillBackground());
    EXPECT_EQ(display->font().family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(display->font().pixelSize(), 19);
    EXPECT_EQ(display->alignment(), Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(qobject_cast<QLabel*>(c.value("Centred"))->alignment(), Qt::AlignCenter)
        << "a row without an alignment keeps what its flags say";
}

// The spoken name is chosen in three steps: the row's own name, then the caption with its spaces
// tidied, then the object name. An empty caption counts as no caption, as the Label9 case shows.
TEST(FormLayoutState, AccessibleNameIsTheRowsNameElseItsCaption) {
    struct Case {
        ControlDef row;
        const char* said;
    };
    // clang-format off
    const Case cases[] = {
        // The row's name wins over its caption.
        {{"Command3[0]", Kind::Button, nullptr, "...", 0, 0, 600, 300, 0, 0, "運賃データのフォルダーを選択"}, "運賃データのフォルダーを選択"},
        // Runs of spaces, full-width ones too, are read as one.
        {{"Label6", Kind::Label, nullptr, "系　統", 0, 0, 600, 300}, "系 統"},
        {{"Check3[1]", Kind::CheckBox, nullptr, "整理券番号を、  　　　　　　コマ目に表示する。", 0, 0, 3000, 300}, "整理券番号を、 コマ目に表示する。"},
        // Neither: the object name, so that nothing is nameless.
        {{"Text2[0]", Kind::TextBox, nullptr, nullptr, 0, 0, 3000, 300}, "Text2[0]"},
        {{"Label9", Kind::Label, nullptr, "", 0, 0, 600, 300}, "Label9"},
    };
    // clang-format on
    for (const Case& c : cases) {
        QWidget w;
        // The braces pass a table of one row, made from a pointer and a count. Each case has a new
        // window, so names and controls of earlier cases play no part.
        QWidget* control = formlayout::buildForm(&w, {&c.row, 1}).value(c.row.name);
        ASSERT_NE(control, nullptr) << c.row.name;
        EXPECT_EQ(control->accessibleName(), QString::fromUtf8(c.said)) << c.row.name;
        // The object name stays the row's identifier whatever is spoken, because code finds
        // controls by it.
        EXPECT_EQ(control->objectName(), QString::fromUtf8(c.row.name));
    }
}

TEST(FormLayoutState, ColourButtonFaceShowsItsColour) {
    ColorButton b;
    // The size is fixed so that the pixel read below, (32, 10), is the middle of the face and well
    // clear of the border.
    b.resize(64, 20);
    b.setFaceColor(0x00123456);
    // The grab renders the button into an image without showing it, so what is tested is the
    // painting itself and not only the stored value.
    const QImage img = b.grab().toImage();
    EXPECT_EQ(fromQColor(img.pixelColor(32, 10)), 0x00123456u);
    b.setFaceColor(0xFF00FF00); // the unused top byte is dropped
    EXPECT_EQ(b.faceColor(), 0x0000FF00u);
    // A fresh grab is needed, as the first image still has the old colour. The value 0xFF00FF00
    // loses its top byte and is painted as 0x0000FF00.
    EXPECT_EQ(fromQColor(b.grab().toImage().pixelColor(32, 10)), 0x0000FF00u);
}

} // namespace
