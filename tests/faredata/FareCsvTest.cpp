/*
 * Checks the CSV form of a route's fare table in both directions: parseFareCsv turns text into
 * stop records, and formatFareCsv turns records back into text. The tests feed literal UTF-8 text
 * to the reader and compare the result with records built by the fixtures, or send records through
 * the writer and read them again. Faulty text must produce problems that carry a line, a field and
 * a message. Times and English names are optional columns that travel in lists parallel to the
 * stops. The tests share no state, and each asserts that a parse succeeded or failed before it
 * looks at the details.
 */
#include "FareFixtures.h"

#include "faredata/FareCsv.h"

#include <gtest/gtest.h>

using namespace DataIo;
using fixtures::stop;
using fixtures::u8;

namespace {

// The bytes pass through unconverted and end at the first NUL, so a test text can hold a byte
// order mark or broken UTF-8 but no zero byte.
QByteArray utf8(const char* text) {
    return QByteArray(text);
}

} // namespace

TEST(FareCsv, ReadsStopsWithSparseColumnsQuotesAndComments) {
    // One text mixes what the reader must tolerate: a byte order mark, a comment and a blank line
    // before the header, CRLF and LF line ends, spaces round a header name, a comment between
    // records, and a last line without a line end.
    const QByteArray text = utf8("\xEF\xBB\xBF# 系統 00012\r\n"
                                 "\r\n"
                                 "StopName, TicketNo ,Fare1,Fare2,Fare150\r\n"
                                 "中央駅前,1,0,0,0\r\n"
                                 "# a comment between stops\n"
                                 "\"港町,３丁目\",2, 170 ,0,1\n"
                                 "\"say \"\"hi\"\"\",3,-1,32767,-32768\n"
                                 ",4,0,0,0\n"
                                 "\"#1のりば\",5,0,0,0");
    const FareCsvData csv = parseFareCsv(text);
    // value(0) gives a default problem when the list is empty, so building the failure message
    // cannot index out of range.
    ASSERT_TRUE(csv.ok()) << csv.problems.value(0).format(u8("t.csv")).toStdString();
    // The header names Fare1, Fare2 and Fare150 and nothing between them. The expected records
    // therefore hold 0 in the columns left out, as a stop made by the fixture does.
    const QList<StopRecord> expected = {
        stop(u8("中央駅前"), 1),
        [] {
            // The comma belongs to the name because the field is quoted, and the spaces round 170
            // are dropped. The row's last value, 1, is under Fare150 and so lands at index 149,
            // not in the third fare.
            StopRecord r = stop(u8("港町,３丁目"), 2, {170});
            r.Fares[149] = 1;
            return r;
        }(),
        [] {
            // A doubled quote inside a quoted field stands for one quote. The fares 32767 and
            // -32768 are the two ends of qint16, so both limits must be accepted.
            StopRecord r = stop(u8("say \"hi\""), 3, {-1, 32767});
            r.Fares[149] = -32768;
            return r;
        }(),
        stop({}, 4),
        stop(u8("#1のりば"), 5),
    };
    // The last record also shows that a quoted field starting with # is a name, while an unquoted
    // # at the start of a line makes it a comment.
    EXPECT_EQ(csv.stops, expected);
}

TEST(FareCsv, FormatIsReadBackToTheSameRecords) {
    // The spaces at both ends belong to this name and must survive the round trip, although the
    // reader drops spaces round a plain field such as the fare 170 in the test above.
    StopRecord codes = stop(u8(" 空白で始まる名前 "), 9, {300, 250});
    codes.Fares[59] = 2;
    codes.Fares[149] = -1;
    const QList<StopRecord> stops = {stop(u8("中央駅前"), 1),
                                     stop(u8("a,b"), 2, {170}),
                                     stop(u8("\"quoted\""), 3, {210, 170}),
                                     stop(u8("#1のりば"), 4),
                                     stop({}, 5),
                                     codes};
    const QByteArray text = formatFareCsv(stops);
    // Only columns that are nonzero in at least one record are written. Indexes 0 and 1 are used
    // by several stops, 59 and 149 only by the last one, which gives Fare1, Fare2, Fare60 and
    // Fare150.
    EXPECT_TRUE(text.startsWith("StopName,TicketNo,Fare1,Fare2,Fare60,Fare150\n"))
        << text.toStdString();
    // A stop still fills every column of the header, so its single fare is followed by three
    // zeros.
    EXPECT_TRUE(text.contains("\"a,b\",2,170,0,0,0\n"));
    EXPECT_TRUE(text.contains("\"\"\"quoted\"\"\",3,210,170,0,0\n"));
    // Without the quotes the line would start with # and be skipped as a comment on the way back,
    // losing the stop.
    EXPECT_TRUE(text.contains("\"#1のりば\",4,"));
    const FareCsvData back = parseFareCsv(text);
    ASSERT_TRUE(back.ok()) << back.problems.value(0).format(u8("t.csv")).toStdString();
    EXPECT_EQ(back.stops, stops);
    // With no stops there is no nonzero fare, so the header ends after TicketNo. Such a text is a
    // valid empty table, not a fault.
    EXPECT_EQ(formatFareCsv({}), QByteArray("StopName,TicketNo\n"));
    EXPECT_TRUE(parseFareCsv(formatFareCsv({})).ok());
}

TEST(FareCsv, ProblemsNameLineFieldAndColumn) {
    struct Case {
        const char* what;
        // A hex escape takes in every hex digit after it, so the text with \x01 before a c is
        // split into two literals. Joined, they would name a different character.
        const char* text;
        int line;
        // Counts from 1 within the line. 0 means the problem belongs to no single field, as when
        // there is no header.
        int field;
        // Empty for faults in the header itself and for a surplus field, which has no column to
        // take a name from.
        const char* fieldName;
        const char* message; // a part of the message
    } cases[] = {
        {"no header", "# only a comment\n", 1, 0, "", "no header"},
        {"wrong first header field", "Name,TicketNo\n", 1, 1, "", "StopName"},
        {"wrong second header field", "StopName,Ticket\n", 1, 2, "", "TicketNo"},
        {"fare column 0", "StopName,TicketNo,Fare0\n", 1, 3, "", "Fare0"},
        {"fare column 151", "StopName,TicketNo,Fare151\n", 1, 3, "", "Fare151"},
        {"fare column with a zero", "StopName,TicketNo,Fare01\n", 1, 3, "", "Fare01"},
        {"columns out of order", "StopName,TicketNo,Fare2,Fare1\n", 1, 4, "", "after"},
        {"column twice", "StopName,TicketNo,Fare1,Fare1\n", 1, 4, "", "after"},
        {"ticket not a number", "StopName,TicketNo,Fare1\n\na,x,1\n", 3, 2, "TicketNo", "\"x\""},
        {"ticket empty", "StopName,TicketNo,Fare1\na,,1\n", 2, 2, "TicketNo", "empty"},
        {"fare too large", "StopName,TicketNo,Fare1,Fare7\na,1,1,32768\n", 2, 4, "Fare7", "32768"},
        {"fare too small", "StopName,TicketNo,Fare1\na,1,-32769\n", 2, 3, "Fare1", "-32769"},
        {"fare with a decimal point", "StopName,TicketNo,Fare1\na,1,1.5\n", 2, 3, "Fare1", "1.5"},
        {"field missing", "StopName,TicketNo,Fare1,Fare2\na,1,5\n", 2, 4, "Fare2", "missing"},
        {"field too many", "StopName,TicketNo,Fare1\na,1,5,6\n", 2, 4, "", "too many"},
        {"quote not closed", "StopName,TicketNo\n\"abc,1\n", 2, 1, "StopName", "closing"},
        {"text after a quote", "StopName,TicketNo\n\"ab\"c,1\n", 2, 1, "StopName", "after"},
        {"stray quote", "StopName,TicketNo\nab\"c,1\n", 2, 1, "StopName", "double quote"},
        {"invalid UTF-8", "StopName,TicketNo\n\xE9\x81,1\n", 2, 1, "StopName", "UTF-8"},
        {"character without code page 932 form", "StopName,TicketNo\n港\xF0\x9F\x9A\x8F,1\n", 2, 1,
         "StopName", "code page 932"},
        {"control character", "StopName,TicketNo\na\tb,1\n", 2, 1, "StopName", "control"},
        {"departure without arrival", "StopName,TicketNo,Departure,Fare1\n", 1, 3, "",
         "\"Arrival,Departure\""},
        {"arrival without departure", "StopName,TicketNo,Arrival,Fare1\n", 1, 3, "",
         "\"Arrival,Departure\""},
        {"not a time", "StopName,TicketNo,Arrival,Departure\na,1,,8:0:00\nb,2,08:05:00,\n", 2, 4,
         "Departure", "\"8:0:00\" is not a time"},
        {"time earlier than the stop before",
         "StopName,TicketNo,Arrival,Departure,Fare1\na,1,,08:00:00,0\n# c\nb,2,07:59:00,,0\n", 4, 3,
         "Arrival", "earlier than the one before"},
        {"time without seconds", "StopName,TicketNo,Arrival,Departure\na,1,,08:00\n", 2, 4,
         "Departure", "not a time"},
        {"no arrival at the last stop",
         "StopName,TicketNo,Arrival,Departure\na,1,,08:00:00\nb,2,,\n", 3, 3, "Arrival",
         "no arrival"},
        {"fare missing after the times",
         "StopName,TicketNo,Arrival,Departure,Fare2\na,1,,08:00:00\n", 2, 5, "Fare2", "missing"},
        {"English after the ticket numbers", "StopName,TicketNo,English\n", 1, 3, "",
         "\"English\" is not a fare column"},
        {"English not followed by the ticket numbers", "StopName,English,Fare1\n", 1, 3, "",
         "after \"English\""},
        {"control character in the English name",
         "StopName,English,TicketNo\na,b\x01"
         "c,1\n",
         2, 2, "English", "control character U+0001"},
        {"ticket after the English name", "StopName,English,TicketNo\na,b,x\n", 2, 3, "TicketNo",
         "\"x\""},
        {"not a time after the English name",
         "StopName,English,TicketNo,Arrival,Departure\na,A,1,,8:0:00\n", 2, 5, "Departure",
         "not a time"},
        {"times out of order after the English name",
         "StopName,English,TicketNo,Arrival,Departure,Fare1\na,A,1,,08:00:00,0\n"
         "b,B,2,07:00:00,,0\n",
         3, 4, "Arrival", "earlier than the one before"},
        {"fare after the English name and the times",
         "StopName,English,TicketNo,Arrival,Departure,Fare3\na,A,1,,08:00:00,x\n", 2, 6, "Fare3",
         "\"x\""},
    };
    for (const Case& c : cases) {
        const FareCsvData csv = parseFareCsv(QByteArray(c.text));
        // Ends the test when a faulty text is accepted, because front() below needs a list that is
        // not empty.
        ASSERT_FALSE(csv.ok()) << c.what;
        const CsvProblem& p = csv.problems.front();
        EXPECT_EQ(p.line, c.line) << c.what;
        EXPECT_EQ(p.field, c.field) << c.what;
        EXPECT_EQ(p.fieldName, u8(c.fieldName)) << c.what;
        // Matches a part of the message, so the rest of the wording can change without touching
        // the table.
        EXPECT_TRUE(p.message.contains(u8(c.message))) << c.what << ": " << p.message.toStdString();
    }
}

TEST(FareCsv, EveryProblemIsReportedNotOnlyTheFirst) {
    const FareCsvData csv = parseFareCsv(utf8("StopName,TicketNo,Fare1,Fare2\n"
                                              "a,1,0,0\n"
                                              "b,x,0,0\n"
                                              "c,3,0\n"
                                              "d,4,0,y\n"));
    ASSERT_EQ(csv.problems.size(), 3);
    EXPECT_EQ(csv.problems[0].format(u8("r.csv")),
              u8("r.csv:3: field 2 (TicketNo): \"x\" is not a whole number"));
    // The record c,3,0 has three fields for four columns, so the problem names the column that got
    // no value, Fare2.
    EXPECT_EQ(csv.problems[1].line, 4);
    EXPECT_EQ(csv.problems[1].fieldName, u8("Fare2"));
    EXPECT_EQ(csv.problems[2].format(u8("r.csv")),
              u8("r.csv:5: field 4 (Fare2): \"y\" is not a whole number"));
}

TEST(FareCsv, AtMost301Stops) {
    QByteArray text = "StopName,TicketNo\n";
    for (int k = 1; k <= 301; ++k)
        text += "s," + QByteArray::number(k) + "\n";
    EXPECT_TRUE(parseFareCsv(text).ok());
    text += "extra,302\n";
    const FareCsvData csv = parseFareCsv(text);
    ASSERT_EQ(csv.problems.size(), 1);
    EXPECT_EQ(csv.problems[0].line, 303);
    EXPECT_TRUE(csv.problems[0].message.contains(u8("301")));
}

TEST(FareCsv, NameProblemsCoverBothForms) {
    EXPECT_TRUE(stopNameProblem(u8("丘陵ニュータウンⅡ")).isEmpty());
    EXPECT_TRUE(stopNameProblem(u8("?")).isEmpty()); // a real question mark is fine
    EXPECT_TRUE(stopNameProblem(u8("a\nb")).contains(u8("control")));
    // The character lies outside the basic plane and takes two QChars, so the message must quote
    // the whole surrogate pair and not one half.
    EXPECT_TRUE(stopNameProblem(u8("港\U0001F68F前")).contains(u8("\U0001F68F")));
    // Each of these characters takes two bytes in code page 932. 32768 of them make 65536 bytes,
    // one more than a 16-bit length can hold, while 32767 of them and one ASCII letter make
    // exactly 65535 and pass.
    EXPECT_TRUE(stopNameProblem(QString(32768, QChar(0x99C5))).contains(u8("65535")));
    EXPECT_TRUE(stopNameProblem(QString(32767, QChar(0x99C5)) + u8("a")).isEmpty());
}

TEST(FareCsv, TimesRideWithTheStopsAndComeBackFromTheFormat) {
    // The rows cover a time with spaces round it, an hour of one digit, a stop with no times at
    // all between timed ones, and an hour past 24 for service after midnight.
    const FareCsvData csv = parseFareCsv(utf8("StopName,TicketNo,Arrival,Departure,Fare1\n"
                                              "中央駅前,1,, 06:55:00 ,0\n"
                                              "本町,2,6:57:00,06:57:30,170\n"
                                              "港町,0,,,210\n"
                                              "岬町,0,25:05:00,,250\n"));
    ASSERT_TRUE(csv.ok()) << csv.problems.value(0).format(u8("t.csv")).toStdString();
    EXPECT_TRUE(csv.hasTimes);
    // Times are seconds from the start of the service day and do not wrap: 06:55:00 is 24900 and
    // 25:05:00 is 90300. An empty field becomes kNoTime, which keeps the list parallel to the
    // stops.
    const QList<TimetableStop> times{{kNoTime, 6 * 3600 + 55 * 60},
                                     {6 * 3600 + 57 * 60, 6 * 3600 + 57 * 60 + 30},
                                     {kNoTime, kNoTime},
                                     {25 * 3600 + 5 * 60, kNoTime}};
    EXPECT_EQ(csv.times, times);
    // The two time columns must not shift the fares: 170 is the fifth field of the row but still
    // the first fare of the record.
    EXPECT_EQ(csv.stops[1], stop(u8("本町"), 2, {170}));
    EXPECT_EQ(csv.stops[3].Fare(1), 250);

    const QByteArray text = formatFareCsv(csv.stops, csv.times);
    // The writer gives the time in its plain form, without the spaces that stood round it in the
    // source.
    EXPECT_TRUE(
        text.startsWith("StopName,TicketNo,Arrival,Departure,Fare1\n中央駅前,1,,06:55:00,0\n"))
        << text.toStdString();
    const FareCsvData back = parseFareCsv(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.stops, csv.stops);
    EXPECT_EQ(back.times, times);
    // Without the columns a route has no times, as before.
    EXPECT_FALSE(parseFareCsv(formatFareCsv(csv.stops)).hasTimes);
    EXPECT_TRUE(parseFareCsv(formatFareCsv(csv.stops)).times.isEmpty());
}

TEST(FareCsv, EnglishNamesRideWithTheStopsAndComeBackFromTheFormat) {
    // The English column stands between the name and the ticket number and moves every later field
    // by one. Its second value is quoted because of the comma in it, and its third is empty.
    const FareCsvData csv = parseFareCsv(utf8("StopName,English,TicketNo,Arrival,Departure,Fare1\n"
                                              "中央駅前,Chuo-eki-mae,1,,06:55:00,0\n"
                                              "本町,\"Hommachi, North\",2,06:57:00,,170\n"
                                              "港町,,0,07:00:00,,210\n"));
    ASSERT_TRUE(csv.ok()) << csv.problems.value(0).format(u8("t.csv")).toStdString();
    EXPECT_TRUE(csv.hasEnglish);
    EXPECT_TRUE(csv.hasTimes);
    // A stop without an English name keeps an empty entry, so index k means the same stop in
    // english, stops and times.
    EXPECT_EQ(csv.english, QStringList({u8("Chuo-eki-mae"), u8("Hommachi, North"), QString()}));
    EXPECT_EQ(csv.stops[1], stop(u8("本町"), 2, {170}));
    EXPECT_EQ(csv.times[1].arrival, 6 * 3600 + 57 * 60);

    // The English list is the last argument although its column is written second.
    const QByteArray text = formatFareCsv(csv.stops, csv.times, csv.english);
    EXPECT_TRUE(text.startsWith("StopName,English,TicketNo,Arrival,Departure,Fare1\n"
                                "中央駅前,Chuo-eki-mae,1,,06:55:00,0\n"
                                "本町,\"Hommachi, North\",2,"))
        << text.toStdString();
    const FareCsvData back = parseFareCsv(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.english, csv.english);
    EXPECT_EQ(back.stops, csv.stops);
    // Without the column a route has no English names, as before.
    EXPECT_FALSE(parseFareCsv(formatFareCsv(csv.stops)).hasEnglish);
    EXPECT_TRUE(parseFareCsv(formatFareCsv(csv.stops)).english.isEmpty());
}
