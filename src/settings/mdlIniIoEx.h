#pragma once
// The settings file at work: every option, the console's state, the cell rules, the custom
// colours and both window places, written at the confirmed exit and read back as the last step
// of start-up. The program's owner (app/Program.h) keeps one SettingsFile for the run, with
// its records, and moves them between the file and the windows and the options model
// (app/SettingsBinder.h). The byte form is SettingsRecords.h, the safe file handling
// SettingsFileIo.h; what the file has no field for goes to its companion (CompanionFile.h,
// app/SettingsCompanion.h), read and written after it. No widgets.

#include "settings/SettingsFileIo.h"
#include "settings/SettingsRecords.h"

#include <QString>

namespace mdlIniIoEx {

class SettingsFile {
public:
    // `path` empty: nothing is read or written (a test's windows).
    explicit SettingsFile(QString path = {}) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    // Writes `records` as the file, which leaves the previous file whole on a failure; a file
    // that failed to load is first kept beside as "<file>.bad". Nothing without a path.
    FileFailure save(const SettingsRecords& records);

    struct Loaded {
        bool found = false; // false: no path, or no file; the defaults stand
        bool read = false;  // the file's bytes were read (it may still be refused)
        FileFailure failure;
        SettingsRecords records;
    };
    // Reads and decodes the file. A file that cannot be read whole is a failure (and marked as
    // failed to load).
    Loaded load();

    // The file's records were refused while they were applied: it is kept as ".bad" at the
    // next save.
    void setLoadFailed() { m_loadFailed = true; }
    // Whether the last load found a file it could not take.
    bool loadFailed() const { return m_loadFailed; }

    // The records as last saved or loaded.
    const SettingsRecords& records() const { return m_records; }

    // The message text of `failure`; `keptAsBad` adds where the file will be kept.
    QString failureText(const FileFailure& failure, bool keptAsBad) const;

private:
    QString m_path;
    SettingsRecords m_records;
    bool m_loadFailed = false;
};

} // namespace mdlIniIoEx
