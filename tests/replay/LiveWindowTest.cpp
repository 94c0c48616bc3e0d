// The window 自動運行 in its mode 運行情報に追従, in the program with its windows: a folder of
// recorded snapshots is opened without blocking and followed; the window lists the buses on the
// route soonest first after 自動, the one chosen there is followed, and it says the followed bus's
// report's age (old ones marked) and its delay; the source is kept with the settings; 停止 ends the
// feed; a source that cannot be followed says why and may be tried again; a fetched feed's failure
// is told with its reason.
#include "ReplayWindowsFixture.h"

#include "app/LiveSession.h"
#include "faredata/TripMatchFile.h"
#include "realtime/FeedGenerator.h"
#include "realtime/LoopbackHttp.h"
#include "replay/frmReplay.h"
#include "ride/LiveFollow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

namespace {

constexpr int kStoppedAt = 1, kInTransitTo = 2;
const feedgen::Trip kTrip;

class LiveWindow : public ReplayWindowsFixture {
protected:
    // Route 10 of five stops with the generator's trip file and timetable, set at stop 1.
    void loadFollowedRoute() {
        QByteArray bytes;
        ASSERT_TRUE(DataIo::encodeTripMatch(kTrip.match(), bytes).ok());
        writeFile(QStringLiteral("10tr.csv"), bytes);
        QList<DataIo::TimetableStop> times;
        for (int d : kTrip.departures)
            times.append({d, d});
        times.first().arrival = DataIo::kNoTime;
        load({}, times);
    }
    // The window opened in the live mode, following `source`; 開始 pressed.
    frmReplay* startLive(const QString& source) {
        app.program.openReplayWindow();
        frmReplay* w = app.program.replayWindow();
        w->cboMode->setCurrentIndex(1);
        emit w->cboMode->activated(1);
        w->txtSource->setText(source);
        EXPECT_TRUE(w->cmdStart->isEnabled()) << w->lblState->text().toStdString();
        w->cmdStart->click();
        return w;
    }
    QStringList vehicleItems(frmReplay* w) {
        QStringList items;
        for (int i = 0; i < w->cboVehicle->count(); ++i)
            items << w->cboVehicle->itemText(i);
        return items;
    }
};

// Bus V7 a minute and a half… two minutes late at stop 1, its report 200 s old; bus V8 on the
// 08:30 run waits at stop 1 too.
QByteArray twoBuses(qint64 header) {
    const feedgen::Descriptor v7{kTrip.tripId, kTrip.routeId, kTrip.startDate, QStringLiteral("V7"),
                                 QStringLiteral("7号車")};
    const feedgen::Descriptor v8{
        QStringLiteral("T2"), kTrip.routeId, kTrip.startDate, QStringLiteral("V8"), {}};
    feedgen::Feed feed(header);
    feed.vehicle(QStringLiteral("b"), v8, 10, kStoppedAt)
        .vehicle(QStringLiteral("a"), v7, 10, kStoppedAt, {}, {}, header - 200)
        .tripUpdate(QStringLiteral("u"), v7,
                    {feedgen::StopPrediction{10, {}, {}, 120, {}, {}, false}});
    return feed.bytes();
}

TEST_F(LiveWindow, AFolderIsFollowedAndTheWindowSaysTheBusesAgeAndDelay) {
    loadFollowedRoute();
    QDir(dir.path()).mkpath(QStringLiteral("rec"));
    writeFile(QStringLiteral("rec/1.pb"), twoBuses(kTrip.at(8 * 3600 + 30)));
    writeFile(QStringLiteral("rec/2.pb"), twoBuses(kTrip.at(8 * 3600 + 90)));
    const QString folder = dir.filePath(QStringLiteral("rec"));
    frmReplay* w = startLive(folder);
    EXPECT_FALSE(w->cmdStart->isEnabled()) << "waits for the folder's reading";
    ASSERT_TRUE(QTest::qWaitFor([&] {
        runFor(0);
        return app.program.liveFollow()->vehicle().id == QStringLiteral("V7");
    }));
    EXPECT_EQ(app.program.rideDriver(), app.program.liveFollow());
    EXPECT_EQ(vehicleItems(w),
              QStringList({QStringLiteral("自動"), QStringLiteral("7号車 (V7)  便 T1  追従中"),
                           QStringLiteral("V8  便 T2  08:30 着予定")}));
    EXPECT_EQ(w->lblDelay->text(), QStringLiteral("2 分遅れ"));
    EXPECT_EQ(w->lblAge->text(), QStringLiteral("位置情報: 3 分前 (古い)"));
    EXPECT_TRUE(w->lblAge->styleSheet().contains(QStringLiteral("color"))) << "old is red";
    EXPECT_EQ(w->lblFeed->text(), QStringLiteral("受信中"));
    // The bus chosen in the list is followed from the next snapshot on.
    w->cboVehicle->setCurrentIndex(2);
    emit w->cboVehicle->activated(2);
    runFor(60 * 1000);
    EXPECT_EQ(app.program.liveFollow()->vehicle().id, QStringLiteral("V8"));
    EXPECT_EQ(w->cboVehicle->currentText(), QStringLiteral("V8  便 T2  追従中"));
    EXPECT_EQ(w->lblFeed->text(), QStringLiteral("記録の最後まで再生しました"));
    EXPECT_EQ(app.program.optionsModel().realtimeSource(), QDir(folder).absolutePath());
    EXPECT_FALSE(w->cboMode->isEnabled()) << "the mode stays while the follow runs";

    w->cmdStop->click();
    EXPECT_EQ(app.program.liveFollow()->status().phase, RidePhase::Off);
    EXPECT_FALSE(app.program.readingFeed());
    EXPECT_TRUE(w->cmdStart->isEnabled());
    EXPECT_EQ(w->lblFeed->text(), QStringLiteral("受信していません"));
    EXPECT_EQ(w->lblAge->text(), QStringLiteral("位置情報: ―")) << "no age stands still after 停止";
}

TEST_F(LiveWindow, ASourceThatCannotBeFollowedSaysWhyAndMayBeTriedAgain) {
    loadFollowedRoute();
    QDir(dir.path()).mkpath(QStringLiteral("empty"));
    writeFile(QStringLiteral("empty/notes.txt"), "not a feed");
    frmReplay* w = startLive(dir.filePath(QStringLiteral("empty")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdStart->isEnabled(); }));
    EXPECT_EQ(
        w->lblState->text(),
        dir.filePath(QStringLiteral("empty")) +
            QStringLiteral(": フォルダに GTFS-Realtime の運行情報がありません (読めないファイル "
                           "1 個を除きました)。"));
    EXPECT_EQ(app.program.rideDriver(), app.program.replay()) << "nothing was started";
    EXPECT_EQ(app.program.optionsModel().realtimeSource(), std::nullopt) << "nothing kept";
}

TEST_F(LiveWindow, AFetchedFeedsFailureIsToldWithItsReason) {
    loadFollowedRoute();
    loopback::Server server;
    ASSERT_TRUE(server.listen());
    server.answers["/rt"] = {503, "Service Unavailable", {}, "down"};
    frmReplay* w = startLive(server.url("/rt").toString());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        runFor(0);
        return w->lblFeed->text().startsWith(QStringLiteral("受信できません"));
    }));
    EXPECT_EQ(w->lblFeed->text(),
              QStringLiteral("受信できません: サーバーがエラー HTTP 503 (Service Unavailable) "
                             "を返しました。"));
    EXPECT_EQ(w->lblAge->text(), QStringLiteral("位置情報: 追従する車両がまだ見つかりません"));
    EXPECT_EQ(app.program.rideDriver(), app.program.liveFollow());
}

// Every thread of the pool kept busy until release(): what is read there waits, and the
// window must answer meanwhile.
class BusyPool {
public:
    BusyPool() : m_threads(QThreadPool::globalInstance()->maxThreadCount()) {
        for (int i = 0; i < m_threads; ++i)
            QThreadPool::globalInstance()->start([this] {
                m_started.release();
                m_go.acquire();
            });
        m_started.acquire(m_threads);
    }
    ~BusyPool() { release(); }
    void release() {
        m_go.release(m_threads);
        m_threads = 0;
    }

private:
    int m_threads;
    QSemaphore m_started, m_go;
};

// Whether the window answers a call queued to it now.
bool answers(QWidget* w) {
    bool answered = false;
    QMetaObject::invokeMethod(
        w, [&answered] { answered = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&] { return answered; });
}

// The route's trip file and the snapshot file are read on the pool's threads: while those are
// held up the window answers and waits for the answers, which come once they are read.
TEST_F(LiveWindow, TheTripFileAndASnapshotFileAreReadOffTheWindowsThread) {
    loadFollowedRoute();
    writeFile(QStringLiteral("one.pb"), twoBuses(kTrip.at(8 * 3600 + 30)));
    const QByteArray trip = [this] {
        QFile f(dir.filePath(QStringLiteral("10tr.csv")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("10tr.csv"))));
    auto pool = std::make_unique<BusyPool>();
    app.program.openReplayWindow();
    frmReplay* w = app.program.replayWindow();
    w->cboMode->setCurrentIndex(1);
    emit w->cboMode->activated(1);
    ASSERT_TRUE(answers(w));
    EXPECT_FALSE(w->lblState->text().contains(QStringLiteral("照合ファイル")))
        << "the look waits for the pool";
    pool->release();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return w->lblState->text().contains(QStringLiteral("照合ファイルがない"));
    })) << w->lblState->text().toStdString();
    EXPECT_FALSE(w->cmdStart->isEnabled());

    // Back in place, found when the window is come back to; the start reads it again, and the
    // snapshot, on the pool.
    writeFile(QStringLiteral("10tr.csv"), trip);
    w->lookAgain();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdStart->isEnabled(); }));
    pool = std::make_unique<BusyPool>();
    w->txtSource->setText(dir.filePath(QStringLiteral("one.pb")));
    w->cmdStart->click();
    ASSERT_TRUE(answers(w));
    EXPECT_EQ(w->lblState->text(), QStringLiteral("運行情報を開いています…"));
    EXPECT_EQ(app.program.liveFollow()->status().phase, RidePhase::Off);
    pool->release();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        runFor(0);
        return app.program.liveFollow()->vehicle().id == QStringLiteral("V7");
    }));
    EXPECT_EQ(w->lblFeed->text(), QStringLiteral("記録の最後まで再生しました"));
}

// Of two looks asked for before either is answered only the last is answered: the earlier
// answer is dropped.
TEST_F(LiveWindow, ALookAnsweredAfterAnotherWasAskedForIsDropped) {
    loadFollowedRoute();
    LiveSession* live = app.program.liveSession();
    int said = 0;
    QObject::connect(live, &LiveControls::routeLooked, [&said](const LiveRefusal&) { ++said; });
    {
        BusyPool pool;
        live->lookAtRoute();
        live->lookAtRoute();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return said > 0; }));
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(60000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(said, 1);
}

// Opened while the command line follows a bus, the window shows the live mode and its feed.
TEST_F(LiveWindow, OpenedWhileTheCommandLineFollowsItShowsTheLiveMode) {
    loadFollowedRoute();
    writeFile(QStringLiteral("one.pb"), twoBuses(kTrip.at(8 * 3600 + 30)));
    Program::FollowRequest request;
    request.route = QStringLiteral("10");
    request.source = dir.filePath(QStringLiteral("one.pb"));
    request.vehicle = QStringLiteral("V8");
    QString why;
    ASSERT_TRUE(app.program.startFollow(request, &why)) << why.toStdString();
    runFor(0);
    app.program.openReplayWindow();
    frmReplay* w = app.program.replayWindow();
    EXPECT_EQ(w->mode(), frmReplay::Mode::Live);
    EXPECT_FALSE(w->cboMode->isEnabled());
    EXPECT_EQ(w->txtSource->text(), request.source);
    EXPECT_TRUE(w->txtSource->isVisible());
    EXPECT_FALSE(w->cboFrom->isVisible()) << "the timetable's controls are hidden";
    EXPECT_EQ(w->cboVehicle->itemText(2), QStringLiteral("V8  便 T2  追従中"));
}

// Whether every sentence of `text` (split at 。 and at ": ") holds Japanese: a kana or a kanji.
// A path or a URL at its head is left out.
bool allJapanese(QString text, const QString& head) {
    if (!head.isEmpty() && text.startsWith(head))
        text = text.mid(head.size());
    for (const QString& sentence :
         text.split(QRegularExpression(QStringLiteral("。|: ")), Qt::SkipEmptyParts)) {
        if (sentence.trimmed().isEmpty())
            continue;
        const bool japanese = std::any_of(sentence.cbegin(), sentence.cend(), [](QChar c) {
            return (c.unicode() >= 0x3040 && c.unicode() <= 0x30FF) ||
                   (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF);
        });
        if (!japanese)
            return false;
    }
    return true;
}

// A refusal of the route or a failure of the feed, and where the window says it.
struct ShownCase {
    const char* name;
    // Sets the case up in the test's folder; gives the source to follow, or empty to look at
    // the route alone (its refusal shows before 開始).
    std::function<QString(ReplayWindowsFixture&, loopback::Server&)> set;
    bool onFeedLabel; // said by 受信状態 (a fetched feed's failure), else under the controls
    const char* says; // a part of what it says
    const char* head; // the path at its head, in the test's folder ("" for none)
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.name;
}

class LiveWindowSays : public LiveWindow, public ::testing::WithParamInterface<ShownCase> {};

// Each is said in Japanese: every sentence holds Japanese, and none is the command line's
// English.
TEST_P(LiveWindowSays, EachRefusalAndFailureInJapanese) {
    const ShownCase& c = GetParam();
    loadFollowedRoute();
    loopback::Server server;
    ASSERT_TRUE(server.listen());
    const QString source = c.set(*this, server);
    app.program.openReplayWindow();
    frmReplay* w = app.program.replayWindow();
    w->cboMode->setCurrentIndex(1);
    emit w->cboMode->activated(1);
    QLabel* label = c.onFeedLabel ? w->lblFeed : w->lblState;
    const QString says = QString::fromUtf8(c.says);
    if (!source.isNull()) {
        w->txtSource->setText(source);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdStart->isEnabled(); }));
        w->cmdStart->click();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] {
        runFor(0);
        return label->text().contains(says);
    })) << label->text().toStdString();
    const QString text = label->text();
    const QString head = *c.head ? dir.filePath(QString::fromUtf8(c.head)) : QString();
    if (!head.isEmpty())
        EXPECT_TRUE(text.contains(head)) << text.toStdString();
    EXPECT_TRUE(allJapanese(text, head + QStringLiteral(": "))) << text.toStdString();
    if (source.isNull())
        EXPECT_FALSE(w->cmdStart->isEnabled()) << "a route that cannot be followed is not started";
}

QString lookOnly(ReplayWindowsFixture&, loopback::Server&) {
    return {};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiveWindowSays,
    ::testing::Values(
        ShownCase{"NoTripFile",
                  [](ReplayWindowsFixture& t, loopback::Server& s) {
                      EXPECT_TRUE(QFile::remove(t.dir.filePath(QStringLiteral("10tr.csv"))));
                      return lookOnly(t, s);
                  },
                  false, "便の照合ファイルがない", "10tr.csv"},
        ShownCase{"TripFileNotUtf8",
                  [](ReplayWindowsFixture& t, loopback::Server& s) {
                      t.writeFile(QStringLiteral("10tr.csv"), "Trip,T\xff,R\n");
                      return lookOnly(t, s);
                  },
                  false, "1 行目が正しくありません", "10tr.csv"},
        ShownCase{"TripFileOfOtherStops",
                  [](ReplayWindowsFixture& t, loopback::Server& s) {
                      t.writeFile(QStringLiteral("10tr.csv"),
                                  "Trip,T1,R\nRun,T1,08:00:00\nStop,A,1,,\nStop,B,2,,\n");
                      return lookOnly(t, s);
                  },
                  false, "停留所が2ありますが、系統10の停留所は5です", "10tr.csv"},
        ShownCase{"NoSource", [](ReplayWindowsFixture&, loopback::Server&) { return QString(""); },
                  false, "取得先を入力してください", ""},
        ShownCase{"NoSuchFile",
                  [](ReplayWindowsFixture& t, loopback::Server&) {
                      return t.dir.filePath(QStringLiteral("none.pb"));
                  },
                  false, "ファイルがありません", "none.pb"},
        ShownCase{"NotAFeedMessage",
                  [](ReplayWindowsFixture& t, loopback::Server&) {
                      t.writeFile(QStringLiteral("junk.pb"), "<html>502 Bad Gateway</html>");
                      return t.dir.filePath(QStringLiteral("junk.pb"));
                  },
                  false, "FeedMessage ではありません", "junk.pb"},
        ShownCase{"AFifo",
                  [](ReplayWindowsFixture& t, loopback::Server&) {
                      const QString fifo = t.dir.filePath(QStringLiteral("fifo.pb"));
                      EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
                      return fifo;
                  },
                  false, "読めるファイルではありません", "fifo.pb"},
        ShownCase{
            "AUrlWithoutAHost",
            [](ReplayWindowsFixture&, loopback::Server&) { return QStringLiteral("http://"); },
            false, "URL が正しくありません", ""},
        ShownCase{"ConnectionRefused",
                  [](ReplayWindowsFixture&, loopback::Server& s) {
                      const QString url = s.url("/rt").toString();
                      s.close();
                      return url;
                  },
                  true, "接続を拒否されました", ""},
        ShownCase{"HttpError",
                  [](ReplayWindowsFixture&, loopback::Server& s) {
                      s.answers["/rt"] = {503, "Service Unavailable", {}, "down"};
                      return s.url("/rt").toString();
                  },
                  true, "エラー HTTP 503", ""},
        ShownCase{"NotAFeedOverHttp",
                  [](ReplayWindowsFixture&, loopback::Server& s) {
                      s.answers["/rt"] = {200, "OK", {}, "<html>maintenance</html>"};
                      return s.url("/rt").toString();
                  },
                  true, "FeedMessage ではありません", ""},
        ShownCase{"TooLargeOverHttp",
                  [](ReplayWindowsFixture&, loopback::Server& s) {
                      s.answers["/rt"] = {200, "OK", {}, "x", false, realtime::kMaxFeedBytes + 1};
                      return s.url("/rt").toString();
                  },
                  true, "上限 8388608 バイトを超えています", ""}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return info.param.name; });

TEST(LiveWindowTexts, TheDelayInWholeMinutesAndTheAge) {
    const struct {
        int seconds;
        const char* text;
    } delays[] = {{0, "定刻"},       {29, "定刻"},      {-29, "定刻"},     {30, "1 分遅れ"},
                  {185, "3 分遅れ"}, {-60, "1 分早着"}, {-150, "3 分早着"}};
    for (const auto& d : delays)
        EXPECT_EQ(frmReplay::delayText(d.seconds), QString::fromUtf8(d.text)) << d.seconds;
    EXPECT_EQ(frmReplay::ageText(12, false), QStringLiteral("位置情報: 12 秒前"));
    EXPECT_EQ(frmReplay::ageText(185, true), QStringLiteral("位置情報: 3 分前 (古い)"));
}

} // namespace
