#include "sound/mdlK_Tape.h"

#include "sound/Speech.h"

void AnnouncementTape::CreateSpeech() {
    m_speechAvailable = m_speech.create();
}

void AnnouncementTape::ReleaseSpeech() {
    m_speech.release();
    m_speechAvailable = false;
}

void AnnouncementTape::LoadTape(const QString& folder, const QString& route) {
    m_fileName = folder + route + QStringLiteral("tp.csv");
}
