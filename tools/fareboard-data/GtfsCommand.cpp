// gtfs: the routes and trip patterns of a GTFS-JP feed, or one trip of it written as the
// board's fare data file and announcement file. Reading and conversion are the GTFS import's
// (gtfs/GtfsFeed.h, gtfs/GtfsBoard.h); the files are written by the core's encoders.
#include "Commands.h"

#include "faredata/EnglishFile.h"
#include "faredata/Hy3File.h"
#include "faredata/TapeFile.h"
#include "faredata/TimetableFile.h"
#include "faredata/TripMatchFile.h"
#include "gtfs/GtfsBoard.h"
#include "gtfs/GtfsTripMatch.h"
#include "reslib/FileNameBytes.h"
#include "reslib/OrdinaryFile.h"
#include "reslib/ProgramData.h"
#include "reslib/SafeFile.h"
#include "sound/SpeechReading.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <memory>
#include <vector>

namespace fareboard_data {

namespace {

// Files with this many records or more are announced on standard error as they are read.
constexpr qsizetype kProgressRecords = 10000;

// The exit status of a run that converted (or listed) a feed with warnings.
constexpr int kWarningsStatus = 3;

// The most faults of one file listed one by one; the rest are counted.
constexpr qsizetype kFaultsShown = 20;

// The faults of the feed, grouped by file in the order the files were read, each file's by
// line: a line with the file's count, then each fault.
void listFaults(const DataIo::GtfsFeed& feed, const QString& feedPath, QTextStream& err) {
    QStringList files;
    QHash<QString, QList<DataIo::GtfsProblem>> byFile;
    for (const DataIo::GtfsProblem& p : feed.faults) {
        if (!byFile.contains(p.file))
            files << p.file;
        byFile[p.file] << p;
    }
    for (const QString& file : files) {
        QList<DataIo::GtfsProblem>& faults = byFile[file];
        std::stable_sort(faults.begin(), faults.end(),
                         [](const auto& a, const auto& b) { return a.line < b.line; });
        err << feedPath << '/' << file << ": " << faults.size()
            << (faults.size() == 1 ? " fault" : " faults") << " (warning)\n";
        for (qsizetype i = 0; i < std::min(faults.size(), kFaultsShown); ++i)
            err << "  " << feedPath << '/' << faults[i].format() << " (warning)\n";
        if (faults.size() > kFaultsShown)
            err << "  " << feedPath << '/' << file << ": " << faults.size() - kFaultsShown
                << " more (warning)\n";
    }
}

// Formats seconds as hours and minutes, dropping odd seconds. Hours are not wrapped at 24, because
// GTFS times run on past midnight within a service day: 91800 gives 25:30. A negative value stands
// for no time.
QString clock(int seconds) {
    if (seconds < 0)
        return QStringLiteral("--:--");
    return QStringLiteral("%1:%2")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
}

// The speech's reading (MeCab's) of the names the feed gives no reading, opened at its first
// use: a feed that reads every name needs no dictionary.
class SpeechNameReader {
public:
    QString read(const QString& name) {
        if (!m_tried) {
            m_tried = true;
            m_reader = SpeechReader::open(SpeechReader::systemDicDir(),
                                          SpeechReader::builtUserDic(), &m_why);
        }
        return m_reader ? toKatakana(m_reader->read(name)) : QString();
    }
    // Why names were not read, once the dictionary was needed and did not load.
    QString problem() const { return m_tried && !m_reader ? m_why : QString(); }
    DataIo::GtfsNameReader function() {
        return [this](const QString& name) { return read(name); };
    }

private:
    bool m_tried = false;
    std::unique_ptr<SpeechReader> m_reader;
    QString m_why;
};

QString englishCounts(const DataIo::GtfsEnglishCounts& c) {
    return QStringLiteral("%1 from the feed, %2 romanised, %3 without one")
        .arg(c.feed)
        .arg(c.romanised)
        .arg(c.none);
}

void listFeed(const DataIo::GtfsFeed& feed, SpeechNameReader& reader, QTextStream& out) {
    out << QStringLiteral("%1: %2 routes, %3 trips, %4 fare rules\n")
               .arg(feed.agencyName.isEmpty() ? QStringLiteral("feed") : feed.agencyName)
               .arg(feed.routes.size())
               .arg(feed.trips.size())
               .arg(feed.fareRuleCount);
    DataIo::GtfsEnglishCounts counts;
    const DataIo::GtfsNameReader read = reader.function();
    for (int k = 0; k < int(feed.stops.size()); ++k)
        counts.add(DataIo::gtfsEnglishName(feed, k, read).source);
    out << QStringLiteral("English names of the %1 stops: %2\n")
               .arg(feed.stops.size())
               .arg(englishCounts(counts));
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
    // Trips that lost a stop time are in no pattern: named here, the first few.
    QStringList lost;
    for (const DataIo::GtfsTrip& t : feed.trips)
        if (!t.lost.isEmpty())
            lost << t.id;
    if (!lost.isEmpty())
        out << lost.size()
            << (lost.size() == 1 ? " trip lost a stop time" : " trips lost stop times")
            << " to the feed's faults and cannot be converted: "
            << lost.first(std::min<qsizetype>(lost.size(), 5)).join(QLatin1String(", "))
            << (lost.size() > 5 ? ", ...\n" : "\n");
}

// One `--trip ID [--route-no N]` of the command line.
struct TripJob {
    QString tripId;
    QString routeText; // empty: the route number route_short_name gives
};

constexpr const char* kUsage = "usage: fareboard-data gtfs FEED [--trip TRIP_ID [--route-no N]]... "
                               "[--out DIR] [--force] [--strict]";

// The trip's files, converted and encoded but not yet written.
struct Converted {
    QString tripId;
    int routeNo = 0;
    DataIo::GtfsBoard board;
    DataIo::TripMatch match;
    DataIo::RouteEnglish english;
    DataIo::GtfsEnglishCounts englishCounts;
    QByteArray hy3, tape, timetable, tripMatch, englishBytes;
    QString hy3Path, tapePath, timetablePath, tripMatchPath, englishPath;
    bool timed() const { return !board.times.isEmpty(); }
};

// The largest file compared with what an import would write: more than any route's file.
constexpr qint64 kMaxComparedBytes = DataIo::kMaxUsedBytes;

// `text` cut to at most `size` characters, for a message.
QString shortened(const QString& text, qsizetype size = 24) {
    return text.size() <= size ? text : text.left(size - 1) + QChar(0x2026);
}

QString stopRange(const QList<DataIo::StopRecord>& stops) {
    if (stops.isEmpty())
        return QStringLiteral("no stops");
    return QStringLiteral("%1 stops, %2 to %3")
        .arg(stops.size())
        .arg(shortened(stops.first().StopName), shortened(stops.last().StopName));
}

bool sameStopNames(const QList<DataIo::StopRecord>& a, const QList<DataIo::StopRecord>& b) {
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const auto& x, const auto& y) { return x.StopName == y.StopName; });
}

// What the route file `bytes` at `path` holds, in a few words that tell one route from another;
// `c` is what the import would write there.
QString describeRouteFile(const QString& path, const QByteArray& bytes, const Converted& c) {
    if (path.endsWith(QLatin1String(".hy3"))) {
        const DataIo::Hy3Data d = DataIo::parseHy3(bytes);
        if (!d.ok())
            return QStringLiteral("a file that does not read as fare data");
        return QStringLiteral("the fare data of ") + stopRange(d.stops) +
               (sameStopNames(d.stops, c.board.stops)
                    ? QStringLiteral(" (the trip's stops, with other tickets or fares)")
                    : QString());
    }
    if (path.endsWith(QLatin1String("tr.csv"))) {
        const DataIo::TripMatchData d = DataIo::parseTripMatch(bytes);
        if (!d.ok())
            return QStringLiteral("a file that does not read as a trip file");
        return QStringLiteral("the stops of trip %1, %2 stops")
            .arg(shortened(d.match.tripId))
            .arg(d.match.stops.size());
    }
    if (path.endsWith(QLatin1String("en.csv"))) {
        const DataIo::EnglishData d = DataIo::parseEnglish(bytes);
        if (!d.ok())
            return QStringLiteral("a file that does not read as English names");
        return QStringLiteral("the English names of %1 stops, %2 to %3")
            .arg(d.english.names.size())
            .arg(shortened(d.english.names.first()), shortened(d.english.names.last()));
    }
    if (path.endsWith(QLatin1String("tt.csv"))) {
        const DataIo::TimetableData d = DataIo::parseTimetable(bytes);
        if (!d.ok() || d.stops.isEmpty())
            return QStringLiteral("a file that does not read as a timetable");
        return QStringLiteral("the times of %1 stops, %2 to %3")
            .arg(d.stops.size())
            .arg(DataIo::formatTimetableTime(d.stops.first().departure),
                 DataIo::formatTimetableTime(d.stops.last().arrival));
    }
    const DataIo::TapeData d = DataIo::parseTape(bytes);
    if (!d.ok())
        return QStringLiteral("a file that does not read as announcements");
    return QStringLiteral("%1 announcements, the last \"%2\"")
        .arg(d.records.size())
        .arg(shortened(d.records.last().Text));
}

// The files of `c` that exist and hold something else than this import writes there, each
// with what it holds. A file that holds exactly the bytes the import writes (an earlier import
// of the same trip of the same feed) is none of them; a path that is not an ordinary file is
// left to the writer, which refuses it.
QStringList otherRoutesFiles(const Converted& c) {
    QStringList found;
    const std::pair<const QString*, const QByteArray*> files[] = {
        {&c.hy3Path, &c.hy3},
        {&c.tapePath, &c.tape},
        {&c.timetablePath, &c.timetable},
        {&c.tripMatchPath, &c.tripMatch},
        {&c.englishPath, &c.englishBytes}};
    for (const auto& [path, bytes] : files) {
        if (path == &c.timetablePath && !c.timed())
            continue;
        if (!QFileInfo::exists(*path))
            continue;
        const reslib::FileBytes there = reslib::readOrdinaryFile(*path, kMaxComparedBytes);
        if (there.status == reslib::FileReadStatus::NotOrdinary ||
            there.status == reslib::FileReadStatus::Missing)
            continue;
        if (there.ok() && there.bytes == *bytes)
            continue;
        found << QStringLiteral("%1: error: holds %2")
                     .arg(*path, there.ok()
                                     ? describeRouteFile(*path, there.bytes, c)
                                     : QStringLiteral("a file that cannot be read (%1)")
                                           .arg(reslib::fileReadProblem(there, kMaxComparedBytes)));
    }
    return found;
}

// Converts one trip; false after saying why on `err`, with 2 in `status` for wrong use.
bool convertTrip(const DataIo::GtfsFeed& feed, const QString& feedPath, const TripJob& job,
                 const DataIo::GtfsNameReader& read, Converted& c, QTextStream& err, int& status) {
    status = 1;
    c.tripId = job.tripId;
    const auto trip = feed.tripIndex.constFind(job.tripId);
    if (trip == feed.tripIndex.constEnd()) {
        err << feedPath << ": error: no trip " << job.tripId << " in trips.txt\n";
        return false;
    }
    const DataIo::GtfsRoute& route = feed.routes[size_t(feed.trips[size_t(*trip)].route)];
    if (job.routeText.isEmpty()) {
        c.routeNo = DataIo::gtfsRouteNumber(route);
        if (c.routeNo == 0) {
            err << feedPath << ": error: route " << route.id << " of trip " << job.tripId
                << " has no route_short_name that is a route number 1.." << DataIo::kMaxRouteNumber
                << " (\"" << route.shortName << "\"); give one with --route-no N\n";
            return false;
        }
    } else {
        bool ok = false;
        c.routeNo = job.routeText.toInt(&ok);
        if (!ok || c.routeNo < 1 || c.routeNo > DataIo::kMaxRouteNumber ||
            job.routeText.size() > 5) {
            err << "error: --route-no " << job.routeText << ": the console keys route numbers 1.."
                << DataIo::kMaxRouteNumber << '\n';
            status = 2;
            return false;
        }
    }
    QString error;
    if (!DataIo::gtfsTripBoard(feed, *trip, c.board, error)) {
        err << feedPath << ": error: " << error << '\n';
        return false;
    }
    const DataIo::Hy3WriteResult h = DataIo::encodeHy3(c.board.stops, c.hy3);
    const DataIo::TapeWriteResult t = DataIo::encodeTape(c.board.tape, c.tape);
    // The times were checked by the conversion.
    if (!h.ok() || !t.ok() ||
        (!c.board.times.isEmpty() && !DataIo::encodeTimetable(c.board.times, c.timetable).ok())) {
        // The conversion leaves only code page 932 names within the limits: a second guard.
        err << feedPath << ": error: trip " << job.tripId << " cannot be written (stop "
            << (h.ok() ? t.record : h.record) << ")\n";
        return false;
    }
    if (!DataIo::gtfsTripMatch(feed, *trip, c.match, error)) {
        err << feedPath << ": error: trip " << job.tripId << ": " << error << '\n';
        return false;
    }
    // The English name of each stop of the trip, in its order.
    for (const DataIo::GtfsStopTime& t : feed.trips[size_t(*trip)].times) {
        const DataIo::GtfsEnglishName name = DataIo::gtfsEnglishName(feed, t.stop, read);
        c.english.names << name.text;
        c.englishCounts.add(name.source);
    }
    const QString greeting = DataIo::gtfsEnglishGreeting(feed, *trip, c.english.names);
    if (!greeting.isEmpty())
        c.english.lines.append({1, greeting});
    const DataIo::EnglishData e = DataIo::encodeEnglish(c.english, c.englishBytes);
    if (!e.ok()) {
        // gtfsEnglishName gives only names the file holds: a second guard.
        err << feedPath << ": error: trip " << job.tripId
            << ": its English names cannot be written: " << DataIo::englishProblem(e) << '\n';
        return false;
    }
    const DataIo::TripMatchData m = DataIo::encodeTripMatch(c.match, c.tripMatch);
    if (!m.ok()) {
        // An id the file cannot hold (a control character in it, more than 255 bytes), or more
        // trips of the pattern than it lists.
        err << feedPath << ": error: trip " << job.tripId
            << ": its trip file cannot be written: " << DataIo::tripMatchProblem(m) << '\n';
        return false;
    }
    return true;
}

void warn(const DataIo::GtfsFeed& feed, const Converted& c, QTextStream& err) {
    for (const QString& w : c.board.warnings)
        err << "warning: " << w << '\n';
    // A feed that gives no fare at all (its fare table missing or unreadable) has one line.
    if (feed.noFares && !c.board.gaps.isEmpty()) {
        err << "warning: trip " << c.tripId << ": the feed gives no fares: all "
            << c.board.gaps.size() << " fare cells are gaps, left blank\n";
        return;
    }
    for (const DataIo::GtfsGap& g : c.board.gaps)
        err << QStringLiteral("warning: trip %1: stop %2 (%3), ticket %4: %5 from zone %6 to "
                              "zone %7; the cell is left blank\n")
                   .arg(c.tripId)
                   .arg(g.stop)
                   .arg(c.board.stops[g.stop - 1].StopName)
                   .arg(g.ticket)
                   .arg(g.unreadable ? QStringLiteral("the fare rule cannot be read")
                                     : QStringLiteral("no fare rule"),
                        g.fromZone.isEmpty() ? QStringLiteral("(none)") : g.fromZone,
                        g.toZone.isEmpty() ? QStringLiteral("(none)") : g.toZone);
}

} // namespace

int gtfsCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    // Without --out the installed tool imports to the user's routes folder, where the program
    // finds a route that its data folder (root's, for /usr) lacks; run from its build folder,
    // the tool writes to the current folder.
    const QString userRoutes =
        programdata::isInstalled() ? programdata::userRoutesFolder() : QString();
    QString feedPath, outDir = userRoutes.isEmpty() ? QStringLiteral(".") : userRoutes;
    bool outGiven = false, force = false, strict = false;
    std::vector<TripJob> jobs;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](QString& into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        bool good = true;
        if (a == QLatin1String("--trip")) {
            jobs.emplace_back();
            good = value(jobs.back().tripId);
        } else if (a == QLatin1String("--route-no")) {
            // Belongs to the --trip before it, once.
            good = !jobs.empty() && jobs.back().routeText.isEmpty() &&
                   value(jobs.back().routeText) && !jobs.back().routeText.isEmpty();
        } else if (a == QLatin1String("--out")) {
            good = value(outDir);
            outGiven = true;
        } else if (a == QLatin1String("--force")) {
            force = true;
        } else if (a == QLatin1String("--strict")) {
            strict = true;
        } else if (a.startsWith(QLatin1String("--")) || !feedPath.isEmpty()) {
            good = false;
        } else {
            feedPath = a;
        }
        if (!good) {
            err << kUsage << " (--help for more)\n";
            return 2;
        }
    }
    if (feedPath.isEmpty() || (jobs.empty() && (outGiven || force))) {
        err << kUsage << " (--help for more)\n";
        return 2;
    }
    // Qt would make the user's routes folder under another name, beside the user's own.
    if (!jobs.empty() && !outGiven && programdata::isInstalled()) {
        const programdata::NotUtf8Base base = programdata::notUtf8BaseOf("XDG_DATA_HOME");
        if (base.found()) {
            err << "error: the user's routes folder is found from " << base.text()
                << ", which is not UTF-8; " << reslib::renameAdvice() << ", or give --out DIR\n";
            return 2;
        }
    }

    DataIo::GtfsFeed feed;
    QList<DataIo::GtfsProblem> problems;
    auto progress = [&](const QString& file, qsizetype records) {
        if (records >= kProgressRecords) {
            err << feedPath << ": read " << file << ": " << records << " records\n";
            err.flush();
        }
    };
    // Converting trips needs only their own stop times and their routes' fare rules.
    DataIo::GtfsLoadOptions options;
    for (const TripJob& job : jobs)
        options.trips << job.tripId;
    // The trip file lists the route's trips that run the trip's stops.
    options.routeTrips = true;
    // Unless asked to be strict, a fault of the feed costs only what it touches.
    options.lenient = !strict;
    if (!DataIo::loadGtfsFeed(feedPath, feed, problems, progress, options)) {
        for (const DataIo::GtfsProblem& p : problems)
            err << (p.file == feedPath ? p.format() : feedPath + QLatin1Char('/') + p.format())
                << " (error)\n";
        return 1;
    }
    listFaults(feed, feedPath, err);
    for (const QString& w : feed.warnings)
        err << feedPath << '/' << w << " (warning)\n";
    SpeechNameReader reader;
    auto readerProblem = [&] {
        if (!reader.problem().isEmpty())
            err << "warning: names without a reading in the feed are not romanised: "
                << reader.problem() << '\n';
    };
    // The feed's own warnings, which every trip's summary counts.
    const qsizetype feedWarnings = feed.faults.size() + feed.warnings.size();
    if (jobs.empty()) {
        listFeed(feed, reader, out);
        readerProblem();
        return feedWarnings == 0 ? 0 : kWarningsStatus;
    }

    // Every trip is converted before any file is written: an error in one writes none.
    std::vector<Converted> converted(jobs.size());
    int status = 0;
    QHash<int, QString> tripOfRoute;
    for (size_t j = 0; j < jobs.size(); ++j) {
        int failure = 0;
        if (!convertTrip(feed, feedPath, jobs[j], reader.function(), converted[j], err, failure)) {
            status = std::max(status, failure);
            continue;
        }
        const int routeNo = converted[j].routeNo;
        if (tripOfRoute.contains(routeNo)) {
            err << "error: trips " << tripOfRoute[routeNo] << " and " << jobs[j].tripId
                << " would both be route " << routeNo << "; give each its own --route-no\n";
            status = 2;
        }
        tripOfRoute.insert(routeNo, jobs[j].tripId);
    }
    if (status != 0)
        return status;
    readerProblem();
    for (const Converted& c : converted)
        warn(feed, c, err);
    const bool toUserRoutes = !outGiven && !userRoutes.isEmpty();
    if (toUserRoutes && !QDir().mkpath(outDir)) {
        err << outDir << ": error: cannot make the user's routes folder\n";
        return 1;
    }
    const QDir dir(outDir);
    if (!dir.exists()) {
        err << outDir << ": error: no such folder\n";
        return 1;
    }
    // The feed (a zip, or the tables of a feed folder) is never written over; the files of an
    // earlier run in the feed's folder may be.
    QStringList inputs{feedPath};
    if (QFileInfo(feedPath).isDir()) {
        const QDir feedDir(feedPath);
        const reslib::FolderNames names = reslib::folderNames(feedPath);
        for (const QString& name : names.names) {
            if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) &&
                QFileInfo(feedDir.filePath(name)).isFile())
                inputs << feedDir.filePath(name);
        }
        // Qt would read such a name as another: it is no table of the feed.
        for (const QString& odd : names.notUtf8)
            err << feedDir.filePath(odd) << ": the name is not UTF-8, so it is read as no table "
                << "of the feed; " << reslib::renameAdvice() << " (warning)\n";
    }
    QStringList outputs;
    for (Converted& c : converted) {
        c.hy3Path = dir.filePath(QStringLiteral("%1.hy3").arg(c.routeNo));
        c.tapePath = dir.filePath(QStringLiteral("%1tp.csv").arg(c.routeNo));
        c.timetablePath = DataIo::timetablePathFor(c.hy3Path);
        c.tripMatchPath = DataIo::tripMatchPathFor(c.hy3Path);
        c.englishPath = DataIo::englishPathFor(c.hy3Path);
        outputs << c.hy3Path << c.tapePath << c.tripMatchPath << c.englishPath;
        if (c.timed())
            outputs << c.timetablePath;
    }
    if (outputIsAnInput(inputs, outputs, err))
        return 2;
    // A route's files already in the folder are another route's unless they hold what this
    // import writes: they are replaced only with --force, and none is written without it.
    if (!force) {
        bool refused = false;
        for (const Converted& c : converted) {
            const QStringList others = otherRoutesFiles(c);
            if (others.isEmpty())
                continue;
            refused = true;
            err << others.join(u'\n') << '\n'
                << QStringLiteral("error: route %1 is in %2 already, not as trip %3 makes it "
                                  "(%4): give another --route-no or --out, or --force to "
                                  "replace its files\n")
                       .arg(c.routeNo)
                       .arg(outDir, c.tripId, stopRange(c.board.stops));
        }
        if (refused) {
            err << "error: nothing is written\n";
            return 2;
        }
    }
    // Each file is synced before its rename, the folder once at the end of the run.
    reslib::SafeWriteBatch batch;
    for (const Converted& c : converted) {
        if (!c.timed())
            err << "warning: trip " << c.tripId << " gives no times in stop_times.txt: no "
                << c.timetablePath
                << (QFileInfo::exists(c.timetablePath)
                        ? " is written (the one there is from before)\n"
                        : " is written\n");
        if (!writeOutput(batch, c.hy3Path, c.hy3, err) ||
            !writeOutput(batch, c.tapePath, c.tape, err) ||
            (c.timed() && !writeOutput(batch, c.timetablePath, c.timetable, err)) ||
            !writeOutput(batch, c.tripMatchPath, c.tripMatch, err) ||
            !writeOutput(batch, c.englishPath, c.englishBytes, err))
            return 1;
        const qsizetype warnings = feedWarnings + c.board.warnings.size();
        if (warnings > 0)
            status = kWarningsStatus;
        out << QStringLiteral("%1: %2 stops, %3 tickets, %4 gaps, %5 warnings\n%6: %7 "
                              "announcements\n")
                   .arg(c.hy3Path)
                   .arg(c.board.stops.size())
                   .arg(c.board.tickets)
                   .arg(c.board.gaps.size())
                   .arg(warnings)
                   .arg(c.tapePath)
                   .arg(c.board.tape.size());
        if (c.timed())
            out << QStringLiteral("%1: the times of %2 stops, %3 to %4\n")
                       .arg(c.timetablePath)
                       .arg(c.board.times.size())
                       .arg(DataIo::formatTimetableTime(c.board.times.first().departure),
                            DataIo::formatTimetableTime(c.board.times.last().arrival));
        out << QStringLiteral("%1: trip %2 of route %3, %4 trips of its stops\n")
                   .arg(c.tripMatchPath, c.match.tripId, c.match.routeId)
                   .arg(c.match.runs.size());
        out << QStringLiteral("%1: English names of %2 stops: %3%4\n")
                   .arg(c.englishPath)
                   .arg(c.english.names.size())
                   .arg(englishCounts(c.englishCounts),
                        c.english.lines.isEmpty() ? QString()
                                                  : QStringLiteral("; the greeting in English"));
    }
    if (!finishOutputs(batch, err))
        return 1;
    if (toUserRoutes)
        out << outDir
            << ": the user's routes folder, where fareboard finds a route that is not "
               "in its fare data folder\n";
    return status;
}

} // namespace fareboard_data
