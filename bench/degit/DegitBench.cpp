// Redrawing the board's fifty fare cells: the lamp test frame (every segment of every cell lit)
// and a step that writes a new fare into every cell. Reported per cell.
#include "widgets/K_Degit.h"

#include <QApplication>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kCells = 50;

struct Board {
    QWidget window;
    std::array<K_Degit*, kCells> cells{};
    Board() {
        for (int n = 0; n < kCells; ++n) {
            auto* cell = new K_Degit(&window);
            cell->setDegitStyle(1);
            cell->move(40 + (n % 10) * 57, 124 + (n / 10) * 41);
            cell->setValue(qint16(0));
            cells[size_t(n)] = cell;
        }
    }
};

void perCell(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kCells);
    state.counters["per_cell"] = benchmark::Counter(
        kCells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LampTestFrame(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        for (K_Degit* cell : board.cells)
            cell->ResetDegit(true);
        benchmark::DoNotOptimize(board.cells[0]->face().constBits());
    }
    perCell(state);
}
BENCHMARK(BM_LampTestFrame);

void BM_FareStep(benchmark::State& state) {
    Board board;
    int step = 0;
    for (auto _ : state) {
        for (int n = 0; n < kCells; ++n)
            board.cells[size_t(n)]->setValue(qint16(160 + 10 * ((n + step) % 40)));
        ++step;
        benchmark::DoNotOptimize(board.cells[0]->face().constBits());
    }
    perCell(state);
}
BENCHMARK(BM_FareStep);

} // namespace
