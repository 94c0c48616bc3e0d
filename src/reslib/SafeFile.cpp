#include "reslib/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace reslib {

namespace {

SafeWriteResult systemError(int error) {
    return {SafeWriteStatus::SystemError, error, {}};
}

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("something");
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// The kernel's protected_symlinks rule for the link at `link`, owned by `owner`: in a sticky,
// world-writable folder only the user's own links and those of the folder's owner are followed.
bool mayFollow(const QByteArray& link, uid_t owner) {
    struct stat folder {};
    if (::stat(folderOf(link).constData(), &folder) != 0)
        return true; // the lstat of the link just worked; a folder gone since writes nothing
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || owner == ::geteuid() || owner == folder.st_uid;
}

// The length of the name of the file that `name` is a temporary of (isTemporaryFileOf()), or
// -1 when it is no such name.
qsizetype temporaryOwnerLength(QByteArrayView name) {
    constexpr qsizetype kSuffix = 5 + 6; // ".tmp." and six letters or digits
    if (name.size() <= kSuffix || !name.sliced(name.size() - kSuffix).startsWith(".tmp."))
        return -1;
    for (char c : name.sliced(name.size() - 6)) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return -1;
    }
    return name.size() - kSuffix;
}

// Every name in `folder` that is a temporary of a file of it, by that file's name, read in one
// pass over the folder.
StrayTemporaries strayTemporariesIn(const QByteArray& folder) {
    StrayTemporaries strays;
    DIR* d = ::opendir(folder.constData());
    if (!d)
        return strays;
    while (const dirent* e = ::readdir(d)) {
        const QByteArrayView name(e->d_name);
        const qsizetype owner = temporaryOwnerLength(name);
        if (owner > 0)
            strays[name.first(owner).toByteArray()] << folder + '/' + name.toByteArray();
    }
    ::closedir(d);
    return strays;
}

// Removes the temporary files a killed write left, of those in `paths`: only ordinary files,
// nothing else of the folder.
void removeStrays(const QList<QByteArray>& paths) {
    for (const QByteArray& stray : paths) {
        struct stat st {};
        if (::lstat(stray.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(stray.constData());
    }
}

// Creates a new temporary file beside `target`, named as isTemporaryFileOf() says; -1 with
// errno set when none can be made.
int createTemporary(const QByteArray& target, QByteArray* temporary) {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = target + ".tmp.";
        for (int i = 0; i < 6; ++i)
            name += kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)];
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            *temporary = name;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// Every byte written, or the errno of the write that fell short (0 when all went).
int writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        at += n;
        left -= n;
    }
    return 0;
}

// So that the rename survives a power cut: 0, or the errno of the open or the sync that
// failed. A file system that cannot sync a folder (EINVAL) has nothing more to do.
int syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
    ::close(fd);
    return error;
}

// replaceTarget() up to the rename, without the folder's sync. `strays` are the stray
// temporaries of the target's folder when the caller has read them already.
SafeWriteResult replaceUnsynced(const WriteTarget& t, const QByteArray& bytes,
                                const StrayTemporaries* strays = nullptr) {
    if (!t.result.ok())
        return t.result;
    const QByteArray name = nameOf(t.path);
    removeStrays(strays ? strays->value(name) : strayTemporariesIn(folderOf(t.path)).value(name));
    QByteArray temporary;
    const int fd = createTemporary(t.path, &temporary);
    if (fd < 0)
        return systemError(errno);
    if (t.exists)
        ::fchmod(fd, t.mode & 07777);
    int error = writeAll(fd, bytes);
    // A file system that cannot sync (EINVAL) keeps nothing back to report.
    if (!error && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    // After EINTR the descriptor is closed all the same; what it had to write was synced.
    if (::close(fd) != 0 && !error && errno != EINTR)
        error = errno;
    if (!error && ::rename(temporary.constData(), t.path.constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.constData());
        return systemError(error);
    }
    return {};
}

} // namespace

WriteTarget resolveWriteTarget(const QString& path) {
    WriteTarget t;
    t.path = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    // The kernel's own limit on links followed in one path.
    for (int links = 0; links <= 40; ++links) {
        struct stat st {};
        if (::lstat(t.path.constData(), &st) != 0) {
            if (errno != ENOENT)
                t.result = systemError(errno);
            return t; // nothing there yet: the write makes it
        }
        if (!S_ISLNK(st.st_mode)) {
            t.exists = true;
            t.mode = st.st_mode;
            if (!S_ISREG(st.st_mode))
                t.result = {SafeWriteStatus::NotOrdinary, 0, kindOf(st.st_mode)};
            return t;
        }
        if (!mayFollow(t.path, st.st_uid)) {
            t.result = {SafeWriteStatus::SharedLink, 0, QFile::decodeName(t.path)};
            return t;
        }
        QByteArray link(4096, '\0');
        const ssize_t n = ::readlink(t.path.constData(), link.data(), size_t(link.size()));
        if (n <= 0 || n >= link.size()) {
            t.result = {SafeWriteStatus::BadLink, 0, QFile::decodeName(t.path)};
            return t;
        }
        link.truncate(n);
        if (!link.startsWith('/'))
            link.prepend(t.path.left(t.path.lastIndexOf('/') + 1));
        t.path = link;
    }
    t.result = {SafeWriteStatus::BadLink, 0, QFile::decodeName(t.path)};
    return t;
}

SafeWriteResult replaceTarget(const WriteTarget& t, const QByteArray& bytes) {
    const SafeWriteResult r = replaceUnsynced(t, bytes);
    // The file is in place either way; a folder that cannot be synced here is not reported,
    // as it never was for a single file.
    if (r.ok())
        syncFolder(folderOf(t.path));
    return r;
}

SafeWriteResult writeFileSafely(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty())
        return systemError(ENOENT);
    return replaceTarget(resolveWriteTarget(path), bytes);
}

SafeWriteBatch::~SafeWriteBatch() {
    finish();
}

SafeWriteResult SafeWriteBatch::write(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty())
        return systemError(ENOENT);
    const WriteTarget t = resolveWriteTarget(path);
    if (!t.result.ok())
        return t.result;
    // Each folder is read for stray temporaries once, at its first file: a folder of thousands
    // of files read again at each would cost more than all the writes.
    const QByteArray folder = folderOf(t.path);
    auto strays = m_strays.find(folder);
    if (strays == m_strays.end())
        strays = m_strays.insert(folder, strayTemporariesIn(folder));
    const SafeWriteResult r = replaceUnsynced(t, bytes, &*strays);
    strays->remove(nameOf(t.path));
    if (r.ok() && !m_folders.contains(folder))
        m_folders << folder;
    return r;
}

SafeWriteResult SafeWriteBatch::finish() {
    SafeWriteResult first;
    for (const QByteArray& folder : std::as_const(m_folders)) {
        const int error = syncFolder(folder);
        if (error && first.ok())
            first = {SafeWriteStatus::SystemError, error, QFile::decodeName(folder)};
    }
    m_folders.clear();
    m_strays.clear();
    return first;
}

QString safeWriteProblem(const SafeWriteResult& r) {
    switch (r.status) {
    case SafeWriteStatus::Ok:
        return {};
    case SafeWriteStatus::NotOrdinary:
        return r.seen + QStringLiteral(", not an ordinary file");
    case SafeWriteStatus::BadLink:
        return QStringLiteral("the link %1 cannot be followed").arg(r.seen);
    case SafeWriteStatus::SharedLink:
        return QStringLiteral("%1 is a link another user put in a shared folder (sticky and "
                              "writable by all); such a link is not followed")
            .arg(r.seen);
    case SafeWriteStatus::SystemError:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(r.error));
}

bool isTemporaryFileOf(const QString& name, const QString& fileName) {
    const QString prefix = fileName + QStringLiteral(".tmp.");
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
        return false;
    for (QChar c : QStringView(name).sliced(prefix.size())) {
        if (c.unicode() > 0x7F || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

bool sameFile(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace reslib
