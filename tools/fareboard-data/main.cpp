// fareboard-data: converts the readable CSV form of a route's fare data to the binary fare
// data file and back, checks either form, writes announcement files in code page 932, and
// turns trips of GTFS-JP feeds into both.
#include "Commands.h"

#include "reslib/FileNameBytes.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    // Qt would decode a name that is not UTF-8 into another name, which every command would then
    // read, or write beside the user's file: such a line is refused, as wrong use.
    const reslib::NotUtf8Argument bad = reslib::firstNotUtf8Argument(argc, argv);
    if (bad.found()) {
        QTextStream err(stderr);
        err << "fareboard-data: "
            << reslib::notUtf8ArgumentText(bad,
                                           {"--trip", "--route-no", "--stop", "--date", "--time",
                                            "--route", "--ticket", "--index", "--company"})
            << '\n';
        return 2;
    }
    // --help (or -h) after a command, wherever it stands.
    const bool help = std::any_of(argv + std::min(argc, 2), argv + argc, [](const char* a) {
        return QByteArrayView(a) == "--help" || QByteArrayView(a) == "-h";
    });
    // Drawing a ticket needs the fonts of a GUI application (without a window system); the
    // other commands, and every help, keep to a plain one, which says nothing of its own on
    // standard error. The check of a plug-in measures its texts.
    const bool ticket = argc > 1 && !help &&
                        (QByteArrayView(argv[1]) == "ticket" ||
                         (QByteArrayView(argv[1]) == "check" && argc == 3 &&
                          QByteArrayView(argv[2]).toByteArray().toUpper().endsWith(".4SP")));
    std::unique_ptr<QCoreApplication> application;
    if (ticket) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *application;
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);

    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        (command == QLatin1String("help") && args.size() == 1)) {
        out << fareboard_data::helpText();
        return 0;
    }
    // --help after a command is that command's help; so is "help COMMAND".
    const QString helpFor = command == QLatin1String("help") ? args.value(1) : command;
    if (command == QLatin1String("help") || help) {
        const QString text = fareboard_data::commandHelp(helpFor);
        if (!text.isEmpty()) {
            out << text;
            return 0;
        }
    }
    if (command == QLatin1String("--version") || command == QLatin1String("-v")) {
        out << "fareboard-data " FAREBOARD_VERSION "\n";
        return 0;
    }
    auto usage = [&]() {
        err << "usage: fareboard-data to-hy3 IN.csv OUT.hy3 | to-csv IN.hy3 OUT.csv | "
               "check FILE... | to-tape IN.csv OUT.csv | to-sound DESC OUT | "
               "demo-settings OUT.in4 DATA | gtfs FEED [--strict --trip ID --route-no N "
               "--out DIR --force] (--help for more, COMMAND --help for a command's)\n";
        return 2;
    };
    if (command == QLatin1String("to-hy3") && args.size() == 3)
        return fareboard_data::toHy3(args[1], args[2], err);
    if (command == QLatin1String("to-csv") && args.size() == 3)
        return fareboard_data::toCsv(args[1], args[2], err);
    if (command == QLatin1String("check") && args.size() == 2 &&
        args[1].endsWith(QLatin1String(".4SP"), Qt::CaseInsensitive))
        return fareboard_data::checkTicketPlugin(args[1], out, err);
    if (command == QLatin1String("check") && args.size() >= 2)
        return fareboard_data::check(args.mid(1), out, err);
    if (command == QLatin1String("ticket"))
        return fareboard_data::ticketCommand(args.mid(1), err);
    if (command == QLatin1String("to-tape") && args.size() == 3)
        return fareboard_data::toTape(args[1], args[2], err);
    if (command == QLatin1String("to-sound") && args.size() == 3)
        return fareboard_data::toSound(args[1], args[2], err);
    if (command == QLatin1String("gtfs"))
        return fareboard_data::gtfsCommand(args.mid(1), out, err);
    if (command == QLatin1String("demo-settings") && args.size() == 3)
        return fareboard_data::demoSettings(args[1], args[2], err);
    return usage();
}
