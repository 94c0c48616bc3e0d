#pragma once
// The files of a GTFS feed and their CSV reading. A feed is a folder of `*.txt` files or a
// zip archive of them (read with libzip, the files at its root or in one folder inside it).
// Each file is streamed in pieces through libcsv (RFC 4180: quoted values may hold commas,
// quotes written twice and line breaks) and handed to the caller one record at a time, the
// values of the columns the caller asked for in the order asked. Header names are trimmed, a
// UTF-8 byte order mark is skipped, lines end in LF or CR LF, blank lines are skipped; a
// record shorter than the header has empty values for the missing columns. What one file
// may hold is bounded (GtfsLimits), so that a hostile archive (a small zip whose entry
// inflates to gigabytes) ends with a message naming the file instead of exhausting memory.
//
// Read leniently (GtfsTableOptions::lenient), a file is read as a person would read it, and
// what was wrong goes to `notes`: header names are matched ignoring case and blanks, and a
// name one or two letters off a known column's is taken for it; a record with a quote out of
// place is handed over marked damaged, with the values read up to the fault, and reading
// goes on at the next line; a carriage return inside a line is dropped. Blanks around values,
// dropped carriage returns and records longer or shorter than the header are each noted
// once per file, with a count and the first line.

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace DataIo {

// A problem of one feed file, with the line it is on (0 for the file as a whole).
struct GtfsProblem {
    QString file;
    qsizetype line = 0;
    QString message;
    // "stops.txt:12: message" or "stops.txt: message".
    QString format() const;
};

// The most one feed file may hold. The defaults are far above the largest real feeds (the
// Donan feed's largest file is 1.8 MB of 63,745 records) and keep a hostile file's memory to
// a few hundred megabytes; tests lower them.
struct GtfsLimits {
    qint64 fileBytes = qint64(512) << 20; // bytes of one file, inflated
    qsizetype fieldBytes = 64 * 1024;     // bytes of one value
    qsizetype fields = 1000;              // values of one record
    qsizetype records = 5000000;          // records of one file
};

// The folder or zip archive a feed is read from.
class GtfsArchive {
public:
    // nullptr with `error` when `path` is neither a folder nor a zip archive that opens.
    static std::unique_ptr<GtfsArchive> open(const QString& path, QString& error);
    virtual ~GtfsArchive() = default;

    virtual bool has(const QString& file) const = 0;
    // Feeds the bytes of `file` to `sink` in pieces; stops early when `sink` returns false.
    // False with `error` when the file cannot be read, is not an ordinary file, or has (or
    // inflates to) more than `maxBytes` bytes.
    virtual bool read(const QString& file, qint64 maxBytes,
                      const std::function<bool(QByteArrayView)>& sink, QString& error) const = 0;
};

struct GtfsColumn {
    const char* name;
    bool required;
};

// One record: the values of the asked-for columns (empty for an optional column the file
// lacks) and the line the record ends on.
struct GtfsRecord {
    std::span<const std::string> values;
    qsizetype line = 0;
    // Read leniently: the record had a quote out of place; its values are those read up to it.
    bool damaged = false;
    // Values that are not empty past the header's last column (not read).
    qsizetype extra = 0;

    const std::string& raw(int column) const { return values[column]; }
    QString text(int column) const { return QString::fromUtf8(values[column]); }
};

struct GtfsTableOptions {
    // When given, filled with whether each column is in the header.
    std::vector<bool>* present = nullptr;
    GtfsLimits limits;
    // When set, a record whose value of column `keyColumn` `keep` refuses is skipped as it is
    // read: its later values are never copied and `sink` never sees it (it still counts
    // against the limits). A record without that value is kept.
    int keyColumn = -1;
    std::function<bool(QByteArrayView)> keep;
    // Read leniently, as the top of this header describes; `notes` gets what was wrong.
    bool lenient = false;
    QList<GtfsProblem>* notes = nullptr;
    // The standard columns of the file, which a misspelt header name is matched against
    // (read leniently); the asked-for columns when empty. A name that is none of them is
    // noted as unknown.
    std::span<const char* const> known;
};

// The name of `known` that the header name `name` stands for: the same ignoring case, blanks
// and a byte order mark, or one or two letters off (a letter left out, added, changed, or two
// swapped) when no other known name is as near; null when none. `exact` tells the first case.
const char* matchGtfsColumn(QByteArrayView name, std::span<const char* const> known,
                            bool* exact = nullptr);

// Reads `file` of `archive`, calling `sink` for each record after the header. A missing file,
// a required column missing from the header, a quoting error, a read failure or a file
// beyond the limits gives false and `problem`; so does `sink` returning false, after it has
// set `problem` itself.
bool readGtfsTable(const GtfsArchive& archive, const QString& file,
                   std::span<const GtfsColumn> columns,
                   const std::function<bool(const GtfsRecord&, GtfsProblem&)>& sink,
                   GtfsProblem& problem, const GtfsTableOptions& options = {});

} // namespace DataIo
