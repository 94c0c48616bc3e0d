/*
 * Turns a fare table row, the clock and the options into one ticket picture, left blank when the
 * preview is off.
 */
#include "ticket/ConsoleTicketPreview.h"

#include "faredata/RouteEntry.h"
#include "reslib/Clock.h"
#include "settings/OptionsModel.h"
#include "ticket/mdlSeiriken.h"

QImage ConsoleTicketPreview::DrawPreview(qint16 n, const DataIo::RouteState& route, QSize size,
                                         int company) {
    const OptionsModel& options = m_options;
    // Read once for both date and time, so a drawing at midnight cannot pair one day's date with
    // the next day's time.
    const QDateTime now = appClock().now();
    QString date;
    switch (options.ticketDateMode()) {
    case OptionsModel::TicketDate::EveryDrawing:
        date = DataIo::ticketDateText(now.date());
        break;
    case OptionsModel::TicketDate::KeptFromReset:
        date = route.KeptDate;
        break;
    default:
        date = options.fixedTicketDate();
        break;
    }
    QImage picture(size, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so this must precede the drawing and the early blank
    // result.
    picture.fill(Qt::white);
    if (options.previewUsed()) {
        const DataIo::StopRecord& stop = route.FareTable.row(n);
        LM4_DrawSeiriken(options.pluginPath(), picture, stop.StopName, date,
                         now.time().toString(QStringLiteral("HH:mm:ss")),
                         DataIo::routeNumberValue(route.RouteNo), stop.TicketNo, n, company);
    }
    return picture;
}
