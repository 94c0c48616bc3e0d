/*
 * Reads a file into memory within a byte limit and turns a failure into a status and a message.
 * The reader opens first and then judges the open descriptor, so type, size and contents concern
 * the same file. Its loop runs to the end of the file instead of relying on the reported size, and
 * the result can go to the second function for its wording.
 */
#include "reslib/OrdinaryFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace reslib {

namespace {

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes the descriptor on every way out.
struct Descriptor {
    // Zero is a valid descriptor, so -1 marks that nothing is open.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

FileBytes readOrdinaryFile(const QString& path, qint64 maxBytes) {
    FileBytes r;
    // Empties the buffer so that a read failing halfway hands out no partial contents. The error
    // code comes by value, taken from errno before the calls in here can change it.
    auto fail = [&](FileReadStatus status, int error = 0) {
        r.status = status;
        r.bytes.clear();
        if (error != 0)
            r.systemError = systemText(error);
        return r;
    };
    if (path.isEmpty())
        return fail(FileReadStatus::Missing);
    Descriptor file;
    // O_NONBLOCK: opening a FIFO for reading waits for a writer without it.
    file.fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file.fd < 0) {
        const int error = errno;
        // ENOTDIR means that a parent in the path is not a folder, so nothing can exist under that
        // name.
        if (error == ENOENT || error == ENOTDIR)
            return fail(FileReadStatus::Missing, error);
        return fail(FileReadStatus::Unreadable, error);
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        return fail(FileReadStatus::Unreadable, errno);
    if (!S_ISREG(st.st_mode))
        return fail(FileReadStatus::NotOrdinary);
    r.size = qint64(st.st_size);
    if (r.size > maxBytes)
        return fail(FileReadStatus::TooLarge);
    // One byte more than allowed, so that a file that grew since fstat is caught.
    r.bytes.resize(qsizetype(r.size + 1));
    qint64 got = 0;
    for (;;) {
        // The buffer is full: with a limit of 100 and a file first seen at 40 bytes, it grows from
        // 41 to 101, and filling all 101 shows the file is too large.
        if (got == r.bytes.size()) {
            if (r.bytes.size() > maxBytes) {
                r.size = maxBytes + 1;
                return fail(FileReadStatus::TooLarge);
            }
            r.bytes.resize(qsizetype(std::min<qint64>(maxBytes + 1, got * 2 + 4096)));
        }
        const ssize_t n = ::read(file.fd, r.bytes.data() + got, size_t(r.bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(FileReadStatus::Unreadable, errno);
        }
        if (n == 0)
            break;
        got += n;
    }
    // Cuts off the spare room, which is more than one byte when the file shrank after its size was
    // taken.
    r.bytes.truncate(qsizetype(got));
    r.size = got;
    return r;
}

QString fileReadProblem(const FileBytes& read, qint64 maxBytes) {
    switch (read.status) {
    case FileReadStatus::Ok:
        return {};
    case FileReadStatus::Missing:
        return QStringLiteral("no such file");
    case FileReadStatus::NotOrdinary:
        return QStringLiteral("not an ordinary file");
    case FileReadStatus::Unreadable:
        return QStringLiteral("cannot read: %1").arg(read.systemError);
    case FileReadStatus::TooLarge:
        return QStringLiteral("%1 bytes, more than %2").arg(read.size).arg(maxBytes);
    }
    return {};
}

} // namespace reslib
