// A stored window place is taken wherever a screen shows a title-bar-sized band of the window
// (64 x 24 pixels, or all of a smaller window), even partly off the screen's edges.
#include "reslib/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct PlaceCase {
    const char* label;
    QSize size;
    QPoint place; // from the screen's top-left corner
    bool taken;
};

TEST(WindowPlace, TakenWhereAScreenShowsEnoughToGrab) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint o = screen.topLeft();
    const int w = screen.width(), h = screen.height();
    const QSize board(624, 341), small(40, 20);
    const PlaceCase cases[] = {
        {"Inside", board, {10, 20}, true},
        {"SlightlyOffTheLeft", board, {-10, 0}, true},
        {"HalfOffTheLeft", board, {-300, 0}, true},
        {"SlightlyAboveTheTop", board, {0, -10}, true},
        {"A64PixelBandAtTheLeft", board, {64 - 624, 0}, true},
        {"A63PixelBandAtTheLeft", board, {63 - 624, 0}, false},
        {"A64PixelBandAtTheRight", board, {w - 64, 0}, true},
        {"A63PixelBandAtTheRight", board, {w - 63, 0}, false},
        {"A24PixelBandAtTheBottom", board, {0, h - 24}, true},
        {"A23PixelBandAtTheBottom", board, {0, h - 23}, false},
        {"A24PixelBandAtTheTop", board, {0, 24 - 341}, true},
        {"OnlyACornerShows", board, {w - 63, h - 23}, false},
        {"FarAway", board, {5000, -3000}, false},
        {"SmallWindowWhollyInTheCorner", small, {w - 40, h - 20}, true},
        {"SmallWindowOnePixelOut", small, {w - 39, h - 20}, false},
    };
    for (const PlaceCase& c : cases) {
        QWidget window;
        window.setFixedSize(c.size);
        const QPoint start = o + QPoint(1, 2);
        window.move(start);
        EXPECT_EQ(moveIfOnAScreen(window, o + c.place), c.taken) << c.label;
        EXPECT_EQ(window.pos(), c.taken ? o + c.place : start) << c.label;
    }
}

} // namespace
