#pragma once
// The console's layout table, shared by the window and the tests that check it.

#include "widgets/FormLayout.h"

#include <span>

namespace consolelayout {

// Client size of the console in layout units.
inline constexpr int kWidthTwips = 5295;
inline constexpr int kHeightTwips = 2595;
// Outer width with the ticket preview closed and open.
inline constexpr int kOuterWidthClosedTwips = 5385;
inline constexpr int kOuterWidthOpenTwips = 9000;

std::span<const formlayout::ControlDef> controls();

} // namespace consolelayout
