#pragma once
// The speech engine: a line read into katakana (SpeechReading.h), spoken by espeak-ng's
// Japanese voice into memory, resampled by libsoxr to the mix rate and played on the mixer's
// speech voice (an English sentence after it in espeak-ng's English voice), so that it is heard
// through the same output as the sounds and keeps the silent clock when there is no device.
//
// espeak-ng and MeCab run on one worker thread of the engine's own: speak() only queues the
// line and starts the voice on a stream that the worker fills as espeak-ng hands out samples,
// so the user-interface thread never waits for synthesis. The mixer leaves the stream out until
// its first sound is in (espeak-ng's leading zeros are dropped), so that no silence is queued
// in the output ahead of the line; later, while the synthesis is behind, it reads silence. An
// output that mixes ahead of real time (a recording) waits for the samples instead
// (SoundStream::waitUntilMade), so that a recorded line is whole.
// espeak-ng keeps its state in the process, so only one engine at a time can be loaded.

#include "sound/Speech.h"
#include "sound/SpeechVoice.h"

#include <QString>

#include <functional>
#include <memory>

class SoundMixer;
class SoundOutput;

class JapaneseSpeech {
public:
    static constexpr int kMixerVoice = 4;

    JapaneseSpeech(SoundMixer& mixer, SoundOutput& output);
    ~JapaneseSpeech();
    JapaneseSpeech(const JapaneseSpeech&) = delete;
    JapaneseSpeech& operator=(const JapaneseSpeech&) = delete;

    // Loads espeak-ng with its Japanese voice and the MeCab dictionaries (the system one in
    // `dicDir`, the user one when it exists); espeak-ng reads its data from the folder that
    // holds `espeakData`'s espeak-ng-data (its own default when empty). False with `why` when
    // either is missing or broken, or another engine holds espeak-ng: espeak-ng is opened in
    // the mode that returns its errors instead of ending the process, and only on data that
    // the voice check (VoiceCheck.h) has spoken a trial line with in a process of its own.
    bool load(QString* why = nullptr, const QString& dicDir = {}, const QString& userDic = {},
              const QString& espeakData = {});
    // Begins load() on the engine's thread and returns at once; the next load() with the same
    // dictionaries takes its outcome, waiting for it if need be. Opening espeak-ng and MeCab
    // takes some milliseconds, which pass this way while the caller does other work. `opened`,
    // when given, is called on the engine's thread once the outcome is there, so that the
    // load() that takes it waits no more. Ignored while loaded or already begun.
    void preload(const QString& dicDir = {}, const QString& userDic = {},
                 const QString& espeakData = {}, std::function<void()> opened = {});
    // Stops and lets go of espeak-ng and MeCab; harmless when not loaded.
    void unload();
    bool isLoaded() const;

    // Cuts off what is spoken and begins `text`, then, when `english` is given, a short pause
    // and `english` in espeak-ng's English voice (same variant, speed, pitch and volume): one
    // line for the mixer, heard out when both are. Returns at once. Ignored when not loaded.
    void speak(const QString& text, const SpeechVoice& voice, const QString& english = {});
    // Whether the English voice passed its check and opened with the engine: without it an
    // English sentence is left out and the Japanese line spoken alone.
    bool speaksEnglish() const;
    // Silences the speech voice and cancels the synthesis under way.
    void stop();
    // True from speak() until espeak-ng has handed out the line's last sample (or stop()).
    bool isSynthesizing() const;
    // Where the Japanese part of the line spoken last ends and its English sentence begins in
    // the line's sound: known once the synthesis has made the Japanese part (and so the pause
    // and the English start), before the mixer can have played past it.
    SpokenParts spokenParts() const;

    // What the worker makes of `text`, waited for: its katakana, and espeak-ng's phonemes of
    // that (ASCII phoneme names; a switch to another language shows as "(en)" and the like).
    QString reading(const QString& text);
    QString phonemes(const QString& text);

    class Worker;

private:
    SoundMixer& m_mixer;
    SoundOutput& m_output;
    std::unique_ptr<Worker> m_worker;
    struct Preload;
    std::unique_ptr<Preload> m_preload; // begun, not taken yet
};
