// Reading only the trips asked for: the stop times of other trips and the fare rules of other
// routes are skipped unread (their faults too), and what is read of the trips asked for is
// what a whole reading gives, whatever the form of the lines around them (quoted values,
// values spanning lines, CR LF, spaces around a value).
#include "GtfsFixtures.h"

#include "faredata/Hy3File.h"

#include <random>

using namespace gtfs_test;

namespace {

// polesFeed with a second route R2 and its trip U, its stop times written among T's in every
// form a line may take.
Feed twoRoutes() {
    Feed f = polesFeed();
    f.files["routes.txt"] += "R2,13,岬線\n";
    f.files["trips.txt"] += "R2,wd,U,\n";
    f.files["stop_times.txt"] =
        "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type,stop_headsign\n"
        "U,07:00:00,07:00:00,D,1,0,\n"
        // A value of T spanning lines, one of which looks like a row of U.
        "T,08:02:00,08:02:00,A,1,0,\"first\nU,07:10:00,07:10:00,C,2,0,\nend\"\r\n"
        "\"U\",07:20:00,07:20:00,B,3,0,\n"
        " U ,07:30:00,07:30:00,A,4,1,\n"
        "\"T\",08:04:00,08:04:00,B,2,0,\n"
        "\n"
        "T,08:06:00,08:06:00,C,3,0,\"港町, 岬町\"\n"
        "U,07:40:00,07:40:00,X,5,1,\n"
        "T,08:08:00,08:08:00,D,4,1\n";
    // U's last stop X is not in stops.txt: a fault of U alone.
    f.files["stops.txt"] += "X,不明,X\n";
    f.rule("f170", "R2", "D", "C").rule("f210", "", "A", "D");
    return f;
}

GtfsLoadOptions only(std::initializer_list<const char*> trips) {
    GtfsLoadOptions o;
    for (const char* t : trips)
        o.trips << u8(t);
    return o;
}

QByteArray hy3Of(const GtfsFeed& feed, const char* trip) {
    GtfsBoard b;
    QString error;
    QByteArray bytes;
    if (!gtfsTripBoard(feed, feed.tripIndex.value(u8(trip)), b, error) ||
        !encodeHy3(b.stops, bytes).ok())
        ADD_FAILURE() << error.toStdString();
    return bytes;
}

} // namespace

TEST_F(GtfsTest, OnlyTheTripsAskedForAreReadAndTheyReadAsAWholeReadingGives) {
    const Feed f = twoRoutes();
    const QString path = f.write(m_dir);
    const Loaded whole = gtfs_test::load(path);
    ASSERT_TRUE(whole.ok) << whole.problems.join(u'\n').toStdString();
    const Loaded t = gtfs_test::load(path, only({"T"}));
    ASSERT_TRUE(t.ok) << t.problems.join(u'\n').toStdString();

    const GtfsTrip& tripT = t.feed.trips[size_t(t.feed.tripIndex.value(u8("T")))];
    ASSERT_EQ(tripT.times.size(), 4u);
    EXPECT_EQ(tripT.times[0].headsign, u8("first\nU,07:10:00,07:10:00,C,2,0,\nend"));
    EXPECT_EQ(tripT.times[2].headsign, u8("港町, 岬町"));
    EXPECT_EQ(tripT.times[3].line, 12); // lines are counted through the skipped ones
    EXPECT_TRUE(t.feed.trips[size_t(t.feed.tripIndex.value(u8("U")))].times.empty());
    EXPECT_EQ(whole.feed.trips[size_t(whole.feed.tripIndex.value(u8("U")))].times.size(), 4u);
    EXPECT_EQ(hy3Of(t.feed, "T"), hy3Of(whole.feed, "T"));
    // R's six rules and the rule for any route; R2's is skipped.
    EXPECT_EQ(t.feed.fareRuleCount, 7);
    EXPECT_EQ(whole.feed.fareRuleCount, 8);

    const Loaded u = gtfs_test::load(path, only({"U"}));
    ASSERT_TRUE(u.ok) << u.problems.join(u'\n').toStdString();
    EXPECT_EQ(u.feed.trips[size_t(u.feed.tripIndex.value(u8("U")))].times.size(), 4u);
    EXPECT_TRUE(u.feed.trips[size_t(u.feed.tripIndex.value(u8("T")))].times.empty());
}

TEST_F(GtfsTest, TheFaultsOfTripsAndRoutesNotAskedForAreNotRead) {
    Feed f = twoRoutes();
    f.files["stops.txt"].replace("X,不明,X\n", "");
    f.rule("nofare", "R2", "A", "B");
    const QString path = f.write(m_dir);
    const Loaded whole = gtfs_test::load(path);
    EXPECT_FALSE(whole.ok);
    const QString problems = whole.problems.join(u'\n');
    EXPECT_TRUE(problems.contains(u8("stop_times.txt:11: stop_id X is not in stops.txt")))
        << problems.toStdString();
    EXPECT_TRUE(problems.contains(u8("fare_id nofare is not in fare_attributes.txt")))
        << problems.toStdString();

    const Loaded t = gtfs_test::load(path, only({"T"}));
    EXPECT_TRUE(t.ok) << t.problems.join(u'\n').toStdString();
    // U's own faults are still found when U is asked for.
    const Loaded u = gtfs_test::load(path, only({"T", "U"}));
    EXPECT_FALSE(u.ok);
}

// Random files of quoted values, values spanning lines, CRs alone and in CR LF, spaces around
// values, blank and short lines, the key first or not: a reading that skips the records of
// other keys gives the records of its key exactly as a whole reading does, and fails alike.
TEST_F(GtfsTest, ASkippingReadKeepsWhatAWholeReadKeeps) {
    const char* keys[] = {"T", "U", " T", "U ", "\"T\"", "\"U\"", "\"T,U\"", "", "TT"};
    const char* values[] = {"a",
                            "b c",
                            "\"q,\"\"x\"\"\"",
                            "\"multi\nT,1,2\nend\"",
                            "\"cr\rU\"",
                            "7",
                            "",
                            "\"\"",
                            "x\ry",
                            "z\rT",
                            "U"};
    const char* ends[] = {"\n", "\r\n", "\n", "\r\n", "\n\n", "\r"};
    std::mt19937 random(20261220);
    auto pick = [&](const auto& list) { return list[random() % (sizeof(list) / sizeof(list[0]))]; };
    const GtfsColumn columns[] = {{"trip_id", true}, {"stop_id", false}, {"x", false}};
    struct Seen {
        std::vector<std::string> values;
        qsizetype line;
        bool operator==(const Seen&) const = default;
    };
    int compared = 0, failedAlike = 0;
    for (int round = 0; round < 400; ++round) {
        const bool keyFirst = random() % 2;
        QByteArray text = keyFirst ? "trip_id,stop_id,x\n" : "stop_id,trip_id,x\n";
        for (int l = 0; l < 30; ++l) {
            const QByteArray key = pick(keys), value = pick(values);
            const int fields = int(random() % 4); // short, exact and long records
            QByteArray line = keyFirst ? key : value;
            if (fields >= 1)
                line += ',' + QByteArray(keyFirst ? value : key);
            for (int f = 2; f <= fields; ++f)
                line += ',' + QByteArray(pick(values));
            // Every eighth file has a quoting error somewhere.
            if (round % 8 == 0 && l == int(random() % 30))
                line += ",\"bad\"x";
            text += line + pick(ends);
        }
        QFile f(m_dir.filePath(u8("t.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        QString error;
        const std::unique_ptr<GtfsArchive> archive = GtfsArchive::open(m_dir.path(), error);
        ASSERT_TRUE(archive);

        auto read = [&](bool skipping, GtfsProblem& problem, bool& ok) {
            std::vector<Seen> seen;
            GtfsTableOptions options;
            if (skipping) {
                options.keyColumn = 0;
                options.keep = [](QByteArrayView key) { return key == "T"; };
            }
            ok = readGtfsTable(
                *archive, u8("t.txt"), columns,
                [&](const GtfsRecord& r, GtfsProblem&) {
                    if (r.raw(0) == "T")
                        seen.push_back({{r.values.begin(), r.values.end()}, r.line});
                    return true;
                },
                problem, options);
            return seen;
        };
        GtfsProblem skippedProblem, wholeProblem;
        bool skippedOk = false, wholeOk = false;
        const std::vector<Seen> skipped = read(true, skippedProblem, skippedOk);
        const std::vector<Seen> whole = read(false, wholeProblem, wholeOk);
        EXPECT_EQ(skippedOk, wholeOk) << text.toStdString();
        EXPECT_EQ(skippedProblem.format(), wholeProblem.format()) << text.toStdString();
        if (wholeOk) {
            EXPECT_EQ(skipped, whole) << text.toStdString();
            compared += int(whole.size());
        } else {
            ++failedAlike;
        }
        if (HasFailure())
            break;
    }
    // Both outcomes were met often enough to mean something.
    EXPECT_GT(compared, 400);
    EXPECT_GT(failedAlike, 20);
}
