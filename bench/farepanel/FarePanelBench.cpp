// Reset of a route (without the three-second lamp test wait) and one DispData of a stop whose
// name scrolls, on the real windows.
#include "app/Program.h"
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "faredata/DataIo.h"
#include "faredata/Hy3File.h"
#include "options/frmOption.h"
#include "reslib/Clock.h"
#include "ride/FarePanel.h"
#include "sound/Speech.h"
#include "sound/mdlSndAPI.h"
#include "support/FakeMessages.h"
#include "ticket/SeirikenPreview.h"
#include "widgets/ChimeiCtl_DX.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {
// A preview that draws nothing, as a run without the preview in use.
class NoPreview : public SeirikenPreview {
public:
    QImage DrawPreview(qint16, const DataIo::RouteState&, QSize, int) override { return {}; }
};
} // namespace

namespace {

// The real windows, with sounds and previews that do nothing and a clock that does not wait.
struct Windows {
    FakeMessages messages;
    Windows() {
        setAppClock(&clock);
        program = std::make_unique<Program>(ProgramServices{sound, speech, preview, messages});
        program->buildWindows();
        board = &program->board();
        options = program->options();
        console = program->console();
        panel = program->farePanel();
    }
    ~Windows() {
        program.reset();
        setAppClock(nullptr);
    }
    SteppedClock clock;
    SilentSoundPlayer sound;
    NoSpeech speech;
    NoPreview preview;
    std::unique_ptr<Program> program;
    Form1* board = nullptr;
    frmOption* options = nullptr;
    frmCtl* console = nullptr;
    FarePanel* panel = nullptr;
};

QString longName(int cells, int shift) {
    static const QString pool = QStringLiteral("県庁前市民会館入口中央病院北駅南通東西公園");
    QString s;
    for (int i = 0; i < cells; ++i)
        s += pool.at((i + shift) % pool.size());
    return s;
}

QList<DataIo::StopRecord> stops(int count, int nameCells) {
    QList<DataIo::StopRecord> list;
    for (int k = 1; k <= count; ++k) {
        DataIo::StopRecord rec;
        rec.StopName = longName(nameCells, k);
        rec.TicketNo = qint16(k);
        for (int i = 0; i < DataIo::kFareColumns; ++i)
            rec.Fares[size_t(i)] = qint16(10 * k + i);
        list.append(rec);
    }
    return list;
}

void runReset(benchmark::State& state, const QString& folder, const QString& route) {
    Windows w;
    w.options->Text2[0]->setText(folder);
    w.console->Label2[0]->setText(route);
    w.console->Label2[2]->setText(QStringLiteral("1"));
    for (auto _ : state) {
        w.panel->Reset(w.console->entry(1), w.console->rideInputs());
        benchmark::DoNotOptimize(w.panel->route().StopCount);
    }
    if (w.panel->route().StopCount <= 1)
        state.SkipWithError("the route did not load");
    state.counters["stops"] = w.panel->route().StopCount;
    w.board->ChimeiCtl->SetChimei(QString());
}

// The largest of the sample routes the build generates.
void BM_ResetSampleRoute(benchmark::State& state) {
    runReset(state, QStringLiteral(FAREDATA_BUILT), QStringLiteral("1150"));
}

// A full table: 301 stops with names of 20 full-width characters.
void BM_ResetFullTable(benchmark::State& state) {
    QTemporaryDir dir;
    if (!DataIo::writeHy3File(dir.filePath(QStringLiteral("301.hy3")), stops(301, 20)).ok()) {
        state.SkipWithError("cannot write the route");
        return;
    }
    runReset(state, dir.path(), QStringLiteral("301"));
}

// One DispData of a stop whose name of `range(0)` cells scrolls; two such stops alternate so
// that every call lays out a new name.
void BM_DispDataLongName(benchmark::State& state) {
    QTemporaryDir dir;
    if (!DataIo::writeHy3File(dir.filePath(QStringLiteral("2.hy3")), stops(3, int(state.range(0))))
             .ok()) {
        state.SkipWithError("cannot write the route");
        return;
    }
    Windows w;
    w.options->Text2[0]->setText(dir.path());
    w.console->Label2[0]->setText(QStringLiteral("2"));
    w.console->Label2[2]->setText(QStringLiteral("1"));
    w.panel->Reset(w.console->entry(1), w.console->rideInputs());
    qint16 n = 2;
    for (auto _ : state) {
        w.panel->DispData(n, w.console->rideInputs());
        n = n == 2 ? 3 : 2;
        benchmark::DoNotOptimize(w.board->ChimeiCtl->strip().constBits());
    }
    if (!w.board->ChimeiCtl->isScrolling())
        state.SkipWithError("the name does not scroll");
    w.board->ChimeiCtl->SetChimei(QString());
}

} // namespace

BENCHMARK(BM_ResetSampleRoute)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResetFullTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DispDataLongName)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);
