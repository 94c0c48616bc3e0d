// Where the board's elements sit, its size and shape, and the built-in panel under the grid.
#include "board/BoardLayout.h"
#include "board/Form1.h"
#include "board/PanelArt.h"
#include "console/frmCtl.h"
#include "options/frmOption.h"
#include "reslib/WindowRegion.h"
#include "support/TestProgram.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/K_Degit.h"

#include <QLabel>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Pins the board's elements, window and panel picture to fixed pixel values. The table of places
// is compared both with the live widgets of a Form1 and with the boardlayout functions; the
// picture tests then use those functions to find where the printed windows must lie, so a wrong
// rectangle there also misleads the pixel checks. Each test that needs a board builds its own, so
// no change carries over to the next. One test runs a whole TestProgram instead, because the
// windows are owned above the board.
struct CellPlace {
    int n;
    QRect cell;
    QRect label;
};

// Pixel places worked out from the layout units (15 to a pixel, rounded to the nearest):
// rows 1 and 4 of the labels carry their own small offsets.
const CellPlace kPlaces[] = {
    {1, QRect(40, 124, 52, 20), QRect(40, 109, 52, 16)},
    {2, QRect(97, 124, 52, 20), QRect(97, 109, 52, 16)},
    {10, QRect(550, 124, 52, 20), QRect(550, 109, 52, 16)},
    {11, QRect(40, 165, 52, 20), QRect(40, 150, 52, 16)},
    {25, QRect(267, 207, 52, 20), QRect(267, 192, 52, 16)},
    {31, QRect(40, 248, 52, 20), QRect(39, 233, 52, 16)},
    {33, QRect(153, 248, 52, 20), QRect(152, 233, 52, 16)},
    {40, QRect(550, 248, 52, 20), QRect(549, 233, 52, 16)},
    {41, QRect(40, 289, 52, 20), QRect(40, 274, 52, 16)},
    {50, QRect(550, 289, 52, 20), QRect(550, 274, 52, 16)},
};

// The sample touches all five rows. Checking widget and function separately tells a wrong layout
// function from a widget that was not placed by it.
TEST(BoardLayout, CellsAndLabelsSitWhereTheGridPutsThem) {
    Form1 board;
    for (const CellPlace& p : kPlaces) {
        SCOPED_TRACE(p.n);
        EXPECT_EQ(board.Degit[p.n]->geometry(), p.cell);
        EXPECT_EQ(board.lblSeiriNum[p.n]->geometry(), p.label);
        EXPECT_EQ(boardlayout::cellRect(p.n), p.cell);
        EXPECT_EQ(boardlayout::labelRect(p.n), p.label);
    }
}

// Screen readers read a cell or a label by what it shows and where; the code finds it by its
// object name.
TEST(BoardLayout, CellsAndLabelsAreNamedByNumber) {
    Form1 board;
    for (int n : {1, 10, 37, 50}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(board.Degit[n]->accessibleName(), QStringLiteral("運賃 %1").arg(n));
        EXPECT_EQ(board.Degit[n]->objectName(), QStringLiteral("Degit[%1]").arg(n));
        EXPECT_EQ(board.lblSeiriNum[n]->accessibleName(), QStringLiteral("整理券番号 %1").arg(n));
        EXPECT_EQ(board.lblSeiriNum[n]->objectName(), QStringLiteral("lblSeiriNum[%1]").arg(n));
    }
    EXPECT_EQ(board.TimeDegit[0]->accessibleName(), QStringLiteral("時計の時"));
    EXPECT_EQ(board.TimeDegit[1]->accessibleName(), QStringLiteral("時計の分"));
    EXPECT_EQ(board.ChimeiCtl->accessibleName(), QStringLiteral("停名"));
    EXPECT_EQ(board.ChimeiCtl->objectName(), QStringLiteral("ChimeiCtl"));
}

// QRect::right() and bottom() give the last pixel inside, one less than left plus width or top
// plus height. Cell 1 spans x 40 to 91 and cell 2 starts at 97; its last row is 143 and label 11
// starts at 150.
TEST(BoardLayout, EveryCellLiesInItsRowAndColumnWithoutOverlap) {
    Form1 board;
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE(n);
        const QRect c = board.Degit[n]->geometry();
        EXPECT_EQ(c.size(), QSize(52, 20));
        if (n % 10 != 0) { // the next cell in the row starts to the right
            EXPECT_LT(c.right(), board.Degit[n + 1]->geometry().left());
        }
        if (n <= 40) { // the cell below starts lower, below this cell's label
            EXPECT_LT(c.bottom(), board.lblSeiriNum[n + 10]->geometry().top());
        }
        // The label sits on top of its cell, touching it.
        const QRect l = board.lblSeiriNum[n]->geometry();
        EXPECT_EQ(l.size(), QSize(52, 16));
        EXPECT_LE(std::abs(l.left() - c.left()), 1);
        // Label and cell share one row of pixels: label 1 runs from 109 to 109 + 16 - 1 = 124,
        // which is the top row of cell 1. The picture checks have to allow for this shared row.
        EXPECT_EQ(l.bottom(), c.top());
    }
}

TEST(BoardLayout, SpareElementsClockAndStrip) {
    Form1 board;
    EXPECT_EQ(board.Degit[0]->pos(), QPoint(140, 2));
    // isVisibleTo tells whether the element would show if the board were shown. isVisible would be
    // false for everything here, since the board itself stays hidden.
    EXPECT_FALSE(board.Degit[0]->isVisibleTo(&board));
    EXPECT_EQ(board.lblSeiriNum[0]->geometry(), QRect(79, 3, 52, 16));
    EXPECT_EQ(board.lblSeiriNum[0]->text(), QStringLiteral("１"));
    EXPECT_FALSE(board.lblSeiriNum[0]->isVisibleTo(&board));
    EXPECT_EQ(board.lblSeiriNum[0]->font().pixelSize(), 17);
    EXPECT_TRUE(board.lblSeiriNum[0]->font().bold());

    EXPECT_EQ(board.TimeDegit[0]->geometry(), QRect(363, 2, 26, 20));
    EXPECT_EQ(board.TimeDegit[1]->geometry(), QRect(390, 2, 26, 20));
    for (K_Degit* c : board.TimeDegit) {
        EXPECT_EQ(c->Keta(), 2);
        EXPECT_FALSE(c->isVisibleTo(&board));
    }
    ASSERT_NE(board.ChimeiCtl, nullptr);
    EXPECT_EQ(board.ChimeiCtl->geometry(), QRect(140, 26, 432, 56));
    EXPECT_EQ(board.ChimeiCtl->grab().toImage().pixelColor(200, 20), QColor(0x40, 0x40, 0x40));

    EXPECT_EQ(board.Timer1->interval(), 1000);
    EXPECT_FALSE(board.Timer1->isActive());
}

TEST(BoardLayout, CellsAndLabelsStartInTheirInitialState) {
    Form1 board;
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE(n);
        K_Degit* c = board.Degit[n];
        EXPECT_TRUE(c->isVisibleTo(&board));
        EXPECT_EQ(c->DegitStyle(), 1);
        EXPECT_EQ(c->Keta(), 4);
        EXPECT_TRUE(c->UserSet());
        EXPECT_EQ(c->objectName(), QStringLiteral("Degit[%1]").arg(n));
        QLabel* l = board.lblSeiriNum[n];
        EXPECT_FALSE(l->isVisibleTo(&board));
        EXPECT_FALSE(l->autoFillBackground());
        EXPECT_EQ(l->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        EXPECT_EQ(l->font().family(), QStringLiteral("IPAGothic"));
        EXPECT_EQ(l->font().pixelSize(), 13);
    }
}

// Every pixel of the image has colour `rgb`.
bool plain(const QImage& image, QRgb rgb) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != rgb)
                return false;
    // For a null image the loops run zero times and find no mismatch; this keeps a face that does
    // not exist from counting as plain.
    return !image.isNull();
}

TEST(BoardLayout, CellsShowTheirPlainBackgroundUntilStartUpDrawsThem) {
    Form1 board;
    const QRgb back = qRgb(0x80, 0x80, 0x80);
    for (int n = 0; n <= 50; ++n)
        EXPECT_TRUE(plain(board.Degit[n]->face(), back)) << "cell " << n;
    for (K_Degit* c : board.TimeDegit)
        EXPECT_TRUE(plain(c->face(), back)) << c->objectName().toStdString();
    // Writing back the cell's own value must be enough to draw it. A shortcut in setValue for an
    // unchanged value would leave this cell plain.
    board.Degit[7]->setValue(board.Degit[7]->Value());
    EXPECT_FALSE(plain(board.Degit[7]->face(), back));
}

TEST(BoardWindow, SizeCaptionAndFrame) {
    Form1 board;
    EXPECT_EQ(board.size(), QSize(624, 341));
    EXPECT_EQ(board.windowTitle(), QStringLiteral("Form2"));
    EXPECT_TRUE(board.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(board.isWindow());
    EXPECT_EQ(board.windowType(), Qt::Window); // a plain window: it stays in the task bar
}

TEST(BoardWindow, TheOwnerTakesItsWindowsWithIt) {
    // A QPointer turns null by itself when its object is destroyed. These are declared outside the
    // block so that they can still be read after the program has gone.
    QPointer<QWidget> board, options, console;
    {
        TestProgram app;
        board = &app.program.board();
        options = app.program.options();
        console = app.program.console();
        ASSERT_TRUE(board && options && console);
        emit app.program.board().cellDialogOpen(true);
        EXPECT_FALSE(console->isEnabled()) << "the board's cell dialog locks its console";
        emit app.program.board().cellDialogOpen(false);
    }
    EXPECT_TRUE(board.isNull());
    EXPECT_TRUE(options.isNull());
    EXPECT_TRUE(console.isNull());
}

TEST(BoardWindow, RoundRegionLeavesOutTheCornersOnly) {
    Form1 board;
    // The mask is read after the region is applied, as a widget without one returns an empty
    // region. The 624 by 341 window keeps columns 0 to 622 and rows 0 to 339: the far column and
    // row are cut, and one pixel goes at each corner of what remains.
    board.applyRoundRegion();
    const QRegion mask = board.mask();
    // Corner pixels and the column and row the rounded region leaves out.
    for (QPoint out : {QPoint(0, 0), QPoint(622, 0), QPoint(0, 339), QPoint(622, 339),
                       QPoint(623, 100), QPoint(300, 340), QPoint(623, 340)})
        EXPECT_FALSE(mask.contains(out)) << out.x() << "," << out.y();
    for (QPoint in : {QPoint(1, 0), QPoint(0, 1), QPoint(621, 0), QPoint(622, 1), QPoint(1, 339),
                      QPoint(0, 338), QPoint(622, 338), QPoint(312, 170), QPoint(40, 124)})
        EXPECT_TRUE(mask.contains(in)) << in.x() << "," << in.y();
}

TEST(BoardWindow, RoundRectRegionWithLargerCornersIsSymmetric) {
    // A size of 101 by 61 covers only 100 by 60 pixels, so the far corner is (99, 59). The ellipse
    // is 20 across, which rounds 10 pixels each way: (1, 1) is outside the curve, while (10, 0)
    // and (0, 10) are in.
    const QRegion r = roundRectRegion(0, 0, 101, 61, 20, 20);
    EXPECT_EQ(r.boundingRect(), QRect(0, 0, 100, 60));
    EXPECT_FALSE(r.contains(QPoint(1, 1)));
    EXPECT_FALSE(r.contains(QPoint(98, 58)));
    EXPECT_TRUE(r.contains(QPoint(10, 0)));
    EXPECT_TRUE(r.contains(QPoint(0, 10)));
    EXPECT_TRUE(r.contains(QPoint(5, 5)));
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Columns mirror as x and 99 - x, rows as y and 59 - y: pixel (3, 2) must agree with
            // (96, 2) and (3, 57). ASSERT stops at the first mismatch.
            ASSERT_EQ(r.contains(QPoint(x, y)), r.contains(QPoint(99 - x, y))) << x << "," << y;
            ASSERT_EQ(r.contains(QPoint(x, y)), r.contains(QPoint(x, 59 - y))) << x << "," << y;
        }
    }
    // A corner ellipse below two pixels is a plain rectangle.
    EXPECT_EQ(roundRectRegion(0, 0, 11, 11, 1, 1), QRegion(0, 0, 10, 10));
}

TEST(BoardWindow, PictureIsDrawnUnscaledOverButtonFace) {
    Form1 board;
    QImage small(20, 10, QImage::Format_RGB32);
    small.fill(QColor(200, 0, 0));
    board.setPicture(small);
    EXPECT_EQ(board.picture(), small);
    const QImage shot = board.grab().toImage();
    // (19, 9) is the last pixel of the 20 by 10 picture and (20, 5) lies in the first column
    // beyond it, so stretching or tiling would show here.
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(200, 0, 0));
    EXPECT_EQ(shot.pixelColor(19, 9), QColor(200, 0, 0));
    EXPECT_EQ(shot.pixelColor(20, 5), board.palette().color(QPalette::Button));
    EXPECT_EQ(shot.pixelColor(100, 100), board.palette().color(QPalette::Button));

    board.setPicture(board.imgRes[0]);
    const QImage panel = board.grab().toImage();
    EXPECT_EQ(panel.pixelColor(100, 100), board.imgRes[0].pixelColor(100, 100));
}

TEST(PanelArt, BuiltInPanelIsHeldInTheFirstPictureHolder) {
    Form1 board;
    // The picture is one row taller than the 341 rows of the window; drawn unscaled, its bottom
    // row falls outside.
    EXPECT_EQ(board.imgRes[0].size(), QSize(624, 342));
    EXPECT_EQ(board.imgRes[0], panelart::builtInPanel());
    EXPECT_TRUE(board.imgRes[1].isNull());
    EXPECT_TRUE(board.imgRes[2].isNull());
}

// The picture the program carries is the one the code draws, pixel for pixel: a build that
// carried a stale or damaged copy would show a panel the code no longer draws.
TEST(PanelArt, BuiltInPanelIsTheDrawnPicture) {
    const QImage drawn = panelart::drawPanel();
    const QImage built = panelart::builtInPanel();
    ASSERT_EQ(built.size(), drawn.size());
    ASSERT_EQ(built.format(), QImage::Format_RGB32);
    // Mismatches are counted, each adding 1, so a stale picture gives one failure with its extent,
    // not one per pixel.
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            differing += built.pixel(x, y) != drawn.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

int luminance(QRgb c) {
    return qGray(c);
}

TEST(PanelArt, FareWindowsLieExactlyUnderTheCells) {
    const QImage art = panelart::builtInPanel();
    const int board = qGray(panelart::boardColor().rgb());
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE(n);
        const QRect cell = boardlayout::cellRect(n);
        const QRect label = boardlayout::labelRect(n);
        // The window behind the cell is one even dark colour, edge to edge.
        const QRgb floor = art.pixel(cell.topLeft() + QPoint(0, 1));
        EXPECT_LT(luminance(floor), board - 20);
        // The first row is skipped because the label covers it too. For cell 1 the loop runs over
        // x 40 to 91 and y 125 to 143, and the reference pixel is (40, 125).
        for (int y = cell.top() + 1; y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                ASSERT_EQ(art.pixel(x, y), floor) << x << "," << y;
        // The number strip is dark across the label's whole width.
        for (int x = label.left(); x <= label.right(); ++x)
            ASSERT_LT(luminance(art.pixel(x, label.top() + 4)), board - 20) << x;
        // Just outside the window (its frame) the colour changes.
        const QRect unit = cell.united(label);
        // unit joins cell and label, so the side probes clear whichever reaches further. Cell 1
        // gives x 40 to 91, probed at 39 and 92, and a bottom of 143, probed at 144. In row four
        // the label starts at 39, so the probe moves to 38.
        EXPECT_NE(art.pixel(unit.left() - 1, cell.center().y()), floor);
        EXPECT_NE(art.pixel(unit.right() + 1, cell.center().y()), floor);
        EXPECT_NE(art.pixel(cell.center().x(), unit.bottom() + 1), floor);
    }
}

TEST(PanelArt, StripFieldAndBoardColours) {
    const QImage art = panelart::builtInPanel();
    const QRect strip = boardlayout::stripRect();
    for (int y = strip.top(); y <= strip.bottom(); y += 5)
        for (int x = strip.left(); x <= strip.right(); x += 7)
            ASSERT_EQ(art.pixelColor(x, y), QColor(0x40, 0x40, 0x40)) << x << "," << y;
    // The plate between the printed elements is a dark, neutral grey.
    const QColor plate = art.pixelColor(20, 95);
    // (20, 95) lies clear of the printed parts: the strip ends at row 81, and the first labels
    // begin at row 109 and column 40.
    EXPECT_EQ(plate, panelart::boardColor());
    EXPECT_LT(plate.value(), 100);
    EXPECT_LT(std::abs(plate.red() - plate.blue()), 10);
    // Something is printed left of the strip (次は) and down the left edge.
    auto inkIn = [&](const QRect& r) {
        // Ink is counted as light pixels on the dark plate. The plate's channels are all below
        // 100, so its grey cannot pass the limit of 120.
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink += qGray(art.pixel(x, y)) > 120;
        return ink;
    };
    EXPECT_GT(inkIn(QRect(20, 26, 110, 56)), 100);
    EXPECT_GT(inkIn(QRect(4, 110, 28, 200)), 100);
    EXPECT_GT(inkIn(QRect(300, 312, 305, 20)), 50);
}

} // namespace
