// The program's style paints group boxes exactly as Fusion does, and without loading any image
// format plug-in.
#include "widgets/ProgramStyle.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <memory>

namespace {

bool mapped(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

struct Box {
    const char* title;
    bool checkable;
    bool flat;
    QSize size;
    qreal ratio;
};

QImage paint(QStyle* style, const Box& b) {
    QGroupBox box(QString::fromUtf8(b.title));
    box.setStyle(style);
    box.setCheckable(b.checkable);
    box.setFlat(b.flat);
    box.resize(b.size);
    QImage image(b.size * b.ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(b.ratio);
    image.fill(Qt::magenta);
    box.render(&image);
    return image;
}

TEST(ProgramStyle, GroupBoxesLookAsFusionDrawsThemAndNoPlugInIsLoaded) {
    ASSERT_FALSE(mapped("libqsvg")) << "an image plug-in was loaded before the test";
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    ProgramStyle ours(QStyleFactory::create(QStringLiteral("Fusion")));
    const Box boxes[] = {
        {"運賃", false, false, {160, 90}, 1}, {"", false, false, {160, 90}, 1},
        {"", false, false, {9, 9}, 1},        {"切替", true, false, {200, 60}, 1},
        {"表示", false, true, {120, 70}, 1},  {"運賃", false, false, {160, 90}, 2},
        {"", false, false, {300, 40}, 2},
    };
    // Ours first: the comparison's Fusion loads the plug-ins.
    std::vector<QImage> painted;
    for (const Box& b : boxes)
        painted.push_back(paint(&ours, b));
    EXPECT_FALSE(mapped("libqsvg")) << "painting a group box loaded the image plug-ins";
    for (size_t i = 0; i < std::size(boxes); ++i) {
        SCOPED_TRACE(testing::Message() << "box " << i << " \"" << boxes[i].title << "\"");
        const QImage want = paint(fusion.get(), boxes[i]);
        EXPECT_EQ(painted[i], want);
    }
    // The check above can see a plug-in being loaded: Fusion's own group box loads them.
    if (QFile::exists(QStringLiteral(QT_PLUGINS_DIR "/imageformats/libqsvg.so"))) {
        EXPECT_TRUE(mapped("libqsvg"));
    }
}

// Another base style is left as it is.
TEST(ProgramStyle, KeepsAnotherStyleAsItIs) {
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_TRUE(windows);
    ProgramStyle ours(QStyleFactory::create(QStringLiteral("Windows")));
    const Box b{"運賃", false, false, {160, 90}, 1};
    EXPECT_EQ(paint(&ours, b), paint(windows.get(), b));
}

} // namespace
