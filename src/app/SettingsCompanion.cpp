#include "app/SettingsCompanion.h"

#include "console/frmCtl.h"
#include "reslib/Messages.h"
#include "sound/Speech.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>

namespace mdlIniIoEx {

void SettingsCompanion::showFailure(Messages& messages, frmCtl& console,
                                    const FileFailure& failure) const {
    const QString text = QStringLiteral("エラー Code:") + QString::number(failure.number) +
                         QStringLiteral("\r\n内容:") + failure.description +
                         QStringLiteral("\r\n\r\n音声、バックライト、会社と表示倍率のファイル: ") +
                         QFileInfo(m_path).fileName();
    messages.tell({QStringLiteral("ルミナRir4"), text, UserMessage::Icon::None, m_path}, &console);
}

void SettingsCompanion::load(frmCtl& console, Messages& messages) {
    if (m_path.isEmpty())
        return;
    const CompanionFileData file = readCompanionFile(m_path);
    if (file.failure.number == fileNotFound().number)
        return;
    if (!file.failure.ok()) {
        showFailure(messages, console, file.failure);
        return;
    }
    const CompanionRecords& r = file.records;
    m_replayLead = r.replayLead;
    if (m_speech) {
        SpeechVoice voice = m_speech->voice();
        voice.variant = r.voiceVariant.value_or(voice.variant);
        voice.rate = r.voiceRate.value_or(voice.rate);
        voice.pitch = r.voicePitch.value_or(voice.pitch);
        voice.volume = r.voiceVolume.value_or(voice.volume);
        m_speech->setVoice(voice);
    }
    if (r.backlight)
        console.Option4[size_t(*r.backlight)]->setChecked(true);
    if (r.company) {
        const int at = console.Combo1->findText(*r.company, Qt::MatchExactly);
        if (at >= 0)
            console.Combo1->setCurrentIndex(at);
    }
}

void SettingsCompanion::save(frmCtl& console, bool quiet, Messages& messages) {
    if (m_path.isEmpty())
        return;
    // What the file holds that this run does not set (the scale of --scale) stays.
    CompanionRecords r = readCompanionFile(m_path).records;
    if (m_speech) {
        const SpeechVoice voice = m_speech->voice();
        r.voiceVariant = voice.variant;
        r.voiceRate = voice.rate;
        r.voicePitch = voice.pitch;
        r.voiceVolume = voice.volume;
    }
    r.backlight = console.checkedBacklight();
    r.company.reset();
    if (console.Combo1->currentIndex() >= 0)
        r.company = console.Combo1->currentText();
    if (m_replayLead)
        r.replayLead = m_replayLead;
    const FileFailure failure = writeCompanionFile(m_path, r);
    if (!failure.ok() && !quiet)
        showFailure(messages, console, failure);
}

} // namespace mdlIniIoEx
