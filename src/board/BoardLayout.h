#pragma once
// Where everything sits on the board, in layout units (1/1440 inch, 15 to a pixel), written
// once as data. Form1 places its cells and labels from these tables and the panel artwork
// draws its fare windows under the same rectangles, so the two cannot drift apart.

#include "widgets/FormLayout.h"

#include <QRect>
#include <array>

namespace boardlayout {

// Client size of the board window: 9360 x 5115 units.
inline constexpr int kWidthTwips = 9360;
inline constexpr int kHeightTwips = 5115;

// Size of the built-in panel picture in pixels (one row taller than the window).
inline constexpr int kPanelWidth = 624;
inline constexpr int kPanelHeight = 342;

inline constexpr int kCellCount = 50;
inline constexpr int kColumns = 10;
inline constexpr int kRows = 5;

inline constexpr int kCellWidthTwips = 780;
inline constexpr int kCellHeightTwips = 300;
inline constexpr int kLabelWidthTwips = 780;
inline constexpr int kLabelHeightTwips = 240;

// Left edges of the ten grid columns and top edges of the five rows of fare cells.
// clang-format off
inline constexpr std::array<int, kColumns> kColumnLeft = {600, 1450, 2300, 3150, 4000, 4850, 5700, 6550, 7400, 8250};
inline constexpr std::array<int, kRows> kRowTop = {1860, 2480, 3100, 3720, 4340};
// clang-format on

// Ticket-number labels: one top edge per row; the first and the fourth row have their own
// left edges (a few units off the cells), the other rows use the cell columns.
// clang-format off
inline constexpr std::array<int, kRows> kLabelTop = {1635, 2255, 2875, 3495, 4115};
inline constexpr std::array<int, kColumns> kLabelLeftFirstRow = {600, 1455, 2295, 3150, 4005, 4845, 5700, 6555, 7395, 8250};
inline constexpr std::array<int, kColumns> kLabelLeftFourthRow = {585, 1435, 2285, 3135, 3985, 4835, 5685, 6535, 7385, 8235};
// clang-format on

// Elements outside the grid (left, top, width, height).
struct TwipRect {
    int x, y, w, h;
};
// clang-format off
inline constexpr TwipRect kSpareCell  = {2100, 30, 780, 300};  // Degit[0], hidden
inline constexpr TwipRect kSpareLabel = {1185, 45, 780, 240};  // lblSeiriNum[0], hidden
inline constexpr TwipRect kHourCell   = {5445, 30, 390, 300};  // TimeDegit[0]
inline constexpr TwipRect kMinuteCell = {5850, 30, 390, 300};  // TimeDegit[1]
inline constexpr TwipRect kStrip      = {2100, 397, 6480, 840}; // the stop-name strip
// clang-format on

constexpr QRect toPixels(const TwipRect& r) {
    using formlayout::px;
    return QRect(px(r.x), px(r.y), px(r.w), px(r.h));
}

constexpr int rowOf(int n) {
    return (n - 1) / kColumns;
}
constexpr int columnOf(int n) {
    return (n - 1) % kColumns;
}

// Fare cell n (1..50) in layout units.
constexpr TwipRect cellTwips(int n) {
    return {kColumnLeft[columnOf(n)], kRowTop[rowOf(n)], kCellWidthTwips, kCellHeightTwips};
}

// Ticket-number label n (1..50) in layout units.
constexpr TwipRect labelTwips(int n) {
    const int row = rowOf(n);
    const int col = columnOf(n);
    const int left = row == 0   ? kLabelLeftFirstRow[col]
                     : row == 3 ? kLabelLeftFourthRow[col]
                                : kColumnLeft[col];
    return {left, kLabelTop[row], kLabelWidthTwips, kLabelHeightTwips};
}

inline QRect cellRect(int n) {
    return toPixels(cellTwips(n));
}
inline QRect labelRect(int n) {
    return toPixels(labelTwips(n));
}
inline QRect stripRect() {
    return toPixels(kStrip);
}

} // namespace boardlayout
