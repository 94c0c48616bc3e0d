#include "ticket/ConsoleTicketPreview.h"

#include "console/frmCtl.h"
#include "faredata/FarePanel.h"
#include "faredata/RouteEntry.h"
#include "reslib/Clock.h"
#include "settings/frmOption.h"

#include <QCheckBox>
#include <QLineEdit>

void ConsoleTicketPreview::attach(frmOption& options, FarePanel& panel, frmCtl& console) {
    m_options = &options;
    m_panel = &panel;
    m_console = &console;
}

const ticket::TicketPlugin* ConsoleTicketPreview::pluginFor(const QString& path) {
    if (path != m_path) {
        m_path = path;
        m_plugin = path.isEmpty() ? nullptr : ticket::loadTicketPlugin(path, nullptr);
    }
    return m_plugin.get();
}

void ConsoleTicketPreview::DrawPreview(qint16 n) {
    if (!m_options || !m_panel || !m_console)
        return;
    const frmOption& options = *m_options;
    const DataIo::RouteState& route = m_panel->route();
    const QDateTime now = appClock().now();
    ticket::TicketArgs args;
    switch (options.ticketDateMode()) {
    case frmOption::TicketDate::EveryDrawing:
        args.date = DataIo::ticketDateText(now.date());
        break;
    case frmOption::TicketDate::KeptFromReset:
        args.date = route.KeptDate;
        break;
    default:
        args.date = options.fixedTicketDate();
        break;
    }
    QImage picture(m_console->ticketPictureSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (options.chkUseSeiriPrev->isChecked()) {
        if (const ticket::TicketPlugin* plugin = pluginFor(options.txtSeiriPlgDir->text())) {
            const DataIo::StopRecord& stop = route.FareTable.row(n);
            args.stopName = stop.StopName;
            args.time = now.time().toString(QStringLiteral("HH:mm:ss"));
            args.route = DataIo::routeNumberValue(route.RouteNo);
            args.ticketNo = stop.TicketNo;
            args.stopIndex = n;
            args.company = m_console->companyIndex();
            plugin->draw(picture, args);
        }
    }
    m_console->setTicketPicture(picture);
}
