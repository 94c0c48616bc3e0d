#pragma once
// Placing a window where it was before, when a screen still shows it there, and telling the
// window manager which window a tool window belongs to.
//
// A place is always the window's outer top-left corner, its frame included (what frameGeometry()
// reports and the settings file keeps). Until the window manager has framed a window its frame
// is not known, so the place is handed to the window manager as such: a position asked for
// (USPosition in the X11 size hints, which a window manager honours instead of placing the
// window itself) that names the frame's corner (north-west gravity), and the window manager
// frames the window there.

class QPoint;
class QWidget;

// Places the top-level `window` at `place` as askForPlace does, unless no connected screen would
// show enough of it there to take hold of, a title-bar-sized band of 64 x 24 pixels (a screen
// unplugged since the place was kept): the window then stays where it is. A place partly off
// the screen is taken. True when it moved.
bool moveIfOnAScreen(QWidget& window, const QPoint& place);

// Where the top-level `window`'s frame's top-left corner is on the screen now, as the place to
// keep. On X11 the client's place is asked of the X server: the window manager's report of a
// move can come after the question (the operator moved the window just before the exit) or be
// merged with a later one and lost, and frameGeometry() then still gives the place before.
// Elsewhere, and for a window not shown, frameGeometry()'s corner.
QPoint placeShown(const QWidget& window);

// Tells the window manager (on X11) once more that `tool` belongs to `owner`, its transient
// parent, or with no owner to the program's windows as a whole. Window managers such as
// openbox read the relation only while the owner is mapped, so a tool window shown before its
// owner is otherwise kept as an unrelated window that the owner can cover. A window that
// belongs to the program as a whole stays above all its windows but is minimised on its own.
// Call it after the windows are shown; elsewhere it does nothing.
void announceOwner(QWidget& tool, QWidget* owner);

// Moves the top-level `window`'s frame's top-left corner to `place`. A window not shown yet (its
// native window may exist already) asks the window manager for that place when it is mapped,
// also when it is the place the window has (as (0, 0) is before any move); a shown window not
// framed yet asks for it as the frame's corner; a framed window moves by the frame it knows.
void askForPlace(QWidget& window, const QPoint& place);
