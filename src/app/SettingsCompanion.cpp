/*
 * Carries the companion's records between its file and the options model, and words the failure
 * message for both directions. Loading goes through read(), which keeps "nothing to load" apart
 * from "could not load", so a caller can read early and tell the failure later. Saving starts from
 * the model, puts back the settings marked as kept from the file, then writes the whole set.
 */
#include "app/SettingsCompanion.h"

#include "reslib/Messages.h"
#include "settings/OptionsModel.h"
#include "settings/SettingsTable.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace mdlIniIoEx {

void SettingsCompanion::tellFailure(Messages& messages, QWidget* owner,
                                    const FileFailure& failure) const {
    const QString text =
        QCoreApplication::translate("Program", "エラー Code:") + QString::number(failure.number) +
        QCoreApplication::translate("Program", "\r\n内容:") + failure.description +
        QCoreApplication::translate("Program",
                                    "\r\n\r\n音声、バックライト、会社と表示倍率のファイル: ") +
        QFileInfo(m_path).fileName();
    messages.tell({QCoreApplication::translate("Program", "ルミナRir4"), text,
                   UserMessage::Icon::None, m_path},
                  owner);
}

// Empty records with an ok failure mean no path or no file: the model stays as it is and no
// message appears.
void SettingsCompanion::load(OptionsModel& model, Messages& messages, QWidget* owner) {
    FileFailure failure;
    if (const std::optional<CompanionRecords> records = read(&failure))
        model.takeCompanion(*records);
    else if (!failure.ok())
        tellFailure(messages, owner, failure);
}

std::optional<CompanionRecords> SettingsCompanion::read(FileFailure* failure) const {
    *failure = {};
    if (m_path.isEmpty())
        return std::nullopt;
    const CompanionFileData file = readCompanionFile(m_path);
    // A missing file is normal: `failure` stays ok, so callers have nothing to tell.
    if (file.failure.number == fileNotFound().number)
        return std::nullopt;
    if (!file.failure.ok()) {
        *failure = file.failure;
        return std::nullopt;
    }
    return file.records;
}

void SettingsCompanion::save(const OptionsModel& model, bool quiet, Messages& messages,
                             QWidget* owner) {
    if (m_path.isEmpty())
        return;
    CompanionRecords r = model.companion();
    // What this run does not set stays as the file has it (the scale of --scale).
    CompanionRecords file = readCompanionFile(m_path).records;
    for (const settingstable::Setting& s : settingstable::companion()) {
        if (!s.keptFromFile)
            continue;
        // `at` yields a pointer to the setting's field, so one accessor serves both record sets;
        // alternatives that cannot be called on CompanionRecords are skipped.
        std::visit(
            [&](auto at) {
                if constexpr (std::is_invocable_v<decltype(at), CompanionRecords&>)
                    *at(r) = *at(file);
            },
            s.at);
    }
    const FileFailure failure = writeCompanionFile(m_path, r);
    if (!failure.ok() && !quiet)
        tellFailure(messages, owner, failure);
}

} // namespace mdlIniIoEx
