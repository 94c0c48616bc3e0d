// The sample routes of data/: their sources, the files the build makes of them, and whether
// they behave like real fare tables and announcement files.
#include "faredata/EnglishFile.h"
#include "faredata/FareCsv.h"
#include "faredata/Hy3File.h"
#include "faredata/RouteEntry.h"
#include "faredata/TapeFile.h"
#include "faredata/TimetableFile.h"
#include "reslib/Cp932.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace DataIo;

namespace {

// Written without leading zeros, as in the file names. The driver's five-digit form, such as
// 00007, is tested separately.
const QStringList kRoutes = {QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("13"),
                             QStringLiteral("305"), QStringLiteral("1150")};

// A file that cannot be opened gives the same empty array as an empty file, so callers have to
// check for emptiness or compare with content that is not empty.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The macro is joined to the next literal at compile time, so the build must define it as a quoted
// string.
QString sourcePath(const QString& route) {
    return QStringLiteral(FAREDATA_SAMPLES "/routes/") + route + QStringLiteral(".csv");
}

QString builtDir() {
    return QStringLiteral(FAREDATA_BUILT);
}

// Uses EXPECT because ASSERT returns without a value and does not compile in a function that
// returns one. After a fault the test is marked as failed but still goes on with whatever stops
// were read.
QList<StopRecord> sourceStops(const QString& route) {
    const FareCsvData csv = parseFareCsv(readFile(sourcePath(route)));
    EXPECT_TRUE(csv.ok()) << route.toStdString() << ": "
                          << csv.problems.value(0).format(sourcePath(route)).toStdString();
    return csv.stops;
}

// Gives the source as the writer would print it. The empty piece that split leaves after the final
// line end is dropped with the blank lines, and each kept line gets its line end back. A stop name
// starting with # is quoted in the source, so it is not taken for a comment.
QByteArray withoutComments(const QByteArray& text) {
    QByteArray out;
    for (const QByteArray& line : text.split('\n'))
        if (!line.startsWith('#') && !line.isEmpty())
            out += line + '\n';
    return out;
}

} // namespace

TEST(SampleRoutes, CsvToBinaryToCsvGivesTheSameText) {
    for (const QString& route : kRoutes) {
        const QByteArray text = readFile(sourcePath(route));
        ASSERT_FALSE(text.isEmpty()) << route.toStdString();
        const QList<StopRecord> stops = sourceStops(route);
        QByteArray binary;
        ASSERT_TRUE(encodeHy3(stops, binary).ok()) << route.toStdString();
        const Hy3Data back = parseHy3(binary);
        ASSERT_TRUE(back.ok()) << route.toStdString();
        // Records whose names could not be decoded are listed apart from the status, so ok() alone
        // does not cover them.
        EXPECT_TRUE(back.badNameRecords.isEmpty()) << route.toStdString();
        EXPECT_EQ(back.stops, stops) << route.toStdString();
        // A route that carries its times gets them back beside the fare data.
        const FareCsvData csv = parseFareCsv(text);
        // Compares the exact text, so a source must keep to the writer's own form: no spaces round
        // fields, LF line ends and no fare column that is zero for every stop.
        EXPECT_EQ(formatFareCsv(back.stops, csv.times, csv.english), withoutComments(text))
            << route.toStdString();
    }
}

TEST(SampleRoutes, BuiltFareFilesAreTheSources) {
    for (const QString& route : kRoutes) {
        QByteArray expected;
        ASSERT_TRUE(encodeHy3(sourceStops(route), expected).ok());
        // A file that was not built reads as empty and fails here too, since even a table without
        // stops starts with a two-byte count.
        EXPECT_EQ(readFile(builtDir() + QLatin1Char('/') + route + QStringLiteral(".hy3")),
                  expected)
            << route.toStdString();
    }
}

TEST(SampleRoutes, RoutesKeyedWithLeadingZerosLoad) {
    // Each row gives the route as keyed, a section to start from and the route's number of stops.
    // For 00305 and 00013 the section shows both ends of the range, 37 of 38 stops and 1.
    struct Case {
        const char* keyed;
        qint16 section;
        qint16 stops;
    } cases[] = {
        {"00007", 1, 12}, {"00012", 5, 24}, {"00013", 1, 19}, {"00305", 37, 38}, {"01150", 55, 60}};
    for (const Case& c : cases) {
        RouteState state;
        const RouteLoadResult r =
            loadRoute(state, builtDir(), QString::fromLatin1(c.keyed), c.section);
        ASSERT_TRUE(r.ok()) << c.keyed << ": " << r.message().toStdString();
        EXPECT_EQ(state.StopCount, c.stops) << c.keyed;
        // Loading places the bus one stop before the section: section 5 of route 12 gives 4, and
        // section 1 gives 0.
        EXPECT_EQ(state.CurrentStop, c.section - 1) << c.keyed;
        // Rows count from 1, so the row numbered by the stop count is the last stop and must be
        // filled.
        EXPECT_FALSE(state.FareTable.row(c.stops).StopName.isEmpty()) << c.keyed;
        // The last stop cannot be a starting section: route 305 has 38 stops and accepts 37 but
        // refuses 38.
        EXPECT_EQ(loadRoute(state, builtDir(), QString::fromLatin1(c.keyed), c.stops).refusal,
                  ResetRefusal::SectionBeyondStops)
            << c.keyed;
    }
}

TEST(SampleRoutes, FaresRiseAlongTheRouteByTicketNumber) {
    for (const QString& route : kRoutes) {
        const QList<StopRecord> stops = sourceStops(route);
        const int n = int(stops.size());
        ASSERT_GE(n, 10) << route.toStdString();
        ASSERT_LE(n, 60) << route.toStdString();
        // A through route starts with the tickets of the stops before it already issued.
        const int issued = stops.front().TicketNo - 1;
        for (int s = 1; s <= n; ++s) {
            const StopRecord& rec = stops[s - 1];
            // Ticket numbers run on without gaps from the first stop's number. With five tickets
            // issued beforehand, stop 1 has ticket 6 and stop 2 has ticket 7.
            ASSERT_EQ(rec.TicketNo, s + issued) << route.toStdString() << " stop " << s;
            for (int t = 1; t <= std::min(n + issued, 149); ++t) {
                const int fare = rec.Fare(t);
                // A stop's own ticket counts as not yet used, so its fare at that stop is 0 as
                // well. With five issued beforehand, stop 1 shows fares for tickets 1 to 5 and
                // zeros from 6 on.
                if (t >= s + issued) {
                    // No ticket of this number has been issued before the bus reaches s.
                    ASSERT_EQ(fare, 0) << route.toStdString() << " stop " << s << " ticket " << t;
                    continue;
                }
                ASSERT_GE(fare, 170) << route.toStdString() << " stop " << s << " ticket " << t;
                ASSERT_EQ(fare % 10, 0);
                // Riding further never costs less; boarding later never costs more.
                if (s > 1 && t < s + issued - 1) {
                    // The record at s - 2 is the stop before, because the list counts from 0. The
                    // ticket issued at that stop is left out by the condition above, as its fare
                    // there is still 0.
                    ASSERT_GE(fare, stops[s - 2].Fare(t)) << route.toStdString() << " " << s;
                }
                if (t > 1) {
                    ASSERT_LE(fare, rec.Fare(t - 1)) << route.toStdString() << " " << s;
                }
            }
        }
        // Without this, a table with 170 in every place would pass the checks above.
        EXPECT_GT(stops.back().Fare(1), 170) << route.toStdString();
    }
}

TEST(SampleRoutes, OneRouteShowsFaresAtItsFirstStop) {
    // So that the first Reset of a new user lights the board at once.
    const QList<StopRecord> stops = sourceStops(QStringLiteral("13"));
    ASSERT_FALSE(stops.isEmpty());
    for (int t = 1; t <= 5; ++t)
        EXPECT_GE(stops.front().Fare(t), 170) << "ticket " << t;
    // Ticket 6 is the one issued at this first stop, so five earlier tickets have fares here and
    // the sixth has none.
    EXPECT_EQ(stops.front().Fare(6), 0);
}

TEST(SampleRoutes, NamesExerciseTheStrip) {
    // Each flag is gathered over all the routes together, so one suitable name anywhere is enough.
    // Renaming a stop can fail this test if its name was the last of its kind.
    bool longName = false, fullWidthDigit = false, kana = false, extension = false;
    for (const QString& route : kRoutes)
        for (const StopRecord& rec : sourceStops(route)) {
            longName |= LenB_ASCII(rec.StopName) > 16; // more than 8 full-width characters
            for (QChar c : rec.StopName) {
                fullWidthDigit |= c >= QChar(0xFF10) && c <= QChar(0xFF19);
                // The range is the katakana block, so a name in hiragana does not count.
                kana |= c >= QChar(0x30A0) && c <= QChar(0x30FF);
                extension |= c >= QChar(0x2160) && c <= QChar(0x216F); // Roman numerals
            }
        }
    EXPECT_TRUE(longName);
    EXPECT_TRUE(fullWidthDigit);
    EXPECT_TRUE(kana);
    EXPECT_TRUE(extension);
}

TEST(SampleRoutes, AnnouncementFilesAnnounceEachStopInCodePage932) {
    for (const QString& route : kRoutes) {
        const QList<StopRecord> stops = sourceStops(route);
        const QByteArray bytes = readFile(builtDir() + QLatin1Char('/') + tapeFileName(route));
        ASSERT_FALSE(bytes.isEmpty()) << route.toStdString();
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        // Splitting the raw bytes is sound because the second byte of a code page 932 character is
        // never a line feed. The text ends with a line end, so the last piece is empty and has to
        // go before the lines are counted against the stops.
        QList<QByteArray> lines = bytes.split('\n');
        lines.removeLast(); // after the final line end
        ASSERT_EQ(lines.size(), stops.size()) << route.toStdString();
        for (qsizetype k = 0; k < lines.size(); ++k) {
            ASSERT_TRUE(lines[k].endsWith('\r')) << route.toStdString() << " line " << k + 1;
            const QString line = reslib::fromCp932(lines[k].chopped(1));
            // Encoding the decoded line again must give the same bytes, which shows that no
            // character was replaced on the way.
            ASSERT_EQ(reslib::toCp932(line), lines[k].chopped(1));
            // Text in quotes, then StepFlag and SoundFlag.
            const qsizetype close = line.lastIndexOf(QLatin1Char('"'));
            // The closing quote is searched from the end, so a quote inside the text does not cut
            // it short. A position of 0 would be the opening quote itself, with no closing one.
            ASSERT_TRUE(line.startsWith(QLatin1Char('"')) && close > 0);
            // Skips the closing quote and the comma after it, so a line ending in ",1,0 leaves 1,0
            // and splits into two flags.
            const QStringList flags = line.mid(close + 2).split(QLatin1Char(','));
            ASSERT_EQ(flags.size(), 2) << line.toStdString();
            EXPECT_EQ(flags[0], k == 0 ? QStringLiteral("0") : QStringLiteral("1"));
            if (k > 0) {
                // Keeps the name up to a full-width opening bracket, so a note in brackets need
                // not be announced. A name without a bracket is kept whole.
                const QString name = stops[k].StopName.section(QChar(0xFF08), 0, 0);
                EXPECT_TRUE(line.contains(QStringLiteral("次は、")) && line.contains(name))
                    << route.toStdString() << ": " << line.toStdString();
            }
        }
    }
}

TEST(SampleRoutes, BuiltAnnouncementFilesAreWhatTheCoreReadsAndWrites) {
    for (const QString& route : kRoutes) {
        const QByteArray bytes = readFile(builtDir() + QLatin1Char('/') + tapeFileName(route));
        const TapeData tape = parseTape(bytes);
        ASSERT_TRUE(tape.ok()) << route.toStdString() << ": status " << int(tape.status)
                               << " at line " << tape.line;
        // Lines whose text could not be decoded are collected apart from the status, so they need
        // a check of their own.
        EXPECT_TRUE(tape.badTextLines.isEmpty()) << route.toStdString();
        EXPECT_EQ(tape.records.size(), sourceStops(route).size()) << route.toStdString();
        QByteArray again;
        ASSERT_TRUE(encodeTape(tape.records, again).ok()) << route.toStdString();
        // Reading and writing again must give the file byte for byte, so the build has to produce
        // the same quoting and line ends as encodeTape.
        EXPECT_EQ(again, bytes) << route.toStdString();
    }
}

// The routes that ship a timetable (their CSVs carry the times), so that the replay and the
// recording run from a fresh clone: each built timetable reads whole, holds the CSV's times and
// has one line for every stop of its route.
TEST(SampleRoutes, TheShippedTimetablesFitTheirRoutes) {
    for (const QString& route : {QStringLiteral("7"), QStringLiteral("13")}) {
        const QString hy3 = builtDir() + QStringLiteral("/") + route + QStringLiteral(".hy3");
        const TimetableData times = readTimetableFile(timetablePathFor(hy3));
        // Compared before the status is asserted, so a timetable that fails to read is also
        // reported as different from the CSV.
        EXPECT_EQ(times.stops, parseFareCsv(readFile(sourcePath(route))).times)
            << route.toStdString();
        ASSERT_TRUE(times.ok()) << route.toStdString() << ": "
                                << timetableProblem(times).toStdString();
        EXPECT_EQ(times.stops.size(), sourceStops(route).size()) << route.toStdString();
        // The first stop needs a time to leave and the last a time to arrive; the opposite ends
        // may stay empty.
        EXPECT_NE(times.stops.front().departure, kNoTime);
        EXPECT_NE(times.stops.back().arrival, kNoTime);
    }
}

// Every sample route has its English file built beside its fare data: the English column's
// names, one for every stop, and the greeting of its announcement file in English.
TEST(SampleRoutes, TheBuiltEnglishFilesNameEveryStopAndGreet) {
    for (const QString& route : kRoutes) {
        const FareCsvData csv = parseFareCsv(readFile(sourcePath(route)));
        ASSERT_TRUE(csv.hasEnglish) << route.toStdString();
        const QString hy3 = builtDir() + QStringLiteral("/") + route + QStringLiteral(".hy3");
        const EnglishData english = readEnglishFile(englishPathFor(hy3));
        ASSERT_TRUE(english.ok()) << route.toStdString() << ": "
                                  << englishProblem(english).toStdString();
        // Compares order as well as content, since a name belongs to its stop by position alone.
        EXPECT_EQ(english.english.names, csv.english) << route.toStdString();
        EXPECT_EQ(english.english.names.size(), csv.stops.size()) << route.toStdString();
        // The CSV form allows an empty English name, so the samples are held to more than the
        // reader asks.
        for (qsizetype k = 0; k < english.english.names.size(); ++k)
            EXPECT_FALSE(english.english.names[k].isEmpty())
                << route.toStdString() << " stop " << k + 1;
        // The list must hold exactly one line before it is indexed. Below, line(1) looks the
        // greeting up by its announcement number, which counts from 1, while lines[0] is its place
        // in the list.
        ASSERT_EQ(english.english.lines.size(), 1) << route.toStdString();
        EXPECT_EQ(english.english.lines[0].announcement, 1);
        EXPECT_TRUE(english.english.line(1).startsWith(QStringLiteral("Thank you for riding.")))
            << english.english.line(1).toStdString();
    }
}
