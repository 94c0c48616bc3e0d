// Which segments each digit and the minus sign light, read off the drawn glyphs of every face,
// size and weight: a probe pixel on each of the seven bars of "8", then for each character
// whether its glyph has ink there.
#include "widgets/SegmentFace.h"

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

constexpr QRgb kInk = 0xFF123456;

bool ink(const QImage& img, QPoint p) {
    return img.rect().contains(p) && qAlpha(img.pixel(p)) != 0;
}

// The leftmost and rightmost ink of row y, or (-1, -1).
std::pair<int, int> inkSpan(const QImage& img, int y) {
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x) {
        if (ink(img, {x, y})) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

// One pixel on each bar a..g of the glyph of "8".
std::array<QPoint, 7> probes(const QImage& eight) {
    int top = -1, bottom = -1;
    for (int y = 0; y < eight.height(); ++y) {
        if (inkSpan(eight, y).first >= 0) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    const int mid = (top + bottom) / 2;
    const int upper = (top + mid) / 2;
    const int lower = (mid + bottom + 1) / 2;
    auto centre = [&](int y) {
        const auto [l, r] = inkSpan(eight, y);
        return QPoint((l + r) / 2, y);
    };
    // The middle bar may lie a row off the arithmetic middle; take the row whose centre has ink.
    QPoint g = centre(mid);
    for (int dy : {1, -1, 2, -2}) {
        if (ink(eight, g))
            break;
        g = centre(mid + dy);
    }
    return {centre(top),
            QPoint(inkSpan(eight, upper).second, upper),
            QPoint(inkSpan(eight, lower).second, lower),
            centre(bottom),
            QPoint(inkSpan(eight, lower).first, lower),
            QPoint(inkSpan(eight, upper).first, upper),
            g};
}

struct Pattern {
    char32_t c;
    const char* lit; // the segments a..g that light
};

constexpr Pattern kPatterns[] = {
    {U'0', "abcdef"},  {U'1', "bc"},     {U'2', "abdeg"},  {U'3', "abcdg"},
    {U'4', "bcfg"},    {U'5', "acdfg"},  {U'6', "acdefg"}, {U'7', "abc"},
    {U'8', "abcdefg"}, {U'9', "abcdfg"}, {U'-', "g"},      {U' ', ""},
};

TEST(SegmentPattern, EveryDigitLightsItsSegmentsInEveryFace) {
    for (qint16 style : {qint16(0), qint16(1), qint16(2)}) {
        for (qint16 size : {qint16(0), qint16(1), qint16(2), qint16(3)}) {
            for (bool bold : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "style " << style << " size " << size << " bold " << bold);
                const std::array<QPoint, 7> at =
                    probes(degit::glyphImage(U'8', style, size, bold, kInk));
                for (const Pattern& p : kPatterns) {
                    const QImage glyph = degit::glyphImage(p.c, style, size, bold, kInk);
                    std::string lit;
                    for (int s = 0; s < 7; ++s) {
                        if (ink(glyph, at[size_t(s)]))
                            lit += char('a' + s);
                    }
                    EXPECT_EQ(lit, p.lit) << "character " << char(p.c);
                }
            }
        }
    }
}

TEST(SegmentPattern, MasksNameTheSameSegments) {
    for (const Pattern& p : kPatterns) {
        int mask = 0;
        for (const char* s = p.lit; *s; ++s)
            mask |= 1 << (*s - 'a');
        EXPECT_EQ(degit::segmentMask(p.c), mask) << char(p.c);
    }
}

} // namespace
