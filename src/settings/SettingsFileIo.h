#pragma once
// Where the settings file lives, and reading and writing its bytes safely. No widgets.

#include <QByteArray>
#include <QString>

namespace mdlIniIoEx {

// A failure as the settings file's message tells it: the runtime's error number and its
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
FileFailure deviceIoError();    // 57
FileFailure invalidProperty();  // 380
FileFailure overflow();         // 6
// 70 for a link another user put in a sticky, world-writable folder, which is not followed.
FileFailure sharedLinkRefused();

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

// More than the largest settings file the codec reads to its end (23 texts of at most 65535
// bytes and 548 bytes besides); what lies beyond is never looked at.
inline constexpr qsizetype kSettingsReadLimit = 4 * 1024 * 1024;

// The file at `path`, its first `limit` bytes at most. No file at all (a link to nothing
// included) is fileNotFound(); a path that is, or links to, something other than an ordinary
// file (a folder, a device, a FIFO) is pathAccessError() and is never opened for reading, so
// that neither a FIFO nor a device can block or flood the read.
SettingsFileData readSettingsFile(const QString& path, qsizetype limit = kSettingsReadLimit);

// Writes `bytes` to `path` through a temporary file in the same folder, every write checked,
// synced to disk and renamed over the old one, then the folder synced (reslib/SafeFile.h); a
// crash, a kill or a full disk (diskFull()) leaves the old file whole. A path that links to an
// ordinary file writes that file and the link stays; a path that is, or links to, anything else
// (a folder, a device, a FIFO) is refused with pathAccessError() and left as it is, and a link
// another user put in a sticky, world-writable folder with sharedLinkRefused(). Temporary files a
// killed write left of this file (temporaryFileOf()) are removed first. With `keepOld`, an existing
// file is first copied beside it as badCopyPath(), replacing an older copy, the same safe way.
// The folder is created when missing.
FileFailure writeSettingsFile(const QString& path, const QByteArray& bytes, bool keepOld);

// The copy writeSettingsFile keeps of a file that could not be loaded.
QString badCopyPath(const QString& path);

// Whether `name` is the name of a temporary file writeSettingsFile makes for the file named
// `fileName` in the same folder: `fileName` + ".tmp." + six letters or digits.
bool temporaryFileOf(const QString& name, const QString& fileName);

} // namespace mdlIniIoEx
