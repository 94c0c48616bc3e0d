#pragma once
// The speech component that speaks the announcement lines: created at the console's load step,
// released at its exit; the announcement tape (mdlK_Tape.h) speaks and stops through it. The
// program's owner installs one; tests hand in a FakeSpeech.

#include "sound/SpeechVoice.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

class QWidget;

// Where the parts of the line being spoken lie in its sound, in milliseconds from its first
// sound: the Japanese part ends at `japaneseEndMs`, the English sentence begins at
// `englishStartMs` (after the pause between them) and lasts to the line's end. -1 while not
// known yet (the synthesis has not got there); `englishStartMs` stays -1 for a line that
// speaks no English.
struct SpokenParts {
    qint64 japaneseEndMs = -1;
    qint64 englishStartMs = -1;
    bool operator==(const SpokenParts&) const = default;
};

class Speech {
public:
    virtual ~Speech() = default;
    // Creates the component and calls `created` with true once it can speak, false when none
    // can be had (which leaves the announcement group disabled). A component at hand answers
    // before create() returns; one that opens on a thread of its own answers later, on the
    // user-interface thread. After release() it does not answer.
    virtual void create(std::function<void(bool)> created) = 0;
    // Releases what create() made; harmless when it made nothing.
    virtual void release() = 0;
    // Begins to speak `text`, followed by the English sentence `english` when it is not empty
    // (and the component speaks English), and returns at once; speech goes on meanwhile.
    virtual void speak(const QString& text, const QString& english) = 0;
    // Ends the speech under way, if any, at once.
    virtual void stop() = 0;
    // The component's state after a speak: -1 when it could not take the text (it is then told
    // to stop again, so that nothing half-spoken stays), 0 otherwise.
    virtual qint32 state() const = 0;
    // True while a line is being spoken: from speak() until its last sound (its English
    // sentence's too) has been heard (or stop()). A component that cannot tell says false.
    virtual bool speaking() const { return false; }
    // The parts of the line spoken last, from its speak() until the next speak() or stop()
    // (also once it is heard out); unknown from a component that cannot tell.
    virtual SpokenParts spokenParts() const { return {}; }
    // The component's own dialog for voice, speed, pitch and volume, owned by `owner`.
    virtual void adjust(QWidget* owner, const QString& title) = 0;
    // The voice it speaks with, as the dialog last left it; the settings file's companion keeps
    // it between runs.
    virtual SpeechVoice voice() const = 0;
    virtual void setVoice(const SpeechVoice& voice) = 0;
};

// No speech synthesis: no component can be created, so the announcement group stays disabled
// with "音合使用不可".
class NoSpeech : public Speech {
public:
    void create(std::function<void(bool)> created) override { created(false); }
    void release() override {}
    void speak(const QString&, const QString&) override {}
    void stop() override {}
    qint32 state() const override { return 0; }
    void adjust(QWidget*, const QString&) override {}
    SpeechVoice voice() const override { return m_voice; }
    void setVoice(const SpeechVoice& voice) override { m_voice = voice; }

private:
    SpeechVoice m_voice;
};
