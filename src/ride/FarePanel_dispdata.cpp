// DispData: one stop of the fare table onto the board. Fares first, then the information
// numbers, which take precedence over fares (and a later one over an earlier one in the same
// cell), then the ticket preview, then the stop name.

#include "ride/FarePanel.h"

#include "ride/FareDisplay.h"
#include "ride/PanelRules.h"
#include "settings/OptionsModel.h"
#include "ticket/SeirikenPreview.h"

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <optional>

namespace {

// Writes `value` (a 16-bit number, or the route number as text) into `cell`, if it is shown.
void setInfoCell(BoardCells& cells, std::optional<int> cell, const QVariant& value) {
    if (cell && *cell >= 0 && *cell <= 50)
        cells.value[size_t(*cell)] = value;
}

} // namespace

void FarePanel::addFares(BoardCells& cells, const DataIo::StopRecord& stop, bool lateNight) const {
    for (int i = std::max<int>(m_route.SectionNo, 1); i <= 50; ++i)
        cells.value[size_t(i)] =
            QVariant::fromValue<qint16>(panelrules::shownFare(stop.Fare(i), lateNight));
}

void FarePanel::addInfoNumbers(BoardCells& cells, const DataIo::StopRecord& stop, qint16 n) const {
    const OptionsModel& options = m_options;
    const qint16 position = options.stopPositionFromZero() ? qint16(n - 1) : n;
    setInfoCell(cells, options.stopPositionCell(), QVariant::fromValue(position));
    setInfoCell(cells, options.ticketNumberCell(), QVariant::fromValue(stop.TicketNo));
    setInfoCell(cells, options.routeNumberCell(), QVariant(m_route.RouteNo));
    setInfoCell(cells, options.dataValueCell(),
                QVariant::fromValue(stop.Fare(options.dataValueColumn())));
}

// The first stop is named without the prefix; every later one with the prefix of the options.
void FarePanel::showStopName(const QString& name, qint16 n) {
    const qint16 mode = m_options.tsugiwaMode();
    if (n < 2)
        m_route.SavedTsugiwaMode = mode;
    const QString english = m_options.englishShown() ? m_english.name(n - 1) : QString();
    m_board.showStopName(name, mode, n < 2, english, m_options.englishSeconds() * 1000);
}

void FarePanel::englishChanged(const ConsoleInputs&) {
    if (m_cleared || m_route.StopCount <= 0)
        return;
    ++m_boardWrites;
    showStopName(m_route.currentStop().StopName, qint16(m_route.CurrentStop + 1));
}

PressResult FarePanel::DispData(qint16 n, const ConsoleInputs& inputs) {
    return show(n, inputs, {}, {});
}

PressResult FarePanel::show(qint16 n, const ConsoleInputs& inputs, PressResult result,
                            BoardCells cells) {
    const unsigned write = ++m_boardWrites;
    const DataIo::StopRecord& stop = m_route.FareTable.row(n);
    addFares(cells, stop, inputs.lateNight);
    addInfoNumbers(cells, stop, n);
    m_board.showCells(cells);
    result.ticketPicture =
        m_preview.DrawPreview(n, m_route, inputs.ticketPictureSize, inputs.company);
    if (result.forConsole())
        m_console.takeResult(result);

    QCoreApplication::processEvents();
    // A step, Reset or display clear that ran meanwhile has already put the newer board up,
    // its fares over ours and its name; ours would be the stale one.
    if (m_boardWrites == write)
        showStopName(stop.StopName, n);
    return result;
}
