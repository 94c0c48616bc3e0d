// fareboard: the program's owner builds the windows and runs the start-up sequence; from then
// on everything happens in the event loop.
#include "app/Program.h"
#include "reslib/Japanese.h"
#include "settings/SettingsFileIo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

struct CommandLine {
    QString settingsPath; // empty: the default place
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
    parser.process(app);
    CommandLine line;
    if (parser.isSet(settings))
        line.settingsPath = QFileInfo(parser.value(settings)).absoluteFilePath();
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
    program.startUp();
    return app.exec();
}
