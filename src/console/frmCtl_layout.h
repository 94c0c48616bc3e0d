#pragma once
// The console's layout tables, shared by the window and the tests that check it.

#include "widgets/FormLayout.h"

#include <Qt>
#include <span>

class QWidget;

namespace consolelayout {

// Colours and font of one control beyond what its layout row sets.
struct ControlLook {
    const char* name;
    int fore;             // text colour 0x00BBGGRR, -1: default
    int back;             // face or background colour 0x00BBGGRR, -1: default (transparent)
    const char16_t* face; // font face of the layouts, nullptr: the window's font
    double points;        // font size in points
    bool bold;
    Qt::Alignment align; // text alignment of a label, empty: default
};

// Client size of the console in layout units.
inline constexpr int kWidthTwips = 5295;
inline constexpr int kHeightTwips = 2595;
// Outer width with the ticket preview closed and open.
inline constexpr int kOuterWidthClosedTwips = 5385;
inline constexpr int kOuterWidthOpenTwips = 9000;

std::span<const formlayout::ControlDef> controls();
std::span<const ControlLook> looks();
void applyLook(QWidget* w, const ControlLook& look);

} // namespace consolelayout
