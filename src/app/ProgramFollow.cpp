// The owner's live follow: the feed opened from what the command line names, the route keyed
// and reset as the console would, and the live follow made the active driver, fed each
// snapshot with the feed's present.

#include "app/Program.h"

#include "app/LiveSession.h"

#include "console/frmCtl.h"
#include "faredata/RouteEntry.h"
#include "faredata/TripMatchFile.h"
#include "realtime/FeedSource.h"
#include "realtime/HttpFeedSource.h"
#include "reslib/Clock.h"
#include "reslib/FileNameBytes.h"
#include "ride/FarePanel.h"
#include "ride/LiveFollow.h"
#include "ride/RouteFiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>

namespace {

bool fail(QString* why, const QString& text) {
    if (why)
        *why = text;
    return false;
}

// Whether route `files` has a trip file that reads; `why` names the file and its fault.
bool tripFileReads(const ride::RouteFiles& files, QString* why) {
    const QString path = DataIo::tripMatchPathFor(files.fareData());
    const DataIo::TripMatchData trip = DataIo::readTripMatchFile(path);
    if (trip.status == DataIo::TripMatchStatus::Missing)
        return fail(why, QStringLiteral("route %1 has no trip file to follow a bus by: there is "
                                        "no file %2 (fareboard-data gtfs --trip writes it)")
                             .arg(files.stem, path));
    if (!trip.ok())
        return fail(why, path + QStringLiteral(": ") + DataIo::tripMatchProblem(trip));
    return true;
}

} // namespace

bool Program::startFollow(const FollowRequest& request, QString* why) {
    frmCtl& console = ensureConsole();
    // Without a feed of its own the request takes the one kept with the settings; a feed
    // given is kept for the next time (a file or folder by its absolute path).
    QString sourceName = request.source;
    if (sourceName.isEmpty() && m_model.realtimeSourceNotUtf8())
        return fail(why, QStringLiteral("%1: the name is not UTF-8, so the feed kept as "
                                        "[realtime] source in %2 cannot be read; %3, or give "
                                        "--realtime SOURCE")
                             .arg(reslib::escapedName(*m_model.realtimeSourceNotUtf8()),
                                  m_companion.path(), reslib::renameAdvice()));
    if (sourceName.isEmpty())
        sourceName = m_model.realtimeSource().value_or(QString());
    else if (!LiveSession::namesUrl(sourceName))
        sourceName = QFileInfo(sourceName).absoluteFilePath();
    if (sourceName.isEmpty())
        return fail(why, QStringLiteral("no feed to follow: give --realtime SOURCE, or keep one "
                                        "as [realtime] source in %1")
                             .arg(m_companion.path()));
    // The trip file and the feed are looked at before anything is keyed, so that a refusal
    // changes nothing.
    const ride::RouteFiles files = ride::routeFiles(m_model, request.route);
    if (!tripFileReads(files, why))
        return false;
    // A fetched feed's present is the wall clock's: it is followed at real time.
    const int speed = LiveSession::namesUrl(sourceName) ? 1 : request.speed;
    std::unique_ptr<realtime::FeedSource> feed =
        m_live->prepare(sourceName, request.pollSeconds, speed, why);
    if (!feed)
        return false;
    if (m_driver)
        m_driver->stop();
    m_live->end();
    m_follow->setChoice({request.vehicle, {}});
    m_follow->setSpeed(speed);
    console.keyInFront(request.route, {});
    if (console.exiting())
        return fail(why, QStringLiteral("the program is ending"));
    if (DataIo::routeFileStem(m_farePanel->route().RouteNo) != files.stem ||
        m_farePanel->route().StopCount <= 0)
        return fail(why, QStringLiteral("route %1 could not be set").arg(files.stem));
    if (!m_follow->start(m_farePanel->route().CurrentStop + 1, why))
        return false;
    m_driver = m_follow.get();
    if (!request.source.isEmpty())
        m_model.setRealtimeSource(sourceName);
    m_live->run(std::move(feed));
    return true;
}

bool Program::feedPlayedOut() const {
    return m_live && m_live->playedOut();
}

bool Program::readingFeed() const {
    return m_live && m_live->reading();
}
