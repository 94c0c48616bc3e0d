#pragma once
// From the operator's entry to a loaded route: the file name rules, the section rule, the
// checks that Reset makes on the fare data file and the storing of the records, without any
// window. The fare panel's Reset (ride/FarePanel.h) takes the entry keyed on the console,
// calls these in its own order (sound and announcements first, then loadRoute, then the lamp
// test and DispData) and turns a refusal into its message with resetMessage().

#include "faredata/DataIo.h"
#include "faredata/Hy3File.h"

#include <QDate>
#include <QString>

namespace DataIo {

// The route number as its file names use it: the leading ASCII digits of `routeNo` without
// leading zeros, "0" when there are none ("00012" -> "12", "" -> "0", "12a" -> "12").
QString routeFileStem(const QString& routeNo);

// The route number as a number, for the ticket: the leading digits as a 32-bit integer,
// saturating at its maximum ("00012" -> 12, "" -> 0).
qint32 routeNumberValue(const QString& routeNo);

// "12.hy3" for route "00012", "0.hy3" for the empty route.
QString fareFileName(const QString& routeNo);

// "12tp.csv" for route "00012": the announcement file of the route.
QString tapeFileName(const QString& routeNo);

// A data folder as Reset uses it: empty stays empty (names then resolve against the current
// folder), anything else ends in exactly the one "/" it gets if it had none.
QString withFolderSeparator(const QString& folder);

// Folder and file name joined by the rule above.
QString joinDataPath(const QString& folder, const QString& fileName);

// SectionNo of the section text: its leading ASCII digits as a number, none giving 0; then
// 0 becomes 1 and anything above 300 becomes 300 ("005" -> 5, "" -> 1, "999" -> 300).
qint16 sectionFromText(const QString& sectionText);

// Why Reset refuses a route. The order of the enumerators is not significant; loadRoute and
// checkStopCount test the conditions in the order Reset shows them.
enum class ResetRefusal {
    None,
    FileMissing,        // no fare data file of that name
    NoStops,            // the count is 0 (also an empty file)
    SectionBeyondStops, // count - 1 below SectionNo, or a negative count
    TooManyStops,       // count above 301: the table cannot hold the route
    FileUnreadable,     // the file could not be opened or read
    FileTruncated,      // the file ends inside its count or before its last record
};

// The count checks, in Reset's order: 0, then count - 1 below the section (every negative
// count included), then above 301.
ResetRefusal checkStopCount(qint16 count, qint16 sectionNo);

// The message text for a refusal; empty for None. For FileUnreadable `systemError` is
// added on a second line.
QString resetMessage(ResetRefusal refusal, const QString& systemError = {});

struct RouteLoadResult {
    ResetRefusal refusal = ResetRefusal::None;
    QString path;        // the file that was read
    QString systemError; // for FileUnreadable
    bool ok() const { return refusal == ResetRefusal::None; }
    QString message() const { return resetMessage(refusal, systemError); }
};

// The file checks of Reset on data already read from a file, and its decision.
ResetRefusal checkRouteData(const Hy3Data& data, qint16 sectionNo);

// Stores a route that passed the checks into `state`: StopCount = the number of stops,
// CurrentStop = sectionNo - 1, the table cleared and every stop written through SetDataItem.
// Returns false (storing nothing) when `stops` has more than 301 records or sectionNo is
// outside 1..300.
bool storeRoute(RouteState& state, const QList<StopRecord>& stops, qint16 sectionNo);

// Reset's file part: reads the fare data file of `routeNo` from `fareFolder`, checks it for
// `sectionNo` and, only when every check passes, stores it into `state` with storeRoute. A
// refused route changes nothing. RouteNo and SectionNo are the caller's to set (before this,
// as Reset does), and the caller loads the announcements before calling this.
RouteLoadResult loadRoute(RouteState& state, const QString& fareFolder, const QString& routeNo,
                          qint16 sectionNo);

// The ticket date form "MM-dd-yyyy" (12 January 2008 -> "01-12-2008").
QString ticketDateText(const QDate& date);

} // namespace DataIo
