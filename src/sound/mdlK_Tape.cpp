/*
 * Keeps a route's announcement lines with a cursor on them, and plays and speaks the line the
 * cursor moves to. LoadTape replaces the lines and sets the cursor to 0, before the first line;
 * SeekToStop places it by counting steps. TapeNext and TapeBack move it by one, play a sound and
 * go through SpeakTape, which fetches the Japanese and English texts. Line numbers count from 1,
 * and the accessors answer 0 or empty outside the table.
 */
#include "sound/mdlK_Tape.h"

#include "sound/Speech.h"
#include "sound/mdlSndAPI.h"

#include <QCoreApplication>

void AnnouncementTape::CreateSpeech(std::function<void()> created) {
    // Raised before create is called, since the answer may come at once. If ReleaseSpeech follows
    // creation 1, the counter is 2 and the late answer, still holding 1, is dropped without
    // running `created`.
    const int creation = ++m_creation;
    m_speech.create([this, creation, created = std::move(created)](bool there) {
        if (creation != m_creation)
            return;
        m_speechAvailable = there;
        if (created)
            created();
    });
}

void AnnouncementTape::ReleaseSpeech() {
    ++m_creation;
    m_speech.release();
    m_speechAvailable = false;
}

bool AnnouncementTape::LoadTape(const QString& folder, const QString& route) {
    // After a failed read m_loaded is false while the previous lines stay in place and can still
    // be spoken.
    m_loaded = readTape(folder, route);
    return m_loaded;
}

bool AnnouncementTape::readTape(const QString& folder, const QString& route) {
    m_fileName = folder + route + QStringLiteral("tp.csv");
    const DataIo::TapeData data = DataIo::readTapeFile(m_fileName);
    if (!data.ok() || data.records.isEmpty())
        return false;
    m_table = data.records;
    m_cursor = 0;
    return true;
}

void AnnouncementTape::SeekToStop(int stop) {
    int stepsLeft = stop - 1;
    int n = 0;
    while (stepsLeft > 0 && n < TapeCount()) {
        ++n;
        if (StepFlag(n) == 1)
            --stepsLeft;
    }
    m_cursor = n;
}

qint16 AnnouncementTape::StepFlag(int n) const {
    return n >= 1 && n <= TapeCount() ? m_table[n - 1].StepFlag : qint16(0);
}

qint16 AnnouncementTape::SoundFlag(int n) const {
    return n >= 1 && n <= TapeCount() ? m_table[n - 1].SoundFlag : qint16(0);
}

QString AnnouncementTape::Text(int n) const {
    return n >= 1 && n <= TapeCount() ? m_table[n - 1].Text : QString();
}

QString AnnouncementTape::EnglishText(int n) const {
    if (!m_englishSpoken || n < 1 || n > TapeCount())
        return {};
    // Tests for null, not for empty: an empty line that is not null is returned as it is and keeps
    // the sentence below from being built.
    if (const QString line = m_english.line(n); !line.isNull())
        return line;
    if (StepFlag(n) != 1)
        return {};
    // The k-th line that steps takes the bus from stop k to stop k + 1: 0-based stop k.
    int steps = 0;
    // With StepFlags 1, 0, 1 and n = 3 this counts 2, and name(2) is the third stop.
    for (int i = 1; i <= n; ++i)
        if (StepFlag(i) == 1)
            ++steps;
    const QString name = m_english.name(steps);
    if (name.isEmpty())
        return {};
    // A name that ends a sentence itself ("Chuo St.") gets no second full stop.
    const bool ends = name.endsWith(u'.') || name.endsWith(u'!') || name.endsWith(u'?');
    return QStringLiteral("The next stop is %1").arg(name) +
           (ends ? QString() : QStringLiteral("."));
}

void AnnouncementTape::playFlagSound(int flag, const TapeSounds& sounds, const QString& alias,
                                     SoundPlayer& player) {
    if (flag >= 1 && flag <= 3)
        player.PlaySnd(sounds.flagFiles[flag - 1], alias, sounds.synchronous, 0);
}

void AnnouncementTape::TapeNext(const TapeSounds& sounds, SoundPlayer& player) {
    // Past the end the cursor is put back: on the last of 5 lines it goes to 6 and returns to 5.
    // An empty tape stays at 0.
    if (++m_cursor > TapeCount()) {
        m_cursor = TapeCount();
        return;
    }
    if (sounds.always)
        player.PlaySnd(sounds.alwaysFile, QStringLiteral("S3"), sounds.synchronous, 0);
    else
        playFlagSound(SoundFlag(m_cursor), sounds, QStringLiteral("S3"), player);
    SpeakTape(m_cursor);
}

void AnnouncementTape::TapeBack(const TapeSounds& sounds, SoundPlayer& player) {
    if (--m_cursor < 1) {
        m_cursor = 1;
        return;
    }
    playFlagSound(SoundFlag(m_cursor), sounds, QStringLiteral("S2"), player);
    SpeakTape(m_cursor);
}

void AnnouncementTape::SpeakTape(int n) {
    m_speech.stop();
    m_speech.speak(Text(n), EnglishText(n));
    if (m_speech.state() == -1)
        m_speech.stop();
}

void AnnouncementTape::StopTape() {
    m_speech.stop();
}

bool AnnouncementTape::Speaking() const {
    return m_speech.speaking();
}

void AnnouncementTape::AdjustTape(QWidget* owner) {
    // Context and text together are the key for the translation; changing either loses it.
    m_speech.adjust(owner, QCoreApplication::translate("mdlK_Tape", "音声の調節"));
}
