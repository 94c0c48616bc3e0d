// The command line's live follow in the program with its windows: the live follow becomes the
// driver the owner's wiring reaches, the board follows a recorded snapshot, a Reset stops it,
// the feed given is kept with the settings, and a refusal keys nothing.
#include "ReplayWindowsFixture.h"

#include "faredata/TripMatchFile.h"
#include "realtime/FeedGenerator.h"
#include "ride/LiveFollow.h"

namespace {

using Follow_ = ReplayWindowsFixture;

constexpr int kInTransitTo = 2;

// Route 10 of five stops with the generator's trip file, and a snapshot that puts bus V7 on
// its way to stop `towards` (1-based).
QString writeFollowedRoute(Follow_& t, int towards) {
    t.writeRoute(QStringLiteral("10"), sampleStops(5));
    const feedgen::Trip trip;
    QByteArray bytes;
    EXPECT_TRUE(DataIo::encodeTripMatch(trip.match(), bytes).ok());
    t.writeFile(QStringLiteral("10tr.csv"), bytes);
    const feedgen::Descriptor bus{
        trip.tripId, trip.routeId, trip.startDate, QStringLiteral("V7"), {}};
    feedgen::Feed feed(trip.at(8 * 3600 + 30));
    feed.vehicle(QStringLiteral("v7"), bus, 10 * towards, kInTransitTo);
    t.writeFile(QStringLiteral("snapshot.pb"), feed.bytes());
    return t.dir.filePath(QStringLiteral("snapshot.pb"));
}

TEST_F(Follow_, TheFollowIsTheDriverAndTheBoardGoesWhereTheBusIs) {
    const QString snapshot = writeFollowedRoute(*this, 3);
    Program::FollowRequest request;
    request.route = QStringLiteral("00010");
    request.source = snapshot;
    request.vehicle = QStringLiteral("V7");
    QString why;
    ASSERT_TRUE(app.program.startFollow(request, &why)) << why.toStdString();
    ASSERT_NE(app.program.liveFollow(), nullptr);
    EXPECT_EQ(app.program.rideDriver(), app.program.liveFollow());
    EXPECT_EQ(StopCount, 5);
    EXPECT_EQ(CurrentStop, 0) << "the Reset shows the first stop";
    runUntilIdle();
    EXPECT_EQ(CurrentStop, 2) << "the bus is on its way to stop 3";
    EXPECT_EQ(app.program.liveFollow()->vehicle().id, QStringLiteral("V7"));
    // The feed given is the one kept with the settings.
    EXPECT_EQ(app.program.optionsModel().realtimeSource(), snapshot);
    // A Reset by the operator stops the follow through the owner's wiring.
    EXPECT_TRUE(app.program.readingFeed());
    pressReset(QStringLiteral("10"), {});
    EXPECT_EQ(app.program.liveFollow()->status().phase, RidePhase::Off);
    EXPECT_FALSE(app.program.readingFeed()) << "the feed is still read after the Reset";
}

TEST_F(Follow_, WithoutAFeedGivenTheKeptOneIsFollowed) {
    const QString snapshot = writeFollowedRoute(*this, 4);
    ASSERT_TRUE(app.program.optionsModel().setRealtimeSource(snapshot));
    Program::FollowRequest request;
    request.route = QStringLiteral("10");
    request.vehicle = QStringLiteral("V7");
    QString why;
    ASSERT_TRUE(app.program.startFollow(request, &why)) << why.toStdString();
    runUntilIdle();
    EXPECT_EQ(CurrentStop, 3);
}

TEST_F(Follow_, ARouteWithoutATripFileSaysWhyAndKeysNothing) {
    const QString snapshot = writeFollowedRoute(*this, 3);
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("10tr.csv"))));
    Program::FollowRequest request;
    request.route = QStringLiteral("10");
    request.source = snapshot;
    QString why;
    EXPECT_FALSE(app.program.startFollow(request, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("route 10 has no trip file"))) << why.toStdString();
    EXPECT_EQ(StopCount, 0) << "no Reset was made";
    EXPECT_EQ(app.program.rideDriver(), app.program.replay()) << "the replay is still the driver";
    EXPECT_EQ(app.program.optionsModel().realtimeSource(), std::nullopt) << "nothing kept";
}

} // namespace
