#pragma once
// Module-level state of the settings that lives for the whole run outside any window.

#include "reslib/OleColor.h"

#include <array>

// The 17 custom colours of the colour dialog. The options window hands this very block to the
// dialog, which may change it; the settings file stores it. All zero until a dialog or the
// settings file fills it.
inline std::array<OleColor, 17> CustColors{};
