// Reset: the entered route is read from its fare data file into the fare table, the board
// shows "系統選別中" and every segment for three seconds, then the stop at the entered section.

#include "faredata/FarePanel.h"

#include "board/Form1.h"
#include "console/frmCtl.h"
#include "faredata/RouteEntry.h"
#include "reslib/Clock.h"
#include "settings/frmOption.h"
#include "sound/mdlK_Tape.h"
#include "sound/mdlSndAPI.h"
#include "widgets/ChimeiCtl_DX.h"
#include "widgets/K_Degit.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

constexpr int kLampTestMs = 3000;

void showResetMessage(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ルミナRir4"), text, QMessageBox::Ok,
                    owner);
    box.exec();
}

} // namespace

FarePanel::FarePanel(Form1& board, frmOption& options, SoundPlayer& sound,
                     AnnouncementTape& tape, SeirikenPreview& preview)
    : m_board(&board), m_options(&options), m_sound(sound), m_tape(tape), m_preview(preview) {}

void FarePanel::attachConsole(frmCtl& console) {
    m_console = &console;
}

// The ticket date fixed at the route setting: today's date for the two system-date modes, the
// fixed date for the third. No mode chosen leaves the date as it was.
void FarePanel::keepTicketDate() {
    switch (m_options->ticketDateMode()) {
    case frmOption::TicketDate::EveryDrawing:
    case frmOption::TicketDate::KeptFromReset:
        m_route.KeptDate = DataIo::ticketDateText(appClock().now().date());
        break;
    case frmOption::TicketDate::Fixed:
        m_route.KeptDate = m_options->fixedTicketDate();
        break;
    case frmOption::TicketDate::Unset:
        break;
    }
}

void FarePanel::lampTest() {
    for (int i = 1; i <= 50; ++i)
        m_board->Degit[size_t(i)]->ResetDegit(true);
    // Paint the lit cells and the strip once before the wait; then nothing is handled until
    // the wait is over.
    QCoreApplication::processEvents();
    appClock().wait(kLampTestMs);
    for (int i = 1; i <= 50; ++i)
        m_board->Degit[size_t(i)]->setValue(QVariant::fromValue(qint16(0)));
}

void FarePanel::Reset(int panel) {
    if (!m_console || !m_options || !m_board || (panel != 0 && panel != 1))
        return;

    const QString fareFolder = DataIo::withFolderSeparator(m_options->fareFolder());
    const QString tapeFolder = DataIo::withFolderSeparator(m_options->tapeFolder());
    m_sound.PlaySnd(m_options->soundFile(0), QStringLiteral("S1"), false, 0);

    // The entry replaces route and section before any check, so a refused route still leaves
    // them in force for stepping on the previous one.
    const frmCtl::Entry entry = m_console->entry(panel);
    m_route.RouteNo = entry.route;
    m_route.SectionNo = DataIo::sectionFromText(entry.section);
    const QString route = DataIo::routeFileStem(m_route.RouteNo);

    // The announcements are loaded whether or not the fare data file is there.
    m_console->setTapeLoaded(m_tape.LoadTape(tapeFolder, route));

    const DataIo::RouteLoadResult loaded =
        DataIo::loadRoute(m_route, fareFolder, m_route.RouteNo, m_route.SectionNo);
    if (!loaded.ok()) {
        showResetMessage(m_console, loaded.message());
        return;
    }

    ChimeiCtl_DX& strip = *m_board->ChimeiCtl;
    m_route.SavedTsugiwaMode = strip.TsugiwaMode();
    strip.setTsugiwaMode(0);
    strip.SetChimei(QStringLiteral("系統選別中"));
    strip.setTsugiwaMode(m_route.SavedTsugiwaMode);

    lampTest();
    // The wait runs the event loop: a window may have gone meanwhile.
    if (!m_console || !m_options || !m_board)
        return;

    m_console->setSteppingEnabled(true);
    keepTicketDate();
    strip.setTsugiwaMode(m_route.SavedTsugiwaMode);
    DispData(qint16(m_route.CurrentStop + 1));
}
