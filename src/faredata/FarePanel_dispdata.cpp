// DispData: one stop of the fare table onto the board. Fares first, then the information
// numbers, which take precedence over fares (and a later one over an earlier one in the same
// cell), then the ticket preview, then the stop name.

#include "faredata/FarePanel.h"

#include "board/Form1.h"
#include "console/frmCtl.h"
#include "faredata/PanelRules.h"
#include "settings/frmOption.h"
#include "ticket/SeirikenPreview.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/K_Degit.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace {

// Writes `value` (a 16-bit number, or the route number as text) into `cell`, if it is shown.
void setInfoCell(Form1& board, std::optional<int> cell, const QVariant& value) {
    if (cell && board.Degit[size_t(*cell)])
        board.Degit[size_t(*cell)]->setValue(value);
}

} // namespace

void FarePanel::showFares(const DataIo::StopRecord& stop) {
    const bool lateNight = m_console->lateNight();
    for (int i = std::max<int>(m_route.SectionNo, 1); i <= 50; ++i)
        m_board->Degit[size_t(i)]->setValue(
            QVariant::fromValue<qint16>(DataIo::shownFare(stop.Fare(i), lateNight)));
}

void FarePanel::showInfoNumbers(const DataIo::StopRecord& stop, qint16 n) {
    const frmOption& options = *m_options;
    Form1& board = *m_board;
    const qint16 position = options.stopPositionFromZero() ? qint16(n - 1) : n;
    setInfoCell(board, options.stopPositionCell(), QVariant::fromValue(position));
    setInfoCell(board, options.ticketNumberCell(), QVariant::fromValue(stop.TicketNo));
    setInfoCell(board, options.routeNumberCell(), QVariant(m_route.RouteNo));
    setInfoCell(board, options.dataValueCell(),
                QVariant::fromValue(stop.Fare(options.dataValueColumn())));
}

// The first stop is named without the prefix; every later one with the prefix of the options.
void FarePanel::showStopName(const QString& name, qint16 n) {
    ChimeiCtl_DX& strip = *m_board->ChimeiCtl;
    const qint16 mode = m_options->tsugiwaMode();
    if (n < 2) {
        m_route.SavedTsugiwaMode = mode;
        strip.setTsugiwaMode(0);
        strip.SetChimei(name);
        strip.setTsugiwaMode(mode);
    } else {
        strip.setTsugiwaMode(mode);
        strip.SetChimei(name);
    }
}

void FarePanel::DispData(qint16 n) {
    if (!m_console || !m_options || !m_board)
        return;
    const unsigned write = ++m_boardWrites;
    const DataIo::StopRecord& stop = m_route.FareTable.row(n);
    showFares(stop);
    showInfoNumbers(stop, n);
    m_preview.DrawPreview(n);

    QCoreApplication::processEvents();
    // A step, Reset or display clear that ran meanwhile has already put the newer board up,
    // its fares over ours and its name; ours would be the stale one.
    if (m_boardWrites != write)
        return;
    // The events may have closed a window.
    if (!m_options || !m_board)
        return;
    showStopName(m_route.FareTable.row(n).StopName, n);
}
