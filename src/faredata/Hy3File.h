#pragma once
// The binary fare data file of one route (".hy3"): a 16-bit signed count N, then N records
// of a 16-bit unsigned name length L, L bytes of the name in code page 932, a 16-bit signed
// ticket number and 150 16-bit signed fares. Little-endian, no header, padding or checksum;
// a record takes L + 304 bytes and bytes after record N are ignored.
//
// The reader works on the whole file in memory and checks every length against what is
// left, so no file, however short or damaged, makes it read outside its buffer. A file that
// ends before its last record is reported as truncated and never used as a route: the
// records read completely are returned for inspection only.

#include "faredata/DataIo.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace DataIo {

inline constexpr qint64 kRecordFixedBytes = 304; // length, ticket number and fares
// The most bytes a loadable file can use: the count and 301 records with the longest names.
inline constexpr qint64 kMaxUsedBytes = 2 + qint64(kRowCount) * (65535 + kRecordFixedBytes);

enum class Hy3Status {
    Ok,              // the count and all N records were read
    Missing,         // no ordinary file of that name
    Unreadable,      // the file exists but could not be opened or read
    CountOutOfRange, // N is negative or above 301; no record is read
    Truncated,       // the file ends inside the count or inside record `truncatedRecord`
};

struct Hy3Data {
    Hy3Status status = Hy3Status::Ok;
    qint16 count = 0;            // N as stored; 0 when the file is shorter than the count field
    QList<StopRecord> stops;     // the records read completely, in file order
    qint64 fileBytes = 0;        // size of the file
    qint64 usedBytes = 0;        // bytes of the count and the complete records
    int truncatedRecord = 0;     // 1-based record the file ends in; 0 for the count itself
    QList<qint64> recordOffsets; // byte offset of each complete record
    QList<int> badNameRecords;   // 1-based records whose name is not valid code page 932
    QString systemError;         // the file system's description for Missing and Unreadable

    bool ok() const { return status == Hy3Status::Ok; }
};

// Reads a fare data file held in memory.
Hy3Data parseHy3(const QByteArray& bytes);

// Reads the file at `path` (at most kMaxUsedBytes of it: the rest cannot matter).
Hy3Data readHy3File(const QString& path);

enum class Hy3WriteError {
    None,
    TooManyStops,     // more than 301 records
    NameTooLong,      // a name of more than 65535 bytes in code page 932
    NameNotEncodable, // a name with a character code page 932 does not have
    CannotWrite,      // the file could not be written
};

struct Hy3WriteResult {
    Hy3WriteError error = Hy3WriteError::None;
    int record = 0;      // 1-based record of a name error
    QString systemError; // for CannotWrite
    bool ok() const { return error == Hy3WriteError::None; }
};

// The file bytes of `stops`, exactly as parseHy3 reads them back. On an error `out` is left
// unchanged.
Hy3WriteResult encodeHy3(const QList<StopRecord>& stops, QByteArray& out);

// Writes `stops` to `path` safely (reslib/SafeFile.h): a failure, a full disk or a kill leaves
// any earlier file untouched and never a partial one; `systemError` then says why.
Hy3WriteResult writeHy3File(const QString& path, const QList<StopRecord>& stops);

// True when `bytes` is valid code page 932 and `decoded` is what reslib::fromCp932 made of it
// (every character mapped, no substitute for a broken or unassigned sequence).
bool isValidCp932(const QByteArray& bytes, const QString& decoded);

// True when every character of `text` has a code page 932 form.
bool isCp932Encodable(const QString& text);

} // namespace DataIo
