/*
 * Turns one trip of a loaded GTFS feed into stop records, announcements and times, and groups the
 * feed's trips into patterns. gtfsTripBoard checks the trip and its times first, then numbers the
 * tickets, prices the rides from each ticket's origin, and last writes the records and the texts
 * built from their names. Ticket numbering and head signs are shared with gtfsPatterns, so a
 * pattern shows the same ticket count as the board built from one of its trips. The feed is only
 * read, and stops, routes and trips refer to each other by index into its vectors.
 */
#include "gtfs/GtfsBoard.h"

#include "faredata/Hy3File.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <map>

namespace DataIo {

namespace {

// The fare zones a stop's rules are looked up by: its own, then its parent station's.
QStringList zonesOf(const GtfsFeed& feed, int stop) {
    const GtfsStop& s = feed.stops[size_t(stop)];
    QStringList zones;
    // The stop's own zone must stay first: runZone takes the first entry for the ticket run, and
    // findFare tries entries in this order.
    if (!s.zone.isEmpty())
        zones << s.zone;
    if (s.parent >= 0) {
        const QString& parentZone = feed.stops[size_t(s.parent)].zone;
        // A parent zone equal to the stop's own is left out, since it would only repeat the same
        // rule lookups.
        if (!parentZone.isEmpty() && !zones.contains(parentZone))
            zones << parentZone;
    }
    return zones;
}

// The zone a stop's ticket run is made by; a stop without one is a run of its own.
QString runZone(const GtfsFeed& feed, int stop, size_t position) {
    const QStringList zones = zonesOf(feed, stop);
    // The U+001F prefix keeps a position from matching a numeric zone_id: a stop without zones at
    // position 3 does not join a run of zone "3".
    return zones.isEmpty() ? QStringLiteral("\x1F%1").arg(position) : zones.first();
}

struct Match {
    // Points into the feed's fare table, so it holds only while the feed is unchanged; null when
    // no readable rule was found.
    const GtfsPrices* prices = nullptr;
    QString key;
    // The zones the rule was found by, which may be a parent's; empty on a side that the rule
    // leaves open.
    QString fromZone, toZone;
    bool unreadable = false; // the rule that would price it cannot be read
};

// The most specific rules for a ride on `route` between the two stops.
Match findFare(const GtfsFeed& feed, const QString& route, const QStringList& from,
               const QStringList& to) {
    // Which of route, origin and destination a rule names, most specific first.
    struct Level {
        bool route, origin, destination;
    };
    // Tried top to bottom, and the first hit ends the search. A rule for origin and destination
    // without a route therefore beats one that names the route and only the origin.
    static constexpr Level kLevels[] = {
        {true, true, true},   {false, true, true},  {true, true, false},  {true, false, true},
        {false, true, false}, {false, false, true}, {true, false, false}, {false, false, false},
    };
    // One empty zone, so that a level which leaves a side open still runs its loop once. A stop
    // without zones gives an empty list instead, which skips the levels that name its side.
    const QStringList anyZone{QString()};
    for (const Level& level : kLevels) {
        const QStringList& origins = level.origin ? from : anyZone;
        const QStringList& destinations = level.destination ? to : anyZone;
        for (const QString& o : origins) {
            for (const QString& d : destinations) {
                const QString key = GtfsFeed::fareKey(level.route ? route : QString(), o, d);
                // Looked up before the readable fares and ends the search: otherwise a broader
                // rule further down would quietly price a ride that a more specific one covers.
                if (feed.unreadableFares.contains(key))
                    return {nullptr, key, o, d, true};
                const auto it = feed.fares.constFind(key);
                if (it != feed.fares.constEnd())
                    return {&*it, key, o, d};
            }
        }
    }
    return {};
}

// Hiragana, full-width katakana with its marks, and the two spaces. Half-width katakana does not
// count, so a name written in it still gets its reading.
bool isKana(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3041 && u <= 0x309F) || (u >= 0x30A0 && u <= 0x30FF) || u == 0x3000 || u == ' ';
}

// The name as the announcement speaks it: with its reading where the name is not kana.
QString spokenName(const QString& name, const QString& reading) {
    if (reading.isEmpty() || reading == name || std::all_of(name.begin(), name.end(), isKana))
        return name;
    // These characters delimit the reading in the markup, so a reading that contains one would
    // break it; the plain name is used.
    if (reading.contains(u'《') || reading.contains(u'》') || reading.contains(u'｜'))
        return name;
    // Both values go in with one arg call, so a "%1" or "%2" inside a name is not taken for a
    // placeholder.
    return QStringLiteral("｜%1《%2》").arg(name, reading);
}

QString withoutTrailing(QString text, std::initializer_list<const char16_t*> endings) {
    for (const char16_t* e : endings) {
        const QString ending = QString::fromUtf16(e);
        // A text that is nothing but the ending is kept, so the result is not emptied; at most one
        // ending is removed.
        if (text.endsWith(ending) && text.size() > ending.size()) {
            text.chop(ending.size());
            break;
        }
    }
    return text;
}

} // namespace

QString toCp932Form(const QString& text, QStringList* replaced) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one character, so one outside the BMP becomes a single 〓
        // and not two.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, n);
        i += n;
        if (c.size() == 1 && (c[0].unicode() < 0x20 || c[0].unicode() == 0x7F)) {
            out += QLatin1Char(' ');
            if (replaced)
                *replaced
                    << QStringLiteral("U+%1 -> space").arg(c[0].unicode(), 4, 16, QLatin1Char('0'));
            continue;
        }
        if (isCp932Encodable(c)) {
            out += c;
            continue;
        }
        // The compatibility form may be longer than the character: ㊿ becomes "50". When it does
        // not fit either, the character is decomposed and its non-spacing marks dropped, so é
        // becomes "e". A lone combining mark leaves nothing and becomes 〓.
        QString form = c.normalized(QString::NormalizationForm_KC);
        if (!isCp932Encodable(form)) {
            QString bare;
            for (QChar d : c.normalized(QString::NormalizationForm_KD))
                if (d.category() != QChar::Mark_NonSpacing)
                    bare += d;
            form = !bare.isEmpty() && isCp932Encodable(bare) ? bare : QStringLiteral("〓");
        }
        out += form;
        if (replaced)
            *replaced << QStringLiteral("%1 -> %2").arg(c, form);
    }
    return out;
}

// Walks the trip once, opening a run at each change of zone but numbering it only at its first
// boarding stop. Zones A A B B A, with no boarding at the second and third stops, give 1 0 0 2 3.
std::vector<int> gtfsTicketNumbers(const GtfsFeed& feed, const GtfsTrip& trip) {
    std::vector<int> tickets(trip.times.size(), 0);
    int given = 0;
    int runTicket = 0;
    QString zone;
    for (size_t k = 0; k < trip.times.size(); ++k) {
        const QString z = runZone(feed, trip.times[k].stop, k);
        if (k == 0 || z != zone)
            runTicket = 0;
        // Must come before the pickup test: a stop without boarding still ends the run before it,
        // so A, B without boarding, A gives 1 0 2.
        zone = z;
        if (trip.times[k].pickupType == 1)
            continue;
        if (runTicket == 0)
            runTicket = ++given;
        tickets[k] = runTicket;
    }
    return tickets;
}

// `tripIndex` must be a valid index into feed.trips. Use `board` only after a true return, since
// some failures come when it is already partly filled.
bool gtfsTripBoard(const GtfsFeed& feed, int tripIndex, GtfsBoard& board, QString& error) {
    const GtfsTrip& trip = feed.trips[size_t(tripIndex)];
    const GtfsRoute& route = feed.routes[size_t(trip.route)];
    const int count = int(trip.times.size());
    board = {};
    if (!trip.lost.isEmpty()) {
        error = QStringLiteral("trip %1 lost a stop time (%2) and is not converted")
                    .arg(trip.id, trip.lost);
        return false;
    }
    if (count == 0) {
        error = QStringLiteral("trip %1 has no stops in stop_times.txt").arg(trip.id);
        return false;
    }
    if (count > kRowCount) {
        error = QStringLiteral("trip %1 has %2 stops; the fare data file holds at most %3")
                    .arg(trip.id)
                    .arg(count)
                    .arg(kRowCount);
        return false;
    }
    bool timed = false;
    for (const GtfsStopTime& t : trip.times) {
        board.times.append({t.arrival, t.departure});
        timed = timed || t.arrival != kNoTime;
    }
    if (!timed)
        board.times.clear(); // a trip without times has no timetable
    const TimesCheck times = timed ? checkTimes(board.times) : TimesCheck{};
    if (!times.ok()) {
        // `times.stop` is 1-based; a value below 1 is reported at the trip's first stop line.
        const GtfsStopTime& at = trip.times[size_t(std::max(times.stop, 1) - 1)];
        error = QStringLiteral("stop_times.txt:%1: trip %2, %3")
                    .arg(at.line)
                    .arg(trip.id, timesProblem(times));
        board = {};
        return false;
    }
    const std::vector<int> tickets = gtfsTicketNumbers(feed, trip);
    // Needs at least one stop, which the count check above ensures. A trip without any boarding
    // stop gives 0 tickets, and the fare loops below do nothing.
    board.tickets = *std::max_element(tickets.begin(), tickets.end());
    if (board.tickets > kFareColumns) {
        error = QStringLiteral("trip %1 hands out %2 tickets; the fare data file holds fares for "
                               "at most %3")
                    .arg(trip.id)
                    .arg(board.tickets)
                    .arg(kFareColumns);
        return false;
    }

    // Where each ticket is first handed out.
    std::vector<int> origin(size_t(board.tickets) + 1, -1);
    // Slot 0 stays unused, as 0 means no ticket. Each number from 1 up gets its origin here,
    // because gtfsTicketNumbers gives out a number only at a boarding stop.
    for (int k = 0; k < count; ++k)
        if (tickets[size_t(k)] > 0 && origin[size_t(tickets[size_t(k)])] < 0)
            origin[size_t(tickets[size_t(k)])] = k;

    std::vector<QStringList> zones(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        zones[size_t(k)] = zonesOf(feed, trip.times[size_t(k)].stop);

    struct Ride {
        int ticket, stop, length;
    };
    // Rides whose rules give more than one price, by rule and zones.
    std::map<QString, std::pair<const GtfsPrices*, std::vector<Ride>>> shared;
    // Kept as int, so that a price too large for the record is still seen before it is narrowed.
    // Cells at or before a ticket's origin keep kNoFare.
    std::vector<std::vector<int>> fare(size_t(count),
                                       std::vector<int>(size_t(board.tickets) + 1, kNoFare));
    for (int i = 1; i <= board.tickets; ++i) {
        const int o = origin[size_t(i)];
        // Later stops of the ticket's own run are priced too, as rides within one zone.
        for (int k = o + 1; k < count; ++k) {
            const Match m = findFare(feed, route.id, zones[size_t(o)], zones[size_t(k)]);
            if (!m.prices) {
                board.gaps.append(GtfsGap{k + 1, i, zones[size_t(o)].value(0),
                                          zones[size_t(k)].value(0), m.unreadable});
                continue;
            }
            if (m.prices->size() == 1) {
                fare[size_t(k)][size_t(i)] = m.prices->front();
                continue;
            }
            // Rides with several prices wait here until all are known, since the price depends on
            // how a ride's length compares with the others'. The ordered map also keeps the
            // warnings in the same order from run to run.
            auto& entry = shared[m.key + QChar(0x1E) + m.fromZone + QChar(0x1E) + m.toZone];
            entry.first = m.prices;
            entry.second.push_back({i, k, k - o});
        }
    }
    for (auto& [key, entry] : shared) {
        auto& [prices, rides] = entry;
        // Rides of equal length stay in the order they were added, by ticket and then stop. Prices
        // are taken in the order the feed holds them, so they must be ascending there for the
        // shortest ride to get the lowest.
        std::stable_sort(rides.begin(), rides.end(),
                         [](const Ride& a, const Ride& b) { return a.length < b.length; });
        // Spare rides repeat the last price: prices 200 and 240 for rides of 2, 5 and 7 stops give
        // 200, 240, 240. With fewer rides than prices the last prices go unused; either mismatch
        // is warned about, naming the shortest ride.
        for (size_t r = 0; r < rides.size(); ++r)
            fare[size_t(rides[r].stop)][size_t(rides[r].ticket)] =
                (*prices)[std::min(r, prices->size() - 1)];
        if (rides.size() != prices->size()) {
            const GtfsStop& from =
                feed.stops[size_t(trip.times[size_t(origin[size_t(rides[0].ticket)])].stop)];
            const GtfsStop& to = feed.stops[size_t(trip.times[size_t(rides[0].stop)].stop)];
            QStringList list;
            for (int p : *prices)
                list << QString::number(p);
            board.warnings << QStringLiteral("trip %1: %2 prices (%3) for %4 to %5, but the trip "
                                             "rides it %6 times; the shortest ride has the "
                                             "lowest")
                                  .arg(trip.id)
                                  .arg(prices->size())
                                  .arg(list.join(QLatin1Char(' ')), from.name, to.name)
                                  .arg(rides.size());
        }
    }

    auto boardText = [&](const QString& text, int stop) {
        QStringList replaced;
        const QString form = toCp932Form(text, &replaced);
        for (const QString& r : replaced)
            board.warnings << QStringLiteral("trip %1: stop %2: %3 has no code page 932 form: "
                                             "written as %4")
                                  .arg(trip.id)
                                  .arg(stop)
                                  .arg(r.section(QStringLiteral(" -> "), 0, 0),
                                       r.section(QStringLiteral(" -> "), 1));
        return form;
    };
    for (int k = 0; k < count; ++k) {
        StopRecord record;
        record.StopName = boardText(feed.stops[size_t(trip.times[size_t(k)].stop)].name, k + 1);
        record.TicketNo = qint16(tickets[size_t(k)]);
        for (int i = 1; i <= board.tickets; ++i) {
            const int value = fare[size_t(k)][size_t(i)];
            // Tested before the cast to qint16, which would turn 32768 into a negative fare.
            if (value > std::numeric_limits<qint16>::max()) {
                error = QStringLiteral("trip %1: stop %2: fare %3 for ticket %4 is above the "
                                       "largest the fare data file holds (32767)")
                            .arg(trip.id)
                            .arg(k + 1)
                            .arg(value)
                            .arg(i);
                return false;
            }
            // Ticket 1 is stored at index 0; the kFareColumns check above limits how far this
            // index goes.
            record.Fares[size_t(i - 1)] = qint16(value);
        }
        board.stops.append(record);
    }

    QString greeting = QStringLiteral("ご乗車ありがとうございます。このバスは、");
    const QString via = toCp932Form(route.via.trimmed());
    if (!via.isEmpty())
        greeting += withoutTrailing(via, {u"経由"}) + QStringLiteral("経由、");
    // The ending is taken off before 行きです。 is added, so head signs 室蘭駅, 室蘭駅行 and 室蘭駅行き all read
    // 室蘭駅行きです。 The same is done for 経由 above.
    greeting += withoutTrailing(toCp932Form(gtfsHeadsign(feed, trip).trimmed()), {u"行き", u"行"}) +
                QStringLiteral("行きです。");
    board.tape.append({greeting, 0, 1});
    // Starts at the second stop because the greeting holds the first line; the tape so has one
    // line a stop, and line k names stop k.
    for (int k = 1; k < count; ++k) {
        const int stop = trip.times[size_t(k)].stop;
        // The record's name is already in code page 932 form, and the reading is converted as
        // well, so spokenName compares like with like.
        const QString name = board.stops[k].StopName;
        const QString reading = toCp932Form(feed.reading(stop));
        board.tape.append({QStringLiteral("次は、%1です。").arg(spokenName(name, reading)), 1, 0});
    }
    return true;
}

// Signs of blanks only count as not given. Without stop times there is no last stop to fall back
// on, and the result is empty.
QString gtfsHeadsign(const GtfsFeed& feed, const GtfsTrip& trip) {
    if (!trip.headsign.trimmed().isEmpty())
        return trip.headsign.trimmed();
    if (trip.times.empty())
        return {};
    if (!trip.times.front().headsign.trimmed().isEmpty())
        return trip.times.front().headsign.trimmed();
    return feed.stops[size_t(trip.times.back().stop)].name;
}

std::vector<GtfsPattern> gtfsPatterns(const GtfsFeed& feed) {
    std::vector<GtfsPattern> patterns;
    QHash<QString, size_t> byKey;
    for (const GtfsTrip& trip : feed.trips) {
        if (trip.times.empty() || !trip.lost.isEmpty())
            continue;
        // The separator keeps numbers apart, so stops 1, 12 and 11, 2 give different keys. Each
        // stop also carries x or o for boarding, because that decides the tickets.
        QString key = QString::number(trip.route) + QChar(0x1F) + trip.direction;
        for (const GtfsStopTime& t : trip.times)
            key += QChar(0x1F) + QString::number(t.stop) + (t.pickupType == 1 ? u'x' : u'o');
        auto it = byKey.constFind(key);
        if (it == byKey.constEnd()) {
            GtfsPattern p;
            p.route = trip.route;
            p.direction = trip.direction;
            // Taken from the first trip found. The head sign is not in the key, so later trips of
            // the pattern may have another.
            p.headsign = gtfsHeadsign(feed, trip);
            p.stops = int(trip.times.size());
            const std::vector<int> tickets = gtfsTicketNumbers(feed, trip);
            p.tickets = *std::max_element(tickets.begin(), tickets.end());
            // Stores an index and not a pointer, as the vector may move its elements when it
            // grows.
            it = byKey.insert(key, patterns.size());
            patterns.push_back(p);
        }
        GtfsPattern& p = patterns[*it];
        p.trips << trip.id;
        const int departure = trip.times.front().departure;
        // A negative departure means no time and must not become the earliest.
        if (departure >= 0 && (p.firstDeparture < 0 || departure < p.firstDeparture))
            p.firstDeparture = departure;
    }
    // Trips in each pattern by departure from the first stop.
    for (GtfsPattern& p : patterns) {
        // Ids are turned back into trips through feed.tripIndex. front() relies on the skip above,
        // which keeps trips without stops out of the patterns. Equal departures stay in feed
        // order, and negative ones sort first.
        std::stable_sort(p.trips.begin(), p.trips.end(), [&](const QString& a, const QString& b) {
            return feed.trips[size_t(feed.tripIndex.value(a))].times.front().departure <
                   feed.trips[size_t(feed.tripIndex.value(b))].times.front().departure;
        });
    }
    std::stable_sort(patterns.begin(), patterns.end(),
                     [](const GtfsPattern& a, const GtfsPattern& b) {
                         if (a.route != b.route)
                             return a.route < b.route;
                         if (a.direction != b.direction)
                             return a.direction < b.direction;
                         // A pattern without any departure has -1 and comes before the timed ones
                         // of its route and direction.
                         return a.firstDeparture < b.firstDeparture;
                     });
    return patterns;
}

int gtfsRouteNumber(const GtfsRoute& route) {
    const QString name = route.shortName.trimmed();
    if (name.isEmpty() || name.size() > 5)
        return 0;
    // ASCII digits only; full-width digits give 0. With at most five digits toInt cannot overflow,
    // "00100" gives 100, and "0" falls to the range check.
    for (QChar c : name)
        if (c < u'0' || c > u'9')
            return 0;
    const int n = name.toInt();
    return n >= 1 && n <= kMaxRouteNumber ? n : 0;
}

} // namespace DataIo
