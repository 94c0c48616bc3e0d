#pragma once
// The announcement tape: the route's announcement lines ("<route>tp.csv", read at Reset by
// LoadTape), the cursor the console's announcement buttons move, and the speech component
// (Speech.h) that speaks the lines. One tape lives for the whole run, owned by the program's
// owner (app/Program.h); the console's buttons (console/frmCtl_tape.cpp) call it with the
// sounds the options choose.

#include "faredata/EnglishFile.h"
#include "faredata/TapeFile.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;
class Speech;
class SoundPlayer;

// The pre-announcement sounds as the options window chooses them.
struct TapeSounds {
    bool always = false;      // Option2(2): the same sound before every announcement
    QString alwaysFile;       // txtSelectSound(3)
    QString flagFiles[3];     // txtSelectSound(4..6): for SoundFlag 1, 2, 3
    bool synchronous = false; // Option7(0): the speech waits for the sound
};

class AnnouncementTape {
public:
    explicit AnnouncementTape(Speech& speech) : m_speech(speech) {}

    // The console's load step: creates the speech component. `created` runs once the
    // component has answered, SpeechAvailable set or not: at once for a component at hand,
    // later for one that opens on a thread of its own (the system's, once the windows have
    // painted).
    void CreateSpeech(std::function<void()> created = {});
    // The console's exit: releases it; an answer still to come is dropped.
    void ReleaseSpeech();
    // True once the speech component has been created. Without it the announcement group
    // stays disabled.
    bool SpeechAvailable() const { return m_speechAvailable; }

    // Reads the announcement file `folder` + `route` + "tp.csv" (`folder` empty or ending in
    // "/", `route` without leading zeros). True when it was read: the table is replaced and
    // the cursor goes back to 0. False for a missing or malformed file (a line without exactly
    // three values, a flag that is not a 16-bit number, an unclosed quote, no line at all), and
    // for a path that is not an ordinary file or is larger than DataIo::kMaxTapeBytes:
    // the previous table and cursor stay.
    bool LoadTape(const QString& folder, const QString& route);
    // Whether the last LoadTape read its file: the announcements are the route's own.
    bool TapeLoaded() const { return m_loaded; }
    // Puts the cursor on the line that stepped the fare data to stop `stop` (1..), counting
    // the lines with StepFlag 1, so that the next announcement is the one after that stop;
    // stop 1 (or none) puts it back before the first line, and a tape with fewer steps puts it
    // on its last line.
    void SeekToStop(int stop);
    // The file the last LoadTape was asked to read; empty before the first.
    const QString& fileName() const { return m_fileName; }

    // One announcement on: the pre-announcement sound on "S3" (the always-sound, or the one of
    // the line's flag), then the line spoken. At the last line the cursor stays and nothing
    // plays.
    void TapeNext(const TapeSounds& sounds, SoundPlayer& player);
    // One announcement back: the sound of the line's flag on "S2" (never the always-sound),
    // then the line spoken. At the first line the cursor stays and nothing plays.
    void TapeBack(const TapeSounds& sounds, SoundPlayer& player);
    // Stops what is spoken, speaks announcement n (with its English sentence) and, when the
    // component reports -1, stops again.
    void SpeakTape(int n);
    void StopTape();
    // True while the speech component is still speaking a line.
    bool Speaking() const;
    // The component's voice dialog, titled "音声の調節".
    void AdjustTape(QWidget* owner);

    int TapeCount() const { return int(m_table.size()); }
    int TapeCursor() const { return m_cursor; }
    // StepFlag and SoundFlag of announcement n (1..TapeCount), 0 outside.
    qint16 StepFlag(int n) const;
    qint16 SoundFlag(int n) const;
    // The text of announcement n, empty outside.
    QString Text(int n) const;

    // The route's English names and lines (faredata/EnglishFile.h), given at Reset; none
    // leaves every line Japanese only.
    void setEnglish(DataIo::RouteEnglish english) { m_english = std::move(english); }
    const DataIo::RouteEnglish& english() const { return m_english; }
    // Whether the lines are followed by their English sentences (the options' choice).
    void setEnglishSpoken(bool on) { m_englishSpoken = on; }
    bool englishSpoken() const { return m_englishSpoken; }
    // The English sentence that follows announcement n: the English file's line for it; else,
    // for a line that steps to a stop with an English name, "The next stop is <name>."; else
    // empty. Empty too while English is not spoken.
    QString EnglishText(int n) const;

private:
    void playFlagSound(int flag, const TapeSounds& sounds, const QString& alias,
                       SoundPlayer& player);

    bool readTape(const QString& folder, const QString& route);

    Speech& m_speech;
    bool m_speechAvailable = false;
    bool m_loaded = false;
    int m_creation = 0; // counts creations and releases, so a late answer finds its own
    QString m_fileName;
    QList<DataIo::TapeRecord> m_table; // announcement n at [n - 1]
    int m_cursor = 0;
    DataIo::RouteEnglish m_english;
    bool m_englishSpoken = false;
};
