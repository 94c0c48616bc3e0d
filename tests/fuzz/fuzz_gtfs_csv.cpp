// GTFS by file: readGtfsTable on any bytes as stops.txt, handed over in chunks of a size the
// first byte picks (a value, a quote or a line end split across two chunks), under small
// bounds so that each bound is reached; its top bit picks the lenient reading (headers
// matched loosely, damaged records handed over, carriage returns dropped, counts noted).
#include "FuzzSupport.h"
#include "gtfs/GtfsCsv.h"

#include <algorithm>
#include <array>

namespace {

class MemoryArchive final : public DataIo::GtfsArchive {
public:
    MemoryArchive(QByteArrayView bytes, qsizetype chunk) : m_bytes(bytes), m_chunk(chunk) {}
    bool has(const QString& file) const override { return file == QLatin1String("stops.txt"); }
    bool read(const QString&, qint64 maxBytes, const std::function<bool(QByteArrayView)>& sink,
              QString& error) const override {
        for (qsizetype at = 0; at < m_bytes.size(); at += m_chunk) {
            if (at + m_chunk > maxBytes) {
                error = QStringLiteral("too large");
                return false;
            }
            if (!sink(m_bytes.sliced(at, std::min(m_chunk, m_bytes.size() - at))))
                return true;
        }
        return true;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_chunk;
};

constexpr std::array<DataIo::GtfsColumn, 4> kColumns{
    {{"stop_id", true}, {"stop_name", true}, {"zone_id", false}, {"parent_station", false}}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const MemoryArchive archive(fuzzBytes(data + 1, size - 1), 1 + data[0] % 64);
    std::vector<bool> present;
    QList<DataIo::GtfsProblem> notes;
    DataIo::GtfsTableOptions options;
    options.lenient = (data[0] & 0x80) != 0;
    options.notes = &notes;
    options.present = &present;
    options.limits.fileBytes = 1 << 20;
    options.limits.fieldBytes = 64;
    options.limits.fields = 8;
    options.limits.records = 200;
    // Stops whose id starts with 'x' are skipped unread, as the trips not asked for are.
    options.keyColumn = 0;
    options.keep = [](QByteArrayView id) { return !id.startsWith('x'); };
    DataIo::GtfsProblem problem;
    qsizetype records = 0;
    DataIo::readGtfsTable(
        archive, QStringLiteral("stops.txt"), kColumns,
        [&](const DataIo::GtfsRecord& r, DataIo::GtfsProblem&) {
            for (int c = 0; c < int(kColumns.size()); ++c)
                (void)r.text(c);
            return ++records < 1000;
        },
        problem, options);
    (void)problem.format();
    for (const DataIo::GtfsProblem& n : notes)
        (void)n.format();
    return 0;
}
