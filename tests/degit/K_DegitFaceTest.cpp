// What the digit cell's face shows: lit and dim positions, the lamp test, the segment faces.
#include "DegitTestUtil.h"
#include "widgets/K_Degit.h"

#include <gtest/gtest.h>

using namespace degittest;

namespace {

// Colours keep red in the low byte, so kLit 0x72D2F8 is red F8, green D2, blue 72. rgbOf turns
// them into image pixels for comparison. All three must equal the defaults of a new cell, because
// render() sets no colours.
constexpr OleColor kBase = 0x969696;
constexpr OleColor kLit = 0x72D2F8;
constexpr OleColor kBack = 0x808080;

// The cases fill this by position, so the field order matters: value, keta, fillZero, shift,
// zeroMode, style, size. {qint16(5), 4, 3, 1} is 5 on four digits with fill 3 and shift 1. Style
// defaults to 1 here, while a new K_Degit starts at 0.
struct Cell {
    QVariant value;
    qint16 keta = 4;
    qint16 fillZero = 0;
    qint16 shift = 0;
    qint16 zeroMode = 0;
    qint16 style = 1;
    qint16 size = 0;
};

// Keta goes first because the limits of FillZero and Shift follow the digit count at the time they
// are written. Value goes last because writing a rule does not redraw; assigning the value applies
// all of them. The image is returned by value and outlives the local cell.
QImage render(const Cell& c) {
    K_Degit cell;
    cell.setKeta(c.keta);
    cell.setDegitSize(c.size);
    cell.setDegitStyle(c.style);
    cell.setFillZero(c.fillZero);
    cell.setShift(c.shift);
    cell.setZeroMode(c.zeroMode);
    cell.setValue(c.value);
    return cell.face();
}

// Gives one flag per digit position, leftmost first, set where the lit colour occurs. It tells
// that something is lit there, not which digit.
std::vector<bool> litOf(const QImage& face, int keta) {
    return positionsWith(face, keta, rgbOf(kLit));
}

} // namespace

// Each case is checked twice: the lit positions first, then the whole image against plain text.
// The positions alone would also match a wrong digit in the right place.
TEST(K_DegitFace, LitPositions) {
    struct Case {
        const char* label;
        Cell cell;
        std::vector<bool> lit;
        QString sameAsText; // the face equals that of this text with no rules
    };
    // For example, 5 with fill 3 becomes 005, and shift 1 moves it one place left, leaving the
    // last position blank. A text longer than the cell keeps its right end, so 12345 shows 2345.
    const Case cases[] = {
        {"12345 on four digits", {qint32(12345)}, {true, true, true, true}, "2345"},
        {"5, fill 3, shift 1", {qint16(5), 4, 3, 1}, {true, true, true, false}, "005 "},
        {"-1 under ZeroMode 0", {qint16(-1), 4, 0, 0, 0}, {false, false, true, true}, "-1"},
        {"-1 under ZeroMode 1", {qint16(-1), 4, 0, 0, 1}, {false, false, true, true}, "-1"},
        {"-1 under ZeroMode 2", {qint16(-1), 4, 0, 0, 2}, {false, false, false, true}, "0"},
        {"0 under ZeroMode 3", {qint16(0), 4, 0, 0, 3}, {false, false, false, true}, "0"},
        {"empty text under ZeroMode 1", {QString(), 4, 0, 0, 1}, {false, false, false, true}, "0"},
        {"route text 00012", {QString("00012")}, {true, true, true, true}, "0012"},
        {"two digits, shift 2", {qint16(42), 4, 0, 2}, {true, true, false, false}, "42  "},
    };
    for (const Case& c : cases) {
        const QImage face = render(c.cell);
        EXPECT_EQ(litOf(face, c.cell.keta), c.lit) << c.label;
        Cell plain; // the text drawn without any rule
        plain.value = c.sameAsText;
        plain.keta = c.cell.keta;
        // A negative mode is stored as it is and applies no zero rule. The plain text "0" must be
        // drawn as a 0 here, while mode 0 draws the number 0 as blank.
        plain.zeroMode = -1;
        EXPECT_EQ(face, render(plain))
            << c.label << " should look like \"" << c.sameAsText.toStdString() << '"';
    }
    // The last four digits, not the first four.
    EXPECT_NE(render({qint32(12345)}), render({QString("1234"), 4, 0, 0, -1}));
}

TEST(K_DegitFace, BlankCellsShowOnlyTheDimPattern) {
    // Zero and empty text are blank under modes 0 and 2. A single space counts as text and stays
    // blank even under mode 1, which shows an empty string as 0.
    const Cell cases[] = {
        {qint16(0), 4, 0, 0, 0},    {qint16(0), 4, 0, 0, 2},    {QString(), 4, 0, 0, 0},
        {QString(), 4, 0, 0, 2},    {QString(" "), 4, 0, 0, 0}, {QString(" "), 4, 0, 0, 1},
        {QString(" "), 4, 0, 0, 3}, {QString("    ")},          {QString(" "), 4, 0, 0, -1},
    };
    for (const Cell& c : cases) {
        const QImage face = render(c);
        // Comparing the complete colour set also proves that the lit colour is absent.
        const QSet<QRgb> expected{rgbOf(kBase), rgbOf(kBack)};
        EXPECT_EQ(colours(face), expected) << c.value.toString().toStdString();
        EXPECT_EQ(positionsWith(face, 4, rgbOf(kBase)), std::vector<bool>(4, true));
    }
}

TEST(K_DegitFace, LampTestLightsEverySegmentOfEveryPosition) {
    for (qint16 style : {0, 1, 2}) {
        for (qint16 size : {0, 1, 2, 3}) {
            for (qint16 keta : {1, 4, 15}) {
                K_Degit cell;
                cell.setKeta(keta);
                cell.setDegitSize(size);
                cell.setDegitStyle(style);
                // These rules would change an ordinary value: on four digits, shift 3 would leave
                // the last three positions blank. Every position must light all the same, so the
                // lamp test has to draw without them.
                cell.setZeroMode(3);
                cell.setFillZero(2);
                cell.setShift(keta - 1);
                cell.ResetDegit(true);
                const QImage& face = cell.face();
                const QSet<QRgb> c = colours(face);
                // Each lit "8" covers its dim "8" exactly: no dim segment is left.
                EXPECT_FALSE(c.contains(rgbOf(kBase)))
                    << "style " << style << " size " << size << " keta " << keta;
                EXPECT_EQ(litOf(face, keta), std::vector<bool>(size_t(keta), true))
                    << "style " << style << " size " << size << " keta " << keta;
                EXPECT_EQ(cell.Value(), QVariant(QString(keta, u'8')));
            }
        }
    }
}

TEST(K_DegitFace, BlankingTestLeavesTheDimPattern) {
    K_Degit cell;
    cell.setZeroMode(1); // would show blank as 0
    // Something is lit first, so the test sees old segments being removed.
    cell.setValue(qint16(77));
    cell.ResetDegit(false);
    EXPECT_EQ(colours(cell.face()), (QSet<QRgb>{rgbOf(kBase), rgbOf(kBack)}));
    EXPECT_EQ(cell.Value(), QVariant(QString()));
    // Blanking bypasses the mode for the drawing but must leave the stored setting alone.
    EXPECT_EQ(cell.ZeroMode(), 1);
}

TEST(K_DegitFace, DigitsLieOnTheDimPatternAndDifferFromEachOther) {
    for (qint16 style : {0, 1, 2}) {
        for (qint16 size : {0, 1, 2, 3}) {
            // One digit position is enough, and it lets the pattern and each glyph be compared at
            // the same coordinates.
            Cell dim{QString(" "), 1, 0, 0, -1, style, size};
            const QImage pattern = render(dim);
            QList<QImage> faces;
            for (const char c : QByteArray("0123456789-")) {
                Cell one = dim;
                one.value = QString(QChar(c));
                const QImage face = render(one);
                int litPixels = 0;
                for (int y = 0; y < face.height(); ++y) {
                    for (int x = 0; x < face.width(); ++x) {
                        // A glyph may light only pixels that the dim pattern also has. Otherwise
                        // the digits would seem to jump as segments go on and off.
                        if (face.pixel(x, y) == rgbOf(kLit)) {
                            ++litPixels;
                            EXPECT_EQ(pattern.pixel(x, y), rgbOf(kBase))
                                << "'" << c << "' off the pattern at " << x << "," << y << " style "
                                << style << " size " << size;
                        }
                    }
                }
                // Without this, a glyph that draws nothing would pass the pixel check above, which
                // looks at lit pixels only.
                EXPECT_GT(litPixels, 0) << c;
                // The list holds the glyphs drawn so far for this style and size, so by the end
                // each of the eleven has been compared with all the others.
                EXPECT_FALSE(faces.contains(face)) << "'" << c << "' looks like another glyph";
                faces.append(face);
            }
        }
    }
}

TEST(K_DegitFace, OtherCharactersAreDrawnLegibly) {
    // Letters, full-width forms and kanji all light something in their own position.
    const char* texts[] = {"AbCd", "Err", "ＡＢ", "回送", "－１", "%#"};
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        const QImage face = render({text});
        // Text is right-aligned with one position per character, full-width or not: "Err" gives
        // false, true, true, true. A text added here must have at most four characters, or the
        // index goes below zero.
        std::vector<bool> expected(4, false);
        for (qsizetype i = 0; i < text.size(); ++i)
            expected[size_t(4 - text.size() + i)] = true;
        EXPECT_EQ(litOf(face, 4), expected) << t;
    }
    // Full-width digits and minus are drawn as their ASCII forms.
    EXPECT_EQ(render({QString::fromUtf8("－１２")}), render({QString("-12")}));
}

TEST(K_DegitFace, FacesDifferByStyle) {
    // The last number in the braces is the style; the size stays 0 for all of these.
    const QImage a = render({QString("8888"), 4, 0, 0, 0, 0});
    const QImage b = render({QString("8888"), 4, 0, 0, 0, 1});
    const QImage c = render({QString("8888"), 4, 0, 0, 0, 2});
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(b, c);
    // Any style other than 1 and 2 is the first face.
    EXPECT_EQ(render({QString("8888"), 4, 0, 0, 0, 7}), a);
    EXPECT_EQ(render({QString("8888"), 4, 0, 0, 0, -1}), a);
}

TEST(K_DegitFace, RuleWritesAloneLeaveTheFaceUntilTheNextRedraw) {
    K_Degit cell;
    cell.setValue(qint16(5));
    // A copy is needed, since the cell's own face changes later in the test.
    const QImage before = cell.face();
    cell.setFillZero(3);
    cell.setZeroMode(1);
    cell.setShift(1);
    cell.setUserSet(false);
    EXPECT_EQ(cell.face(), before);
    cell.setValue(qint16(5)); // the owner re-assigns Value to apply the rules
    EXPECT_NE(cell.face(), before);
    // The value 5 is now drawn as 005 and moved one place left, which shows that the fill and
    // shift written earlier had been stored.
    EXPECT_EQ(litOf(cell.face(), 4), (std::vector<bool>{true, true, true, false}));
}

TEST(K_DegitFace, ColourWritesRedraw) {
    K_Degit cell;
    cell.setValue(qint16(12));
    cell.setDegitForeColor(0x0000FF); // red
    // The value is not assigned again: the colour write alone has to redraw. 12 lights the last
    // two positions.
    EXPECT_EQ(positionsWith(cell.face(), 4, qRgb(255, 0, 0)),
              (std::vector<bool>{false, false, true, true}));
    cell.setBaseForeColor(0x00FF00);
    // The base colour shows in lit positions too, because 1 and 2 each leave some segments dim.
    EXPECT_EQ(positionsWith(cell.face(), 4, qRgb(0, 255, 0)), std::vector<bool>(4, true));
    cell.setBackColor(0x200000);
    const QSet<QRgb> c = colours(cell.face());
    EXPECT_EQ(c, (QSet<QRgb>{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 0x20)}));
}

TEST(K_DegitFace, SizeAndStyleWritesRedraw) {
    K_Degit cell;
    cell.setValue(qint16(3));
    cell.setKeta(6);
    // A digit is 13 pixels wide at size 0, so six take 78; at size 2 it is 19 wide, so six take
    // 114.
    EXPECT_EQ(cell.face().size(), QSize(78, 20));
    EXPECT_EQ(litOf(cell.face(), 6), (std::vector<bool>{false, false, false, false, false, true}));
    cell.setDegitSize(2);
    EXPECT_EQ(cell.face().size(), QSize(114, 29));
    EXPECT_EQ(litOf(cell.face(), 6), (std::vector<bool>{false, false, false, false, false, true}));
    const QImage before = cell.face();
    cell.setDegitStyle(2);
    EXPECT_NE(cell.face(), before);
}

TEST(K_DegitFace, PaintingCopiesTheFaceWithoutSmoothing) {
    K_Degit cell;
    cell.setValue(qint16(1234));
    for (const qreal ratio : {1.0, 2.0}) {
        // The image is allocated in device pixels, 104 x 40 at ratio 2, while the cell paints in
        // its logical 52 x 20.
        QImage shown(QSize(52, 20) * ratio, QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        // Black is not a colour of this face, so any area the cell fails to paint counts as wrong.
        shown.fill(Qt::black);
        cell.render(&shown);
        const QImage& face = cell.face();
        // Every face pixel becomes a ratio x ratio block of exactly its colour.
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // Dividing by the ratio finds the source pixel: at ratio 2, columns 102 and 103
                // both map to face column 51.
                if (shown.pixel(x, y) != face.pixel(int(x / ratio), int(y / ratio)))
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "ratio " << ratio;
    }
}
