// The console's own context menu, and what opens the replay's window from the console:
// 自動運行... on that menu and the key Ctrl+R, wherever the focus is on the console.

#include "console/frmCtl.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QShortcut>

namespace {

const QKeySequence kReplayKey(Qt::CTRL | Qt::Key_R);

} // namespace

void frmCtl::connectReplay() {
    if (!m_actions.showReplayWindow)
        return;
    QAction* open = contextMenu()->addAction(tr("自動運行..."));
    open->setShortcut(kReplayKey);
    connect(open, &QAction::triggered, this, [this] { m_actions.showReplayWindow(); });
    auto* key = new QShortcut(kReplayKey, this);
    key->setContext(Qt::WindowShortcut);
    key->setAutoRepeat(false);
    connect(key, &QShortcut::activated, this, [this] { m_actions.showReplayWindow(); });
}

QMenu* frmCtl::contextMenu() {
    if (!m_menu)
        m_menu = new QMenu(this);
    return m_menu;
}

void frmCtl::contextMenuEvent(QContextMenuEvent* event) {
    // The ticket picture has its own copy menu.
    QWidget* under = childAt(event->pos());
    if (!m_menu || (under && under == picSeirikenPrev)) {
        QWidget::contextMenuEvent(event);
        return;
    }
    event->accept();
    m_menu->popup(event->globalPos());
}
