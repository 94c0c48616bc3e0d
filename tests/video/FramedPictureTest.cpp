#include "video/FramedPicture.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using video::framedPicture;
using video::frameScale;
using video::scaledWhole;

// A picture whose every pixel differs from its neighbours, so that a block out of place or of
// the wrong size shows.
QImage pattern(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
    return image;
}

struct FrameCase {
    const char* label;
    QSize picture;
    QSize frame;
    int scale;
};

class FrameFit : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameFit, LargestWholeScaleCentredDotForDot) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(frameScale(c.picture, c.frame), c.scale);
    const QImage source = pattern(c.picture);
    const QImage out = framedPicture(source, c.frame, QColor(0, 255, 0));
    if (c.scale == 0) {
        EXPECT_TRUE(out.isNull());
        return;
    }
    ASSERT_EQ(out.size(), c.frame);
    const int k = c.scale;
    const int x0 = (c.frame.width() - c.picture.width() * k) / 2;
    const int y0 = (c.frame.height() - c.picture.height() * k) / 2;
    // Every pixel of every block is its source pixel; the rest is the background.
    for (int y = 0; y < c.frame.height(); ++y)
        for (int x = 0; x < c.frame.width(); ++x) {
            const int sx = x - x0;
            const int sy = y - y0;
            const bool inside =
                sx >= 0 && sy >= 0 && sx < c.picture.width() * k && sy < c.picture.height() * k;
            const QRgb want = inside ? source.pixel(sx / k, sy / k) : qRgb(0, 255, 0);
            ASSERT_EQ(out.pixel(x, y), want) << "at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameFit,
    ::testing::Values(
        // The board alone: three times in 1920x1080, height bound; twice in 1280x720.
        FrameCase{"BoardIn1080", {624, 341}, {1920, 1080}, 3},
        FrameCase{"BoardIn720", {624, 341}, {1280, 720}, 2},
        // The board and the console: width bound, once in 1920x1080, three times in 4K.
        FrameCase{"ConsoleIn1080", {978, 342}, {1920, 1080}, 1},
        FrameCase{"ConsoleIn2160", {978, 342}, {3840, 2160}, 3},
        // Exactly fitting, and not fitting at all.
        FrameCase{"Exact", {64, 36}, {128, 72}, 2},
        FrameCase{"TooLarge", {1300, 200}, {1280, 720}, 0}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.label); });

TEST(ScaledWhole, EachPixelABlock) {
    const QImage source = pattern({5, 3});
    for (int k : {1, 2, 4}) {
        const QImage out = scaledWhole(source, k);
        ASSERT_EQ(out.size(), source.size() * k);
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                ASSERT_EQ(out.pixel(x, y), source.pixel(x / k, y / k)) << k << " at " << x;
    }
    // Another format is drawn as its colours.
    const QImage indexed = source.convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(scaledWhole(indexed, 2).pixel(3, 1), source.pixel(1, 0));
}

} // namespace
