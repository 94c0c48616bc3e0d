// Where the console stands: at the bottom-right corner of the available area until it is moved
// otherwise, at its stored place (held until the window manager has framed it), clear of the
// board after a stored place, and within the available area when the ticket preview widens it.

#include "board/Form1.h"
#include "console/frmCtl.h"
#include "reslib/WindowPlace.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

void frmCtl::placeAtBottomRight() {
    m_keepAtCorner = true;
    m_heldPlace.reset();
    moveToCorner();
    // The frame's size may come without a move of the window (the window system reports it
    // after the move that framed it): looked at again for a few seconds after the start.
    if (!m_cornerCheck) {
        m_cornerCheck = new QTimer(this);
        m_cornerCheck->setInterval(100);
        connect(m_cornerCheck, &QTimer::timeout, this, [this] {
            holdStoredPlace();
            if (++m_cornerChecks >= 30 || (!m_keepAtCorner && !m_heldPlace))
                m_cornerCheck->stop();
            if (!m_keepAtCorner)
                return;
            const QMargins frame = knownFrame();
            if (frame != m_cornerFrame || !availableArea().contains(frameGeometry()))
                moveToCorner();
        });
    }
    m_cornerChecks = 0;
    m_cornerCheck->start();
}

QRect frmCtl::availableArea() const {
    if (m_availableArea)
        return m_availableArea();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

void frmCtl::setAvailableAreaSource(std::function<QRect()> area) {
    m_availableArea = std::move(area);
}

QMargins frmCtl::knownFrame() const {
    return windowHandle() ? windowHandle()->frameMargins() : QMargins();
}

void frmCtl::moveToCorner() {
    const QRect area = availableArea();
    if (!area.isValid())
        return;
    m_cornerFrame = knownFrame();
    const QSize outer = frameGeometry().size();
    m_cornerPlace =
        QPoint(area.x() + area.width() - outer.width(), area.y() + area.height() - outer.height());
    askForPlace(*this, m_cornerPlace);
}

void frmCtl::holdPlace(const QPoint& place) {
    m_heldFrame = knownFrame();
    m_heldPlace = place;
}

void frmCtl::holdStoredPlace() {
    if (!m_heldPlace)
        return;
    const QMargins frame = knownFrame();
    if (frame.isNull())
        return; // not framed yet (or never: no window manager)
    if (frameGeometry().topLeft() == *m_heldPlace) {
        m_heldPlace.reset();
    } else if (frame != m_heldFrame) {
        m_heldFrame = frame;
        askForPlace(*this, *m_heldPlace);
    } else {
        // Framed, and moved by someone else (the operator) after the place was asked for.
        m_heldPlace.reset();
    }
}

void frmCtl::moveHeld(const QPoint& place) {
    askForPlace(*this, place);
    if (m_heldPlace)
        m_heldPlace = place;
}

void frmCtl::keepClearOfBoard() {
    if (!std::exchange(m_storedPlaceTaken, false) || !m_board)
        return;
    const QRect board = m_board->frameGeometry();
    const QRect area = availableArea();
    const QSize outer = frameGeometry().size();
    const QRect corner(
        QPoint(area.x() + area.width() - outer.width(), area.y() + area.height() - outer.height()),
        outer);
    if (frameGeometry().intersects(board) && area.isValid() && !corner.intersects(board))
        placeAtBottomRight();
}

void frmCtl::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    holdStoredPlace();
    if (!m_keepAtCorner)
        return;
    const QMargins frame = knownFrame();
    if (frame != m_cornerFrame) {
        // The window manager has framed the window (or framed it anew).
        moveToCorner();
    } else if (!frame.isNull() && frameGeometry().topLeft() != m_cornerPlace) {
        // Framed, and moved by someone else (the operator): the corner is given up.
        m_keepAtCorner = false;
    }
}

// The wider console grows into the available area: where its right edge would lie past the
// area's, it moves left, and it goes back by as much when the preview closes.
void frmCtl::keepPreviewOnScreen(bool open) {
    if (m_keepAtCorner) {
        moveToCorner();
        m_previewShift = 0;
        return;
    }
    if (!open) {
        if (m_previewShift != 0)
            moveHeld(pos() + QPoint(m_previewShift, 0));
        m_previewShift = 0;
        return;
    }
    const QRect area = availableArea();
    if (!area.isValid())
        return;
    const QRect outer = frameGeometry();
    const int overflow = outer.right() - area.right();
    if (overflow <= 0)
        return;
    // Never past the area's left edge: the console's own left part matters most.
    const int shift = std::min(overflow, outer.left() - area.left());
    if (shift <= 0)
        return;
    m_previewShift = shift;
    moveHeld(pos() - QPoint(shift, 0));
}
