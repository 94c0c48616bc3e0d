// The trip file a live feed is matched against: what the writer writes reads back the same
// (ids that need quoting, stops with and without a position), each fault of a read names its
// line and value, and the reader refuses what is not an ordinary file of a sane size.
#include "faredata/TripMatchFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace DataIo;

namespace {

// Checks the trip file's writer and reader against each other and against fixed text. The trip
// made here is the good one: tests encode it and parse it back, or change one thing in it and
// expect the writer to refuse. The reader's faults are tried on short texts that each break one
// rule. Both sides answer with a TripMatchData that holds the status and the place of the first
// fault, which tripMatchProblem() turns into a message. The last test goes through real files,
// where the kind and the size of the file matter too.
TripMatch sample() {
    TripMatch m;
    m.tripId = QStringLiteral("100310_weekday_1");
    m.routeId = QStringLiteral("R,\"east\""); // a comma and quotes: written quoted
    m.timeZone = QStringLiteral("Europe/Berlin");
    // Starts are seconds from the service day's midnight: 6 * 3600 + 55 * 60 is 06:55:00. A run
    // after midnight goes on past 24 hours, here 25:05:00, and -1 stands for a run without a time.
    m.runs = {{QStringLiteral("100310_weekday_0"), 6 * 3600 + 55 * 60},
              {QStringLiteral("100310_weekday_1"), 25 * 3600 + 5 * 60},
              {QStringLiteral("100310_unTimed"), -1}};
    // The flag tells whether the stop has a position, since 0, 0 is itself a real place. The last
    // stop has the largest sequence 32 bits can hold, and coordinates close to the negative
    // limits.
    m.stops = {{QStringLiteral("1001_01"), 1, true, 42.315012, 140.973801},
               {QString::fromUtf8("港町"), 2, false, 0, 0},
               {QStringLiteral("1003"), 4294967295u, true, -89.5, -179.25}};
    return m;
}

} // namespace

TEST(TripMatchFile, WhatIsWrittenReadsBackTheSame) {
    QByteArray bytes;
    const TripMatchData written = encodeTripMatch(sample(), bytes);
    ASSERT_TRUE(written.ok()) << tripMatchProblem(written).toStdString();
    // The route id has a comma and quotes, so the whole value is quoted and each inner quote
    // doubled. The fixed text also pins the order of the values and the CRLF, which a round trip
    // alone would not.
    EXPECT_TRUE(bytes.startsWith("Trip,100310_weekday_1,\"R,\"\"east\"\"\",Europe/Berlin\r\n"))
        << bytes.data();
    // A time of -1 is written as an empty value, not as a number.
    EXPECT_TRUE(bytes.contains("\r\nRun,100310_unTimed,\r\n")) << bytes.data();
    // The hour is not taken back to 01, which would move the run to the start of the day.
    EXPECT_TRUE(bytes.contains("\r\nRun,100310_weekday_1,25:05:00\r\n")) << bytes.data();
    // Without a position both values are left empty but their commas stay, so each Stop line has
    // the same number of values.
    EXPECT_TRUE(bytes.contains(QString::fromUtf8("\r\nStop,港町,2,,\r\n").toUtf8()));
    const TripMatchData read = parseTripMatch(bytes);
    ASSERT_TRUE(read.ok()) << tripMatchProblem(read).toStdString();
    EXPECT_EQ(read.match, sample());
    // The answer is the stop's index in the list, not its sequence; 3 is not used by any stop and
    // gives -1.
    EXPECT_EQ(read.match.stopOfSequence(4294967295u), 2);
    EXPECT_EQ(read.match.stopOfSequence(3), -1);
    // The second argument is where the search begins: 1003 at index 2 is found from 1, but 1001_01
    // at index 0 lies before it and is not. That matters for a trip that calls at one stop twice.
    EXPECT_EQ(read.match.stopOfId(QStringLiteral("1003"), 1), 2);
    EXPECT_EQ(read.match.stopOfId(QStringLiteral("1001_01"), 1), -1);
}

TEST(TripMatchFile, TheWriterRefusesWhatTheReaderWould) {
    // A refused trip must leave the caller's bytes alone, so the buffer starts with text that any
    // partial output would change.
    QByteArray out = "untouched";
    TripMatch m = sample();
    m.stops[1].stopId = QStringLiteral("a\tb");
    const TripMatchData control = encodeTripMatch(m, out);
    EXPECT_EQ(control.status, TripMatchStatus::BadId);
    // The line is the one the stop would have in the file: 1 Trip line, 3 Run lines, then the
    // second Stop line, so 6.
    EXPECT_EQ(control.line, 6);
    EXPECT_EQ(out, "untouched");
    m.stops[1].stopId = QStringLiteral("a\nb"); // would split the line
    EXPECT_FALSE(encodeTripMatch(m, out).ok());
    EXPECT_EQ(out, "untouched");

    m = sample();
    m.stops[2].sequence = 1; // not above the stop before
    const TripMatchData falling = encodeTripMatch(m, out);
    EXPECT_EQ(falling.status, TripMatchStatus::BadSequence);
    EXPECT_EQ(falling.line, 7);
    EXPECT_EQ(out, "untouched");

    m = sample();
    m.runs.clear();
    EXPECT_EQ(encodeTripMatch(m, out).status, TripMatchStatus::NoRuns);
    m = sample();
    // An id of 256 characters is too long, even though each character is allowed.
    m.tripId = QString(256, u'x');
    EXPECT_EQ(encodeTripMatch(m, out).status, TripMatchStatus::BadId);
    EXPECT_EQ(out, "untouched");
}

// A file written before the trip kept its agency's timezone is read as Japan's; one that
// names a timezone keeps it.
TEST(TripMatchFile, ATripWithoutATimezoneIsInJapansTime) {
    // Both texts share these lines, so the Trip line is the only difference between them.
    const QByteArray rest = "\nRun,T,08:00:00\nStop,A,1,,\n";
    const TripMatchData older = parseTripMatch("Trip,T,R" + rest);
    ASSERT_TRUE(older.ok()) << tripMatchProblem(older).toStdString();
    EXPECT_EQ(older.match.timeZone, QStringLiteral("Asia/Tokyo"));
    const TripMatchData named = parseTripMatch("Trip,T,R,America/New_York" + rest);
    ASSERT_TRUE(named.ok()) << tripMatchProblem(named).toStdString();
    EXPECT_EQ(named.match.timeZone, QStringLiteral("America/New_York"));
}

// The route's names ride on the Trip line after the timezone, quoted where they need it, and
// are written only where the feed gives one; files of 3 and 4 values have none.
TEST(TripMatchFile, TheRoutesNamesReadBackAndOlderFilesHaveNone) {
    TripMatch m = sample();
    m.routeShortName = QStringLiteral("310");
    m.routeLongName = QString::fromUtf8("白鳥大橋線, \"東\"回り");
    QByteArray bytes;
    // The short and long names are the fifth and sixth values; the long one is quoted by the same
    // rule as the ids.
    ASSERT_TRUE(encodeTripMatch(m, bytes).ok());
    EXPECT_TRUE(bytes.startsWith(
        QString::fromUtf8("Trip,100310_weekday_1,\"R,\"\"east\"\"\",Europe/Berlin,310,"
                          "\"白鳥大橋線, \"\"東\"\"回り\"\r\n")
            .toUtf8()))
        << bytes.data();
    const TripMatchData read = parseTripMatch(bytes);
    ASSERT_TRUE(read.ok()) << tripMatchProblem(read).toStdString();
    EXPECT_EQ(read.match, m);
    // With both names present they are joined by a space, short name first.
    EXPECT_EQ(read.match.routeName(), QString::fromUtf8("310 白鳥大橋線, \"東\"回り"));

    m.routeShortName.clear(); // the long name alone
    ASSERT_TRUE(encodeTripMatch(m, bytes).ok());
    EXPECT_EQ(parseTripMatch(bytes).match.routeName(), m.routeLongName);
    m.routeLongName.clear();
    ASSERT_TRUE(encodeTripMatch(m, bytes).ok());
    // With both names gone the line goes back to four values, the same bytes as for a trip that
    // never had names.
    EXPECT_TRUE(bytes.startsWith("Trip,100310_weekday_1,\"R,\"\"east\"\"\",Europe/Berlin\r\n"))
        << "no names, no empty values: " << bytes.data();

    const QByteArray rest = "\nRun,T,08:00:00\nStop,A,1,,\n";
    for (const QByteArray& older : {QByteArray("Trip,T,R"), QByteArray("Trip,T,R,Asia/Tokyo")}) {
        const TripMatchData d = parseTripMatch(older + rest);
        ASSERT_TRUE(d.ok()) << older.data() << ": " << tripMatchProblem(d).toStdString();
        EXPECT_TRUE(d.match.routeShortName.isEmpty() && d.match.routeLongName.isEmpty());
        EXPECT_EQ(d.match.routeName(), QString());
    }
    // An empty sixth value is accepted and means no long name, so the route's name is the short
    // one without a trailing space.
    const TripMatchData shortOnly = parseTripMatch("Trip,T,R,Asia/Tokyo,12," + rest);
    ASSERT_TRUE(shortOnly.ok()) << tripMatchProblem(shortOnly).toStdString();
    EXPECT_EQ(shortOnly.match.routeName(), QStringLiteral("12"));
}

struct FaultCase {
    const char* name;
    const char* bytes;
    TripMatchStatus status;
    qsizetype line, field;
};

// GoogleTest finds this by the argument's type and prints the case's name in failures; otherwise
// it would dump the struct's raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class TripMatchFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TripMatchFaults, TheFirstFaultIsNamedByLineAndValue) {
    const FaultCase& c = GetParam();
    // The text is taken up to its first zero byte, so a case with a zero byte inside cannot be
    // written in this table.
    const TripMatchData d = parseTripMatch(QByteArray(c.bytes));
    EXPECT_EQ(d.status, c.status) << tripMatchProblem(d).toStdString();
    EXPECT_EQ(d.line, c.line);
    EXPECT_EQ(d.field, c.field);
    // Each fault must also have words for the user, so a new status without a message fails here.
    EXPECT_FALSE(tripMatchProblem(d).isEmpty());
}

// A good file is "Trip,T,R\nRun,T,08:00:00\nStop,A,1,42.5,140.5\n"; each case breaks one rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, TripMatchFaults,
    ::testing::Values(
        FaultCase{"Empty", "", TripMatchStatus::WrongKind, 1, 1},
        FaultCase{"RunFirst", "Run,T,08:00:00\n", TripMatchStatus::WrongKind, 1, 1},
        FaultCase{"TripTwice", "Trip,T,R\nTrip,T,R\n", TripMatchStatus::WrongKind, 2, 1},
        FaultCase{"RunAfterStop", "Trip,T,R\nRun,T,08:00:00\nStop,A,1,,\nRun,U,09:00:00\n",
                  TripMatchStatus::WrongKind, 4, 1},
        FaultCase{"UnknownKind", "Trip,T,R\nBus,T,08:00:00\n", TripMatchStatus::WrongKind, 2, 1},
        FaultCase{"StopWithoutRun", "Trip,T,R\nStop,A,1,,\n", TripMatchStatus::NoRuns, 2, 0},
        FaultCase{"NoStops", "Trip,T,R\nRun,T,08:00:00\n", TripMatchStatus::NoStops, 3, 0},
        FaultCase{"ShortTrip", "Trip,T\n", TripMatchStatus::WrongCount, 1, 0},
        FaultCase{"LongStop", "Trip,T,R\nRun,T,\nStop,A,1,2,3,4\n", TripMatchStatus::WrongCount, 3,
                  0},
        FaultCase{"EmptyRoute", "Trip,T,\n", TripMatchStatus::BadId, 1, 3},
        FaultCase{"UnknownTimeZone", "Trip,T,R,Mars/Olympus\n", TripMatchStatus::BadTimeZone, 1, 4},
        FaultCase{"EmptyTimeZone", "Trip,T,R,\n", TripMatchStatus::BadTimeZone, 1, 4},
        FaultCase{"LongTrip", "Trip,T,R,Asia/Tokyo,x\n", TripMatchStatus::WrongCount, 1, 0},
        FaultCase{"TripBeyondItsNames", "Trip,T,R,Asia/Tokyo,1,A,x\n", TripMatchStatus::WrongCount,
                  1, 0},
        FaultCase{"ControlInName",
                  "Trip,T,R,Asia/Tokyo,1,A\x02"
                  "B\n",
                  TripMatchStatus::BadName, 1, 6},
        FaultCase{"ControlInId", "Trip,T,R\nRun,T\x01,\n", TripMatchStatus::BadId, 2, 2},
        FaultCase{"BadTime", "Trip,T,R\nRun,T,8:0:00\n", TripMatchStatus::BadTime, 2, 3},
        FaultCase{"SignedSequence", "Trip,T,R\nRun,T,\nStop,A,+1,,\n", TripMatchStatus::BadSequence,
                  3, 3},
        FaultCase{"SequenceBeyond32Bits", "Trip,T,R\nRun,T,\nStop,A,4294967296,,\n",
                  TripMatchStatus::BadSequence, 3, 3},
        FaultCase{"SequenceNotRising", "Trip,T,R\nRun,T,\nStop,A,5,,\nStop,B,5,,\n",
                  TripMatchStatus::BadSequence, 4, 3},
        FaultCase{"LatitudeBeyond90", "Trip,T,R\nRun,T,\nStop,A,1,90.5,140\n",
                  TripMatchStatus::BadPosition, 3, 4},
        FaultCase{"NotANumber", "Trip,T,R\nRun,T,\nStop,A,1,nan,140\n",
                  TripMatchStatus::BadPosition, 3, 4},
        FaultCase{"OnlyLatitude", "Trip,T,R\nRun,T,\nStop,A,1,42.5,\n",
                  TripMatchStatus::BadPosition, 3, 5},
        FaultCase{"StrayQuote", "Trip,T\"x,R\n", TripMatchStatus::BadQuoting, 1, 2},
        FaultCase{"NotUtf8", "Trip,T\xff,R\n", TripMatchStatus::NotUtf8, 1, 0}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST(TripMatchFile, MoreStopsThanTheBoardHoldsAreRefused) {
    // The stops get distinct ids and rising sequences, so nothing but their number can be at
    // fault.
    QByteArray bytes = "Trip,T,R\nRun,T,\n";
    for (int k = 1; k <= 302; ++k)
        bytes += "Stop,S" + QByteArray::number(k) + ',' + QByteArray::number(k) + ",,\n";
    const TripMatchData d = parseTripMatch(bytes);
    EXPECT_EQ(d.status, TripMatchStatus::TooManyStops);
    EXPECT_EQ(d.line, 2 + 302);
    // Cuts off exactly the last line by its length, which leaves 301 stops, the most that are
    // accepted. If the form of the lines above changes, this text has to change with it.
    bytes.chop(QByteArray("Stop,S302,302,,\n").size());
    EXPECT_TRUE(parseTripMatch(bytes).ok());
}

TEST(TripMatchFile, TheReaderRefusesAFifoAFolderAndAHugeFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath("12tr.csv");
    // Nothing ever opens the other end of this FIFO, so a reader that opened it in the usual way
    // would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(readTripMatchFile(fifo).status, TripMatchStatus::Missing); // never blocks
    // A folder and a path that does not exist get the same status as the FIFO: to the caller there
    // is no trip file in each case.
    EXPECT_EQ(readTripMatchFile(dir.path()).status, TripMatchStatus::Missing);
    EXPECT_EQ(readTripMatchFile(dir.filePath("none")).status, TripMatchStatus::Missing);

    const QString huge = dir.filePath("13tr.csv");
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Growing the file by resize gives it a size one byte above the limit without building that
    // much content in memory. Its content is no valid trip either, so the status shows that the
    // size is judged first.
    ASSERT_TRUE(f.resize(kMaxTripMatchBytes + 1));
    f.close();
    const TripMatchData d = readTripMatchFile(huge);
    EXPECT_EQ(d.status, TripMatchStatus::TooLarge);
    EXPECT_FALSE(tripMatchProblem(d).isEmpty());

    const QString good = dir.filePath("14tr.csv");
    QByteArray bytes;
    ASSERT_TRUE(encodeTripMatch(sample(), bytes).ok());
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // The count is compared so that a short write is not mistaken for a fault of the reader.
    ASSERT_EQ(g.write(bytes), bytes.size());
    g.close();
    const TripMatchData read = readTripMatchFile(good);
    ASSERT_TRUE(read.ok()) << tripMatchProblem(read).toStdString();
    EXPECT_EQ(read.match, sample());
    // The trip file's name comes from the fare file's: 14.hy3 gives 14tr.csv in the same folder.
    EXPECT_EQ(tripMatchPathFor(dir.filePath("14.hy3")), good);
}
