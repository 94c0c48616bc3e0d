#pragma once
// Window regions as the window system builds them; the board and the console's ten-key shape
// their windows with them (QWidget::setMask).

class QRegion;

// The region of a rounded rectangle for (left, top, right, bottom) with corner ellipses of
// ellipseW x ellipseH: the right column and bottom row are left out, and each corner loses the
// pixels outside its quarter ellipse.
QRegion roundRectRegion(int left, int top, int right, int bottom, int ellipseW, int ellipseH);
