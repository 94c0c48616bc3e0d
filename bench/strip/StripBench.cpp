// Time of SetChimei and the first render of the viewport, for names of 1, 8, 20 and 40 cells,
// with and without the prefix, in the outline font and in the 18-dot LED font, and for the
// longest name a fare data file can hold.
#include "StripNames.h"
#include "widgets/ChimeiCtl_DX.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_SetChimei(benchmark::State& state) {
    ChimeiCtl_DX w;
    w.setTsugiwaMode(qint16(state.range(1)));
    w.setFontMode(qint16(state.range(2)));
    const QString a = nameOf(int(state.range(0)));
    const QString b = a.mid(1) + a.left(1); // a different name each time, same length
    bool flip = false;
    for (auto _ : state) {
        w.SetChimei(flip ? a : b);
        flip = !flip;
        benchmark::DoNotOptimize(w.viewportImage().constBits());
    }
    w.SetChimei(QString());
    state.SetLabel(QStringLiteral("%1, %2")
                       .arg(w.TsugiwaMode() ? "prefix" : "no prefix",
                            w.FontMode() == 5 ? "18-dot font" : "outline font")
                       .toStdString());
}

// The longest name a fare data file can hold: 65534 bytes, 32767 full-width cells.
void BM_SetChimeiLongestName(benchmark::State& state) {
    ChimeiCtl_DX w;
    const QString name = nameOf(32767);
    for (auto _ : state) {
        w.SetChimei(name);
        benchmark::DoNotOptimize(w.viewportImage().constBits());
    }
    w.SetChimei(QString());
}

} // namespace

BENCHMARK(BM_SetChimei)
    ->ArgsProduct({{1, 8, 20, 40}, {0, 2}, {0, 5}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetChimeiLongestName)->Iterations(3)->Unit(benchmark::kMillisecond);
