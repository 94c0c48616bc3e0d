#pragma once
// A route's files as the options name them: its fare data file and its announcement file,
// each in its data folder, and the timetable that goes with the
// fare data file; and the timetable's lookup with its one message. Reset, the replay and the
// command line's replay (app/Program.cpp) find a route's files here only.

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
};

// The files of route `routeNo` (as keyed: leading zeros kept, may be empty).
RouteFiles routeFiles(const OptionsModel& options, const QString& routeNo);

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

// Why the announcement file at `path` was not taken for the route's announcements, naming the
// file; empty when there is no file at all (a route without announcements) or it reads.
QString tapeRefusalText(const QString& path);

} // namespace ride
