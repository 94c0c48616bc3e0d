#pragma once
// The ten-key pad of the console's entry panel as plain logic: which display a key writes to
// and what it writes. The displays themselves (the console's Label2 captions) hold the values.

#include <QString>
#include <QtGlobal>

namespace tenkey {

inline constexpr int kRouteKey = 10;   // "系統": digits go to the route display from now on
inline constexpr int kSectionKey = 11; // "区間": digits go to the section display
inline constexpr int kRouteDigits = 5;
inline constexpr int kSectionDigits = 3;

// -1: digits go to the route display; 0: to the section display (the start value).
inline constexpr qint16 kToRoute = -1;
inline constexpr qint16 kToSection = 0;

// Applies key `key` (0..9 digits, 10 route, 11 section) to the mode and the two display
// texts. A digit on a full display is dropped; a function key empties its own display.
// Any other key changes nothing.
void press(int key, qint16& mode, QString& route, QString& section);

} // namespace tenkey
