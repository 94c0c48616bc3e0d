// fareboard: the program's owner builds the windows and runs the start-up sequence; from then
// on everything happens in the event loop.
#include "app/FirstPaintExit.h"
#include "app/Program.h"
#include "board/Form1.h"
#include "reslib/Japanese.h"
#include "settings/SettingsFileIo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

struct CommandLine {
    QString settingsPath; // empty: the default place
    bool exitAfterFirstPaint = false;
};

// The options, read before any window system is needed, so that --help and --version work
// without a display. Exits for --help, --version and an unknown option.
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
                       "instead of fareboard.in4 beside the program (or in the configuration "
                       "folder when the program's folder is not writable)."),
        QStringLiteral("FILE"));
    parser.addOption(settings);
    const QCommandLineOption firstPaint(
        QStringLiteral("exit-after-first-paint"),
        QStringLiteral("A measuring aid for start-up: end the program right after the board's "
                       "first paint, without saving the settings, and write the time of that "
                       "paint (the monotonic clock, in nanoseconds) to standard output as "
                       "\"first-paint NS\"."));
    parser.addOption(firstPaint);
    parser.process(app);
    CommandLine line;
    if (parser.isSet(settings))
        line.settingsPath = QFileInfo(parser.value(settings)).absoluteFilePath();
    line.exitAfterFirstPaint = parser.isSet(firstPaint);
    return line;
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine line = readCommandLine(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fareboard"));
    QApplication::setApplicationVersion(QStringLiteral(FAREBOARD_VERSION));
    installJapanese(app);
    const QString path =
        !line.settingsPath.isEmpty()
            ? line.settingsPath
            : mdlIniIoEx::settingsPathFor(
                  QCoreApplication::applicationDirPath(),
                  QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                  QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    Program program(path);
    if (line.exitAfterFirstPaint)
        exitAfterFirstPaint(program.board());
    program.startUp();
    return app.exec();
}
