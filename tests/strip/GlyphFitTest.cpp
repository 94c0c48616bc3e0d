// Every character a stop name may use fits the 18 x 18 measuring canvas in both stand-in faces
// at the three sizes the strip draws, so that no dot of it is lost.
#include "StripTestUtil.h"
#include "reslib/Cp932.h"
#include "widgets/DotRaster.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

using namespace chimei;

namespace {

// Full-width digits and letters, kana, the kanji of both JIS levels and the extension kanji of
// code page 932, and the punctuation stop names use.
QStringList repertoire() {
    // Walks ranges of two-byte codes, decodes each code and keeps it if it gives one character
    // that encodes back to the same bytes.
    QStringList chars;
    // Both ends are inclusive; the high byte is the lead byte and the low byte the trail byte.
    const std::pair<int, int> ranges[] = {{0x824F, 0x829A}, {0x829F, 0x82F1}, {0x8340, 0x8396},
                                          {0x889F, 0x9FFC}, {0xE040, 0xEAA4}, {0xED40, 0xEEEC},
                                          {0xFA40, 0xFC4B}};
    for (auto [lo, hi] : ranges) {
        for (int code = lo; code <= hi; ++code) {
            // Counting through a range also meets numbers that are no valid code: after 0x88FC
            // come 0x88FD..0x893F, all skipped, and the walk resumes at 0x8940.
            const int trail = code & 0xFF;
            if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
                continue;
            QByteArray b;
            b.append(char(code >> 8)).append(char(trail));
            const QString s = reslib::fromCp932(b);
            // Where two codes decode to the same character, the round trip keeps only the code the
            // encoder prefers, so the character is not collected twice. ・ is left out here and
            // added once from the list below.
            if (s.size() == 1 && s != QStringLiteral("・") && reslib::toCp932(s) == b)
                chars.append(s);
        }
    }
    // Characters the ranges already gave, such as は, occur twice from here on; that only repeats
    // their checks.
    for (QChar ch : QStringLiteral("・ー－～（）「」、。．々ヶ〒→←次は"))
        chars.append(QString(ch));
    return chars;
}

// Inclusive bounds of the black pixels. They start inverted so that the first pixel sets all four;
// with count 0 they mean nothing, and width() would give -1999.
struct Ink {
    int count = 0;
    int left = 1000, right = -1000, top = 1000, bottom = -1000;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The glyph drawn on a large surface, nothing cut, with its top-left at (0, top).
Ink unclipped(const QString& text, const CanvasFont& f) {
    // The margin leaves room on every side of the origin, so ink left of or above it is still
    // drawn and gets a negative coordinate: image column 23 becomes -1.
    constexpr int margin = 24;
    QImage img(margin * 3, margin * 3, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QFont font = canvasFont(f);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font);
        p.setPen(Qt::black);
        // drawText takes the baseline, so the ascent is added to bring the top of the font to
        // f.top: with top 4 and an ascent of 16 the baseline is at 24 + 4 + 16 = 44.
        p.drawText(QPoint(margin, margin + f.top + QFontMetrics(font).ascent()), text);
    }
    Ink ink;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if ((img.pixel(x, y) & 0xFFFFFF) == 0) {
                ++ink.count;
                ink.left = std::min(ink.left, x - margin);
                ink.right = std::max(ink.right, x - margin);
                ink.top = std::min(ink.top, y - margin);
                ink.bottom = std::max(ink.bottom, y - margin);
            }
        }
    }
    return ink;
}

} // namespace

TEST(GlyphFit, RepertoireCoversTheNameCharacters) {
    const QStringList chars = repertoire();
    // A decoder or range that yields too little would let the fit tests pass over few characters.
    EXPECT_GT(chars.size(), 6900);
    for (const char16_t* ch :
         {u"駅", u"髙", u"﨑", u"ヶ", u"０", u"Ｚ", u"ぁ", u"ヴ", u"次", u"は"})
        EXPECT_TRUE(chars.contains(QString::fromUtf16(ch)));
}

TEST(GlyphFit, RegularFacesFitTheCanvasWhole) {
    const QStringList chars = repertoire();
    for (Face face : {Face::Gothic, Face::Mincho}) {
        for (double points : {14.25, 14.0, 12.0}) {
            const CanvasFont f{face, points, false, 0};
            // Cut characters are collected, not asserted one by one, so a failure names up to 40
            // of them at once.
            QStringList cut;
            for (const QString& ch : chars) {
                const Ink ink = unclipped(ch, f);
                ASSERT_GT(ink.count, 0) << ch.toStdString() << " has no glyph";
                // Only the number of black pixels is compared: a glyph may be moved on the canvas,
                // but a lower count means lost dots.
                if (striptest::blackCount(striptest::canvasOf(ch, f)) != ink.count)
                    cut.append(ch);
            }
            EXPECT_TRUE(cut.isEmpty())
                << faceName(face).toStdString() << " " << points << " pt cuts " << cut.size()
                << ": " << cut.mid(0, 40).join(QString()).toStdString();
        }
    }
}

TEST(GlyphFit, BoldFacesFitWheneverTheInkIsNoLargerThanTheCanvas) {
    const QStringList chars = repertoire();
    for (Face face : {Face::Gothic, Face::Mincho}) {
        for (double points : {14.0, 12.0}) {
            const CanvasFont f{face, points, true, 0};
            QStringList cut;
            int tooLarge = 0;
            for (const QString& ch : chars) {
                const Ink ink = unclipped(ch, f);
                // No shift can fit such a glyph whole, so it is counted and passed over. Ink from
                // -1 to 16 is 18 wide and stays in the test, although it fits only if moved.
                if (ink.width() > kCanvasSize || ink.height() > kCanvasSize) {
                    ++tooLarge;
                    continue;
                }
                if (striptest::blackCount(striptest::canvasOf(ch, f)) != ink.count)
                    cut.append(ch);
            }
            EXPECT_TRUE(cut.isEmpty())
                << faceName(face).toStdString() << " bold " << points << " pt cuts "
                << cut.mid(0, 40).join(QString()).toStdString();
            // Synthetic bold widens a glyph by about a pixel; only a few outgrow the canvas.
            EXPECT_LT(tooLarge, chars.size() / 10);
        }
    }
}

TEST(GlyphFit, SmallLowerHaFitsAtTopFourUnmoved) {
    for (Face face : {Face::Gothic, Face::Mincho}) {
        for (bool bold : {false, true}) {
            const CanvasFont f{face, 12, bold, 4};
            const Ink ink = unclipped(QStringLiteral("は"), f);
            // The ink already includes the top offset, so lying within these bounds means no
            // vertical move is needed.
            EXPECT_GE(ink.top, 4);
            EXPECT_LE(ink.bottom, kCanvasSize - 1);
            EXPECT_EQ(striptest::blackCount(striptest::canvasOf(QStringLiteral("は"), f)),
                      ink.count);
        }
    }
}

TEST(GlyphFit, GlyphsStayWhereTheFacePutsThemWhenTheyFit) {
    // A glyph inside the canvas is not moved: the canvas equals the unclipped drawing.
    const CanvasFont f{Face::Gothic, 14, false, 0};
    const QString ch = QStringLiteral("口");
    const Ink ink = unclipped(ch, f);
    // These are preconditions: a glyph reaching outside the canvas could rightly be moved, and the
    // comparison would say nothing.
    ASSERT_GE(ink.top, 0);
    ASSERT_LE(ink.bottom, 17);
    const QImage canvas = striptest::canvasOf(ch, f);
    Ink onCanvas;
    // Only left and top are gathered. Both drawings count from the canvas corner, since unclipped
    // subtracts its margin.
    for (const QPoint& p : litPositions(canvas)) {
        onCanvas.left = std::min(onCanvas.left, p.x());
        onCanvas.top = std::min(onCanvas.top, p.y());
    }
    EXPECT_EQ(onCanvas.left, ink.left);
    EXPECT_EQ(onCanvas.top, ink.top);
}
