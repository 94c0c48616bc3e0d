#pragma once
// gtfs/: the GTFS-JP import of the data tool. This folder owns reading a feed (a folder or a
// zip archive: GtfsCsv.h), the feed as the fare board needs it (this header), and turning
// one trip into the board's route (GtfsBoard.h). It calls only the core below it, the fare
// data records, limits and code page 932 check of faredata/ (DataIo.h, Hy3File.h,
// TapeFile.h), besides libcsv and libzip; its names stay in namespace DataIo beside theirs.
// Only `fareboard-data gtfs` (tools/) calls it, with its tests and benchmark: the program
// does not link it.
//
// The feed: stops with their fare zones and parent stations, routes, trips with their stop
// times in stop_sequence order (sorted as numbers), the fares and fare rules, and the kana
// readings and English names of stop names from translations.txt (GtfsTranslations.h).
// routes_jp.txt adds a route's via stop where present.

#include "gtfs/GtfsCsv.h"
#include "gtfs/GtfsTranslations.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace DataIo {

struct GtfsStop {
    QString id;
    QString name;
    QString zone;    // zone_id, may be empty
    int parent = -1; // index of the parent station, -1 for none
    bool hasPosition = false;
    double latitude = 0, longitude = 0; // stop_lat, stop_lon in degrees, when hasPosition
};

struct GtfsRoute {
    QString id;
    QString shortName;
    QString longName;
    QString via; // routes_jp.txt via_stop
};

struct GtfsStopTime {
    qint64 sequence = 0;
    int stop = 0;       // index into GtfsFeed::stops
    int pickupType = 0; // 1: no boarding here
    int dropOffType = 0;
    int arrival = -1;   // seconds after midnight of the service day; -1 when not given
    int departure = -1; // (either one stands for the other when only one is given)
    QString headsign;   // stop_headsign
    qsizetype line = 0; // line of stop_times.txt
};

struct GtfsTrip {
    QString id;
    int route = 0; // index into GtfsFeed::routes
    QString service;
    QString headsign;
    QString direction;
    std::vector<GtfsStopTime> times; // in stop_sequence order
    // Read leniently: the first fault that cost the trip a stop time ("stop_times.txt:12:
    // ..."), empty when it has them all. Such a trip is not converted.
    QString lost;
};

// The prices of the fares whose rules name the same route, origin and destination (each
// empty for "any"), lowest first: two when a loop passes the same zones twice.
using GtfsPrices = std::vector<int>;

struct GtfsFeed {
    QString agencyName;
    QString agencyTimeZone; // agency_timezone, empty when not given
    std::vector<GtfsStop> stops;
    std::vector<GtfsRoute> routes;
    std::vector<GtfsTrip> trips;
    QHash<QString, int> stopIndex, routeIndex, tripIndex;
    // Key: route id, origin zone, destination zone joined by fareKey.
    QHash<QString, GtfsPrices> fares;
    // Read leniently: the keys of rules whose fare cannot be read (its price is not a number,
    // its currency is not JPY, ...): a ride they would price is a gap.
    QSet<QString> unreadableFares;
    qsizetype fareRuleCount = 0;
    GtfsTranslations translations; // readings and English names of stop names
    QStringList warnings;          // what was read but cannot be used (contains_id rules, ...)
    // Read leniently: what was wrong with the feed and was left out or read as a person would,
    // in the order found.
    QList<GtfsProblem> faults;
    // Read leniently: fare_attributes.txt or fare_rules.txt is missing or cannot be used, and
    // every fare is a gap.
    bool noFares = false;

    static QString fareKey(const QString& route, const QString& origin,
                           const QString& destination) {
        return route + QChar(0x1F) + origin + QChar(0x1F) + destination;
    }
    // The reading (ja-Hrkt) of stop `stop`'s name, or an empty text.
    QString reading(int stop) const;
    // The English name (en) the feed gives stop `stop`, or an empty text.
    QString english(int stop) const;
};

// Called after each file is read, with the file and its record count.
using GtfsProgress = std::function<void(const QString& file, qsizetype records)>;

struct GtfsLoadOptions {
    GtfsLimits limits; // of each file
    // When not empty, only these trips are read whole: the stop times of other trips and the
    // fare rules of other routes (rules for any route are kept) are skipped unread, and so
    // are their faults. Every trip is still listed in `trips`.
    QStringList trips;
    // With `trips`: the stop times of the other trips of their routes are read whole too (a
    // trip's file lists the trips that run its stops in its order).
    bool routeTrips = false;
    // Each fault goes to GtfsFeed::faults and the import goes on with what is sound: a record
    // that cannot be read is left out (a trip that loses a stop time is marked lost), a
    // missing or unreadable fare_attributes.txt or fare_rules.txt leaves every fare a gap,
    // an optional file that cannot be read is left out, and the files are read leniently
    // (GtfsTableOptions::lenient). A fare is never guessed: a rule that cannot be read makes
    // the rides it would price gaps. Only a missing or unreadable stops.txt, routes.txt,
    // trips.txt or stop_times.txt (or a column of them that is needed) refuses the feed.
    bool lenient = false;
};

// Reads the feed at `path` (a folder or a zip archive). False with every problem found in
// `problems` (the first of each file: a file that fails stops being read); read leniently,
// only what refuses the feed is a problem.
bool loadGtfsFeed(const QString& path, GtfsFeed& feed, QList<GtfsProblem>& problems,
                  const GtfsProgress& progress = {}, const GtfsLoadOptions& options = {});

// "HH:MM:SS" (hours may pass 24) as seconds, or -1.
int parseGtfsTime(const QString& text);

} // namespace DataIo
