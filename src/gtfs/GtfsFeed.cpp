/*
 * Loads a transit feed into a GtfsFeed by reading its files one after another, turning ids into
 * indexes of the feed's vectors. loadGtfsFeed opens the archive and hands it to a Loader, whose
 * run fixes the order: stops and routes before trips, trips before stop times, prices before fare
 * rules, because each later file is resolved against lookup tables the earlier ones filled. Files
 * read through Loader::table share its options, progress report and error handling; the
 * translations have a reader of their own. What stops the load goes to the caller's problems,
 * while what a lenient reading gets past goes to the feed's faults.
 */
#include "gtfs/GtfsFeed.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace DataIo {

namespace {

using Sink = std::function<bool(const GtfsRecord&, GtfsProblem&)>;

bool fail(GtfsProblem& problem, const QString& file, const GtfsRecord& r, const QString& message) {
    problem = {file, r.line, message};
    return false;
}

// The standard GTFS and GTFS-JP columns of each file read, that a misspelt header name is
// matched against when the feed is read leniently.
std::span<const char* const> knownColumns(const QString& file) {
    // The arrays are static because the function returns a span, which only points at them; local
    // arrays would be gone by the time the table reader matches a header.
    static const char* const agency[] = {"agency_id",       "agency_name", "agency_url",
                                         "agency_timezone", "agency_lang", "agency_phone",
                                         "agency_fare_url", "agency_email"};
    static const char* const stops[] = {"stop_id",
                                        "stop_code",
                                        "stop_name",
                                        "tts_stop_name",
                                        "stop_desc",
                                        "stop_lat",
                                        "stop_lon",
                                        "zone_id",
                                        "stop_url",
                                        "location_type",
                                        "parent_station",
                                        "stop_timezone",
                                        "wheelchair_boarding",
                                        "level_id",
                                        "platform_code"};
    static const char* const routes[] = {
        "route_id",         "agency_id",         "route_short_name",  "route_long_name",
        "route_desc",       "route_type",        "route_url",         "route_color",
        "route_text_color", "route_sort_order",  "continuous_pickup", "continuous_drop_off",
        "network_id",       "jp_parent_route_id"};
    static const char* const routesJp[] = {"route_id", "route_update_date", "origin_stop",
                                           "via_stop", "destination_stop"};
    static const char* const trips[] = {"route_id",      "service_id",      "trip_id",
                                        "trip_headsign", "trip_short_name", "direction_id",
                                        "block_id",      "shape_id",        "wheelchair_accessible",
                                        "bikes_allowed", "jp_trip_desc",    "jp_trip_desc_symbol",
                                        "jp_office_id",  "jp_pattern_id"};
    static const char* const stopTimes[] = {
        "trip_id",           "arrival_time",        "departure_time",      "stop_id",
        "stop_sequence",     "stop_headsign",       "pickup_type",         "drop_off_type",
        "continuous_pickup", "continuous_drop_off", "shape_dist_traveled", "timepoint"};
    static const char* const fareAttributes[] = {"fare_id",          "price",     "currency_type",
                                                 "payment_method",   "transfers", "agency_id",
                                                 "transfer_duration"};
    static const char* const fareRules[] = {"fare_id", "route_id", "origin_id", "destination_id",
                                            "contains_id"};
    static const char* const translations[] = {"trans_id",   "lang",          "translation",
                                               "table_name", "field_name",    "language",
                                               "record_id",  "record_sub_id", "field_value"};
    static const std::pair<const char*, std::span<const char* const>> files[] = {
        {"agency.txt", agency},
        {"stops.txt", stops},
        {"routes.txt", routes},
        {"routes_jp.txt", routesJp},
        {"trips.txt", trips},
        {"stop_times.txt", stopTimes},
        {"fare_attributes.txt", fareAttributes},
        {"fare_rules.txt", fareRules},
        {"translations.txt", translations}};
    for (const auto& [name, columns] : files)
        if (file == QLatin1String(name))
            return columns;
    // An unlisted file gives an empty span, for which the table reader falls back on the columns
    // asked for.
    return {};
}

bool isWebAddress(const QString& text) {
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// An optional small whole number such as pickup_type; empty gives `fallback`.
bool readSmallNumber(const std::string& raw, int low, int high, int fallback, int& value) {
    // Only a value with no characters at all counts as missing. One made of blanks goes on to the
    // conversion, trims to nothing and is refused.
    if (raw.empty()) {
        value = fallback;
        return true;
    }
    bool ok = false;
    const int v = QByteArray::fromStdString(raw).trimmed().toInt(&ok);
    if (!ok || v < low || v > high)
        return false;
    // `value` is written only on success. With a range of 0..3, " 2 " gives 2, while "4" or "x"
    // returns false and leaves `value` as it was.
    value = v;
    return true;
}

class Loader {
public:
    // The arguments are held by reference, so they all have to outlive run().
    Loader(const GtfsArchive& archive, GtfsFeed& feed, QList<GtfsProblem>& problems,
           const GtfsProgress& progress, const GtfsLoadOptions& options)
        : m_archive(archive), m_feed(feed), m_problems(problems), m_progress(progress),
          m_options(options), m_lenient(options.lenient) {}

    // A failed file does not end the run: the files that do not depend on it are still read, so
    // one load can report problems from several files. Each flag guards the steps that need that
    // file's lookup table.
    bool run() {
        readAgency();
        const bool stopsOk = readStops();
        const bool routesOk = readRoutes();
        if (routesOk)
            readRoutesJp();
        // Without a usable route table every trip would be refused for its route, so trips.txt is
        // not even tried.
        const bool tripsOk = routesOk && readTrips();
        // The keys need the trips and their routes, and must be ready before the stop times and
        // fare rules are read, since those two are filtered by them.
        if (tripsOk && !m_options.trips.isEmpty())
            chooseKeys();
        if (stopsOk && tripsOk)
            readStopTimes();
        const bool faresOk = readFareAttributes();
        if (faresOk && routesOk) {
            // This also settles m_rulesOk, which the noFares test below relies on, so that test
            // has to stay after it.
            readFareRules();
        } else if (m_lenient && routesOk) {
            m_feed.faults << GtfsProblem{QStringLiteral("fare_rules.txt"), 0,
                                         QStringLiteral("not read, since fare_attributes.txt "
                                                        "gives no prices: every fare is a gap")};
        }
        // Read leniently, a fare table that cannot be used leaves every fare a gap.
        if (m_lenient && (!faresOk || !m_rulesOk))
            m_feed.noFares = true;
        // This compares zones of the stops with zones of the rules, so it runs after both. Without
        // the stops, each zone a rule names would look unknown.
        if (m_lenient && stopsOk)
            checkZones();
        readTranslations();
        // The whole list decides the result, including anything the caller had already put in it,
        // so it should be passed in empty.
        return m_problems.isEmpty();
    }

private:
    // A record that cannot be used: read leniently, it is left out and noted, and reading
    // goes on (true); else it refuses the file (false, with `problem`).
    bool fail(GtfsProblem& problem, const QString& file, const GtfsRecord& r,
              const QString& message) {
        // The return value is what the sink hands on: true lets the table go on to the next
        // record, false ends it. Callers return it at once, before storing anything of the record,
        // so a record left out leaves no half-made entry in the feed.
        if (m_lenient) {
            m_feed.faults << GtfsProblem{file, r.line,
                                         message + QStringLiteral("; the record is left out")};
            return true;
        }
        problem = {file, r.line, message};
        return false;
    }

    // The trips asked for and their routes, by the raw bytes their rows give them.
    void chooseKeys() {
        // An engaged set means "only these", even when it is empty; an unset optional means that
        // no filter applies. That is why the sets are created here and not with the Loader.
        m_tripKeys.emplace();
        m_routeKeys.emplace();
        m_routeKeys->insert(QByteArray()); // a fare rule for any route
        for (const QString& id : m_options.trips) {
            // The filter sees the undecoded bytes of a value, so the ids are turned back to UTF-8
            // to compare equal. An id that trips.txt lacks stays in this set but adds no route.
            m_tripKeys->insert(id.toUtf8());
            const auto trip = m_feed.tripIndex.constFind(id);
            if (trip != m_feed.tripIndex.constEnd())
                m_routeKeys->insert(
                    m_feed.routes[size_t(m_feed.trips[size_t(*trip)].route)].id.toUtf8());
        }
        // This widens the choice from the trips asked for to all trips of their routes. If T1 is
        // asked for and T2 runs on the same route, the stop times of both are read. It has to
        // follow the loop above, which completes the set of routes.
        if (m_options.routeTrips)
            for (const GtfsTrip& trip : m_feed.trips)
                if (m_routeKeys->contains(m_feed.routes[size_t(trip.route)].id.toUtf8()))
                    m_tripKeys->insert(trip.id.toUtf8());
    }

    // Reads `file` into `sink`. Read leniently, a damaged record goes to `damaged` instead
    // (when given), and a file that fails is a fault, its message followed by `unread`,
    // instead of a problem when `unread` is given.
    bool table(const QString& file, std::initializer_list<GtfsColumn> columns, const Sink& sink,
               std::vector<bool>* present = nullptr, int keyColumn = -1,
               const QSet<QByteArray>* keys = nullptr, const char* unread = nullptr,
               const std::function<void(const GtfsRecord&)>& damaged = {}) {
        // Readers give `unread` only for files the feed can do without. For stops, routes, trips
        // and stop times it stays null, so a failure there is a problem even when reading
        // leniently, and the load as a whole fails.
        GtfsProblem problem;
        qsizetype records = 0;
        auto counting = [&](const GtfsRecord& r, GtfsProblem& p) {
            // Damaged records and those the sink later leaves out are counted too. Records that
            // the key filter skips never get here, so the progress report does not include them.
            ++records;
            // A damaged record must not reach the ordinary sink: the values after the fault were
            // not read and would pass for empty ones. Returning true goes on with the next line.
            if (r.damaged) {
                if (damaged)
                    damaged(r);
                return true;
            }
            return sink(r, p);
        };
        // The reader takes a span, so the columns are copied into a vector that stays alive for
        // the whole call.
        const std::vector<GtfsColumn> list(columns);
        QList<GtfsProblem> notes;
        GtfsTableOptions options;
        options.present = present;
        options.limits = m_options.limits;
        options.lenient = m_lenient;
        options.notes = &notes;
        options.known = knownColumns(file);
        // The filter is set only when there are keys. With `keep` left empty, every record is
        // handed over.
        if (keys) {
            options.keyColumn = keyColumn;
            // fromRawData wraps the bytes without copying them, which saves an allocation per
            // record. The wrapper serves only for this lookup and must not be stored, since the
            // bytes belong to the reader.
            options.keep = [keys](QByteArrayView key) {
                return keys->contains(QByteArray::fromRawData(key.data(), key.size()));
            };
        }
        const bool ok = readGtfsTable(m_archive, file, list, counting, problem, options);
        // The notes are taken over before the result is looked at, so those made before a failure
        // are kept as well.
        m_feed.faults << notes;
        // What the sink stored before a failure stays in the feed; callers go by the returned
        // flag, not by what they find there.
        if (!ok && m_lenient && unread)
            m_feed.faults << GtfsProblem{problem.file, problem.line,
                                         problem.message + QLatin1String(unread)};
        else if (!ok)
            m_problems << problem;
        else if (m_progress)
            m_progress(file, records);
        return ok;
    }
    bool optionalTable(const QString& file, std::initializer_list<GtfsColumn> columns,
                       const Sink& sink, std::vector<bool>* present = nullptr) {
        // A missing file counts as success without a fault or a progress report. Damaged records
        // are dropped here without being passed on, since no handler is given.
        return !m_archive.has(file) ||
               table(file, columns, sink, present, -1, nullptr, "; the file is left out");
    }

    void readAgency() {
        optionalTable(QStringLiteral("agency.txt"),
                      {{"agency_name", false}, {"agency_timezone", false}},
                      [this](const GtfsRecord& r, GtfsProblem&) {
                          // The name and the timezone are each taken from the first record that
                          // has one, which need not be the same record: if the first agency has
                          // only a name and the second has both, the name is the first's and the
                          // timezone the second's.
                          if (m_feed.agencyName.isEmpty())
                              m_feed.agencyName = r.text(0);
                          // Every agency of a feed is in one timezone.
                          if (m_feed.agencyTimeZone.isEmpty())
                              m_feed.agencyTimeZone = r.text(1).trimmed();
                          return true;
                      });
    }

    bool readStops() {
        const QString file = QStringLiteral("stops.txt");
        // A stop may name a parent that comes further down the file, so parents are resolved only
        // after the whole table is read. Entry i belongs to m_feed.stops[i]: both lists grow
        // together, and only for records that are kept, which also requires the feed to start
        // without stops.
        std::vector<std::pair<QString, qsizetype>> parents;
        qsizetype unplaced = 0, firstUnplaced = 0;
        bool ok =
            table(file,
                  {{"stop_id", true},
                   {"stop_name", true},
                   {"zone_id", false},
                   {"parent_station", false},
                   {"stop_lat", false},
                   {"stop_lon", false}},
                  [&](const GtfsRecord& r, GtfsProblem& p) {
                      // The -1 stands for no parent until the loop after the table finds one.
                      GtfsStop stop{r.text(0), r.text(1), r.text(2), -1};
                      // A position is kept when both are degrees in range; else the stop has none
                      // (a station entrance or a feed without positions), which only a live follow
                      // by position needs.
                      bool latOk = false, lonOk = false;
                      // The trimmed text is kept besides the number to tell a missing position
                      // from a bad one. Two blank values are simply no position. "35.1" with a
                      // blank longitude, or a latitude of 95, counts as unplaced.
                      const QByteArray latText = QByteArray::fromStdString(r.raw(4)).trimmed();
                      const QByteArray lonText = QByteArray::fromStdString(r.raw(5)).trimmed();
                      const double lat = latText.toDouble(&latOk);
                      const double lon = lonText.toDouble(&lonOk);
                      if (latOk && lonOk && lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180) {
                          stop.hasPosition = true;
                          stop.latitude = lat;
                          stop.longitude = lon;
                      } else if (!latText.isEmpty() || !lonText.isEmpty()) {
                          if (unplaced++ == 0)
                              firstUnplaced = r.line;
                      }
                      if (stop.id.isEmpty())
                          return fail(p, file, r, QStringLiteral("stop_id is empty"));
                      // Read leniently, the first record with an id is the one that stays.
                      if (m_feed.stopIndex.contains(stop.id))
                          return fail(p, file, r,
                                      QStringLiteral("stop_id %1 is given twice").arg(stop.id));
                      // The index is the size before the push, so it is the place the stop is
                      // about to take; swapping these two lines would make each entry point one
                      // too far.
                      m_feed.stopIndex.insert(stop.id, int(m_feed.stops.size()));
                      m_feed.stops.push_back(stop);
                      parents.emplace_back(r.text(3), r.line);
                      return true;
                  });
        // Only a lenient reading reports these, in one fault for the whole file that carries the
        // line of the first. A strict reading drops the positions without a word.
        if (ok && m_lenient && unplaced > 0)
            m_feed.faults << GtfsProblem{
                file, firstUnplaced,
                QStringLiteral("%1 a stop_lat or stop_lon that is not "
                               "degrees (%2); read without a position")
                    .arg(unplaced == 1 ? QStringLiteral("1 stop has")
                                       : QStringLiteral("%1 stops have").arg(unplaced),
                         unplaced == 1 ? QStringLiteral("on this line")
                                       : QStringLiteral("the first on this line"))};
        // Read strictly, the first unknown parent clears `ok` and ends the loop. Read leniently,
        // each unknown parent gets its own fault and that stop keeps -1.
        for (size_t i = 0; ok && i < parents.size(); ++i) {
            const QString& parent = parents[i].first;
            if (parent.isEmpty())
                continue;
            const auto it = m_feed.stopIndex.constFind(parent);
            if (it == m_feed.stopIndex.constEnd()) {
                const GtfsProblem problem{file, parents[i].second,
                                          QStringLiteral("parent_station %1 is not a stop_id "
                                                         "of the file")
                                              .arg(parent)};
                if (m_lenient) {
                    m_feed.faults << GtfsProblem{problem.file, problem.line,
                                                 problem.message +
                                                     QStringLiteral("; the stop is read without "
                                                                    "one")};
                    continue;
                }
                m_problems << problem;
                ok = false;
            } else {
                m_feed.stops[i].parent = *it;
            }
        }
        return ok;
    }

    bool readRoutes() {
        const QString file = QStringLiteral("routes.txt");
        return table(
            file, {{"route_id", true}, {"route_short_name", false}, {"route_long_name", false}},
            [&](const GtfsRecord& r, GtfsProblem& p) {
                // The last member, `via`, stays empty here and is filled from routes_jp.txt if the
                // feed has that file. The id is kept untrimmed, as other files have to match it
                // exactly.
                GtfsRoute route{r.text(0), r.text(1).trimmed(), r.text(2), {}};
                if (route.id.isEmpty())
                    return fail(p, file, r, QStringLiteral("route_id is empty"));
                if (m_feed.routeIndex.contains(route.id))
                    return fail(p, file, r,
                                QStringLiteral("route_id %1 is given twice").arg(route.id));
                m_feed.routeIndex.insert(route.id, int(m_feed.routes.size()));
                m_feed.routes.push_back(route);
                return true;
            });
    }

    void readRoutesJp() {
        optionalTable(QStringLiteral("routes_jp.txt"), {{"route_id", true}, {"via_stop", false}},
                      [&](const GtfsRecord& r, GtfsProblem&) {
                          // A record for a route that routes.txt lacks is passed over without a
                          // fault, since it would only add detail to a route. If a route has
                          // several records, the last one sets `via`, even to an empty text.
                          const auto it = m_feed.routeIndex.constFind(r.text(0));
                          if (it != m_feed.routeIndex.constEnd())
                              m_feed.routes[*it].via = r.text(1);
                          return true;
                      });
    }

    bool readTrips() {
        const QString file = QStringLiteral("trips.txt");
        return table(file,
                     {{"route_id", true},
                      {"trip_id", true},
                      {"service_id", false},
                      {"trip_headsign", false},
                      {"direction_id", false}},
                     [&](const GtfsRecord& r, GtfsProblem& p) {
                         const auto route = m_feed.routeIndex.constFind(r.text(0));
                         // Read leniently, a trip left out here never gets an index entry, so its
                         // records in stop_times.txt find no trip and are left out too.
                         if (route == m_feed.routeIndex.constEnd())
                             return fail(
                                 p, file, r,
                                 QStringLiteral("route_id %1 is not in routes.txt").arg(r.text(0)));
                         GtfsTrip trip;
                         trip.id = r.text(1);
                         // The trip holds the route's index, not its id, so m_feed.routes must not
                         // be reordered after this.
                         trip.route = *route;
                         trip.service = r.text(2);
                         trip.headsign = r.text(3);
                         trip.direction = r.text(4);
                         if (trip.id.isEmpty())
                             return fail(p, file, r, QStringLiteral("trip_id is empty"));
                         if (m_feed.tripIndex.contains(trip.id))
                             return fail(p, file, r,
                                         QStringLiteral("trip_id %1 is given twice").arg(trip.id));
                         // The index has to be taken before the push, and the id used before the
                         // trip is moved from.
                         m_feed.tripIndex.insert(trip.id, int(m_feed.trips.size()));
                         m_feed.trips.push_back(std::move(trip));
                         return true;
                     });
    }

    // Read leniently: trip `trip` loses the stop time of `line`.
    void lose(int trip, qsizetype line, const QString& message) {
        // Only the first loss is kept, already formatted with its file and line. A text that is
        // not empty therefore marks a trip whose list of stops is incomplete or ambiguous.
        QString& lost = m_feed.trips[size_t(trip)].lost;
        if (lost.isEmpty())
            lost = GtfsProblem{QStringLiteral("stop_times.txt"), line, message}.format();
    }

    void readStopTimes() {
        const QString file = QStringLiteral("stop_times.txt");
        // Consecutive records mostly belong to one trip: look it up only when it changes.
        std::string lastTrip;
        // -1 means that no trip is held, so the next record is looked up whatever its id.
        int tripIndex = -1;
        // The key column is 0, the trip_id. When only some trips are wanted, the records of the
        // others are skipped before any lookup, which matters because this table has a record for
        // each stop of each trip.
        const bool ok = table(
            file,
            {{"trip_id", true},
             {"stop_id", true},
             {"stop_sequence", true},
             {"departure_time", false},
             {"arrival_time", false},
             {"pickup_type", false},
             {"drop_off_type", false},
             {"stop_headsign", false}},
            [&](const GtfsRecord& r, GtfsProblem& p) {
                // Comparing the raw bytes avoids a text conversion and a hash lookup per record:
                // 40 records in a row for one trip cost one lookup. An unknown trip resets the
                // index to -1, so each of its records is looked up and refused anew.
                if (tripIndex < 0 || lastTrip != r.raw(0)) {
                    lastTrip = r.raw(0);
                    const auto it = m_feed.tripIndex.constFind(r.text(0));
                    if (it == m_feed.tripIndex.constEnd()) {
                        tripIndex = -1;
                        return fail(
                            p, file, r,
                            QStringLiteral("trip_id %1 is not in trips.txt").arg(r.text(0)));
                    }
                    tripIndex = *it;
                }
                // A stop time that cannot be read costs its trip the stop.
                auto refuse = [&](const QString& message) {
                    // The trip is marked before the record is refused, so that a list with a stop
                    // missing is not taken for the full one. tripIndex is valid here, as an
                    // unknown trip has already returned.
                    if (m_lenient)
                        lose(tripIndex, r.line, message);
                    return fail(p, file, r, message);
                };
                GtfsStopTime t;
                const auto stop = m_feed.stopIndex.constFind(r.text(1));
                if (stop == m_feed.stopIndex.constEnd())
                    return refuse(QStringLiteral("stop_id %1 is not in stops.txt").arg(r.text(1)));
                t.stop = *stop;
                bool number = false;
                // The numbers need not be consecutive or in file order; only their order counts,
                // and it is applied after the whole file is read.
                t.sequence = QByteArray::fromStdString(r.raw(2)).trimmed().toLongLong(&number);
                if (!number || t.sequence < 0)
                    return refuse(QStringLiteral("stop_sequence \"%1\" is not a whole number 0 or "
                                                 "more")
                                      .arg(r.text(2)));
                // departure_time (3) and arrival_time (4), each standing for the other.
                for (int column : {3, 4}) {
                    // parseGtfsTime gives -1 both for an empty text and for a malformed one, so
                    // the text itself has to tell them apart: an empty one passes and stays -1, a
                    // malformed one refuses the record.
                    const QString time = r.text(column);
                    const int seconds = parseGtfsTime(time);
                    if (!time.trimmed().isEmpty() && seconds < 0)
                        return refuse(QStringLiteral("\"%1\" is not a time HH:MM:SS").arg(time));
                    (column == 3 ? t.departure : t.arrival) = seconds;
                }
                // With only an arrival of 08:05:00, the departure becomes 29100 too. When both are
                // missing, both stay -1, which marks a stop without a time of its own.
                if (t.departure < 0)
                    t.departure = t.arrival;
                if (t.arrival < 0)
                    t.arrival = t.departure;
                // An empty value becomes 0, here and for drop_off_type.
                if (!readSmallNumber(r.raw(5), 0, 3, 0, t.pickupType))
                    return refuse(QStringLiteral("pickup_type \"%1\" is not 0..3").arg(r.text(5)));
                if (!readSmallNumber(r.raw(6), 0, 3, 0, t.dropOffType))
                    return refuse(
                        QStringLiteral("drop_off_type \"%1\" is not 0..3").arg(r.text(6)));
                t.headsign = r.text(7);
                t.line = r.line;
                m_feed.trips[tripIndex].times.push_back(std::move(t));
                return true;
            },
            nullptr, 0, m_tripKeys ? &*m_tripKeys : nullptr, nullptr,
            [&](const GtfsRecord& r) {
                // The values of a damaged record reach only up to the fault, so its trip is known
                // when the fault comes after the trip_id. An id that matches no trip marks none.
                const auto it = m_feed.tripIndex.constFind(r.text(0));
                if (it != m_feed.tripIndex.constEnd())
                    lose(*it, r.line, QStringLiteral("a double quote out of place"));
            });
        // The failure has already been recorded by table(), and a partly read list is not worth
        // sorting or checking.
        if (!ok)
            return;
        for (GtfsTrip& trip : m_feed.trips) {
            std::stable_sort(trip.times.begin(), trip.times.end(),
                             [](const GtfsStopTime& a, const GtfsStopTime& b) {
                                 // The sort is stable, so records with equal numbers stay in file
                                 // order and the line reported below is that of the later one.
                                 return a.sequence < b.sequence;
                             });
            // Once sorted, equal numbers are neighbours, so one pass finds them: in 1, 5, 5 the
            // third entry matches the second.
            for (size_t i = 1; i < trip.times.size(); ++i) {
                if (trip.times[i].sequence == trip.times[i - 1].sequence) {
                    const GtfsProblem problem{file, trip.times[i].line,
                                              QStringLiteral("trip %1 has stop_sequence %2 twice")
                                                  .arg(trip.id)
                                                  .arg(trip.times[i].sequence)};
                    // Read strictly, the first repeat ends the pass and the trips after it stay
                    // unsorted. The load then returns false, so the feed must not be used.
                    if (!m_lenient) {
                        m_problems << problem;
                        return;
                    }
                    // Which of the two is the trip's stop cannot be told.
                    m_feed.faults << problem;
                    if (trip.lost.isEmpty())
                        trip.lost = problem.format();
                    // One repeat is enough to mark the trip, so a trip gets at most one such
                    // fault.
                    break;
                }
            }
        }
    }

    bool readFareAttributes() {
        const QString file = QStringLiteral("fare_attributes.txt");
        return table(
            file, {{"fare_id", true}, {"price", true}, {"currency_type", false}},
            [&](const GtfsRecord& r, GtfsProblem& p) {
                const QString id = r.text(0);
                // Read leniently, a fare that cannot be read makes its rules' rides gaps.
                auto refuse = [&](const QString& message) {
                    // The id is remembered so that rules naming it can mark their rides as having
                    // an unreadable fare, and so that a later record with the same id is refused
                    // as well.
                    if (m_lenient)
                        m_unreadable.insert(id);
                    return fail(p, file, r, message);
                };
                bool ok = false;
                const double price = QByteArray::fromStdString(r.raw(1)).trimmed().toDouble(&ok);
                // The upper bound keeps the later cast to int in range, as an int ends at
                // 2147483647. "210.00" passes as 210, while "210.5" fails the comparison with its
                // floor.
                if (!ok || price < 0 || price > 2e9 || price != std::floor(price))
                    return refuse(QStringLiteral("price \"%1\" is not a whole amount 0 or "
                                                 "more")
                                      .arg(r.text(1)));
                const QString currency = r.text(2).trimmed();
                // Only a lenient reading looks at the currency, and it accepts an empty one.
                if (m_lenient && !currency.isEmpty() && currency != u"JPY")
                    return refuse(
                        QStringLiteral("currency_type %1 is not JPY, the yen the board shows")
                            .arg(currency));
                // Read leniently, a second record takes back the first one's price and makes the
                // id unreadable. With F1 at 210, then 230, then 210 again, the second record
                // removes the price and the third is refused through m_unreadable, so F1 never
                // gets a price back.
                if (m_prices.contains(id) || m_unreadable.contains(id)) {
                    // Which of the two prices is meant cannot be told.
                    m_prices.remove(id);
                    return refuse(QStringLiteral("fare_id %1 is given twice").arg(id));
                }
                m_prices.insert(id, int(price));
                return true;
            },
            nullptr, -1, nullptr, "; every fare is a gap");
    }

    void readFareRules() {
        const QString file = QStringLiteral("fare_rules.txt");
        qsizetype containing = 0;
        // Read leniently, a rule whose record is damaged or longer than the header may name
        // zones or a route that were not read: a ride could then match a rule broader than
        // the feed gives, so no rule is used.
        qsizetype unknownAt = 0;
        // The key column is 1, the route_id. A rule with an empty route_id applies to any route,
        // and it passes the filter as well.
        m_rulesOk = table(
            file,
            {{"fare_id", true},
             {"route_id", false},
             {"origin_id", false},
             {"destination_id", false},
             {"contains_id", false}},
            [&](const GtfsRecord& r, GtfsProblem& p) {
                // This has to come before any use of the values. The first such line is remembered
                // and reading goes on; what it means for the rules is decided after the table.
                if (m_lenient && r.extra > 0) {
                    if (unknownAt == 0)
                        unknownAt = r.line;
                    return true;
                }
                const QString key = GtfsFeed::fareKey(r.text(1), r.text(2), r.text(3));
                // The ride is recorded as having an unreadable fare instead of silently lacking a
                // rule. Rules with a contains_id are left out of this, as they are not used for
                // prices either.
                if (m_lenient && m_unreadable.contains(r.text(0))) {
                    if (r.raw(4).empty())
                        m_feed.unreadableFares.insert(key);
                    return true;
                }
                const auto price = m_prices.constFind(r.text(0));
                // Read leniently, the ride is marked unreadable and fail() still notes the record;
                // read strictly, the file is refused.
                if (price == m_prices.constEnd()) {
                    if (m_lenient && r.raw(4).empty())
                        m_feed.unreadableFares.insert(key);
                    return fail(
                        p, file, r,
                        QStringLiteral("fare_id %1 is not in fare_attributes.txt").arg(r.text(0)));
                }
                // The count is raised before the contains_id test, so it covers rules that are
                // read but give no price.
                ++m_feed.fareRuleCount;
                if (!r.raw(4).empty()) {
                    ++containing;
                    return true;
                }
                // The first rule for a key creates an empty list. Several rules may share a key,
                // which then holds several prices.
                GtfsPrices& prices = m_feed.fares[key];
                // The prices are kept ascending and without repeats. With 210 and 250 in the list,
                // 230 goes in before 250, while a second 210 finds itself and adds nothing.
                const auto at = std::lower_bound(prices.begin(), prices.end(), *price);
                if (at == prices.end() || *at != *price)
                    prices.insert(at, *price);
                return true;
            },
            nullptr, 1, m_routeKeys ? &*m_routeKeys : nullptr, "; every fare is a gap",
            [&](const GtfsRecord& r) {
                if (unknownAt == 0)
                    unknownAt = r.line;
            });
        // All results of this file are taken back together, including the count behind the
        // contains_id warning. Clearing m_rulesOk is what makes run() set noFares.
        if (m_rulesOk && unknownAt > 0) {
            m_rulesOk = false;
            m_feed.fares.clear();
            m_feed.unreadableFares.clear();
            m_feed.fareRuleCount = 0;
            containing = 0;
            m_feed.faults << GtfsProblem{file, unknownAt,
                                         QStringLiteral("a rule on this line cannot be read whole: "
                                                        "no rule is used, every fare is a gap")};
        }
        if (containing > 0)
            m_feed.warnings << QStringLiteral("fare_rules.txt: %1 rules with contains_id are "
                                              "not used (fares by the zones passed through)")
                                   .arg(containing);
    }

    // Read leniently: the zones that rules name and no stop has, and the stops whose zone is
    // a web address that no rule names, each noted once with a count.
    void checkZones() {
        // Stops without a zone put an empty text in this set, which does no harm because the empty
        // text is removed from the rules' zones below.
        QSet<QString> stopZones;
        for (const GtfsStop& stop : m_feed.stops)
            stopZones.insert(stop.zone);
        // Only rules that gave a price count here. If the fares were cleared, the set is empty and
        // every web address among the zones is counted below.
        QSet<QString> ruleZones;
        for (auto it = m_feed.fares.constBegin(); it != m_feed.fares.constEnd(); ++it) {
            // The keys are taken apart again at U+001F, with the origin zone as part 1 and the
            // destination zone as part 2, after the route. This has to stay in step with
            // GtfsFeed::fareKey. value() gives an empty text if a part is missing.
            const QStringList parts = it.key().split(QChar(0x1F));
            ruleZones.insert(parts.value(1));
            ruleZones.insert(parts.value(2));
        }
        // An empty origin or destination names no zone, so it must not be reported as an unknown
        // one.
        ruleZones.remove(QString());
        QStringList unknown;
        for (const QString& zone : std::as_const(ruleZones))
            if (!stopZones.contains(zone))
                unknown << zone;
        if (!unknown.isEmpty()) {
            // A QSet has no fixed order, so without sorting the zones shown could differ from one
            // run to the next.
            unknown.sort();
            // At most five zones are spelled out: for seven, the message gives the count, the
            // first five and ", ...".
            const qsizetype shown = std::min<qsizetype>(unknown.size(), 5);
            m_feed.faults << GtfsProblem{
                QStringLiteral("fare_rules.txt"), 0,
                QStringLiteral("rules name %1 that no stop has as its zone_id (%2%3); those "
                               "rules are never used")
                    .arg(unknown.size() == 1 ? QStringLiteral("1 zone")
                                             : QStringLiteral("%1 zones").arg(unknown.size()))
                    .arg(unknown.first(shown).join(QLatin1String(", ")),
                         unknown.size() > shown ? QStringLiteral(", ...") : QString())};
        }
        qsizetype addresses = 0;
        for (const GtfsStop& stop : m_feed.stops)
            if (isWebAddress(stop.zone) && !ruleZones.contains(stop.zone))
                ++addresses;
        if (addresses > 0)
            m_feed.faults << GtfsProblem{
                QStringLiteral("stops.txt"), 0,
                QStringLiteral("the zone_id of %1 is a web address that no rule names; their "
                               "fares are gaps")
                    .arg(addresses == 1 ? QStringLiteral("1 stop")
                                        : QStringLiteral("%1 stops").arg(addresses))};
    }

    void readTranslations() {
        const QString file = QStringLiteral("translations.txt");
        if (!m_archive.has(file))
            return;
        // These steps repeat what table() does, because readGtfsTranslations reads the file itself
        // and takes the options directly. A change to how table() treats limits, notes or faults
        // probably belongs here too.
        GtfsProblem problem;
        qsizetype records = 0;
        QList<GtfsProblem> notes;
        GtfsTableOptions options;
        options.limits = m_options.limits;
        options.lenient = m_lenient;
        options.notes = &notes;
        options.known = knownColumns(file);
        const bool ok =
            readGtfsTranslations(m_archive, options, m_feed.translations, problem, &records);
        m_feed.faults << notes;
        // Read leniently, translations that cannot be read leave the names without them.
        if (!ok && m_lenient)
            m_feed.faults << GtfsProblem{problem.file, problem.line,
                                         problem.message + QLatin1String("; the file is left out")};
        else if (!ok)
            m_problems << problem;
        else if (m_progress)
            m_progress(file, records);
    }

    const GtfsArchive& m_archive;
    GtfsFeed& m_feed;
    QList<GtfsProblem>& m_problems;
    const GtfsProgress& m_progress;
    const GtfsLoadOptions& m_options;
    std::optional<QSet<QByteArray>> m_tripKeys,
        m_routeKeys; // set when only some trips are read
    // Whole amounts by fare_id, needed only until the rules have been turned into prices by ride.
    QHash<QString, int> m_prices;
    QSet<QString> m_unreadable; // read leniently: fare_ids whose fare cannot be read
    // It starts true and stays so when the rules are not read at all, so it says nothing on its
    // own; run() also tests whether the prices were read.
    bool m_rulesOk = true;      // fare_rules.txt read and used
    bool m_lenient = false;
};

} // namespace

// `stop` is an index into `stops`, as stopIndex gives it, and is not checked, so -1 must not be
// passed.
QString GtfsFeed::reading(int stop) const {
    return translations.reading.of(stops[size_t(stop)]);
}

QString GtfsFeed::english(int stop) const {
    return translations.english.of(stops[size_t(stop)]);
}

int parseGtfsTime(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    // An empty text splits into one part and so also gives -1; callers that allow a missing time
    // have to test for it themselves.
    if (parts.size() != 3)
        return -1;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        // Up to three digits are allowed per part, so "8:05:00" is read like "08:05:00". The limit
        // also keeps the sum far within an int.
        if (!ok || v[i] < 0 || parts[i].isEmpty() || parts[i].size() > 3)
            return -1;
    }
    // The hours are deliberately not held to 23: a GTFS trip that runs past midnight counts on, so
    // "25:10:00" is 90600 seconds after the start of the service day.
    if (v[1] > 59 || v[2] > 59)
        return -1;
    return v[0] * 3600 + v[1] * 60 + v[2];
}

// The feed is filled, not cleared first, so it has to be passed in empty; the indexes rely on it.
// After false it may hold whatever was read before or besides the failure.
bool loadGtfsFeed(const QString& path, GtfsFeed& feed, QList<GtfsProblem>& problems,
                  const GtfsProgress& progress, const GtfsLoadOptions& options) {
    QString error;
    const std::unique_ptr<GtfsArchive> archive = GtfsArchive::open(path, error);
    // No file of the feed is concerned yet, so the problem carries the path itself in place of a
    // file name.
    if (!archive) {
        problems << GtfsProblem{path, 0,
                                QStringLiteral("not a feed folder or zip archive: %1").arg(error)};
        return false;
    }
    return Loader(*archive, feed, problems, progress, options).run();
}

} // namespace DataIo
