#pragma once
// Messages for tests: every message told or asked is recorded, and a question gets the answer
// the test chose (`answer`, or the next of `answers` while any are left). `onMessage`, when
// set, runs at each message before it returns, as code that runs while a box is open would.

#include "reslib/Messages.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

class FakeMessages : public Messages {
public:
    struct Said {
        UserMessage message;
        bool question = false;
        QWidget* owner = nullptr;
    };

    void tell(const UserMessage& message, QWidget* owner = nullptr) override {
        said.push_back({message, false, owner});
        if (onMessage)
            onMessage(said.back());
    }
    bool ask(const UserMessage& message, QWidget* owner = nullptr) override {
        said.push_back({message, true, owner});
        if (onMessage)
            onMessage(said.back());
        if (answers.empty())
            return answer;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }

    // The texts said so far, in order.
    QStringList texts() const {
        QStringList out;
        for (const Said& s : said)
            out.append(s.message.text);
        return out;
    }
    int count() const { return int(said.size()); }
    // Hands over the messages said so far and forgets them, so that a test that checks for
    // unexpected messages at its end sees only those no check took.
    std::vector<Said> take() { return std::exchange(said, {}); }
    const UserMessage& last() const { return said.back().message; }

    std::vector<Said> said;
    bool answer = true;
    std::deque<bool> answers;
    std::function<void(const Said&)> onMessage;
};
