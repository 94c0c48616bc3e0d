#pragma once
// A feed fetched from its URL (http:// or https://) every few seconds with Qt Network. The
// transfer runs in Qt Network's own thread; only the snapshot's decoding and the signals run
// on the thread that owns the source. The present is the clock's now.
//
// The server's caching is honoured: a fetch sends back the ETag and Last-Modified of the last
// good answer (a 304 answer is the same snapshot again, no new one), and a Cache-Control
// max-age longer than the pause makes the next fetch wait for it (up to kMaxPauseSeconds).
// A snapshot with the same bytes as the one before is not handed out again.
//
// Bounds and refusals: an answer that declares, or turns out to have, more than kMaxFeedBytes
// is cut off unread; a transfer that takes longer than the transfer timeout is given up; a
// redirect to another scheme (https to http, or to anything but http and https) is refused.
// A failure (no answer, an error status, what is not a FeedMessage) is told once through
// `failed`, again only when the reason changes, and the next fetch waits twice as long as the
// one before, up to kMaxPauseSeconds; the first good snapshot ends that.

#include "realtime/FeedSource.h"

#include <QByteArray>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace realtime {

class HttpFeedSource : public FeedSource {
    Q_OBJECT

public:
    static constexpr int kDefaultPollSeconds = 15;
    static constexpr int kMaxPauseSeconds = 300;
    static constexpr int kDefaultTransferTimeoutMs = 20000;

    HttpFeedSource(const QUrl& url, Clock& clock, QObject* parent = nullptr);
    ~HttpFeedSource() override;

    // Whether `url` may be fetched: http or https with a host; else `why` says what is wrong.
    static bool acceptedUrl(const QUrl& url, QString* why = nullptr);

    void setPollSeconds(int seconds);
    void setTransferTimeoutMs(int ms);
    void start() override;
    void stop() override;
    qint64 presentMs() const override;

    // The wait before the next fetch (seconds), the reason of the failure in force (empty
    // when the last fetch was good) and when the last good snapshot came (POSIX ms, 0 never).
    int pauseSeconds() const { return m_pauseSeconds; }
    const FeedProblem& problem() const { return m_problem; }
    qint64 lastGoodMs() const { return m_lastGoodMs; }
    bool fetching() const { return !m_reply.isNull(); }

private:
    void fetch();
    void readSome();
    void finished();
    void succeeded(int maxAge);
    void failedWith(const FeedProblem& reason);
    void scheduleNext();

    QUrl m_url;
    Clock& m_clock;
    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<ClockAlarm> m_alarm;
    QByteArray m_body;
    FeedProblem m_cutReason; // why the transfer was aborted by us
    QByteArray m_etag, m_lastModified, m_lastBytes;
    int m_pollSeconds = kDefaultPollSeconds;
    int m_pauseSeconds = kDefaultPollSeconds;
    int m_transferTimeoutMs = kDefaultTransferTimeoutMs;
    FeedProblem m_problem;
    qint64 m_lastGoodMs = 0;
    bool m_running = false;
};

} // namespace realtime
