#pragma once
// The messages of a recording, which has nobody to answer them: each is one line on standard
// error through the fareboard.record category (app/RecordLog.h), naming the file it is about,
// and a question is answered no. The first message ends the run: the recorder
// (app/RideRecorder.h) looks at given() at each of its steps and, once it is set, ends with
// exit code 1 and removes the video it had begun; given at start-up, main() ends before any
// video is begun. Only the first is written: what follows is a consequence of it.

#include "reslib/Messages.h"

class RecordingMessages : public Messages {
public:
    void tell(const UserMessage& message, QWidget* owner = nullptr) override;
    // No: a recording never takes the path that needs a person's yes.
    bool ask(const UserMessage& message, QWidget* owner = nullptr) override;

    // Whether a message was given: the run is to end with exit code 1.
    bool given() const { return m_given; }

    // The line written for `message`: its text on one line (its line breaks joined by
    // spaces), after the path of its file unless the text names that already.
    static QString lineFor(const UserMessage& message);

private:
    void give(const UserMessage& message);

    bool m_given = false;
};
