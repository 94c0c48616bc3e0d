#include "ticket/ConsoleTicketPreview.h"

#include "console/frmCtl.h"
#include "faredata/FarePanel.h"
#include "faredata/RouteEntry.h"
#include "reslib/Clock.h"
#include "settings/frmOption.h"
#include "ticket/mdlSeiriken.h"

#include <QCheckBox>
#include <QLineEdit>

void ConsoleTicketPreview::attach(frmOption& options, FarePanel& panel, frmCtl& console) {
    m_options = &options;
    m_panel = &panel;
    m_console = &console;
}

void ConsoleTicketPreview::DrawPreview(qint16 n) {
    if (!m_options || !m_panel || !m_console)
        return;
    const frmOption& options = *m_options;
    const DataIo::RouteState& route = m_panel->route();
    const QDateTime now = appClock().now();
    QString date;
    switch (options.ticketDateMode()) {
    case frmOption::TicketDate::EveryDrawing:
        date = DataIo::ticketDateText(now.date());
        break;
    case frmOption::TicketDate::KeptFromReset:
        date = route.KeptDate;
        break;
    default:
        date = options.fixedTicketDate();
        break;
    }
    QImage picture(m_console->ticketPictureSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (options.chkUseSeiriPrev->isChecked()) {
        const DataIo::StopRecord& stop = route.FareTable.row(n);
        LM4_DrawSeiriken(options.txtSeiriPlgDir->text(), picture, stop.StopName, date,
                         now.time().toString(QStringLiteral("HH:mm:ss")),
                         DataIo::routeNumberValue(route.RouteNo), stop.TicketNo, n,
                         m_console->companyIndex());
    }
    m_console->setTicketPicture(picture);
}
