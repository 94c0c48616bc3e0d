#pragma once
// The faces the board's layouts name, mapped to the families installed here. Every widget
// asks for its fonts through specFont() so that one table decides the stand-ins.

#include <QFont>
#include <QString>

namespace fonts {

// Installed family for a face name of the layouts ("ＭＳ ゴシック" -> "IPAGothic"). A name
// not in the table is returned unchanged.
QString resolveFamily(const QString& face);

// Pixel height of a font of `points` at 96 dots per inch, rounded as the layouts expect
// (14.25 and 14 points -> 19 px, 12 -> 16, 9.75 -> 13).
int pointsToPixels(double points);

// A font of the resolved family at the pixel size of `points`, hinted alike at every screen
// scale.
QFont specFont(const QString& face, double points, bool bold = false);

} // namespace fonts
