// The English names of the fare CSV's English column through fareboard-data: to-hy3 writes
// them as the English file beside the fare data (keeping its Line records), to-csv brings them
// back, check lists them and names what is wrong with the file.
#include "ToolRun.h"

#include "faredata/EnglishFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DataIo;

namespace {

// A call such as u8("x") is this function, while u8"x" without the parentheses would be the
// language's UTF-8 literal, so the parentheses have to stay.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// GoogleTest builds a new fixture for each test, so each starts with an empty folder of its own,
// which goes away with m_dir.
class ToolEnglish : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Opening with WriteOnly truncates, so writing the same name again replaces the whole file;
    // the loops below rely on that between their cases.
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A file that cannot be opened gives a marker instead of empty bytes, so a comparison with the
    // expected contents fails and shows why.
    QByteArray read(const QString& name) const {
        QFile f(m_dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The tool works inside the temporary folder, so tests pass bare file names and the messages
    // they expect hold no path.
    ToolRun run(const QStringList& args) { return runTool(args, m_dir.path()); }
    // Sorted by name and without folders, so the result can be compared with a fixed list.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir m_dir;
};

// Names that need quoting, a stop without one, and the times after the ticket numbers.
const QByteArray kNamedCsv = "StopName,English,TicketNo,Arrival,Departure,Fare1\n"
                             "中央駅前,Chuo-eki-mae,1,,08:00:00,0\n"
                             "本町１丁目,\"Hommachi 1-chome, North\",2,08:04:00,,170\n"
                             "港町,,3,08:09:00,,210\n";

// The same stops, ticket numbers and fares as kNamedCsv, but with no English column at all, which
// the tool treats differently from a column with empty cells.
const QByteArray kPlainCsv = "StopName,TicketNo,Fare1\n"
                             "中央駅前,1,0\n"
                             "本町１丁目,2,170\n"
                             "港町,3,210\n";

} // namespace

TEST_F(ToolEnglish, ToHy3ThenToCsvGivesTheCsvBackWithItsColumn) {
    write(u8("r.csv"), kNamedCsv);
    ToolRun r = run({u8("to-hy3"), u8("r.csv"), u8("12.hy3")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const EnglishData e = readEnglishFile(m_dir.filePath(u8("12en.csv")));
    ASSERT_TRUE(e.ok()) << englishProblem(e).toStdString();
    // The stop without an English name keeps an empty entry, because names belong to stops by
    // position: dropping it would shift every later name.
    EXPECT_EQ(e.english.names,
              QStringList({u8("Chuo-eki-mae"), u8("Hommachi 1-chome, North"), QString()}));
    EXPECT_TRUE(e.english.lines.isEmpty());

    r = run({u8("to-csv"), u8("12.hy3"), u8("back.csv")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Compared byte for byte, so the times, the empty cells and the quotes around the one name
    // with a comma must all come back too.
    EXPECT_EQ(read(u8("back.csv")), kNamedCsv);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST_F(ToolEnglish, ToHy3ReplacesTheNamesAndKeepsTheLines) {
    // Two old names against three stops in the CSV show that the names are replaced as a whole,
    // not merged. The Line numbers 1 and 3 leave a gap that must survive.
    write(u8("12en.csv"), "# kept lines\r\nStop,Old one\r\nStop,Old two\r\n"
                          "Line,1,\"Thank you for riding, this bus goes to Minatomachi.\"\r\n"
                          "Line,3,Please hold on.\r\n");
    write(u8("r.csv"), kNamedCsv);
    const ToolRun r = run({u8("to-hy3"), u8("r.csv"), u8("12.hy3")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const EnglishData e = readEnglishFile(m_dir.filePath(u8("12en.csv")));
    ASSERT_TRUE(e.ok()) << englishProblem(e).toStdString();
    EXPECT_EQ(e.english.names.size(), 3);
    EXPECT_EQ(e.english.names[0], u8("Chuo-eki-mae"));
    EXPECT_EQ(e.english.lines,
              (QList<EnglishLine>{{1, u8("Thank you for riding, this bus goes to Minatomachi.")},
                                  {3, u8("Please hold on.")}}));
}

TEST_F(ToolEnglish, ACsvWithoutTheColumnLeavesTheEnglishFileAsItIs) {
    const QByteArray before = "Stop,Chuo-eki-mae\r\nStop,Hommachi\r\nStop,Minatomachi\r\n";
    write(u8("12en.csv"), before);
    write(u8("r.csv"), kPlainCsv);
    const ToolRun r = run({u8("to-hy3"), u8("r.csv"), u8("12.hy3")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // A CSV without the column says nothing about the names, so the old file must stay identical
    // to the byte; the run still succeeds and only warns.
    EXPECT_EQ(read(u8("12en.csv")), before);
    EXPECT_TRUE(r.err.contains(u8("12en.csv: warning: r.csv has no English names (no English "
                                  "column); the English file there is from before and is left "
                                  "as it is")))
        << r.err.toStdString();
}

TEST_F(ToolEnglish, AnEnglishFileThatDoesNotReadIsNotWrittenOver) {
    const QByteArray broken = "Stop,Chuo-eki-mae\r\nStop,\"Hommachi\r\n";
    write(u8("12en.csv"), broken);
    write(u8("r.csv"), kNamedCsv);
    const ToolRun r = run({u8("to-hy3"), u8("r.csv"), u8("12.hy3")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(u8("12en.csv: error: line 2, value 2: a double quote out of "
                                  "place; its Line records cannot be kept")))
        << r.err.toStdString();
    EXPECT_EQ(read(u8("12en.csv")), broken);
    // The fare data must be missing as well: the old English file has to be found unreadable
    // before any output is put in place.
    EXPECT_FALSE(files().contains(u8("12.hy3"))) << "nothing is written";
}

TEST_F(ToolEnglish, ToCsvLeavesOutAnEnglishFileOfOtherStops) {
    write(u8("r.csv"), kPlainCsv);
    ASSERT_EQ(run({u8("to-hy3"), u8("r.csv"), u8("12.hy3")}).status, 0);
    // Two names for three stops. A Stop line holds nothing but the name, so a differing count is
    // what shows that the file belongs to other stops.
    write(u8("12en.csv"), "Stop,Chuo-eki-mae\r\nStop,Hommachi\r\n");
    const ToolRun r = run({u8("to-csv"), u8("12.hy3"), u8("back.csv")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The column is left out entirely; the first two stops do not get the two names.
    EXPECT_EQ(read(u8("back.csv")), kPlainCsv);
    EXPECT_TRUE(r.err.contains(u8("12en.csv: warning: the English names of 2 stops, but 12.hy3 "
                                  "has 3; the CSV has no English column")))
        << r.err.toStdString();
}

TEST_F(ToolEnglish, CheckListsTheNamesAndWhatIsWrongWithTheFile) {
    write(u8("r.csv"), kNamedCsv);
    ASSERT_EQ(run({u8("to-hy3"), u8("r.csv"), u8("12.hy3")}).status, 0);
    ToolRun r = run({u8("check"), u8("12.hy3")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(u8("  1  ticket   1  中央駅前  / Chuo-eki-mae\n")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(u8("  2  ticket   2  本町１丁目  / Hommachi 1-chome, North\n")));
    // The line end straight after the Japanese name shows that a stop without an English name gets
    // no slash.
    EXPECT_TRUE(r.out.contains(u8("  3  ticket   3  港町\n")));
    EXPECT_TRUE(r.out.contains(u8("12en.csv: the English names of 3 stops (1 without one), 0 "
                                  "announcement lines\n")))
        << r.out.toStdString();

    // Given the CSV itself, check takes the names from its English column.
    r = run({u8("check"), u8("r.csv")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(u8("  1  ticket   1  中央駅前  / Chuo-eki-mae\n")))
        << r.out.toStdString();

    // A file of other stops, then one with a fault on its third line.
    const struct {
        QByteArray file;
        // Text that must appear in the error output when check meets this file.
        QString error;
    } faults[] = {
        {"Stop,A\r\nStop,B\r\n",
         u8("12en.csv: error: the English names of 2 stops, but 12.hy3 has 3")},
        {"Stop,A\r\nStop,B\r\nStation,C\r\n",
         u8("12en.csv: error: line 3, value 1: expected Stop lines first, then Line lines")},
    };
    // Each file replaces the one before. The second has three lines, matching the three stops, so
    // its unknown first value is the fault reported and not the count.
    for (const auto& f : faults) {
        write(u8("12en.csv"), f.file);
        r = run({u8("check"), u8("12.hy3")});
        EXPECT_EQ(r.status, 1) << f.error.toStdString();
        EXPECT_TRUE(r.err.contains(f.error)) << r.err.toStdString();
        // The stops are still listed when the English file is refused, but without names: the line
        // ends right after the Japanese one.
        EXPECT_TRUE(r.out.contains(u8("  1  ticket   1  中央駅前\n"))) << r.out.toStdString();
    }
}

TEST_F(ToolEnglish, AWrongEnglishValueIsRefusedWithItsLineAndColumn) {
    const struct {
        const char* label;
        // Placed between double quotes in the CSV below, so it must not contain a quote itself.
        // The long value has 256 bytes, one more than the limit of 255.
        QByteArray value;
        QString message;
    } cases[] = {
        {"control", "Chuo\teki",
         u8("r.csv:3: field 2 (English): control character U+0009 in "
            "the English name")},
        {"too_long", QByteArray(256, 'x'),
         u8("r.csv:3: field 2 (English): English name of 256 bytes, at most 255")},
    };
    for (const auto& c : cases) {
        write(u8("r.csv"), "StopName,English,TicketNo,Fare1\n中央駅前,Chuo-eki-mae,1,0\n本町,\"" +
                               c.value + "\",2,170\n");
        const ToolRun r = run({u8("to-hy3"), u8("r.csv"), u8("12.hy3")});
        EXPECT_EQ(r.status, 1) << c.label;
        EXPECT_TRUE(r.err.contains(c.message)) << c.label << ": " << r.err.toStdString();
        // The cases share one folder, so a file left by the first would also fail the second. The
        // valid stop before the bad one must not lead to partial output either.
        EXPECT_EQ(files(), QStringList{u8("r.csv")}) << c.label << ": nothing is written";
    }
}
