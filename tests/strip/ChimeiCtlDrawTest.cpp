// What ChimeiCtl_DX draws on its strip: cell positions, prefix, faces, substitutions.
#include "StripTestUtil.h"
#include "widgets/ChimeiCtl_DX.h"

#include <gtest/gtest.h>

using namespace chimei;
using striptest::RefCell;

namespace {

// The full-size cell: 14 points, not bold, top 0. Cases that need another size or weight change a
// copy.
const CanvasFont kGothic{Face::Gothic, 14, false, 0};
const CanvasFont kMincho{Face::Mincho, 14, false, 0};

CanvasFont bold(CanvasFont f) {
    f.bold = true;
    return f;
}

// Cells of `text` (one per character) at the given x positions in ForeColor.
QList<RefCell> nameCells(const ChimeiCtl_DX& w, const QStringList& cells, const QList<int>& xs,
                         const CanvasFont& f = kGothic) {
    // `xs` needs at least as many entries as `cells`. The colour is read from the widget at the
    // time of this call, so a ForeColor set after the name was drawn would give the wrong
    // expectation.
    QList<RefCell> out;
    for (qsizetype k = 0; k < cells.size(); ++k)
        out.append({xs.at(k), cells.at(k), f, w.ForeColor()});
    return out;
}

// The prefix fills the first two 54-pixel cells, at 0 and 54, in TsugiwaColor rather than
// ForeColor.
QList<RefCell> prefixCells(const ChimeiCtl_DX& w, const CanvasFont& tsugi, const CanvasFont& ha) {
    return {{0, QStringLiteral("次"), tsugi, w.TsugiwaColor()},
            {54, QStringLiteral("は"), ha, w.TsugiwaColor()}};
}

// Splits by UTF-16 unit, which is one character for the names used here; a surrogate pair would
// come apart.
QStringList chars(const QString& s) {
    QStringList out;
    for (QChar c : s)
        out.append(QString(c));
    return out;
}

} // namespace

TEST(ChimeiCtlDraw, FiveCellsWithoutPrefix) {
    ChimeiCtl_DX w;
    w.SetChimei(QStringLiteral("系統選別中"));
    // Five 54-pixel cells with 27 pixels before, between and after them fill the strip: 5 * 54 + 6
    // * 27 = 432.
    const QList<int> xs{27, 108, 189, 270, 351};
    EXPECT_EQ(w.strip(),
              striptest::referenceStrip(432, w.BackColor(),
                                        nameCells(w, chars(QStringLiteral("系統選別中")), xs)));
    // Every ink column lies inside one of the five cells.
    for (int col : striptest::inkColumns(w.strip(), w.BackColor())) {
        // The bound is 53, not 54: the last column of each cell must stay blank.
        const bool inside =
            std::any_of(xs.begin(), xs.end(), [col](int x) { return col >= x && col < x + 53; });
        EXPECT_TRUE(inside) << col;
    }
    EXPECT_FALSE(w.isScrolling());
    EXPECT_EQ(w.stripOffset(), 0);
}

TEST(ChimeiCtlDraw, OneCellNameAndThePrefixPlaces) {
    ChimeiCtl_DX w;
    // A lone cell stands at 188, one pixel left of the exact middle, (432 - 54) / 2 = 189.
    w.SetChimei(QStringLiteral("駅"));
    EXPECT_EQ(w.strip(), striptest::referenceStrip(432, w.BackColor(),
                                                   nameCells(w, {QStringLiteral("駅")}, {188})));
    for (qint16 mode : {1, 2}) {
        w.setTsugiwaMode(mode);
        w.SetChimei(QStringLiteral("駅"));
        CanvasFont ha = kGothic;
        // Mode 1 draws a smaller は, 12 points and 4 rows lower; mode 2 keeps it full size. In both
        // modes the name moves right by 54, from 188 to 242, half of the prefix's 108 pixels.
        if (mode == 1) {
            ha.points = 12;
            ha.top = 4;
        }
        QList<RefCell> cells = prefixCells(w, kGothic, ha);
        cells += nameCells(w, {QStringLiteral("駅")}, {242});
        EXPECT_EQ(w.strip(), striptest::referenceStrip(432, w.BackColor(), cells)) << mode;
    }
}

TEST(ChimeiCtlDraw, StandingAndScrollingLengths) {
    ChimeiCtl_DX w;
    // Eight cells are exactly the strip's width, 8 * 54 = 432, so the name stands still. The ink
    // must reach into the first cell and into the last, which starts at 378. A ninth cell makes
    // the strip 486 wide and starts the scrolling.
    w.SetChimei(striptest::fullWidthName(8));
    EXPECT_FALSE(w.isScrolling());
    EXPECT_EQ(w.strip().width(), 432);
    const QList<int> cols = striptest::inkColumns(w.strip(), w.BackColor());
    ASSERT_FALSE(cols.isEmpty());
    EXPECT_LT(cols.first(), 54);
    EXPECT_GE(cols.last(), 378);
    w.SetChimei(striptest::fullWidthName(9));
    EXPECT_TRUE(w.isScrolling());
    EXPECT_EQ(w.strip().width(), 486);

    // The prefix takes two of the eight cells, so six name cells still stand. Seven make nine
    // cells in all, and the strip is again 9 * 54 = 486 wide.
    w.setTsugiwaMode(2);
    w.SetChimei(striptest::fullWidthName(6));
    EXPECT_FALSE(w.isScrolling());
    w.SetChimei(striptest::fullWidthName(7));
    EXPECT_TRUE(w.isScrolling());
    EXPECT_EQ(w.strip().width(), 486);
    w.SetChimei(QString());
}

TEST(ChimeiCtlDraw, HalfWidthPairsAndOddFinalByte) {
    ChimeiCtl_DX w;
    // Two half-width characters share a cell, so six of them are laid out as a three-cell name.
    w.SetChimei(QStringLiteral("ABCDEF"));
    EXPECT_EQ(w.strip(), striptest::referenceStrip(
                             432, w.BackColor(), nameCells(w, {"AB", "CD", "EF"}, {81, 189, 297})));
    // An odd last byte is a cell of its own, laid out as the third of three.
    w.SetChimei(QStringLiteral("ABCDE"));
    EXPECT_EQ(w.strip(), striptest::referenceStrip(
                             432, w.BackColor(), nameCells(w, {"AB", "CD", "E"}, {81, 189, 297})));
    // A one-byte name is one cell, in the middle like any one-cell name.
    w.SetChimei(QStringLiteral("A"));
    EXPECT_EQ(w.strip(), striptest::referenceStrip(432, w.BackColor(), nameCells(w, {"A"}, {188})));
    // Two half-width characters are one cell and not a substitution.
    w.SetChimei(QStringLiteral("||"));
    EXPECT_EQ(w.strip(),
              striptest::referenceStrip(432, w.BackColor(), nameCells(w, {"||"}, {188})));
}

TEST(ChimeiCtlDraw, SubstitutedCells) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("丨"), QStringLiteral("ー")},
        {QStringLiteral("｜"), QStringLiteral("－")},
        {QStringLiteral("↓"), QStringLiteral("→")},
        {QStringLiteral("↑"), QStringLiteral("←")},
    };
    ChimeiCtl_DX w;
    for (const auto& [in, shown] : cases) {
        w.SetChimei(in);
        EXPECT_EQ(w.strip(),
                  striptest::referenceStrip(432, w.BackColor(), nameCells(w, {shown}, {188})))
            << in.toStdString();
        // Shows that the two glyphs really differ in this font; if they looked the same, the check
        // above would pass without a substitution.
        EXPECT_NE(w.strip(),
                  striptest::referenceStrip(432, w.BackColor(), nameCells(w, {in}, {188})))
            << in.toStdString();
    }
}

TEST(ChimeiCtlDraw, FontModeChoosesTheFacePerCell) {
    // The two faces really differ for these characters.
    for (const char16_t* ch : {u"あ", u"駅", u"３"})
        ASSERT_NE(striptest::canvasOf(QString::fromUtf16(ch), kGothic),
                  striptest::canvasOf(QString::fromUtf16(ch), kMincho));
    struct Case {
        qint16 mode;
        const char16_t* name;
        CanvasFont first, second;
    };
    // Mode 0 is all Gothic and mode 1 all Mincho. Mode 2 puts the kana in Mincho and the kanji in
    // Gothic, and mode 3 swaps them. Mode 4 keeps Gothic for the full-width digit and Latin letter
    // and draws kana and kanji in Mincho. The unknown mode 9 draws like mode 0.
    const Case cases[] = {
        {2, u"あ駅", kMincho, kGothic}, {3, u"あ駅", kGothic, kMincho},
        {4, u"３駅", kGothic, kMincho}, {4, u"あＡ", kMincho, kGothic},
        {1, u"３駅", kMincho, kMincho}, {0, u"あ駅", kGothic, kGothic},
        {9, u"あ駅", kGothic, kGothic},
    };
    ChimeiCtl_DX w;
    for (const Case& c : cases) {
        w.setFontMode(c.mode);
        const QString name = QString::fromUtf16(c.name);
        w.SetChimei(name);
        // 135 and 243 are the places of a two-cell name: 135 pixels on either side and a 54-pixel
        // gap between the cells.
        QList<RefCell> want{{135, name.mid(0, 1), c.first, w.ForeColor()},
                            {243, name.mid(1, 1), c.second, w.ForeColor()}};
        EXPECT_EQ(w.strip(), striptest::referenceStrip(432, w.BackColor(), want))
            << "FontMode " << c.mode << " " << name.toStdString();
    }
}

TEST(ChimeiCtlDraw, SmallLowerHaInModeOne) {
    ChimeiCtl_DX w;
    w.setTsugiwaMode(1);
    w.SetChimei(QStringLiteral("駅"));
    // The dots are picked out by the prefix colour and counted from the cell's left edge at 54, so
    // they can be compared with a bare canvas. Only the 4 rows of lowering have to be added.
    const auto ha = striptest::dotsAt(w.strip(), 54, w.TsugiwaColor());
    std::set<std::pair<int, int>> want;
    for (const QPoint& p :
         litPositions(striptest::canvasOf(QStringLiteral("は"), {Face::Gothic, 12})))
        want.insert({p.x(), p.y() + 4});
    EXPECT_EQ(ha, want);
    // Smaller than the full-size one.
    const auto full = litPositions(striptest::canvasOf(QStringLiteral("は"), kGothic));
    EXPECT_LT(ha.size(), size_t(full.size()));
    const auto tsugi = striptest::dotsAt(w.strip(), 0, w.TsugiwaColor());
    EXPECT_EQ(tsugi.size(),
              size_t(litPositions(striptest::canvasOf(QStringLiteral("次"), kGothic)).size()));
}

TEST(ChimeiCtlDraw, TsugiwaFontModes) {
    struct Case {
        qint16 mode;
        CanvasFont tsugi, ha;
    };
    const Case cases[] = {
        {0, kGothic, kGothic}, {1, kGothic, kMincho}, {2, kMincho, kMincho}, {3, kMincho, kGothic}};
    ChimeiCtl_DX w;
    // Mode 2 keeps は at full size, so only the faces differ between the cases.
    w.setTsugiwaMode(2);
    for (const Case& c : cases) {
        w.setTsugiwaFontMode(c.mode);
        w.SetChimei(QStringLiteral("駅"));
        QList<RefCell> cells = prefixCells(w, c.tsugi, c.ha);
        cells += nameCells(w, {QStringLiteral("駅")}, {242});
        EXPECT_EQ(w.strip(), striptest::referenceStrip(432, w.BackColor(), cells)) << c.mode;
    }
}

TEST(ChimeiCtlDraw, TsugiwaFontModeOutOfRangeKeepsTheLastFace) {
    ChimeiCtl_DX w;
    w.setFontMode(1); // the last name cell leaves the canvas in Mincho
    w.SetChimei(QStringLiteral("駅"));
    w.setTsugiwaMode(2);
    w.setTsugiwaFontMode(8); // past the outline modes 0..3 and the dot-font modes 4..7
    w.setFontMode(0);
    // The prefix is drawn before the name. With a mode that chooses no face it takes the one left
    // on the canvas, here Mincho from the earlier name, although FontMode is already 0. The name
    // then sets Gothic, which the next prefix picks up.
    w.SetChimei(QStringLiteral("駅"));
    QList<RefCell> cells = prefixCells(w, kMincho, kMincho);
    cells += nameCells(w, {QStringLiteral("駅")}, {242}, kGothic);
    EXPECT_EQ(w.strip(), striptest::referenceStrip(432, w.BackColor(), cells));
    // Now the canvas was left in Gothic by the name.
    w.SetChimei(QStringLiteral("駅"));
    cells = prefixCells(w, kGothic, kGothic);
    cells += nameCells(w, {QStringLiteral("駅")}, {242}, kGothic);
    EXPECT_EQ(w.strip(), striptest::referenceStrip(432, w.BackColor(), cells));
}

TEST(ChimeiCtlDraw, PrefixBoldFollowsTsugiwaBoldOnly) {
    // If bold made no difference to this glyph, the comparisons below could not tell which flag
    // was used.
    ASSERT_NE(striptest::canvasOf(QStringLiteral("次"), kGothic),
              striptest::canvasOf(QStringLiteral("次"), bold(kGothic)));
    ChimeiCtl_DX w;
    w.setTsugiwaMode(2);
    // The two flags are set opposite ways, then swapped, so a prefix or name that followed the
    // wrong one would fail.
    w.setFontBold(true);
    w.setTsugiwaBold(false);
    w.SetChimei(QStringLiteral("駅"));
    QList<RefCell> cells = prefixCells(w, kGothic, kGothic);
    cells += nameCells(w, {QStringLiteral("駅")}, {242}, bold(kGothic));
    EXPECT_EQ(w.strip(), striptest::referenceStrip(432, w.BackColor(), cells));

    w.setFontBold(false);
    w.setTsugiwaBold(true);
    w.SetChimei(QStringLiteral("駅"));
    cells = prefixCells(w, bold(kGothic), bold(kGothic));
    cells += nameCells(w, {QStringLiteral("駅")}, {242}, kGothic);
    EXPECT_EQ(w.strip(), striptest::referenceStrip(432, w.BackColor(), cells));
}

TEST(ChimeiCtlDraw, PrefixLeavesTheCanvasAtFourteenPointsTopZeroNotBold) {
    ChimeiCtl_DX w;
    // Mode 1 with bold makes the prefix change all three settings, to 12 points, top 4 and bold,
    // so each one has something to be put back from.
    w.setTsugiwaMode(1);
    w.setTsugiwaBold(true);
    w.DrawTsugiwa();
    EXPECT_EQ(w.canvasFont().points, 14);
    EXPECT_EQ(w.canvasFont().top, 0);
    EXPECT_FALSE(w.canvasFont().bold);
    // A new instance's canvas is at 14.25 points.
    EXPECT_EQ(ChimeiCtl_DX().canvasFont().points, 14.25);
}

TEST(ChimeiCtlDraw, ForeColorAppliesToLaterDotsOnly) {
    ChimeiCtl_DX w;
    w.SetChimei(QStringLiteral("駅前"));
    // Kept before the change, because the expected name cells must still have the colour they were
    // drawn in.
    const OleColor before = w.ForeColor();
    w.setForeColor(0x00FF00);
    w.DrawDot54(0, 0, QStringLiteral("口"));
    QList<RefCell> cells{{135, QStringLiteral("駅"), kGothic, before},
                         {243, QStringLiteral("前"), kGothic, before},
                         {0, QStringLiteral("口"), kGothic, 0x00FF00}};
    EXPECT_EQ(w.strip(), striptest::referenceStrip(432, w.BackColor(), cells));
}

TEST(ChimeiCtlDraw, DrawDotOfEmptyTextClearsTheCanvasOnly) {
    ChimeiCtl_DX w;
    w.SetChimei(QStringLiteral("駅"));
    // This copy keeps the old pixels even if the widget draws on its strip afterwards, since
    // QImage detaches on writing.
    const QImage strip = w.strip();
    w.DrawDot54(0, 0, QString());
    EXPECT_EQ(w.strip(), strip);
    EXPECT_EQ(striptest::blackCount(w.canvas()), 0);
}

TEST(ChimeiCtlDraw, ViewportShowsTheStripOnePixelHigh) {
    ChimeiCtl_DX w;
    // Eight cells fill the view without scrolling, so column x of the view is column x of the
    // strip.
    w.SetChimei(striptest::fullWidthName(8));
    const QImage view = w.viewportImage();
    ASSERT_EQ(view.size(), QSize(432, 56));
    // View row y shows strip row y + 1, so the strip's top row is not seen. Sampling each seventh
    // column is enough, as 7 and 54 share no factor and the samples fall on different columns from
    // cell to cell.
    for (int y = 0; y < 55; ++y)
        for (int x = 0; x < 432; x += 7)
            ASSERT_EQ(view.pixel(x, y), w.strip().pixel(x, y + 1)) << x << "," << y;
    // The one-row shift leaves the bottom view row without a strip row, and it is filled with the
    // background.
    for (int x = 0; x < 432; ++x)
        ASSERT_EQ(view.pixel(x, 55), toQColor(w.BackColor()).rgb());
    // The widget paints what the viewport shows.
    w.resize(432, 56);
    // QImage equality also compares the format, so the grabbed image is converted first; the
    // resize above makes the sizes match.
    EXPECT_EQ(w.grab().toImage().convertToFormat(QImage::Format_RGB32), view);
}
