#include "gtfs/GtfsFeed.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace DataIo {

namespace {

using Sink = std::function<bool(const GtfsRecord&, GtfsProblem&)>;

const QString kReadingLanguage = QStringLiteral("ja-Hrkt");

bool fail(GtfsProblem& problem, const QString& file, const GtfsRecord& r, const QString& message) {
    problem = {file, r.line, message};
    return false;
}

// An optional small whole number such as pickup_type; empty gives `fallback`.
bool readSmallNumber(const std::string& raw, int low, int high, int fallback, int& value) {
    if (raw.empty()) {
        value = fallback;
        return true;
    }
    bool ok = false;
    const int v = QByteArray::fromStdString(raw).trimmed().toInt(&ok);
    if (!ok || v < low || v > high)
        return false;
    value = v;
    return true;
}

class Loader {
public:
    Loader(const GtfsArchive& archive, GtfsFeed& feed, QList<GtfsProblem>& problems,
           const GtfsProgress& progress, const GtfsLoadOptions& options)
        : m_archive(archive), m_feed(feed), m_problems(problems), m_progress(progress),
          m_options(options) {}

    bool run() {
        readAgency();
        const bool stopsOk = readStops();
        const bool routesOk = readRoutes();
        if (routesOk)
            readRoutesJp();
        const bool tripsOk = routesOk && readTrips();
        if (tripsOk && !m_options.trips.isEmpty())
            chooseKeys();
        if (stopsOk && tripsOk)
            readStopTimes();
        const bool faresOk = readFareAttributes();
        if (faresOk && routesOk)
            readFareRules();
        readTranslations();
        return m_problems.isEmpty();
    }

private:
    // The trips asked for and their routes, by the raw bytes their rows give them.
    void chooseKeys() {
        m_tripKeys.emplace();
        m_routeKeys.emplace();
        m_routeKeys->insert(QByteArray()); // a fare rule for any route
        for (const QString& id : m_options.trips) {
            m_tripKeys->insert(id.toUtf8());
            const auto trip = m_feed.tripIndex.constFind(id);
            if (trip != m_feed.tripIndex.constEnd())
                m_routeKeys->insert(
                    m_feed.routes[size_t(m_feed.trips[size_t(*trip)].route)].id.toUtf8());
        }
        if (m_options.routeTrips)
            for (const GtfsTrip& trip : m_feed.trips)
                if (m_routeKeys->contains(m_feed.routes[size_t(trip.route)].id.toUtf8()))
                    m_tripKeys->insert(trip.id.toUtf8());
    }

    bool table(const QString& file, std::initializer_list<GtfsColumn> columns, const Sink& sink,
               std::vector<bool>* present = nullptr, int keyColumn = -1,
               const QSet<QByteArray>* keys = nullptr) {
        GtfsProblem problem;
        qsizetype records = 0;
        auto counting = [&](const GtfsRecord& r, GtfsProblem& p) {
            ++records;
            return sink(r, p);
        };
        const std::vector<GtfsColumn> list(columns);
        GtfsTableOptions options;
        options.present = present;
        options.limits = m_options.limits;
        if (keys) {
            options.keyColumn = keyColumn;
            options.keep = [keys](QByteArrayView key) {
                return keys->contains(QByteArray::fromRawData(key.data(), key.size()));
            };
        }
        const bool ok = readGtfsTable(m_archive, file, list, counting, problem, options);
        if (!ok)
            m_problems << problem;
        else if (m_progress)
            m_progress(file, records);
        return ok;
    }
    bool optionalTable(const QString& file, std::initializer_list<GtfsColumn> columns,
                       const Sink& sink, std::vector<bool>* present = nullptr) {
        return !m_archive.has(file) || table(file, columns, sink, present);
    }

    void readAgency() {
        optionalTable(QStringLiteral("agency.txt"),
                      {{"agency_name", false}, {"agency_timezone", false}},
                      [this](const GtfsRecord& r, GtfsProblem&) {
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
        std::vector<std::pair<QString, qsizetype>> parents;
        bool ok = table(
            file,
            {{"stop_id", true},
             {"stop_name", true},
             {"zone_id", false},
             {"parent_station", false},
             {"stop_lat", false},
             {"stop_lon", false}},
            [&](const GtfsRecord& r, GtfsProblem& p) {
                GtfsStop stop{r.text(0), r.text(1), r.text(2), -1};
                // A position is kept when both are degrees in range; else the stop has none
                // (a station entrance or a feed without positions), which only a live follow
                // by position needs.
                bool latOk = false, lonOk = false;
                const double lat = QByteArray::fromStdString(r.raw(4)).trimmed().toDouble(&latOk);
                const double lon = QByteArray::fromStdString(r.raw(5)).trimmed().toDouble(&lonOk);
                if (latOk && lonOk && lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180) {
                    stop.hasPosition = true;
                    stop.latitude = lat;
                    stop.longitude = lon;
                }
                if (stop.id.isEmpty())
                    return fail(p, file, r, QStringLiteral("stop_id is empty"));
                if (m_feed.stopIndex.contains(stop.id))
                    return fail(p, file, r,
                                QStringLiteral("stop_id %1 is given twice").arg(stop.id));
                m_feed.stopIndex.insert(stop.id, int(m_feed.stops.size()));
                m_feed.stops.push_back(stop);
                parents.emplace_back(r.text(3), r.line);
                return true;
            });
        for (size_t i = 0; ok && i < parents.size(); ++i) {
            const QString& parent = parents[i].first;
            if (parent.isEmpty())
                continue;
            const auto it = m_feed.stopIndex.constFind(parent);
            if (it == m_feed.stopIndex.constEnd()) {
                m_problems << GtfsProblem{file, parents[i].second,
                                          QStringLiteral("parent_station %1 is not a stop_id "
                                                         "of the file")
                                              .arg(parent)};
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
                         if (route == m_feed.routeIndex.constEnd())
                             return fail(
                                 p, file, r,
                                 QStringLiteral("route_id %1 is not in routes.txt").arg(r.text(0)));
                         GtfsTrip trip;
                         trip.id = r.text(1);
                         trip.route = *route;
                         trip.service = r.text(2);
                         trip.headsign = r.text(3);
                         trip.direction = r.text(4);
                         if (trip.id.isEmpty())
                             return fail(p, file, r, QStringLiteral("trip_id is empty"));
                         if (m_feed.tripIndex.contains(trip.id))
                             return fail(p, file, r,
                                         QStringLiteral("trip_id %1 is given twice").arg(trip.id));
                         m_feed.tripIndex.insert(trip.id, int(m_feed.trips.size()));
                         m_feed.trips.push_back(std::move(trip));
                         return true;
                     });
    }

    void readStopTimes() {
        const QString file = QStringLiteral("stop_times.txt");
        // Consecutive records mostly belong to one trip: look it up only when it changes.
        std::string lastTrip;
        int tripIndex = -1;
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
                if (tripIndex < 0 || lastTrip != r.raw(0)) {
                    lastTrip = r.raw(0);
                    const auto it = m_feed.tripIndex.constFind(r.text(0));
                    if (it == m_feed.tripIndex.constEnd())
                        return fail(
                            p, file, r,
                            QStringLiteral("trip_id %1 is not in trips.txt").arg(r.text(0)));
                    tripIndex = *it;
                }
                GtfsStopTime t;
                const auto stop = m_feed.stopIndex.constFind(r.text(1));
                if (stop == m_feed.stopIndex.constEnd())
                    return fail(p, file, r,
                                QStringLiteral("stop_id %1 is not in stops.txt").arg(r.text(1)));
                t.stop = *stop;
                bool number = false;
                t.sequence = QByteArray::fromStdString(r.raw(2)).trimmed().toLongLong(&number);
                if (!number || t.sequence < 0)
                    return fail(p, file, r,
                                QStringLiteral("stop_sequence \"%1\" is not a whole number 0 or "
                                               "more")
                                    .arg(r.text(2)));
                // departure_time (3) and arrival_time (4), each standing for the other.
                for (int column : {3, 4}) {
                    const QString time = r.text(column);
                    const int seconds = parseGtfsTime(time);
                    if (!time.trimmed().isEmpty() && seconds < 0)
                        return fail(p, file, r,
                                    QStringLiteral("\"%1\" is not a time HH:MM:SS").arg(time));
                    (column == 3 ? t.departure : t.arrival) = seconds;
                }
                if (t.departure < 0)
                    t.departure = t.arrival;
                if (t.arrival < 0)
                    t.arrival = t.departure;
                if (!readSmallNumber(r.raw(5), 0, 3, 0, t.pickupType))
                    return fail(p, file, r,
                                QStringLiteral("pickup_type \"%1\" is not 0..3").arg(r.text(5)));
                if (!readSmallNumber(r.raw(6), 0, 3, 0, t.dropOffType))
                    return fail(p, file, r,
                                QStringLiteral("drop_off_type \"%1\" is not 0..3").arg(r.text(6)));
                t.headsign = r.text(7);
                t.line = r.line;
                m_feed.trips[tripIndex].times.push_back(std::move(t));
                return true;
            },
            nullptr, 0, m_tripKeys ? &*m_tripKeys : nullptr);
        if (!ok)
            return;
        for (GtfsTrip& trip : m_feed.trips) {
            std::stable_sort(trip.times.begin(), trip.times.end(),
                             [](const GtfsStopTime& a, const GtfsStopTime& b) {
                                 return a.sequence < b.sequence;
                             });
            for (size_t i = 1; i < trip.times.size(); ++i) {
                if (trip.times[i].sequence == trip.times[i - 1].sequence) {
                    m_problems << GtfsProblem{file, trip.times[i].line,
                                              QStringLiteral("trip %1 has stop_sequence %2 twice")
                                                  .arg(trip.id)
                                                  .arg(trip.times[i].sequence)};
                    return;
                }
            }
        }
    }

    bool readFareAttributes() {
        const QString file = QStringLiteral("fare_attributes.txt");
        return table(
            file, {{"fare_id", true}, {"price", true}}, [&](const GtfsRecord& r, GtfsProblem& p) {
                bool ok = false;
                const double price = QByteArray::fromStdString(r.raw(1)).trimmed().toDouble(&ok);
                if (!ok || price < 0 || price > 2e9 || price != std::floor(price))
                    return fail(p, file, r,
                                QStringLiteral("price \"%1\" is not a whole amount 0 or "
                                               "more")
                                    .arg(r.text(1)));
                if (m_prices.contains(r.text(0)))
                    return fail(p, file, r,
                                QStringLiteral("fare_id %1 is given twice").arg(r.text(0)));
                m_prices.insert(r.text(0), int(price));
                return true;
            });
    }

    void readFareRules() {
        const QString file = QStringLiteral("fare_rules.txt");
        qsizetype containing = 0;
        table(
            file,
            {{"fare_id", true},
             {"route_id", false},
             {"origin_id", false},
             {"destination_id", false},
             {"contains_id", false}},
            [&](const GtfsRecord& r, GtfsProblem& p) {
                const auto price = m_prices.constFind(r.text(0));
                if (price == m_prices.constEnd())
                    return fail(
                        p, file, r,
                        QStringLiteral("fare_id %1 is not in fare_attributes.txt").arg(r.text(0)));
                ++m_feed.fareRuleCount;
                if (!r.raw(4).empty()) {
                    ++containing;
                    return true;
                }
                GtfsPrices& prices =
                    m_feed.fares[GtfsFeed::fareKey(r.text(1), r.text(2), r.text(3))];
                const auto at = std::lower_bound(prices.begin(), prices.end(), *price);
                if (at == prices.end() || *at != *price)
                    prices.insert(at, *price);
                return true;
            },
            nullptr, 1, m_routeKeys ? &*m_routeKeys : nullptr);
        if (containing > 0)
            m_feed.warnings << QStringLiteral("fare_rules.txt: %1 rules with contains_id are "
                                              "not used (fares by the zones passed through)")
                                   .arg(containing);
    }

    void readTranslations() {
        const QString file = QStringLiteral("translations.txt");
        std::vector<bool> present;
        optionalTable(
            file,
            {{"trans_id", false},
             {"lang", false},
             {"translation", true},
             {"table_name", false},
             {"field_name", false},
             {"language", false},
             {"record_id", false},
             {"field_value", false}},
            [&](const GtfsRecord& r, GtfsProblem&) {
                const QString reading = r.text(2).trimmed();
                if (reading.isEmpty())
                    return true;
                if (present[0] && present[1]) { // trans_id,lang,translation
                    if (r.text(1).trimmed() == kReadingLanguage)
                        m_feed.readingByName.insert(r.text(0), reading);
                    return true;
                }
                if (r.text(5).trimmed() != kReadingLanguage || r.text(3) != u"stops" ||
                    r.text(4) != u"stop_name")
                    return true;
                if (!r.raw(6).empty())
                    m_feed.readingByStopId.insert(r.text(6), reading);
                else if (!r.raw(7).empty())
                    m_feed.readingByName.insert(r.text(7), reading);
                return true;
            },
            &present);
    }

    const GtfsArchive& m_archive;
    GtfsFeed& m_feed;
    QList<GtfsProblem>& m_problems;
    const GtfsProgress& m_progress;
    const GtfsLoadOptions& m_options;
    std::optional<QSet<QByteArray>> m_tripKeys, m_routeKeys; // set when only some trips are read
    QHash<QString, int> m_prices;
};

} // namespace

QString GtfsFeed::reading(int stop) const {
    const GtfsStop& s = stops[size_t(stop)];
    const auto byId = readingByStopId.constFind(s.id);
    if (byId != readingByStopId.constEnd())
        return *byId;
    return readingByName.value(s.name);
}

int parseGtfsTime(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3)
        return -1;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok || v[i] < 0 || parts[i].isEmpty() || parts[i].size() > 3)
            return -1;
    }
    if (v[1] > 59 || v[2] > 59)
        return -1;
    return v[0] * 3600 + v[1] * 60 + v[2];
}

bool loadGtfsFeed(const QString& path, GtfsFeed& feed, QList<GtfsProblem>& problems,
                  const GtfsProgress& progress, const GtfsLoadOptions& options) {
    QString error;
    const std::unique_ptr<GtfsArchive> archive = GtfsArchive::open(path, error);
    if (!archive) {
        problems << GtfsProblem{path, 0,
                                QStringLiteral("not a feed folder or zip archive: %1").arg(error)};
        return false;
    }
    return Loader(*archive, feed, problems, progress, options).run();
}

} // namespace DataIo
