// The owner's live follow: the feed opened from what the command line names, the route keyed
// and reset as the console would, and the live follow made the active driver, fed each
// snapshot with the feed's present.

#include "app/Program.h"

#include "console/frmCtl.h"
#include "faredata/RouteEntry.h"
#include "faredata/TripMatchFile.h"
#include "realtime/FeedSource.h"
#include "realtime/HttpFeedSource.h"
#include "reslib/Clock.h"
#include "ride/FarePanel.h"
#include "ride/LiveFollow.h"
#include "ride/RouteFiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>

namespace {

Q_LOGGING_CATEGORY(lcRealtime, "fareboard.realtime")

bool fail(QString* why, const QString& text) {
    if (why)
        *why = text;
    return false;
}

bool namesUrl(const QString& source) {
    return source.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
           source.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

// The feed `source` names, read (a file, a folder) or checked (a URL) before anything is keyed.
std::unique_ptr<realtime::FeedSource> openFeed(const QString& source, int pollSeconds, int speed,
                                               QString* why) {
    if (namesUrl(source)) {
        const QUrl url(source, QUrl::StrictMode);
        QString problem;
        if (!realtime::HttpFeedSource::acceptedUrl(url, &problem)) {
            fail(why, QStringLiteral("cannot fetch the feed: %1").arg(problem));
            return nullptr;
        }
        auto http = std::make_unique<realtime::HttpFeedSource>(url, appClock());
        if (pollSeconds > 0)
            http->setPollSeconds(pollSeconds);
        return http;
    }
    const QFileInfo info(source);
    if (info.isDir()) {
        auto folder = std::make_unique<realtime::SnapshotFolderSource>(source, appClock());
        if (!folder->load(why))
            return nullptr;
        for (const QString& skipped : folder->skipped())
            qCWarning(lcRealtime, "left out: %s", qPrintable(skipped));
        folder->setSpeed(speed);
        return folder;
    }
    if (realtime::readSnapshotFile(source, why).status != realtime::DecodeStatus::Ok)
        return nullptr;
    return std::make_unique<realtime::SnapshotFileSource>(source, appClock());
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
    if (sourceName.isEmpty())
        sourceName = m_model.realtimeSource().value_or(QString());
    else if (!namesUrl(sourceName))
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
    const int speed = namesUrl(sourceName) ? 1 : request.speed;
    std::unique_ptr<realtime::FeedSource> feed =
        openFeed(sourceName, request.pollSeconds, speed, why);
    if (!feed)
        return false;
    if (m_driver)
        m_driver->stop();
    m_feed.reset();
    if (!m_follow)
        m_follow = std::make_unique<LiveFollow>(*m_farePanel, console, m_tape, m_model, appClock());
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
    m_feed = std::move(feed);
    if (!request.source.isEmpty())
        m_model.setRealtimeSource(sourceName);
    realtime::FeedSource* source = m_feed.get();
    LiveFollow* follow = m_follow.get();
    QObject::connect(source, &realtime::FeedSource::arrived, follow,
                     [source, follow](const realtime::Snapshot& snapshot) {
                         follow->takeSnapshot(snapshot, source->presentMs());
                     });
    // The source tells a failure once, again only when its reason changes; the board stays
    // where the bus was last seen.
    QObject::connect(source, &realtime::FeedSource::failed, follow, [source](const QString& why) {
        const auto* http = qobject_cast<const realtime::HttpFeedSource*>(source);
        if (http && http->lastGoodMs() > 0)
            qCWarning(lcRealtime, "the feed failed: %s (the last good snapshot is %lld s old)",
                      qPrintable(why), (source->presentMs() - http->lastGoodMs()) / 1000);
        else
            qCWarning(lcRealtime, "the feed failed: %s", qPrintable(why));
    });
    m_feed->start();
    return true;
}

bool Program::feedPlayedOut() const {
    return m_feed && m_feed->playedOut();
}
