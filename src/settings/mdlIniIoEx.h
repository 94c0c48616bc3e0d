#pragma once
// The settings file at work: every option, the console's state, the cell rules, the custom
// colours and both window places, written at the confirmed exit and read back as the last step
// of start-up. The program's owner (app/Program.h) keeps one SettingsFile for the run, with
// its records; the console's exit saves through it. The byte form is SettingsRecords.h, the
// safe file handling SettingsFileIo.h; what the file has no field for goes to its companion
// (SettingsCompanion.h), read and written after it.

#include "settings/SettingsCompanion.h"
#include "settings/SettingsFileIo.h"
#include "settings/SettingsRecords.h"

#include <QString>

class Form1;
class QWidget;
class Speech;
class frmCtl;
class frmOption;

namespace mdlIniIoEx {

class SettingsFile {
public:
    // `path` empty: nothing is read or written (a test's windows). The companion keeps the
    // voice of `speech`, when there is one.
    explicit SettingsFile(QString path = {}, Speech* speech = nullptr)
        : m_path(std::move(path)), m_companion(companionPathFor(m_path), speech) {}

    const QString& path() const { return m_path; }

    // The confirmed exit: the cell rules, the options, the console and the board into the
    // records, then the file, then its companion. A failure shows its message and leaves the
    // previous file whole; a file that failed to load is first kept beside as "<file>.bad".
    void SaveSettings(Form1& board, frmOption& options, frmCtl& console);

    // The last step of start-up. No file: nothing happens and the defaults stand. A file that
    // cannot be read whole, a path that is no ordinary file, or a value a control refuses (a
    // cell rule outside its cell's range included) shows its message and ends the load; what
    // was applied before stays. Otherwise the records go back into the cells, the clock cells,
    // the strip, the options, the console and the board, and the options are applied. The
    // companion is read last in every case.
    void LoadSettings(Form1& board, frmOption& options, frmCtl& console);

    // Whether the last LoadSettings found a file it could not take.
    bool loadFailed() const { return m_loadFailed; }

    // The records as last saved or loaded.
    const SettingsRecords& records() const { return m_records; }

private:
    void showFailure(QWidget* owner, const FileFailure& failure, bool keptAsBad) const;
    FileFailure apply(Form1& board, frmOption& options, frmCtl& console);

    QString m_path;
    SettingsCompanion m_companion;
    SettingsRecords m_records;
    bool m_loadFailed = false;
};

} // namespace mdlIniIoEx
