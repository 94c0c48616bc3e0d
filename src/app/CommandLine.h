#pragma once
// The program's command line, read into what the program is to do and nothing more: no window
// scale is applied, no file is looked at, nothing is printed. main() acts on the result, and a
// test holds every accepted and refused line against it. The ranges and lists named in the
// refusals are the ones --help gives (the same constants make both).

#include "app/RideRecorder.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace commandline {

// The ranges the options take.
inline constexpr int kRecordScaleMost = 4;   // --scale of a recording's picture: 1 to 4
inline constexpr int kFpsMost = 120;         // --fps: 1 to 120
inline constexpr int kUntilMost = 999;       // --until: a stop of 1 to 3 digits
inline constexpr double kTailMostS = 60.0;   // --tail: 0 to 60 seconds
inline constexpr double kTailDefaultS = 1.5; // --tail when not given
inline constexpr int kPollLeastS = 5;        // --poll: 5 to 300 seconds
inline constexpr int kPollMostS = 300;
inline constexpr int kVehicleMost = 64; // --vehicle: an id or label of 1 to 64 characters

struct CommandLine {
    // Whether the program is to run; otherwise it ends at once with `exitCode`, after writing
    // `text` (the help or the version on standard output, a refusal on standard error).
    bool run = true;
    int exitCode = 0;
    QString text;

    // --settings, absolute; empty when not given (the default place is main()'s to find).
    QString settingsPath;
    // --scale of the windows (without --record): 1, 2, 3 (displayscale::parse), or
    // displayscale::kAuto.
    std::optional<int> scale;
    // --language of the interface for this run: "ja" or "en"; empty: the one chosen on the
    // console, else the locale's (app/Language.h).
    QString language;
    bool exitAfterStart = false;
    // --english: the strip alternates each stop's name with its English one and the
    // announcements say the next stop in English too, for this run (nothing is saved).
    bool english = false;
    // --replay: the route to key, its section (empty: the first) and the speed.
    QString replayRoute;
    QString replaySection;
    int replaySpeed = 1;
    // --follow: the route to key, the feed (a snapshot file, a folder of snapshots or an
    // http(s) URL; empty: the one kept with the settings), the vehicle (empty: the program
    // picks the bus) and the pause between fetches (0: the source's own). The speed of a
    // recorded folder is replaySpeed.
    QString followRoute;
    QString followSource;
    QString followVehicle;
    int followPollSeconds = 0;
    // --record: the video and how it is made; its file is empty without --record.
    RecordingRequest record;
    // With --record, every --replay route, recorded one after the other (recordingOf()).
    QStringList recordRoutes;
};

// Where a route's number goes in the names of a recording of several routes ("ride-%N.mp4").
inline constexpr QLatin1StringView kRoutePlace("%N");

// The recording of `route` of `line`'s routes: its files with kRoutePlace replaced by the route.
RecordingRequest recordingOf(const CommandLine& line, const QString& route);

// Reads `arguments` (the program's name first, as QCoreApplication::arguments() gives them).
// An application object must exist for the help text's usage line.
CommandLine read(const QStringList& arguments);

// The refusal of a command line that holds an argument whose bytes are not UTF-8
// (reslib/FileNameBytes.h), read from `argv` before Qt decodes it into other names; nothing
// when every argument is UTF-8.
std::optional<CommandLine> refusedBytes(int argc, const char* const* argv);

// A line refused as wrong use (exit code 2) for `why`, said on standard error after the
// program's name.
CommandLine refused(const QString& why);

} // namespace commandline
