#pragma once
// The program's speech component: the engine of JapaneseSpeech.h on the mixer and output of
// the sounds, with its own voice settings kept in <config>/speech.ini (the XDG configuration
// folder of the program) and its own voice dialog.

#include "sound/JapaneseSpeech.h"
#include "sound/Speech.h"

#include <QObject>

class SystemSpeech : public Speech {
public:
    SystemSpeech(SoundMixer& mixer, SoundOutput& output);

    // Answered once open() has opened the engine: espeak-ng and MeCab take some milliseconds
    // and a megabyte that the start of the windows does not wait for.
    void create(std::function<void(bool)> created) override;
    // Begins opening espeak-ng and MeCab on the engine's thread and returns at once; a create()
    // before or after it is answered when they are open. The owner calls it once the board has
    // painted. Again: ignored.
    void open();
    void release() override;
    void speak(const QString& text) override;
    void stop() override;
    qint32 state() const override;
    // Modal: voice, speed, pitch and volume, 試聴 to hear them; OK keeps and saves them,
    // キャンセル puts back what there was.
    void adjust(QWidget* owner, const QString& title) override;

    const SpeechVoice& voice() const { return m_voice; }
    static QString settingsPath();
    // The line 試聴 speaks.
    static QString sampleLine() { return QStringLiteral("次は、市役所前です。"); }

private:
    void loadSettings();
    void saveSettings() const;
    // The engine is open (or failed to): answers the create() waiting, if any.
    void answerCreate();

    // Receives the engine thread's word that it is open, on the user-interface thread; queued
    // words die with it. Declared before the engine, whose thread ends first.
    QObject m_inbox;
    JapaneseSpeech m_engine;
    bool m_openBegun = false;
    bool m_openDone = false;
    std::function<void(bool)> m_created; // a create() not answered yet
    SpeechVoice m_voice;
    qint32 m_state = 0;
};
