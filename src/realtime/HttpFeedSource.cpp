/*
 * Polls one URL with a single request at a time and turns each answer into a snapshot or a
 * problem. The alarm calls fetch(), the reply's signals lead to readSome() and finished(), and
 * finished() ends in succeeded() or failedWith(), which choose the pause and set the alarm again.
 * A transfer cut off for its size or its redirect has its reason put in m_cutReason before the
 * abort, and finished() looks there before it asks the reply for an error. Once stop() has cleared
 * m_running, no further fetch is scheduled.
 */
#include "realtime/HttpFeedSource.h"

#include "reslib/Clock.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <algorithm>

namespace realtime {

namespace {

bool webScheme(const QString& scheme) {
    return scheme == u"http" || scheme == u"https";
}

// Cache-Control's max-age in seconds, or 0.
int maxAgeOf(const QByteArray& cacheControl) {
    // The name must stand at the start or after a comma or blank, so "public, max-age=30" gives 30
    // and "x-max-age=30" gives 0. Nine digits at the most keep toInt() from overflowing.
    static const QRegularExpression maxAge(QStringLiteral("(?:^|[,\\s])max-age\\s*=\\s*(\\d{1,9})"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = maxAge.match(QString::fromLatin1(cacheControl));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

HttpFeedSource::HttpFeedSource(const QUrl& url, Clock& clock, QObject* parent)
    : FeedSource(parent), m_url(url), m_clock(clock), m_manager(new QNetworkAccessManager(this)),
      m_alarm(clock.alarm([this] { fetch(); })) {}

HttpFeedSource::~HttpFeedSource() {
    if (m_reply)
        m_reply->abort();
}

bool HttpFeedSource::acceptedUrl(const QUrl& url, QString* why) {
    QString problem;
    if (!url.isValid())
        problem = QStringLiteral("not a valid URL");
    else if (!webScheme(url.scheme()))
        problem = QStringLiteral("not an http:// or https:// URL");
    else if (url.host().isEmpty())
        problem = QStringLiteral("no host in the URL");
    // Written on success too, when it becomes empty.
    if (why)
        *why = problem;
    return problem.isEmpty();
}

void HttpFeedSource::setPollSeconds(int seconds) {
    m_pollSeconds = std::clamp(seconds, 1, kMaxPauseSeconds);
    // While a failure is in force its longer pause stays. An alarm already set is not moved, so
    // the new interval counts from the next time one is set.
    if (m_problem.isEmpty())
        m_pauseSeconds = m_pollSeconds;
}

void HttpFeedSource::setTransferTimeoutMs(int ms) {
    m_transferTimeoutMs = std::max(ms, 1);
}

void HttpFeedSource::start() {
    if (m_running)
        return;
    m_running = true;
    m_alarm->setAt(0); // the first fetch at the next chance
}

void HttpFeedSource::stop() {
    // Cleared before the abort, so that the finished() it sets off drops the answer and neither
    // reports a failure nor schedules a fetch.
    m_running = false;
    m_alarm->cancel();
    if (m_reply)
        m_reply->abort();
}

qint64 HttpFeedSource::presentMs() const {
    return m_clock.now().toMSecsSinceEpoch();
}

void HttpFeedSource::fetch() {
    if (!m_running || m_reply)
        return;
    QString why;
    if (!acceptedUrl(m_url, &why)) {
        failedWith({FeedFault::BadUrl, {}, 0, DecodeStatus::Ok, why, {}});
        return;
    }
    QNetworkRequest request(m_url);
    // With this policy Qt holds each redirect until redirectAllowed() is emitted, which lets the
    // slot below compare the schemes first.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(m_transferTimeoutMs);
    request.setRawHeader("Accept", "application/x-protobuf, application/octet-stream");
    if (!m_etag.isEmpty())
        request.setRawHeader("If-None-Match", m_etag);
    if (!m_lastModified.isEmpty())
        request.setRawHeader("If-Modified-Since", m_lastModified);
    m_body.clear();
    // A reason left from the transfer before would make finished() reject this one.
    m_cutReason = {};
    m_reply = m_manager->get(request);
    QNetworkReply* reply = m_reply;
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& to) {
        if (to.scheme() == m_url.scheme()) {
            emit reply->redirectAllowed();
            return;
        }
        m_cutReason = {FeedFault::RedirectRefused, {}, 0, DecodeStatus::Ok,
                       to.scheme().left(20),       {}};
        reply->abort();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        // The header may be missing; then the count in readSome() alone keeps the bound.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kMaxFeedBytes) {
            m_cutReason = {
                FeedFault::DeclaredTooLarge, {}, length.toLongLong(), DecodeStatus::Ok, {}, {}};
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, &HttpFeedSource::readSome);
    connect(reply, &QNetworkReply::finished, this, &HttpFeedSource::finished);
}

void HttpFeedSource::readSome() {
    if (!m_reply || !m_cutReason.isEmpty())
        return;
    // One byte past the bound tells an answer that is too large, whatever it declared.
    m_body += m_reply->read(kMaxFeedBytes + 1 - m_body.size());
    if (m_body.size() > kMaxFeedBytes) {
        // The reason is set before the abort because finished() calls readSome() once more, and
        // the check at its top must then keep the emptied body from growing again.
        m_cutReason = {FeedFault::AnswerTooLarge, {}, m_body.size(), DecodeStatus::Ok, {}, {}};
        m_body.clear();
        m_reply->abort();
    }
}

void HttpFeedSource::finished() {
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    // Fetches the bytes still waiting, and needs m_reply to do so, hence before the pointer is
    // cleared. The reply is deleted later because this runs in its own signal and its headers are
    // read below.
    readSome();
    m_reply = nullptr;
    reply->deleteLater();
    if (!m_running)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Comes before the look at reply->error(), where an abort of our own would pass for a timeout.
    if (!m_cutReason.isEmpty()) {
        failedWith(m_cutReason);
        return;
    }
    const int maxAge = maxAgeOf(reply->rawHeader("Cache-Control"));
    if (status == 304) { // the same snapshot as before
        succeeded(maxAge);
        return;
    }
    if (status >= 300 && status < 400) {
        // Qt leaves a redirect to what it cannot fetch unfollowed, without asking.
        const QString scheme = reply->header(QNetworkRequest::LocationHeader).toUrl().scheme();
        if (scheme != m_url.scheme() && !scheme.isEmpty())
            failedWith({FeedFault::RedirectRefused, {}, 0, DecodeStatus::Ok, scheme.left(20), {}});
        else
            failedWith({FeedFault::RedirectNotFollowed, {}, status, DecodeStatus::Ok, {}, {}});
        return;
    }
    // Qt reports error statuses through error() as well, so the status is judged first; otherwise
    // a 404 would end up as a NetworkError.
    if (status >= 400) {
        failedWith(
            {FeedFault::HttpError,
             {},
             status,
             DecodeStatus::Ok,
             reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().left(80),
             {}});
        return;
    }
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        failedWith({FeedFault::Timeout, {}, m_transferTimeoutMs, DecodeStatus::Ok, {}, {}});
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        const FeedFault fault =
            reply->error() == QNetworkReply::ConnectionRefusedError ? FeedFault::ConnectionRefused
            : reply->error() == QNetworkReply::HostNotFoundError    ? FeedFault::HostNotFound
                                                                    : FeedFault::NetworkError;
        failedWith({fault,
                    {},
                    qint64(reply->error()),
                    DecodeStatus::Ok,
                    reply->errorString().left(200),
                    {}});
        return;
    }
    // Other statuses without an error, such as 204, carry no feed to decode.
    if (status != 200) {
        failedWith({FeedFault::NotAFeedAnswer, {}, status, DecodeStatus::Ok, {}, {}});
        return;
    }
    const Decoded d = decodeFeed(m_body);
    if (!d.ok()) {
        failedWith({FeedFault::NotAFeed, {}, d.size, d.status, {}, {}});
        return;
    }
    // Remembered only from an answer that decoded, so a later 304 refers to a snapshot that was
    // really read.
    m_etag = reply->rawHeader("ETag").left(200);
    m_lastModified = reply->rawHeader("Last-Modified").left(100);
    const bool same = m_body == m_lastBytes;
    m_lastBytes = m_body;
    m_body.clear();
    // Before the signal, so that a slot of `arrived` sees the failure cleared and the new
    // lastGoodMs().
    succeeded(maxAge);
    if (!same)
        emit arrived(d.snapshot);
}

void HttpFeedSource::succeeded(int maxAge) {
    m_problem = {};
    m_lastGoodMs = presentMs();
    // With a poll of 15 s, a max-age of 60 gives 60 s and one of 900 gives 300 s.
    m_pauseSeconds = std::clamp(std::max(m_pollSeconds, maxAge), 1, kMaxPauseSeconds);
    scheduleNext();
}

void HttpFeedSource::failedWith(const FeedProblem& reason) {
    // Compared before m_problem is overwritten, and in every field: a 503 after a 500 is told
    // again, a second 500 is not.
    const bool told = reason == m_problem;
    // The first failure waits the plain poll interval and each further one doubles it, whatever
    // its reason: 15, 30, 60, 120, 240, then 300 s.
    m_pauseSeconds =
        m_problem.isEmpty() ? m_pollSeconds : std::min(m_pauseSeconds * 2, kMaxPauseSeconds);
    m_problem = reason;
    scheduleNext();
    if (!told)
        emit failed(reason);
}

void HttpFeedSource::scheduleNext() {
    if (m_running)
        m_alarm->setAt(m_clock.monotonicMs() + qint64(m_pauseSeconds) * 1000);
}

} // namespace realtime
