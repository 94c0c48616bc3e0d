// English names of a feed's stops: translations.txt in both of its forms, the stops that have
// an English name, only a reading, or neither, and the data tool's English file and counts.
#include "GtfsFixtures.h"

#include "faredata/EnglishFile.h"

#include <QProcess>

#include <map>
#include <ostream>
#include <vector>

using namespace gtfs_test;

namespace {

using Source = GtfsEnglishSource;

// One row of the table below. The position in `expected` is the stop's index in the loaded feed,
// so the four entries follow the order in which polesFeed() adds stops A to D, also where
// `renamed` gives a stop another name.
struct EnglishCase {
    // Also becomes the suffix of the generated test's name, so it must be unique in the table and
    // hold only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    QByteArray translations; // translations.txt; none when empty
    // What the name reader (the speech's, in the tool) reads; other names it cannot read.
    std::map<QString, QString> heard;
    // The English name and where it came from, for 中央駅前, 本町, 港町, 岬町.
    std::vector<std::pair<QString, Source>> expected;
    // Stops renamed in stops.txt (from, to).
    std::vector<std::pair<QByteArray, QByteArray>> renamed = {};
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const EnglishCase& c, std::ostream* os) {
    *os << c.name;
}

class GtfsEnglish : public ::testing::TestWithParam<EnglishCase> {};

} // namespace

// Each case writes its own feed to a temporary folder, loads it, and asks for every stop's English
// name with a reader that knows only the names in `heard`. Text and source are compared
// separately, so a right name from the wrong source still fails.
TEST_P(GtfsEnglish, EachStopTakesTheFeedsNameElseARomanisedReading) {
    const EnglishCase& c = GetParam();
    QTemporaryDir dir;
    Feed feed = polesFeed();
    // Assigning through the map would create the key even for empty bytes, and Feed::write would
    // then write an empty translations.txt. The check keeps the file absent.
    if (!c.translations.isEmpty())
        feed.files["translations.txt"] = c.translations;
    // The replacement works on the raw bytes of the whole file, one pair after another, so a later
    // pair sees the result of the earlier ones. Stop and zone ids are plain letters and stay as
    // they are, which keeps fares and stop times matching.
    for (const auto& [from, to] : c.renamed)
        feed.files["stops.txt"].replace(from, to);
    const Loaded l = load(feed.write(dir));
    ASSERT_TRUE(l.ok) << l.problems.join(u'\n').toStdString();
    // The lookup is by exact text. In the case with Latin letters `heard` has 前 but not NHK前, so
    // NHK-mae can only come about if the reader is asked for the part after the letters.
    const GtfsNameReader read = [&](const QString& name) {
        const auto it = c.heard.find(name);
        return it == c.heard.end() ? QString() : it->second;
    };
    // The loop indexes the stops by position, so a different count has to end the test here.
    ASSERT_EQ(l.feed.stops.size(), c.expected.size());
    for (size_t k = 0; k < c.expected.size(); ++k) {
        const GtfsEnglishName got = gtfsEnglishName(l.feed, int(k), read);
        EXPECT_EQ(got.text, c.expected[k].first) << "stop " << k + 1;
        EXPECT_EQ(got.source, c.expected[k].second) << "stop " << k + 1;
    }
}

// Some rows are there to be passed over. In the second case 本町 has only a stop_desc row, so stop B
// ends with no name; in the third, B has both Honmachi by value and Hommachi Terminal by id, and
// the id's row is expected. In the last, a tab becomes a space and 300 letters are cut to 255.
INSTANTIATE_TEST_SUITE_P(
    Feeds, GtfsEnglish,
    ::testing::Values(
        EnglishCase{"OlderFormByJapaneseText",
                    "trans_id,lang,translation\n"
                    "中央駅前,en,Central Station\n"
                    "本町,ja-Hrkt,ほんまち\n"
                    "岬町,EN,Cape Misaki\n"
                    "港町,ja,港町\n",
                    {},
                    {{u8("Central Station"), Source::Feed},
                     {u8("Hommachi"), Source::Romanised},
                     {QString(), Source::None},
                     {u8("Cape Misaki"), Source::Feed}}},
        EnglishCase{"GtfsFormByStopIdAndByValue",
                    "table_name,field_name,language,translation,record_id,record_sub_id,"
                    "field_value\n"
                    "stops,stop_name,en,Chuo Station,A,,\n"
                    "stops,stop_name,ja-Hrkt,みなとまち,C,,\n"
                    "stops,stop_name,en-US,Misaki-cho,,,岬町\n"
                    "stops,stop_desc,en,Main street,B,,\n"
                    "routes,route_long_name,en,Harbour Line,R,,\n",
                    {},
                    {{u8("Chuo Station"), Source::Feed},
                     {QString(), Source::None},
                     {u8("Minatomachi"), Source::Romanised},
                     {u8("Misaki-cho"), Source::Feed}}},
        EnglishCase{"AStopIdWinsOverItsName",
                    "table_name,field_name,language,translation,record_id,field_value\n"
                    "stops,stop_name,en,Honmachi,,本町\n"
                    "stops,stop_name,en,Hommachi Terminal,B,\n"
                    "stops,stop_name,ja-Hrkt,ちゅうおうえきまえ,A,\n"
                    "stops,stop_name,ja-Hrkt,ちゅうおう,,中央駅前\n",
                    {},
                    {{u8("Chuo-eki-mae"), Source::Romanised},
                     {u8("Hommachi Terminal"), Source::Feed},
                     {QString(), Source::None},
                     {QString(), Source::None}}},
        EnglishCase{"WithoutTranslationsTheReaderIsAsked",
                    {},
                    {{u8("中央駅前"), u8("チューオーエキマエ")}, {u8("岬町"), u8("ミサキチョー")}},
                    {{u8("Chuo-eki-mae"), Source::Romanised},
                     {QString(), Source::None},
                     {QString(), Source::None},
                     {u8("Misaki-cho"), Source::Romanised}}},
        EnglishCase{"AReadingThatDoesNotRomaniseFallsToTheReader",
                    "trans_id,lang,translation\n"
                    "本町,ja-Hrkt,ﾎﾝﾏﾁ\n", // half-width kana: not romanised
                    {{u8("本町"), u8("ホンマチ")}},
                    {{QString(), Source::None},
                     {u8("Hommachi"), Source::Romanised},
                     {QString(), Source::None},
                     {QString(), Source::None}}},
        EnglishCase{"LatinLettersAreKeptAndTheRestRead",
                    "trans_id,lang,translation\n"
                    "ＪＲ本町,ja-Hrkt,じぇいあーるほんまち\n" // spelt out: the rest is read
                    "JR岬町,ja-Hrkt,JRみさきちょう\n",
                    {{u8("本町"), u8("ホンマチ")}, {u8("前"), u8("マエ")}},
                    {{QString(), Source::None},
                     {u8("JR Hommachi"), Source::Romanised},
                     {u8("NHK-mae"), Source::Romanised},
                     {u8("JR Misaki-cho"), Source::Romanised}},
                    {{"本町", "ＪＲ本町"}, {"港町", "NHK前"}, {"岬町", "JR岬町"}}},
        EnglishCase{"ATranslationIsMadeFitForTheEnglishFile",
                    "trans_id,lang,translation\n"
                    "中央駅前,en,\"Central\tStation\"\n"
                    "本町,en," +
                        QByteArray(300, 'x') + "\n",
                    {},
                    {{u8("Central Station"), Source::Feed},
                     {QString(255, u'x'), Source::Feed},
                     {QString(), Source::None},
                     {QString(), Source::None}}}),
    [](const ::testing::TestParamInfo<EnglishCase>& info) { return info.param.name; });

namespace {

// A status of -1 stands for a run without a usable exit code: not started, not finished in time,
// or crashed.
struct ToolRun {
    int status = -1;
    QString out, err;
};

ToolRun runTool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(FAREDATA_TOOL), args);
    ToolRun r;
    // False after 60 seconds, and also when the program could not be started. The early return
    // leaves status at -1 and both texts empty, so the caller's check of the status fails.
    if (!p.waitForFinished(60000))
        return r;
    // The exit code means something only after a normal exit, so a crash is reported as -1.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

// The listing counts the feed's English names; an import writes them beside the route's other
// files, in the trip's order, and says how many came from where. The stop named ■ has no
// reading the speech could give.
TEST(GtfsEnglishImport, TheListingCountsAndTheImportWritesTheEnglishFile) {
    // Separate folders keep the import's output apart from the feed's own files.
    QTemporaryDir feedDir, outDir;
    Feed feed = polesFeed();
    // Only stops.txt changes, and ■ gets no translation below. That gives the counts: 中央駅前 from
    // the feed, 本町 and 岬町 romanised from their readings, ■ without a name, 1 + 2 + 1 = 4.
    feed.files["stops.txt"].replace("港町", "■");
    feed.files["translations.txt"] = "trans_id,lang,translation\n"
                                     "中央駅前,en,Central Station\n"
                                     "本町,ja-Hrkt,ほんまち\n"
                                     "岬町,ja-Hrkt,みさきちょう\n";
    const QString path = feed.write(feedDir);

    const ToolRun listing = runTool({"gtfs", path});
    ASSERT_EQ(listing.status, 0) << listing.err.toStdString();
    EXPECT_TRUE(listing.out.contains(
        u8("English names of the 4 stops: 1 from the feed, 2 romanised, 1 without one\n")))
        << listing.out.toStdString();

    const ToolRun import = runTool({"gtfs", path, "--trip", "T", "--out", outDir.path()});
    ASSERT_EQ(import.status, 0) << import.err.toStdString();
    // The 12 is route R's route_short_name in the fixture's routes.txt.
    const QString english = outDir.filePath("12en.csv");
    EXPECT_TRUE(import.out.contains(english + u8(": English names of 4 stops: 1 from the feed, "
                                                 "2 romanised, 1 without one; the greeting in "
                                                 "English\n")))
        << import.out.toStdString();
    // Reading the file back checks its content and not only the message. The stop without a name
    // must keep its place as an empty entry, or the names after it would move to the wrong stops.
    const EnglishData read = readEnglishFile(english);
    ASSERT_TRUE(read.ok()) << englishProblem(read).toStdString();
    EXPECT_EQ(read.english.names,
              QStringList({u8("Central Station"), u8("Hommachi"), QString(), u8("Misaki-cho")}));
    // The trip's head sign is its last stop: the greeting names it in English.
    EXPECT_EQ(read.english.lines,
              (QList<EnglishLine>{{1, u8("Thank you for riding. This bus goes to Misaki-cho.")}}));
}

// The greeting's head sign and via stop in English: a stop's English name where a stop of the
// trip bears the name, else the feed's translation of the text; without either, no greeting.
TEST(GtfsEnglishGreeting, NamesTheHeadSignAndTheViaStop) {
    QTemporaryDir dir;
    Feed feed = polesFeed();
    feed.files["routes_jp.txt"] = "route_id,via_stop\nR,港町経由\n";
    // This replaces the fixture's whole file, so the header is repeated. Only T has rows in
    // stop_times.txt; U and V have no stops that could bear their head signs.
    feed.files["trips.txt"] = "route_id,service_id,trip_id,trip_headsign\nR,wd,T,岬町行き\n"
                              "R,wd,U,岬温泉行\nR,wd,V,謎の森行き\n";
    feed.files["translations.txt"] = "trans_id,lang,translation\n"
                                     "岬温泉,en,Misaki Hot Spring\n";
    const Loaded l = load(feed.write(dir));
    ASSERT_TRUE(l.ok) << l.problems.join(u'\n').toStdString();
    // In the order of trip T's stops, one name for each.
    const QStringList names = {u8("Chuo-eki-mae"), u8("Hommachi"), u8("Minatomachi"),
                               u8("Misaki-cho")};
    // Without 行き the head sign is 岬町, T's fourth stop, and without 経由 the via text is 港町, its
    // third; their names come from the same places in `names`.
    EXPECT_EQ(gtfsEnglishGreeting(l.feed, l.feed.tripIndex.value(u8("T")), names),
              u8("Thank you for riding. This bus goes to Misaki-cho, via Minatomachi."));
    // 岬温泉 is no stop, so its name comes from translations.txt. The route's via stop 港町 has no
    // English here, neither from a stop of U nor from a translation, and the sentence simply
    // leaves it out.
    EXPECT_EQ(gtfsEnglishGreeting(l.feed, l.feed.tripIndex.value(u8("U")), {}),
              u8("Thank you for riding. This bus goes to Misaki Hot Spring."));
    // 謎の森 is neither a stop of the trip nor translated. Unlike a missing via stop, a missing head
    // sign empties the whole greeting.
    EXPECT_TRUE(gtfsEnglishGreeting(l.feed, l.feed.tripIndex.value(u8("V")), names).isEmpty());
}
