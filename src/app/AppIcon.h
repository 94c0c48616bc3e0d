#pragma once
// The program's icon (a small fare board), from data/icons/fareboard.svg in the resources.

#include <QIcon>

// The icon at the sizes window systems and task bars ask for: the pictures rendered from the
// SVG at build time, in the resources, each read when it is first shown.
QIcon appIcon();

// The resource path of the SVG.
inline constexpr char kAppIconResource[] = ":/icons/fareboard.svg";
