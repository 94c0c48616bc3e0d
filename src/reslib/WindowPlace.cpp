#include "reslib/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>

namespace {

// Enough of the window shows on one screen to take hold of it: a band the size of a title bar
// (or the whole window, when it is smaller). A window partly off the screen, as one dragged
// partly off the edge, is still placed there.
bool isOnAScreen(const QRect& frame) {
    const int grabWidth = std::min(frame.width(), 64);
    const int grabHeight = std::min(frame.height(), 24);
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&](const QScreen* s) {
        const QRect shown = s->geometry().intersected(frame);
        return !shown.isEmpty() && shown.width() >= grabWidth && shown.height() >= grabHeight;
    });
}

xcb_window_t rootWindow(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (!setup)
        return 0;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    return screens.rem > 0 ? screens.data->root : 0;
}

} // namespace

QPoint placeShown(const QWidget& window) {
    const QPoint known = window.frameGeometry().topLeft();
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    QWindow* handle = window.windowHandle();
    const QScreen* screen = window.screen();
    if (!x11 || !x11->connection() || !handle || !screen || !window.isVisible())
        return known;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = rootWindow(c);
    if (!root)
        return known;
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, xcb_window_t(window.winId()), root, 0, 0), nullptr);
    if (!reply)
        return known;
    const QPoint native(reply->dst_x, reply->dst_y);
    free(reply);
    // Native pixels to the program's: scaled about the screen's corner, as Qt scales a screen.
    const QPoint origin = screen->geometry().topLeft();
    const qreal scale = screen->devicePixelRatio();
    const QPoint client = origin + QPointF(QPointF(native - origin) / scale).toPoint();
    const QMargins frame = handle->frameMargins();
    return client - QPoint(frame.left(), frame.top());
}

bool moveIfOnAScreen(QWidget& window, const QPoint& place) {
    if (!isOnAScreen(QRect(place, window.frameGeometry().size())))
        return false;
    askForPlace(window, place);
    return true;
}

void askForPlace(QWidget& window, const QPoint& place) {
    // QWidget::move of a native window turns the corner into the client's place by the frame it
    // knows, none before the window manager has framed the window, and asks nothing when the
    // window is already there (as at (0, 0) before any move): the window manager would then be
    // told the client's corner, or nothing, and place the window itself. The move keeps the
    // widget's own idea of its place; the native window is told the frame's corner as such until
    // its frame is known. A window without a frame has the same corner either way.
    window.move(place);
    QWindow* handle = window.windowHandle();
    if (handle && (!window.isVisible() || handle->frameMargins().isNull()))
        handle->setFramePosition(place);
}

void announceOwner(QWidget& tool, QWidget* owner) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !tool.windowHandle() || (owner && !owner->windowHandle()))
        return;
    xcb_connection_t* c = x11->connection();
    // The root window stands for the window group (the program's windows), as window managers
    // read it.
    const xcb_window_t ownerId = owner ? xcb_window_t(owner->winId()) : rootWindow(c);
    if (!ownerId)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(tool.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(c);
}
