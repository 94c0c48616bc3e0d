// The window 自動運行 in its mode 運行情報に追従, in the program with its windows: a folder of
// recorded snapshots is opened without blocking and followed; the window lists the buses on the
// route soonest first after 自動, the one chosen there is followed, and it says the followed bus's
// report's age (old ones marked) and its delay; the source is kept with the settings; 停止 ends the
// feed; a source that cannot be followed says why and may be tried again; a fetched feed's failure
// is told with its reason.
#include "ReplayWindowsFixture.h"

#include "faredata/TripMatchFile.h"
#include "realtime/FeedGenerator.h"
#include "realtime/LoopbackHttp.h"
#include "replay/frmReplay.h"
#include "ride/LiveFollow.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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
}

TEST_F(LiveWindow, ASourceThatCannotBeFollowedSaysWhyAndMayBeTriedAgain) {
    loadFollowedRoute();
    QDir(dir.path()).mkpath(QStringLiteral("empty"));
    writeFile(QStringLiteral("empty/notes.txt"), "not a feed");
    frmReplay* w = startLive(dir.filePath(QStringLiteral("empty")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdStart->isEnabled(); }));
    EXPECT_TRUE(w->lblState->text().contains(QStringLiteral("no GTFS-Realtime snapshot")))
        << w->lblState->text().toStdString();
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
    EXPECT_EQ(w->lblFeed->text(), QStringLiteral("受信できません: HTTP 503 Service Unavailable"));
    EXPECT_EQ(w->lblAge->text(), QStringLiteral("位置情報: 追従する車両がまだ見つかりません"));
    EXPECT_EQ(app.program.rideDriver(), app.program.liveFollow());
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
