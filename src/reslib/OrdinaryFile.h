#pragma once
// Reading a whole input file that must be an ordinary file of a bounded size (the announcement
// file, a ticket plug-in, the data tool's text inputs). The file is opened without waiting, so
// that a FIFO never blocks the caller until a writer comes, and checked on the open file, so
// that a name swapped after a check cannot slip a device or a FIFO in: a link to /dev/zero is
// refused before a byte is read, a file larger than the bound is refused by its size, and one
// that grows while it is read is caught by reading one byte past the bound.

#include <QByteArray>
#include <QString>

namespace reslib {

enum class FileReadStatus {
    Ok,
    Missing,     // no file of that name (nor a folder on its way)
    NotOrdinary, // a folder, a FIFO, a device or a socket (also through a link)
    Unreadable,  // there, but it could not be opened or read; `systemError` says why
    TooLarge,    // more than the bound; `size` is its size, or the bound + 1 when it grew
};

struct FileBytes {
    FileReadStatus status = FileReadStatus::Ok;
    QByteArray bytes; // the whole file when Ok, else empty
    qint64 size = 0;  // the file's size as opened
    QString systemError;
    bool ok() const { return status == FileReadStatus::Ok; }
};

FileBytes readOrdinaryFile(const QString& path, qint64 maxBytes);

// What went wrong, for a message that names the file before it: "no such file",
// "not an ordinary file", "N bytes, more than M", or the system's reason.
QString fileReadProblem(const FileBytes& read, qint64 maxBytes);

} // namespace reslib
