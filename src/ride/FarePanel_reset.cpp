// Reset: the keyed route is read from its fare data file into the fare table, the board shows
// "系統選別中" and every segment for three seconds, then the stop at the keyed section.

#include "ride/FarePanel.h"

#include "faredata/RouteEntry.h"
#include "reslib/Clock.h"
#include "ride/FareDisplay.h"
#include "ride/RouteFiles.h"
#include "settings/OptionsModel.h"
#include "sound/mdlK_Tape.h"
#include "sound/mdlSndAPI.h"

#include <QCoreApplication>

namespace {

constexpr int kLampTestMs = 3000;

} // namespace

FarePanel::FarePanel(FareDisplay& board, ConsoleView& console, const OptionsModel& options,
                     SoundPlayer& sound, AnnouncementTape& tape, SeirikenPreview& preview)
    : m_board(board), m_console(console), m_options(options), m_sound(sound), m_tape(tape),
      m_preview(preview) {}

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
    m_route.SavedTsugiwaMode = m_board.showLampTest(QStringLiteral("系統選別中"));
    // Paint the lit cells and the strip once before the wait; then nothing is handled until
    // the wait is over.
    QCoreApplication::processEvents();
    appClock().wait(kLampTestMs);
}

PressResult FarePanel::Reset(const KeyedEntry& entry, const ConsoleInputs& inputs) {
    const ride::RouteFiles files = ride::routeFiles(m_options, entry.route);
    m_sound.PlaySnd(m_options.soundFile(0), QStringLiteral("S1"), false, 0);

    // The entry replaces route and section before any check, so a refused route still leaves
    // them in force for stepping on the previous one.
    m_route.RouteNo = entry.route;
    m_route.SectionNo = DataIo::sectionFromText(entry.section);

    PressResult result;
    // The announcements are loaded whether or not the fare data file is there.
    result.tapeLoaded = m_tape.LoadTape(files.tapeFolder, files.stem);
    if (!*result.tapeLoaded)
        if (const QString why = ride::tapeRefusalText(m_tape.fileName()); !why.isEmpty())
            result.tapeRefusal = UserMessage(QCoreApplication::translate("FarePanel", "ルミナRir4"),
                                             why, UserMessage::Icon::None, m_tape.fileName());

    const DataIo::RouteLoadResult loaded =
        DataIo::loadRoute(m_route, files.fareFolder, m_route.RouteNo, m_route.SectionNo);
    if (!loaded.ok()) {
        // The announcements may be the new route's now: no English lines of another route.
        m_tape.setEnglish({});
        result.refusal = UserMessage(QCoreApplication::translate("FarePanel", "ルミナRir4"),
                                     loaded.message(), UserMessage::Icon::None, loaded.path);
        m_console.takeResult(result);
        return result;
    }

    // The English names, when the route has them; a file that is refused leaves it Japanese.
    m_english = {};
    QString englishWhy;
    if (!ride::readEnglish(files, m_route.StopCount, m_english, &englishWhy) &&
        !englishWhy.isEmpty())
        result.englishRefusal = UserMessage(QStringLiteral("ルミナRir4"), englishWhy,
                                            UserMessage::Icon::None, files.english());
    m_tape.setEnglish(m_english);

    lampTest();

    m_keyedSection = m_route.SectionNo;
    result.steppingAllowed = true;
    keepTicketDate();
    // After the lamp test every cell shows 0 (those below the section keep it), and the strip
    // is on the prefix mode it had before the notice.
    BoardCells cells;
    for (int i = 1; i <= 50; ++i)
        cells.value[size_t(i)] = QVariant::fromValue(qint16(0));
    cells.tsugiwaMode = m_route.SavedTsugiwaMode;
    return startAt(qint16(m_route.CurrentStop + 1), inputs, std::move(result), std::move(cells));
}
