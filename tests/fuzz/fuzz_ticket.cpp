// The ticket plug-in: readTicketPlugin on any bytes, then the plug-in read drawn into a small
// picture with fixed arguments.
#include "FuzzSupport.h"
#include "ticket/TicketPlugin.h"

#include <QImage>

// libFuzzer calls this once, before the first input; Qt needs a GUI application object before text
// can be painted into a QImage.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QStringList problems;
    const std::unique_ptr<ticket::TicketPlugin> plugin =
        ticket::readTicketPlugin(fuzzBytes(data, size), &problems);
    if (!plugin)
        return 0;
    (void)plugin->notes();
    const QStringList companies = plugin->companies();
    ticket::TicketArgs args;
    args.stopName = QStringLiteral("中央病院前");
    args.date = QStringLiteral("2008/01/12");
    args.time = QStringLiteral("08:05:09");
    args.route = 12;
    args.ticketNo = 3;
    args.stopIndex = 4;
    // With no companies read, -1 is passed, since index 0 would name an entry the list lacks.
    args.company = companies.isEmpty() ? -1 : 0;
    QImage picture(96, 64, QImage::Format_RGB32);
    // QImage leaves new pixels uninitialised, so they are set before the plug-in draws over them.
    picture.fill(Qt::white);
    plugin->draw(picture, args);
    (void)plugin->warnings();
    return 0;
}
