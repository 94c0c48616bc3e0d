// The settings file at the exit and at start-up, on the real windows: SaveSettings (the
// controls into the records, encoding, the safe write) and LoadSettings with everything it
// applies, SetProp included. Both should stay well under one 16 ms frame.
#include "app/Program.h"
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "options/frmOption.h"
#include "sound/Speech.h"
#include "sound/mdlSndAPI.h"
#include "support/FakeMessages.h"
#include "ticket/SeirikenPreview.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// A preview that draws nothing, as a run without the preview in use.
class NoPreview : public SeirikenPreview {
public:
    QImage DrawPreview(qint16, const DataIo::RouteState&, QSize, int) override { return {}; }
};
} // namespace

namespace {

struct Windows {
    FakeMessages messages;
    explicit Windows(const QString& path)
        : program(ProgramServices{sound, speech, preview, messages}, path) {
        program.buildWindows();
    }
    void save() { program.saveSettings(); }
    void load() { program.loadSettings(); }
    SilentSoundPlayer sound;
    NoSpeech speech;
    NoPreview preview;
    Program program;
};

void BM_SaveSettings(benchmark::State& state) {
    QTemporaryDir dir;
    Windows w(dir.filePath(QStringLiteral("fareboard.in4")));
    w.program.options()->Text2[0]->setText(QStringLiteral("/home/運転士/運賃データ"));
    for (auto _ : state)
        w.save();
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

void BM_LoadSettingsWithSetProp(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fareboard.in4"));
    {
        Windows first(path);
        first.program.options()->Text2[0]->setText(QStringLiteral("/home/運転士/運賃データ"));
        first.save();
    }
    Windows w(path);
    for (auto _ : state)
        w.load();
    if (w.program.settings().loadFailed())
        state.SkipWithError("the file did not load");
}
BENCHMARK(BM_LoadSettingsWithSetProp)->Unit(benchmark::kMicrosecond);

} // namespace
