// Figures of the replay on the real windows and the system clock (offscreen unless the caller
// chose a platform), with sounds, speech and previews that do nothing:
//   1. the CPU the program takes while the board stands at a stop, without a replay and with
//      a replay waiting for a departure an hour away (and with its window open too);
//   2. the delay from the time a step is scheduled for to the first paint of the board's
//      cell that shows the new stop's fare, over a trip of many short gaps at 20x.
#include "app/Program.h"
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "faredata/Hy3File.h"
#include "faredata/TimetableFile.h"
#include "options/frmOption.h"
#include "replay/frmReplay.h"
#include "reslib/Clock.h"
#include "ride/FarePanel.h"
#include "ride/Replay.h"
#include "sound/Speech.h"
#include "sound/mdlSndAPI.h"
#include "support/FakeMessages.h"
#include "ticket/SeirikenPreview.h"
#include "widgets/K_Degit.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

class NoPreview : public SeirikenPreview {
public:
    QImage DrawPreview(qint16, const DataIo::RouteState&, QSize, int) override { return {}; }
};

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// CPU milliseconds per second of the event loop running for `seconds`. The loop wakes only
// for the program's own events and the one timer that ends it (QTest::qWait would wake it every
// 10 ms, and measure its own polling).
double cpuPerSecond(int seconds) {
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    const double before = cpuMs();
    loop.exec();
    return (cpuMs() - before) / seconds;
}

// Stamps each paint of a fare cell that shows a value it did not show at its paint before.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(K_Degit* cell) : m_cell(cell) { cell->installEventFilter(this); }
    std::vector<qint64> newValuePaintMs;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            const QVariant v = m_cell->Value();
            if (v != m_last) {
                m_last = v;
                newValuePaintMs.push_back(appClock().monotonicMs());
            }
        }
        return false;
    }

private:
    K_Degit* m_cell;
    QVariant m_last;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    constexpr int kStops = 41;
    constexpr int kGapS = 5; // 250 ms at 20x
    constexpr int kSpeed = 20;
    QList<DataIo::StopRecord> stops;
    QList<DataIo::TimetableStop> times;
    for (int k = 1; k <= kStops; ++k) {
        DataIo::StopRecord r;
        r.StopName = QStringLiteral("停留所%1").arg(k);
        for (int i = 0; i < 50; ++i)
            r.Fares[size_t(i)] = qint16(100 + k * 10 + i);
        stops.append(r);
        const int t = 8 * 3600 + (k - 1) * kGapS;
        times.append({k == 1 ? DataIo::kNoTime : t, k == kStops ? DataIo::kNoTime : t});
    }
    if (!DataIo::writeHy3File(dir.filePath(QStringLiteral("10.hy3")), stops).ok())
        return 1;
    QByteArray bytes;
    if (!DataIo::encodeTimetable(times, bytes).ok())
        return 1;
    QFile tt(dir.filePath(QStringLiteral("10tt.csv")));
    if (!tt.open(QIODevice::WriteOnly) || tt.write(bytes) != bytes.size())
        return 1;
    tt.close();

    SilentSoundPlayer sound;
    NoSpeech speech;
    NoPreview preview;
    FakeMessages messages;
    Program program(ProgramServices{sound, speech, preview, messages});
    program.buildWindows();
    program.options()->Text2[0]->setText(dir.path());
    program.board().show();
    program.console()->show();
    (void)QTest::qWaitForWindowExposed(&program.board());
    program.console()->keyOnTenKey(QStringLiteral("10"), QStringLiteral("1"));
    Replay& replay = *program.replay();

    // 1. CPU at a stop: the three cases in turn, five rounds, medians.
    const int seconds = 2;
    const int rounds = 5;
    std::vector<double> idle, waiting, withWindow;
    replay.setLeadSeconds(3600);
    QTest::qWait(1000);
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    for (int r = 0; r < rounds; ++r) {
        idle.push_back(cpuPerSecond(seconds));
        replay.start(1);
        waiting.push_back(cpuPerSecond(seconds));
        program.openReplayWindow();
        withWindow.push_back(cpuPerSecond(seconds));
        program.replayWindow()->hide();
        replay.stop();
    }
    std::printf("CPU at a stop (ms per s; median of %d rounds of %d s)\n", rounds, seconds);
    std::printf("  board without a replay              %7.3f\n", median(idle));
    std::printf("  replay waiting for its departure    %7.3f\n", median(waiting));
    std::printf("  the same with 自動運行 open          %7.3f\n", median(withWindow));

    // 2. Delay from a step's scheduled time to the board's cell painted.
    PaintWatch watch(program.board().Degit[3]);
    QTest::qWait(100);
    std::vector<qint64> scheduledMs;
    QObject::connect(&replay, &Replay::changed, [&] {
        const RideStatus s = replay.status();
        if (s.nextStepAtMs >= 0 && (scheduledMs.empty() || scheduledMs.back() != s.nextStepAtMs))
            scheduledMs.push_back(s.nextStepAtMs);
    });
    replay.setLeadSeconds(1);
    replay.setSpeed(kSpeed);
    const size_t paintsBefore = watch.newValuePaintMs.size();
    replay.start(1);
    (void)QTest::qWaitFor([&] { return replay.status().phase == RidePhase::Finished; }, 60000);
    QTest::qWait(300);
    // Step n was scheduled at scheduledMs[n] and painted at the n-th new value's paint.
    std::vector<qint64> delays;
    const std::vector<qint64> painted(watch.newValuePaintMs.begin() + qsizetype(paintsBefore),
                                      watch.newValuePaintMs.end());
    for (size_t n = 0; n < std::min(painted.size(), scheduledMs.size()); ++n)
        delays.push_back(painted[n] - scheduledMs[n]);
    if (painted.size() != kStops - 1 || scheduledMs.size() != kStops - 1)
        std::printf("(%zu steps scheduled, %zu painted, of %d)\n", scheduledMs.size(),
                    painted.size(), kStops - 1);
    std::sort(delays.begin(), delays.end());
    if (delays.empty()) {
        std::printf("no step was painted\n");
        return 1;
    }
    std::printf("step scheduled to the board painted (ms, %zu steps at %dx)\n", delays.size(),
                kSpeed);
    std::printf("  median %lld  90%% %lld  max %lld  (one frame at 60 Hz: 16.7)\n",
                static_cast<long long>(delays[delays.size() / 2]),
                static_cast<long long>(delays[delays.size() * 9 / 10]),
                static_cast<long long>(delays.back()));
    return 0;
}
