#pragma once

#include "sound/Speech.h"

#include <functional>
#include <vector>

// A component for tests: there or not as `available` says; records what it is told, in order
// ("speak:<text>", "stop", "state", "adjust:<title>"). With `answerLater` set, create() keeps
// its callback in `pendingCreate` for the test to answer, as a component opening on a thread
// of its own would.
class FakeSpeech : public Speech {
public:
    explicit FakeSpeech(bool available = false) : available(available) {}
    void create(std::function<void(bool)> created) override {
        ++creates;
        if (answerLater)
            pendingCreate = std::move(created);
        else
            created(available);
    }
    void release() override {
        ++releases;
        pendingCreate = nullptr;
    }
    // An English sentence shows after the line: "speak:<text>|en:<english>".
    void speak(const QString& text, const QString& english) override {
        calls.push_back(QStringLiteral("speak:") + text +
                        (english.isEmpty() ? QString() : QStringLiteral("|en:") + english));
    }
    void stop() override { calls.push_back(QStringLiteral("stop")); }
    qint32 state() const override {
        calls.push_back(QStringLiteral("state"));
        return stateValue;
    }
    // What `isSpeaking` says (a test's speech of some length); false without it.
    bool speaking() const override { return isSpeaking && isSpeaking(); }
    void adjust(QWidget*, const QString& title) override {
        calls.push_back(QStringLiteral("adjust:") + title);
    }
    SpeechVoice voice() const override { return voiceValue; }
    void setVoice(const SpeechVoice& voice) override { voiceValue = voice; }

    bool available;
    bool answerLater = false;
    std::function<void(bool)> pendingCreate;
    int creates = 0;
    int releases = 0;
    qint32 stateValue = 0;
    std::function<bool()> isSpeaking;
    SpeechVoice voiceValue;
    mutable std::vector<QString> calls;
};
