// The program's icon: the pictures rendered from the SVG at build time, at every size a window
// system asks for, and it shows a fare board (a dark panel with orange digits), not an empty
// picture.
#include "app/AppIcon.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(AppIconTest, TheSvgIsInTheResources) {
    QFile svg(QString::fromLatin1(kAppIconResource));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
}

TEST(AppIconTest, EverySizeIsDrawnExactly) {
    const QIcon icon = appIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int n : {16, 22, 24, 32, 48, 64, 128})
        EXPECT_TRUE(sizes.contains(QSize(n, n))) << n;
}

TEST(AppIconTest, ShowsADarkPanelWithOrangeDigits) {
    // The largest window size.
    const QImage image =
        appIcon().pixmap(QSize(128, 128)).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(128, 128));
    // The corners are transparent (a rounded panel), the panel between strip and fare window
    // is dark grey.
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
    const QColor panel = image.pixelColor(64, 52);
    EXPECT_EQ(panel.alpha(), 255);
    EXPECT_LT(panel.value(), 80);
    int orange = 0;
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 230 && c.green() > 110 && c.green() < 170 && c.blue() < 60)
                ++orange;
            if (c.red() > 230 && c.green() > 230 && c.blue() < 60)
                ++yellow;
        }
    }
    EXPECT_GT(orange, 300); // the lit segments of 170 (460 at this size)
    EXPECT_GT(yellow, 150); // the strip's dots
}

} // namespace
