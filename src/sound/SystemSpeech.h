#pragma once
// The program's speech component: the engine of JapaneseSpeech.h on the mixer and output of
// the sounds, with its own voice dialog. The voice it sets is kept between runs by the
// settings file's companion (settings/CompanionFile.h), through voice() and setVoice().

#include "sound/JapaneseSpeech.h"
#include "sound/Speech.h"

#include <QObject>

#include <vector>

class SystemSpeech : public Speech {
public:
    // espeak-ng reads its data below `espeakData` (see JapaneseSpeech::load), its own default
    // when empty.
    SystemSpeech(SoundMixer& mixer, SoundOutput& output, const QString& espeakData = {});

    // Answered once open() has opened the engine: espeak-ng and MeCab take some milliseconds
    // and a megabyte that the start of the windows does not wait for.
    void create(std::function<void(bool)> created) override;
    // Begins opening espeak-ng and MeCab on the engine's thread and returns at once; a create()
    // before or after it is answered when they are open. The owner calls it once the board has
    // painted. Again: ignored.
    void open();
    // Whether open() has ended, opened or not, and any create() waiting for it is answered.
    bool isOpen() const { return m_openDone; }
    // Calls `then` once open() has ended, opened or not: at once when it has.
    void whenOpen(std::function<void()> then);
    void release() override;
    void speak(const QString& text, const QString& english) override;
    void stop() override;
    qint32 state() const override;
    // The engine still synthesizing, or the mixer's speech voice still playing.
    bool speaking() const override;
    SpokenParts spokenParts() const override { return m_engine.spokenParts(); }
    // Modal: voice, speed, pitch and volume, 試聴 and 英語で試聴 to hear them in either
    // language; OK keeps them, キャンセル puts back what there was.
    void adjust(QWidget* owner, const QString& title) override;

    SpeechVoice voice() const override { return m_voice; }
    // Values outside their ranges are brought into them; no variant is the standard voice.
    void setVoice(const SpeechVoice& voice) override;
    // The line 試聴 speaks.
    static QString sampleLine() { return QStringLiteral("次は、市役所前です。"); }
    // The line 英語で試聴 speaks, in the English voice that goes with the voice chosen.
    static QString englishSampleLine() {
        return QStringLiteral("The next stop is Shiyakusho-mae.");
    }

private:
    // The engine is open (or failed to): answers the create() waiting, if any.
    void answerCreate();

    // Receives the engine thread's word that it is open, on the user-interface thread; queued
    // words die with it. Declared before the engine, whose thread ends first.
    QObject m_inbox;
    SoundMixer& m_mixer;
    JapaneseSpeech m_engine;
    QString m_espeakData;
    bool m_openBegun = false;
    bool m_openDone = false;
    bool m_toldOff = false;              // "speech is off" is said once
    std::function<void(bool)> m_created; // a create() not answered yet
    std::vector<std::function<void()>> m_whenOpen;
    SpeechVoice m_voice;
    qint32 m_state = 0;
};
