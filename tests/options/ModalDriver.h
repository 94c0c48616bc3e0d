#pragma once
// Drives a modal dialog from code: once the dialog opened by the code under test is the active
// modal widget, `act` runs on it (typically setting fields and accepting or rejecting it).

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

template <class Dialog> void whenModal(std::function<void(Dialog*)> act) {
    auto timer = std::make_shared<QTimer>();
    auto done = std::make_shared<bool>(false);
    timer->setInterval(5);
    QObject::connect(timer.get(), &QTimer::timeout, [timer, done, act] {
        if (*done)
            return;
        auto* dlg = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        *done = true;
        timer->stop();
        act(dlg);
    });
    timer->start();
}
