// Reset's file part: reading a route's fare data file and filling the fare table, without
// the lamp test wait.
#include "faredata/Hy3File.h"
#include "faredata/RouteEntry.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace DataIo;

namespace {

// FAREDATA_BUILT must be defined as a string literal by the build, since QStringLiteral accepts
// nothing else.
const QString kBuilt = QStringLiteral(FAREDATA_BUILT);

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The largest sample route (01150, 60 stops), read and stored as Reset does.
void BM_LoadLargestSampleRoute(benchmark::State& state) {
    // Kept outside the loop, so each pass refills the same table and its construction is not
    // timed.
    RouteState route;
    for (auto _ : state) {
        const RouteLoadResult r = loadRoute(route, kBuilt, QStringLiteral("01150"), 1);
        // SkipWithError only marks the run as failed, so the break is needed to leave the loop.
        if (!r.ok()) {
            state.SkipWithError("sample route 1150.hy3 not built");
            break;
        }
        benchmark::DoNotOptimize(route.FareTable.row(60).Fare(59));
    }
}
BENCHMARK(BM_LoadLargestSampleRoute)->Unit(benchmark::kMicrosecond);

void BM_ParseLargestSampleRoute(benchmark::State& state) {
    // Read once before the loop, so the timing covers parsing alone and no disk access.
    const QByteArray bytes = readAll(kBuilt + QStringLiteral("/1150.hy3"));
    for (auto _ : state) {
        const Hy3Data d = parseHy3(bytes);
        benchmark::DoNotOptimize(d.stops.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ParseLargestSampleRoute)->Unit(benchmark::kMicrosecond);

void BM_StoreLargestSampleRoute(benchmark::State& state) {
    // Reading and parsing happen once here, which leaves only storeRoute in the timed loop.
    const QList<StopRecord> stops = parseHy3(readAll(kBuilt + QStringLiteral("/1150.hy3"))).stops;
    RouteState route;
    for (auto _ : state) {
        storeRoute(route, stops, 1);
        benchmark::DoNotOptimize(route.FareTable.row(1).TicketNo);
    }
}
BENCHMARK(BM_StoreLargestSampleRoute)->Unit(benchmark::kMicrosecond);

// The most the table holds: 301 stops with 15-character names and every fare set.
void BM_LoadFullTableRoute(benchmark::State& state) {
    QTemporaryDir dir;
    QList<StopRecord> stops;
    for (int k = 1; k <= kRowCount; ++k) {
        StopRecord rec;
        // Twelve fixed characters plus the stop number padded to three digits make the 15: stop 7
        // ends in 007.
        rec.StopName = QStringLiteral("湯の沢スキー場第２駐車場%1").arg(k, 3, 10, QLatin1Char('0'));
        rec.TicketNo = qint16(k);
        // Fares run from 170 to 1160 and none is zero: k = 1, i = 0 gives 170 + 10 * 1 = 180.
        for (int i = 0; i < kFareColumns; ++i)
            rec.Fares[i] = qint16(170 + 10 * ((k + i) % 100));
        stops.append(rec);
    }
    if (!writeHy3File(dir.filePath(QStringLiteral("301.hy3")), stops).ok()) {
        state.SkipWithError("cannot write the test file");
        return;
    }
    RouteState route;
    for (auto _ : state) {
        // The five-digit route number finds 301.hy3, the file name carrying no leading zeros.
        const RouteLoadResult r = loadRoute(route, dir.path(), QStringLiteral("00301"), 1);
        benchmark::DoNotOptimize(r.refusal);
    }
}
BENCHMARK(BM_LoadFullTableRoute)->Unit(benchmark::kMicrosecond);

} // namespace
