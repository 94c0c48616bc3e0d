// Figures of the live follow on the real windows and the system clock (offscreen unless the
// caller chose a platform), with sounds, speech and previews that do nothing:
//   1. the CPU the program takes while the board stands at a stop without a follow, and while
//      it follows a feed fetched every 15 s from a server of its own on 127.0.0.1 (a new
//      snapshot every 5 s, so that each fetch brings one);
//   2. the time to decode a snapshot, and from a decoded snapshot that moves the bus on to the
//      first paint of the board's cell that shows the new stop's fare.
#include "app/LiveSession.h"
#include "app/Program.h"
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "faredata/Hy3File.h"
#include "faredata/TripMatchFile.h"
#include "options/frmOption.h"
#include "realtime/FeedGenerator.h"
#include "realtime/LoopbackHttp.h"
#include "reslib/Clock.h"
#include "ride/FarePanel.h"
#include "ride/LiveFollow.h"
#include "sound/Speech.h"
#include "sound/mdlSndAPI.h"
#include "support/FakeMessages.h"
#include "ticket/SeirikenPreview.h"
#include "widgets/K_Degit.h"

#include <QApplication>
#include <QElapsedTimer>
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

// CPU milliseconds per second of the event loop running for `seconds`, woken only by the
// program's own events and the timer that ends it.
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
    std::vector<qint64> newValuePaintUs;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && m_cell->Value() != m_last) {
            m_last = m_cell->Value();
            newValuePaintUs.push_back(clockUs());
        }
        return false;
    }

private:
    static qint64 clockUs() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
    }
    K_Degit* m_cell;
    QVariant m_last;
};

qint64 nowUs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

constexpr int kStops = 41;
const QString kTrip = QStringLiteral("T1");

// A snapshot with bus V1 of trip T1 on its way to stop `towards` (1-based), at `at`.
QByteArray busTowards(int towards, qint64 at) {
    const feedgen::Descriptor bus{kTrip, {}, QStringLiteral("20260105"), QStringLiteral("V1"), {}};
    return feedgen::Feed(at).vehicle(QStringLiteral("v1"), bus, towards, 2).bytes();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Route 10 of 41 stops without announcements, and its trip file.
    QList<DataIo::StopRecord> stops;
    DataIo::TripMatch match;
    match.tripId = kTrip;
    match.routeId = QStringLiteral("R");
    match.runs = {{kTrip, 8 * 3600}};
    for (int k = 1; k <= kStops; ++k) {
        DataIo::StopRecord r;
        r.StopName = QStringLiteral("停留所%1").arg(k);
        for (int i = 0; i < 50; ++i)
            r.Fares[size_t(i)] = qint16(100 + k * 10 + i);
        stops.append(r);
        match.stops.append({QStringLiteral("S%1").arg(k), quint32(k), false, 0, 0});
    }
    QByteArray bytes;
    if (!DataIo::writeHy3File(dir.filePath(QStringLiteral("10.hy3")), stops).ok() ||
        !DataIo::encodeTripMatch(match, bytes).ok())
        return 1;
    QFile trip(dir.filePath(QStringLiteral("10tr.csv")));
    if (!trip.open(QIODevice::WriteOnly) || trip.write(bytes) != bytes.size())
        return 1;
    trip.close();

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
    LiveFollow& follow = *program.liveFollow();
    LiveSession& live = *program.liveSession();

    // 1. CPU: the board idle, then following a feed fetched every 15 s. The server's snapshot
    // changes every 5 s (the bus stays at its stop), so every fetch decodes a new one.
    loopback::Server server;
    if (!server.listen())
        return 1;
    qint64 header =
        QDateTime(QDate(2026, 1, 5), QTime(8, 0), QTimeZone(9 * 3600)).toSecsSinceEpoch();
    server.answers["/rt"] = {200, "OK", {}, busTowards(1, header)};
    QTimer moves;
    QObject::connect(&moves, &QTimer::timeout, [&] {
        header += 5;
        server.answers["/rt"].body = busTowards(1, header);
    });
    moves.start(5000);
    constexpr int kIdleSeconds = 15, kFollowSeconds = 30, kRounds = 3;
    std::vector<double> idle, following;
    QTest::qWait(500);
    for (int r = 0; r < kRounds; ++r) {
        idle.push_back(cpuPerSecond(kIdleSeconds));
        bool began = false;
        QObject::connect(
            &live, &LiveControls::began, &app,
            [&](bool ok, const LiveFailure& why) {
                began = true;
                if (!ok)
                    std::printf("the follow did not start: %s\n",
                                qPrintable(why.kind == LiveFailure::Kind::Route ? why.route.text()
                                                                                : why.feed.text()));
            },
            Qt::SingleShotConnection);
        live.begin(server.url("/rt").toString(), 15, 1);
        (void)QTest::qWaitFor([&] { return began; }, 10000);
        const size_t fetched = server.requests.size();
        following.push_back(cpuPerSecond(kFollowSeconds));
        if (r == 0)
            std::printf("(%zu fetches in %d s)\n", server.requests.size() - fetched,
                        kFollowSeconds);
        follow.stop();
        live.end();
    }
    moves.stop();
    std::printf("CPU at a stop (ms per s; median of %d rounds)\n", kRounds);
    std::printf("  board idle, no follow (%2d s)               %7.3f\n", kIdleSeconds,
                median(idle));
    std::printf("  following, a fetch every 15 s (%2d s)      %7.3f\n", kFollowSeconds,
                median(following));

    // 2. A decoded snapshot to the board painted: the bus one stop further each time.
    PaintWatch watch(program.board().Degit[3]);
    follow.setChoice({QStringLiteral("V1"), {}});
    follow.setSpeed(1);
    if (!follow.start(1))
        return 1;
    QTest::qWait(200);
    std::vector<double> decodeUs, paintUs;
    for (int k = 2; k <= kStops; ++k) {
        const QByteArray feed = busTowards(k, header + k * 60);
        const qint64 t0 = nowUs();
        const realtime::Decoded d = realtime::decodeFeed(feed);
        const qint64 decoded = nowUs();
        if (!d.ok())
            return 1;
        const size_t before = watch.newValuePaintUs.size();
        follow.takeSnapshot(d.snapshot, (header + k * 60) * 1000);
        if (!QTest::qWaitFor([&] { return watch.newValuePaintUs.size() > before; }, 2000)) {
            std::printf("stop %d was not painted\n", k);
            continue;
        }
        decodeUs.push_back(double(decoded - t0));
        paintUs.push_back(double(watch.newValuePaintUs[before] - decoded));
    }
    if (paintUs.empty())
        return 1;
    std::sort(paintUs.begin(), paintUs.end());
    std::printf("a snapshot decoded (us, %zu snapshots): median %.0f\n", decodeUs.size(),
                median(decodeUs));
    std::printf("decoded snapshot to the board painted (ms, %zu steps)\n", paintUs.size());
    std::printf("  median %.2f  90%% %.2f  max %.2f  (one frame at 60 Hz: 16.7)\n",
                paintUs[paintUs.size() / 2] / 1000, paintUs[paintUs.size() * 9 / 10] / 1000,
                paintUs.back() / 1000);
    return 0;
}
