// The options window against its layout tables: every row built where the table puts it, with
// its caption and parent, and a few places checked against the layout's own numbers.

#include "OptionsFixture.h"
#include "options/frmOptionLayout.h"
#include "widgets/FormControls.h"
#include "widgets/K_Degit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

using formlayout::ControlDef;

using OptionLayout = OptionsFixture;

// Buttons, labels and group boxes keep their caption under different accessors and share no base
// class that offers it. Other widgets give an empty string, so a captioned row built as an
// unexpected kind of widget fails the comparison.
QString captionOf(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    return QString();
}

// The search covers the whole window, so a control built under the wrong parent is still found and
// then reported by the parent check. A row without a parent belongs directly to `page`. A missing
// widget ends this call through the ASSERT, which returns from this function but not from the test
// that called it.
void checkRows(frmOption& window, QWidget* page, std::span<const ControlDef> rows) {
    for (const ControlDef& row : rows) {
        SCOPED_TRACE(row.name);
        auto* w = window.findChild<QWidget*>(QString::fromUtf8(row.name));
        ASSERT_NE(w, nullptr);
        const QString parentName = row.parent ? QString::fromUtf8(row.parent) : page->objectName();
        EXPECT_EQ(w->parentWidget()->objectName(), parentName);
        const formlayout::PixelRect r = formlayout::pixelRect(row);
        EXPECT_EQ(w->geometry(), QRect(r.x, r.y, r.w, r.h));
        // A line edit has no caption, so captionOf would give an empty string for it and the
        // comparison would fail.
        if (row.caption && !qobject_cast<QLineEdit*>(w)) {
            EXPECT_EQ(captionOf(w), QString::fromUtf8(row.caption));
        }
    }
}

TEST_F(OptionLayout, EveryRowIsBuiltAsItsTableSays) {
    checkRows(*options, options.get(), optionlayout::windowTable());
    int rows = int(optionlayout::windowTable().size());
    for (int page = 0; page < optionlayout::kPageCount; ++page) {
        SCOPED_TRACE(page);
        ASSERT_FALSE(optionlayout::pageTable(page).empty());
        checkRows(*options, options->Frame1[size_t(page)], optionlayout::pageTable(page));
        rows += int(optionlayout::pageTable(page).size());
    }
    // The row checks can't notice a row that has vanished from a table, since they walk the table
    // itself. The fixed total, 152 for the window and its pages, catches that.
    EXPECT_EQ(rows, 13 + 8 + 33 + 20 + 16 + 45 + 17);
}

struct Place {
    const char* name;
    const char* parent;
    QRect pixels; // the layout's units divided by 15, rounded
};

TEST_F(OptionLayout, PlacesMatchTheLayoutUnits) {
    const Place places[] = {
        {"Command4", "frmOption", {533, 343, 92, 25}},            // 7995, 5145; 1380 x 375
        {"Frame1[3]", "frmOption", {97, 5, 533, 333}},            // 1455, 75; 8000 x 5000
        {"Option1[5]", "frmOption", {6, 284, 83, 56}},            // 90, 4260; 1250 x 833
        {"Check3[3]", "Frame5[1]", {19, 126, 361, 19}},           // 285, 1890; 5415 x 285
        {"Option3[5]", "Frame6[2]", {110, 15, 125, 13}},          // 1650, 225; 1875 x 195
        {"txtSelectSound[10]", "Frame2[1]", {168, 168, 308, 19}}, // 2520, 2520; 4620 x 285
        {"Label10", "Frame7", {149, 84, 89, 19}},                 // 2235, 1260; 1335 x 285
        {"Check1", "Frame1[1]", {19, 21, 189, 14}},               // 285, 315; 2835 x 210
        {"Label1[7]", "Frame1[4]", {17, 300, 416, 30}},           // 255, 4500; 6240 x 450
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        auto* w = options->findChild<QWidget*>(p.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), p.parent);
        EXPECT_EQ(w->geometry(), p.pixels);
    }
    // The preview cell, placed by hand: 6795, 390 in Frame5[0].
    EXPECT_EQ(options->K_Degit1->pos(), QPoint(453, 26));
}

TEST_F(OptionLayout, ControlsThatSitOnOthersLieAboveThem) {
    // Qt paints sibling widgets in the order of their parent's child list, so a later one lies on
    // top. Both widgets must share that parent: indexOf gives -1 for a stranger, and the
    // comparison would then say nothing about stacking.
    auto above = [](QWidget* top, QWidget* under) {
        const QObjectList& kids = top->parentWidget()->children();
        return kids.indexOf(top) > kids.indexOf(under);
    };
    frmOption& o = *options;
    EXPECT_TRUE(above(o.Check1, o.Frame3)) << "Check1 on the edge of Frame3";
    EXPECT_TRUE(above(o.Combo4[0], o.Check3[0]));
    EXPECT_TRUE(above(o.Combo4[4], o.Check3[3]));
    EXPECT_TRUE(above(o.Combo4[3], o.Check3[3]));
    EXPECT_TRUE(above(o.Combo1, o.Label1[2]));
    EXPECT_TRUE(above(o.Label5[1], o.Label12)) << "the yellow band lies under the text";
    EXPECT_TRUE(above(o.Option1[0], o.Frame1[5]));
}

TEST_F(OptionLayout, DataColumnCaptionLeavesItsListUncovered) {
    frmOption& o = *options;
    // Brings up the page that holds the caption and its list before the picture is taken.
    o.Option1[4]->click();
    QLabel* caption = o.Label1[2];
    // Grabbing the label draws that widget without its siblings, so text that the list would cover
    // on screen can still be seen in the image.
    const QImage shot = caption->grab().toImage();
    // The list and the caption are siblings. Subtracting the caption's position moves the list's
    // rectangle into the coordinates of the image.
    const QRect list(o.Combo1->pos() - caption->pos(), o.Combo1->size());
    // The bottom left pixel is taken as background, and a pixel of another colour counts as text.
    // This holds as long as the caption draws nothing in that corner.
    const QColor face = shot.pixelColor(0, shot.height() - 1);
    // `under` counts text pixels inside the list's rectangle and `beside` counts those to its
    // right in the same rows. The second count keeps the test from passing on a caption that drew
    // no text at all.
    int under = 0, beside = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixelColor(x, y) == face)
                continue;
            if (list.contains(x, y))
                ++under;
            else if (x > list.right() && y >= list.top() && y <= list.bottom())
                ++beside;
        }
    }
    EXPECT_EQ(under, 0) << "no caption text under the list";
    EXPECT_GT(beside, 20) << "列目 beside the list";
}

// The arrays keep the layout's own numbering, gaps included, so code that walks them has to expect
// null entries.
TEST_F(OptionLayout, IndexedArraysHoldTheLayoutsIndices) {
    frmOption& o = *options;
    EXPECT_EQ(o.Label4[0], nullptr);
    for (size_t i = 1; i < 6; ++i)
        EXPECT_NE(o.Label4[i], nullptr) << i;
    EXPECT_EQ(o.Label5[0], nullptr);
    EXPECT_NE(o.Label5[1], nullptr);
    for (size_t i = 0; i < 11; ++i) {
        // Comparing the two conditions checks both directions: entry 2 must be null and the other
        // entries must not be.
        EXPECT_EQ(o.txtSelectSound[i] == nullptr, i == 2) << i;
        EXPECT_EQ(o.cmdSelectSound[i] == nullptr, i == 2) << i;
    }
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(o.Label1[i] == nullptr, i == 6 || i == 8) << i;
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NE(o.Option3[i], nullptr) << i;
    // The index of an option button doesn't follow the index of its frame, so the parents are
    // checked one by one.
    EXPECT_EQ(o.Option3[7]->parentWidget(), o.Frame6[0]);
    EXPECT_EQ(o.Option3[2]->parentWidget(), o.Frame6[1]);
    EXPECT_EQ(o.Option3[5]->parentWidget(), o.Frame6[2]);
}

TEST_F(OptionLayout, YellowBandAndCommentBox) {
    // With red in the low byte, 0x0000FFFF is full red and full green, which makes yellow. The
    // label needs autoFillBackground to paint it, and the text label above must not fill its own
    // background or it would hide the band.
    EXPECT_EQ(fromQColor(options->Label12->palette().color(QPalette::Window)), 0x0000FFFFu);
    EXPECT_TRUE(options->Label12->autoFillBackground());
    EXPECT_FALSE(options->Label5[1]->autoFillBackground());
    EXPECT_TRUE(options->txtPlginComment->isReadOnly());
    EXPECT_EQ(options->txtPlginComment->palette().color(QPalette::Base), QColor(192, 192, 192));
}

} // namespace
