// The strip's two languages: the Japanese name behind 次は, then the English one behind "Next",
// each for the set time or one full scroll, against a fake clock; and the Latin letters of the
// English names on the dot grid, in the LED dot fonts and the outline fonts alike.
#include "StripTestUtil.h"
#include "reslib/Clock.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/DotFont.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace chimei;
using striptest::RefCell;

namespace {

const CanvasFont kGothic{Face::Gothic, 14, false, 0};

class StripEnglish : public testing::Test {
protected:
    void SetUp() override { setAppClock(&clock); }
    void TearDown() override { setAppClock(nullptr); }

    // Time passes: the alarms due fire, then the scroll takes the steps due.
    void pass(ChimeiCtl_DX& w, qint64 ms) {
        clock.advance(ms);
        w.advanceScroll();
    }

    SteppedClock clock;
};

QList<RefCell> cells(const ChimeiCtl_DX& w, const QStringList& texts, const QList<int>& xs,
                     OleColor color, const CanvasFont& f = kGothic) {
    QList<RefCell> out;
    for (qsizetype k = 0; k < texts.size(); ++k)
        out.append({xs.at(k), texts.at(k), f, color});
    return out;
}

// 本町 behind 次は (two cells at 188 and 296), with the prefix mode's は.
QImage japanesePhase(const ChimeiCtl_DX& w, qint16 mode) {
    CanvasFont ha = kGothic;
    if (mode == 1) {
        ha.points = 12;
        ha.top = 4;
    }
    QList<RefCell> c = {{0, QStringLiteral("次"), kGothic, w.TsugiwaColor()},
                        {54, QStringLiteral("は"), ha, w.TsugiwaColor()}};
    c += cells(w, {QStringLiteral("本"), QStringLiteral("町")}, {188, 296}, w.ForeColor());
    return striptest::referenceStrip(432, w.BackColor(), c);
}

// Hommachi behind Next: four half-width pairs side by side, centred after the prefix.
QImage englishPhase(const ChimeiCtl_DX& w) {
    QList<RefCell> c =
        cells(w, {QStringLiteral("Ne"), QStringLiteral("xt")}, {0, 54}, w.TsugiwaColor());
    c += cells(
        w, {QStringLiteral("Ho"), QStringLiteral("mm"), QStringLiteral("ac"), QStringLiteral("hi")},
        {162, 216, 270, 324}, w.ForeColor());
    return striptest::referenceStrip(432, w.BackColor(), c);
}

} // namespace

TEST_F(StripEnglish, StandingNamesTakeTurnsAndThePrefixChangesWithTheName) {
    for (qint16 mode : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "prefix mode " << mode);
        ChimeiCtl_DX w;
        w.setTsugiwaMode(mode);
        w.setAlternateMs(3000);
        w.SetChimei(QStringLiteral("本町"), QStringLiteral("Hommachi"));
        const QImage japanese = japanesePhase(w, mode);
        const QImage english = englishPhase(w);
        ASSERT_NE(japanese, english);
        EXPECT_EQ(w.strip(), japanese);
        EXPECT_FALSE(w.showingEnglish());
        pass(w, 2999);
        EXPECT_EQ(w.strip(), japanese) << "still within the Japanese name's time";
        pass(w, 1);
        EXPECT_TRUE(w.showingEnglish());
        EXPECT_EQ(w.strip(), english);
        EXPECT_FALSE(w.isScrolling());
        pass(w, 3000);
        EXPECT_FALSE(w.showingEnglish());
        EXPECT_EQ(w.strip(), japanese);
        pass(w, 3000);
        EXPECT_EQ(w.strip(), english);
        // A new stop starts with its Japanese name, whatever the strip showed.
        w.SetChimei(QStringLiteral("本町"), QStringLiteral("Hommachi"));
        EXPECT_EQ(w.strip(), japanese);
    }
}

TEST_F(StripEnglish, WithoutThePrefixOnlyTheNameChanges) {
    ChimeiCtl_DX w;
    w.setAlternateMs(2000);
    w.SetChimei(QStringLiteral("本町"), QStringLiteral("Hommachi"));
    pass(w, 2000);
    ASSERT_TRUE(w.showingEnglish());
    // Four pairs without the prefix, side by side in the middle of the strip.
    EXPECT_EQ(w.strip(), striptest::referenceStrip(432, w.BackColor(),
                                                   cells(w, {"Ho", "mm", "ac", "hi"},
                                                         {108, 162, 216, 270}, w.ForeColor())));
}

TEST_F(StripEnglish, AStopWithoutAnEnglishNameStaysJapanese) {
    ChimeiCtl_DX w;
    w.setTsugiwaMode(2);
    w.setAlternateMs(1000);
    w.SetChimei(QStringLiteral("本町"), QStringLiteral("Hommachi"));
    pass(w, 1000);
    ASSERT_TRUE(w.showingEnglish());
    // The next stop has no English name: the English phase of the last one does not linger.
    w.SetChimei(QStringLiteral("本町"), QString());
    const QImage japanese = japanesePhase(w, 2);
    EXPECT_EQ(w.strip(), japanese);
    for (int k = 0; k < 5; ++k) {
        pass(w, 1000);
        EXPECT_FALSE(w.showingEnglish());
        EXPECT_EQ(w.strip(), japanese);
    }
    // Nor does a blank strip alternate.
    w.SetChimei(QString(), QStringLiteral("Hommachi"));
    pass(w, 1000);
    EXPECT_FALSE(w.showingEnglish());
    EXPECT_EQ(w.english(), QString());
}

TEST_F(StripEnglish, ALongEnglishNameScrollsOnceBeforeTheJapaneseComesBack) {
    ChimeiCtl_DX w;
    w.setTsugiwaMode(2);
    w.setSpeed(200); // two pixels a millisecond
    // A long pause between passes: the switch comes at the end of the pass, not after it.
    w.setScrollStartWait(60000);
    w.setAlternateMs(3000);
    // Twelve cells behind the prefix (23 letters and the space before them): 14 cells, 756
    // pixels.
    const QString longName = QStringLiteral("Shiyakusho-mae Iriguchi");
    w.SetChimei(QStringLiteral("本町"), longName);
    pass(w, 3000);
    ASSERT_TRUE(w.showingEnglish());
    ASSERT_TRUE(w.isScrolling());
    EXPECT_EQ(w.strip().width(), 756);
    // Its prefix is Next, drawn at the strip's start like the Japanese prefix, and half a cell
    // of space stands between it and the name.
    EXPECT_EQ(striptest::dotsAt(w.strip(), 0, w.TsugiwaColor()),
              striptest::dotsAt(englishPhase(w), 0, w.TsugiwaColor()));
    const QList<int> ink = striptest::inkColumns(w.strip(), w.BackColor());
    EXPECT_TRUE(std::none_of(ink.begin(), ink.end(), [](int c) { return c >= 106 && c < 135; }))
        << "no gap between Next and the name";
    EXPECT_TRUE(std::any_of(ink.begin(), ink.end(), [](int c) { return c >= 135 && c < 162; }))
        << "the name's first letter";
    int leftmost = w.stripOffset();
    qint64 ms = 0;
    while (w.showingEnglish() && ms < 10000) {
        pass(w, 1);
        ++ms;
        if (w.showingEnglish())
            leftmost = std::min(leftmost, w.stripOffset());
    }
    ASSERT_FALSE(w.showingEnglish()) << "the English name never gave way";
    // It went all the way through the viewport: in from the right edge, out at the left.
    EXPECT_LE(leftmost, -756 + 2);
    EXPECT_GE(ms, (432 + 756) / 2 - 2);
    EXPECT_LT(ms, (432 + 756) / 2 + 2) << "no pause before the switch";
    EXPECT_FALSE(w.isScrolling());
    EXPECT_EQ(w.strip(), japanesePhase(w, 2));
    // And the English name comes again after the Japanese one's time, from the right edge.
    pass(w, 3000);
    EXPECT_TRUE(w.showingEnglish());
    EXPECT_TRUE(w.isScrolling());
    EXPECT_GE(w.stripOffset(), 430);
}

TEST_F(StripEnglish, ALongJapaneseNameScrollsOnceBeforeTheEnglishOne) {
    ChimeiCtl_DX w;
    w.setTsugiwaMode(2);
    w.setSpeed(200);
    w.setScrollStartWait(60000);
    w.setAlternateMs(3000);
    // Seven cells behind the prefix: 486 pixels.
    w.SetChimei(QStringLiteral("県庁前市民会館"), QStringLiteral("Hommachi"));
    ASSERT_TRUE(w.isScrolling());
    qint64 ms = 0;
    while (!w.showingEnglish() && ms < 10000) {
        pass(w, 1);
        ++ms;
    }
    ASSERT_TRUE(w.showingEnglish());
    EXPECT_GE(ms, (432 + 486) / 2 - 2);
    EXPECT_LT(ms, (432 + 486) / 2 + 2);
    EXPECT_EQ(w.strip(), englishPhase(w));
}

// The LED fonts' Latin letters are their half-width bitmaps, side by side on the cell's dot
// grid, as the Japanese characters are: in the 18-dot families 9 x 18, in the 16-dot ones
// 8 x 16 in the middle of the 18 x 18 cell. Each letter of the English prefix and of the name
// lands where its bitmap says.
TEST(StripEnglishFonts, LedFontLettersAreTheirBitmapsOnTheDotGrid) {
    struct Family {
        DotFamily family;
        qint16 nameMode;
        qint16 prefixMode;
    };
    const Family families[] = {{DotFamily::Gothic18, 5, 4},
                               {DotFamily::Mincho18, 6, 5},
                               {DotFamily::Gothic16, 7, 6},
                               {DotFamily::Mincho16, 8, 7}};
    for (const Family& f : families) {
        SCOPED_TRACE(testing::Message() << "name font mode " << f.nameMode);
        if (!dotFontAvailable(f.family))
            GTEST_SKIP() << "xfonts-ayu and xfonts-shinonome are not installed";
        const int size = dotSize(f.family);
        const int margin = (kCanvasSize - size) / 2;
        auto expected = [&](const QString& pair) {
            std::set<std::pair<int, int>> dots;
            for (int c = 0; c < 2; ++c) {
                const std::optional<QImage> glyph = dotGlyph(f.family, false, pair.at(c));
                EXPECT_TRUE(glyph.has_value()) << pair.toStdString();
                if (!glyph)
                    return dots;
                EXPECT_EQ(glyph->size(), QSize(size / 2, size));
                for (int y = 0; y < glyph->height(); ++y)
                    for (int x = 0; x < glyph->width(); ++x)
                        if (qGray(glyph->pixel(x, y)) < 128)
                            dots.insert({margin + c * size / 2 + x, margin + y});
            }
            EXPECT_FALSE(dots.empty());
            return dots;
        };
        ChimeiCtl_DX w;
        w.setTsugiwaMode(2);
        w.setFontMode(f.nameMode);
        w.setTsugiwaFontMode(f.prefixMode);
        w.setAlternateMs(1);
        w.SetChimei(QStringLiteral("本町"), QStringLiteral("Hommachi"));
        w.switchLanguage();
        ASSERT_TRUE(w.showingEnglish());
        const QImage strip = w.strip();
        EXPECT_EQ(striptest::dotsAt(strip, 0, w.TsugiwaColor()), expected(QStringLiteral("Ne")));
        EXPECT_EQ(striptest::dotsAt(strip, 54, w.TsugiwaColor()), expected(QStringLiteral("xt")));
        // The name's cells stand side by side on the 54-pixel pitch: the last dot column of a
        // cell is the first of the next, so the first cell is compared without it.
        auto ownColumns = [](std::set<std::pair<int, int>> dots) {
            std::erase_if(dots, [](const auto& d) { return d.first >= kCellPitch / 3; });
            return dots;
        };
        EXPECT_EQ(ownColumns(striptest::dotsAt(strip, 162, w.ForeColor())),
                  ownColumns(expected(QStringLiteral("Ho"))));
        EXPECT_EQ(striptest::dotsAt(strip, 324, w.ForeColor()), expected(QStringLiteral("hi")));
    }
}

// The outline faces draw the letters on the same grid: every lit pixel of the strip is part of
// a 2 x 2 dot on the 3-pixel pitch of its cell, in the prefix and the name.
TEST(StripEnglishFonts, OutlineLettersLightOnlyWholeDots) {
    for (qint16 mode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "font mode " << mode);
        ChimeiCtl_DX w;
        w.setTsugiwaMode(2);
        w.setFontMode(mode);
        w.SetChimei(QStringLiteral("本町"), QStringLiteral("Hommachi"));
        w.switchLanguage();
        const QImage strip = w.strip();
        const QRgb back = toQColor(w.BackColor()).rgb();
        const struct {
            int x;
            OleColor color;
        } cellsAt[] = {{0, w.TsugiwaColor()}, {54, w.TsugiwaColor()}, {135, w.ForeColor()},
                       {207, w.ForeColor()},  {279, w.ForeColor()},   {351, w.ForeColor()}};
        int lit = 0;
        for (const auto& c : cellsAt) {
            const auto dots = striptest::dotsAt(strip, c.x, c.color);
            EXPECT_FALSE(dots.empty()) << "cell at " << c.x;
            lit += int(dots.size());
            // Every pixel of the cell's extent is either background or part of one such dot.
            for (int y = 0; y < kStripHeight; ++y)
                for (int x = c.x; x < c.x + 54 && x < strip.width(); ++x) {
                    if (strip.pixel(x, y) == back)
                        continue;
                    const int i = (x - c.x) / 3, j = y / 3;
                    EXPECT_TRUE((x - c.x) % 3 < 2 && y % 3 < 2 && dots.count({i, j}))
                        << "stray pixel at " << x << "," << y;
                }
        }
        EXPECT_GT(lit, 60);
    }
}
