/*
 * Opens a realtime feed, passes its snapshots to the live follow and keeps a summary of them for
 * the window. prepare and run do this on the caller's thread. begin reads on a pool thread
 * instead; opened then finishes on the session's thread, where it activates the follow and calls
 * run. The pool threads touch no member: they work on copied arguments and hand back their result
 * through the inbox. m_generation and m_look number the requests, so that an overtaken answer can
 * be told and dropped. liveStatus is put together anew at each call from the stored state, the
 * feed and the follow.
 */
#include "app/LiveSession.h"

#include "realtime/HttpFeedSource.h"
#include "realtime/LivePosition.h"
#include "ride/LiveFollow.h"
#include "settings/OptionsModel.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

namespace {

Q_LOGGING_CATEGORY(lcRealtime, "fareboard.realtime")

} // namespace

// The inbox gets no parent: a parent would delete it with the session while a read on the pool
// still holds it.
LiveSession::LiveSession(LiveFollow& follow, OptionsModel& model, Clock& clock, Activate activate,
                         QObject* parent)
    : LiveControls(parent), m_follow(follow), m_model(model), m_clock(clock),
      m_activate(std::move(activate)),
      m_inbox(new QObject, [](QObject* inbox) { inbox->deleteLater(); }) {}

LiveSession::~LiveSession() = default;

bool LiveSession::namesUrl(const QString& source) {
    return source.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
           source.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

std::unique_ptr<realtime::FeedSource> LiveSession::prepare(const QString& source, int pollSeconds,
                                                           int speed, QString* why) {
    realtime::FeedProblem problem;
    std::unique_ptr<realtime::FeedSource> feed = prepareFeed(source, pollSeconds, speed, &problem);
    if (!feed && why)
        *why = problem.fault == realtime::FeedFault::BadUrl
                   ? QStringLiteral("cannot fetch the feed: %1").arg(problem.detail)
                   : problem.text();
    return feed;
}

// A source that is neither a URL nor a folder is taken for a file, so a path that does not exist
// ends up in the file source's load. pollSeconds matters only for a URL, speed only for a folder.
std::unique_ptr<realtime::FeedSource> LiveSession::prepareFeed(const QString& source,
                                                               int pollSeconds, int speed,
                                                               realtime::FeedProblem* why) {
    if (namesUrl(source)) {
        // StrictMode leaves a malformed address invalid instead of mending it, so acceptedUrl
        // judges what was given.
        const QUrl url(source, QUrl::StrictMode);
        QString problem;
        if (!realtime::HttpFeedSource::acceptedUrl(url, &problem)) {
            if (why)
                *why = {realtime::FeedFault::BadUrl, source,  0,
                        realtime::DecodeStatus::Ok,  problem, {}};
            return nullptr;
        }
        auto http = std::make_unique<realtime::HttpFeedSource>(url, m_clock);
        if (pollSeconds > 0)
            http->setPollSeconds(pollSeconds);
        return http;
    }
    if (QFileInfo(source).isDir()) {
        auto folder = std::make_unique<realtime::SnapshotFolderSource>(source, m_clock);
        if (!folder->load(why))
            return nullptr;
        for (const QString& skipped : folder->skipped())
            qCWarning(lcRealtime, "left out: %s", qPrintable(skipped));
        folder->setSpeed(speed);
        return folder;
    }
    auto file = std::make_unique<realtime::SnapshotFileSource>(source, m_clock);
    if (!file->load(why))
        return nullptr;
    return file;
}

void LiveSession::run(std::unique_ptr<realtime::FeedSource> feed) {
    if (m_feed) {
        m_feed->stop();
        m_feed.release()->deleteLater(); // it may be emitting
    }
    m_feed = std::move(feed);
    // Set before start: a source that delivers at once moves the state on to Receiving, and
    // setting Waiting afterwards would undo that.
    m_state = FeedState::Waiting;
    m_problem = {};
    m_vehicles.clear();
    realtime::FeedSource* source = m_feed.get();
    // Both signals are connected before start, so that nothing the source emits while starting is
    // missed.
    connect(source, &realtime::FeedSource::arrived, this, &LiveSession::arrived);
    // The source tells a failure once, again only when its reason changes; the board stays
    // where the bus was last seen.
    connect(source, &realtime::FeedSource::failed, this,
            [this, source](const realtime::FeedProblem& why) {
                // The cast gives null for a file or folder, which then gets the plain message. The
                // age is in whole seconds: a present of 95500 ms and a last good fetch at 60000 ms
                // give 35.
                const auto* http = qobject_cast<const realtime::HttpFeedSource*>(source);
                if (http && http->lastGoodMs() > 0)
                    qCWarning(
                        lcRealtime, "the feed failed: %s (the last good snapshot is %lld s old)",
                        qPrintable(why.text()), (source->presentMs() - http->lastGoodMs()) / 1000);
                else
                    qCWarning(lcRealtime, "the feed failed: %s", qPrintable(why.text()));
                m_state = FeedState::Failing;
                m_problem = why;
                emit liveChanged();
            });
    m_feed->start();
    emit liveChanged();
}

void LiveSession::arrived(const realtime::Snapshot& snapshot) {
    const qint64 present = m_feed->presentMs();
    // The follow takes the snapshot first, so that whatever it changes in its status is already
    // seen by the ranking below.
    m_follow.takeSnapshot(snapshot, present);
    m_state = FeedState::Receiving;
    m_problem = {};
    // The buses on the route, ranked once a snapshot: a city's feed may hold thousands.
    const QList<realtime::Bus> buses = realtime::busesOf(snapshot);
    m_vehicles.clear();
    // One less than the follow's stop, but not below zero: 5 gives 4, while 1 and 0 both give 0.
    const int shown = std::max(m_follow.status().currentStop - 1, 0);
    // busesOnRoute takes the present in seconds, hence the division. Its results point back into
    // buses by index, so that list must stay unchanged during the loop.
    for (const realtime::RankedBus& r : realtime::busesOnRoute(
             buses, m_follow.routeTrip(), snapshot.timestamp, present / 1000, shown)) {
        const realtime::Bus& b = buses[r.index];
        if (b.vehicle.id.isEmpty() && b.vehicle.label.isEmpty())
            continue; // nothing to choose it by
        // A negative eta means there is no time to show. Otherwise it is told in the route's time
        // zone, not the computer's: 3600 is 01:00 in UTC and reads 10:00 for a route at UTC+9.
        const QString eta = r.eta < 0
                                ? QString()
                                : QDateTime::fromSecsSinceEpoch(r.eta, m_follow.routeTrip().zone)
                                      .toString(QStringLiteral("HH:mm"));
        m_vehicles.append({b.vehicle.id, b.vehicle.label, b.trip.tripId, r.eta, eta, r.past});
    }
    emit liveChanged();
}

bool LiveSession::playedOut() const {
    return m_feed && m_feed->playedOut();
}

// This comes from the model, not from the feed: opened writes it once a feed runs, and end leaves
// it there.
QString LiveSession::source() const {
    return m_model.realtimeSource().value_or(QString());
}

LiveStatus LiveSession::liveStatus() const {
    LiveStatus s;
    s.feed = m_state;
    s.problem = m_problem;
    if (const auto* http = qobject_cast<const realtime::HttpFeedSource*>(m_feed.get())) {
        // A fetch that recovers without a new snapshot (the same bytes, a 304) ends a fault.
        s.problem = http->problem();
        // The order decides: a present problem is Failing; without one, any good fetch so far is
        // Receiving; a stored Failing whose problem has gone drops back to Waiting; else the
        // stored state stands.
        s.feed = !s.problem.isEmpty()            ? FeedState::Failing
                 : http->lastGoodMs()            ? FeedState::Receiving
                 : m_state == FeedState::Failing ? FeedState::Waiting
                                                 : m_state;
    } else if (m_feed && m_state == FeedState::Receiving && m_feed->playedOut()) {
        // Only Receiving turns into PlayedOut, so a folder or file that failed keeps showing its
        // failure.
        s.feed = FeedState::PlayedOut;
    }
    const realtime::VehicleRef v = m_follow.vehicle();
    s.followed = v.label.isEmpty() ? v.id : v.label;
    s.followedId = v.id;
    const realtime::Where& w = m_follow.lastWhere();
    // Without a followed bus or a report of it, hasPosition, the age and the delay keep their
    // defaults.
    if (!s.followed.isEmpty() && w.reportedAt > 0) {
        const qint64 present = (m_feed ? m_feed->presentMs() : m_follow.presentMs()) / 1000;
        // The age of the position: its VehiclePosition's own time where it gives one, else
        // that of the report that told where the bus is.
        qint64 reported = w.reportedAt;
        const realtime::Bus* bus = m_follow.followedBus();
        if (bus && bus->position && bus->position->timestamp > 0)
            reported = bus->position->timestamp;
        s.hasPosition = true;
        // A report stamped ahead of the present counts as new: present 1000 and reported 1005 give
        // 0, not -5.
        s.ageSeconds = std::max<qint64>(present - reported, 0);
        s.old = s.ageSeconds > realtime::kOldAfterSeconds;
        s.hasDelay = w.hasDelay;
        s.delaySeconds = w.delaySeconds;
    }
    s.vehicles = m_vehicles;
    return s;
}

void LiveSession::setVehicle(const QString& id) {
    m_follow.setChoice({id, {}});
}

// The outcome comes later, as began from the event loop. A begin overtaken by end or by another
// begin gets no began at all.
void LiveSession::begin(const QString& source, int pollSeconds, int speed) {
    end();
    // Read after end, which has just raised it: answers to earlier begins now carry an older
    // number.
    const int generation = m_generation;
    m_state = FeedState::Opening;
    emit liveChanged();
    if (source.trimmed().isEmpty()) {
        // Nothing to read: answered from the event loop, as a read's answer would be.
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == m_generation)
                fail({LiveFailure::Kind::NoSource, {}, {}});
        });
        return;
    }
    // The route's trip file and a file or folder are read on a thread of the pool, so that the
    // window stays responsive; a URL needs no reading.
    const LiveRouteQuery query = m_follow.routeQuery();
    const bool url = namesUrl(source);
    // The session may be deleted while the read runs. The pointer then turns null, which is tested
    // only in the queued call, back on the session's thread.
    QPointer<LiveSession> self(this);
    QThreadPool::globalInstance()->start(
        [self, inbox = m_inbox, generation, source, pollSeconds, speed, query, url] {
            // Shared, so that the queued call carries the contents over without copying them.
            auto reading = std::make_shared<Reading>();
            reading->refusal = LiveFollow::readRoute(query, reading->route);
            // A refused route ends the read here, before the feed's files are opened.
            if (reading->refusal.isEmpty() && !url) {
                if (QFileInfo(source).isDir()) {
                    reading->contents = std::make_shared<realtime::FolderContents>(
                        realtime::readSnapshotFolder(source));
                    reading->problem = reading->contents->why;
                } else {
                    reading->file = std::make_shared<realtime::Decoded>(
                        realtime::readSnapshotFile(source, &reading->problem));
                }
            }
            // The answer is posted before this lambda lets go of the inbox, so a deletion of the
            // inbox comes behind it in the queue and the answer is still delivered.
            QMetaObject::invokeMethod(
                inbox.get(),
                [self, generation, source, pollSeconds, speed, query, reading] {
                    if (self)
                        self->opened(generation, source, pollSeconds, speed, query, *reading);
                },
                Qt::QueuedConnection);
        });
}

// The state is Off and announced before began goes out, so a listener to began that asks
// liveStatus sees the feed as ended.
void LiveSession::fail(const LiveFailure& why) {
    m_state = FeedState::Off;
    m_problem = {};
    emit liveChanged();
    emit began(false, why);
}

void LiveSession::opened(int generation, const QString& source, int pollSeconds, int speed,
                         const LiveRouteQuery& query, const Reading& reading) {
    if (generation != m_generation)
        return; // ended or begun again meanwhile
    // These two refusals return before the follow is touched, so it stays as it was.
    if (!reading.refusal.isEmpty())
        return fail({LiveFailure::Kind::Route, reading.refusal, {}});
    if (!reading.problem.isEmpty())
        return fail({LiveFailure::Kind::Feed, {}, reading.problem});
    std::unique_ptr<realtime::FeedSource> feed;
    if (reading.contents) {
        auto folder = std::make_unique<realtime::SnapshotFolderSource>(source, m_clock);
        for (const QString& skipped : reading.contents->skipped)
            qCWarning(lcRealtime, "left out: %s", qPrintable(skipped));
        // reading is const, but what contents points to is not, so the snapshots are moved out of
        // it. A Reading can therefore be opened only once.
        folder->take(std::move(*reading.contents));
        folder->setSpeed(speed);
        feed = std::move(folder);
    } else if (namesUrl(source)) {
        realtime::FeedProblem problem;
        // The speed given here has no effect, as prepareFeed uses it for folders only.
        feed = prepareFeed(source, pollSeconds, 1, &problem);
        if (!feed)
            return fail({LiveFailure::Kind::Feed, {}, problem});
    } else {
        auto file = std::make_unique<realtime::SnapshotFileSource>(source, m_clock);
        // file is set here: begin fills it for any source that is neither a URL nor a folder, once
        // the route was read.
        file->take(std::move(*reading.file));
        feed = std::move(file);
    }
    // A fetched feed's present is the wall clock's: it is followed at real time.
    m_follow.setSpeed(namesUrl(source) ? 1 : speed);
    LiveRefusal refusal;
    // The follow starts before the feed runs, so that the first snapshot finds it ready. If it
    // refuses, the feed just made is deleted unused on return.
    if (!m_activate(query, reading.route, &refusal))
        return fail({LiveFailure::Kind::Route, refusal, {}});
    run(std::move(feed));
    // Stored only now, so that a source that could not be opened does not replace the one kept. A
    // path is made absolute, so that it names the same file from another working folder.
    m_model.setRealtimeSource(namesUrl(source) ? source : QFileInfo(source).absoluteFilePath());
    emit began(true, {});
}

void LiveSession::lookAtRoute() {
    const int look = ++m_look;
    const LiveRouteQuery query = m_follow.routeQuery();
    QPointer<LiveSession> self(this);
    QThreadPool::globalInstance()->start([self, inbox = m_inbox, look, query] {
        // The route read here is thrown away, as only the refusal is wanted; begin reads the route
        // again.
        realtime::RouteTrip route;
        const LiveRefusal refusal = LiveFollow::readRoute(query, route);
        QMetaObject::invokeMethod(
            inbox.get(),
            [self, look, query, refusal] {
                if (!self || look != self->m_look)
                    return; // another look was asked for meanwhile
                // If the route changed during the read, the refusal belongs to the old one;
                // looking again makes routeLooked speak of the present route.
                if (!(query == self->m_follow.routeQuery()))
                    self->lookAtRoute(); // the route changed meanwhile: looked at anew
                else
                    emit self->routeLooked(refusal);
            },
            Qt::QueuedConnection);
    });
}

void LiveSession::end() {
    // Raised even when no feed runs, because a begin may still be reading on the pool and its
    // answer must be dropped.
    ++m_generation;
    if (m_feed) {
        m_feed->stop();
        m_feed.release()->deleteLater();
    }
    // Ending twice signals once. By then m_feed is null, so a listener that asks liveStatus gets
    // Off.
    if (m_state != FeedState::Off) {
        m_state = FeedState::Off;
        m_problem = {};
        m_vehicles.clear();
        emit liveChanged();
    }
}
