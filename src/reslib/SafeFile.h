#pragma once
// Writing a whole file so that no fault loses the one it replaces: the bytes go to a new
// temporary file beside the target, every write, the sync and the close are checked, the
// temporary is renamed over the target and the folder synced. A crash, a kill or a full disk at
// any moment leaves either the old file or the new one, never an empty or cut one. Every writer
// of the program and of the data tool writes through here; the settings file maps the failures
// to its own messages (settings/SettingsFileIo.h).
//
// A path that links to an ordinary file writes that file and the link stays. A link is never
// followed out of a sticky folder that everyone may write to (such as /tmp) unless the link
// belongs to the user or to the folder's owner: the kernel's protected_symlinks rule, kept
// whether or not the kernel is set to keep it, so that a link another user planted there cannot
// turn a write into the replacement of a file of the user's.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <sys/types.h>

namespace reslib {

enum class SafeWriteStatus {
    Ok,
    NotOrdinary, // the path is, or links to, a folder, a device, a FIFO or a socket; `seen`: which
    BadLink,     // a link that cannot be read, or a chain of more links than the kernel follows
    SharedLink,  // a link of another user in a sticky, world-writable folder; `seen`: the link
    SystemError, // a system call failed; `error` is its errno (ENOSPC for a full disk)
};

struct SafeWriteResult {
    SafeWriteStatus status = SafeWriteStatus::Ok;
    int error = 0; // SystemError: the errno
    QString seen;
    bool ok() const { return status == SafeWriteStatus::Ok; }
};

// Where a write to a path lands: the path itself, or for a link the file at the end of its
// chain of links. `exists` says whether that file exists, `mode` is its st_mode then.
struct WriteTarget {
    SafeWriteResult result;
    QByteArray path; // absolute, in the file system's encoding
    bool exists = false;
    mode_t mode = 0;
};

// Follows `path` (made absolute) to the file a write replaces, refusing what writeFileSafely
// refuses. Nothing is there yet is no failure: the write makes it.
WriteTarget resolveWriteTarget(const QString& path);

// Replaces the ordinary file (or nothing) at `target.path` with `bytes`, as the top of this
// file says; a new file keeps the old one's permissions. Temporary files a killed write left of
// that file (isTemporaryFileOf()) are removed first. The folder must exist.
SafeWriteResult replaceTarget(const WriteTarget& target, const QByteArray& bytes);

// resolveWriteTarget() and replaceTarget() in one.
SafeWriteResult writeFileSafely(const QString& path, const QByteArray& bytes);

// The temporary files killed writes left in a folder, by the name of the file each was for.
using StrayTemporaries = QHash<QByteArray, QList<QByteArray>>;

// Many files written as writeFileSafely() writes one, for a caller that writes a whole set of
// files in one run: each file is still synced before its rename, so each is whole after a
// crash, but each folder the files went to is synced once, at finish(), instead of after every
// rename, and read once for the temporaries killed writes left. Until finish() has returned Ok, a
// power cut may lose renames of this batch (a file then stays the old one, whole). A batch not
// finished is finished by its destructor, which can report nothing: call finish().
class SafeWriteBatch {
public:
    SafeWriteBatch() = default;
    SafeWriteBatch(const SafeWriteBatch&) = delete;
    SafeWriteBatch& operator=(const SafeWriteBatch&) = delete;
    ~SafeWriteBatch();

    SafeWriteResult write(const QString& path, const QByteArray& bytes);
    // Syncs every folder written to since the last finish(), each once, in the order first
    // written. The first failure, with `seen` naming the folder; Ok when there was none. A file
    // system that cannot sync a folder (EINVAL) is no failure.
    SafeWriteResult finish();

private:
    QList<QByteArray> m_folders; // to sync, in the order first written
    QHash<QByteArray, StrayTemporaries> m_strays;
};

// What went wrong, for a message after the file's name: the system's reason ("No space left on
// device"), "a FIFO, not an ordinary file", or why a link is not followed.
QString safeWriteProblem(const SafeWriteResult& result);

// Whether `name` is the name of a temporary file replaceTarget() makes for the file named
// `fileName` in the same folder: `fileName` + ".tmp." + six letters or digits.
bool isTemporaryFileOf(const QString& name, const QString& fileName);

// Whether `a` and `b` name one and the same existing file (one device and inode), through links
// and hard links too. False when either does not exist.
bool sameFile(const QString& a, const QString& b);

} // namespace reslib
