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

// The largest tickets the reader accepts, as a hostile or careless plug-in asks for them: the
// largest picture, the most elements of the largest bold text, each template made of as many
// {stop} fields as one may hold, and the most QR codes of the longest value drawn; the boxes
// as large as the cover allows, spread over a few large elements (shape 0), or over all of them
// (shape 1), and QR codes in the largest boxes (shape 2).
QByteArray largestAcceptedPlugin(int shape) {
    using namespace ticket;
    const QByteArray side = QByteArray::number(kMaxPictureSide);
    QByteArray p = "fareboard-ticket 1\nPreviewWidth " + side + "\nPreviewHeight " + side + "\n";
    const QByteArray stops = QByteArray("{stop}").repeated(kMaxFieldsPerTemplate);
    const QByteArray qr = QByteArray("{stop}").repeated(kMaxFieldsPerTemplate);
    auto text = [&](int y, int height) {
        return "text 0 " + QByteArray::number(y) + " " + side + " " + QByteArray::number(height) +
               " IPAGothic " + QByteArray::number(kMaxTextPixels) + " bold left " + stops + "\n";
    };
    // Elements as large as the picture, as many as the cover allows beside the small ones.
    const int full = kMaxCoverage - 1;
    for (int i = 0; i < kMaxElements; ++i) {
        if (shape == 0)
            p += i < full ? text(0, kMaxPictureSide) : "line 0 0 1 0 1\n";
        else if (shape == 1)
            p += text((i * 5) % kMaxPictureSide, kMaxPictureSide * full / kMaxElements);
        else if (i < full)
            p += "barcode qr 0 0 " + side + " " + side + " " + qr + "\n";
        else if (i < kMaxBarcodes)
            p += "barcode qr 0 0 60 60 " + qr + "\n";
        else
            p += "line 0 0 1 0 1\n";
    }
    return p;
}

void BM_DrawLargestAcceptedTicket(benchmark::State& state) {
    QStringList problems;
    const auto plugin =
        ticket::readTicketPlugin(largestAcceptedPlugin(int(state.range(0))), &problems);
    if (!plugin) {
        state.SkipWithError(problems.value(0).toStdString().c_str());
        return;
    }
    QImage picture(plugin->info().PreviewWidth, plugin->info().PreviewHeight, QImage::Format_RGB32);
    ticket::TicketArgs args;
    // A stop name as long as a barcode value may be: the QR codes are drawn, at their largest.
    args.stopName = QString(QChar(u'W')).repeated(ticket::kMaxBarcodeChars / 16);
    args.route = 12;
    if (state.range(1))
        args.stopName = QStringLiteral("市立港町総合病院前").repeated(20);
    qint16 n = 1;
    for (auto _ : state) {
        args.ticketNo = n++;
        picture.fill(Qt::white);
        plugin->draw(picture, args);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_DrawLargestAcceptedTicket)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"shape", "longName"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}});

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
