// Layout table, cell cutting, character classes, face choice and substitutions of the strip.
#include "widgets/ChimeiLayout.h"
#include "reslib/Cp932.h"

#include <gtest/gtest.h>

using namespace chimei;

namespace {

// Rows are filled by position, so the order of the fields must match the columns of kLayoutCases.
// The first two are the arguments of layoutFor, the rest the StripLayout it has to return.
struct LayoutCase {
    int c;
    bool prefix;
    // With a name, the prefix adds two to cells: c = 5 gives 7. Without one it adds nothing, so c
    // = 0 gives 0 either way. pitch is 0 in the rows with fewer than two name cells, where there
    // is no distance to measure.
    int firstX, pitch, width, offset, cells;
    // True in just the rows whose width is over 432. Seven cells and the prefix need 9 * 54 = 486
    // and scroll; seven alone need 378 and stand on a strip of 432.
    bool scrolls;
};

// Whole cells 0..12 with and without the prefix.
const LayoutCase kLayoutCases[] = {
    {0, false, 0, 0, 432, 0, 0, false},      {0, true, 0, 0, 432, 0, 0, false},
    {1, false, 188, 0, 432, 0, 1, false},    {1, true, 242, 0, 432, 0, 3, false},
    {2, false, 135, 108, 432, 0, 2, false},  {2, true, 188, 108, 432, 0, 4, false},
    {3, false, 81, 108, 432, 0, 3, false},   {3, true, 162, 81, 432, 0, 5, false},
    {4, false, 67, 81, 432, 0, 4, false},    {4, true, 135, 72, 432, 0, 6, false},
    {5, false, 27, 81, 432, 0, 5, false},    {5, true, 135, 54, 432, 0, 7, false},
    {6, false, 21, 66, 432, 0, 6, false},    {6, true, 108, 54, 432, 0, 8, false},
    {7, false, 18, 57, 432, 0, 7, false},    {7, true, 108, 54, 486, 0, 9, true},
    {8, false, 0, 54, 432, 0, 8, false},     {8, true, 108, 54, 540, 0, 10, true},
    {9, false, 0, 54, 486, 432, 9, true},    {9, true, 108, 54, 594, 432, 11, true},
    {10, false, 0, 54, 540, 432, 10, true},  {10, true, 108, 54, 648, 432, 12, true},
    {12, false, 0, 54, 648, 432, 12, true},  {12, true, 108, 54, 756, 432, 14, true},
    {40, false, 0, 54, 2160, 432, 40, true}, {40, true, 108, 54, 2268, 432, 42, true},
};

} // namespace

TEST(ChimeiLayout, TableForEveryCellCount) {
    for (const LayoutCase& t : kLayoutCases) {
        SCOPED_TRACE(testing::Message() << "c=" << t.c << " prefix=" << t.prefix);
        const StripLayout l = layoutFor(t.c, t.prefix);
        EXPECT_EQ(l.firstX, t.firstX);
        EXPECT_EQ(l.pitch, t.pitch);
        EXPECT_EQ(l.stripWidth, t.width);
        // Not tied to scrolls: seven or eight cells behind the prefix scroll and still have offset
        // 0. In the table 432 begins at nine name cells, with or without the prefix.
        EXPECT_EQ(l.stripOffset, t.offset);
        EXPECT_EQ(l.cellCount, t.cells);
        EXPECT_EQ(l.scrolls, t.scrolls);
    }
}

TEST(ChimeiLayout, CellsNeverRunPastTheStripForWholeCellNames) {
    // Every whole cell of a name fits on its strip, and a standing name fits the viewport.
    for (int c = 1; c <= 30; ++c) {
        for (bool prefix : {false, true}) {
            const StripLayout l = layoutFor(c, prefix);
            // The last pixel column the last cell covers, hence the - 1 and the strict
            // comparisons. Eight cells without the prefix are the tight case: 0 + 7 * 54 + 54 - 1
            // = 431, just under 432.
            const int lastRight = l.firstX + (c - 1) * l.pitch + kCellPitch - 1;
            EXPECT_LT(lastRight, l.stripWidth) << "c=" << c << " prefix=" << prefix;
            if (!l.scrolls) {
                EXPECT_LT(lastRight, kViewportWidth) << "c=" << c << " prefix=" << prefix;
            }
        }
    }
}

// Where layoutFor spreads a short name out, englishLayoutFor keeps the pitch at one cell and moves
// only firstX. Six cells without the prefix start at 21 with pitch 66 in the table above, but at
// 54 with pitch 54 here.
TEST(ChimeiLayout, AnEnglishNameThatStandsKeepsItsCellsSideBySideCentred) {
    struct Case {
        int cells;
        bool prefix;
        int firstX; // pitch 54: the cells touch
    };
    const Case cases[] = {
        {1, false, 189}, {6, false, 54}, {8, false, 0},
        {1, true, 243},  {4, true, 162}, {6, true, 108},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cells=" << c.cells << " prefix=" << c.prefix);
        const StripLayout l = englishLayoutFor(c.cells, c.prefix);
        EXPECT_EQ(l.pitch, kCellPitch);
        EXPECT_EQ(l.firstX, c.firstX);
        EXPECT_FALSE(l.scrolls);
        // As far from the prefix (or the left edge) as from the right edge.
        const int room = c.prefix ? 2 * kCellPitch : 0;
        // Compares the gap on the left of the name with the gap on its right. Four cells behind
        // the prefix: 162 - 108 = 54 on the left, 432 - (162 + 216) = 54 on the right.
        EXPECT_LE(
            std::abs((l.firstX - room) - (kViewportWidth - (l.firstX + c.cells * kCellPitch))), 1);
    }
    // A name that scrolls is laid out as any other.
    for (int c : {7, 9, 40}) {
        // Seven is the shortest name that scrolls behind the prefix, as six and the prefix fill 8
        // * 54 = 432 exactly. The values are compared with layoutFor, whose own numbers for 7, 9
        // and 40 are pinned by the table test.
        const StripLayout e = englishLayoutFor(c, true), j = layoutFor(c, true);
        EXPECT_EQ(e.firstX, j.firstX);
        EXPECT_EQ(e.pitch, j.pitch);
        EXPECT_EQ(e.stripWidth, j.stripWidth);
        EXPECT_TRUE(e.scrolls);
    }
}

// The prefix is asked for here, yet it must not be counted either: the result is that of the row
// for c = 0, not -3 + 2 cells.
TEST(ChimeiLayout, NegativeCellCountIsEmpty) {
    const StripLayout l = layoutFor(-3, true);
    EXPECT_EQ(l.firstX, 0);
    EXPECT_EQ(l.cellCount, 0);
    EXPECT_EQ(l.stripWidth, 432);
}

TEST(ChimeiLayout, CellsAreCutAtCharacterBoundaries) {
    struct Case {
        QString name;
        QList<QByteArray> cells;
    };
    // The expected cells are bytes of code page 932, paired from the left and afresh after each
    // full-width character, so 駅300 ends in "30" and "0". An empty name gives no cells, not one
    // empty cell. A hex escape takes in every hex digit that follows it, so keep plain letters out
    // of a literal that ends in one.
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral("A"), {"A"}},
        {QStringLiteral("AB"), {"AB"}},
        {QStringLiteral("ABCDE"), {"AB", "CD", "E"}},
        {QStringLiteral("駅前"), {"\x89\x77", "\x91\x4f"}},
        // A half-width character before a full-width one has a cell of its own.
        {QStringLiteral("A駅"), {"A", "\x89\x77"}},
        {QStringLiteral("駅ｱ"), {"\x89\x77", "\xb1"}},
        {QStringLiteral("余1"), {"\x97\x5d", "1"}},
        {QStringLiteral("駅300"), {"\x89\x77", "30", "0"}},
        {QStringLiteral("ABC"), {"AB", "C"}},
        {QStringLiteral("A東京駅"), {"A", "\x93\x8c", "\x8b\x9e", "\x89\x77"}},
        {QStringLiteral("AB駅C"), {"AB", "\x89\x77", "C"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellBytes(c.name), c.cells) << c.name.toStdString();
}

TEST(ChimeiLayout, CellsOfALongMixedNameHoldWholeCharacters) {
    // Half-width, full-width and unmappable characters in an uneven mix: the cells together
    // are the name's bytes, a cell never splits a character, and single bytes pair up unless
    // a double-byte character or the end follows.
    const QString unit = QStringLiteral("A駅ｱ前12中央\U0001F68Fバス停ｰ");
    QString name;
    // Appends prefixes of 1 to 14 UTF-16 units in turn, so that runs of single bytes meet the next
    // A at different lengths. The prefix of 9 units cuts the surrogate pair in half, which puts a
    // lone surrogate into the name too.
    for (int i = 0; i < 150; ++i)
        name += unit.left(1 + i % unit.size());
    const QByteArray bytes = reslib::toCp932(name);
    const QList<QByteArray> cells = cellBytes(name);
    EXPECT_EQ(cells.join(), bytes);
    for (qsizetype k = 0; k < cells.size(); ++k) {
        const QByteArray& cell = cells.at(k);
        // The size is asserted before any byte is read, since at(0) and at(1) below need those
        // bytes to exist.
        ASSERT_GE(cell.size(), 1);
        ASSERT_LE(cell.size(), 2);
        const bool doubleByte = reslib::isCp932LeadByte(static_cast<unsigned char>(cell.at(0)));
        if (doubleByte) {
            ASSERT_EQ(cell.size(), 2) << "cell " << k;
            // The second byte of a full-width character can itself lie in the lead byte range, as
            // 0x8C does in 東 (0x93 0x8C), so the check below holds only for cells that begin with
            // a single byte.
            continue;
        }
        if (cell.size() == 2) {
            ASSERT_FALSE(reslib::isCp932LeadByte(static_cast<unsigned char>(cell.at(1))))
                << "cell " << k << " holds half of a character";
        } else if (k + 1 < cells.size()) {
            // The last cell is exempt, as an odd single byte at the end has nothing to pair with.
            ASSERT_TRUE(reslib::isCp932LeadByte(static_cast<unsigned char>(cells.at(k + 1).at(0))))
                << "a lone single byte at " << k << " before another single byte";
        }
    }
}

struct MixedLayout {
    const char* name;
    bool prefix;
    // Cells of the name alone; the prefix is added in the checks.
    int cells;
};

TEST(ChimeiLayout, MixedNamesAreLaidOutByTheirCellsInsideTheStrip) {
    const MixedLayout cases[] = {
        {"余1", false, 2}, {"停留所1", false, 4}, {"駅300", false, 3},      {"ABC", false, 2},
        {"A", true, 1},    {"A東京駅", false, 4}, {"停留所12345", true, 6},
    };
    for (const MixedLayout& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        const QList<QByteArray> cells = cellBytes(name);
        ASSERT_EQ(cells.size(), c.cells);
        const StripLayout l = layoutFor(int(cells.size()), c.prefix);
        EXPECT_EQ(l.cellCount, c.prefix ? c.cells + 2 : c.cells);
        const int last = l.firstX + (c.cells - 1) * l.pitch;
        // This right edge is exclusive, so it may equal the width. 停留所12345 makes six cells;
        // behind the prefix the last starts at 108 + 5 * 54 = 378 and ends at 432.
        EXPECT_LE(last + kCellPitch, l.stripWidth) << "the last cell is inside the strip";
        if (c.prefix) {
            EXPECT_GE(l.firstX, 2 * kCellPitch) << "clear of the prefix";
        }
        // A single cell is laid out with pitch 0, so the bound applies from two cells on.
        if (c.cells > 1) {
            EXPECT_GE(l.pitch, kCellPitch) << "no two cells overprint";
        }
    }
}

// Double-byte codes are read as signed 16-bit numbers and come out negative, since their lead byte
// is 0x81 or more: 駅 is 0x8977 = 35191, less 65536 = -30345. Single bytes stay positive, even
// 0xB1, which must not be sign-extended. Only the first character counts, though AB shares one
// cell.
TEST(ChimeiLayout, SignedCodeOfFirstCharacter) {
    EXPECT_EQ(signedCode(QString()), 0);
    EXPECT_EQ(signedCode(QStringLiteral("A")), 0x41);
    EXPECT_EQ(signedCode(QStringLiteral("AB")), 0x41);
    EXPECT_EQ(signedCode(QStringLiteral("ｱ")), 0xB1);
    EXPECT_EQ(signedCode(QStringLiteral("駅")), qint16(0x8977 - 0x10000));
    EXPECT_EQ(signedCode(QStringLiteral("あ")), qint16(0x82A0 - 0x10000));
    EXPECT_EQ(signedCode(QStringLiteral("亜")), -30561); // 0x889F, the first kanji
    EXPECT_EQ(signedCode(QStringLiteral("０")), -32177); // 0x824F
    EXPECT_EQ(signedCode(QStringLiteral("ｚ")), -32102); // 0x829A
    EXPECT_EQ(signedCode(QStringLiteral("髙")), qint16(0xFBFC - 0x10000));
}

TEST(ChimeiLayout, CharacterClasses) {
    struct Case {
        const char16_t* ch;
        bool nonKanji, alnum;
    };
    const Case cases[] = {
        {u"０", true, true},   {u"９", true, true},   {u"Ａ", true, true},   {u"ｚ", true, true},
        {u"あ", true, false},  {u"ア", true, false},  {u"・", true, false},  {u"Ω", true, false},
        {u"─", true, false},   {u"①", true, false}, // NEC row 13, 0x8740
        {u"亜", false, false}, {u"駅", false, false}, {u"髙", false, false}, {u"A", false, false},
        {u"ｱ", false, false},  {u"1", false, false},
    };
    for (const Case& c : cases) {
        const qint16 code = signedCode(QString::fromUtf16(c.ch));
        EXPECT_EQ(isNonKanjiFullWidth(code), c.nonKanji) << QString::fromUtf16(c.ch).toStdString();
        EXPECT_EQ(isFullWidthAlnum(code), c.alnum) << QString::fromUtf16(c.ch).toStdString();
    }
    // The boundaries themselves.
    EXPECT_TRUE(isNonKanjiFullWidth(-30562));
    // One step past the last non-kanji code, and the code of 亜 itself. The two checks below sit
    // one step outside ０ (-32177) and ｚ (-32102), so both ends of that range belong to it.
    EXPECT_FALSE(isNonKanjiFullWidth(-30561));
    EXPECT_FALSE(isFullWidthAlnum(-32178));
    EXPECT_FALSE(isFullWidthAlnum(-32101));
}

TEST(ChimeiLayout, FaceByFontModeAndClass) {
    const qint16 kana = signedCode(QStringLiteral("あ"));
    const qint16 kanji = signedCode(QStringLiteral("駅"));
    const qint16 digit = signedCode(QStringLiteral("３"));
    const qint16 single = signedCode(QStringLiteral("A"));
    const Face G = Face::Gothic, M = Face::Mincho;
    struct Case {
        qint16 mode;
        Face kana, kanji, digit, single;
    };
    // In each row single bytes take the face of kanji, and only mode 4 gives digits another face
    // than kana. Modes outside 0 to 4 act like mode 0, all Gothic.
    const Case cases[] = {
        {0, G, G, G, G}, {1, M, M, M, M}, {2, M, G, M, G},  {3, G, M, G, M},
        {4, M, M, G, M}, {5, G, G, G, G}, {-1, G, G, G, G}, {32767, G, G, G, G},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "FontMode " << c.mode);
        EXPECT_EQ(faceFor(c.mode, kana), c.kana);
        EXPECT_EQ(faceFor(c.mode, kanji), c.kanji);
        EXPECT_EQ(faceFor(c.mode, digit), c.digit);
        EXPECT_EQ(faceFor(c.mode, single), c.single);
    }
}

TEST(ChimeiLayout, Substitutions) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("丨"), QStringLiteral("ー")},
        {QStringLiteral("｜"), QStringLiteral("－")},
        {QStringLiteral("↓"), QStringLiteral("→")},
        {QStringLiteral("↑"), QStringLiteral("←")},
        // Only a cell that is exactly one of them.
        {QStringLiteral("|"), QStringLiteral("|")},
        {QStringLiteral("ー"), QStringLiteral("ー")},
        {QStringLiteral("→"), QStringLiteral("→")},
        {QStringLiteral("駅"), QStringLiteral("駅")},
        {QStringLiteral("AB"), QStringLiteral("AB")},
        {QString(), QString()},
    };
    // The mapping goes one way: ー and → are results for other characters and come back unchanged
    // when passed in themselves.
    for (const auto& [in, out] : cases)
        EXPECT_EQ(substitute(in), out) << in.toStdString();
    // The stand-ins are characters of code page 932 (they survive the byte form).
    for (const auto& [in, out] : cases)
        EXPECT_EQ(reslib::fromCp932(reslib::toCp932(out)), out);
}
