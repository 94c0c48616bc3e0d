#include "reslib/WindowClose.h"

#include <QCloseEvent>
#include <QWindow>

WindowSystemCloses::WindowSystemCloses(QWindow* window, std::function<void()> asked)
    : m_asked(std::move(asked)) {
    if (window)
        window->installEventFilter(this);
}

bool WindowSystemCloses::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::Close || !event->spontaneous() || !m_asked)
        return false;
    // The window stays; whether the program ends is the handler's to say.
    event->ignore();
    m_asked();
    return true;
}
