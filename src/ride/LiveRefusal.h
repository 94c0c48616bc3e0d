#pragma once
// Why the route in force cannot be followed by the live follow (ride/LiveFollow.h), as a kind
// and its particulars: the command line says it in English (text()), the window "自動運行"
// words each kind in its own language.

#include "faredata/TripMatchFile.h"

#include <QString>

struct LiveRefusal {
    enum class Kind {
        None,
        NoRoute,     // no route is set
        NoTripFile,  // `route` has no trip file at `path`
        BadTripFile, // the trip file at `path` does not read: `trip` says how
        StopCount,   // the trip file at `path` has `tripStops` stops, `route` `routeStops`
    };
    Kind kind = Kind::None;
    QString route; // the route's number as its files are named
    QString path;  // its trip file
    DataIo::TripMatchData trip;
    qsizetype tripStops = 0;
    int routeStops = 0;

    bool isEmpty() const { return kind == Kind::None; }
    // In English, as the command line says it.
    QString text() const;
};
