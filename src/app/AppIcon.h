#pragma once
// The program's icon (a small fare board), from data/icons/fareboard.svg in the resources.

#include <QIcon>

// The icon at the sizes window systems and task bars take for a window: pictures rendered from
// the SVG at build time and kept in the resources as raw pixels, so that a start decodes
// nothing and needs no SVG library.
QIcon appIcon();
inline constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128};

// The resource path of the SVG.
inline constexpr char kAppIconResource[] = ":/icons/fareboard.svg";
