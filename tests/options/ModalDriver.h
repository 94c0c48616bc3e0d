#pragma once
// Drives a modal dialog from code: once a dialog of type Dialog opened by the code under test
// is the active modal widget, `act` runs on it (typically setting fields and accepting or
// rejecting it). The poll gives up after about two seconds, so a dialog that never opens
// leaves nothing behind to catch a later test's dialog.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

template <class Dialog> void whenModal(std::function<void(Dialog*)> act, int triesLeft = 400) {
    QTimer::singleShot(5, [act, triesLeft] {
        if (auto* dlg = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
            act(dlg);
        else if (triesLeft > 0)
            whenModal<Dialog>(act, triesLeft - 1);
    });
}
