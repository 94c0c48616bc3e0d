#pragma once
// Placing a window where it was before, when a screen still shows it there.

class QPoint;
class QWidget;

// Moves the top-level `window` (its frame's top-left corner) to `place`, unless no connected
// screen would show enough of it there to take hold of (a screen unplugged since the place
// was kept): the window then stays where it is. True when it moved.
bool moveIfOnAScreen(QWidget& window, const QPoint& place);
