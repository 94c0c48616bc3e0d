/*
 * Shows a UserMessage as a modal box, as a notice or as a yes/no question, and blocks the caller
 * until the user closes it.
 */
#include "reslib/Messages.h"

#include "reslib/Clock.h"

#include <QMessageBox>

namespace {

// None leaves the switch and shares the final return with any value outside the enumeration, so
// both give a box without an icon.
QMessageBox::Icon boxIcon(UserMessage::Icon icon) {
    switch (icon) {
    case UserMessage::Icon::Information:
        return QMessageBox::Information;
    case UserMessage::Icon::Warning:
        return QMessageBox::Warning;
    case UserMessage::Icon::Critical:
        return QMessageBox::Critical;
    case UserMessage::Icon::Question:
        return QMessageBox::Question;
    case UserMessage::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void DesktopMessages::tell(const UserMessage& message, QWidget* owner) {
    // Must be declared before the marker below: the marker is then destroyed first, and its lambda
    // never sees a dead box.
    QMessageBox box(boxIcon(message.icon), message.title, message.text, QMessageBox::Ok, owner);
    // Whatever wait runs while it is up, its OK gets through.
    const OpenQuestion open([&box] { return box.windowHandle(); });
    box.exec();
}

// Enter answers Yes, the default button; Escape or closing the box counts as No.
bool DesktopMessages::ask(const UserMessage& message, QWidget* owner) {
    QMessageBox box(boxIcon(message.icon), message.title, message.text,
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(QMessageBox::Yes);
    // Whatever wait runs while it is up, its answer gets through.
    const OpenQuestion open([&box] { return box.windowHandle(); });
    return box.exec() == QMessageBox::Yes;
}
