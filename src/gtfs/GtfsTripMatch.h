#pragma once
// What a live position feed of a GTFS-JP trip is matched against (faredata/TripMatchFile.h):
// the trip's ids, the trips of its route that run its stops in its order, and its stops' ids,
// sequences and positions, and the route's names.

#include "faredata/TripMatchFile.h"
#include "gtfs/GtfsFeed.h"

namespace DataIo {

// The match of trip `trip` (an index into feed.trips). The runs are the trips of the same
// route whose stop_ids come in the same order (none that lost a stop time), `trip` among them, by
// their departure from the first stop (those without times last, by id). A stop without a position
// takes its parent station's. The feed must hold the stop times of the route's trips
// (GtfsLoadOptions::routeTrips). False with `error` when a stop_sequence of the trip is
// beyond what a live feed can give (4294967295).
bool gtfsTripMatch(const GtfsFeed& feed, int trip, TripMatch& match, QString& error);

} // namespace DataIo
