#pragma once
// espeak-ng's voice data tried out before the speech engine opens it: the check
// (VoiceCheckMain.cpp, installed beside the audio module) speaks a trial line in a process of
// its own, so that data that crashes espeak-ng ends that process and not the program. It runs
// once per opening of the engine, on the engine's thread, in some tens of milliseconds.
// Started with posix_spawn (no code of this process runs in the child), so it is safe from a
// process with threads.

#include <QString>

namespace voicecheck {

enum class Outcome {
    Spoke,           // the data is fit to speak with
    NotStarted,      // espeak-ng did not start on it (no data folder)
    NoJapaneseVoice, // it has no voice "ja"
    NoEnglishVoice,  // asked for English: it has no voice "en"
    Silent,          // the trial line gave no sound
    Crashed,         // espeak-ng ended the check by a signal: damaged data
    TimedOut,        // the check did not end within its limits
    NotRun,          // the check could not be started, or ended in a way of its own
};

struct Result {
    Outcome outcome = Outcome::NotRun;
    // What "speech is off: " is followed by; empty when it spoke.
    QString why;
};

// Which voice a check tries: the Japanese one, or the English one that speaks the English
// names after it (checked apart, so that damaged English data leaves the Japanese speech on).
enum class Language { Japanese, English };

// Runs the check at `checker` on the data below `espeakData` (the folder that holds
// espeak-ng-data; espeak-ng's default, which follows ESPEAK_DATA_PATH, when empty) and waits for
// its end.
Result check(const QString& checker, const QString& espeakData,
             Language language = Language::Japanese);

// The same, with the verdict kept in `keptFile`: data found fit to speak is not tried again
// while its phoneme files, its Japanese dictionary and the check itself keep their sizes and
// modification times (ESPEAK_DATA_PATH and the folder given count too). Only a verdict of
// Spoke is kept; a failure is tried again at the next start. An empty `keptFile` keeps nothing.
// The English check's verdict is kept apart, in `keptFile` + "-en", and depends on the English
// dictionary in place of the Japanese one.
Result checkKept(const QString& checker, const QString& espeakData, const QString& keptFile,
                 Language language = Language::Japanese);
// Where this program keeps the verdict: fareboard/voice-check in the user's cache folder.
QString keptFilePath();

// Where the check is for a program whose executable is in `programFolder`: `installedRelative`
// from there when that file exists, else `buildPath`.
QString checkerPathFor(const QString& programFolder, const QString& installedRelative,
                       const QString& buildPath);
QString installedCheckerRelative();
// This program's check, by the rule above with this build's places.
QString checkerPath();

} // namespace voicecheck
