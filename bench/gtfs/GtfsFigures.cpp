// Figures of the GTFS-JP import: the Donan feed (63,745 fare rules, 541 trips) read, and
// every trip turned into its fare data file, announcement file and timetable and written, as
// fareboard-data gtfs does. Prints the time of each part and the peak memory
// of the process (aims: under 2 seconds and 200 MB), and the time of the lenient reading the
// data tool does by default beside the strict one. Usage: bench_gtfs [FEED] [ROUNDS].
#include "faredata/Hy3File.h"
#include "faredata/TapeFile.h"
#include "gtfs/GtfsBoard.h"
#include "gtfs/GtfsFeed.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace DataIo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString feedPath = args.value(1, QStringLiteral(GTFS_DONAN_FEED));
    const int rounds = std::max(1, args.value(2, QStringLiteral("5")).toInt());
    QTemporaryDir out;

    double best = 1e9, bestRead = 0, bestConvert = 0, bestWrite = 0;
    qsizetype trips = 0, gaps = 0, rules = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        GtfsFeed feed;
        QList<GtfsProblem> problems;
        if (!loadGtfsFeed(feedPath, feed, problems)) {
            for (const GtfsProblem& p : problems)
                std::fprintf(stderr, "%s\n", qPrintable(p.format()));
            return 1;
        }
        const double read = double(timer.nsecsElapsed()) / 1e9;
        gaps = 0;
        struct Files {
            QByteArray hy3, tape, timetable;
        };
        std::vector<Files> files(feed.trips.size());
        for (size_t t = 0; t < feed.trips.size(); ++t) {
            GtfsBoard board;
            QString error;
            if (!gtfsTripBoard(feed, int(t), board, error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            gaps += board.gaps.size();
            if (!encodeHy3(board.stops, files[t].hy3).ok() ||
                !encodeTape(board.tape, files[t].tape).ok() ||
                !encodeTimetable(board.times, files[t].timetable).ok())
                return 1;
        }
        const double converted = double(timer.nsecsElapsed()) / 1e9;
        // Written as the command writes them: a temporary file renamed into place.
        for (size_t t = 0; t < files.size(); ++t) {
            for (const auto& [name, bytes] :
                 {std::pair{QStringLiteral("%1.hy3").arg(t + 1), files[t].hy3},
                  std::pair{QStringLiteral("%1tp.csv").arg(t + 1), files[t].tape},
                  std::pair{QStringLiteral("%1tt.csv").arg(t + 1), files[t].timetable}}) {
                QSaveFile f(out.filePath(name));
                if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
                    return 1;
            }
        }
        const double total = double(timer.nsecsElapsed()) / 1e9;
        trips = qsizetype(feed.trips.size());
        rules = feed.fareRuleCount;
        if (total < best) {
            best = total;
            bestRead = read;
            bestConvert = converted - read;
            bestWrite = total - converted;
        }
    }
    // The same feed read leniently: the header matched loosely, each line looked at for
    // blanks and carriage returns, the zones checked.
    double bestLenient = 1e9;
    qsizetype faults = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        GtfsFeed feed;
        QList<GtfsProblem> problems;
        GtfsLoadOptions options;
        options.lenient = true;
        if (!loadGtfsFeed(feedPath, feed, problems, {}, options))
            return 1;
        bestLenient = std::min(bestLenient, double(timer.nsecsElapsed()) / 1e9);
        faults = feed.faults.size();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("feed: %s\n", qPrintable(feedPath));
    std::printf("%lld fare rules, %lld trips, %lld gaps\n", (long long)rules, (long long)trips,
                (long long)gaps);
    std::printf("best of %d rounds: read the feed %.3f s, convert every trip and encode its three "
                "files %.3f s, write the %lld files %.3f s\n",
                rounds, bestRead, bestConvert, (long long)(3 * trips), bestWrite);
    std::printf("read and convert: %.3f s (aim: under 2 s); with the writing: %.3f s\n",
                bestRead + bestConvert, best);
    std::printf("read leniently: %.3f s (strictly: %.3f s), %lld faults\n", bestLenient, bestRead,
                (long long)faults);
    std::printf("peak memory (maximum resident set): %.1f MB (aim: under 200 MB)\n",
                double(usage.ru_maxrss) / 1024.0);
    return 0;
}
