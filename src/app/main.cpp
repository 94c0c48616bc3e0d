// fareboard: the program's owner builds the windows and runs the start-up sequence; from then
// on everything happens in the event loop.
#include "app/AppIcon.h"
#include "app/CommandLine.h"
#include "app/DisplayScale.h"
#include "app/FirstPaintExit.h"
#include "app/FontWarmUp.h"
#include "app/InstalledRun.h"
#include "app/Language.h"
#include "app/Program.h"
#include "app/RecordLog.h"
#include "app/RecordingClock.h"
#include "app/RecordingMessages.h"
#include "app/RecordingSignals.h"
#include "app/RideRecorder.h"
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "ride/Replay.h"
#include "settings/CompanionFile.h"
#include "widgets/ProgramStyle.h"

#include <QApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

// What the command line's ride (--replay, --follow) says when it cannot start.
Q_LOGGING_CATEGORY(lcRide, "fareboard.ride")

namespace {

QtMessageHandler g_qtHandler = nullptr;

// Passes on the lines of the program's own logging categories (fareboard.*) only.
void keepProgramLines(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg ||
        (context.category && qstrncmp(context.category, "fareboard", 9) == 0)) {
        if (g_qtHandler)
            g_qtHandler(type, context, text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
}

Program::FollowRequest followRequest(const commandline::CommandLine& line) {
    Program::FollowRequest r;
    r.route = line.followRoute;
    r.source = line.followSource;
    r.vehicle = line.followVehicle;
    r.pollSeconds = line.followPollSeconds;
    r.speed = line.replaySpeed;
    return r;
}

} // namespace

int main(int argc, char** argv) {
    // The program's own lines on standard error name it, as they did before they went through
    // logging categories (fareboard.sound, fareboard.speech, ...); QT_MESSAGE_PATTERN overrides.
    qSetMessagePattern(QStringLiteral("%{if-category}fareboard: %{endif}%{message}"));
    commandline::CommandLine line;
    if (const std::optional<commandline::CommandLine> refusal =
            commandline::refusedBytes(argc, argv)) {
        // A name that is not UTF-8 would reach every file call as another name.
        line = *refusal;
    } else {
        // Read before any window system is needed, so that --help and --version work without
        // a display, and before the application object is made, so that the window scale can
        // still be set.
        const QCoreApplication early(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("fareboard"));
        QCoreApplication::setApplicationVersion(QStringLiteral(FAREBOARD_VERSION));
        line = commandline::read(QCoreApplication::arguments());
        // The default place depends on where the program is installed.
        if (line.run) {
            const QString problem = installedrun::settingsPathProblem(line.settingsPath);
            if (!problem.isEmpty())
                line = commandline::refused(problem);
            else
                line.settingsPath = installedrun::settingsPath(line.settingsPath);
        }
    }
    if (!line.run) {
        std::fputs(line.text.toLocal8Bit().constData(), line.exitCode == 0 ? stdout : stderr);
        return line.exitCode;
    }
    const QString companion = mdlIniIoEx::companionPathFor(line.settingsPath);
    if (!line.record.file.isEmpty()) {
        // A recording's picture is scaled by the recorder, dot for dot; nothing is remembered.
        displayscale::apply(1);
    } else if (line.scale) {
        if (!displayscale::remember(companion, *line.scale))
            std::fprintf(stderr, "fareboard: cannot remember the scale in %s\n",
                         qPrintable(companion));
        displayscale::apply(*line.scale);
    } else if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        // A factor the user set for Qt programs stays as it is.
        displayscale::apply(displayscale::kAuto);
    } else {
        displayscale::apply(displayscale::remembered(companion));
    }
    // A recording shows no window and needs no display.
    if (!line.record.file.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    FontWarmUp fonts;
    QApplication app(argc, argv);
    fonts.fillQtDatabase();
    QApplication::setStyle(new ProgramStyle);
    QApplication::setApplicationName(QStringLiteral("fareboard"));
    QApplication::setApplicationVersion(QStringLiteral(FAREBOARD_VERSION));
    // The desktop entry of the same name gives the task bar its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(FAREBOARD_APP_ID));
    const QString translations = language::translationsFolder();
    language::install(app,
                      language::choose(line.language, language::remembered(companion),
                                       QLocale::system().uiLanguages(),
                                       language::translatedIn(translations)),
                      translations);
    installedrun::prepare(line.settingsPath);
    if (!line.record.file.isEmpty()) {
        // Standard error carries the recording's own lines only, not Qt's notes about the
        // offscreen platform (raise(), window masks) that a recording cannot act on.
        g_qtHandler = qInstallMessageHandler(keepProgramLines);
        // A signal ends the video at the frame it reached; taken from here on, so that one
        // during the start-up is not lost either.
        RecordingSignals interrupts;
        // The program's time is the video's: it stands until the recorder steps it.
        RecordingClock clock(QDateTime::currentDateTime());
        setAppClock(&clock);
        // Nobody answers a message: it is a line on standard error, and it ends the run.
        RecordingMessages messages;
        int code = 1;
        {
            QApplication::setWindowIcon(appIcon());
            Program program(line.settingsPath, line.record.framesPerSecond, &messages);
            program.optionsModel().setEnglishForRun(line.english);
            program.startUp();
            fonts.joinQtDatabase();
            // Each route of the command line in turn, in one run; the first that does not end
            // whole ends the run.
            const QStringList routes =
                line.recordRoutes.isEmpty() ? QStringList{line.record.route} : line.recordRoutes;
            for (const QString& route : routes) {
                if (messages.given())
                    break;
                const RecordingRequest request = commandline::recordingOf(line, route);
                if (routes.size() > 1)
                    qCInfo(lcRecord, "route %s into %s", qPrintable(route),
                           qPrintable(request.file));
                code = recordRide(program, clock, messages, request, interrupts);
                if (code != 0)
                    break;
            }
        }
        setAppClock(nullptr);
        return code;
    }
    Program program(line.settingsPath);
    program.optionsModel().setEnglishForRun(line.english);
    if (line.exitAfterStart)
        printFirstPaint(program.board());
    // The rest runs at the start-up's end, in the event loop, once the console is shown.
    program.startUp([&program, &line, &fonts] {
        // Every window carries the program's icon: those on the screen take it now, once both
        // have painted, and every later one at its creation.
        QApplication::setWindowIcon(appIcon());
        // The windows have measured their text: the database is filled.
        fonts.joinQtDatabase();
        if (line.exitAfterStart)
            exitAfterStart(*program.console());
        // A はい during the start (a message box of the start-up) has ended the program.
        if (program.ending())
            return;
        if (!line.replayRoute.isEmpty()) {
            // The replay begins a turn later: its Reset's lamp test runs a loop of its own, and
            // an end asked for in there (--exit-after-start) must reach the application's.
            QTimer::singleShot(0, qApp, [&program, &line] {
                QString why;
                // A はい during the lamp test has ended the program already, with 0.
                if (!program.startReplay(line.replayRoute, line.replaySection, line.replaySpeed,
                                         &why) &&
                    !program.ending()) {
                    qCWarning(lcRide, "cannot replay: %s", qPrintable(why));
                    QCoreApplication::exit(1);
                }
            });
        }
        if (!line.followRoute.isEmpty()) {
            // As the replay, begun a turn later.
            QTimer::singleShot(0, qApp, [&program, &line] {
                QString why;
                if (!program.startFollow(followRequest(line), &why) && !program.ending()) {
                    qCWarning(lcRide, "cannot follow: %s", qPrintable(why));
                    QCoreApplication::exit(1);
                }
            });
        }
    });
    return app.exec();
}
