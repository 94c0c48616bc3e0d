#pragma once
// Closes asked of a window by the window system (its close box, the window manager's close,
// Alt+F4), handed to the program's own handler instead of to Qt's closing of the widget.
//
// Qt marks a widget as closing while its close handler runs and takes any close that comes
// meanwhile as accepted: the window system's window is then destroyed, and the widget stays,
// neither shown nor closable. A handler that asks a question runs event loops (the question's,
// and the waits of sounds that timers play while it is up), so a second close can come while
// the first is still being handled: after the question was answered いいえ, while a sound
// begun during it still plays.

#include <QObject>

#include <functional>

class QWindow;

// While it lives, every close that the window system sends to `window` is ignored and calls
// `asked` instead; a close asked for from code (QWidget::close()) still goes to the widget.
// Its owner destroys it before the widget: a widget's destruction closes its window, and that
// close is no one's question.
class WindowSystemCloses : public QObject {
public:
    WindowSystemCloses(QWindow* window, std::function<void()> asked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_asked;
};
