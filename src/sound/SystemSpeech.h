#pragma once
// The program's speech component: the engine of JapaneseSpeech.h on the mixer and output of
// the sounds, with its own voice dialog. The voice it sets is kept between runs by the
// settings file's companion (settings/CompanionFile.h), through voice() and setVoice().

#include "sound/JapaneseSpeech.h"
#include "sound/Speech.h"

class SystemSpeech : public Speech {
public:
    SystemSpeech(SoundMixer& mixer, SoundOutput& output);

    bool create() override;
    // Begins opening espeak-ng and MeCab on the engine's thread, for the create() to come.
    void preload() { m_engine.preload(); }
    void release() override;
    void speak(const QString& text) override;
    void stop() override;
    qint32 state() const override;
    // The engine still synthesizing, or the mixer's speech voice still playing.
    bool speaking() const override;
    // Modal: voice, speed, pitch and volume, 試聴 to hear them; OK keeps them, キャンセル puts
    // back what there was.
    void adjust(QWidget* owner, const QString& title) override;

    SpeechVoice voice() const override { return m_voice; }
    // Values outside their ranges are brought into them; no variant is the standard voice.
    void setVoice(const SpeechVoice& voice) override;
    // The line 試聴 speaks.
    static QString sampleLine() { return QStringLiteral("次は、市役所前です。"); }

private:
    SoundMixer& m_mixer;
    JapaneseSpeech m_engine;
    SpeechVoice m_voice;
    qint32 m_state = 0;
};
