#pragma once
// Where the settings file lives, and reading and writing its bytes safely. No widgets.

#include <QByteArray>
#include <QString>

namespace mdlIniIoEx {

// A failure as the settings file's message box shows it: the runtime's error number and its
// description.
struct FileFailure {
    int number = 0; // 0: none
    QString description;
    bool ok() const { return number == 0; }
};

// The runtime's failures the settings file can meet, with their texts.
FileFailure fileNotFound();     // 53
FileFailure inputPastEnd();     // 62
FileFailure permissionDenied(); // 70
FileFailure pathAccessError();  // 75
FileFailure diskFull();         // 61
FileFailure invalidProperty();  // 380
FileFailure overflow();         // 6

// The file the program reads at start-up and writes at its exit: `<programName>.in4` in the
// program's folder when that folder is writable and the program is not `installed`, otherwise
// in `configFolder` (the XDG configuration folder of the program). An installed program's
// folder is a bin folder on the PATH, never a place for settings. The same rule decides both,
// so what an exit writes is what the next start reads.
QString settingsPathFor(const QString& programFolder, const QString& programName,
                        const QString& configFolder, bool installed);

struct SettingsFileData {
    FileFailure failure; // fileNotFound() for a missing file
    QByteArray bytes;
};

// The whole file at `path`. A folder or another non-file is missing, as is no file at all.
SettingsFileData readSettingsFile(const QString& path);

// Writes `bytes` to `path` through a temporary file in the same folder, flushed to disk and
// renamed over the old one, so that a crash, a kill or a full disk leaves the old file whole.
// With `keepOld`, an existing file is first copied beside it as `path` + ".bad", replacing an
// older copy. The folder is created when missing.
FileFailure writeSettingsFile(const QString& path, const QByteArray& bytes, bool keepOld);

// The copy writeSettingsFile keeps of a file that could not be loaded.
QString badCopyPath(const QString& path);

} // namespace mdlIniIoEx
