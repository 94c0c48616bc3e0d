// Reset: the keyed route is read from its fare data file into the fare table, the board shows
// "系統選別中" and every segment for three seconds, then the stop at the keyed section.

#include "ride/FarePanel.h"

#include "board/FareDisplay.h"
#include "faredata/RouteEntry.h"
#include "reslib/Clock.h"
#include "reslib/Messages.h"
#include "settings/OptionsModel.h"
#include "sound/mdlK_Tape.h"
#include "sound/mdlSndAPI.h"

#include <QCoreApplication>

namespace {

constexpr int kLampTestMs = 3000;

} // namespace

FarePanel::FarePanel(FareDisplay& board, ConsoleSwitches& console, const OptionsModel& options,
                     SoundPlayer& sound, AnnouncementTape& tape, SeirikenPreview& preview,
                     Messages& messages)
    : m_board(board), m_console(console), m_options(options), m_sound(sound), m_tape(tape),
      m_preview(preview), m_messages(messages) {}

// The ticket date fixed at the route setting: today's date for the two system-date modes, the
// fixed date for the third. No mode chosen leaves the date as it was.
void FarePanel::keepTicketDate() {
    switch (m_options.ticketDateMode()) {
    case OptionsModel::TicketDate::EveryDrawing:
    case OptionsModel::TicketDate::KeptFromReset:
        m_route.KeptDate = DataIo::ticketDateText(appClock().now().date());
        break;
    case OptionsModel::TicketDate::Fixed:
        m_route.KeptDate = m_options.fixedTicketDate();
        break;
    case OptionsModel::TicketDate::Unset:
        break;
    }
}

void FarePanel::lampTest() {
    m_board.lightAllCells();
    // Paint the lit cells and the strip once before the wait; then nothing is handled until
    // the wait is over.
    QCoreApplication::processEvents();
    appClock().wait(kLampTestMs);
    m_board.zeroAllCells();
}

void FarePanel::Reset(const KeyedEntry& entry) {
    const QString fareFolder = DataIo::withFolderSeparator(m_options.fareFolder());
    const QString tapeFolder = DataIo::withFolderSeparator(m_options.tapeFolder());
    m_sound.PlaySnd(m_options.soundFile(0), QStringLiteral("S1"), false, 0);

    // The entry replaces route and section before any check, so a refused route still leaves
    // them in force for stepping on the previous one.
    m_route.RouteNo = entry.route;
    m_route.SectionNo = DataIo::sectionFromText(entry.section);
    const QString route = DataIo::routeFileStem(m_route.RouteNo);

    // The announcements are loaded whether or not the fare data file is there.
    m_console.setTapeLoaded(m_tape.LoadTape(tapeFolder, route));

    const DataIo::RouteLoadResult loaded =
        DataIo::loadRoute(m_route, fareFolder, m_route.RouteNo, m_route.SectionNo);
    if (!loaded.ok()) {
        m_messages.tell(
            {QStringLiteral("ルミナRir4"), loaded.message(), UserMessage::Icon::None, loaded.path},
            m_console.messageOwner());
        return;
    }

    m_route.SavedTsugiwaMode = m_board.tsugiwaMode();
    m_board.showStopName(QStringLiteral("系統選別中"), m_route.SavedTsugiwaMode, true);

    lampTest();

    m_console.setSteppingEnabled(true);
    // The next announcement is the one after the stop the board starts at.
    if (m_tape.TapeLoaded())
        m_tape.SeekToStop(m_route.CurrentStop + 1);
    keepTicketDate();
    m_board.setTsugiwaMode(m_route.SavedTsugiwaMode);
    DispData(qint16(m_route.CurrentStop + 1));
}
