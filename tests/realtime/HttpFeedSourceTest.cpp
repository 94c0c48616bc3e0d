// The feed fetched from a URL, served by a server of the test's own on 127.0.0.1: a snapshot
// arrives; the server's caching is honoured (its ETag sent back, a 304 is no new snapshot, a
// longer max-age lengthens the pause); the same bytes twice are one snapshot; each fault is told
// once with its reason while the pause grows, and a good answer ends it. The clock is stepped
// to each fetch; the test waits for the transfer's events, never for a time.
#include "FeedGenerator.h"
#include "LoopbackHttp.h"

#include "realtime/HttpFeedSource.h"
#include "reslib/Clock.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

using namespace realtime;
using feedgen::Descriptor;
using feedgen::Feed;

namespace {

// The vehicle is known by its trip, route and vehicle id. The start date and the label are left
// empty, since these tests look only at timestamps.
const Descriptor kBus{QStringLiteral("T1"), QStringLiteral("R"), {}, QStringLiteral("bus-7"), {}};

// Stop sequence 20 and status 2 are fixed, so the timestamp is all that varies between snapshots,
// and a test can tell which one arrived by that number alone.
QByteArray snapshot(qint64 timestamp) {
    return Feed(timestamp).vehicle(QStringLiteral("v"), kBus, 20, 2).bytes();
}

class HttpFeedTest : public ::testing::Test {
protected:
    // The source needs the listening server's URL, so listen() comes first. If it fails,
    // GoogleTest skips the test body, and the null source is not dereferenced there.
    void SetUp() override {
        ASSERT_TRUE(server.listen());
        owned = std::make_unique<HttpFeedSource>(server.url("/feed"), clock);
        // Only the header's timestamp is kept, one entry for each arrival, so the vector shows
        // both the order of the snapshots and whether one came twice.
        QObject::connect(owned.get(), &FeedSource::arrived,
                         [this](const Snapshot& s) { arrived.push_back(s.timestamp); });
        QObject::connect(owned.get(), &FeedSource::failed, [this](const FeedProblem& why) {
            failures << why.text();
            faults.push_back(why.fault);
        });
    }
    // Runs the event loop until `done` holds; a guard ends a test that would hang.
    bool waitUntil(const std::function<bool()>& done) {
        // The wait runs in real time and leaves the stepped clock alone, so no further poll comes
        // due during it. The condition is polled every 2 ms.
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (done())
                loop.quit();
        });
        check.start(2);
        // The loop is the context object of this shot, so a guard still pending when the function
        // returns is dropped with the loop and cannot call into it.
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        // A condition that already holds skips the loop. Asking it once more at the end tells a
        // met condition from a loop ended by the 20 s guard.
        if (!done())
            loop.exec();
        return done();
    }
    // Steps the clock to the next fetch and waits for its end.
    bool fetchOnce() {
        // Counted before the clock moves, because advancing it is what starts the fetch.
        const size_t before = server.requests.size();
        // A negative time means that no alarm is set, so there is no fetch to step to.
        const qint64 next = clock.nextAlarmMs();
        if (next < 0)
            return false;
        // An alarm that is already due, such as the first one after start(), gives a step of 0.
        // The max keeps the step from being negative.
        clock.advance(std::max<qint64>(next - clock.monotonicMs(), 0));
        // The end of the fetch is not enough: either this server got a new request or a problem is
        // standing. The second part covers fetches that end in a fault without a request being
        // counted here.
        return waitUntil([&] { return !owned->fetching(); }) &&
               (server.requests.size() > before || !owned->problem().isEmpty());
    }

    loopback::Server server;
    // The source is built on this clock, so the clock is declared before it and outlives it.
    SteppedClock clock;
    std::unique_ptr<HttpFeedSource> owned; // made once the server has its port
    std::vector<qint64> arrived;
    std::vector<FeedFault> faults;
    QStringList failures;
};

} // namespace

TEST_F(HttpFeedTest, ASnapshotArrivesAndTheServersCachingIsHonoured) {
    server.answers["/feed"] = {
        200, "OK", {{"ETag", "\"v1\""}, {"Cache-Control", "public, max-age=40"}}, snapshot(1000)};
    owned->start();
    ASSERT_TRUE(fetchOnce());
    EXPECT_EQ(arrived, std::vector<qint64>{1000});
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    // The default poll is 15 s, so a max-age of 40 wins and the next alarm lies 40 * 1000 = 40000
    // ms ahead.
    EXPECT_EQ(owned->pauseSeconds(), 40) << "max-age is longer than the poll";
    EXPECT_EQ(clock.nextAlarmMs() - clock.monotonicMs(), 40000);
    // A live feed's present is the clock's own time, not the snapshot's timestamp of 1000.
    EXPECT_EQ(owned->presentMs(), clock.now().toMSecsSinceEpoch());

    // This answer has no Cache-Control, so the earlier max-age of 40 must not linger: the pause is
    // expected back at the default poll.
    server.answers["/feed"] = {304, "Not Modified", {}, {}};
    ASSERT_TRUE(fetchOnce());
    ASSERT_EQ(server.requests.size(), 2u);
    // The ETag goes back exactly as it was served, with its quotes as part of the value.
    EXPECT_EQ(server.requests[1].headers.value("if-none-match"), "\"v1\"");
    EXPECT_EQ(arrived.size(), 1u) << "a 304 is the same snapshot";
    EXPECT_TRUE(owned->problem().isEmpty());
    EXPECT_EQ(owned->pauseSeconds(), HttpFeedSource::kDefaultPollSeconds);
}

TEST_F(HttpFeedTest, TheSameSnapshotServedTwiceArrivesOnce) {
    // Without an ETag the server cannot answer 304. The whole body comes twice, and the source
    // itself has to see that it is the same snapshot.
    server.answers["/feed"] = {200, "OK", {}, snapshot(1000)};
    owned->start();
    ASSERT_TRUE(fetchOnce());
    ASSERT_TRUE(fetchOnce());
    EXPECT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(arrived, std::vector<qint64>{1000});
    server.answers["/feed"].body = snapshot(1015);
    ASSERT_TRUE(fetchOnce());
    EXPECT_EQ(arrived, (std::vector<qint64>{1000, 1015}));
}

TEST_F(HttpFeedTest, ARedirectOnTheSameSchemeIsFollowed) {
    // A single fetchOnce() covers both requests, because the source counts as fetching until the
    // redirect's target has answered.
    server.answers["/feed"] = {302, "Found", {{"Location", server.url("/moved").toEncoded()}}, {}};
    server.answers["/moved"] = {200, "OK", {}, snapshot(1000)};
    owned->start();
    ASSERT_TRUE(fetchOnce());
    EXPECT_EQ(arrived, std::vector<qint64>{1000});
}

// One row of the fault table: `set` prepares the server, the source or both, and the other two
// members are what the failure must then report.
struct FaultCase {
    const char* name;
    std::function<void(loopback::Server&, HttpFeedSource&)> set;
    const char* reason; // a part of what the failure says
    FeedFault fault;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpFeedFaults : public HttpFeedTest, public ::testing::WithParamInterface<FaultCase> {};

// Told once with its reason; the pause doubles while the same fault goes on and the board's
// last snapshot stands (nothing arrives); a good answer ends it.
TEST_P(HttpFeedFaults, AFaultIsToldOnceThePauseGrowsAndAGoodAnswerEndsIt) {
    const FaultCase& c = GetParam();
    // Applied before start(), so that the very first fetch already meets the fault.
    c.set(server, *owned);
    owned->start();
    ASSERT_TRUE(fetchOnce());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QString::fromUtf8(c.reason))) << failures[0].toStdString();
    EXPECT_EQ(owned->problem().text(), failures[0]);
    EXPECT_EQ(owned->problem().fault, c.fault);
    // The first fault keeps the ordinary pause and each repeat doubles it: 15, then 30, then 60
    // seconds.
    EXPECT_EQ(owned->pauseSeconds(), 15);
    ASSERT_TRUE(fetchOnce());
    EXPECT_EQ(failures.size(), 1) << "the same fault is not told again";
    EXPECT_EQ(owned->pauseSeconds(), 30);
    ASSERT_TRUE(fetchOnce());
    EXPECT_EQ(owned->pauseSeconds(), 60);
    EXPECT_TRUE(arrived.empty());

    server.answers["/feed"] = {200, "OK", {}, snapshot(1000)};
    // The slow server's case cut the timeout to 200 ms. The default is put back so that the good
    // answer has time to arrive.
    owned->setTransferTimeoutMs(HttpFeedSource::kDefaultTransferTimeoutMs);
    ASSERT_TRUE(fetchOnce());
    EXPECT_EQ(arrived, std::vector<qint64>{1000});
    EXPECT_TRUE(owned->problem().isEmpty());
    // One good answer takes the pause from 60 straight back to 15; it does not come down by
    // halves.
    EXPECT_EQ(owned->pauseSeconds(), 15);
}

// The case's name becomes the end of the test's name, so it must be unique and made of letters and
// digits. NotFound sets nothing: a path without an answer is expected to give 404.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpFeedFaults,
    ::testing::Values(
        FaultCase{"NotFound", [](loopback::Server&, HttpFeedSource&) {}, "HTTP 404",
                  FeedFault::HttpError},
        FaultCase{"ServerError",
                  [](loopback::Server& s, HttpFeedSource&) {
                      s.answers["/feed"] = {500, "Internal Server Error", {}, "oops"};
                  },
                  "HTTP 500 Internal Server Error", FeedFault::HttpError},
        FaultCase{"NotAFeed",
                  [](loopback::Server& s, HttpFeedSource&) {
                      // The transfer itself succeeds with status 200, so this fault can come only
                      // from decoding the body.
                      s.answers["/feed"] = {200, "OK", {}, "<html>maintenance</html>"};
                  },
                  "not a GTFS-Realtime FeedMessage", FeedFault::NotAFeed},
        FaultCase{"CutShort",
                  [](loopback::Server& s, HttpFeedSource&) {
                      // 400 bytes are declared but at most 10 are sent before the connection
                      // closes, which makes it a network fault and not a badly formed feed.
                      s.answers["/feed"] = {200, "OK", {}, snapshot(1000).left(10), false, 400};
                  },
                  "closed", FeedFault::NetworkError},
        FaultCase{"DeclaredHuge",
                  [](loopback::Server& s, HttpFeedSource&) {
                      // One byte over the limit is declared, but the body is a single byte, so the
                      // refusal has to rest on the declared length.
                      s.answers["/feed"] = {200, "OK", {}, "x", false, kMaxFeedBytes + 1};
                  },
                  "more than the 8388608 a feed may have", FeedFault::DeclaredTooLarge},
        FaultCase{"UndeclaredHuge",
                  [](loopback::Server& s, HttpFeedSource&) {
                      // With no length declared, the excess of 100 bytes shows only by counting
                      // what arrives, hence a different fault from the case above.
                      loopback::Answer a{200, "OK", {}, QByteArray(kMaxFeedBytes + 100, 'x')};
                      a.declared = loopback::kNoLength; // the body runs to the close
                      s.answers["/feed"] = a;
                  },
                  "more than the 8388608 bytes a feed may have", FeedFault::AnswerTooLarge},
        FaultCase{
            "RedirectToAnotherScheme",
            [](loopback::Server& s, HttpFeedSource&) {
                s.answers["/feed"] = {302, "Found", {{"Location", "ftp://127.0.0.1/feed"}}, {}};
            },
            "a redirect to another scheme (ftp:) is refused", FeedFault::RedirectRefused},
        FaultCase{
            "MovedPermanentlyToHttps",
            [](loopback::Server& s, HttpFeedSource&) {
                // Host, port and path stay the same and only the scheme changes, which shows that
                // even a move from http to https is refused.
                QUrl to = s.url("/feed");
                to.setScheme(QStringLiteral("https"));
                s.answers["/feed"] = {301, "Moved Permanently", {{"Location", to.toEncoded()}}, {}};
            },
            "a redirect to another scheme (https:) is refused", FeedFault::RedirectRefused},
        FaultCase{"FoundAtHttps",
                  [](loopback::Server& s, HttpFeedSource&) {
                      QUrl to = s.url("/elsewhere");
                      to.setScheme(QStringLiteral("https"));
                      s.answers["/feed"] = {302, "Found", {{"Location", to.toEncoded()}}, {}};
                  },
                  "a redirect to another scheme (https:) is refused", FeedFault::RedirectRefused},
        FaultCase{"SlowServer",
                  [](loopback::Server& s, HttpFeedSource& feed) {
                      loopback::Answer a;
                      a.silent = true;
                      s.answers["/feed"] = a;
                      // The 200 ms pass in real time, well inside the 20 s guard of waitUntil().
                      // The figure appears again in the expected reason.
                      feed.setTransferTimeoutMs(200);
                  },
                  "no whole answer within 200 ms", FeedFault::Timeout}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// A feed fetched over HTTPS from a server of the test's own, whose certificate the test's TLS
// trusts: its snapshots arrive; a redirect to http:// is refused before anything is asked of
// the plain server; a redirect to another https:// address is followed.
class HttpsFeedTest : public HttpFeedTest {
protected:
    // The base SetUp() is not called, as it would make the source for the plain server. That
    // server listens all the same, so that a request wrongly sent to it would be recorded.
    void SetUp() override {
        loopback::trustTestCertificate();
        ASSERT_TRUE(tls.listenTls());
        ASSERT_TRUE(server.listen());
        owned = std::make_unique<HttpFeedSource>(tls.url("/feed"), clock);
        QObject::connect(owned.get(), &FeedSource::arrived,
                         [this](const Snapshot& s) { arrived.push_back(s.timestamp); });
        QObject::connect(owned.get(), &FeedSource::failed, [this](const FeedProblem& why) {
            failures << why.text();
            faults.push_back(why.fault);
        });
    }
    loopback::Server tls;
};

TEST_F(HttpsFeedTest, ASnapshotArrivesOverTls) {
    tls.answers["/feed"] = {200, "OK", {}, snapshot(1000)};
    owned->start();
    // fetchOnce() counts the plain server's requests, so it returns false after a good fetch over
    // TLS, though it has waited for the end. The second operand then shows that the TLS server was
    // asked.
    ASSERT_TRUE(fetchOnce() || !tls.requests.empty());
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(arrived, std::vector<qint64>{1000});
}

TEST_F(HttpsFeedTest, ARedirectToHttpIsRefused) {
    server.answers["/plain"] = {200, "OK", {}, snapshot(1000)};
    // Both statuses run through one source, started in the first pass only. The second pass
    // carries on with its polling.
    for (const int status : {301, 302}) {
        SCOPED_TRACE(status);
        tls.answers["/feed"] = {
            status, "Moved", {{"Location", server.url("/plain").toEncoded()}}, {}};
        // Cleared so that failures[0] below belongs to this pass.
        failures.clear();
        if (status == 301)
            owned->start();
        ASSERT_TRUE(fetchOnce() || !tls.requests.empty());
        // In later fetches tls.requests is no longer empty, so the check above says little about
        // them. This wait is what ties the test to the refusal.
        ASSERT_TRUE(waitUntil([&] { return !failures.isEmpty(); }));
        EXPECT_EQ(failures[0], QStringLiteral("a redirect to another scheme (http:) is refused"));
        EXPECT_TRUE(server.requests.empty()) << "nothing is asked over plain HTTP";
        EXPECT_TRUE(arrived.empty());
        // The same refusal is told once: the second status gives it anew only after a success.
        tls.answers["/feed"] = {200, "OK", {}, snapshot(900 + status)};
        // The good answers are stamped 1201 and 1202. If both passes served the same snapshot, the
        // second would not arrive.
        ASSERT_TRUE(fetchOnce() || !tls.requests.empty());
        ASSERT_TRUE(waitUntil([&] { return !arrived.empty(); }));
        // The next pass again expects that nothing has arrived after its refusal.
        arrived.clear();
    }
}

TEST_F(HttpsFeedTest, ARedirectOnHttpsIsFollowed) {
    tls.answers["/feed"] = {302, "Found", {{"Location", tls.url("/moved").toEncoded()}}, {}};
    tls.answers["/moved"] = {200, "OK", {}, snapshot(1000)};
    owned->start();
    ASSERT_TRUE(fetchOnce() || !tls.requests.empty());
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(arrived, std::vector<qint64>{1000});
    // Both requests went to the TLS server: first /feed, then the redirect's target.
    ASSERT_EQ(tls.requests.size(), 2u);
    EXPECT_EQ(tls.requests[1].path, "/moved");
}

TEST_F(HttpFeedTest, ARefusedConnectionIsAFault) {
    // The port is noted while the server still listens. Closing it then leaves an address where a
    // connection is refused.
    const quint16 port = server.port();
    server.close();
    HttpFeedSource closed(QUrl(QStringLiteral("http://127.0.0.1:%1/feed").arg(port)), clock);
    QStringList told;
    std::vector<FeedFault> fault;
    QObject::connect(&closed, &FeedSource::failed, [&](const FeedProblem& why) {
        told << why.text();
        fault.push_back(why.fault);
    });
    closed.start();
    // The first fetch is due as soon as the source is started, so a step of 0 is enough to begin
    // it.
    clock.advance(0);
    ASSERT_TRUE(waitUntil([&] { return !closed.fetching(); }));
    ASSERT_EQ(told.size(), 1);
    // Compared without regard to case, and only in part, so the test does not hang on the exact
    // wording of the message.
    EXPECT_TRUE(told[0].contains(QStringLiteral("refused"), Qt::CaseInsensitive))
        << told[0].toStdString();
    EXPECT_EQ(fault[0], FeedFault::ConnectionRefused);
}

TEST(HttpFeedUrl, OnlyHttpAndHttpsWithAHostAreFetched) {
    QString why;
    EXPECT_TRUE(HttpFeedSource::acceptedUrl(QUrl(QStringLiteral("https://example.jp/rt.pb"))));
    EXPECT_TRUE(HttpFeedSource::acceptedUrl(QUrl(QStringLiteral("http://127.0.0.1:8080/x"))));
    EXPECT_FALSE(HttpFeedSource::acceptedUrl(QUrl(QStringLiteral("file:///etc/passwd")), &why));
    EXPECT_EQ(why, QStringLiteral("not an http:// or https:// URL"));
    // The scheme is accepted here, but the three slashes leave the host empty, and that alone is
    // reason to refuse.
    EXPECT_FALSE(HttpFeedSource::acceptedUrl(QUrl(QStringLiteral("http:///x")), &why));
    EXPECT_FALSE(HttpFeedSource::acceptedUrl(QUrl(QStringLiteral("ftp://h/x"))));
}
