// DispData: one stop of the fare table onto the board. Fares first, then the information
// numbers, which take precedence over fares (and a later one over an earlier one in the same
// cell), then the ticket preview, then the stop name.

#include "faredata/FarePanel.h"

#include "board/Form1.h"
#include "console/frmCtl.h"
#include "faredata/DataIo.h"
#include "faredata/FarePanelLinks.h"
#include "faredata/PanelRules.h"
#include "settings/frmOption.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/K_Degit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>

#include <algorithm>

namespace farepanel {

namespace {

// Writes `value` (a 16-bit number, or the route number as text) into the cell named by list
// position `listPosition`, if it names one.
void setInfoCell(Form1& board, int listPosition, const QVariant& value) {
    const int cell = DataIo::infoCell(listPosition);
    if (cell >= 0 && board.Degit[size_t(cell)])
        board.Degit[size_t(cell)]->setValue(value);
}

void showFares(Form1& board, const DataIo::StopRecord& stop, bool lateNight) {
    for (int i = std::max<int>(DataIo::SectionNo, 1); i <= 50; ++i)
        board.Degit[size_t(i)]->setValue(
            QVariant::fromValue<qint16>(DataIo::shownFare(stop.Fare(i), lateNight)));
}

void showInfoNumbers(Form1& board, const frmOption& options, const DataIo::StopRecord& stop,
                     qint16 n) {
    if (options.Check3[0]->isChecked()) {
        const qint16 position = options.Check3[4]->isChecked() ? qint16(n - 1) : n;
        setInfoCell(board, options.Combo4[0]->currentIndex(), QVariant::fromValue(position));
    }
    if (options.Check3[1]->isChecked())
        setInfoCell(board, options.Combo4[1]->currentIndex(), QVariant::fromValue(stop.TicketNo));
    if (options.Check3[2]->isChecked())
        setInfoCell(board, options.Combo4[2]->currentIndex(), QVariant(DataIo::RouteNo));
    if (options.Check3[3]->isChecked()) {
        const int column = DataIo::dataColumn(options.Combo4[4]->currentIndex());
        setInfoCell(board, options.Combo4[3]->currentIndex(),
                    QVariant::fromValue(stop.Fare(column)));
    }
}

// The first stop is named without the prefix; every later one with the prefix of the options.
void showStopName(ChimeiCtl_DX& strip, const frmOption& options, const QString& name, qint16 n) {
    if (n < 2) {
        DataIo::SavedTsugiwaMode = qint16(options.Combo6->currentIndex());
        strip.setTsugiwaMode(0);
        strip.SetChimei(name);
        strip.setTsugiwaMode(qint16(options.Combo6->currentIndex()));
    } else {
        strip.setTsugiwaMode(qint16(options.Combo6->currentIndex()));
        strip.SetChimei(name);
    }
}

} // namespace

unsigned& detail::boardWrites() {
    static unsigned count = 0;
    return count;
}

void DispData(qint16 n) {
    frmCtl* console = frmCtl::instance();
    frmOption* options = frmOption::instance();
    Form1* board = Form1::instance();
    if (!console || !options || !board || !board->ChimeiCtl)
        return;
    const unsigned write = ++detail::boardWrites();
    const DataIo::StopRecord& stop = DataIo::FareTable.row(n);
    showFares(*board, stop, console->Check2->isChecked());
    showInfoNumbers(*board, *options, stop, n);
    drawTicketPreview(n);

    QCoreApplication::processEvents();
    // A step, Reset or display clear that ran meanwhile has already put the newer board up,
    // its fares over ours and its name; ours would be the stale one.
    if (detail::boardWrites() != write)
        return;
    // The windows are looked up again: the events may have closed one.
    options = frmOption::instance();
    board = Form1::instance();
    if (!options || !board || !board->ChimeiCtl)
        return;
    showStopName(*board->ChimeiCtl, *options, DataIo::FareTable.row(n).StopName, n);
}

} // namespace farepanel
