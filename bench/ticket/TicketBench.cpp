// The ticket preview's work at every step: one ticket drawn with a barcode; and reading the
// largest sample plug-in, as choosing it or a start with it in the settings does.
#include "ticket/TicketPlugin.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

QString largestSample() {
    const QFileInfoList files =
        QDir(QStringLiteral(TICKET_SAMPLES))
            .entryInfoList({QStringLiteral("*.4SP")}, QDir::Files, QDir::Size);
    return files.isEmpty() ? QString() : files.first().filePath();
}

void BM_DrawTicketWithBarcode(benchmark::State& state) {
    const auto plugin =
        ticket::loadTicketPlugin(QStringLiteral(TICKET_SAMPLES "/route-barcode.4SP"), nullptr);
    if (!plugin) {
        state.SkipWithError("the sample plug-in does not load");
        return;
    }
    QImage picture(plugin->info().PreviewWidth, plugin->info().PreviewHeight, QImage::Format_RGB32);
    ticket::TicketArgs args;
    args.stopName = QStringLiteral("市立港町総合病院前");
    args.date = QStringLiteral("05-06-2031");
    args.time = QStringLiteral("07:08:09");
    args.route = 12;
    qint16 n = 1;
    for (auto _ : state) {
        args.ticketNo = n++;
        picture.fill(Qt::white);
        plugin->draw(picture, args);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_DrawTicketWithBarcode)->Unit(benchmark::kMicrosecond);

void BM_LoadLargestSamplePlugin(benchmark::State& state) {
    const QString path = largestSample();
    for (auto _ : state) {
        auto plugin = ticket::loadTicketPlugin(path, nullptr);
        benchmark::DoNotOptimize(plugin.get());
    }
    state.SetLabel(QFileInfo(path).fileName().toStdString());
}
BENCHMARK(BM_LoadLargestSamplePlugin)->Unit(benchmark::kMicrosecond);

} // namespace
