#pragma once
// The settings file's companion at work (its file is CompanionFile.h): read after the settings
// file at start-up and written after it at the confirmed exit, by the SettingsFile that owns
// it (mdlIniIoEx.h). It moves the companion's settings between the file and the options model;
// the owner (app/Program.h) moves them between the model and the speech component, the
// console and the replay.

#include "settings/CompanionFile.h"

#include <QString>

#include <optional>

class Messages;
class OptionsModel;
class QWidget;

namespace mdlIniIoEx {

class SettingsCompanion {
public:
    // `path` empty: nothing is read or written.
    explicit SettingsCompanion(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    // What the file holds into `model`; a setting the file lacks keeps what the model holds.
    // No file changes nothing; one that is there but cannot be read tells its failure through
    // `messages`, over `owner`.
    void load(OptionsModel& model, Messages& messages, QWidget* owner);
    // The file's records, none without a file or when it cannot be read (`failure` then says
    // why; told later by tellFailure).
    std::optional<CompanionRecords> read(FileFailure* failure) const;
    void tellFailure(Messages& messages, QWidget* owner, const FileFailure& failure) const;

    // The model's companion settings into the file; those the command line sets rather than
    // the run (the window scale) keep the file's value. A failure is told through `messages`
    // unless `quiet`.
    void save(const OptionsModel& model, bool quiet, Messages& messages, QWidget* owner);

private:
    QString m_path;
};

} // namespace mdlIniIoEx
