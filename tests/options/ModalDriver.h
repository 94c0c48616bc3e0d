#pragma once
// Drives a modal dialog from code: when a dialog of type Dialog opened by the code under test
// is shown, `act` runs on it (typically setting fields and accepting or rejecting it) from the
// dialog's own event loop. The watch waits for the dialog's show event, not for a time, so it
// neither misses a slow dialog nor races another timer. A watch acts only within the test that
// made it: one whose dialog never opened is dropped at the next dialog of a later test.
//
// A MessageBoxGuard fails the running test on any message box that no watch is waiting for, and
// closes it, instead of leaving it to wait for a person. The program's messages go through the
// test's fake messages, so under a guard a real box of the program is a fault: a message that
// bypassed them.

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace modal {

class Dispatcher : public QObject {
public:
    struct Watch {
        std::function<bool(QWidget*)> wants;
        std::function<void(QWidget*)> act;
        const ::testing::TestInfo* test;
    };

    static Dispatcher& instance() {
        static QPointer<Dispatcher> self;
        if (!self) {
            self = new Dispatcher(qApp);
            qApp->installEventFilter(self);
        }
        return *self;
    }

    void add(Watch watch) { m_watches.push_back(std::move(watch)); }
    int guards = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow())
                shown(w);
        }
        return false;
    }

private:
    explicit Dispatcher(QObject* parent) : QObject(parent) {}

    void shown(QWidget* w) {
        const ::testing::TestInfo* now = ::testing::UnitTest::GetInstance()->current_test_info();
        std::erase_if(m_watches, [now](const Watch& watch) { return watch.test != now; });
        for (auto it = m_watches.begin(); it != m_watches.end(); ++it) {
            if (!it->wants(w))
                continue;
            // Runs once the dialog's own loop turns, as a person would answer it.
            QTimer::singleShot(0, w, [w, act = std::move(it->act)] { act(w); });
            m_watches.erase(it);
            return;
        }
        if (guards > 0) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isModal()) {
                ADD_FAILURE() << "unexpected message box: " << box->text().toStdString();
                QTimer::singleShot(0, box, [box] { box->reject(); });
            }
        }
    }

    std::vector<Watch> m_watches;
};

} // namespace modal

template <class Dialog> void whenModal(std::function<void(Dialog*)> act) {
    modal::Dispatcher::instance().add({
        [](QWidget* w) { return w->isModal() && qobject_cast<Dialog*>(w) != nullptr; },
        [act = std::move(act)](QWidget* w) { act(static_cast<Dialog*>(w)); },
        ::testing::UnitTest::GetInstance()->current_test_info(),
    });
}

// Closes any message box that no watch waits for while the guard lives, failing the test.
class MessageBoxGuard {
public:
    MessageBoxGuard() { ++modal::Dispatcher::instance().guards; }
    ~MessageBoxGuard() { --modal::Dispatcher::instance().guards; }
    MessageBoxGuard(const MessageBoxGuard&) = delete;
    MessageBoxGuard& operator=(const MessageBoxGuard&) = delete;
};
