// DispData: one stop of the fare table onto the board. Fares first, then the information
// numbers, which take precedence over fares (and a later one over an earlier one in the same
// cell), then the ticket preview, then the stop name.

#include "ride/FarePanel.h"

#include "board/FareDisplay.h"
#include "faredata/PanelRules.h"
#include "settings/OptionsModel.h"
#include "ticket/SeirikenPreview.h"

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <optional>

namespace {

// Writes `value` (a 16-bit number, or the route number as text) into `cell`, if it is shown.
void setInfoCell(FareDisplay& board, std::optional<int> cell, const QVariant& value) {
    if (cell)
        board.showCell(*cell, value);
}

} // namespace

void FarePanel::showFares(const DataIo::StopRecord& stop) {
    const bool lateNight = m_console.lateNight();
    for (int i = std::max<int>(m_route.SectionNo, 1); i <= 50; ++i)
        m_board.showCell(i,
                         QVariant::fromValue<qint16>(DataIo::shownFare(stop.Fare(i), lateNight)));
}

void FarePanel::showInfoNumbers(const DataIo::StopRecord& stop, qint16 n) {
    const OptionsModel& options = m_options;
    const qint16 position = options.stopPositionFromZero() ? qint16(n - 1) : n;
    setInfoCell(m_board, options.stopPositionCell(), QVariant::fromValue(position));
    setInfoCell(m_board, options.ticketNumberCell(), QVariant::fromValue(stop.TicketNo));
    setInfoCell(m_board, options.routeNumberCell(), QVariant(m_route.RouteNo));
    setInfoCell(m_board, options.dataValueCell(),
                QVariant::fromValue(stop.Fare(options.dataValueColumn())));
}

// The first stop is named without the prefix; every later one with the prefix of the options.
void FarePanel::showStopName(const QString& name, qint16 n) {
    const qint16 mode = m_options.tsugiwaMode();
    if (n < 2)
        m_route.SavedTsugiwaMode = mode;
    m_board.showStopName(name, mode, n < 2);
}

void FarePanel::DispData(qint16 n) {
    const unsigned write = ++m_boardWrites;
    const DataIo::StopRecord& stop = m_route.FareTable.row(n);
    showFares(stop);
    showInfoNumbers(stop, n);
    const QImage ticket =
        m_preview.DrawPreview(n, m_route, m_console.ticketPictureSize(), m_console.companyIndex());
    if (!ticket.isNull())
        m_console.setTicketPicture(ticket);

    QCoreApplication::processEvents();
    // A step, Reset or display clear that ran meanwhile has already put the newer board up,
    // its fares over ours and its name; ours would be the stale one.
    if (m_boardWrites != write)
        return;
    showStopName(m_route.FareTable.row(n).StopName, n);
}
