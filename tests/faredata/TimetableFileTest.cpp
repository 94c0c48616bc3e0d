// The timetable file: what parseTimetable makes of each kind of file, the rules on the times
// that reader and writer share, that encodeTimetable writes what it reads back, and that the
// file is looked at before it is opened.
#include "faredata/TimetableFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace DataIo;

namespace {

// Seconds from the start of the service day. Hours are not wrapped at 24: hms(25, 30, 0) is 91800
// and sorts after hms(23, 59, 0), 86340, which the rule against a time earlier than the one before
// depends on.
constexpr int hms(int h, int m, int s) {
    return h * 3600 + m * 60 + s;
}

} // namespace

TEST(TimetableFile, ParseTable) {
    struct Case {
        const char* what;
        QByteArray bytes;
        TimetableStatus status;
        qsizetype line = 0;
        qsizetype field = 0;
        QList<TimetableStop> stops = {}; // for Ok
        const char* problem = "";        // what timetableProblem says, for a fault
    } cases[] = {
        {"CR LF lines, times not given between",
         "Arrival,Departure\r\n,06:55:00\r\n06:57:00,06:57:30\r\n,\r\n07:05:00,\r\n",
         TimetableStatus::Ok,
         0,
         0,
         {{kNoTime, hms(6, 55, 0)},
          {hms(6, 57, 0), hms(6, 57, 30)},
          {kNoTime, kNoTime},
          {hms(7, 5, 0), kNoTime}}},
        {"bare LF, no final line end, byte order mark, one-digit hours",
         "\xEF\xBB\xBF"
         "Arrival,Departure\n8:00:00,8:00:00\n8:10:00,8:10:00",
         TimetableStatus::Ok,
         0,
         0,
         {{hms(8, 0, 0), hms(8, 0, 0)}, {hms(8, 10, 0), hms(8, 10, 0)}}},
        {"hours past midnight of the service day",
         "Arrival,Departure\n23:58:00,23:59:00\n24:05:00,24:06:00\n25:30:00,\n",
         TimetableStatus::Ok,
         0,
         0,
         {{hms(23, 58, 0), hms(23, 59, 0)}, {hms(24, 5, 0), hms(24, 6, 0)}, {hms(25, 30, 0), -1}}},
        {"empty file", "", TimetableStatus::BadHeader, 1, 0, {}, "line 1: the header must be"},
        {"other header", "arrival,departure\n,08:00:00\n08:05:00,\n", TimetableStatus::BadHeader,
         1},
        {"header only", "Arrival,Departure\r\n", TimetableStatus::BadTimes, 0, 0, {}, "no stops"},
        {"three values",
         "Arrival,Departure\n,08:00:00\n08:05:00,08:06:00,x\n",
         TimetableStatus::WrongValueCount,
         3,
         0,
         {},
         "line 3: 3 values, not 2"},
        {"blank line between stops", "Arrival,Departure\n,08:00:00\n\n08:05:00,\n",
         TimetableStatus::WrongValueCount, 3},
        {"minutes out of range",
         "Arrival,Departure\n,08:60:00\n08:05:00,\n",
         TimetableStatus::BadTime,
         2,
         2,
         {},
         "line 2, value 2 (Departure): not a time HH:MM:SS"},
        {"hours of three digits", "Arrival,Departure\n,100:00:00\n", TimetableStatus::BadTime, 2,
         2},
        {"spaces around a time", "Arrival,Departure\n,08:00:00\n 08:05:00,\n",
         TimetableStatus::BadTime, 3, 1},
        {"a sign", "Arrival,Departure\n,+8:00:00\n08:05:00,\n", TimetableStatus::BadTime, 2, 2},
        {"minutes of one digit", "Arrival,Departure\n,08:0:00\n", TimetableStatus::BadTime, 2, 2},
        {"quoted", "Arrival,Departure\n,\"08:00:00\"\n", TimetableStatus::BadTime, 2, 2},
        {"departs before it arrives",
         "Arrival,Departure\n,08:00:00\n08:05:00,08:04:59\n08:10:00,\n",
         TimetableStatus::BadTimes,
         3,
         2,
         {},
         "line 3, value 2 (Departure): the time is earlier than the one before it"},
        {"earlier than a stop before, across a stop without times",
         "Arrival,Departure\n,08:00:00\n,\n07:59:00,\n", TimetableStatus::BadTimes, 4, 1},
        {"first stop without departure",
         "Arrival,Departure\n08:00:00,\n08:05:00,\n",
         TimetableStatus::BadTimes,
         2,
         2,
         {},
         "the first stop has no departure time"},
        {"last stop without arrival",
         "Arrival,Departure\n,08:00:00\n,08:05:00\n",
         TimetableStatus::BadTimes,
         3,
         1,
         {},
         "the last stop has no arrival time"},
    };
    for (const Case& c : cases) {
        // The rows share the assertions below, so a failure has to carry the row's description to
        // be traced back.
        SCOPED_TRACE(c.what);
        const TimetableData d = parseTimetable(c.bytes);
        // Status and position are checked for accepted files too; for those, line and field must
        // both stay 0.
        EXPECT_EQ(d.status, c.status);
        EXPECT_EQ(d.line, c.line);
        EXPECT_EQ(d.field, c.field);
        // An accepted file is judged by its stops. For a refused one the message counts, and what
        // is left in stops is not laid down here.
        if (c.status == TimetableStatus::Ok)
            EXPECT_EQ(d.stops, c.stops);
        else
            EXPECT_TRUE(timetableProblem(d).contains(QString::fromUtf8(c.problem)))
                << timetableProblem(d).toStdString();
    }
}

// Builds one stop more than kRowCount, valid in all other respects. Arrival equals departure and
// the times rise by one second a row, so the order rule and the first and last stop rules hold.
// Row 61 is 08:00:01 plus 60 seconds, 08:01:01.
TEST(TimetableFile, MoreThanTheFareDataHoldsIsRefused) {
    QByteArray bytes = "Arrival,Departure\n";
    for (int k = 0; k < kRowCount + 1; ++k)
        bytes += formatTimetableTime(hms(8, 0, k % 60) + k / 60 * 60).toLatin1() + ',' +
                 formatTimetableTime(hms(8, 0, k % 60) + k / 60 * 60).toLatin1() + '\n';
    const TimetableData d = parseTimetable(bytes);
    EXPECT_EQ(d.status, TimetableStatus::BadTimes);
    // BadTimes covers several faults; times.fault tells which rule was broken.
    EXPECT_EQ(d.times.fault, TimesFault::TooManyStops);
    // Cuts off the last row with its line end. The search starts at size - 2 to step over the
    // final line feed and finds the one that ends the row before. In "a\nbc\n", size 5, it finds
    // index 1 and chops 3 bytes, which leaves "a\n".
    bytes.chop(bytes.size() - bytes.lastIndexOf('\n', bytes.size() - 2) - 1);
    EXPECT_TRUE(parseTimetable(bytes).ok())
        << timetableProblem(parseTimetable(bytes)).toStdString();
    // Exactly kRowCount stops still fit, so the limit itself is inclusive.
    EXPECT_EQ(parseTimetable(bytes).stops.size(), kRowCount);
}

TEST(TimetableFile, WritesWhatItReadsBackAndRefusesWhatItWouldNot) {
    // Covers the forms a stop can take: departure only, both times, none, equal times past
    // midnight, and arrival only. 99:59:59 is the largest time accepted, because hours have at
    // most two digits.
    const QList<TimetableStop> stops{{kNoTime, hms(6, 55, 0)},
                                     {hms(6, 57, 0), hms(6, 57, 30)},
                                     {kNoTime, kNoTime},
                                     {hms(25, 5, 9), hms(25, 5, 9)},
                                     {hms(99, 59, 59), kNoTime}};
    QByteArray bytes;
    ASSERT_TRUE(encodeTimetable(stops, bytes).ok());
    // The writer's fixed form is CR LF line ends and two-digit hours; a stop without times becomes
    // a lone comma. The reader is more lenient, so only this direction can be compared byte for
    // byte.
    EXPECT_EQ(bytes, QByteArray("Arrival,Departure\r\n,06:55:00\r\n06:57:00,06:57:30\r\n,\r\n"
                                "25:05:09,25:05:09\r\n99:59:59,\r\n"));
    const TimetableData d = parseTimetable(bytes);
    ASSERT_TRUE(d.ok()) << timetableProblem(d).toStdString();
    EXPECT_EQ(d.stops, stops);

    // stop counts from 1 here, unlike the line of a parsed file, which is one higher because of
    // the header. 100 * 3600 is one second past 99:59:59. In the last row the first stop has an
    // arrival but no departure, hence stop 1, field 2.
    struct Refused {
        QList<TimetableStop> stops;
        TimesFault fault;
        int stop, field;
    } refused[] = {
        {{}, TimesFault::NoStops, 0, 0},
        {{{kNoTime, 100 * 3600}, {100 * 3600, kNoTime}}, TimesFault::OutOfRange, 1, 2},
        {{{kNoTime, 60}, {30, kNoTime}}, TimesFault::EarlierThanBefore, 2, 1},
        {{{60, kNoTime}, {90, kNoTime}}, TimesFault::NoFirstDeparture, 1, 2},
    };
    for (const Refused& r : refused) {
        // A marker text in the output buffer shows that a refused list leaves the caller's bytes
        // untouched.
        QByteArray out = "kept";
        const TimesCheck c = encodeTimetable(r.stops, out);
        EXPECT_EQ(c.fault, r.fault);
        EXPECT_EQ(c.stop, r.stop);
        EXPECT_EQ(c.field, r.field);
        EXPECT_EQ(out, QByteArray("kept"));
    }
}

TEST(TimetableFile, IsLookedAtBeforeItIsOpened) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("12tt.csv"));
    // Nothing has been created at the path yet.
    EXPECT_EQ(readTimetableFile(path).status, TimetableStatus::Missing);

    // A FIFO would block the open until a writer came.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // The path exists now but is no ordinary file. The status is the same as for an absent file,
    // so systemError is what tells the two apart.
    const TimetableData fifo = readTimetableFile(path);
    EXPECT_EQ(fifo.status, TimetableStatus::Missing);
    EXPECT_EQ(fifo.systemError, QStringLiteral("not an ordinary file"));
    // The FIFO has to go first: opening the same path for writing below would otherwise open the
    // FIFO and not create a file.
    QFile::remove(path);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Arrival,Departure\n,08:00:00\n08:05:00,\n");
    f.close();
    EXPECT_TRUE(readTimetableFile(path).ok());
    // The valid file has 38 bytes, so appending kMaxTimetableBytes more puts it 38 bytes over the
    // limit.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray(kMaxTimetableBytes, '\n'));
    f.close();
    EXPECT_EQ(readTimetableFile(path).status, TimetableStatus::TooLarge);
}

// The .hy3 ending is dropped whatever its case and tt.csv is put directly after the stem. The
// directory stays, and a name without that ending is kept whole.
TEST(TimetableFile, GoesBesideItsFareDataFile) {
    EXPECT_EQ(timetablePathFor(QStringLiteral("data/12.hy3")), QStringLiteral("data/12tt.csv"));
    EXPECT_EQ(timetablePathFor(QStringLiteral("12.HY3")), QStringLiteral("12tt.csv"));
    EXPECT_EQ(timetablePathFor(QStringLiteral("out/route")), QStringLiteral("out/routett.csv"));
}
