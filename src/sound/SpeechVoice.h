#pragma once
// The voice the speech component speaks with: what its voice dialog sets, handed to espeak-ng
// before each line, and kept in the settings file's companion (settings/CompanionFile.h).

#include <QString>

struct SpeechVoice {
    QString variant = QStringLiteral("ja"); // "ja" or "ja+<variant>" (ja+f2, ja+m3, ...)
    int rate = 175;                         // words a minute, 80..450
    int pitch = 50;                         // 0..100
    int volume = 100;                       // 0..200

    bool operator==(const SpeechVoice&) const = default;
};
