#pragma once
// The size of every window on the screen: `fareboard --scale N` draws everything N times as
// large (N = 1, 2, 3) for a desktop that does not scale programs itself, and remembers N in the
// settings file's companion (settings/CompanionFile.h; not in the settings file, whose format
// is fixed), so that later starts with the same settings file keep it; `--scale auto` forgets
// it and follows the desktop again. Qt reads the scale only when the application object is
// made, so all of this runs before it.

#include <QString>

#include <optional>

namespace displayscale {

// "auto" (follow the desktop) as a scale.
inline constexpr int kAuto = 0;

// The scale a command-line text names: 1, 2, 3, or kAuto for "auto"; nothing for anything else.
std::optional<int> parse(const QString& text);

// The scale remembered in the companion file `companionFile`, kAuto when none is remembered
// or the file holds no valid scale.
int remembered(const QString& companionFile);

// Remembers `scale` (kAuto forgets) in `companionFile`, keeping the rest of that file. False
// when the file cannot be written.
bool remember(const QString& companionFile, int scale);

// Sets Qt up for `scale` before the application object is made: an exact factor of N that
// replaces the desktop's (QT_SCALE_FACTOR with the screen's own factor switched off), or, for
// kAuto, the desktop's factor rounded to a whole number, so that each dot and segment pixel
// becomes an equal square block rather than a mix of 1- and 2-pixel ones.
void apply(int scale);

} // namespace displayscale
