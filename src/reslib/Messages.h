#pragma once
// Messages to the user, an outside effect like the clock and the sound: telling the user
// something and asking a question. The program's owner (app/Program.h) hands one
// implementation to every window at construction: the desktop's message boxes
// (DesktopMessages below), a recording's, which has nobody to answer and ends the run
// (app/RecordingMessages.h), or a test's fake that records what was said and gives the answer
// the test chose (tests/support/FakeMessages.h).
//
// A message keeps the system's own title, text and icon; lines of a text are joined by CR LF
// as the system writes them. Only the desktop implementation opens a window.

#include <QString>

class QWidget;

struct UserMessage {
    enum class Icon { None, Information, Warning, Critical, Question };
    UserMessage() = default;
    UserMessage(QString title, QString text, Icon icon = Icon::None, QString file = {})
        : title(std::move(title)), text(std::move(text)), icon(icon), file(std::move(file)) {}
    QString title;
    QString text;
    Icon icon = Icon::None;
    // The file the message is about, where there is one. The desktop's box shows only the
    // text; a recording's line, which must say which file failed, names it.
    QString file;
};

class Messages {
public:
    virtual ~Messages() = default;
    // Tells the user `message` and returns once it is acknowledged (its one button, OK).
    // `owner` is the window it belongs to (none: the program's), kept disabled meanwhile.
    virtual void tell(const UserMessage& message, QWidget* owner = nullptr) = 0;
    // Asks `message` with the buttons はい and いいえ, はい the default; true for はい.
    virtual bool ask(const UserMessage& message, QWidget* owner = nullptr) = 0;
};

// The desktop's message boxes (QMessageBox) with the message's title, text and icon and the
// standard buttons, modal to `owner`.
class DesktopMessages : public Messages {
public:
    void tell(const UserMessage& message, QWidget* owner = nullptr) override;
    bool ask(const UserMessage& message, QWidget* owner = nullptr) override;
};
