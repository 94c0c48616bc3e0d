// Display rules of the digit cells, without a widget.
#include "widgets/DegitRules.h"

#include <gtest/gtest.h>

using namespace degit;

namespace {

struct ZeroCase {
    QVariant value;
    const char* label;
    // Working text under ZeroMode 0, 1, 2, 3 and a negative mode (-1).
    QString expected[5];
};

} // namespace

TEST(DegitRules, ZeroModeTable) {
    const QString none;
    const ZeroCase cases[] = {
        {qint16(0), "integer 0", {none, "0", none, "0", "0"}},
        {qint16(-1), "integer -1", {"-1", "-1", "0", "0", "-1"}},
        {qint32(-1), "32-bit -1", {"-1", "-1", "0", "0", "-1"}},
        {0.0, "floating 0", {none, "0", none, "0", "0"}},
        {QString(), "empty text", {none, "0", none, "0", none}},
        {QString(" "), "a space", {" ", " ", " ", " ", " "}},
        {qint16(7), "a number", {"7", "7", "7", "7", "7"}},
        {QString("12"), "numeric text", {"12", "12", "12", "12", "12"}},
        {QString("0"), "text 0", {none, "0", none, "0", "0"}},
        {QString(" -1 "), "text -1 with blanks", {" -1 ", " -1 ", "0", "0", " -1 "}},
        {QString("abc"), "letters", {"abc", "abc", "abc", "abc", "abc"}},
    };
    const qint16 modes[5] = {0, 1, 2, 3, -1};
    for (const ZeroCase& c : cases) {
        for (int m = 0; m < 5; ++m) {
            EXPECT_EQ(workingText(c.value, modes[m], 0, 0), c.expected[m])
                << c.label << " under ZeroMode " << modes[m];
        }
    }
}

TEST(DegitRules, ZeroModeGivesTheIntegerZeroNotAText) {
    // Modes 1 and 3 replace blank by the number 0, which a zero fill then pads.
    EXPECT_EQ(applyZeroMode(QString(), 1).typeId(), QMetaType::Int);
    EXPECT_EQ(applyZeroMode(qint16(-1), 2).typeId(), QMetaType::Int);
    EXPECT_EQ(workingText(QString(), 1, 3, 0), "000");
    EXPECT_EQ(workingText(qint16(-1), 3, 2, 0), "00");
    // Mode 0 and 2 make zero the empty text, which is not numeric and is never filled.
    EXPECT_EQ(workingText(qint16(0), 0, 3, 0), "");
    EXPECT_EQ(workingText(qint16(0), 2, 3, 1), " ");
}

TEST(DegitRules, NumericTexts) {
    struct Case {
        const char* text;
        bool numeric;
        double number;
    };
    const Case cases[] = {
        {"12", true, 12},
        {" 12 ", true, 12},
        {"\t7\t", true, 7},
        {"-1", true, -1},
        {"+5", true, 5},
        {"1.5", true, 1.5},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"-0", true, 0},
        {"1e3", true, 1000},
        {"2.5E-2", true, 0.025},
        {"00012", true, 12},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"1,000", false, 0},
        {"abc", false, 0},
        {"12a", false, 0},
        {"1e", false, 0},
        {"--1", false, 0},
        {"1 2", false, 0},
        {"- 1", false, 0},
        {"1e999", false, 0},
        {"\uFF11\uFF12", false, 0}, // full-width digits are text
    };
    for (const Case& c : cases) {
        double n = -99;
        EXPECT_EQ(isNumericText(QString::fromUtf8(c.text), &n), c.numeric) << '"' << c.text << '"';
        if (c.numeric) {
            EXPECT_DOUBLE_EQ(n, c.number) << c.text;
        }
    }
}

TEST(DegitRules, ValuesOfEveryKind) {
    EXPECT_TRUE(isNumeric(qint16(3)));
    EXPECT_TRUE(isNumeric(2.5));
    EXPECT_TRUE(isNumeric(QString(" 4")));
    EXPECT_FALSE(isNumeric(QString()));
    EXPECT_FALSE(isNumeric(QVariant()));
    EXPECT_EQ(valueText(qint16(-1)), "-1");
    EXPECT_EQ(valueText(qint32(123456)), "123456");
    EXPECT_EQ(valueText(1.5), "1.5");
    EXPECT_EQ(valueText(-0.25), "-0.25");
    EXPECT_EQ(valueText(1e20), "1E+20");
    EXPECT_EQ(valueText(QString("x y")), "x y");
    EXPECT_EQ(valueText(QVariant()), "");
    EXPECT_TRUE(equalsNumber(QString("0.0"), 0));
    EXPECT_FALSE(equalsNumber(QString("zero"), 0));
    EXPECT_TRUE(isBlank(QString()));
    EXPECT_FALSE(isBlank(QString(" ")));
    EXPECT_FALSE(isBlank(qint16(0)));
}

TEST(DegitRules, FillAndShift) {
    struct Case {
        QVariant value;
        qint16 fill;
        qint16 shift;
        const char* expected;
    };
    const Case cases[] = {
        {qint16(5), 3, 1, "005 "},
        {qint16(-5), 3, 0, "-005"}, // the sign stays in front of the zeros
        {qint16(-1), 2, 0, "-01"},
        {qint16(1234), 3, 0, "1234"}, // never cut by the fill
        {QString("12"), 3, 0, "012"}, // numeric text is filled as its number
        {QString(" 12 "), 3, 0, "012"},
        {QString("00012"), 0, 0, "00012"}, // no fill: the text as it is
        {QString("abc"), 3, 0, "abc"},     // not numeric: never filled
        {QString(" "), 3, 2, "   "},
        {1.5, 3, 0, "001.5"},
        {qint16(7), 0, 2, "7  "},
        {qint16(7), -2, -1, "7"}, // fill and shift of 0 or less do nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(workingText(c.value, 0, c.fill, c.shift), QString::fromUtf8(c.expected))
            << valueText(c.value).toStdString() << " fill " << c.fill << " shift " << c.shift;
    }
}

TEST(DegitRules, ZeroFilledNumbers) {
    EXPECT_EQ(zeroFilled(0, 3), "000");
    EXPECT_EQ(zeroFilled(-12, 4), "-0012");
    EXPECT_EQ(zeroFilled(1e20, 3), "100000000000000000000");
    EXPECT_EQ(zeroFilled(0.5, 2), "00.5");
}

TEST(DegitRules, RightmostKetaCharacters) {
    EXPECT_EQ(cellText(qint32(12345), 0, 0, 0, 4), "2345");
    EXPECT_EQ(cellText(qint16(5), 0, 3, 1, 4), "005 ");
    EXPECT_EQ(cellText(qint16(12), 0, 0, 0, 4), "12");
    // A fill beyond the cell (possible after the settings dialog) shows its rightmost digits.
    EXPECT_EQ(cellText(qint16(5), 0, 5, 0, 4), "0005");
    // A shift of the whole width or more leaves only blanks.
    EXPECT_EQ(cellText(qint16(5), 0, 0, 4, 4), "    ");
    // Characters are counted as characters, also beyond the basic plane.
    EXPECT_EQ(visibleText(QString::fromUtf8("a\U0001D7D8b"), 2), QString::fromUtf8("\U0001D7D8b"));
    EXPECT_EQ(visibleText("abc", 0), "");
}

TEST(DegitRules, SizeTable) {
    struct Row {
        qint16 size;
        double points;
        int width;
        int height;
    };
    const Row rows[] = {{0, 18, 13, 20}, {1, 24, 17, 26}, {2, 27, 19, 29},
                        {3, 14, 11, 15}, {4, 18, 13, 20}, {-1, 18, 13, 20}};
    for (const Row& r : rows) {
        const DegitMetrics m = degitMetrics(r.size);
        EXPECT_DOUBLE_EQ(m.points, r.points) << r.size;
        EXPECT_EQ(m.digitWidth, r.width) << r.size;
        EXPECT_EQ(m.height, r.height) << r.size;
        EXPECT_EQ(m.widthTwips, r.width * 15) << r.size;
        EXPECT_EQ(m.heightTwips, r.height * 15) << r.size;
    }
}

TEST(DegitRules, WriteChecks) {
    const qint16 keta[][2] = {{0, 4}, {-3, 4}, {16, 4}, {1, 1}, {15, 15}, {7, 7}};
    for (const auto& k : keta)
        EXPECT_EQ(checkedKeta(k[0]), k[1]) << k[0];
    const qint16 size[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}};
    for (const auto& s : size)
        EXPECT_EQ(checkedDegitSize(s[0]), s[1]) << s[0];
    const qint16 zero[][2] = {{0, 0}, {3, 3}, {4, 0}, {9, 0}, {-1, -1}, {-7, -7}};
    for (const auto& z : zero)
        EXPECT_EQ(checkedZeroMode(z[0]), z[1]) << z[0];
    // Shift: capped at keta - 1, then raised to 0.
    const qint16 shift[][3] = {{2, 4, 2}, {3, 4, 3}, {4, 4, 3}, {9, 4, 3}, {-2, 4, 0}, {1, 1, 0}};
    for (const auto& s : shift)
        EXPECT_EQ(checkedShift(s[0], s[1]), s[2]) << s[0] << " on " << s[1];
    // FillZero: capped at keta, no lower bound.
    const qint16 fill[][3] = {{3, 4, 3}, {4, 4, 4}, {5, 4, 4}, {-3, 4, -3}, {2, 1, 1}};
    for (const auto& f : fill)
        EXPECT_EQ(checkedFillZero(f[0], f[1]), f[2]) << f[0] << " on " << f[1];
}
