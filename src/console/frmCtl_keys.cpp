// The console from the keyboard: only the entry panel in front takes part in the tab order,
// the keyboard's number keys and Enter work the ten-key, Page Up and Page Down step the data,
// and the focus comes back to the console after every dialog and message box.

#include "console/frmCtl.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

// Tells the console when a modal window (a dialog, a message box) has been hidden.
class ModalCloseWatcher final : public QObject {
public:
    ModalCloseWatcher(QObject* parent, std::function<void()> closed)
        : QObject(parent), m_closed(std::move(closed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            const auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->isModal())
                m_closed();
        }
        return false;
    }

private:
    std::function<void()> m_closed;
};

bool takesKeys(const QWidget* w, const QWidget* window) {
    return w && w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

} // namespace

void frmCtl::connectKeys() {
    // Whichever control has the focus: the digit lists and scroll bars would otherwise take
    // these keys for a step of their own, which their arrow keys still make.
    const std::pair<Qt::Key, QPushButton*> steps[] = {{Qt::Key_PageUp, Command2[0]},
                                                      {Qt::Key_PageDown, Command2[1]}};
    for (const auto& [key, button] : steps) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        // A disabled button (before the first Reset, during the display clear) ignores it.
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }

    for (int k = 0; k <= 9; ++k)
        CommandButton1[k]->setToolTip(tr("数字キー %1（テンキーの %1 も）").arg(k));
    Command1[1]->setToolTip(tr("リセット（Enter キー）"));
    Command2[0]->setToolTip(tr("データ戻し（Page Up キー）"));
    Command2[1]->setToolTip(tr("データ送り（Page Down キー）"));

    qApp->installEventFilter(new ModalCloseWatcher(this, [this] { afterModalClosed(); }));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now))
            m_lastFocus = now;
    });
    showFrontPanelOnly();
}

int frmCtl::frontPanel() const {
    // The later child lies above the earlier one.
    return children().indexOf(Frame1[0]) > children().indexOf(Frame1[1]) ? 0 : 1;
}

void frmCtl::showFrontPanelOnly() {
    const int front = frontPanel();
    Frame1[size_t(1 - front)]->hide();
    Frame1[size_t(front)]->show();
}

void frmCtl::takeFocus() {
    if (!isVisible() || m_exiting)
        return;
    // Focus marks from the start, not only after the first Tab.
    setAttribute(Qt::WA_KeyboardFocusChange);
    activateWindow();
    // Disabling the console for a dialog takes the focus away: back to where the operator was.
    if (takesKeys(m_lastFocus, this) && isAncestorOf(m_lastFocus))
        m_lastFocus->setFocus(Qt::OtherFocusReason);
    else if (!takesKeys(focusWidget(), this))
        focusFrontPanel();
}

void frmCtl::focusFrontPanel() {
    QWidget* fallback = nullptr;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!takesKeys(w, this) || !isAncestorOf(w))
            continue;
        if (Frame1[size_t(frontPanel())]->isAncestorOf(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!fallback)
            fallback = w;
    }
    // The panel is disabled (the display clear): the first control that takes keys.
    if (fallback)
        fallback->setFocus(Qt::OtherFocusReason);
}

void frmCtl::afterModalClosed() {
    // Once the window that opened it has had its say (the settings button enables the console
    // again after its dialog), and only when no other modal window is left.
    QTimer::singleShot(0, this, [this] {
        if (!QApplication::activeModalWidget() && isEnabled())
            takeFocus();
    });
}

int frmCtl::tenKeyFor(const QKeyEvent* event) const {
    if (event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))
        return -1;
    const int key = event->key();
    return key >= Qt::Key_0 && key <= Qt::Key_9 ? key - Qt::Key_0 : -1;
}

void frmCtl::keyPressEvent(QKeyEvent* event) {
    // Keys no control took for itself. Only the ten-key panel, when it is in front, has keys.
    if (frontPanel() != 1 || !Frame1[1]->isEnabled()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (const int k = tenKeyFor(event); k >= 0) {
        event->accept();
        if (event->isAutoRepeat())
            return;
        if (m_heldKey)
            m_heldKey->setDown(false);
        QPushButton* key = CommandButton1[size_t(k)];
        key->click();
        // Down while the keyboard key is held, as a click holds it.
        key->setDown(true);
        m_heldKey = key;
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))) {
        event->accept();
        if (!event->isAutoRepeat())
            Command1[1]->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmCtl::keyReleaseEvent(QKeyEvent* event) {
    if (m_heldKey && !event->isAutoRepeat() && tenKeyFor(event) >= 0) {
        m_heldKey->setDown(false);
        m_heldKey = nullptr;
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}
