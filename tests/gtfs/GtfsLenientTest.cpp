// Feeds with one fault each, read leniently (what is imported, what is noted with its file and
// line) and strictly (refused at the first fault), from a folder and from a zip archive; and
// the data tool's report and exit status for them.
#include "GtfsFixtures.h"

#include "gtfs/GtfsTripMatch.h"

#include <QProcess>

#include <functional>

using namespace gtfs_test;

namespace {

// Fare(1..3) of each stop of trip T of the poles feed, as the board holds them.
using FareTable = std::vector<std::vector<int>>;

const FareTable kPolesFares = {{0, 0, 0}, {170, 0, 0}, {210, 170, 0}, {250, 210, 170}};
const FareTable kNoFares = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

FareTable faresOf(const GtfsBoard& b) {
    FareTable t;
    for (const StopRecord& s : b.stops)
        t.push_back({s.Fare(1), s.Fare(2), s.Fare(3)});
    return t;
}

QStringList namesOf(const GtfsBoard& b) {
    QStringList names;
    for (const StopRecord& s : b.stops)
        names << s.StopName;
    return names;
}

const QStringList kPolesNames{u8("中央駅前"), u8("本町"), u8("港町"), u8("岬町")};

// Replaces the line of `file` that starts with `start` by `line`.
void replaceLine(Feed& f, const char* file, const QByteArray& start, const QByteArray& line) {
    QList<QByteArray> lines = f.files[file].split('\n');
    for (QByteArray& l : lines)
        if (l.startsWith(start))
            l = line;
    f.files[file] = lines.join('\n');
}

struct LenientCase {
    const char* name;
    std::function<void(Feed&)> fault;
    // Each is part of one fault, as "file:line: message" formats it.
    std::vector<const char*> noted;
    bool strictRefuses;
    // Trip T converts leniently to these stop names and fares, with this many gaps.
    QStringList names;
    FareTable fares;
    qsizetype gaps;
    bool noFares = false; // the fare tables cannot be used at all
};

void PrintTo(const LenientCase& c, std::ostream* os) {
    *os << c.name;
}

const LenientCase kCases[] = {
    {"MisspeltFareRulesHeader",
     [](Feed& f) {
         replaceLine(f, "fare_rules.txt", "fare_id", "fare_di,rout_id,orgin_id,Destination_ID");
     },
     {"fare_rules.txt:1: the column \"fare_di\" is read as fare_id",
      "fare_rules.txt:1: the column \"rout_id\" is read as route_id",
      "fare_rules.txt:1: the column \"orgin_id\" is read as origin_id",
      "fare_rules.txt:1: the column \"Destination_ID\" is read as destination_id"},
     true,
     kPolesNames,
     kPolesFares,
     0},
    {"ParentStationNamesNoStop",
     [](Feed& f) { replaceLine(f, "stops.txt", "C,", "C,港町,C,P9"); },
     {"stops.txt:4: parent_station P9 is not a stop_id of the file; the stop is read without "
      "one"},
     true,
     kPolesNames,
     kPolesFares,
     0},
    {"NoFareRulesFile",
     [](Feed& f) { f.files.erase("fare_rules.txt"); },
     {"fare_rules.txt: the feed has no such file; every fare is a gap"},
     true,
     kPolesNames,
     kNoFares,
     6,
     true},
    {"NoFareAttributesFile",
     [](Feed& f) { f.files.erase("fare_attributes.txt"); },
     {"fare_attributes.txt: the feed has no such file; every fare is a gap",
      "fare_rules.txt: not read, since fare_attributes.txt gives no prices"},
     true,
     kPolesNames,
     kNoFares,
     6,
     true},
    {"FareRulesHeaderShorterThanItsRecords",
     [](Feed& f) { replaceLine(f, "fare_rules.txt", "fare_id", "fare_id,route_id"); },
     {"fare_rules.txt:2: 6 records have more values than the header's 2 columns (the first on "
      "this line)",
      "fare_rules.txt:2: a rule on this line cannot be read whole: no rule is used"},
     // Read strictly, the values past the header are dropped and every rule prices every
     // ride of the route: the listing and conversion go on as they always did.
     false,
     kPolesNames,
     kNoFares,
     6,
     true},
    {"ZonesAreWebAddresses",
     [](Feed& f) {
         for (const char* id : {"A", "B", "C", "D"})
             replaceLine(f, "stops.txt", QByteArray(id) + ',',
                         QByteArray(id) + ",名" + id + ",https://example.jp/zone/" + id + ',');
     },
     {"stops.txt: the zone_id of 4 stops is a web address that no rule names",
      "fare_rules.txt: rules name 4 zones that no stop has as its zone_id (A, B, C, D)"},
     false,
     {u8("名A"), u8("名B"), u8("名C"), u8("名D")},
     kNoFares,
     6},
    {"CoordinatesWithStrayBlanks",
     [](Feed& f) {
         f.files["stops.txt"] = "stop_id,stop_name,zone_id,stop_lat,stop_lon\n"
                                "A,中央駅前,A, 42.31 ,140.97\n"
                                "B,本町,B,42.32,\t140.98\n"
                                "C,港町,C,42.33,140.99\n"
                                "D,岬町,D,north,141.00\n";
     },
     {"stops.txt:2: 2 values have blanks around them (the first on this line)",
      "stops.txt:5: 1 stop has a stop_lat or stop_lon that is not degrees (on this line)"},
     false,
     kPolesNames,
     kPolesFares,
     0},
    {"MisspeltStopsColumns",
     [](Feed& f) {
         replaceLine(f, "stops.txt", "stop_id",
                     "\xEF\xBB\xBFStop_ID, stop_nmae ,zone_id,stop_colour");
     },
     {"stops.txt:1: the column \"Stop_ID\" is read as stop_id",
      "stops.txt:1: the column \"stop_nmae\" is read as stop_name",
      "stops.txt:1: the column \"stop_colour\" is not one of the file's; not read"},
     true,
     kPolesNames,
     kPolesFares,
     0},
    {"CarriageReturnsInsideAnUnquotedValue",
     [](Feed& f) { replaceLine(f, "stops.txt", "B,", "B,本\r\r町,B,"); },
     {"stops.txt:3: 2 carriage returns inside a line (the first on this line)"},
     // Read strictly, each carriage return ends a record, as before.
     false,
     kPolesNames,
     kPolesFares,
     0},
    {"RecordsLongerAndShorterThanTheHeader",
     [](Feed& f) {
         replaceLine(f, "stops.txt", "A,", "A,中央駅前,A,,extra");
         replaceLine(f, "stops.txt", "B,", "B,本町,B");
     },
     {"stops.txt:2: 1 record has more values than the header's 4 columns (on this line)",
      "stops.txt:3: 1 record has fewer values than the header's 4 columns (on this line)"},
     false,
     kPolesNames,
     kPolesFares,
     0},
    {"PriceNotANumber",
     [](Feed& f) {
         replaceLine(f, "fare_attributes.txt", "f210,", "f210,2l0,JPY,0,0");
         // A rule for any ride of any route: it must not price the rides of f210.
         f.fare("flat", 900).rule("flat", "", "", "");
     },
     {"fare_attributes.txt:3: price \"2l0\" is not a whole amount 0 or more; the record is "
      "left out"},
     true,
     kPolesNames,
     {{0, 0, 0}, {170, 0, 0}, {0, 170, 0}, {250, 0, 170}},
     2},
    {"CurrencyNotYen",
     [](Feed& f) {
         replaceLine(f, "fare_attributes.txt", "f250,", "f250,250,USD,0,0");
         f.fare("flat", 900).rule("flat", "R", "", "");
     },
     {"fare_attributes.txt:4: currency_type USD is not JPY"},
     // Read strictly the currency is not looked at, as before.
     false,
     kPolesNames,
     {{0, 0, 0}, {170, 0, 0}, {210, 170, 0}, {0, 210, 170}},
     1},
    {"RuleOfAFareNotGiven",
     [](Feed& f) {
         f.rule("f999", "R", "A", "C");
         f.fare("flat", 900).rule("flat", "", "A", "");
     },
     {"fare_rules.txt:8: fare_id f999 is not in fare_attributes.txt; the record is left out"},
     true,
     kPolesNames,
     {{0, 0, 0}, {170, 0, 0}, {0, 170, 0}, {250, 210, 170}},
     1},
    {"ZoneTheRulesNameNoStopHas",
     [](Feed& f) { f.rule("f170", "R", "X", "Y"); },
     {"fare_rules.txt: rules name 2 zones that no stop has as its zone_id (X, Y)"},
     false,
     kPolesNames,
     kPolesFares,
     0},
};

class GtfsLenient : public ::testing::TestWithParam<std::tuple<LenientCase, bool>> {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString write(const Feed& f) {
        return std::get<1>(GetParam()) ? writeZip(f, m_dir, QStringLiteral("feed.zip"), "feed")
                                       : f.write(m_dir);
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_P(GtfsLenient, ImportsWhatIsSoundAndNotesEachFault) {
    const LenientCase& c = std::get<0>(GetParam());
    Feed f = polesFeed();
    c.fault(f);
    const QString path = write(f);
    ASSERT_FALSE(path.isEmpty());

    GtfsLoadOptions lenient;
    lenient.lenient = true;
    const Loaded l = load(path, lenient);
    ASSERT_TRUE(l.ok) << l.problems.join(u'\n').toStdString();
    QStringList faults;
    for (const GtfsProblem& p : l.feed.faults)
        faults << p.format();
    for (const char* n : c.noted)
        EXPECT_EQ(faults.filter(u8(n)).size(), 1) << n << "\nin\n"
                                                  << faults.join(u'\n').toStdString();
    EXPECT_EQ(faults.size(), qsizetype(c.noted.size())) << faults.join(u'\n').toStdString();

    GtfsBoard b;
    QString error;
    ASSERT_TRUE(gtfsTripBoard(l.feed, l.feed.tripIndex.value(u8("T")), b, error))
        << error.toStdString();
    EXPECT_EQ(namesOf(b), c.names);
    EXPECT_EQ(faresOf(b), c.fares);
    EXPECT_EQ(b.gaps.size(), c.gaps);
    EXPECT_EQ(l.feed.noFares, c.noFares);
    EXPECT_EQ(b.tape.size(), 4);
    EXPECT_EQ(b.times.size(), 4);

    const Loaded strict = load(path);
    EXPECT_EQ(strict.ok, !c.strictRefuses) << strict.problems.join(u'\n').toStdString();
    EXPECT_TRUE(strict.feed.faults.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Feeds, GtfsLenient,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Zip" : "Folder");
                         });

namespace {

struct LostCase {
    const char* name;
    const char* record; // a record of trip T's third stop time
    const char* lost;   // why the trip is refused
};

void PrintTo(const LostCase& c, std::ostream* os) {
    *os << c.name;
}

const LostCase kLostCases[] = {
    {"UnknownStop", "T,08:06:00,08:06:00,Q,3,0", "stop_times.txt:4: stop_id Q is not in stops.txt"},
    {"BadTime", "T,08:06:00,8h06,C,3,0", "stop_times.txt:4: \"8h06\" is not a time HH:MM:SS"},
    {"BadSequence", "T,08:06:00,08:06:00,C,third,0",
     "stop_times.txt:4: stop_sequence \"third\" is not a whole number"},
    {"QuoteOutOfPlace", "T,08:06:00,08:06:00,\"C\"x,3,0",
     "stop_times.txt:4: a double quote out of place"},
    {"SequenceTwice", "T,08:06:00,08:06:00,C,2,0",
     "stop_times.txt:4: trip T has stop_sequence 2 twice"},
};

class GtfsLostStopTime : public GtfsTest, public ::testing::WithParamInterface<LostCase> {};

} // namespace

// A trip that loses a stop time is refused by name; the trip beside it, and every record after
// the fault, are read.
TEST_P(GtfsLostStopTime, RefusesTheTripByNameAndReadsTheRest) {
    Feed f = polesFeed();
    replaceLine(f, "stop_times.txt", "T,08:06:00", GetParam().record);
    f.files["trips.txt"] += "R,wd,U,\n";
    // U runs the stops T has left but for a faulty record: A, B, D.
    f.files["stop_times.txt"] +=
        "U,09:00:00,09:00:00,A,1,0\nU,09:05:00,09:05:00,B,2,0\nU,09:10:00,09:10:00,D,3,1\n";
    GtfsLoadOptions lenient;
    lenient.lenient = true;
    const Loaded l = gtfs_test::load(f.write(m_dir), lenient);
    ASSERT_TRUE(l.ok) << l.problems.join(u'\n').toStdString();
    const GtfsTrip& t = l.feed.trips[size_t(l.feed.tripIndex.value(u8("T")))];
    EXPECT_TRUE(t.lost.startsWith(u8(GetParam().lost))) << t.lost.toStdString();

    GtfsBoard b;
    QString error;
    EXPECT_FALSE(gtfsTripBoard(l.feed, l.feed.tripIndex.value(u8("T")), b, error));
    EXPECT_TRUE(error.startsWith(u8("trip T lost a stop time (") + u8(GetParam().lost)))
        << error.toStdString();
    ASSERT_TRUE(gtfsTripBoard(l.feed, l.feed.tripIndex.value(u8("U")), b, error))
        << error.toStdString();
    EXPECT_EQ(faresOf(b), (FareTable{{0, 0, 0}, {170, 0, 0}, {250, 210, 0}}));
    // Nor is it among the trips a live feed of U may be.
    TripMatch match;
    ASSERT_TRUE(gtfsTripMatch(l.feed, l.feed.tripIndex.value(u8("U")), match, error));
    ASSERT_EQ(match.runs.size(), 1);
    EXPECT_EQ(match.runs[0].tripId, u8("U"));
    // The listing leaves the lost trip out; its pattern would not be the trip's.
    const std::vector<GtfsPattern> patterns = gtfsPatterns(l.feed);
    ASSERT_EQ(patterns.size(), 1u);
    EXPECT_EQ(patterns[0].trips, QStringList{u8("U")});

    EXPECT_FALSE(gtfs_test::load(f.write(m_dir)).ok);
}

INSTANTIATE_TEST_SUITE_P(Records, GtfsLostStopTime, ::testing::ValuesIn(kLostCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without stops or stop times there is nothing to import: the lenient import refuses too.
TEST_F(GtfsTest, ALenientImportStillNeedsTheStopsAndTheirTimes) {
    for (const char* file : {"stops.txt", "routes.txt", "trips.txt", "stop_times.txt"}) {
        Feed f = polesFeed();
        f.files.erase(file);
        QTemporaryDir dir;
        GtfsLoadOptions lenient;
        lenient.lenient = true;
        const Loaded l = gtfs_test::load(f.write(dir), lenient);
        EXPECT_FALSE(l.ok) << file;
        EXPECT_EQ(l.problems, QStringList{u8(file) + u8(": the feed has no such file")});
    }
}

TEST(GtfsColumnMatch, TakesNamesOffByCaseBlanksOrALetterOrTwoWhenNoOtherIsAsNear) {
    const char* const known[] = {"stop_id",  "stop_name", "stop_desc", "stop_lat",
                                 "stop_lon", "zone_id",   "stop_code", "parent_station"};
    const struct {
        const char* header;
        const char* name; // null: none
        bool exact;
    } cases[] = {
        {"stop_id", "stop_id", true},
        {" STOP_ID\t", "stop_id", true},
        {"\xEF\xBB\xBFstop_id", "stop_id", true},
        {"Stop Name", "stop_name", true},
        {"zone-id", "zone_id", true},
        {"stop_nmae", "stop_name", false}, // two letters swapped
        {"parent_statoin", "parent_station", false},
        {"parentstation", "parent_station", false}, // a letter left out
        {"stop_lats", "stop_lat", false},           // one added
        {"stop_lan", nullptr, false},               // as near stop_lat as stop_lon
        {"zone", nullptr, false},                   // too short to be taken for another
        {"stop_url", nullptr, false},               // a column of its own
        {"", nullptr, false},
    };
    for (const auto& c : cases) {
        bool exact = !c.exact;
        const char* name = matchGtfsColumn(c.header, known, &exact);
        EXPECT_STREQ(name, c.name) << c.header;
        if (c.name)
            EXPECT_EQ(exact, c.exact) << c.header;
    }
}

// The CSV reader's lenient counts: each fault noted once for the file, with the first line,
// and the values as a person reads them.
TEST(GtfsLenientCsv, CountsEachKindOfFaultOncePerFile) {
    class Bytes final : public GtfsArchive {
    public:
        explicit Bytes(QByteArray b) : m_bytes(std::move(b)) {}
        bool has(const QString&) const override { return true; }
        bool read(const QString&, qint64, const std::function<bool(QByteArrayView)>& sink,
                  QString&) const override {
            // A byte at a time, so that a carriage return ends a piece.
            for (qsizetype i = 0; i < m_bytes.size(); ++i)
                if (!sink(QByteArrayView(m_bytes).sliced(i, 1)))
                    break;
            return true;
        }
        QByteArray m_bytes;
    };
    const Bytes archive("id,name\r\n"
                        "1, one \r\n"
                        "2,t\rw\ro\r\n"
                        "3,\"th\"ree,x\r\n"
                        "4,four,,\r\n"
                        "5\r\n"
                        "6 ,six\r\n");
    const GtfsColumn columns[] = {{"id", true}, {"name", true}};
    QList<GtfsProblem> notes;
    GtfsTableOptions options;
    options.lenient = true;
    options.notes = &notes;
    QStringList read;
    GtfsProblem problem;
    ASSERT_TRUE(readGtfsTable(
        archive, QStringLiteral("t.txt"), columns,
        [&](const GtfsRecord& r, GtfsProblem&) {
            read << QStringLiteral("%1:%2|%3|%4|%5")
                        .arg(r.line)
                        .arg(r.text(0), r.text(1))
                        .arg(r.damaged)
                        .arg(r.extra);
            return true;
        },
        problem, options))
        << problem.format().toStdString();
    EXPECT_EQ(read, (QStringList{u8("2:1|one|0|0"), u8("3:2|two|0|0"), u8("4:3||1|0"),
                                 u8("5:4|four|0|0"), u8("6:5||0|0"), u8("7:6|six|0|0")}));
    QStringList got;
    for (const GtfsProblem& n : notes)
        got << n.format();
    EXPECT_EQ(got,
              (QStringList{u8("t.txt:2: 2 values have blanks around them (the first on this line); "
                              "read without them"),
                           u8("t.txt:3: 2 carriage returns inside a line (the first on this line); "
                              "read as nothing"),
                           u8("t.txt:5: 1 record has more values than the header's 2 columns (on "
                              "this line); the values past them are not read"),
                           u8("t.txt:6: 1 record has fewer values than the header's 2 columns (on "
                              "this line); the missing ones are read as empty"),
                           u8("t.txt:4: 1 record has a double quote out of place (on this line); "
                              "read up to the quote and left out")}));
}

// Every file goes through the lenient reader: a reading in translations.txt with carriage
// returns inside its unquoted value is read whole and spoken, and the fault is noted.
TEST_F(GtfsTest, ATranslationWithCarriageReturnsInsideIsReadWhole) {
    Feed f = polesFeed();
    f.files["translations.txt"] = "trans_id,lang,translation\n本町,ja-Hrkt,ほん\r\rまち\n";
    GtfsLoadOptions lenient;
    lenient.lenient = true;
    const Loaded l = gtfs_test::load(f.write(m_dir), lenient);
    ASSERT_TRUE(l.ok) << l.problems.join(u'\n').toStdString();
    ASSERT_EQ(l.feed.faults.size(), 1);
    EXPECT_EQ(l.feed.faults[0].format(),
              u8("translations.txt:2: 2 carriage returns inside a line (the first on this line); "
                 "read as nothing"));
    GtfsBoard b;
    QString error;
    ASSERT_TRUE(gtfsTripBoard(l.feed, 0, b, error)) << error.toStdString();
    EXPECT_EQ(b.tape[1].Text, u8("次は、｜本町《ほんまち》です。"));
}
