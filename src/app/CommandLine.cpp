/*
 * Turns the program's arguments into a CommandLine to run with, or into one that only carries a
 * text to print and an exit code. The raw argv is looked at by refusedBytes, and the decoded list
 * goes to read, which declares the options, lets QCommandLineParser split the list, answers help
 * and version, and then checks the combinations and the values. The first fault found ends the
 * reading with a refusal, so one run reports one fault. A recording is gathered in the line's
 * RecordingRequest, from which recordingOf makes the request for one route by filling the route
 * into the file names. Only the form of the values is judged here: no route, feed or settings file
 * is opened.
 */
#include "app/CommandLine.h"

#include "app/DisplayScale.h"
#include "reslib/FileNameBytes.h"
#include "ride/Replay.h"
#include "settings/SettingsTable.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace commandline {

namespace {

// The frame sizes --frame takes: those video sites show at their full size.
constexpr QSize kFrameSizes[] = {{1280, 720}, {1920, 1080}, {3840, 2160}};

// Serves both the help text and the refusal of --frame, so a size added to kFrameSizes appears in
// both. It gives "1280x720, 1920x1080, 3840x2160" at present.
QString frameSizesText() {
    QStringList sizes;
    for (QSize s : kFrameSizes)
        sizes += QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
    return sizes.join(QStringLiteral(", "));
}

// The size `text` names ("1920x1080"), when --frame takes it; empty otherwise.
QSize frameSizeOf(const QString& text) {
    // The text is compared with each size as it would be written, not parsed, so "1920X1080",
    // "1920 x 1080" and "01920x1080" are refused.
    for (QSize s : kFrameSizes)
        if (text == QStringLiteral("%1x%2").arg(s.width()).arg(s.height()))
            return s;
    // A default QSize is -1 by -1, for which isEmpty() holds; read relies on that to tell an
    // unknown size.
    return {};
}

// `most` limits the number of characters, not the value: with 3, "007" passes and "0007" does not.
// Leading zeros are allowed.
bool digitsOnly(const QString& text, int most) {
    // The empty text needs its own test, since all_of is true of an empty range.
    if (text.isEmpty() || text.size() > most)
        return false;
    // The range is compared instead of asking QChar::isDigit, which also accepts the digits of
    // other scripts, such as the full-width ones.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A whole number from `least` to `most` written in digits only (no sign, no spaces).
std::optional<int> wholeIn(const QString& text, int least, int most) {
    // Nine digits are at most 999999999, which fits an int, so toInt below cannot overflow or
    // fail. The price is that a number padded with zeros to ten characters is refused, even if its
    // value is in range.
    if (!digitsOnly(text, 9))
        return std::nullopt;
    const int n = text.toInt();
    if (n < least || n > most)
        return std::nullopt;
    return n;
}

// Joins all but the last speed with commas and puts "or" before the last: speeds 1, 2 and 4 would
// read "1, 2 or 4". It needs at least two speeds to read well, and at least one for last() to be
// valid.
QString speedList() {
    QStringList speeds;
    for (const int s : kReplaySpeeds)
        speeds << QString::number(s);
    return speeds.mid(0, speeds.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           speeds.last();
}

// Only the scheme is looked at, in either case. Everything else counts as a file or folder, the
// empty text too, so a caller that needs a source has to test for an empty one itself.
bool isUrl(const QString& source) {
    return source.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
           source.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

} // namespace

// The one way to refuse, so that each refusal has exit code 2, the program's name in front and a
// line end behind. Callers pass the bare reason, without a line end.
CommandLine refused(const QString& why) {
    CommandLine line;
    line.run = false;
    line.exitCode = 2;
    line.text = QStringLiteral("fareboard: ") + why + u'\n';
    return line;
}

// Works on the raw bytes, because once an argument has become a QString its invalid bytes have
// been replaced and can no longer be shown or told from a real name. No value means that nothing
// was found and the arguments can go on to read.
std::optional<CommandLine> refusedBytes(int argc, const char* const* argv) {
    const reslib::NotUtf8Argument bad = reslib::firstNotUtf8Argument(argc, argv);
    if (!bad.found())
        return std::nullopt;
    // The options whose values are not names of files or folders.
    static const QList<QByteArrayView> kTextOptions = {
        "--replay", "--section", "--speed", "--follow", "--vehicle",
        "--poll",   "--scale",   "--until", "--tail",   "--fps"};
    return refused(reslib::notUtf8ArgumentText(bad, kTextOptions));
}

// Works on a copy of the line's request, so the names in `line` keep the place mark and the
// function can be called again for the next route. With the mark %N of the help text,
// "/v/ride-%N.mp4" and route "12" give "/v/ride-12.mp4".
RecordingRequest recordingOf(const CommandLine& line, const QString& route) {
    RecordingRequest r = line.record;
    r.route = route;
    // Only the last part of a path is filled in; a folder with the mark in its name keeps it. An
    // empty name means that the file was not asked for and has to stay empty: put through
    // QDir::filePath it would come back as the path of a folder.
    for (QString* name : {&r.file, &r.chaptersFile, &r.subtitlesFile, &r.englishSubtitlesFile}) {
        const QFileInfo info(*name);
        if (!name->isEmpty())
            *name = info.dir().filePath(info.fileName().replace(kRoutePlace, route));
    }
    return r;
}

// The list must begin with the program's name, which QCommandLineParser skips. The order of the
// checks matters: later ones rely on what earlier ones have refused, and the order also decides
// which message the user sees when several things are wrong.
CommandLine read(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulates a Japanese route bus fare display board and the operator console that "
        "drives it."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // The option objects are kept in variables because isSet() and value() take them as keys
    // below. A wrong variable fails to compile, while a wrong name in a string would only draw a
    // warning from the parser at run time.
    const QCommandLineOption settings(
        QStringLiteral("settings"),
        QStringLiteral("Read the settings from FILE at start and write them there at exit, "
                       "instead of fareboard.in4 in the configuration folder "
                       "(~/.config/fareboard/); a program run from its build folder keeps it "
                       "beside itself when that folder is writable. FILE.ini beside it keeps "
                       "the voice, the backlight, the company, the scale, the replay's lead "
                       "([replay] lead, 0 to 3600 seconds before the first departure) and the "
                       "English names ([english] board japanese or alternate, seconds 1 to "
                       "30)."),
        QStringLiteral("FILE"));
    parser.addOption(settings);
    // This option has two meanings that are read in two places: with --record it goes into the
    // request's scale as a plain whole number, otherwise through displayscale::parse into the
    // line's own scale.
    const QCommandLineOption scale(
        QStringLiteral("scale"),
        QStringLiteral("Draw every window N times as large (1, 2 or 3), for a desktop that does "
                       "not scale programs itself; remembered for later starts in the settings "
                       "file's companion (fareboard.in4.ini beside fareboard.in4). \"auto\" "
                       "forgets it and follows the desktop again. With --record: the video's "
                       "picture N times as large, dot for dot (1 to %1), remembered nowhere.")
            .arg(kRecordScaleMost),
        QStringLiteral("N"));
    parser.addOption(scale);
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("Show the windows and messages in LANG for this run: ja (Japanese, the "
                       "board's own language) or en (English). Without it the language chosen "
                       "on the console's menu is shown, else the locale's: Japanese for a "
                       "Japanese locale or none (C), English for any other. The board's own "
                       "texts and the data stay as they are."),
        QStringLiteral("LANG"));
    parser.addOption(language);
    const QCommandLineOption startOver(
        QStringLiteral("exit-after-start"),
        QStringLiteral("A measuring aid for start-up: end the program once the start is over, "
                       "without saving the settings, and write to standard output the time of "
                       "the board's first paint as \"first-paint NS\" and the time both windows "
                       "had painted and the console took the keys as \"ready NS KB\" (the "
                       "monotonic clock, in nanoseconds; the peak memory until then). With "
                       "--replay it ends as soon, once the replay has begun."));
    parser.addOption(startOver);
    const QCommandLineOption english(
        QStringLiteral("english"),
        QStringLiteral("Show and speak the stop names in English too, for this run: the strip "
                       "shows each name in Japanese behind 次は, then in English behind Next, "
                       "and each announcement of the next stop is followed by \"The next stop "
                       "is ...\" in English. The names come from the route's English file "
                       "(Nen.csv beside N.hy3); a route without one stays Japanese. The "
                       "console's menu turns this on for good ([english] in the settings "
                       "file's companion)."));
    parser.addOption(english);
    const QCommandLineOption replay(
        QStringLiteral("replay"),
        QStringLiteral("After the start-up, key route N (1 to 5 digits) in the console's entry "
                       "panel in front (the ten-key or the digit lists), "
                       "press リセット and run the trip by the route's timetable (Ntt.csv beside "
                       "N.hy3, in the fare data folder or, when that has no N.hy3, in "
                       "~/.local/share/fareboard/routes), as the window 自動運行 does. Ends with "
                       "an error when the route has no timetable. With --record, given once for "
                       "each route, records the routes one after the other into the --record "
                       "name with %N for the route."),
        QStringLiteral("N"));
    parser.addOption(replay);
    const QCommandLineOption section(
        QStringLiteral("section"),
        QStringLiteral("With --replay: key section S (1 to 3 digits, up to the route's last "
                       "stop) and start there."),
        QStringLiteral("S"));
    parser.addOption(section);
    const QCommandLineOption speed(
        QStringLiteral("speed"),
        QStringLiteral("With --replay: run the trip X times as fast (%1); with --follow, "
                       "play a folder of snapshots as fast.")
            .arg(speedList()),
        QStringLiteral("X"));
    parser.addOption(speed);
    const QCommandLineOption follow(
        QStringLiteral("follow"),
        QStringLiteral("After the start-up, key route N (1 to 5 digits) in the console's entry "
                       "panel in front (the ten-key or the digit lists), "
                       "press リセット and follow a real bus on it by the GTFS-Realtime feed of "
                       "--realtime, matched by the route's trip file (Ntr.csv beside N.hy3, "
                       "written by fareboard-data gtfs --trip). Ends with an error when the "
                       "route has no trip file or the feed cannot be read."),
        QStringLiteral("N"));
    parser.addOption(follow);
    const QCommandLineOption realtime(
        QStringLiteral("realtime"),
        QStringLiteral("With --follow: the feed, one recorded snapshot file (the present at its "
                       "header's time), a folder of recorded snapshots (played by their header "
                       "times, at --speed) or an http:// or https:// URL fetched every --poll "
                       "seconds. When not given, the feed kept in the settings file's companion "
                       "([realtime] source), where a feed given here is kept at the exit."),
        QStringLiteral("SOURCE"));
    parser.addOption(realtime);
    // The limits in the help texts come from the same constants that the checks further down use,
    // so a changed limit shows in the help, the check and the refusal together.
    const QCommandLineOption vehicle(
        QStringLiteral("vehicle"),
        QStringLiteral("With --follow: follow the vehicle with this id or label (1 to %1 "
                       "characters); when not given, the bus on the route's trip pattern that "
                       "runs today and comes soonest to the stop on the board.")
            .arg(kVehicleMost),
        QStringLiteral("ID"));
    parser.addOption(vehicle);
    const QCommandLineOption poll(
        QStringLiteral("poll"),
        QStringLiteral("With --follow and a URL: fetch the feed every S seconds (%1 to %2; 15 "
                       "when not given).")
            .arg(kPollLeastS)
            .arg(kPollMostS),
        QStringLiteral("S"));
    parser.addOption(poll);
    const QCommandLineOption record(
        QStringLiteral("record"),
        QStringLiteral("With --replay, or --follow of a recorded feed: show no window and need no "
                       "display or sound server; write "
                       "the board's picture and the program's sound into FILE (.mp4: H.264 with "
                       "AAC, .webm: VP9 with Opus, .mkv: H.264 with Opus), faster than real "
                       "time, then end. SIGINT, SIGTERM or SIGHUP ends the video at the frame "
                       "it reached."),
        QStringLiteral("FILE"));
    parser.addOption(record);
    const QCommandLineOption until(
        QStringLiteral("until"),
        QStringLiteral("With --record: end the recording at stop STOP (from the start's stop to "
                       "the route's last) instead of the last."),
        QStringLiteral("STOP"));
    parser.addOption(until);
    const QCommandLineOption tail(
        QStringLiteral("tail"),
        QStringLiteral("With --record: hold the board for SECONDS (0 to %1; %2 when not given) "
                       "once the last stop's line has been heard out and its name shown whole.")
            .arg(kTailMostS)
            .arg(kTailDefaultS),
        QStringLiteral("SECONDS"));
    parser.addOption(tail);
    const QCommandLineOption fps(
        QStringLiteral("fps"),
        QStringLiteral("With --record: F frames a second (1 to %1; 30 when not given).")
            .arg(kFpsMost),
        QStringLiteral("F"));
    parser.addOption(fps);
    const QCommandLineOption withConsole(
        QStringLiteral("with-console"),
        QStringLiteral("With --record: the console beside the board in the picture."));
    parser.addOption(withConsole);
    const QCommandLineOption frame(
        QStringLiteral("frame"),
        QStringLiteral("With --record: a video of SIZE (%1), the picture at the largest whole "
                       "scale that fits, dot for dot, centred on --background.")
            .arg(frameSizesText()),
        QStringLiteral("SIZE"));
    parser.addOption(frame);
    const QCommandLineOption background(
        QStringLiteral("background"),
        QStringLiteral("With --frame: the colour around the picture (#rrggbb or a name such as "
                       "black; black when not given)."),
        QStringLiteral("COLOUR"));
    parser.addOption(background);
    const QCommandLineOption quality(
        QStringLiteral("quality"),
        QStringLiteral("With --record: fast (the default) or small, a smaller file that takes "
                       "several times longer to make."),
        QStringLiteral("fast|small"));
    parser.addOption(quality);
    const QCommandLineOption chapters(
        QStringLiteral("chapters"),
        QStringLiteral("With --record: also write the video's chapters (a stop each) into FILE "
                       "as the \"0:00 Name\" lines video sites read from a description."),
        QStringLiteral("FILE"));
    parser.addOption(chapters);
    const QCommandLineOption subtitles(
        QStringLiteral("subtitles"),
        QStringLiteral("With --record: also write the video's subtitles (every spoken line) into "
                       "FILE as SubRip: the Japanese ones."),
        QStringLiteral("FILE"));
    parser.addOption(subtitles);
    const QCommandLineOption englishSubtitles(
        QStringLiteral("subtitles-en"),
        QStringLiteral("With --record: also write the English subtitles (the English sentence "
                       "of each line, in a ride with the English names: --english or the "
                       "console's choice) into FILE as SubRip, for the video site's English "
                       "track."),
        QStringLiteral("FILE"));
    parser.addOption(englishSubtitles);

    // parse() only notes an error, where process() would print it and end the program itself, so
    // that the refusal can have the form of all the others. It catches unknown options and options
    // that lack their value. It does not catch an empty value, as in "--settings=", which is why
    // the options that name a file test for it below.
    if (!parser.parse(arguments))
        return refused(parser.errorText());
    // Also catches a value given to an option that takes none: in "--english 12" the 12 is left
    // over as a positional argument.
    if (!parser.positionalArguments().isEmpty())
        return refused(QStringLiteral("takes no arguments, only options: \"%1\"")
                           .arg(parser.positionalArguments().constFirst()));
    // Asked for before any combination is checked, so "--help --until 3" prints the help instead
    // of complaining that --record is absent. An unknown option beside --help has already been
    // refused above. The exit code keeps its default.
    if (parser.isSet(help)) {
        CommandLine line;
        line.run = false;
        line.text = parser.helpText();
        return line;
    }
    if (parser.isSet(version)) {
        CommandLine line;
        line.run = false;
        // The version is joined to its neighbours as adjacent literals, so FAREBOARD_VERSION has
        // to be defined as a quoted string.
        line.text = QStringLiteral("fareboard " FAREBOARD_VERSION "\n");
        return line;
    }

    CommandLine line;
    if (parser.isSet(settings)) {
        if (parser.value(settings).isEmpty())
            return refused(QStringLiteral("--settings takes a file, not an empty name"));
        // Made absolute at once, against the folder the program was started in, so that the file
        // read at the start and the one written at the exit are the same even if the current
        // folder changes in between.
        line.settingsPath = QFileInfo(parser.value(settings)).absoluteFilePath();
    }
    line.exitAfterStart = parser.isSet(startOver);
    line.english = parser.isSet(english);

    // Options that depend on another are refused before their values are looked at: "--fps abc"
    // without --record is told to go with --record, and nothing is said of "abc". A new option for
    // recordings has to join one of the two tests below, or it would be ignored silently without
    // --record.
    const bool recording = parser.isSet(record);
    if (!recording && (parser.isSet(until) || parser.isSet(tail) || parser.isSet(fps) ||
                       parser.isSet(withConsole)))
        return refused(
            QStringLiteral("--until, --tail, --fps and --with-console go with --record"));
    if (!recording &&
        (parser.isSet(frame) || parser.isSet(background) || parser.isSet(quality) ||
         parser.isSet(chapters) || parser.isSet(subtitles) || parser.isSet(englishSubtitles)))
        return refused(QStringLiteral("--frame, --background, --quality, --chapters, --subtitles "
                                      "and --subtitles-en go with --record"));
    const bool following = parser.isSet(follow);
    if (following && parser.isSet(replay))
        return refused(QStringLiteral("--follow and --replay do not go together"));
    if (!following && (parser.isSet(realtime) || parser.isSet(vehicle) || parser.isSet(poll)))
        return refused(QStringLiteral("--realtime, --vehicle and --poll go with --follow"));
    if (following && parser.isSet(section))
        return refused(QStringLiteral("--section goes with --replay"));
    // Past this block a recording has either a replay or a followed route, which the choice of the
    // request's route further down relies on.
    if (!parser.isSet(replay) && !following) {
        if (recording)
            return refused(QStringLiteral("--record goes with --replay or --follow"));
        if (parser.isSet(section) || parser.isSet(speed))
            return refused(QStringLiteral("--section and --speed go with --replay"));
    }

    if (following) {
        // The route stays text, so leading zeros are kept: "007" is passed on as "007", not as 7.
        line.followRoute = parser.value(follow);
        if (!digitsOnly(line.followRoute, 5))
            return refused(QStringLiteral("--follow takes a route of 1 to 5 digits, not \"%1\"")
                               .arg(line.followRoute));
        // Without --realtime the source stays empty, which stands for the feed kept in the
        // settings file's companion. An empty name given outright is refused, so that it cannot be
        // mistaken for that case.
        if (parser.isSet(realtime)) {
            line.followSource = parser.value(realtime);
            if (line.followSource.isEmpty())
                return refused(QStringLiteral("--realtime takes a file, a folder or a URL, not "
                                              "an empty name"));
        }
        if (parser.isSet(vehicle)) {
            line.followVehicle = parser.value(vehicle);
            // QString::size() counts UTF-16 units, so a character outside the basic plane counts
            // as two towards the limit.
            if (line.followVehicle.isEmpty() || line.followVehicle.size() > kVehicleMost)
                return refused(QStringLiteral("--vehicle takes an id or label of 1 to %1 "
                                              "characters")
                                   .arg(kVehicleMost));
        }
        if (parser.isSet(poll)) {
            const std::optional<int> s = wholeIn(parser.value(poll), kPollLeastS, kPollMostS);
            if (!s)
                return refused(QStringLiteral("--poll takes %1 to %2 seconds, not \"%3\"")
                                   .arg(kPollLeastS)
                                   .arg(kPollMostS)
                                   .arg(parser.value(poll)));
            line.followPollSeconds = *s;
        }
        // A fetched feed runs on the wall clock: it has no speed.
        if (parser.isSet(speed) && isUrl(line.followSource))
            return refused(QStringLiteral("--speed with --follow takes a recorded feed (a "
                                          "snapshot file or folder), not a URL"));
        // A recording is made faster than real time, which a feed fetched from a server as the
        // clock goes on cannot follow.
        if (recording && isUrl(line.followSource))
            return refused(QStringLiteral("--record with --follow takes a recorded feed (a "
                                          "snapshot file or folder), not a URL"));
        // An empty source is not a URL and passes the test above, so it needs one of its own: a
        // recording does not fall back on the feed kept in the settings.
        if (recording && line.followSource.isEmpty())
            return refused(QStringLiteral("--record with --follow takes --realtime with a "
                                          "recorded feed"));
    }
    // Read after the follow block and before the replay block because it serves both; without the
    // option replaySpeed keeps its default.
    if (parser.isSet(speed)) {
        const QString x = parser.value(speed);
        // One small x at the end is dropped, so "10x" reads as "10"; "10xx" leaves "10x", which is
        // not all digits, and is refused. The range 1 to 60 only bounds the number and
        // kReplaySpeeds decides, but a speed above 60 added to that list would need the bound
        // raised too.
        const std::optional<int> n = wholeIn(x.endsWith(u'x') ? x.chopped(1) : x, 1, 60);
        if (!n || std::find(std::begin(kReplaySpeeds), std::end(kReplaySpeeds), *n) ==
                      std::end(kReplaySpeeds))
            return refused(QStringLiteral("--speed takes %1, not \"%2\"").arg(speedList(), x));
        line.replaySpeed = *n;
    }
    if (parser.isSet(replay)) {
        // Several routes are recorded one after the other, each into the --record pattern.
        const QStringList routes = parser.values(replay);
        if (routes.size() > 1 && !recording)
            return refused(QStringLiteral("--replay takes one route, several only with --record"));
        // Every route is checked before any is stored, so a bad third route is refused at once
        // instead of after two recordings have been made.
        for (const QString& route : routes)
            if (!digitsOnly(route, 5))
                return refused(QStringLiteral("--replay takes a route of 1 to 5 digits, not \"%1\"")
                                   .arg(route));
        // The first route exists because --replay is set. The list keeps the order given, and a
        // plain replay, which has just one route, finds it in replayRoute.
        line.replayRoute = routes.constFirst();
        line.recordRoutes = routes;
        if (parser.isSet(section)) {
            line.replaySection = parser.value(section);
            // Only the form can be judged here; whether the route has such a stop is not known
            // until its data is read.
            if (!digitsOnly(line.replaySection, 3))
                return refused(
                    QStringLiteral("--section takes a section of 1 to 3 digits, not \"%1\"")
                        .arg(line.replaySection));
        }
    }

    if (recording) {
        // A reference, so the line's own request is filled in place and each field without an
        // option keeps the default of RecordingRequest.
        RecordingRequest& r = line.record;
        if (parser.value(record).isEmpty())
            return refused(QStringLiteral("--record takes a file, not an empty name"));
        if (line.exitAfterStart)
            return refused(QStringLiteral("--exit-after-start does not go with --record"));
        r.file = QFileInfo(parser.value(record)).absoluteFilePath();
        // With several routes this is only the first; recordingOf sets the right one for each
        // recording.
        r.route = following ? line.followRoute : line.replayRoute;
        r.followSource = line.followSource;
        r.followVehicle = line.followVehicle;
        r.section = line.replaySection;
        r.speed = line.replaySpeed;
        if (parser.isSet(scale)) {
            // "auto" is refused here, since a recording has no desktop whose scale it could
            // follow.
            const std::optional<int> k = wholeIn(parser.value(scale), 1, kRecordScaleMost);
            if (!k)
                return refused(QStringLiteral("--scale takes 1 to %1 with --record, not \"%2\"")
                                   .arg(kRecordScaleMost)
                                   .arg(parser.value(scale)));
            r.scale = *k;
        }
        if (parser.isSet(fps)) {
            const std::optional<int> f = wholeIn(parser.value(fps), 1, kFpsMost);
            if (!f)
                return refused(QStringLiteral("--fps takes 1 to %1, not \"%2\"")
                                   .arg(kFpsMost)
                                   .arg(parser.value(fps)));
            r.framesPerSecond = *f;
        }
        if (parser.isSet(until)) {
            const std::optional<int> stop = wholeIn(parser.value(until), 1, kUntilMost);
            if (!stop)
                return refused(QStringLiteral("--until takes a stop of 1 to %1, not \"%2\"")
                                   .arg(kUntilMost)
                                   .arg(parser.value(until)));
            // The same stop for both is allowed: "--section 5 --until 5" passes and "--section 5
            // --until 4" is refused. The section is one to three digits by now, so toInt gives its
            // true value. Without --section there is nothing to compare with.
            if (!r.section.isEmpty() && *stop < r.section.toInt())
                return refused(QStringLiteral("--until %1 comes before --section %2")
                                   .arg(*stop)
                                   .arg(r.section));
            r.untilStop = *stop;
        }
        if (parser.isSet(frame)) {
            r.frameSize = frameSizeOf(parser.value(frame));
            // Tested before the clash with --scale, so a wrong size is named first.
            if (r.frameSize.isEmpty())
                return refused(QStringLiteral("--frame takes %1, not \"%2\"")
                                   .arg(frameSizesText(), parser.value(frame)));
            if (parser.isSet(scale))
                return refused(QStringLiteral("--frame chooses the scale: it does not go with "
                                              "--scale"));
        }
        if (parser.isSet(background)) {
            if (!parser.isSet(frame))
                return refused(QStringLiteral("--background goes with --frame"));
            r.background = QColor(parser.value(background));
            // The second test refuses a value of spaces only, whatever QColor makes of it.
            if (!r.background.isValid() || parser.value(background).trimmed().isEmpty())
                return refused(QStringLiteral("--background takes a colour such as #202020 or "
                                              "black, not \"%1\"")
                                   .arg(parser.value(background)));
        }
        if (parser.isSet(quality)) {
            const QString q = parser.value(quality);
            // Compared exactly, so "Fast" is refused, unlike --language, which ignores case and
            // spaces around the code.
            if (q != QLatin1String("fast") && q != QLatin1String("small"))
                return refused(QStringLiteral("--quality takes fast or small, not \"%1\"").arg(q));
            r.smallFile = q == QLatin1String("small");
        }
        // The three side files follow the same rules, so each option is paired with the field it
        // fills; one more such file needs another pair here and its field in the lists of names
        // below and in recordingOf.
        for (auto [option, target] :
             {std::pair{&chapters, &r.chaptersFile}, std::pair{&subtitles, &r.subtitlesFile},
              std::pair{&englishSubtitles, &r.englishSubtitlesFile}}) {
            if (!parser.isSet(*option))
                continue;
            if (parser.value(*option).isEmpty())
                return refused(QStringLiteral("--%1 takes a file, not an empty name")
                                   .arg(option->names().constFirst()));
            *target = QFileInfo(parser.value(*option)).absoluteFilePath();
            // Both paths are absolute by now, so with the program started in /v, "a.mp4" and
            // "/v/a.mp4" are seen to be the same file. This needs the video's name to be set
            // before the loop.
            if (*target == r.file)
                return refused(QStringLiteral("--%1 names the video itself")
                                   .arg(option->names().constFirst()));
        }
        // The mark has to be in the file name itself, since recordingOf replaces it only there.
        // Without it each route would write over the file of the one before: "/v/%N/ride.mp4" is
        // refused and "/v/ride-%N.mp4" is accepted.
        if (line.recordRoutes.size() > 1)
            for (const QString& name :
                 {r.file, r.chaptersFile, r.subtitlesFile, r.englishSubtitlesFile})
                if (!name.isEmpty() && !QFileInfo(name).fileName().contains(kRoutePlace))
                    return refused(QStringLiteral("several routes are recorded into names with "
                                                  "%1 for the route: \"%2\"")
                                       .arg(kRoutePlace, QFileInfo(name).fileName()));
        r.tailMs = int(kTailDefaultS * 1000);
        if (parser.isSet(tail)) {
            bool ok = false;
            const double s = parser.value(tail).toDouble(&ok);
            if (!ok || !std::isfinite(s) || s < 0 || s > kTailMostS)
                return refused(QStringLiteral("--tail takes 0 to %1 seconds, not \"%2\"")
                                   .arg(kTailMostS)
                                   .arg(parser.value(tail)));
            // Rounded, not cut off, because decimal fractions are rarely exact in binary: 1.005 *
            // 1000 comes out just under 1005 and would be cut to 1004.
            r.tailMs = int(std::lround(s * 1000));
        }
        r.withConsole = parser.isSet(withConsole);
    }
    if (parser.isSet(language)) {
        // Spaces and case are evened out first, so "JA" is accepted, and the cleaned code is what
        // the line keeps.
        const QString code = parser.value(language).trimmed().toLower();
        // The accepted codes come from the settings table, but the refusal spells them out, so a
        // language added to the table needs that text changed too.
        const auto names = settingstable::languageNames();
        if (std::find(names.begin(), names.end(), code.toStdString()) == names.end())
            return refused(QStringLiteral("--language takes ja or en, not \"%1\"")
                               .arg(parser.value(language)));
        line.language = code;
    }
    // With --record the option has been used up above, and the line's own scale keeps its default,
    // so that a video's scale is not taken for the desktop's.
    if (!recording && parser.isSet(scale)) {
        const std::optional<int> n = displayscale::parse(parser.value(scale));
        if (!n)
            return refused(QStringLiteral("--scale takes 1, 2, 3 or auto, not \"%1\"")
                               .arg(parser.value(scale)));
        line.scale = *n;
    }
    // Reached only when nothing was refused. `run` has not been touched on this path and keeps its
    // default; the help, the version and the refusals are what set it to false.
    return line;
}

} // namespace commandline
