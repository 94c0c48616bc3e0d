#pragma once
// The files of a GTFS feed and their CSV reading. A feed is a folder of `*.txt` files or a
// zip archive of them (read with libzip, the files at its root or in one folder inside it).
// Each file is streamed in pieces through libcsv (RFC 4180: quoted values may hold commas,
// quotes written twice and line breaks) and handed to the caller one record at a time, the
// values of the columns the caller asked for in the order asked. Header names are trimmed, a
// UTF-8 byte order mark is skipped, lines end in LF or CR LF, blank lines are skipped; a
// record shorter than the header has empty values for the missing columns.

#include <QByteArrayView>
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

// The folder or zip archive a feed is read from.
class GtfsArchive {
public:
    // nullptr with `error` when `path` is neither a folder nor a zip archive that opens.
    static std::unique_ptr<GtfsArchive> open(const QString& path, QString& error);
    virtual ~GtfsArchive() = default;

    virtual bool has(const QString& file) const = 0;
    // Feeds the bytes of `file` to `sink` in pieces; stops early when `sink` returns false.
    // False with `error` when the file cannot be read.
    virtual bool read(const QString& file, const std::function<bool(QByteArrayView)>& sink,
                      QString& error) const = 0;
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

    const std::string& raw(int column) const { return values[column]; }
    QString text(int column) const { return QString::fromUtf8(values[column]); }
};

// Reads `file` of `archive`, calling `sink` for each record after the header. `present`, when
// given, is filled with whether each column is in the header. A missing file, a required
// column missing from the header, a quoting error or a read failure gives false and
// `problem`; so does `sink` returning false, after it has set `problem` itself.
bool readGtfsTable(const GtfsArchive& archive, const QString& file,
                   std::span<const GtfsColumn> columns,
                   const std::function<bool(const GtfsRecord&, GtfsProblem&)>& sink,
                   GtfsProblem& problem, std::vector<bool>* present = nullptr);

} // namespace DataIo
