#include "settings/SettingsFileIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace mdlIniIoEx {

FileFailure fileNotFound() {
    return {53, QStringLiteral("ファイルが見つかりません。")};
}
FileFailure inputPastEnd() {
    return {62, QStringLiteral("ファイルの終わりを超えて入力しようとしました。")};
}
FileFailure permissionDenied() {
    return {70, QStringLiteral("書き込みできません。")};
}
FileFailure pathAccessError() {
    return {75, QStringLiteral("パス名が無効です。")};
}
FileFailure diskFull() {
    return {61, QStringLiteral("ディスクの空き容量が不足しています。")};
}
FileFailure deviceIoError() {
    return {57, QStringLiteral("デバイス I/O エラーです。")};
}
FileFailure invalidProperty() {
    return {380, QStringLiteral("プロパティの値が不正です。")};
}
FileFailure overflow() {
    return {6, QStringLiteral("オーバーフローしました。")};
}

QString settingsPathFor(const QString& programFolder, const QString& programName,
                        const QString& configFolder, bool installed) {
    const QString name = programName + QStringLiteral(".in4");
    const QFileInfo folder(programFolder);
    if (!installed && folder.isDir() && folder.isWritable())
        return QDir(programFolder).filePath(name);
    return QDir(configFolder).filePath(name);
}

QString badCopyPath(const QString& path) {
    return path + QStringLiteral(".bad");
}

bool temporaryFileOf(const QString& name, const QString& fileName) {
    const QString prefix = fileName + QStringLiteral(".tmp.");
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
        return false;
    for (QChar c : QStringView(name).sliced(prefix.size())) {
        if (c.unicode() > 0x7F || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

namespace {

// A failed system call's failure, as the runtime names it.
FileFailure failureOfErrno(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull();
    case EIO:
        return deviceIoError();
    default:
        return pathAccessError();
    }
}

// Where a write to `path` lands: the path itself, or for a symbolic link the file at the end
// of its chain of links. `exists` says whether that file exists, `mode` its st_mode then.
struct Target {
    FileFailure failure;
    QByteArray path;
    bool exists = false;
    mode_t mode = 0;
};

Target resolveTarget(const QByteArray& path) {
    Target t;
    t.path = path;
    // The kernel's own limit on links followed in one path.
    for (int links = 0; links <= 40; ++links) {
        struct stat st {};
        if (::lstat(t.path.constData(), &st) != 0) {
            if (errno != ENOENT)
                t.failure = failureOfErrno(errno);
            return t; // nothing there yet: the write makes it
        }
        if (!S_ISLNK(st.st_mode)) {
            t.exists = true;
            t.mode = st.st_mode;
            if (!S_ISREG(st.st_mode))
                t.failure = pathAccessError();
            return t;
        }
        QByteArray link(4096, '\0');
        const ssize_t n = ::readlink(t.path.constData(), link.data(), size_t(link.size()));
        if (n <= 0 || n >= link.size()) {
            t.failure = pathAccessError();
            return t;
        }
        link.truncate(n);
        if (!link.startsWith('/')) {
            const qsizetype slash = t.path.lastIndexOf('/');
            link.prepend(slash < 0 ? QByteArray() : t.path.left(slash + 1));
        }
        t.path = link;
    }
    t.failure = pathAccessError();
    return t;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// Removes the temporary files a killed write left of the file `target`: only ordinary files
// whose names follow temporaryFileOf(), nothing else of the folder.
void removeStrayTemporaries(const QByteArray& target) {
    const QString folder = QFile::decodeName(folderOf(target));
    const QString name = QFile::decodeName(nameOf(target));
    const QStringList candidates =
        QDir(folder).entryList({name + QStringLiteral(".tmp.*")},
                               QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& candidate : candidates) {
        if (!temporaryFileOf(candidate, name))
            continue;
        const QByteArray stray = QFile::encodeName(QDir(folder).filePath(candidate));
        struct stat st {};
        if (::lstat(stray.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(stray.constData());
    }
}

// Creates a new temporary file beside `target`, named as temporaryFileOf() says.
int createTemporary(const QByteArray& target, QByteArray* temporary, FileFailure* failure) {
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
        if (errno != EEXIST) {
            *failure = failureOfErrno(errno);
            return -1;
        }
    }
    *failure = pathAccessError();
    return -1;
}

// Every byte written, or the failure of the write that fell short.
FileFailure writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failureOfErrno(errno);
        }
        if (n == 0)
            return diskFull();
        at += n;
        left -= n;
    }
    return {};
}

// So that the rename survives a power cut. A file system that cannot sync a folder has
// nothing more to do; the file itself is in place by then either way.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Replaces the ordinary file (or nothing) at `t.path` with `bytes`.
FileFailure replaceFile(const Target& t, const QByteArray& bytes) {
    removeStrayTemporaries(t.path);
    QByteArray temporary;
    FileFailure failure;
    const int fd = createTemporary(t.path, &temporary, &failure);
    if (fd < 0)
        return failure;
    // The new file keeps the old one's permissions.
    if (t.exists)
        ::fchmod(fd, t.mode & 07777);
    failure = writeAll(fd, bytes);
    if (failure.ok() && ::fsync(fd) != 0 && errno != EINVAL)
        failure = failureOfErrno(errno);
    if (::close(fd) != 0 && failure.ok() && errno != EINTR)
        failure = failureOfErrno(errno);
    if (failure.ok() && ::rename(temporary.constData(), t.path.constData()) != 0)
        failure = failureOfErrno(errno);
    if (!failure.ok()) {
        ::unlink(temporary.constData());
        return failure;
    }
    syncFolder(folderOf(t.path));
    return {};
}

} // namespace

SettingsFileData readSettingsFile(const QString& path, qsizetype limit) {
    SettingsFileData data;
    if (path.isEmpty()) {
        data.failure = fileNotFound();
        return data;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        data.failure = (errno == ENOENT || errno == ENOTDIR) ? fileNotFound() : pathAccessError();
        return data;
    }
    if (!S_ISREG(st.st_mode)) {
        data.failure = pathAccessError();
        return data;
    }
    // Non-blocking, and checked again once open: the path may have changed in between.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // The runtime's answer to a file that is there but cannot be opened.
        data.failure = pathAccessError();
        return data;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        data.failure = pathAccessError();
        return data;
    }
    QByteArray buffer(qsizetype(64 * 1024), Qt::Uninitialized);
    while (data.bytes.size() < limit) {
        const ssize_t n =
            ::read(fd, buffer.data(), size_t(std::min(buffer.size(), limit - data.bytes.size())));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            data.failure = deviceIoError();
            break;
        }
        if (n == 0)
            break;
        data.bytes.append(buffer.constData(), n);
    }
    ::close(fd);
    return data;
}

FileFailure writeSettingsFile(const QString& path, const QByteArray& bytes, bool keepOld) {
    const QFileInfo info(path);
    if (path.isEmpty() || !QDir().mkpath(info.absolutePath()))
        return permissionDenied();
    const Target target = resolveTarget(QFile::encodeName(info.absoluteFilePath()));
    if (!target.failure.ok())
        return target.failure;
    if (keepOld && target.exists) {
        const SettingsFileData old =
            readSettingsFile(QFile::decodeName(target.path), std::numeric_limits<qsizetype>::max());
        if (!old.failure.ok())
            return old.failure;
        const Target bad = resolveTarget(QFile::encodeName(badCopyPath(info.absoluteFilePath())));
        if (!bad.failure.ok())
            return bad.failure;
        const FileFailure failure = replaceFile(bad, old.bytes);
        if (!failure.ok())
            return failure;
    }
    return replaceFile(target, bytes);
}

} // namespace mdlIniIoEx
