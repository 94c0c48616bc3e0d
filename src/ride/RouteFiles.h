#pragma once
// A route's files as the options name them: its fare data file and its announcement file,
// each in its data folder, and the timetable that goes with the
// fare data file; and the timetable's lookup with its one message. Reset, the replay and the
// command line's replay (app/Program.cpp) find a route's files here only. A route that is not
// in the fare data folder is looked for in the user's routes folder (reslib/ProgramData.h),
// where the data tool imports to when installed.

#include "faredata/EnglishFile.h"
#include "faredata/TimetableFile.h"

#include <QString>

class OptionsModel;

namespace ride {

struct RouteFiles {
    QString stem;       // the route number as its file names use it: "12" for "00012"
    QString fareFolder; // Text2[0], with its separator (empty: the current folder)
    QString tapeFolder; // Text2[1], likewise
    // "<fare folder>12.hy3"
    QString fareData() const;
    // "<fare folder>12tt.csv", beside the fare data
    QString timetable() const;
    // "<fare folder>12en.csv", beside the fare data: the route's English names and lines
    QString english() const;
    // "<tape folder>12tp.csv"
    QString tape() const;
};

// The files of route `routeNo` (as keyed: leading zeros kept, may be empty): those of the
// options' data folders, or of the user's routes folder by the rule of withUserRoutes.
RouteFiles routeFiles(const OptionsModel& options, const QString& routeNo);

// `files` moved to `userFolder` when their fare data file is not in the fare data folder and
// is in `userFolder`: the fare data and its timetable are then read there, and so are the
// announcements when the announcement folder has none. Anything at the fare data file's path,
// even a file that does not read, keeps the data folders, so a route found there is found as
// before; so does an empty `userFolder`.
RouteFiles withUserRoutes(RouteFiles files, const QString& userFolder);

// Reads the route's timetable into `data`. False when there is none or it is malformed, with
// `why` (when given) naming the file: "系統12には時刻表がありません: ファイル <path>
// がありません。" (or what the path is instead: a folder, a FIFO, ...), or "<path>: <the file's
// problem>".
bool readTimetable(const RouteFiles& files, DataIo::TimetableData& data, QString* why);

// What stands at `path` in the words of a message: "ファイル", "フォルダ", "FIFO (名前付きパイプ)",
// "デバイス", "ソケット", "行き先のないリンク"; empty when nothing is there.
QString whatIsThere(const QString& path);
// For a path that is no ordinary file: "ファイル <path> がありません。", or what it is instead.
QString notAFileText(const QString& path);

// Reads the route's English file into `english` for a route of `stopCount` stops. True when
// there is one and it is taken; false when there is none (`why` left empty: the route is
// Japanese only, as before) or it is refused, with `why` naming the file and what is wrong:
// a file that does not read, or one whose Stop lines are not as many as the route's stops.
bool readEnglish(const RouteFiles& files, int stopCount, DataIo::RouteEnglish& english,
                 QString* why);

// Why the announcement file at `path` was not taken for the route's announcements, naming the
// file; empty when there is no file at all (a route without announcements) or it reads.
QString tapeRefusalText(const QString& path);

} // namespace ride
