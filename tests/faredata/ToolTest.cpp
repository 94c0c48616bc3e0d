// fareboard-data run as a separate program: messages, exit status and what it writes.
#include "FareFixtures.h"
#include "ToolRun.h"

#include "faredata/Hy3File.h"
#include "support/BarcodeReader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

using namespace DataIo;
using fixtures::Bytes;
using fixtures::u8;

namespace {

// Runs the tool as a separate process and judges it only from outside: by its exit status, its two
// output streams and the files it leaves. A test puts its input into a temporary folder through
// write(), calls run() with names relative to that folder, then looks at the result through
// read(), exists() and files(). GoogleTest builds a new fixture object for each test, so tests
// share no files, but within one test the files of earlier runs stay and later steps build on
// them. Status 0 means done, 1 bad input and 2 wrong use.
class ToolTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with a folder that
    // could not be made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Replaces a file of the same name. The file is closed when f goes out of scope, so its bytes
    // are on disk before the next run() starts the tool. The ASSERTs leave only this helper: the
    // calling test is marked failed but carries on.
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A file that cannot be opened gives the text "<missing>" instead of empty bytes, so a
    // comparison tells an absent output from an empty one.
    QByteArray read(const QString& name) const {
        QFile f(m_dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    bool exists(const QString& name) const { return QFile::exists(m_dir.filePath(name)); }
    // The test's folder is the tool's working directory, which is why bare names such as 12.hy3
    // work as arguments and come back unchanged in the messages the tests compare. A run that
    // crashes or outlasts runTool's wait has status -1 and so matches none of the expected values.
    ToolRun run(const QStringList& args) { return runTool(args, m_dir.path()); }
    // Sorted by name, so the result can be compared with a fixed list.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir m_dir;
};

// Three stops need two fare columns, and a row's unused fares are 0. Lines end in a bare LF and
// nothing is quoted, because to-csv has to give back these very bytes; changing the layout here
// breaks the round trips.
const QByteArray kGoodCsv = "StopName,TicketNo,Fare1,Fare2\n"
                            "中央駅前,1,0,0\n"
                            "本町,2,170,0\n"
                            "港町３丁目,3,210,170\n";

} // namespace

// The binary file made in the first step is the input of the next two, so the order of the runs
// matters.
TEST_F(ToolTest, ConvertsBothWaysAndChecks) {
    write(u8("r.csv"), kGoodCsv);
    ToolRun r = run({u8("to-hy3"), u8("r.csv"), u8("12.hy3")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Reading the file with the library's parser judges to-hy3 on its own; a mistake made alike in
    // both directions would pass the round trip below.
    const Hy3Data d = parseHy3(read(u8("12.hy3")));
    ASSERT_TRUE(d.ok());
    ASSERT_EQ(d.stops.size(), 3);
    EXPECT_EQ(d.stops[2].StopName, u8("港町３丁目"));
    // The list of stops counts from 0 but fares count from 1: stops[2] is the third row, and
    // Fare(2) is its Fare2 column, 170.
    EXPECT_EQ(d.stops[2].Fare(2), 170);

    r = run({u8("to-csv"), u8("12.hy3"), u8("back.csv")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(read(u8("back.csv")), kGoodCsv);

    // Check writes its listing to standard output and its complaints to standard error, so for a
    // good file the second must be empty. The listing numbers the stops from 1.
    r = run({u8("check"), u8("12.hy3")});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.startsWith(u8("12.hy3: 3 stops, "))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(u8("  1  ticket   1  中央駅前\n")));
    EXPECT_TRUE(r.out.contains(u8("  3  ticket   3  港町３丁目\n")));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST_F(ToolTest, TheTimesOfAFareCsvTravelAsTheTimetableAndComeBack) {
    // The first stop has no arrival and the last no departure, so an empty value is tried on both
    // sides.
    const QByteArray timed = "StopName,TicketNo,Arrival,Departure,Fare1,Fare2\n"
                             "中央駅前,1,,08:00:00,0,0\n"
                             "本町,2,08:04:00,08:04:30,170,0\n"
                             "港町３丁目,3,08:09:00,,210,170\n";
    write(u8("r.csv"), timed);
    ToolRun r = run({u8("to-hy3"), u8("r.csv"), u8("12.hy3")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The times go to a second file named after the output, 12.hy3 giving 12tt.csv. It has CRLF
    // line ends, unlike the fare CSV, and one row for each stop in route order.
    EXPECT_EQ(read(u8("12tt.csv")),
              QByteArray("Arrival,Departure\r\n,08:00:00\r\n08:04:00,08:04:30\r\n08:09:00,\r\n"));
    EXPECT_EQ(parseHy3(read(u8("12.hy3"))).stops.size(), 3);

    // Only 12.hy3 is named, yet the times must come back: to-csv finds 12tt.csv by itself and
    // merges the two into the original columns.
    r = run({u8("to-csv"), u8("12.hy3"), u8("back.csv")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(read(u8("back.csv")), timed);
    r = run({u8("check"), u8("12.hy3")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The span runs from the first time present to the last: the first stop's departure, as it has
    // no arrival, and the last stop's arrival.
    EXPECT_TRUE(r.out.contains(u8("12tt.csv: the times of 3 stops, 08:00:00 to 08:09:00\n")))
        << r.out.toStdString();

    // A route without times leaves a timetable from before as it is, and says so; one that
    // does not fit the route is an error of check and of to-csv.
    write(u8("plain.csv"), kGoodCsv.left(kGoodCsv.lastIndexOf("港町")));
    // The text was cut where its third row begins, so plain.csv has two stops, while 12tt.csv from
    // the run above still has three rows. Writing over 12.hy3 therefore makes the pair disagree,
    // which the next steps rely on.
    r = run({u8("to-hy3"), u8("plain.csv"), u8("12.hy3")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u8("12tt.csv: warning: plain.csv has no times")))
        << r.err.toStdString();
    // The old timetable is kept, so the warning is the user's only sign at this point that it may
    // no longer belong to the route.
    EXPECT_TRUE(exists(u8("12tt.csv")));
    r = run({u8("check"), u8("12.hy3")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(u8("12tt.csv: error: the times of 3 stops, but 12.hy3 has 2")))
        << r.err.toStdString();
    // The mismatch stops to-csv before it makes any output; joining three rows of times to two
    // stops would have no right answer.
    r = run({u8("to-csv"), u8("12.hy3"), u8("again.csv")});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(exists(u8("again.csv")));

    write(u8("12tt.csv"), "Arrival,Departure\n,08:00:00\n07:00:00,\n");
    r = run({u8("check"), u8("12.hy3")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(u8("12tt.csv: error: line 3, value 1 (Arrival): the time is "
                                  "earlier than the one before it")))
        << r.err.toStdString();
}

// One fault to a case, each in a file that would otherwise convert, so the message can only come
// from that fault.
TEST_F(ToolTest, BadCsvNamesFileLineAndFieldAndWritesNothing) {
    struct Case {
        const char* what;
        QByteArray text;
        // Looked for as a part of the output, so it may stop before the message ends, as the last
        // case does.
        const char* expected; // a line of the error output
    } cases[] = {
        {"bad fare", "StopName,TicketNo,Fare1\na,1,0\nb,2,1７0\n",
         "in.csv:3: field 3 (Fare1): \"1７0\" is not a whole number"},
        {"bad ticket", "# c\nStopName,TicketNo,Fare1\na,1,0\nb,,170\n",
         "in.csv:4: field 2 (TicketNo): empty; a whole number is needed"},
        {"field missing", "StopName,TicketNo,Fare1,Fare2\na,1,0\n",
         "in.csv:2: field 4 (Fare2): missing: 3 fields, the header has 4"},
        {"bad header", "StopName,TicketNo,Fare3,Fare2\n", "in.csv:1: field 4: Fare2 must come"},
        {"no code page 932 form", "StopName,TicketNo\nバス\xF0\x9F\x9A\x8C,1\n",
         "in.csv:2: field 1 (StopName): \""},
    };
    // The cases share one folder: in.csv is replaced each time, and an out.hy3 left by one case
    // would also fail the checks of those after it.
    for (const Case& c : cases) {
        write(u8("in.csv"), c.text);
        const ToolRun r = run({u8("to-hy3"), u8("in.csv"), u8("out.hy3")});
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_TRUE(r.err.contains(u8(c.expected))) << c.what << ": " << r.err.toStdString();
        EXPECT_FALSE(exists(u8("out.hy3"))) << c.what;
        EXPECT_EQ(files(), (QStringList{u8("in.csv")})) << c.what; // no temporary left either
    }
}

// Tried in both directions, since each command has its own output to protect.
TEST_F(ToolTest, BadInputLeavesAnExistingOutputAsItWas) {
    // The old output is itself a valid file with one stop, a count followed by one record. It
    // serves as the file to be kept here and, shortened, as the bad input below.
    write(u8("old.hy3"), Bytes().i16(1).record("A", 1).bytes());
    const QByteArray before = read(u8("old.hy3"));
    write(u8("bad.csv"), "StopName,TicketNo\nx,99999\n");
    ToolRun r = run({u8("to-hy3"), u8("bad.csv"), u8("old.hy3")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(read(u8("old.hy3")), before);

    write(u8("old.csv"), kGoodCsv);
    // Without its last two bytes the file ends inside its only record. That record starts at byte
    // 2, right after the two-byte count, which is the offset the message gives.
    write(u8("cut.hy3"), before.left(before.size() - 2));
    r = run({u8("to-csv"), u8("cut.hy3"), u8("old.csv")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(u8("cut.hy3: record 1 (byte 2): error: the file ends inside "
                                  "this record")))
        << r.err.toStdString();
    EXPECT_EQ(read(u8("old.csv")), kGoodCsv);
}

// All the files go to one run, so a fault in one must not keep check from going on to the next,
// down to the file that does not exist.
TEST_F(ToolTest, CheckReportsEveryProblemOfABinaryFile) {
    // The two name bytes are 駅 in code page 932, as the listing at the end shows. A record takes
    // 306 bytes: with the count's 2 in front, the second one starts at byte 308.
    const QByteArray rec = Bytes().record(QByteArray("\x89\x77", 2), 1).bytes();
    // The count promises 3 stops but one whole record and 100 bytes follow: 2 + 306 + 100 = 408
    // bytes, the size check prints.
    write(u8("short.hy3"), Bytes().i16(3).raw(rec).raw(rec.left(100)).bytes());
    // 302 is the first count above the limit of 301. The count is refused before the records are
    // looked at, so one record is enough here.
    write(u8("over.hy3"), Bytes().i16(302).raw(rec).bytes());
    write(u8("neg.hy3"), Bytes().i16(-2).bytes());
    write(u8("one.hy3"), QByteArray("\x01", 1));
    write(u8("empty.hy3"), {});
    // The second name is a lone lead byte, the first half of a two-byte character, so it cannot be
    // decoded; the bytes after the records are only worth a warning.
    write(u8("badname.hy3"),
          Bytes().i16(2).raw(rec).record(QByteArray("\x89", 1), 2).raw("tail").bytes());
    const ToolRun r = run({u8("check"), u8("short.hy3"), u8("over.hy3"), u8("neg.hy3"),
                           u8("one.hy3"), u8("empty.hy3"), u8("badname.hy3"), u8("none.hy3")});
    // One status covers the whole run: the errors make it 1 although empty.hy3 alone brings just a
    // warning.
    EXPECT_EQ(r.status, 1);
    const char* expected[] = {
        "short.hy3: record 2 (byte 308): error: the file ends inside this record (100 bytes "
        "left); the count says 3 stops, 1 are complete",
        "over.hy3: byte 0: error: stop count 302 is outside 0..301",
        "neg.hy3: byte 0: error: stop count -2 is outside 0..301",
        "one.hy3: byte 0: error: the file ends inside the stop count (1 byte)",
        "empty.hy3: warning: no stops",
        "badname.hy3: record 2 (byte 308): field StopName: error: not valid code page 932",
        "badname.hy3: byte 613: warning: 4 bytes after the last record are ignored",
        "none.hy3: error: cannot read",
    };
    for (const char* e : expected)
        EXPECT_TRUE(r.err.contains(u8(e))) << e << "\n" << r.err.toStdString();
    // The complete stop of the cut file is still listed, so a user sees how far the file can be
    // read.
    EXPECT_TRUE(r.out.contains(u8("short.hy3: 3 stops, 408 bytes\n  1  ticket   1  駅\n")))
        << r.out.toStdString();
}

TEST_F(ToolTest, AnnouncementsAreWrittenInCodePage932WithCrLf) {
    // The comment and the blank line give no output row. One text is quoted and the other is not,
    // and the last line ends in CRLF, so each way of writing a row is met.
    write(u8("t.csv"), "# comment\n\"次は、本町です。\",1,0\n\n始発です,0,1\r\n");
    ToolRun r = run({u8("to-tape"), u8("t.csv"), u8("12tp.csv")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Spelled out as bytes, so the test does not depend on the same text conversion it checks.
    // Both texts come out quoted, however they were written in the input.
    const QByteArray expected = QByteArray("\"") +
                                "\x8E\x9F\x82\xCD\x81\x41\x96\x7B\x92\xAC"
                                "\x82\xC5\x82\xB7\x81\x42" +
                                "\",1,0\r\n\"" + "\x8E\x6E\x94\xAD\x82\xC5\x82\xB7" + "\",0,1\r\n";
    EXPECT_EQ(read(u8("12tp.csv")), expected);

    // Each line has a different fault: too few values, a flag that is no number, and a text that
    // holds a double quote once its doubled quotes are read as one. All three must be reported by
    // a single run.
    write(u8("bad.csv"), "\"次は、本町です。\",1\n\"a\",x,0\n\"b\"\"c\",0,0\n");
    r = run({u8("to-tape"), u8("bad.csv"), u8("9tp.csv")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(u8("bad.csv:1: 2 values; an announcement is Text,StepFlag,"
                                  "SoundFlag")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u8("bad.csv:2: field 2 (StepFlag): \"x\" is not a whole number")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u8("bad.csv:3: field 1 (Text): a double quote")))
        << r.err.toStdString();
    EXPECT_FALSE(exists(u8("9tp.csv")));
}

// Status 2 is kept for a wrong call, so a script can tell it from bad input, which gives 1. The
// three calls have no command, a missing file name and an unknown command.
TEST_F(ToolTest, WrongUseExitsWithTwoAndHelpDocumentsTheFormat) {
    EXPECT_EQ(run({}).status, 2);
    EXPECT_EQ(run({u8("to-hy3"), u8("only-one.csv")}).status, 2);
    EXPECT_EQ(run({u8("convert"), u8("a"), u8("b")}).status, 2);
    const ToolRun help = run({u8("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(u8("StopName,TicketNo,Fare1")));
    EXPECT_TRUE(help.out.contains(u8("FareN")));
}

namespace {

// The samples of a 16-bit mono wave file's data chunk.
std::vector<qint16> waveSamples(const QByteArray& wav, int* rate) {
    // Stays empty when the bytes are not a wave file, and rate is then left as the caller set it;
    // the size check in the test catches that.
    std::vector<qint16> out;
    if (!wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return out;
    // The chunks start after the 12 bytes of "RIFF", the size and "WAVE". Each has a 4-byte name
    // and a 4-byte little-endian size before its body, so a chunk needs at least 8 bytes to be
    // read.
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        // The rate lies 4 bytes into the body, after the format and the channel count of 2 bytes
        // each: 8 + 4 = 12 from the chunk's start.
        if (id == "fmt " && rate)
            *rate = int(qFromLittleEndian<quint32>(wav.constData() + at + 12));
        if (id == "data") {
            // Bounded by the chunk's size and by the end of the file, so a size larger than what
            // was written gives fewer samples and no read past the end.
            for (qsizetype i = at + 8; i + 1 < at + 8 + qsizetype(size) && i + 1 < wav.size();
                 i += 2)
                out.push_back(qFromLittleEndian<qint16>(wav.constData() + i));
            break;
        }
        // A chunk of odd size is followed by a padding byte that its size does not count; without
        // adding it the next name would be read one byte off.
        at += 8 + size + (size & 1);
    }
    return out;
}

TEST_F(ToolTest, ToSoundWritesTheTonesOfTheDescription) {
    write(u8("t.wav.txt"),
          "# two tones\nrate 16000\ntone 1000 250 0.5\nrest 100\nchord 500+1500 250\n");
    const ToolRun r = run({u8("to-sound"), u8("t.wav.txt"), u8("t.wav")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    int rate = 0;
    const std::vector<qint16> s = waveSamples(read(u8("t.wav")), &rate);
    EXPECT_EQ(rate, 16000);
    // 250 + 100 + 250 ms make 600 ms, which at 16000 samples a second is 9600 samples.
    ASSERT_EQ(s.size(), size_t(16000 * 600 / 1000));
    // The first tone: 1000 Hz crosses zero 2000 times a second, 500 times in its 250 ms.
    int crossings = 0;
    // 250 ms at 16 samples a millisecond are the first 4000 samples. A crossing is a change of
    // sign between neighbours, with zero counted as positive.
    for (size_t i = 1; i < 4000; ++i)
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    // The margin of 6 leaves room for samples that fall on or near zero and for the tone's two
    // ends.
    EXPECT_NEAR(crossings, 500, 6);
    // The rest is silent; the chord is heard.
    for (size_t i = 4000; i < 5600; ++i)
        ASSERT_EQ(s[i], 0) << i;
    // The chord fills the samples from 5600 to the end, after the 4000 of the tone and the 1600 of
    // the rest.
    EXPECT_GT(*std::max_element(s.begin() + 5600, s.end()), 3000);
}

TEST_F(ToolTest, ToSoundWritesAMidiFileOfTheNotes) {
    write(u8("c.mid.txt"), "tempo 120\nprogram 15\nnote C5 500 100\nnote G4 500\n");
    const ToolRun r = run({u8("to-sound"), u8("c.mid.txt"), u8("c.mid")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QByteArray mid = read(u8("c.mid"));
    // The length of 14 is given because the header holds zero bytes, at which a plain C string
    // would end. Its last six bytes are format 0, one track and 480 ticks to a quarter note.
    EXPECT_TRUE(mid.startsWith(QByteArray("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14)));
    EXPECT_EQ(mid.mid(14, 4), "MTrk");
    // The track's length is big-endian and counts what follows it: 14 bytes of file header and 8
    // of track header leave the file's size less 22.
    EXPECT_EQ(qFromBigEndian<quint32>(mid.constData() + 18), quint32(mid.size() - 22));
    // Programs count from 1 in the description and from 0 in the file, so 15 is written as 0x0E.
    EXPECT_TRUE(mid.contains(QByteArray("\xC0\x0E", 2))) << "program 15";
    EXPECT_TRUE(mid.contains(QByteArray("\x90\x48\x64", 3))) << "C5 at velocity 100";
    // At tempo 120 a quarter note lasts 500 ms, so the note is held for 480 ticks. MIDI writes
    // that delta in groups of 7 bits, 3 * 128 + 96, as 83 60, just before the note-off.
    EXPECT_TRUE(mid.contains(QByteArray("\x83\x60\x80\x48", 4))) << "held 480 ticks";
    EXPECT_TRUE(mid.endsWith(QByteArray("\xFF\x2F\x00", 3)));
}

TEST_F(ToolTest, ToSoundNamesTheLineOfABadDescription) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"tone 10 100\n", ":1: error: a frequency must be 20..20000 Hz"},
        {"rate 22050\ntone 440+880 100\n", ":2: error: a tone has one frequency; use chord"},
        {"\n\nbeep 3\n", ":3: error: cannot read \"beep 3\""},
        {"note C4 100\n", ":1: error: cannot read \"note C4 100\""},
    };
    for (const Case& c : cases) {
        write(u8("bad.wav.txt"), c.text);
        const ToolRun r = run({u8("to-sound"), u8("bad.wav.txt"), u8("bad.wav")});
        EXPECT_EQ(r.status, 1) << c.text;
        // The whole error output is compared, not a part of it, so a second message or a stray
        // line also fails.
        EXPECT_EQ(r.err, u8("bad.wav.txt") + u8(c.message) + u8("\n")) << c.text;
        EXPECT_FALSE(exists(u8("bad.wav"))) << c.text;
    }
}

} // namespace

namespace {

TEST_F(ToolTest, TicketDrawsThePlugInsTicketAndCheckNamesAPlugInsFault) {
    const QString plugin = QStringLiteral(FAREDATA_SAMPLES "/tickets/plain-number.4SP");
    const ToolRun r = run({u8("ticket"), plugin, u8("--ticket"), u8("23"), u8("t.png")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QImage drawn(m_dir.filePath(u8("t.png")));
    // Two images that failed to load compare equal, so the first must be known to be real before
    // the comparisons below mean something.
    ASSERT_FALSE(drawn.isNull());
    const ToolRun other = run({u8("ticket"), plugin, u8("--ticket"), u8("24"), u8("u.png")});
    ASSERT_EQ(other.status, 0);
    EXPECT_NE(drawn, QImage(m_dir.filePath(u8("u.png")))) << "the number is drawn";
    EXPECT_EQ(run({u8("ticket"), plugin, u8("--ticket"), u8("23"), u8("v.png")}).status, 0);
    EXPECT_EQ(drawn, QImage(m_dir.filePath(u8("v.png")))) << "and the same args draw the same";

    write(u8("bad.4SP"), "fareboard-ticket 1\nPreviewWidth 0\n");
    const ToolRun bad = run({u8("check"), u8("bad.4SP")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains(u8("bad.4SP: error: line 2: "))) << bad.err.toStdString();
    EXPECT_EQ(run({u8("ticket"), u8("bad.4SP"), u8("w.png")}).status, 1);
    EXPECT_FALSE(exists(u8("w.png")));
}

} // namespace

namespace {

// check of a plug-in warns of what would not show as meant, and takes only an ordinary file.
TEST_F(ToolTest, CheckWarnsOfAPlugInLargerThanThePreviewAndOfBarcodesTooSmall) {
    write(u8("big.4SP"), "fareboard-ticket 1\nPreviewWidth 240\nPreviewHeight 320\n"
                         "RouteMax 999\n"
                         "barcode nw7 10 10 212 60 {route:3}{ticket:3}\n"
                         "barcode nw7 10 80 100 60 {route:3}{ticket:3}\n"
                         "barcode qr 10 150 20 20 {route}\n"
                         "barcode itf 10 200 200 60 {stop}\n"
                         "text 8 52 144 140 IPAGothic 110 bold centre {ticket}\n"
                         "text 8 230 184 22 IPAGothic 12 normal right "
                         "降車時に運賃と一緒にお入れください\n"
                         "text 8 260 60 22 IPAGothic 12 normal right {stop}{stop}{stop}\n");
    const ToolRun r = run({u8("check"), u8("big.4SP")});
    EXPECT_EQ(r.status, 0) << "warnings only";
    const char* expected[] = {
        "big.4SP: warning: the picture, 240 x 320 pixels, is larger than the console's preview "
        "area of 220 x 93: it is shown scaled down",
        "big.4SP: warning: line 6: the barcode's box, 100 x 60 pixels, is too small for its "
        "longest value \"999999\"",
        "big.4SP: warning: line 7: the barcode's box, 20 x 20 pixels, is too small",
        "big.4SP: warning: line 8: the barcode cannot hold its longest value",
        "big.4SP: warning: line 9: the text \"999\" is 165 pixels wide, wider than its box of "
        "144: it is cut",
        "big.4SP: warning: line 10: the text \"降車時に運賃と一緒にお入れください\" is 204 "
        "pixels wide",
    };
    for (const char* e : expected)
        EXPECT_TRUE(r.err.contains(u8(e))) << e << "\n" << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(u8("line 5:"))) << "212 px hold the code" << r.err.toStdString();
    EXPECT_EQ(r.err.count(u8("warning")), 6)
        << "none for a text of the stop name" << r.err.toStdString();

    for (const char* sample : {"plain-number.4SP", "route-barcode.4SP", "three-companies.4SP"}) {
        const ToolRun s = run({u8("check"), QStringLiteral(FAREDATA_SAMPLES "/tickets/") + sample});
        EXPECT_EQ(s.status, 0) << sample;
        // (Qt may say something of its own about the desktop.)
        EXPECT_FALSE(s.err.contains(u8("warning:"))) << sample << ": " << s.err.toStdString();
        EXPECT_FALSE(s.err.contains(u8("error:"))) << sample << ": " << s.err.toStdString();
    }
}

// Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
// does here. A tool that simply opened it would hang until runTool gave up with status -1, so
// status 1 shows that the kind of file was checked first.
TEST_F(ToolTest, CheckRefusesAFifoWithoutWaitingForAWriter) {
    for (const char* name : {"fifo.4SP", "fifo.csv"}) {
        // This call runs in the test's own process, whose working directory is not the temporary
        // folder, so it needs the full path in the file system's encoding.
        ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.filePath(u8(name))).constData(), 0600), 0);
        const ToolRun r = run({u8("check"), u8(name)});
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_TRUE(r.err.contains(u8("not an ordinary file"))) << r.err.toStdString();
    }
    // The same refusal is needed for a file that is converted, not only for one that is checked.
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.filePath(u8("src.csv"))).constData(), 0600), 0);
    const ToolRun tape = run({u8("to-tape"), u8("src.csv"), u8("1tp.csv")});
    EXPECT_EQ(tape.status, 1);
    EXPECT_TRUE(tape.err.contains(u8("src.csv: error: not an ordinary file")))
        << tape.err.toStdString();
}

} // namespace

namespace {

TEST_F(ToolTest, TheSampleBarcodeDecodesAsTheToolDrawsIt) {
    // The test needs an outside barcode reader, so it is skipped, not failed, on a machine without
    // one.
    if (testsupport::zbarimg().isEmpty())
        GTEST_SKIP() << testsupport::kNoZbar;
    const ToolRun r =
        run({u8("ticket"), QStringLiteral(FAREDATA_SAMPLES "/tickets/route-barcode.4SP"),
             u8("--route"), u8("12"), u8("--ticket"), u8("7"), u8("t.png")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Route 12 and ticket 7 appear as 012 and 007, filled up to three digits each, between the A's
    // that open and close the code.
    EXPECT_EQ(testsupport::readBarcodes(m_dir.filePath(u8("t.png"))), u8("A012007A"));
}

} // namespace
