#pragma once
// One trip of a GTFS-JP feed as the board's route: the fare data records and the
// announcements.
//
// Tickets: the stops of the trip fall into runs of consecutive stops of one fare zone
// (zone_id; a stop without one takes its parent station's, and a stop with neither is a run
// of its own). Each run with a boarding stop (pickup_type other than 1) gets the next ticket
// number, 1, 2, ... along the trip; its boarding stops carry it, stops where boarding is not
// allowed carry 0. A zone met again later on the trip (a loop) is a new run and a new ticket.
//
// Fares: Fare(i) of stop k, for k after the first boarding stop o of ticket i's run, is the
// price of the fare rule of the trip's route for the zone of o to the zone of k. Rules match
// as GTFS defines them, an empty route, origin or destination matching any; the most
// specific rule wins: origin and destination, then one of them, then the route alone, then a
// rule of fare_id only, each with the route before without it. Where the zones' rules give
// nothing the parent stations' zones are tried at the same step. When the rules give several
// prices for one origin and destination, the rides of the trip between those zones get them
// in the order of their length in stops, the shortest the lowest. A cell no rule covers is a
// gap: it holds kNoFare, which the board shows blank, and is listed; so is one whose most
// specific rule cannot be read (GtfsFeed::unreadableFares).
//
// Announcements: line 1 greets ("このバスは、<via>経由、<head sign>行きです。"), not stepping;
// line k of 2.. says "次は、<name k>です。" with StepFlag 1, so that the announcement button
// steps the board with it. A name with a reading in the feed that is not kana already
// carries it as ｜name《reading》, which the speech reads in place of the name.
//
// Texts are made code page 932: a character without a form there becomes its compatibility
// form, or its letter without accents, or 〓, and is listed; control characters become spaces.

#include "faredata/DataIo.h"
#include "faredata/TapeFile.h"
#include "faredata/TimetableFile.h"
#include "gtfs/GtfsFeed.h"

#include <QList>
#include <QStringList>

#include <vector>

namespace DataIo {

inline constexpr qint16 kNoFare = 0;          // a cell the board shows blank
inline constexpr int kMaxRouteNumber = 99999; // five digits on the console

struct GtfsGap {
    int stop = 0;   // 1-based stop of the trip
    int ticket = 0; // ticket number
    QString fromZone, toZone;
    bool unreadable = false; // a rule names the ride, but its fare cannot be read
};

struct GtfsBoard {
    QList<StopRecord> stops;
    QList<TapeRecord> tape;
    QList<TimetableStop> times; // arrival and departure of each stop; none without times
    int tickets = 0;
    QList<GtfsGap> gaps;
    QStringList warnings; // replaced characters, rides that did not match their prices
};

// The records, announcements and times of trip `trip`. False with `error` when the trip
// lost a stop time to a fault of the feed (GtfsTrip::lost), or breaks a limit of the board's
// files: more than 301 stops, more than 150 tickets, a fare
// above 32767, or no stops; or when the times it gives break a rule of the timetable file (a
// time earlier than one before it, no departure from the first stop, no arrival at the last,
// a time past 99:59:59). A trip that gives no times at all has none in `board`.
bool gtfsTripBoard(const GtfsFeed& feed, int trip, GtfsBoard& board, QString& error);

// The ticket number of each stop of `trip` (0 where none is handed out), in trip order.
std::vector<int> gtfsTicketNumbers(const GtfsFeed& feed, const GtfsTrip& trip);

// Trips of one route and direction that stop at the same stops, boarding alike.
struct GtfsPattern {
    int route = 0;
    QString direction;
    QString headsign;        // trip_headsign, else the first stop_headsign, else the last stop
    int firstDeparture = -1; // earliest departure from the first stop, seconds
    int stops = 0;
    int tickets = 0;
    QStringList trips; // trip ids, earliest first
};

// Every pattern of the feed, by route in routes.txt order, then direction, then first
// departure; trips that lost a stop time are in none.
std::vector<GtfsPattern> gtfsPatterns(const GtfsFeed& feed);

// The head sign of `trip` as gtfsPatterns gives it.
QString gtfsHeadsign(const GtfsFeed& feed, const GtfsTrip& trip);

// The route number that route_short_name gives (digits only, 1..99999), or 0.
int gtfsRouteNumber(const GtfsRoute& route);

// `text` with code page 932 forms only, as the board's files need; each character replaced
// goes to `replaced` as "X -> Y".
QString toCp932Form(const QString& text, QStringList* replaced = nullptr);

} // namespace DataIo
