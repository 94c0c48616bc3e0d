#include "gtfs/GtfsCsv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

#include <csv.h>
#include <zip.h>

namespace DataIo {

QString GtfsProblem::format() const {
    if (line > 0)
        return QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message);
    return QStringLiteral("%1: %2").arg(file, message);
}

namespace {

constexpr qint64 kChunkBytes = 64 * 1024;
constexpr size_t kCsvBlock = 4096; // libcsv's value buffer grows by this much

QString mebibytes(qint64 bytes) {
    return bytes >= (qint64(1) << 20) && bytes % (qint64(1) << 20) == 0
               ? QStringLiteral("%1 MiB").arg(bytes >> 20)
               : QStringLiteral("%1 bytes").arg(bytes);
}

QString tooLarge(qint64 maxBytes, const char* how) {
    return QStringLiteral("the file %1 more than %2, the most a feed file may have")
        .arg(QLatin1String(how), mebibytes(maxBytes));
}

class FolderArchive final : public GtfsArchive {
public:
    explicit FolderArchive(const QString& path) : m_dir(path) {}
    bool has(const QString& file) const override { return QFileInfo::exists(m_dir.filePath(file)); }
    bool read(const QString& file, qint64 maxBytes, const std::function<bool(QByteArrayView)>& sink,
              QString& error) const override {
        // Checked before opening: opening a FIFO blocks, and a link to a device never ends.
        const QFileInfo info(m_dir.filePath(file));
        if (!info.isFile()) {
            error = QStringLiteral("not an ordinary file");
            return false;
        }
        if (info.size() > maxBytes) {
            error = tooLarge(maxBytes, "has");
            return false;
        }
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly)) {
            error = f.errorString();
            return false;
        }
        QByteArray chunk;
        qint64 total = 0;
        while (!f.atEnd()) {
            chunk = f.read(kChunkBytes);
            if (f.error() != QFileDevice::NoError) {
                error = f.errorString();
                return false;
            }
            if (chunk.isEmpty())
                break;
            total += chunk.size();
            if (total > maxBytes) { // grown since it was looked at
                error = tooLarge(maxBytes, "has");
                return false;
            }
            if (!sink(chunk))
                return true;
        }
        return true;
    }

private:
    QDir m_dir;
};

class ZipArchive final : public GtfsArchive {
public:
    ~ZipArchive() override {
        if (m_zip)
            zip_discard(m_zip);
    }
    static std::unique_ptr<ZipArchive> open(const QString& path, QString& error) {
        if (!QFileInfo(path).isFile()) {
            error = QStringLiteral("not an ordinary file");
            return nullptr;
        }
        int code = 0;
        zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
        if (!zip) {
            zip_error_t e;
            zip_error_init_with_code(&e, code);
            error = QString::fromLocal8Bit(zip_error_strerror(&e));
            zip_error_fini(&e);
            return nullptr;
        }
        auto archive = std::unique_ptr<ZipArchive>(new ZipArchive);
        archive->m_zip = zip;
        // A feed's files sit at the archive's root or, when it was made of a folder, in that
        // folder: the entry nearest the root wins.
        const zip_int64_t entries = zip_get_num_entries(zip, 0);
        QHash<QString, int> depth;
        for (zip_int64_t i = 0; i < entries; ++i) {
            const char* name = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
            if (!name)
                continue;
            const QString entry = QString::fromUtf8(name);
            if (entry.endsWith(QLatin1Char('/')) || entry.startsWith(QLatin1String("__MACOSX/")))
                continue;
            const QString base = entry.section(QLatin1Char('/'), -1);
            const int d = int(entry.count(QLatin1Char('/')));
            if (!depth.contains(base) || d < depth[base]) {
                depth[base] = d;
                archive->m_entries[base] = i;
            }
        }
        return archive;
    }
    bool has(const QString& file) const override { return m_entries.contains(file); }
    bool read(const QString& file, qint64 maxBytes, const std::function<bool(QByteArrayView)>& sink,
              QString& error) const override {
        const auto it = m_entries.constFind(file);
        if (it == m_entries.constEnd()) {
            error = QStringLiteral("not in the archive");
            return false;
        }
        // The size the archive declares is refused at once; the bytes inflated are counted
        // too, since a declared size may lie.
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_zip, zip_uint64_t(*it), 0, &stat) == 0 &&
            (stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(maxBytes)) {
            error = tooLarge(maxBytes, "inflates to");
            return false;
        }
        zip_file_t* f = zip_fopen_index(m_zip, zip_uint64_t(*it), 0);
        if (!f) {
            error = QString::fromLocal8Bit(zip_strerror(m_zip));
            return false;
        }
        QByteArray chunk(kChunkBytes, Qt::Uninitialized);
        bool good = true;
        qint64 total = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(f, chunk.data(), zip_uint64_t(chunk.size()));
            if (n < 0) {
                error = QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(f)));
                good = false;
                break;
            }
            total += n;
            if (total > maxBytes) {
                error = tooLarge(maxBytes, "inflates to");
                good = false;
                break;
            }
            if (n == 0 || !sink(QByteArrayView(chunk.constData(), n)))
                break;
        }
        zip_fclose(f);
        return good;
    }

private:
    ZipArchive() = default;
    zip_t* m_zip = nullptr;
    QHash<QString, zip_int64_t> m_entries;
};

// What the libcsv callbacks work on while one file is read.
struct TableReader {
    QString file;
    std::span<const GtfsColumn> columns;
    const std::function<bool(const GtfsRecord&, GtfsProblem&)>* sink = nullptr;
    GtfsProblem* problem = nullptr;
    std::vector<bool>* present = nullptr;
    GtfsLimits limits;

    bool inHeader = true;
    std::vector<QByteArray> header;
    std::vector<int> columnOfField; // asked-for column of each header field, or -1
    std::vector<std::string> values;
    qsizetype fieldsInRecord = 0;
    qsizetype records = 0;
    bool recordHasText = false;
    bool skipping = false;    // the record's key value was refused
    bool recordEnded = false; // set by each end of a record, cleared before each line
    int keyField = -1;        // the header field of the key column
    int keyColumn = -1;
    const std::function<bool(QByteArrayView)>* keep = nullptr;
    qsizetype line = 1;
    bool failed = false;

    // Read leniently: what is noted, counted over the file with the first line of each.
    bool lenient = false;
    QList<GtfsProblem>* notes = nullptr;
    std::span<const char* const> known;
    qsizetype extraText = 0; // values that are not empty past the header, in this record
    struct Count {
        qsizetype n = 0;
        qsizetype first = 0;
        void add(qsizetype at, qsizetype by = 1) {
            if (n == 0)
                first = at;
            n += by;
        }
    };
    Count blanks, returns, longRows, shortRows, damaged;

    void note(qsizetype at, const QString& message) {
        if (notes)
            notes->append({file, at, message});
    }

    void fail(const QString& message, qsizetype at) {
        if (failed)
            return;
        failed = true;
        *problem = {file, at, message};
    }

    void field(const char* data, size_t length) {
        if (failed)
            return;
        if (length > 0)
            recordHasText = true;
        if (qsizetype(length) > limits.fieldBytes) {
            fail(fieldTooLong(), line);
            return;
        }
        if (fieldsInRecord >= limits.fields) {
            fail(QStringLiteral("a record of more than %1 values").arg(limits.fields), line);
            return;
        }
        if (!inHeader && length > 0 && fieldsInRecord >= qsizetype(header.size()))
            ++extraText;
        if (inHeader) {
            header.push_back(QByteArray(data, qsizetype(length)).trimmed());
        } else if (!skipping && fieldsInRecord < qsizetype(columnOfField.size())) {
            const int column = columnOfField[fieldsInRecord];
            if (column >= 0 && column == keyColumn &&
                !(*keep)(QByteArrayView(data, qsizetype(length))))
                skipping = true;
            else if (column >= 0)
                values[column].assign(data, length);
        }
        ++fieldsInRecord;
    }

    void endRecord(bool damagedRecord = false) {
        if (failed)
            return;
        recordEnded = true;
        const bool blank = !recordHasText && fieldsInRecord <= 1 && !damagedRecord;
        const bool skipped = skipping;
        const qsizetype fields = fieldsInRecord;
        const qsizetype extra = extraText;
        fieldsInRecord = 0;
        extraText = 0;
        recordHasText = false;
        skipping = false;
        if (blank) {
            header.clear();
            return;
        }
        if (inHeader) {
            finishHeader();
            return;
        }
        if (++records > limits.records) {
            fail(QStringLiteral("more than %1 records, the most a feed file may have")
                     .arg(limits.records),
                 line);
            return;
        }
        if (damagedRecord)
            damaged.add(line);
        else if (fields > qsizetype(header.size()))
            longRows.add(line);
        else if (fields < qsizetype(header.size()))
            shortRows.add(line);
        GtfsRecord record{values, line, damagedRecord, extra};
        if (!skipped && !(*sink)(record, *problem))
            failed = true;
        for (std::string& v : values)
            v.clear();
    }

    // Blanks around the values of a line without quotes, which libcsv drops.
    void countBlanks(QByteArrayView text) {
        if (inHeader || text.contains('"') || (!text.contains(' ') && !text.contains('\t')))
            return;
        while (text.endsWith('\n') || text.endsWith('\r'))
            text.chop(1);
        auto blank = [](char c) { return c == ' ' || c == '\t'; };
        qsizetype n = 0;
        for (qsizetype start = 0; start <= text.size();) {
            qsizetype end = text.indexOf(',', start);
            if (end < 0)
                end = text.size();
            const QByteArrayView v = text.sliced(start, end - start);
            if (!v.isEmpty() && (blank(v.front()) || blank(v.back())))
                ++n;
            start = end + 1;
        }
        if (n > 0)
            blanks.add(line, n);
    }

    // What was counted over the file, once each: "1 record has ... (on this line)", "3
    // records have ... (the first on this line)".
    void noteCounts() {
        const auto columns = qsizetype(header.size());
        auto counted = [](const Count& c, const char* one, const char* many) {
            return QStringLiteral("%1 %2").arg(c.n).arg(QLatin1String(c.n == 1 ? one : many));
        };
        auto at = [](const Count& c) {
            return c.n == 1 ? QStringLiteral("(on this line)")
                            : QStringLiteral("(the first on this line)");
        };
        if (blanks.n > 0)
            note(blanks.first, QStringLiteral("%1 %2; read without them")
                                   .arg(counted(blanks, "value has blanks around it",
                                                "values have blanks around them"),
                                        at(blanks)));
        if (returns.n > 0)
            note(returns.first,
                 QStringLiteral("%1 inside a line %2; read as nothing")
                     .arg(counted(returns, "carriage return", "carriage returns"), at(returns)));
        if (longRows.n > 0)
            note(longRows.first, QStringLiteral("%1 more values than the header's %2 columns %3; "
                                                "the values past them are not read")
                                     .arg(counted(longRows, "record has", "records have"))
                                     .arg(columns)
                                     .arg(at(longRows)));
        if (shortRows.n > 0)
            note(shortRows.first, QStringLiteral("%1 fewer values than the header's %2 columns "
                                                 "%3; the missing ones are read as empty")
                                      .arg(counted(shortRows, "record has", "records have"))
                                      .arg(columns)
                                      .arg(at(shortRows)));
        if (damaged.n > 0)
            note(damaged.first,
                 QStringLiteral("%1 a double quote out of place %2; read up to "
                                "the quote and left out")
                     .arg(counted(damaged, "record has", "records have"), at(damaged)));
    }

    QString fieldTooLong() const {
        return QStringLiteral("a value longer than %1 bytes, the most a value may have")
            .arg(limits.fieldBytes);
    }

    // A whole line of a record without quotes whose key value `keep` refuses is skipped
    // without libcsv, which would copy every byte of it; false leaves the line to libcsv.
    // Only called where the line starts a record.
    bool skipPlainLine(QByteArrayView text) {
        if (inHeader || keyField < 0 || !text.endsWith('\n') || text.contains('"'))
            return false;
        text.chop(text.endsWith("\r\n") ? 2 : 1);
        // A CR inside the line ends a record for libcsv and starts another.
        if (text.isEmpty() || text.contains('\r'))
            return false;
        qsizetype start = 0;
        for (int f = 0; f < keyField; ++f) {
            start = text.indexOf(',', start);
            if (start < 0)
                return false; // a short record: the key value is not given
            ++start;
        }
        qsizetype end = text.indexOf(',', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView key = text.sliced(start, end - start);
        // libcsv trims spaces and tabs around an unquoted value; leave such a value to it.
        auto blankAt = [&](qsizetype i) { return key[i] == ' ' || key[i] == '\t'; };
        if (!key.isEmpty() && (blankAt(0) || blankAt(key.size() - 1)))
            return false;
        if ((*keep)(key))
            return false;
        if (++records > limits.records)
            fail(QStringLiteral("more than %1 records, the most a feed file may have")
                     .arg(limits.records),
                 line);
        return true;
    }

    // The asked-for column of each header field, read leniently: the exact names first, so
    // that a misspelt copy of a column the header has is not read in its place.
    void matchHeaderLeniently() {
        std::vector<const char*> candidates(known.begin(), known.end());
        for (const GtfsColumn& c : columns)
            if (std::none_of(candidates.begin(), candidates.end(),
                             [&](const char* k) { return qstrcmp(k, c.name) == 0; }))
                candidates.push_back(c.name);
        std::vector<const char*> matched(header.size(), nullptr);
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t f = 0; f < header.size(); ++f) {
                if (matched[f])
                    continue;
                bool exact = false;
                const char* name = matchGtfsColumn(header[f], candidates, &exact);
                if (!name || exact != (pass == 0))
                    continue;
                const bool taken = std::any_of(matched.begin(), matched.end(), [&](const char* m) {
                    return m && qstrcmp(m, name) == 0;
                });
                if (taken) {
                    note(line, QStringLiteral("the column %1 is given twice; the first is read")
                                   .arg(QLatin1String(name)));
                    matched[f] = "";
                    continue;
                }
                matched[f] = name;
                if (header[f] != name)
                    note(line, QStringLiteral("the column \"%1\" is read as %2")
                                   .arg(QString::fromUtf8(header[f]), QLatin1String(name)));
                for (qsizetype c = 0; c < qsizetype(columns.size()); ++c)
                    if (qstrcmp(columns[c].name, name) == 0)
                        columnOfField[f] = int(c);
            }
        }
        for (size_t f = 0; f < header.size(); ++f) {
            if (matched[f])
                continue;
            note(line,
                 header[f].isEmpty()
                     ? QStringLiteral("column %1 of the header has no name; not read").arg(f + 1)
                     : QStringLiteral("the column \"%1\" is not one of the file's; not read")
                           .arg(QString::fromUtf8(header[f])));
        }
    }

    void finishHeader() {
        inHeader = false;
        columnOfField.assign(header.size(), -1);
        values.assign(columns.size(), std::string());
        if (present)
            present->assign(columns.size(), false);
        if (lenient)
            matchHeaderLeniently();
        QStringList missing;
        for (qsizetype c = 0; c < qsizetype(columns.size()); ++c) {
            bool found = false;
            for (size_t f = 0; f < header.size(); ++f) {
                if (lenient ? columnOfField[f] == int(c)
                            : header[f] == columns[c].name && columnOfField[f] < 0) {
                    columnOfField[f] = int(c);
                    found = true;
                    break;
                }
            }
            if (present)
                (*present)[c] = found;
            if (found && c == keyColumn)
                for (size_t f = 0; f < header.size(); ++f)
                    if (columnOfField[f] == int(c))
                        keyField = int(f);
            if (!found && columns[c].required)
                missing << QString::fromLatin1(columns[c].name);
        }
        if (!missing.isEmpty())
            fail(QStringLiteral("the header has no column %1")
                     .arg(missing.join(QLatin1String(", "))),
                 line);
    }
};

void onField(void* data, size_t length, void* state) {
    static_cast<TableReader*>(state)->field(static_cast<const char*>(data), length);
}

void onRecordEnd(int, void* state) {
    static_cast<TableReader*>(state)->endRecord();
}

} // namespace

std::unique_ptr<GtfsArchive> GtfsArchive::open(const QString& path, QString& error) {
    const QFileInfo info(path);
    if (info.isDir())
        return std::make_unique<FolderArchive>(path);
    if (!info.exists()) {
        error = QStringLiteral("no such folder or file");
        return nullptr;
    }
    return ZipArchive::open(path, error);
}

bool readGtfsTable(const GtfsArchive& archive, const QString& file,
                   std::span<const GtfsColumn> columns,
                   const std::function<bool(const GtfsRecord&, GtfsProblem&)>& sink,
                   GtfsProblem& problem, const GtfsTableOptions& options) {
    if (!archive.has(file)) {
        problem = {file, 0, QStringLiteral("the feed has no such file")};
        return false;
    }
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        problem = {file, 0, QStringLiteral("out of memory")};
        return false;
    }
    csv_set_blk_size(&parser, kCsvBlock);
    TableReader reader;
    reader.file = file;
    reader.columns = columns;
    reader.sink = &sink;
    reader.problem = &problem;
    reader.present = options.present;
    reader.limits = options.limits;
    reader.lenient = options.lenient;
    reader.notes = options.notes;
    reader.known = options.known;
    if (options.keep) {
        reader.keyColumn = options.keyColumn;
        reader.keep = &options.keep;
    }

    const QString quoteFault =
        QStringLiteral("a double quote out of place (a quoted value must end in a quote "
                       "followed by a comma or the line end, and a quote inside one is written "
                       "twice)");
    bool lineDropped = false; // read leniently: the rest of the line after a damaged record
    // Read leniently, a carriage return that does not end a line is dropped, unless the file
    // ends its lines with carriage returns alone; one that ends a piece is held back until
    // the next piece tells whether a line feed follows it.
    bool returnsEndLines = false;
    auto parse = [&](QByteArrayView bytes) {
        if (lineDropped)
            return;
        if (csv_parse(&parser, bytes.data(), size_t(bytes.size()), onField, onRecordEnd, &reader) !=
            size_t(bytes.size())) {
            if (csv_error(&parser) != CSV_EPARSE) {
                reader.fail(QStringLiteral("out of memory"), reader.line);
            } else if (!reader.lenient || reader.inHeader || returnsEndLines) {
                // (A file whose lines end in carriage returns alone is fed in pieces of many
                // records: the rest of one cannot be dropped as the rest of a line.)
                reader.fail(quoteFault, reader.line);
            } else {
                // The record is handed over with what was read of it, and reading starts
                // again with a parser of its own at the next line.
                reader.endRecord(true);
                csv_free(&parser);
                if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
                    reader.fail(QStringLiteral("out of memory"), reader.line);
                    return;
                }
                csv_set_blk_size(&parser, kCsvBlock);
                lineDropped = true;
            }
        }
        // libcsv holds a value until it ends: one that grows beyond the limit is refused
        // before it does (the buffer grows by a block at a time).
        else if (csv_get_buffer_size(&parser) > size_t(reader.limits.fieldBytes) + kCsvBlock)
            reader.fail(reader.fieldTooLong(), reader.line);
    };
    // Fed one line at a time, so that every record knows the line it ends on.
    bool first = true;
    bool atRecordStart = false;
    QByteArray held;
    QByteArray partial; // read leniently: the start of a line split across pieces
    bool partialTooLong = false;
    auto feed = [&](QByteArrayView chunk) {
        QByteArray joined;
        if (!held.isEmpty()) {
            joined = held + chunk.toByteArray();
            held.clear();
            chunk = joined;
        }
        if (first && chunk.startsWith("\xEF\xBB\xBF"))
            chunk = chunk.sliced(3);
        if (first)
            returnsEndLines = chunk.contains('\r') && !chunk.contains('\n');
        first = false;
        const bool dropReturns = reader.lenient && !returnsEndLines;
        while (!chunk.isEmpty() && !reader.failed) {
            const qsizetype lf = chunk.indexOf('\n');
            const qsizetype take = lf < 0 ? chunk.size() : lf + 1;
            // A line starts a record where the line before ended one at its end, or was
            // skipped at the start of one. (A blank line parsed by libcsv ends none, and so
            // leaves the next line to libcsv; so does a CR inside a line, which may end a
            // record and start another.)
            QByteArrayView text = chunk.first(take);
            chunk = chunk.sliced(take);
            QByteArray cleaned;
            if (dropReturns) {
                if (lf < 0 && text.endsWith('\r')) {
                    held = "\r";
                    text.chop(1);
                }
                const qsizetype ending = text.endsWith("\r\n") ? 2 : 0;
                const qsizetype inside = text.first(text.size() - ending).count('\r');
                if (inside > 0) {
                    reader.returns.add(reader.line, inside);
                    cleaned = text.first(text.size() - ending).toByteArray();
                    cleaned.replace("\r", "");
                    cleaned += text.sliced(text.size() - ending);
                    text = cleaned;
                }
                if (text.isEmpty())
                    continue;
            }
            // Blanks are counted on whole lines: a line split across pieces is gathered
            // (up to the longest value) for the count alone.
            if (reader.lenient) {
                if (lf < 0 || !partial.isEmpty()) {
                    if (partial.size() <= reader.limits.fieldBytes)
                        partial += text;
                    else
                        partialTooLong = true;
                }
                if (lf >= 0) {
                    if (!partialTooLong)
                        reader.countBlanks(partial.isEmpty() ? text : QByteArrayView(partial));
                    partial.clear();
                    partialTooLong = false;
                }
            }
            reader.recordEnded = false;
            const bool skipped = atRecordStart && reader.skipPlainLine(text);
            if (!skipped)
                parse(text);
            const qsizetype cr = text.indexOf('\r');
            atRecordStart = lf >= 0 && (skipped || lineDropped ||
                                        (reader.recordEnded && (cr < 0 || cr == text.size() - 2)));
            if (lf >= 0) {
                ++reader.line;
                lineDropped = false;
            }
        }
        return !reader.failed;
    };
    QString error;
    const bool readOk = archive.read(file, options.limits.fileBytes, feed, error);
    if (!reader.failed && readOk && !held.isEmpty())
        parse(held); // a carriage return that ends the file ends its last line
    if (!reader.failed && readOk) {
        if (csv_fini(&parser, onField, onRecordEnd, &reader) != 0)
            reader.fail(QStringLiteral("a quoted value has no closing double quote"), reader.line);
        else if (reader.inHeader)
            reader.fail(QStringLiteral("empty; the header line is missing"), 0);
    }
    csv_free(&parser);
    if (!readOk && !reader.failed) {
        problem = {file, 0, QStringLiteral("cannot read: %1").arg(error)};
        return false;
    }
    if (!reader.failed && reader.lenient)
        reader.noteCounts();
    return !reader.failed;
}

} // namespace DataIo
