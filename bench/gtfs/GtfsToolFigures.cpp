// Figures of `fareboard-data gtfs` as a user runs it: one `--trip` run (median wall time of
// RUNS runs, and the peak memory of the largest run), every trip of the feed converted one
// process at a time, and the same trips converted by one process given every `--trip`
// (skipped when the tool refuses several). Usage: bench_gtfs_tool [TOOL] [FEED] [RUNS]; TOOL
// may be an older build of the tool, to compare. The outputs go to temporary folders under
// TMPDIR: set it to a folder on tmpfs or on a disk to measure either.
#include "gtfs/GtfsFeed.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

using namespace DataIo;

namespace {

// Runs the tool; the exit status, or -1 when it did not run to its end.
int runTool(const QString& tool, const QStringList& args, double* seconds) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    p.start(tool, args);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (seconds)
        *seconds = double(timer.nsecsElapsed()) / 1e9;
    return p.exitCode();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString tool = args.value(1, QStringLiteral(FAREBOARD_DATA_TOOL));
    const QString feedPath = args.value(2, QStringLiteral(GTFS_DONAN_FEED));
    const int runs = std::max(1, args.value(3, QStringLiteral("11")).toInt());
    const QString trip = QStringLiteral("109210_weekday_1");
    QTemporaryDir out;

    GtfsFeed feed;
    QList<GtfsProblem> problems;
    if (!loadGtfsFeed(feedPath, feed, problems)) {
        for (const GtfsProblem& p : problems)
            std::fprintf(stderr, "%s\n", qPrintable(p.format()));
        return 1;
    }
    std::printf("tool: %s\nfeed: %s (%lld trips, %lld fare rules)\n", qPrintable(tool),
                qPrintable(feedPath), (long long)feed.trips.size(), (long long)feed.fareRuleCount);

    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        double s = 0;
        if (runTool(tool,
                    {QStringLiteral("gtfs"), feedPath, QStringLiteral("--trip"), trip,
                     QStringLiteral("--route-no"), QStringLiteral("109"), QStringLiteral("--out"),
                     out.path()},
                    &s) != 0) {
            std::fprintf(stderr, "the tool failed on trip %s\n", qPrintable(trip));
            return 1;
        }
        times.push_back(s);
    }
    std::sort(times.begin(), times.end());
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    std::printf("one --trip %s: median of %d runs %.3f s (fastest %.3f s); peak memory %.1f MB\n",
                qPrintable(trip), runs, times[times.size() / 2], times.front(),
                double(children.ru_maxrss) / 1024.0);

    // Each trip gets a route number of its own, so that no file is written twice, and each
    // way of converting them its own folder, so that no run finds another's route there.
    QTemporaryDir apart, together;
    QStringList all{QStringLiteral("gtfs"), feedPath, QStringLiteral("--out"), together.path()};
    double each = 0;
    for (size_t t = 0; t < feed.trips.size(); ++t) {
        const QStringList tripArgs{QStringLiteral("--trip"), feed.trips[t].id,
                                   QStringLiteral("--route-no"), QString::number(t + 1)};
        all << tripArgs;
        double s = 0;
        if (runTool(tool,
                    QStringList{QStringLiteral("gtfs"), feedPath, QStringLiteral("--out"),
                                apart.path()} +
                        tripArgs,
                    &s) != 0) {
            std::fprintf(stderr, "the tool failed on trip %s\n", qPrintable(feed.trips[t].id));
            return 1;
        }
        each += s;
    }
    std::printf("every trip, one process each: %.2f s for %lld trips\n", each,
                (long long)feed.trips.size());
    // An older tool takes only the last --trip: the files written tell.
    double once = 0;
    const int status = runTool(tool, all, &once);
    const qsizetype written =
        QDir(together.path()).entryList({QStringLiteral("*.hy3")}, QDir::Files).size();
    if (status != 0)
        std::printf("every trip in one process: the tool refused (status %d)\n", status);
    else
        std::printf("every trip in one process: %.2f s, %lld of %lld trips written\n", once,
                    (long long)written, (long long)feed.trips.size());
    return 0;
}
