#pragma once
// The program's icon (a small fare board), from data/icons/fareboard.svg in the resources.

#include <QIcon>

// The icon drawn from the SVG at the sizes window systems and task bars ask for, so that no
// SVG plug-in of Qt is needed at run time. Needs the GUI application object.
QIcon appIcon();

// The resource path of the SVG.
inline constexpr char kAppIconResource[] = ":/icons/fareboard.svg";
