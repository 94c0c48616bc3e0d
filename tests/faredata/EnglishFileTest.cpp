// The English file of a route: what the writer writes reads back the same (names that need
// quoting, stops without a name, lines), each fault of a read names its line and value, and
// the reader refuses what is not an ordinary file of a sane size.
#include "faredata/EnglishFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace DataIo;

namespace {

// Covers the awkward values: an empty name in the middle, a name with both comma and quotes, a gap
// in the announcement numbers (1, then 14) and a letter outside ASCII.
RouteEnglish sample() {
    RouteEnglish e;
    e.names = {QStringLiteral("Chuo-eki-mae"), QStringLiteral("Hommachi 1-chome"), QString(),
               QStringLiteral("Misaki-cho, \"Terminal\"")};
    e.lines = {{1, QStringLiteral("Thank you for riding, this bus goes to Misaki-cho.")},
               {14, QString::fromUtf8("Next, Suizokukan-mae. Ōarai aquarium.")}};
    return e;
}

} // namespace

TEST(EnglishFile, WhatIsWrittenReadsBackTheSame) {
    QByteArray bytes;
    const EnglishData written = encodeEnglish(sample(), bytes);
    ASSERT_TRUE(written.ok()) << englishProblem(written).toStdString();
    // A stop without a name still gets its "Stop," line, because a name belongs to its stop by
    // position; leaving the line out would move the later names up by one.
    EXPECT_TRUE(bytes.startsWith("Stop,Chuo-eki-mae\r\nStop,Hommachi 1-chome\r\nStop,\r\n"))
        << bytes.data();
    // Quotes inside a quoted field are doubled, and the comma is what makes the line's text below
    // need quoting.
    EXPECT_TRUE(bytes.contains("\r\nStop,\"Misaki-cho, \"\"Terminal\"\"\"\r\n")) << bytes.data();
    EXPECT_TRUE(
        bytes.contains("\r\nLine,1,\"Thank you for riding, this bus goes to Misaki-cho.\"\r\n"))
        << bytes.data();
    const EnglishData read = parseEnglish(bytes);
    ASSERT_TRUE(read.ok()) << englishProblem(read).toStdString();
    EXPECT_EQ(read.english, sample());
    // Names are looked up by index from 0, so 2 is the stop without a name and 4 lies past the
    // four names; both give an empty text. Lines are looked up by announcement number, not by
    // position: 14 finds the second entry and 2 finds none.
    EXPECT_EQ(read.english.name(1), QStringLiteral("Hommachi 1-chome"));
    EXPECT_TRUE(read.english.name(2).isEmpty());
    EXPECT_TRUE(read.english.name(4).isEmpty());
    EXPECT_TRUE(read.english.line(2).isNull());
    EXPECT_EQ(read.english.line(14), QString::fromUtf8("Next, Suizokukan-mae. Ōarai aquarium."));
}

TEST(EnglishFile, CommentsBlankLinesBomAndLfAreRead) {
    // The last line has no line end, and the line of two blanks counts as blank. None of the
    // skipped lines takes up a stop position, so two names come out.
    const EnglishData d =
        parseEnglish("\xEF\xBB\xBF# names\n\nStop,Eki-mae\n  \nStop,Shiyakusho-mae\n"
                     "# lines\nLine,3,Please hold on.");
    ASSERT_TRUE(d.ok()) << englishProblem(d).toStdString();
    EXPECT_EQ(d.english.names, QStringList({"Eki-mae", "Shiyakusho-mae"}));
    EXPECT_EQ(d.english.line(3), QStringLiteral("Please hold on."));
}

TEST(EnglishFile, TheWriterRefusesWhatTheReaderWould) {
    // Checked after all three refusals: a failed encode must leave the caller's buffer as it was.
    QByteArray out = "untouched";
    RouteEnglish e = sample();
    e.names[1] = QStringLiteral("a\nb"); // would split the line
    EXPECT_EQ(encodeEnglish(e, out).status, EnglishStatus::BadText);
    e = sample();
    // The first line is already announcement 1, so an equal number is refused as well as a falling
    // one.
    e.lines[1].announcement = 1; // not rising
    EXPECT_EQ(encodeEnglish(e, out).status, EnglishStatus::BadNumber);
    e = sample();
    e.names.clear();
    e.lines.clear();
    EXPECT_EQ(encodeEnglish(e, out).status, EnglishStatus::NoStops);
    EXPECT_EQ(out, "untouched");
}

// Lines and fields count from 1, and field 0 means the fault concerns the line as a whole. In
// "Stop,A\nLine,0,x\n" the bad number is the second field of the second line, hence 2, 2. A file
// without stops is reported at its last line, and the line end after the lone comment opens an
// empty second one, hence 2.
TEST(EnglishFile, EachFaultNamesItsLineAndValue) {
    struct Case {
        const char* bytes;
        EnglishStatus status;
        qsizetype line, field;
    };
    const Case cases[] = {
        {"", EnglishStatus::NoStops, 1, 0},
        {"# only a comment\n", EnglishStatus::NoStops, 2, 0},
        {"Line,1,Hello\n", EnglishStatus::NoStops, 1, 0},
        {"Stop,A\nStation,B\n", EnglishStatus::WrongKind, 2, 1},
        {"Stop,A\nLine,1,x\nStop,B\n", EnglishStatus::WrongKind, 3, 1},
        {"Stop,A,B\n", EnglishStatus::WrongCount, 1, 0},
        {"Stop,A\nLine,1\n", EnglishStatus::WrongCount, 2, 0},
        {"Stop,\"A\n", EnglishStatus::BadQuoting, 1, 2},
        {"Stop,A\xff\n", EnglishStatus::NotUtf8, 1, 0},
        {"Stop,A\x01\n", EnglishStatus::BadText, 1, 2},
        {"Stop,A\nLine,1,  \n", EnglishStatus::BadText, 2, 3},
        {"Stop,A\nLine,0,x\n", EnglishStatus::BadNumber, 2, 2},
        {"Stop,A\nLine,x,x\n", EnglishStatus::BadNumber, 2, 2},
        {"Stop,A\nLine,2,x\nLine,2,y\n", EnglishStatus::BadNumber, 3, 2},
    };
    for (const Case& c : cases) {
        const EnglishData d = parseEnglish(QByteArray(c.bytes));
        EXPECT_EQ(d.status, c.status) << c.bytes;
        EXPECT_EQ(d.line, c.line) << c.bytes;
        EXPECT_EQ(d.field, c.field) << c.bytes;
        EXPECT_FALSE(englishProblem(d).isEmpty()) << c.bytes;
    }
    // One byte over the limit for a name.
    QByteArray longName = "Stop," + QByteArray(kMaxEnglishNameBytes + 1, 'a');
    EXPECT_EQ(parseEnglish(longName).status, EnglishStatus::BadText);
    QByteArray many;
    for (int k = 0; k < 302; ++k)
        many += "Stop,S\n";
    const EnglishData d = parseEnglish(many);
    EXPECT_EQ(d.status, EnglishStatus::TooManyStops);
    EXPECT_EQ(d.line, 302);
}

TEST(EnglishFile, TheReaderTakesOnlyAnOrdinaryFileOfASaneSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("12en.csv"));
    EXPECT_EQ(readEnglishFile(missing).status, EnglishStatus::Missing);
    const QString fifo = dir.filePath(QStringLiteral("13en.csv"));
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a reader
    // that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(readEnglishFile(fifo).status, EnglishStatus::Missing); // never blocks on it
    const QString big = dir.filePath(QStringLiteral("7en.csv"));
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Resizing gives the file its length without writing any text, one byte over the limit.
    // TooLarge is expected, not a fault of the content.
    ASSERT_TRUE(f.resize(kMaxEnglishBytes + 1));
    f.close();
    EXPECT_EQ(readEnglishFile(big).status, EnglishStatus::TooLarge);
    // Works on the path text alone, as no such file exists here; the extension is matched in
    // either case.
    EXPECT_EQ(englishPathFor(QStringLiteral("dir/12.hy3")), QStringLiteral("dir/12en.csv"));
    EXPECT_EQ(englishPathFor(QStringLiteral("dir/12.HY3")), QStringLiteral("dir/12en.csv"));
}
