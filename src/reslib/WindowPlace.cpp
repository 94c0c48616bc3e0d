#include "reslib/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The band along the top of a window by which it is dragged, whole on one screen.
bool isOnAScreen(const QRect& frame) {
    const QRect handle(frame.topLeft(),
                       QSize(std::min(frame.width(), 64), std::min(frame.height(), 24)));
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&](const QScreen* s) {
        return s->geometry().intersected(handle) == handle;
    });
}

} // namespace

bool moveIfOnAScreen(QWidget& window, const QPoint& place) {
    if (!isOnAScreen(QRect(place, window.frameGeometry().size())))
        return false;
    window.move(place);
    return true;
}
