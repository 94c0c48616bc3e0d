#pragma once
// The announcement tape: the route's announcement lines ("<route>tp.csv"), read at Reset, and
// the speech component (Speech.h) that speaks them from the console's announcement group. One
// tape lives for the whole run, owned by the program's owner (app/Program.h).
//
// The reader of the announcement file is not in the program yet: LoadTape keeps the name of
// the file it is asked to read and reads nothing, so the announcement group stays disabled.

#include <QString>

class Speech;

class AnnouncementTape {
public:
    explicit AnnouncementTape(Speech& speech) : m_speech(speech) {}

    // The console's load step: creates the speech component.
    void CreateSpeech();
    // The console's exit: releases it.
    void ReleaseSpeech();
    // True once the speech component has been created. Without it the announcement group
    // stays disabled.
    bool SpeechAvailable() const { return m_speechAvailable; }

    // Reads the announcement file `folder` + `route` + "tp.csv". `folder` is empty or ends in
    // "/"; `route` is the route number without leading zeros ("12" for route 00012).
    void LoadTape(const QString& folder, const QString& route);
    // The file the last LoadTape was asked to read; empty before the first.
    const QString& fileName() const { return m_fileName; }

private:
    Speech& m_speech;
    bool m_speechAvailable = false;
    QString m_fileName;
};
