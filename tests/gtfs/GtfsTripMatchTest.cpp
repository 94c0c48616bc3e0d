// The trip a live feed is matched against, as the import makes it: the route's trips that run
// the same stops in the same order (and only those), earliest first, and each stop's id,
// sequence and position, a stop without one taking its parent station's.
#include "GtfsFixtures.h"

#include "gtfs/GtfsTripMatch.h"

using namespace gtfs_test;

namespace {

// polesFeed with positions, and more trips of route R: T0 and T9 on T's stops (T0 earlier,
// T9 without times), V on three of them, W on them in another order; and X on route R2 on
// T's stops. Stop C has no position of its own but its parent station P has one.
Feed patternFeed() {
    Feed f;
    f.files["stops.txt"] = "stop_id,stop_name,zone_id,parent_station,stop_lat,stop_lon\n"
                           "P,港町駅,,,42.30,140.90\n"
                           "A,中央駅前,A,,42.10,140.60\n"
                           "B,本町,B,,42.20,140.70\n"
                           "C,港町,C,P,,\n"
                           "D,岬町,D,,91,140.95\n"; // out of range: no position
    f.files["routes.txt"] += "R2,13,岬線\n";
    f.files["trips.txt"] += "R,wd,T0,\nR,wd,T9,\nR,wd,V,\nR,wd,W,\nR2,wd,X,\n";
    f.fare("f170", 170).rule("f170", "", "", "");
    f.files["stop_times.txt"] =
        "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type\n"
        "T,08:02:00,08:02:00,A,10,0\nT,08:04:00,08:04:00,B,20,0\n"
        "T,08:06:00,08:06:00,C,30,0\nT,08:08:00,08:08:00,D,40,1\n"
        "T0,07:02:00,07:02:00,A,1,0\nT0,07:04:00,07:04:00,B,2,0\n"
        "T0,07:06:00,07:06:00,C,3,0\nT0,07:08:00,07:08:00,D,4,1\n"
        "T9,,,A,1,0\nT9,,,B,2,0\nT9,,,C,3,0\nT9,,,D,4,1\n"
        "V,06:00:00,06:00:00,A,1,0\nV,06:02:00,06:02:00,B,2,0\nV,06:04:00,06:04:00,C,3,1\n"
        "W,05:00:00,05:00:00,A,1,0\nW,05:02:00,05:02:00,C,2,0\n"
        "W,05:04:00,05:04:00,B,3,0\nW,05:06:00,05:06:00,D,4,1\n"
        "X,04:00:00,04:00:00,A,1,0\nX,04:02:00,04:02:00,B,2,0\n"
        "X,04:04:00,04:04:00,C,3,0\nX,04:06:00,04:06:00,D,4,1\n";
    return f;
}

} // namespace

TEST_F(GtfsTest, TheTripKnowsTheTripsOfItsStopsAndWhereItsStopsAre) {
    GtfsLoadOptions options;
    options.trips << u8("T");
    options.routeTrips = true;
    const Loaded l = gtfs_test::load(patternFeed().write(m_dir), options);
    ASSERT_TRUE(l.ok) << l.problems.join(u'\n').toStdString();
    TripMatch m;
    QString error;
    ASSERT_TRUE(gtfsTripMatch(l.feed, l.feed.tripIndex.value(u8("T")), m, error))
        << error.toStdString();
    EXPECT_EQ(m.tripId, u8("T"));
    EXPECT_EQ(m.routeId, u8("R"));
    const QList<TripRun> runs{
        {u8("T0"), 7 * 3600 + 2 * 60}, {u8("T"), 8 * 3600 + 2 * 60}, {u8("T9"), -1}};
    EXPECT_EQ(m.runs, runs);
    const QList<TripMatchStop> stops{{u8("A"), 10, true, 42.10, 140.60},
                                     {u8("B"), 20, true, 42.20, 140.70},
                                     {u8("C"), 30, true, 42.30, 140.90},
                                     {u8("D"), 40, false, 0, 0}};
    EXPECT_EQ(m.stops, stops);
    QByteArray bytes;
    EXPECT_TRUE(encodeTripMatch(m, bytes).ok());
}

TEST_F(GtfsTest, WithoutTheRoutesTripsOnlyTheTripItselfRuns) {
    GtfsLoadOptions options;
    options.trips << u8("T");
    const Loaded l = gtfs_test::load(patternFeed().write(m_dir), options);
    ASSERT_TRUE(l.ok) << l.problems.join(u'\n').toStdString();
    TripMatch m;
    QString error;
    ASSERT_TRUE(gtfsTripMatch(l.feed, l.feed.tripIndex.value(u8("T")), m, error));
    ASSERT_EQ(m.runs.size(), 1);
    EXPECT_EQ(m.runs[0].tripId, u8("T"));
}

TEST_F(GtfsTest, AStopSequenceBeyondWhatALiveFeedGivesIsAnError) {
    Feed f = polesFeed();
    f.files["stop_times.txt"].replace("T,08:08:00,08:08:00,D,4,1",
                                      "T,08:08:00,08:08:00,D,4294967296,1");
    const Loaded l = load(f);
    ASSERT_TRUE(l.ok) << l.problems.join(u'\n').toStdString();
    TripMatch m;
    QString error;
    EXPECT_FALSE(gtfsTripMatch(l.feed, l.feed.tripIndex.value(u8("T")), m, error));
    EXPECT_TRUE(error.contains(u8("stop_times.txt:5: stop_sequence 4294967296")))
        << error.toStdString();
}

// The trip's times are in its agency's timezone: the trip file keeps agency_timezone, and a
// feed without agency.txt, or with a timezone this system does not know, gives Japan's.
TEST_F(GtfsTest, TheTripKeepsItsAgencysTimezone) {
    const struct {
        const char* agency; // agency.txt, nullptr for none
        const char* zone;
    } cases[] = {
        {"agency_id,agency_name,agency_url,agency_timezone\nA,函館バス,http://a.jp,Asia/Bangkok\n",
         "Asia/Bangkok"},
        {"agency_name,agency_timezone\n函館バス,Mars/Olympus\n", "Asia/Tokyo"},
        {nullptr, "Asia/Tokyo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        Feed f = polesFeed();
        if (c.agency)
            f.files["agency.txt"] = c.agency;
        GtfsLoadOptions options;
        options.trips << u8("T");
        QTemporaryDir dir;
        const Loaded l = gtfs_test::load(f.write(dir), options);
        ASSERT_TRUE(l.ok) << l.problems.join(u'\n').toStdString();
        TripMatch m;
        QString error;
        ASSERT_TRUE(gtfsTripMatch(l.feed, l.feed.tripIndex.value(u8("T")), m, error));
        EXPECT_EQ(m.timeZone, u8(c.zone));
    }
}

// The trip file keeps the route's names as its routes.txt gives them, white space made single
// spaces; a name too long for the file is left out, and a feed without the columns gives none.
TEST_F(GtfsTest, TheTripKeepsItsRoutesNames) {
    const QByteArray tooLong(kMaxTripMatchNameBytes + 1, 'x');
    const struct {
        QByteArray routes;
        const char *shortName, *longName;
    } cases[] = {
        {"route_id,route_short_name,route_long_name\nR,12,港町線\n", "12", "港町線"},
        {"route_id,route_short_name,route_long_name\nR,,\"港町\n 循環\tA\"\n", "", "港町 循環 A"},
        {"route_id,route_short_name,route_long_name\nR,12," + tooLong + "\n", "12", ""},
        {"route_id\nR\n", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.routes.left(80).toStdString());
        Feed f = polesFeed();
        f.files["routes.txt"] = c.routes;
        GtfsLoadOptions options;
        options.trips << u8("T");
        QTemporaryDir dir;
        const Loaded l = gtfs_test::load(f.write(dir), options);
        ASSERT_TRUE(l.ok) << l.problems.join(u'\n').toStdString();
        TripMatch m;
        QString error;
        ASSERT_TRUE(gtfsTripMatch(l.feed, l.feed.tripIndex.value(u8("T")), m, error));
        EXPECT_EQ(m.routeShortName, u8(c.shortName));
        EXPECT_EQ(m.routeLongName, u8(c.longName));
        QByteArray bytes;
        const TripMatchData written = encodeTripMatch(m, bytes);
        ASSERT_TRUE(written.ok()) << tripMatchProblem(written).toStdString();
        EXPECT_EQ(parseTripMatch(bytes).match, m);
    }
}
