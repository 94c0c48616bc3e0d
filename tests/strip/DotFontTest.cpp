// The LED dot fonts on the strip: each character's dots are the font's own bitmap, placed on
// the canvas as the outline font is, with the outline face standing in for what the font lacks.
#include "widgets/DotFont.h"
#include "StripTestUtil.h"
#include "widgets/ChimeiCtl_DX.h"

#include <gtest/gtest.h>

using namespace chimei;

namespace {

using Dots = std::set<std::pair<int, int>>;

// Dots of a bitmap written as rows of '#' and '.', its top-left at canvas position (dx, dy).
Dots bitmapDots(std::initializer_list<const char*> rows, int dx, int dy) {
    Dots dots;
    int j = 0;
    for (const char* row : rows) {
        for (int i = 0; row[i]; ++i)
            if (row[i] == '#')
                dots.insert({dx + i, dy + j});
        ++j;
    }
    return dots;
}

// 駅 from the 18-dot Gothic of xfonts-ayu (k18gm), its bold face (k18gmb), and the 16-dot
// Gothic of xfonts-shinonome (shnmk16), as the fonts' bitmaps hold them.
const auto kEki18 = {
    "..................", ".########.######..", ".#..#.....#....#..", ".#..#.....#....#..",
    ".#######..#....#..", ".#..#.....#....#..", ".#..#.....#....#..", ".#######..######..",
    ".#..#.....#..#....", ".#..#.....#..#....", ".#..#.....#..#....", ".########.#..#....",
    "........#.#...#...", "#.#.#.#.#.#...#...", "#.#.#.#.#.#...#...", "#.#.....#.#....#..",
    "#......#.#.....#..", "......##.#......#.",
};
const auto kEki18Bold = {
    "..................", "#########.######..", "##.##....##...##..", "##.##....##...##..",
    "########.##...##..", "##.##....##...##..", "##.##....##...##..", "########.#######..",
    "##.##....##.##....", "##.##....##.##....", "##.##....##.##....", "#########.#.##....",
    ".......##.#..##...", "#.#.#.#.#.#..##...", "#.#.#.#.#.#..##...", "#.#....##.#...##..",
    "#.....##.#....##..", ".....###.#.....##.",
};
const auto kEki16 = {
    "................", "..#######.#####.", "..#..#....#...#.", "..#..#....#...#.",
    "..######..#...#.", "..#..#....#...#.", "..######..#####.", "..#..#....##....",
    "..#..#....#.#...", "..#######.#.#...", "...#.#..#.#.#...", "..#.#.#.#.#.#...",
    "..#.#.#.#.#..#..", "..#.#...##...#..", ".#.....#.#....#.", ".....##.#......#",
};
// あ from the 18-dot Mincho (k18m), whose kana differ from the Gothic's.
const auto kA18Mincho = {
    "..................", ".....#............", "......#...........", "..#...#...##......",
    "...#######........", "......#....#......", "......#....#......", "......#..###......",
    "......###.#.##....", ".....##..#....#...", "....#.#..#.....#..", "...#..#.#......#..",
    "..#...#.#......#..", "..#....#.......#..", "..#...##......#...", "...###..#....#....",
    "...........##.....", "..................",
};
// A from the 9 x 18 half-width Gothic (9x18gm).
const auto kLatinA18 = {
    ".........", ".........", "....#....", "....#....", "...#.#...", "...#.#...",
    "...#.#...", "..#...#..", "..#...#..", "..#...#..", "..#####..", ".#.....#.",
    ".#.....#.", ".#.....#.", ".#.....#.", ".........", ".........", ".........",
};

bool dotFontsInstalled() {
    return dotFontAvailable(DotFamily::Gothic18) && dotFontAvailable(DotFamily::Gothic16) &&
           dotFontAvailable(DotFamily::Mincho18);
}

#define REQUIRE_DOT_FONTS()                                                                        \
    if (!dotFontsInstalled())                                                                      \
    GTEST_SKIP() << "xfonts-ayu and xfonts-shinonome are not installed"

// Strip x of the only cell of a one-cell name without the prefix.
int oneCellX() {
    return layoutFor(1, false).firstX;
}

} // namespace

TEST(DotFont, CellsAreTheFontsBitmapsDotForDot) {
    REQUIRE_DOT_FONTS();
    struct Case {
        qint16 mode;
        bool bold;
        const char16_t* name;
        Dots want;
    };
    const Case cases[] = {
        {5, false, u"駅", bitmapDots(kEki18, 0, 0)},
        {5, true, u"駅", bitmapDots(kEki18Bold, 0, 0)},
        {6, false, u"あ", bitmapDots(kA18Mincho, 0, 0)},
        // 16 dots sit in the middle of the 18 x 18 canvas; position 17 and 18 stay dark.
        {7, false, u"駅", bitmapDots(kEki16, 1, 1)},
        // Two half-width characters side by side fill the cell.
        {5, false, u"AA",
         [] {
             Dots d = bitmapDots(kLatinA18, 0, 0);
             d.merge(bitmapDots(kLatinA18, 9, 0));
             return d;
         }()},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << " bold " << c.bold << " " << name.toStdString());
        ChimeiCtl_DX w;
        w.setFontMode(c.mode);
        w.setFontBold(c.bold);
        w.SetChimei(name);
        EXPECT_EQ(striptest::dotsAt(w.strip(), oneCellX(), w.ForeColor()), c.want);
    }
}

TEST(DotFont, BoldAndRegularDifferAndMinchoHasItsOwnKana) {
    REQUIRE_DOT_FONTS();
    EXPECT_NE(bitmapDots(kEki18, 0, 0), bitmapDots(kEki18Bold, 0, 0));
    ChimeiCtl_DX gothic, mincho;
    gothic.setFontMode(5);
    mincho.setFontMode(6);
    gothic.SetChimei(QStringLiteral("あ"));
    mincho.SetChimei(QStringLiteral("あ"));
    EXPECT_NE(gothic.strip(), mincho.strip());
}

TEST(DotFont, CharacterTheFontLacksIsDrawnInTheOutlineFace) {
    REQUIRE_DOT_FONTS();
    // 髙 (a common form in place names) lies in the code page's extension rows, outside the
    // fonts' JIS X 0208 rows.
    ASSERT_FALSE(dotGlyph(DotFamily::Gothic18, false, QChar(u'髙')).has_value());
    struct Case {
        qint16 mode;
        Face face;
    };
    for (const Case c : {Case{5, Face::Gothic}, Case{6, Face::Mincho}, Case{8, Face::Mincho}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        ChimeiCtl_DX w;
        w.setFontMode(c.mode);
        w.SetChimei(QStringLiteral("髙"));
        const QImage outline = striptest::canvasOf(QStringLiteral("髙"), {c.face, 14.25, false, 0});
        EXPECT_EQ(w.canvas(), outline);
        EXPECT_EQ(
            w.strip(),
            striptest::referenceStrip(
                432, w.BackColor(),
                {{oneCellX(), QStringLiteral("髙"), {c.face, 14.25, false, 0}, w.ForeColor()}}));
    }
    // In a name, only that character falls back: 駅 beside it keeps the font's dots.
    ChimeiCtl_DX w;
    w.setFontMode(5);
    w.SetChimei(QStringLiteral("髙駅"));
    EXPECT_EQ(striptest::dotsAt(w.strip(), layoutFor(2, false).firstX + layoutFor(2, false).pitch,
                                w.ForeColor()),
              bitmapDots(kEki18, 0, 0));
}

TEST(DotFont, PrefixInTheDotFontMatchesTheNameCells) {
    REQUIRE_DOT_FONTS();
    // The same characters drawn as name cells: 次 and は in the 18-dot Gothic, and は in the
    // 16-dot Gothic, which the small は uses.
    ChimeiCtl_DX name18, name16;
    name18.setFontMode(5);
    name16.setFontMode(7);
    name18.SetChimei(QStringLiteral("次"));
    const Dots tsugi = striptest::dotsAt(name18.strip(), oneCellX(), name18.ForeColor());
    name18.SetChimei(QStringLiteral("は"));
    const Dots ha = striptest::dotsAt(name18.strip(), oneCellX(), name18.ForeColor());
    name16.SetChimei(QStringLiteral("は"));
    Dots smallHa;
    for (auto [i, j] : striptest::dotsAt(name16.strip(), oneCellX(), name16.ForeColor()))
        smallHa.insert({i, j + 1}); // bottom-aligned with the 18-dot 次: rows 2..17
    ASSERT_FALSE(tsugi.empty());

    ChimeiCtl_DX w;
    w.setTsugiwaFontMode(4);
    w.setTsugiwaMode(2);
    w.SetChimei(QStringLiteral("駅"));
    EXPECT_EQ(striptest::dotsAt(w.strip(), 0, w.TsugiwaColor()), tsugi);
    EXPECT_EQ(striptest::dotsAt(w.strip(), 54, w.TsugiwaColor()), ha);
    w.setTsugiwaMode(1);
    w.SetChimei(QStringLiteral("駅"));
    EXPECT_EQ(striptest::dotsAt(w.strip(), 0, w.TsugiwaColor()), tsugi);
    EXPECT_EQ(striptest::dotsAt(w.strip(), 54, w.TsugiwaColor()), smallHa);
}
