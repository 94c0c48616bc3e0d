// Reset: the entered route is read from its fare data file into the fare table, the board
// shows "系統選別中" and every segment for three seconds, then the stop at the entered section.

#include "faredata/FarePanel.h"

#include "board/Form1.h"
#include "console/frmCtl.h"
#include "faredata/DataIo.h"
#include "faredata/RouteEntry.h"
#include "reslib/Clock.h"
#include "settings/frmOption.h"
#include "sound/mdlK_Tape.h"
#include "sound/mdlSndAPI.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/K_Degit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace farepanel {

namespace {

constexpr int kLampTestMs = 3000;

// The text of the selected entry of `list`; nothing when no entry is selected.
QString selectedText(const QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.front()->text();
}

struct Entry {
    QString route;
    QString section;
};

Entry readEntry(const frmCtl& console, int panel) {
    Entry e;
    if (panel == 0) {
        for (const QListWidget* list : console.List2)
            e.route += selectedText(list);
        for (const QListWidget* list : console.List3)
            e.section += selectedText(list);
    } else {
        e.route = console.Label2[0]->text();
        e.section = console.Label2[2]->text();
    }
    return e;
}

void showResetMessage(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ルミナRir4"), text, QMessageBox::Ok,
                    owner);
    box.exec();
}

// The ticket date fixed at the route setting: today's date for the two system-date modes, the
// fixed date for the third. No mode chosen leaves the date as it was.
void keepTicketDate(const frmOption& options) {
    if (options.Option4[0]->isChecked() || options.Option4[1]->isChecked())
        DataIo::KeptDate = DataIo::ticketDateText(appClock().now().date());
    else if (options.Option4[2]->isChecked())
        DataIo::KeptDate = options.Label10->text();
}

void lampTest(Form1& board) {
    for (int i = 1; i <= 50; ++i)
        board.Degit[size_t(i)]->ResetDegit(true);
    // Paint the lit cells and the strip once before the wait; then nothing is handled until
    // the wait is over.
    QCoreApplication::processEvents();
    appClock().wait(kLampTestMs);
    for (int i = 1; i <= 50; ++i)
        board.Degit[size_t(i)]->setValue(QVariant::fromValue(qint16(0)));
}

} // namespace

void Reset(int panel) {
    frmCtl* console = frmCtl::instance();
    frmOption* options = frmOption::instance();
    Form1* board = Form1::instance();
    if (!console || !options || !board || !board->ChimeiCtl || (panel != 0 && panel != 1))
        return;

    const QString fareFolder = DataIo::withFolderSeparator(options->Text2[0]->text());
    const QString tapeFolder = DataIo::withFolderSeparator(options->Text2[1]->text());
    PlaySnd(options->txtSelectSound[0]->text(), QStringLiteral("S1"), false, 0);

    // The entry replaces route and section before any check, so a refused route still leaves
    // them in force for stepping on the previous one.
    DataIo::RouteNo.clear();
    const Entry entry = readEntry(*console, panel);
    DataIo::RouteNo = entry.route;
    DataIo::SectionNo = DataIo::sectionFromText(entry.section);
    const QString route = DataIo::routeFileStem(DataIo::RouteNo);

    // The announcements are loaded whether or not the fare data file is there.
    LoadTape(tapeFolder, route);

    const DataIo::RouteLoadResult loaded =
        DataIo::loadRoute(fareFolder, DataIo::RouteNo, DataIo::SectionNo);
    if (!loaded.ok()) {
        showResetMessage(console, loaded.message());
        return;
    }

    ChimeiCtl_DX& strip = *board->ChimeiCtl;
    DataIo::SavedTsugiwaMode = strip.TsugiwaMode();
    strip.setTsugiwaMode(0);
    strip.SetChimei(QStringLiteral("系統選別中"));
    strip.setTsugiwaMode(DataIo::SavedTsugiwaMode);

    lampTest(*board);

    console->Command2[0]->setEnabled(true);
    console->Command2[1]->setEnabled(true);
    console->Check1->setEnabled(true);

    keepTicketDate(*options);
    strip.setTsugiwaMode(DataIo::SavedTsugiwaMode);
    DispData(qint16(DataIo::CurrentStop + 1));
}

} // namespace farepanel
