#include "reslib/Messages.h"

#include <QMessageBox>

namespace {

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
    QMessageBox box(boxIcon(message.icon), message.title, message.text, QMessageBox::Ok, owner);
    box.exec();
}

bool DesktopMessages::ask(const UserMessage& message, QWidget* owner) {
    QMessageBox box(boxIcon(message.icon), message.title, message.text,
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}
