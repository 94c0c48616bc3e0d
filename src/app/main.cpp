// fareboard: the program's owner builds the windows and runs the start-up sequence; from then
// on everything happens in the event loop.
#include "app/AppIcon.h"
#include "app/DisplayScale.h"
#include "app/FirstPaintExit.h"
#include "app/FontWarmUp.h"
#include "app/InstalledRun.h"
#include "app/Program.h"
#include "app/RecordingClock.h"
#include "app/RecordingMessages.h"
#include "app/RideRecorder.h"
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "replay/ReplayControl.h"
#include "reslib/Japanese.h"
#include "settings/CompanionFile.h"
#include "widgets/ProgramStyle.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

namespace {

struct CommandLine {
    QString settingsPath; // the one given, or the default place
    int exitCode = -1;    // >= 0: end with this code at once (a bad --scale)
    bool exitAfterStart = false;
    // --replay: the route to key and replay, its section, the speed.
    QString replayRoute;
    QString replaySection;
    int replaySpeed = 1;
    // --record: the video file and how it is made (the replay's route, section and speed).
    RecordingRequest record;
};

bool digitsOnly(const QString& text, int most) {
    if (text.isEmpty() || text.size() > most)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The options, read before any window system is needed, so that --help and --version work
// without a display, and before the application object is made, so that the window scale
// can still be set. Exits for --help, --version and an unknown option.
CommandLine readCommandLine(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fareboard"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FAREBOARD_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulates a Japanese route bus fare display board and the operator console that "
        "drives it."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption settings(
        QStringLiteral("settings"),
        QStringLiteral("Read the settings from FILE at start and write them there at exit, "
                       "instead of fareboard.in4 in the configuration folder "
                       "(~/.config/fareboard/); a program run from its build folder keeps it "
                       "beside itself when that folder is writable. FILE.ini beside it keeps "
                       "the voice, the backlight, the company and the scale."),
        QStringLiteral("FILE"));
    parser.addOption(settings);
    const QCommandLineOption scale(
        QStringLiteral("scale"),
        QStringLiteral("Draw every window N times as large (1, 2 or 3), for a desktop that does "
                       "not scale programs itself; remembered for later starts in the settings "
                       "file's companion (fareboard.in4.ini beside fareboard.in4). \"auto\" "
                       "forgets it and follows the desktop again."),
        QStringLiteral("N"));
    parser.addOption(scale);
    const QCommandLineOption startOver(
        QStringLiteral("exit-after-start"),
        QStringLiteral("A measuring aid for start-up: end the program once the start is over, "
                       "without saving the settings, and write to standard output the time of "
                       "the board's first paint as \"first-paint NS\" and the time both windows "
                       "had painted and the console took the keys as \"ready NS KB\" (the "
                       "monotonic clock, in nanoseconds; the peak memory until then)."));
    parser.addOption(startOver);
    const QCommandLineOption replay(
        QStringLiteral("replay"),
        QStringLiteral("After the start-up, key route N (1 to 5 digits) on the console's ten-key, "
                       "press リセット and run the trip by the route's timetable (Ntt.csv beside "
                       "N.hy3), as the window 自動運行 does. Ends with an error when the route has "
                       "no timetable."),
        QStringLiteral("N"));
    parser.addOption(replay);
    const QCommandLineOption section(
        QStringLiteral("section"),
        QStringLiteral("With --replay: key section S (1 to 3 digits) and start there."),
        QStringLiteral("S"));
    parser.addOption(section);
    const QCommandLineOption speed(
        QStringLiteral("speed"),
        QStringLiteral("With --replay: run the trip X times as fast (1, 2, 5, 10, 20, 30 or 60)."),
        QStringLiteral("X"));
    parser.addOption(speed);
    const QCommandLineOption record(
        QStringLiteral("record"),
        QStringLiteral("With --replay: show no window and need no display or sound server; write "
                       "the board's picture and the program's sound into FILE (.mp4: H.264 with "
                       "AAC, .webm: VP9 with Opus, .mkv: H.264 with Opus), faster than real "
                       "time, then end."),
        QStringLiteral("FILE"));
    parser.addOption(record);
    const QCommandLineOption until(
        QStringLiteral("until"),
        QStringLiteral("With --record: end the recording at stop STOP instead of the last."),
        QStringLiteral("STOP"));
    parser.addOption(until);
    const QCommandLineOption fps(
        QStringLiteral("fps"),
        QStringLiteral("With --record: F frames a second (1 to 120; 30 when not given)."),
        QStringLiteral("F"));
    parser.addOption(fps);
    const QCommandLineOption withConsole(
        QStringLiteral("with-console"),
        QStringLiteral("With --record: the console beside the board in the picture."));
    parser.addOption(withConsole);
    parser.process(app);
    CommandLine line;
    line.settingsPath = installedrun::settingsPath(
        parser.isSet(settings) ? QFileInfo(parser.value(settings)).absoluteFilePath() : QString());
    const QString companion = mdlIniIoEx::companionPathFor(line.settingsPath);
    if (parser.isSet(record)) {
        // A recording's picture is scaled by the recorder, dot for dot; nothing is remembered.
        line.record.file = QFileInfo(parser.value(record)).absoluteFilePath();
        bool ok = true;
        if (parser.isSet(scale)) {
            const int k = parser.value(scale).toInt(&ok);
            ok = ok && k >= 1 && k <= 4;
            line.record.scale = k;
        }
        if (ok && parser.isSet(fps)) {
            const int f = parser.value(fps).toInt(&ok);
            ok = ok && f >= 1 && f <= 120;
            line.record.framesPerSecond = f;
        }
        if (ok && parser.isSet(until)) {
            const int stop = parser.value(until).toInt(&ok);
            ok = ok && stop >= 1;
            line.record.untilStop = stop;
        }
        line.record.withConsole = parser.isSet(withConsole);
        if (!ok || !parser.isSet(replay)) {
            std::fprintf(stderr, "fareboard: --record goes with --replay, and takes --scale 1 to "
                                 "4, --fps 1 to 120 and --until a stop from 1\n");
            line.exitCode = 2;
            return line;
        }
        displayscale::apply(1);
    } else if (parser.isSet(until) || parser.isSet(fps) || parser.isSet(withConsole)) {
        std::fprintf(stderr, "fareboard: --until, --fps and --with-console go with --record\n");
        line.exitCode = 2;
        return line;
    } else if (parser.isSet(scale)) {
        const std::optional<int> n = displayscale::parse(parser.value(scale));
        if (!n) {
            std::fprintf(stderr, "fareboard: --scale takes 1, 2, 3 or auto, not \"%s\"\n",
                         qPrintable(parser.value(scale)));
            line.exitCode = 2;
            return line;
        }
        if (!displayscale::remember(companion, *n))
            std::fprintf(stderr, "fareboard: cannot remember the scale in %s\n",
                         qPrintable(companion));
        displayscale::apply(*n);
    } else if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        // A factor the user set for Qt programs stays as it is.
        displayscale::apply(displayscale::kAuto);
    } else {
        displayscale::apply(displayscale::remembered(companion));
    }
    line.exitAfterStart = parser.isSet(startOver);
    if (parser.isSet(replay)) {
        line.replayRoute = parser.value(replay);
        line.replaySection = parser.value(section);
        if (!digitsOnly(line.replayRoute, 5) ||
            (parser.isSet(section) && !digitsOnly(line.replaySection, 3))) {
            std::fprintf(stderr, "fareboard: --replay takes a route of 1 to 5 digits and "
                                 "--section a section of 1 to 3 digits\n");
            line.exitCode = 2;
            return line;
        }
        if (parser.isSet(speed)) {
            bool ok = false;
            const QString x = parser.value(speed);
            const int n = (x.endsWith(u'x') ? x.chopped(1) : x).toInt(&ok);
            if (!ok || std::find(std::begin(kReplaySpeeds), std::end(kReplaySpeeds), n) ==
                           std::end(kReplaySpeeds)) {
                std::fprintf(stderr,
                             "fareboard: --speed takes 1, 2, 5, 10, 20, 30 or 60, not "
                             "\"%s\"\n",
                             qPrintable(x));
                line.exitCode = 2;
                return line;
            }
            line.replaySpeed = n;
        }
        line.record.route = line.replayRoute;
        line.record.section = line.replaySection;
        line.record.speed = line.replaySpeed;
    } else if (parser.isSet(section) || parser.isSet(speed)) {
        std::fprintf(stderr, "fareboard: --section and --speed go with --replay\n");
        line.exitCode = 2;
        return line;
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    // The program's own lines on standard error name it, as they did before they went through
    // logging categories (fareboard.sound, fareboard.speech, ...); QT_MESSAGE_PATTERN overrides.
    qSetMessagePattern(QStringLiteral("%{if-category}fareboard: %{endif}%{message}"));
    const CommandLine line = readCommandLine(argc, argv);
    if (line.exitCode >= 0)
        return line.exitCode;
    // A recording shows no window and needs no display.
    if (!line.record.file.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    FontWarmUp fonts;
    QApplication app(argc, argv);
    fonts.fillQtDatabase();
    QApplication::setStyle(new ProgramStyle);
    QApplication::setApplicationName(QStringLiteral("fareboard"));
    QApplication::setApplicationVersion(QStringLiteral(FAREBOARD_VERSION));
    // Every window carries the program's icon; the desktop entry of the same name gives the
    // task bar its name and icon.
    QApplication::setWindowIcon(appIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(FAREBOARD_APP_ID));
    installJapanese(app);
    installedrun::prepare(line.settingsPath);
    if (!line.record.file.isEmpty()) {
        // The program's time is the video's: it stands until the recorder steps it.
        RecordingClock clock(QDateTime::currentDateTime());
        setAppClock(&clock);
        // Nobody answers a message: it is a line on standard error, and it ends the run.
        RecordingMessages messages;
        int code = 1;
        {
            Program program(line.settingsPath, line.record.framesPerSecond, &messages);
            program.startUp();
            fonts.joinQtDatabase();
            if (!messages.given())
                code = recordRide(program, clock, messages, line.record);
        }
        setAppClock(nullptr);
        return code;
    }
    Program program(line.settingsPath);
    program.startUp();
    if (!line.replayRoute.isEmpty()) {
        QString why;
        if (!program.startReplay(line.replayRoute, line.replaySection, line.replaySpeed, &why) &&
            !program.ending()) {
            std::fprintf(stderr, "fareboard: cannot replay: %s\n", qPrintable(why));
            return 1;
        }
    }
    // The windows have measured their text: the database is filled.
    fonts.joinQtDatabase();
    if (line.exitAfterStart)
        exitAfterStart(program.board(), *program.console());
    // A はい during the start (the replay's lamp test waits in a loop of its own) ended only
    // the loops that ran then: the main loop would never hear of it.
    if (program.ending())
        return 0;
    return app.exec();
}
