#include "video/VideoTarget.h"

#include "reslib/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

namespace video {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The process's file creation mask, read without changing it (umask() can only be read by
// setting it, which another thread creating a file at that moment would feel).
mode_t creationMask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask & 0777);
            }
        }
    }
    return 022;
}

// What kind of thing other than an ordinary file `st` describes, for NotAFile's message.
QString kindOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not an ordinary file");
}

// Removes the temporaries of earlier recordings to `target` that nothing writes any more
// (a recording killed outright): ".NAME.tmp.XXXXXX", ordinary files of this user, whose lock
// no live recording holds. Nothing else in the folder is touched.
void removeStaleTemporaries(const QString& target) {
    const QFileInfo file(target);
    const QDir folder(file.absolutePath());
    const QString prefix = QStringLiteral(".") + file.fileName() + QStringLiteral(".tmp.");
    const QStringList found =
        folder.entryList({prefix + QStringLiteral("??????")},
                         QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : found) {
        const QString suffix = name.mid(prefix.size());
        const bool madeByUs =
            suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
                return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                       (c >= u'0' && c <= u'9');
            });
        if (!madeByUs)
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

} // namespace

VideoTarget::~VideoTarget() {
    discard();
}

VideoResult VideoTarget::create(const QString& path) {
    discard();
    m_failure.clear();
    const QFileInfo given(path);
    QString target = given.absoluteFilePath();
    struct stat st {};
    if (::lstat(QFile::encodeName(target).constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            // A link is followed to what it names; the link itself stays. One another user
            // planted in a shared folder is not followed (reslib/SafeFile.h).
            const reslib::WriteTarget followed = reslib::resolveWriteTarget(target);
            if (followed.result.status == reslib::SafeWriteStatus::SharedLink)
                return {VideoStatus::SharedLink, followed.result.seen};
            if (::stat(QFile::encodeName(target).constData(), &st) != 0)
                return {VideoStatus::NotAFile, QStringLiteral("a link to nothing")};
            target = given.canonicalFilePath();
        }
        if (!S_ISREG(st.st_mode))
            return {VideoStatus::NotAFile, kindOf(st)};
    }
    removeStaleTemporaries(target);
    const QFileInfo file(target);
    // A dot first, so that a folder listing does not offer the half-written file as a video.
    QByteArray pattern = QFile::encodeName(
        QDir(file.absolutePath()).filePath(QStringLiteral(".") + file.fileName()));
    pattern += ".tmp.XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return {VideoStatus::CannotCreate, systemReason(errno)};
    // Held while the file is written, so that another recording to the same name tells this
    // live temporary from a stale one.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // mkostemp makes the file private; a video is as readable as any file the user makes.
    ::fchmod(fd, 0666 & ~creationMask());
    m_fd = fd;
    m_target = target;
    m_temporary = QFile::decodeName(pattern);
    return {};
}

int VideoTarget::fail(int error) {
    if (m_failure.isEmpty())
        m_failure = systemReason(error);
    return -error;
}

int VideoTarget::write(const std::uint8_t* data, int size) {
    if (m_fd < 0)
        return -EBADF;
    int done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(errno);
        if (n == 0)
            return fail(EIO);
        done += int(n);
    }
    return done;
}

int VideoTarget::read(std::uint8_t* data, int size) {
    if (m_fd < 0)
        return -EBADF;
    for (;;) {
        const ssize_t n = ::read(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -errno;
        return n == 0 ? AVERROR_EOF : int(n);
    }
}

std::int64_t VideoTarget::seek(std::int64_t offset, int whence) {
    if (m_fd < 0)
        return -EBADF;
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            return -errno;
        return st.st_size;
    }
    const off_t at = ::lseek(m_fd, off_t(offset), whence);
    if (at < 0)
        return fail(errno);
    return at;
}

VideoResult VideoTarget::commit() {
    if (m_fd < 0)
        return {VideoStatus::NotOpen, {}};
    if (!m_failure.isEmpty()) {
        const QString why = m_failure;
        discard();
        return {VideoStatus::WriteFailed, why};
    }
    int error = 0;
    if (::fsync(m_fd) != 0)
        error = errno;
    if (::close(m_fd) != 0 && !error)
        error = errno;
    m_fd = -1;
    const QByteArray from = QFile::encodeName(m_temporary);
    if (!error && ::rename(from.constData(), QFile::encodeName(m_target).constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(from.constData());
        m_temporary.clear();
        return {VideoStatus::WriteFailed, systemReason(error)};
    }
    m_temporary.clear();
    // The rename itself reaches the disk only with the folder.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

void VideoTarget::discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
    }
}

} // namespace video
