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

// The statuses a file format's reader gives a file that does not read.
template <class Status> struct ReadFailures {
    Status missing;    // no ordinary file of that name
    Status unreadable; // it could not be opened or read
    Status tooLarge;   // more than the bound
};

// Reads `path` as readOrdinaryFile does and hands its bytes to `parse`, which gives the
// format's result (a struct with `status` and `systemError`). A file that does not read gives
// a result with the status of `failures` and fileReadProblem's text as its `systemError`.
template <class Data, class Status, class Parse>
Data readParsedFile(const QString& path, qint64 maxBytes, Parse parse,
                    ReadFailures<Status> failures) {
    const FileBytes file = readOrdinaryFile(path, maxBytes);
    if (file.ok())
        return parse(file.bytes);
    Data d;
    switch (file.status) {
    case FileReadStatus::Ok:
    case FileReadStatus::Missing:
    case FileReadStatus::NotOrdinary:
        d.status = failures.missing;
        break;
    case FileReadStatus::Unreadable:
        d.status = failures.unreadable;
        break;
    case FileReadStatus::TooLarge:
        d.status = failures.tooLarge;
        break;
    }
    d.systemError = fileReadProblem(file, maxBytes);
    return d;
}

} // namespace reslib
