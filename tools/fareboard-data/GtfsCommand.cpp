// gtfs: the routes and trip patterns of a GTFS-JP feed, or one trip of it written as the
// board's fare data file and announcement file. Reading and conversion are the GTFS import's
// (gtfs/GtfsFeed.h, gtfs/GtfsBoard.h); the files are written by the core's encoders.
#include "Commands.h"

#include "faredata/Hy3File.h"
#include "faredata/TapeFile.h"
#include "gtfs/GtfsBoard.h"

#include <QDir>

namespace fareboard_data {

namespace {

// Files with this many records or more are announced on standard error as they are read.
constexpr qsizetype kProgressRecords = 10000;

QString clock(int seconds) {
    if (seconds < 0)
        return QStringLiteral("--:--");
    return QStringLiteral("%1:%2")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
}

void listFeed(const DataIo::GtfsFeed& feed, QTextStream& out) {
    out << QStringLiteral("%1: %2 routes, %3 trips, %4 fare rules\n")
               .arg(feed.agencyName.isEmpty() ? QStringLiteral("feed") : feed.agencyName)
               .arg(feed.routes.size())
               .arg(feed.trips.size())
               .arg(feed.fareRuleCount);
    int route = -1;
    bool unnumbered = false;
    for (const DataIo::GtfsPattern& p : DataIo::gtfsPatterns(feed)) {
        const DataIo::GtfsRoute& r = feed.routes[size_t(p.route)];
        if (p.route != route) {
            route = p.route;
            const int number = DataIo::gtfsRouteNumber(r);
            unnumbered = unnumbered || number == 0;
            out << QStringLiteral("route %1  %2  %3\n")
                       .arg(r.id, number > 0 ? QString::number(number) : QStringLiteral("-"),
                            r.longName);
        }
        out << QStringLiteral("  direction %1  to %2  first %3  %4 stops  %5 tickets  %6 trips  "
                              "--trip %7\n")
                   .arg(p.direction.isEmpty() ? QStringLiteral("-") : p.direction, p.headsign,
                        clock(p.firstDeparture))
                   .arg(p.stops)
                   .arg(p.tickets)
                   .arg(p.trips.size())
                   .arg(p.trips.first());
    }
    if (unnumbered)
        out << "Routes shown with \"-\" have no route number 1..99999 in route_short_name: "
               "give one with --route-no N.\n";
}

} // namespace

int gtfsCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    QString feedPath, tripId, routeText, outDir = QStringLiteral(".");
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](QString& into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        bool good = true;
        if (a == QLatin1String("--trip"))
            good = value(tripId);
        else if (a == QLatin1String("--route-no"))
            good = value(routeText);
        else if (a == QLatin1String("--out"))
            good = value(outDir);
        else if (a.startsWith(QLatin1String("--")) || !feedPath.isEmpty())
            good = false;
        else
            feedPath = a;
        if (!good) {
            err << "usage: fareboard-data gtfs FEED [--trip TRIP_ID [--route-no N] [--out DIR]]"
                   " (--help for more)\n";
            return 2;
        }
    }
    if (feedPath.isEmpty() || (tripId.isEmpty() && (!routeText.isEmpty() || outDir != "."))) {
        err << "usage: fareboard-data gtfs FEED [--trip TRIP_ID [--route-no N] [--out DIR]]\n";
        return 2;
    }

    DataIo::GtfsFeed feed;
    QList<DataIo::GtfsProblem> problems;
    auto progress = [&](const QString& file, qsizetype records) {
        if (records >= kProgressRecords) {
            err << feedPath << ": read " << file << ": " << records << " records\n";
            err.flush();
        }
    };
    if (!DataIo::loadGtfsFeed(feedPath, feed, problems, progress)) {
        for (const DataIo::GtfsProblem& p : problems)
            err << (p.file == feedPath ? p.format() : feedPath + QLatin1Char('/') + p.format())
                << " (error)\n";
        return 1;
    }
    for (const QString& w : feed.warnings)
        err << feedPath << '/' << w << " (warning)\n";
    if (tripId.isEmpty()) {
        listFeed(feed, out);
        return 0;
    }

    const auto trip = feed.tripIndex.constFind(tripId);
    if (trip == feed.tripIndex.constEnd()) {
        err << feedPath << ": error: no trip " << tripId << " in trips.txt\n";
        return 1;
    }
    const DataIo::GtfsRoute& route = feed.routes[size_t(feed.trips[size_t(*trip)].route)];
    int routeNo = 0;
    if (routeText.isEmpty()) {
        routeNo = DataIo::gtfsRouteNumber(route);
        if (routeNo == 0) {
            err << feedPath << ": error: route " << route.id << " has no route_short_name that "
                << "is a route number 1.." << DataIo::kMaxRouteNumber << " (\"" << route.shortName
                << "\"); give one with --route-no N\n";
            return 1;
        }
    } else {
        bool ok = false;
        routeNo = routeText.toInt(&ok);
        if (!ok || routeNo < 1 || routeNo > DataIo::kMaxRouteNumber || routeText.size() > 5) {
            err << "error: --route-no " << routeText << ": the console keys route numbers 1.."
                << DataIo::kMaxRouteNumber << '\n';
            return 2;
        }
    }

    DataIo::GtfsBoard board;
    QString error;
    if (!DataIo::gtfsTripBoard(feed, *trip, board, error)) {
        err << feedPath << ": error: " << error << '\n';
        return 1;
    }
    QByteArray hy3, tape;
    const DataIo::Hy3WriteResult h = DataIo::encodeHy3(board.stops, hy3);
    const DataIo::TapeWriteResult t = DataIo::encodeTape(board.tape, tape);
    if (!h.ok() || !t.ok()) {
        // The conversion leaves only code page 932 names within the limits: a second guard.
        err << feedPath << ": error: trip " << tripId << " cannot be written (stop "
            << (h.ok() ? t.record : h.record) << ")\n";
        return 1;
    }
    for (const QString& w : board.warnings)
        err << "warning: " << w << '\n';
    for (const DataIo::GtfsGap& g : board.gaps)
        err << QStringLiteral("warning: trip %1: stop %2 (%3), ticket %4: no fare rule from "
                              "zone %5 to zone %6; the cell is left blank\n")
                   .arg(tripId)
                   .arg(g.stop)
                   .arg(board.stops[g.stop - 1].StopName)
                   .arg(g.ticket)
                   .arg(g.fromZone.isEmpty() ? QStringLiteral("(none)") : g.fromZone,
                        g.toZone.isEmpty() ? QStringLiteral("(none)") : g.toZone);
    const QDir dir(outDir);
    if (!dir.exists()) {
        err << outDir << ": error: no such folder\n";
        return 1;
    }
    const QString hy3Path = dir.filePath(QStringLiteral("%1.hy3").arg(routeNo));
    const QString tapePath = dir.filePath(QStringLiteral("%1tp.csv").arg(routeNo));
    if (!writeOutput(hy3Path, hy3, err) || !writeOutput(tapePath, tape, err))
        return 1;
    out << QStringLiteral("%1: %2 stops, %3 tickets, %4 gaps\n%5: %6 announcements\n")
               .arg(hy3Path)
               .arg(board.stops.size())
               .arg(board.tickets)
               .arg(board.gaps.size())
               .arg(tapePath)
               .arg(board.tape.size());
    return 0;
}

} // namespace fareboard_data
