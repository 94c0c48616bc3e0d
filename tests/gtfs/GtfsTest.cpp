// GTFS-JP feeds written in the test, read and turned into the board's files: one small feed
// for each rule of the conversion, and the reading rules (header, BOM, line ends, quoting,
// missing files and columns).
#include "GtfsFixtures.h"

#include "faredata/Hy3File.h"

#include <QDir>

#include <zip.h>

using namespace gtfs_test;

namespace {

// Collects TicketNo in travel order, so one comparison checks the number of stops as well as each
// ticket. A stop where nobody may board carries 0.
std::vector<int> ticketsOf(const GtfsBoard& b) {
    std::vector<int> t;
    for (const StopRecord& s : b.stops)
        t.push_back(s.TicketNo);
    return t;
}

// Fare(1..n) of stop k (1-based).
std::vector<int> faresAt(const GtfsBoard& b, int k, int n) {
    std::vector<int> f;
    // Fare takes a ticket number counted from 1, while stops is indexed from 0, hence the k - 1. k
    // must lie in 1..b.stops.size().
    for (int i = 1; i <= n; ++i)
        f.push_back(b.stops[k - 1].Fare(i));
    return f;
}

} // namespace

// Row k holds what each ticket pays on getting off at stop k. At D (row 4) the ticket from A pays
// 250, from B 210 and from C 170; the fourth value is 0 because only three tickets exist.
TEST_F(GtfsTest, EveryBoardingPoleIsATicketAndItsFaresComeFromTheRules) {
    const GtfsBoard b = board(polesFeed());
    // Stops the test on a short board, because faresAt indexes stops directly.
    ASSERT_EQ(b.stops.size(), 4);
    EXPECT_EQ(ticketsOf(b), (std::vector<int>{1, 2, 3, 0})); // no boarding at the last stop
    EXPECT_EQ(b.tickets, 3);
    EXPECT_EQ(faresAt(b, 1, 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(faresAt(b, 2, 4), (std::vector<int>{170, 0, 0, 0}));
    EXPECT_EQ(faresAt(b, 3, 4), (std::vector<int>{210, 170, 0, 0}));
    EXPECT_EQ(faresAt(b, 4, 4), (std::vector<int>{250, 210, 170, 0}));
    EXPECT_EQ(b.stops[2].StopName, u8("港町"));
    // The zeros above are tickets not issued before that stop. Such rides cannot happen, so they
    // do not count as gaps.
    EXPECT_TRUE(b.gaps.isEmpty());
}

// The zones run Z1 Z1 Z2 Z2 Z3, and the ticket number rises only where the zone changes: 1, 1, 2,
// 2. The last stop issues none.
TEST_F(GtfsTest, ConsecutiveStopsOfOneZoneShareATicket) {
    Feed f;
    f.stop("s1", "一丁目", "Z1").stop("s2", "二丁目", "Z1").stop("s3", "三丁目", "Z2");
    f.stop("s4", "四丁目", "Z2").stop("s5", "五丁目", "Z3");
    f.fare("in", 150).fare("next", 200).fare("far", 260);
    // Rules from a zone to itself are needed here: a passenger can get on at s1 and off at s2
    // without leaving Z1.
    f.rule("in", "R", "Z1", "Z1").rule("next", "R", "Z1", "Z2").rule("far", "R", "Z1", "Z3");
    f.rule("in", "R", "Z2", "Z2").rule("next", "R", "Z2", "Z3");
    f.trip({"s1", "s2", "s3", "s4", "s5"});
    const GtfsBoard b = board(f);
    EXPECT_EQ(ticketsOf(b), (std::vector<int>{1, 1, 2, 2, 0}));
    // Stop 2 hands out ticket 1 and also charges it, since a holder from s1 may get off here.
    // Without a shared ticket this value would be 0.
    EXPECT_EQ(faresAt(b, 2, 2), (std::vector<int>{150, 0})); // within zone 1
    EXPECT_EQ(faresAt(b, 3, 2), (std::vector<int>{200, 0}));
    EXPECT_EQ(faresAt(b, 4, 2), (std::vector<int>{200, 150}));
    EXPECT_EQ(faresAt(b, 5, 2), (std::vector<int>{260, 200}));
}

TEST_F(GtfsTest, APoleVisitedAgainGetsANewTicket) {
    // A loop A B C A D: the second A boards ticket 4, and its fares differ from the first A's.
    Feed f;
    f.stop("A", "駅前", "A").stop("B", "本町", "B").stop("C", "港町", "C").stop("D", "岬町", "D");
    f.fare("f170", 170).fare("f210", 210).fare("f300", 300);
    f.rule("f170", "R", "A", "B").rule("f210", "R", "A", "C").rule("f300", "R", "A", "D");
    f.rule("f170", "R", "B", "C").rule("f170", "R", "B", "A").rule("f210", "R", "B", "D");
    f.rule("f170", "R", "C", "A").rule("f210", "R", "C", "D");
    // The first A's ticket is still valid when the bus returns to A, so the ride from A to A needs
    // a price of its own.
    f.rule("f210", "R", "A", "A");
    f.trip({"A", "B", "C", "A", "D"});
    const GtfsBoard b = board(f);
    EXPECT_EQ(ticketsOf(b), (std::vector<int>{1, 2, 3, 4, 0}));
    // At the second A, ticket 1 pays 210 (A to A), tickets 2 and 3 pay 170 (from B and C), and
    // ticket 4, issued at this very stop, has nothing to pay.
    EXPECT_EQ(faresAt(b, 4, 4), (std::vector<int>{210, 170, 170, 0}));
    // Ticket 1 (first A) and ticket 4 (second A) to D: one rule, one price, two rides.
    EXPECT_EQ(faresAt(b, 5, 4), (std::vector<int>{300, 210, 210, 300}));
}

TEST_F(GtfsTest, TwoPricesForOneRideGoShortestLowest) {
    // A B C B D: from A, B is reached after one stop and again after three. The route's rules
    // give A to B both 150 and 250 (the higher written first).
    Feed f;
    f.stop("A", "駅前", "A").stop("B", "本町", "B").stop("C", "港町", "C").stop("D", "岬町", "D");
    f.fare("f250", 250).fare("f150", 150).fare("f200", 200).fare("f300", 300);
    // The dearer fare comes first in the file, so taking the first matching rule would give 250
    // for the one-stop ride and fail.
    f.rule("f250", "R", "A", "B").rule("f150", "R", "A", "B").rule("f200", "R", "A", "C");
    f.rule("f300", "R", "A", "D");
    f.trip({"A", "B", "C", "B", "D"});
    const GtfsBoard b = board(f);
    // The prices 150 and 250 are handed out in rising order of ride length: one stop (stops[1])
    // gets 150, three stops (stops[3]) get 250. Only Fare(1) is checked, because the feed has no
    // rules for rides from B or C.
    EXPECT_EQ(b.stops[1].Fare(1), 150);
    EXPECT_EQ(b.stops[3].Fare(1), 250);
    EXPECT_EQ(b.stops[2].Fare(1), 200);
    EXPECT_EQ(b.stops[4].Fare(1), 300);
    EXPECT_TRUE(b.warnings.isEmpty()) << b.warnings.join(u'\n').toStdString();
}

TEST_F(GtfsTest, ParentStationZonesAreTriedWhereThePolesHaveNoRule) {
    // Poles a1 and b1 have zones of their own that no rule names; their stations' zones do.
    // c1 has no zone at all and takes its station's.
    Feed f;
    f.stop("SA", "駅前", "ZA").stop("SB", "本町", "ZB").stop("SC", "港町", "ZC");
    f.stop("a1", "駅前", "a1", "SA").stop("b1", "本町", "b1", "SB").stop("c1", "港町", "", "SC");
    f.fare("f170", 170).fare("f190", 190).fare("f230", 230);
    // The third rule mixes levels: the origin is a pole's own zone and the destination a
    // station's. It is the only rule that can price b1 to c1, so own and parent zones must be
    // tried in combination.
    f.rule("f170", "R", "ZA", "ZB").rule("f230", "R", "ZA", "ZC").rule("f190", "R", "b1", "ZC");
    f.trip({"a1", "b1", "c1"});
    const GtfsBoard b = board(f);
    // No rule names a1, so the search falls back to the stations on both sides, ZA to ZB, and
    // finds 170.
    EXPECT_EQ(faresAt(b, 2, 2), (std::vector<int>{170, 0}));
    EXPECT_EQ(faresAt(b, 3, 2), (std::vector<int>{230, 190})); // b1's own zone first
    EXPECT_TRUE(b.gaps.isEmpty());
}

TEST_F(GtfsTest, ARideWithoutARuleIsAListedGapWithTheBlankValue) {
    Feed f = polesFeed();
    // Takes out exactly one rule, leaving the ride of ticket 2 from B to D without a price. The
    // text must match the fixture's record, since replace changes nothing when it finds no match.
    f.files["fare_rules.txt"].replace("f210,R,B,D\n", "");
    const GtfsBoard b = board(f);
    // The gaps list is what reveals a missing rule: the rule cases below expect a fare of 0 for
    // one, the same as for a ticket not yet issued. Both stop and ticket in a gap are counted from
    // 1.
    ASSERT_EQ(b.gaps.size(), 1);
    EXPECT_EQ(b.gaps[0].stop, 4);
    EXPECT_EQ(b.gaps[0].ticket, 2);
    EXPECT_EQ(b.gaps[0].fromZone, u8("B"));
    EXPECT_EQ(b.gaps[0].toZone, u8("D"));
    EXPECT_EQ(b.stops[3].Fare(2), kNoFare);
    EXPECT_EQ(b.stops[3].Fare(1), 250); // the rest is still converted
}

// The rules text is appended below the header the fixture supplies, so each record must end in a
// newline and keep the order fare, route, origin, destination.
struct RuleCase {
    const char* name;
    const char* rules;           // fare_rules.txt records; fares: f100 100, f150 150, f200 200
    std::vector<int> atLastStop; // Fare(1), Fare(2) at stop C of trip A B C on route R
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its output
// instead of the raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class GtfsRuleKinds : public GtfsTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(GtfsRuleKinds, MatchAsGtfsDefinesThemTheMostSpecificWinning) {
    Feed f;
    f.stop("A", "駅前", "A").stop("B", "本町", "B").stop("C", "港町", "C");
    f.fare("f100", 100).fare("f150", 150).fare("f200", 200);
    f.files["fare_rules.txt"] += GetParam().rules;
    // The second route has to exist, since one case ties a fare to it. The trip itself runs on R,
    // so that fare must not reach it.
    f.files["routes.txt"] += "OTHER,13,別線\n";
    f.trip({"A", "B", "C"});
    const GtfsBoard b = board(f);
    EXPECT_EQ(faresAt(b, 3, 2), GetParam().atLastStop);
}

// In OriginAndDestinationBeatTheFlatFare, A to C matches both records and the one naming the zones
// wins with 200, while B to C matches just the flat fare and gets 150. The lambda makes each name
// part of a test name, so names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rules, GtfsRuleKinds,
    ::testing::Values(
        RuleCase{"RouteOnlyFlatFare", "f150,R,,\n", {150, 150}},
        RuleCase{"FlatFareOfAnotherRouteDoesNotApply", "f150,OTHER,,\n", {0, 0}},
        RuleCase{"RulesWithoutARouteApplyToEveryRoute", "f100,,A,C\nf200,,B,C\n", {100, 200}},
        RuleCase{"OriginAndDestinationBeatTheFlatFare", "f150,R,,\nf200,R,A,C\n", {200, 150}},
        RuleCase{"TheRouteBeatsNoRoute", "f100,,A,C\nf200,R,A,C\n", {200, 0}},
        RuleCase{"DestinationOnly", "f100,R,,C\n", {100, 100}},
        RuleCase{"FareIdOnlyAppliesToAll", "f100,,,\n", {100, 100}}),
    [](const ::testing::TestParamInfo<RuleCase>& i) { return std::string(i.param.name); });

TEST_F(GtfsTest, AStopWithoutBoardingGivesNoTicket) {
    Feed f = polesFeed();
    // The last column is pickup_type, where 1 means no boarding. Ticket numbers close up behind
    // the skipped stop, so C now issues ticket 2 instead of 3.
    f.files["stop_times.txt"].replace("T,08:04:00,08:04:00,B,2,0", "T,08:04:00,08:04:00,B,2,1");
    const GtfsBoard b = board(f);
    EXPECT_EQ(ticketsOf(b), (std::vector<int>{1, 0, 2, 0}));
    EXPECT_EQ(faresAt(b, 3, 2), (std::vector<int>{210, 0}));
    EXPECT_EQ(faresAt(b, 4, 2), (std::vector<int>{250, 170})); // ticket 2 boards at C
}

TEST_F(GtfsTest, StopSequenceIsSortedAsANumber) {
    Feed f = polesFeed();
    // Sorted as text, 1, 10, 2, 9 would put D second; as numbers the order is A, B, C, D. The rows
    // are also out of file order, so leaving them unsorted fails too.
    f.files["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                                "T,08:30:00,08:30:00,D,10\n"
                                "T,08:00:00,08:00:00,A,1\n"
                                "T,08:20:00,08:20:00,C,9\n"
                                "T,08:10:00,08:10:00,B,2\n";
    const GtfsBoard b = board(f);
    ASSERT_EQ(b.stops.size(), 4);
    EXPECT_EQ(b.stops[0].StopName, u8("中央駅前"));
    EXPECT_EQ(b.stops[2].StopName, u8("港町"));
    EXPECT_EQ(b.stops[3].StopName, u8("岬町"));
}

TEST_F(GtfsTest, HeaderSpacesByteOrderMarkCrLfAndQuotingAreRead) {
    Feed f = polesFeed();
    // Each line tests one rule: a byte order mark and spaces that must not become part of a column
    // name, a comma inside quotes, doubled quotes standing for one, a blank line to skip, and a
    // last record with no line end.
    f.files["stops.txt"] = "\xEF\xBB\xBF stop_id , stop_name ,zone_id\r\n"
                           "A,\"中央駅前,北口\",A\r\n"
                           "B,\"本町\"\"一\"\"\",B\r\n"
                           "\r\n"
                           "C,港町,C\r\n"
                           "D,岬町,D";
    const GtfsBoard b = board(f);
    ASSERT_EQ(b.stops.size(), 4);
    EXPECT_EQ(b.stops[0].StopName, u8("中央駅前,北口"));
    EXPECT_EQ(b.stops[1].StopName, u8("本町\"一\""));
    EXPECT_EQ(b.stops[3].StopName, u8("岬町"));
    // zone_id is the last column, so a carriage return left on A's value would keep the A to D
    // rule from matching. The fare of 250 shows that both zones were read exactly.
    EXPECT_EQ(b.stops[3].Fare(1), 250);
}

struct BrokenCase {
    const char* name;
    const char* file;
    const char* contents; // nullptr: the file is left out
    const char* message;  // what the problem must say
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class GtfsBrokenFeeds : public GtfsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(GtfsBrokenFeeds, AreRefusedWithTheFileLineAndWhat) {
    Feed f = polesFeed();
    // A null pointer removes the file, while an empty string keeps it with no bytes. The two must
    // be reported differently, as MissingFile and EmptyFile check.
    if (GetParam().contents)
        f.files[GetParam().file] = GetParam().contents;
    else
        f.files.erase(GetParam().file);
    const Loaded l = load(f);
    EXPECT_FALSE(l.ok);
    ASSERT_FALSE(l.problems.isEmpty());
    // The joined list is searched because a replaced file can upset others that refer to it, so
    // the expected message need not come first.
    EXPECT_TRUE(l.problems.join(u'\n').contains(u8(GetParam().message)))
        << l.problems.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, GtfsBrokenFeeds,
    ::testing::Values(
        BrokenCase{"MissingFile", "fare_rules.txt", nullptr,
                   "fare_rules.txt: the feed has no such file"},
        BrokenCase{"MissingColumn", "stops.txt", "stop_id,zone_id\nA,A\n",
                   "stops.txt:1: the header has no column stop_name"},
        BrokenCase{"UnknownStop", "stop_times.txt", "trip_id,stop_id,stop_sequence\nT,A,1\nT,X,2\n",
                   "stop_times.txt:3: stop_id X is not in stops.txt"},
        BrokenCase{"BadSequence", "stop_times.txt", "trip_id,stop_id,stop_sequence\nT,A,first\n",
                   "stop_times.txt:2: stop_sequence \"first\" is not a whole number"},
        BrokenCase{"SequenceTwice", "stop_times.txt",
                   "trip_id,stop_id,stop_sequence\nT,A,1\nT,B,1\n",
                   "trip T has stop_sequence 1 twice"},
        BrokenCase{"StrayQuote", "stops.txt", "stop_id,stop_name\nA,中\"央\nB,本町\n",
                   "stops.txt:2: a double quote out of place"},
        BrokenCase{"UnclosedQuote", "stops.txt", "stop_id,stop_name\nA,\"中央\nB,本町\n",
                   "a quoted value has no closing double quote"},
        BrokenCase{"BadPrice", "fare_attributes.txt", "fare_id,price\nf170,17O\n",
                   "fare_attributes.txt:2: price \"17O\" is not a whole amount"},
        BrokenCase{"UnknownFare", "fare_rules.txt", "fare_id,route_id\nnone,R\n",
                   "fare_rules.txt:2: fare_id none is not in fare_attributes.txt"},
        BrokenCase{"EmptyFile", "routes.txt", "", "routes.txt: empty"}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

TEST_F(GtfsTest, AFolderThatIsNoFeedIsNamed) {
    const Loaded l = gtfs_test::load(m_dir.filePath(u8("nothing-here")));
    EXPECT_FALSE(l.ok);
    // value(0) gives an empty string for an empty list, so a missing problem fails the check
    // instead of crashing the test.
    EXPECT_TRUE(l.problems.value(0).contains(u8("not a feed folder or zip archive")));
}

TEST_F(GtfsTest, AZipArchiveReadsLikeItsFolder) {
    // The files inside a folder of the archive, as zipping a feed folder makes them.
    const Feed f = polesFeed();
    const QString zipPath = m_dir.filePath(u8("feed.zip"));
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    // libzip does not copy the buffers given to it here and reads them only in zip_close, so keep
    // holds the bytes until then. When the vector grows, the QByteArray objects move but their
    // data stays where it is, and the pointers remain valid.
    std::vector<QByteArray> keep;
    for (const auto& [name, bytes] : f.files) {
        keep.push_back(bytes);
        zip_source_t* s =
            zip_source_buffer(z, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        ASSERT_GE(zip_file_add(z, ("donan/" + name).c_str(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    // The archive is written to disk at this call, so it must come before the load.
    ASSERT_EQ(zip_close(z), 0);
    const Loaded l = gtfs_test::load(zipPath);
    ASSERT_TRUE(l.ok) << l.problems.join(u'\n').toStdString();
    GtfsBoard b;
    QString error;
    ASSERT_TRUE(gtfsTripBoard(l.feed, 0, b, error));
    EXPECT_EQ(faresAt(b, 4, 3), (std::vector<int>{250, 210, 170}));

    // The file starts with a zip entry's signature but has no archive behind it, so the signature
    // alone must not be enough.
    QFile broken(m_dir.filePath(u8("broken.zip")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("PK\x03\x04 not really");
    broken.close();
    EXPECT_TRUE(gtfs_test::load(broken.fileName())
                    .problems.value(0)
                    .contains(u8("not a feed folder or zip")));
}

TEST_F(GtfsTest, AnnouncementsGreetThenNameEachStopWithItsReading) {
    Feed f = polesFeed();
    f.files["trips.txt"] = "route_id,service_id,trip_id,trip_headsign\nR,wd,T,岬町行き\n";
    // In this form trans_id is the Japanese name itself. The ja-Hrkt row supplies the reading and
    // the en row for the same name must be passed over; 岬町 has no row and is announced without a
    // reading.
    f.files["translations.txt"] = "trans_id,lang,translation\n"
                                  "本町,ja-Hrkt,ほんまち\n"
                                  "本町,en,Honmachi\n"
                                  "港町,ja-Hrkt,みなとまち\n";
    const GtfsBoard b = board(f);
    // Four stops give four records: the greeting for the first, then one announcement for each
    // later stop.
    ASSERT_EQ(b.tape.size(), 4);
    EXPECT_EQ(b.tape[0],
              (TapeRecord{u8("ご乗車ありがとうございます。このバスは、岬町行きです。"), 0, 1}));
    EXPECT_EQ(b.tape[1], (TapeRecord{u8("次は、｜本町《ほんまち》です。"), 1, 0}));
    EXPECT_EQ(b.tape[2], (TapeRecord{u8("次は、｜港町《みなとまち》です。"), 1, 0}));
    EXPECT_EQ(b.tape[3], (TapeRecord{u8("次は、岬町です。"), 1, 0}));

    // The GTFS form of translations, by stop id or by the name itself.
    f.files["translations.txt"] =
        "table_name,field_name,language,translation,record_id,field_value\n"
        "stops,stop_name,ja-Hrkt,ほんちょう,B,\n"
        "stops,stop_name,ja-Hrkt,みさきちょう,,岬町\n"
        "stops,stop_desc,ja-Hrkt,みなと,C,\n";
    // B is found by record_id and D by field_value. C's row translates stop_desc, not stop_name,
    // so its name stays without a reading.
    const GtfsBoard g = board(f);
    EXPECT_EQ(g.tape[1].Text, u8("次は、｜本町《ほんちょう》です。"));
    EXPECT_EQ(g.tape[2].Text, u8("次は、港町です。"));
    EXPECT_EQ(g.tape[3].Text, u8("次は、｜岬町《みさきちょう》です。"));
}

TEST_F(GtfsTest, NamesTakeTheirNearestCodePage932Form) {
    Feed f = polesFeed();
    f.files["stops.txt"] = "stop_id,stop_name,zone_id\n"
                           "A,\xF0\xA0\xAE\xB7野家前,A\n" // 𠮷 (not in code page 932)
                           "B,Café　本町,B\n"             // é; the full-width space stays
                           "C,港町\xE2\x91\xB4,C\n"       // ⑴ becomes (1)
                           "D,岬町,D\n";
    const GtfsBoard b = board(f);
    EXPECT_EQ(b.stops[0].StopName, u8("〓野家前"));
    EXPECT_EQ(b.stops[1].StopName, u8("Cafe　本町"));
    EXPECT_EQ(b.stops[2].StopName, u8("港町(1)"));
    // One warning for each of A, B and C, whose names had to change. The full-width space in B is
    // already encodable and adds none.
    ASSERT_EQ(b.warnings.size(), 3);
    EXPECT_TRUE(b.warnings[1].contains(u8("stop 2: é has no code page 932 form: written as e")))
        << b.warnings[1].toStdString();
    for (const StopRecord& s : b.stops)
        EXPECT_TRUE(isCp932Encodable(s.StopName));
}

TEST_F(GtfsTest, TheLimitsOfTheBoardFilesAreErrors) {
    // 302 stops of one zone: one ticket, but more records than the file holds.
    Feed f;
    f.stop("Z", "終点", "Z");
    for (int i = 1; i <= 302; ++i)
        f.files["stop_times.txt"] += QStringLiteral("T,,,Z,%1,0\n").arg(i).toUtf8();
    // Reading has to succeed here: the 301 stops are a limit of the board's file, so it is
    // gtfsTripBoard that refuses the trip.
    Loaded l = load(f);
    ASSERT_TRUE(l.ok) << l.problems.join(u'\n').toStdString();
    GtfsBoard b;
    QString error;
    EXPECT_FALSE(gtfsTripBoard(l.feed, 0, b, error));
    EXPECT_TRUE(error.contains(u8("302 stops; the fare data file holds at most 301")))
        << error.toStdString();

    // 151 poles of their own zones: 151 tickets.
    Feed g;
    // The loop makes 152 poles, but the last has pickup_type 1 and issues no ticket, which leaves
    // 151, one more than the file can hold.
    for (int i = 1; i <= 152; ++i) {
        const QByteArray id = "P" + QByteArray::number(i);
        g.files["stops.txt"] += id + ",停留所," + id + "\n";
        g.files["stop_times.txt"] +=
            "T,,," + id + ',' + QByteArray::number(i) + (i == 152 ? ",1\n" : ",0\n");
    }
    l = load(g);
    ASSERT_TRUE(l.ok);
    EXPECT_FALSE(gtfsTripBoard(l.feed, 0, b, error));
    EXPECT_TRUE(error.contains(u8("151 tickets; the fare data file holds fares for at most 150")))
        << error.toStdString();

    Feed h = polesFeed();
    h.fare("big", 40000).rule("big", "R", "C", "D");
    // The old C to D rule must go, or the ride would have two prices, 170 and 40000, and the large
    // one might not be the one chosen.
    h.files["fare_rules.txt"].replace("f170,R,C,D\n", "");
    l = load(h);
    ASSERT_TRUE(l.ok);
    EXPECT_FALSE(gtfsTripBoard(l.feed, 0, b, error));
    EXPECT_TRUE(error.contains(u8("fare 40000 for ticket 3 is above the largest")))
        << error.toStdString();
}

TEST_F(GtfsTest, PatternsGroupTripsByRouteDirectionAndStops) {
    Feed f = polesFeed();
    f.files["trips.txt"] = "route_id,service_id,trip_id,trip_headsign,direction_id\n"
                           "R,wd,T,,0\nR,wd,T2,,0\nR,wd,T3,,0\n";
    f.files["stop_times.txt"] += "T2,07:00:00,07:00:00,A,1,0\nT2,07:10:00,07:10:00,B,2,0\n"
                                 "T2,07:20:00,07:20:00,C,3,0\nT2,07:30:00,07:30:00,D,4,1\n"
                                 "T3,09:00:00,09:00:00,A,1,0\nT3,09:10:00,09:10:00,C,2,1\n";
    const Loaded l = load(f);
    ASSERT_TRUE(l.ok);
    const std::vector<GtfsPattern> p = gtfsPatterns(l.feed);
    ASSERT_EQ(p.size(), 2u);
    // T2 leaves at 07:00 and comes before T, though T is first in the file: trips in a pattern are
    // ordered by departure.
    EXPECT_EQ(p[0].trips, (QStringList{u8("T2"), u8("T")}));
    EXPECT_EQ(p[0].firstDeparture, 7 * 3600);
    EXPECT_EQ(p[0].stops, 4);
    EXPECT_EQ(p[0].tickets, 3);
    // The trips give no headsign, so the pattern takes the name of its last stop.
    EXPECT_EQ(p[0].headsign, u8("岬町"));
    EXPECT_EQ(p[1].trips, QStringList{u8("T3")});
    // T3 runs from A to C on the same route and direction, but its different stops make it a
    // separate pattern. C allows no boarding, leaving one ticket.
    EXPECT_EQ(p[1].tickets, 1);
    EXPECT_EQ(gtfsRouteNumber(l.feed.routes[0]), 12);
}

TEST(GtfsRouteNumber, IsTheShortNameWhenTheConsoleCanKeyIt) {
    // 0 stands for a name that gives no number. Leading zeros and outer spaces are dropped, 99999
    // is the largest value kept, and 100000, letters and full-width digits all give 0.
    const std::pair<const char*, int> cases[] = {{"12", 12}, {"00012", 12}, {"99999", 99999},
                                                 {"0", 0},   {"100000", 0}, {"12A", 0},
                                                 {"", 0},    {"１２", 0},   {" 7 ", 7}};
    for (const auto& [name, number] : cases)
        EXPECT_EQ(gtfsRouteNumber(GtfsRoute{u8("r"), u8(name), {}, {}}), number) << name;
}
