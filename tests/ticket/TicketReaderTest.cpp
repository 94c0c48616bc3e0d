// The plug-in reader: a full example read back, and malformed plug-ins refused with a problem
// that names the faulty line.
#include "TicketFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include <sys/stat.h>

using namespace ticket;
using namespace ticketfixtures;

// The full example goes through the reader with a list that already holds an entry, and the result
// is compared field by field group: info, notes, then companies in their order.
TEST(TicketReader, FullExampleReadsBack) {
    // The leftover entry shows that the reader empties the list it is given. A reader that only
    // appended would fail the isEmpty() check below even though the plug-in is valid.
    QStringList problems{"stale"};
    const auto p = readTicketPlugin(kFullExample, &problems);
    ASSERT_TRUE(p) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(p->info(), fullExampleInfo());
    // The two note lines come back joined by one line break, with none after the last.
    EXPECT_EQ(p->notes(),
              QString("Prints the date, the time and a barcode.\nSecond line of the notes."));
    EXPECT_EQ(p->companies(), (QStringList{"北山交通", "Minami Bus", "西浜観光"}));
}

TEST(TicketReader, WindowsLineEndsAndByteOrderMarkReadTheSame) {
    QByteArray crlf = kFullExample;
    // Carriage returns go in before the byte order mark is added in front, so the reader meets
    // both in one input. It must drop the mark before it looks for the format line. Passing
    // nullptr for the problems is allowed too.
    crlf.replace("\n", "\r\n");
    const auto p = readTicketPlugin("\xEF\xBB\xBF" + crlf, nullptr);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->info(), fullExampleInfo());
    // A carriage return kept at the end of a line would show here as an extra character after the
    // name.
    EXPECT_EQ(p->companies().at(1), QString("Minami Bus"));
}

TEST(TicketReader, UnsetFieldsAreZero) {
    const auto p = readTicketPlugin(plugin("", 64, 32), nullptr);
    ASSERT_TRUE(p);
    // The expected value starts from a default PlgInfo and sets just the two sizes, so comparing
    // the whole struct also covers each field the plug-in left out.
    PlgInfo expected;
    expected.PreviewWidth = 64;
    expected.PreviewHeight = 32;
    EXPECT_EQ(p->info(), expected);
    EXPECT_TRUE(p->notes().isEmpty());
    EXPECT_TRUE(p->companies().isEmpty());
}

struct BadCase {
    const char* label;
    // A QByteArray rather than a C string, because some cases contain zero bytes and need an
    // explicit length.
    QByteArray bytes;
    int line;          // the line the first problem must name
    const char* words; // and words it must contain
};

QByteArray manyBoxes(int n) {
    QByteArray body;
    for (int i = 0; i < n; ++i)
        body += "box 1 1 5 5 1\n";
    return body;
}

class Refused : public ::testing::TestWithParam<BadCase> {};

// Checks the first problem alone; a case may cause further ones without failing here.
TEST_P(Refused, NamesTheLine) {
    const BadCase& c = GetParam();
    QStringList problems;
    EXPECT_FALSE(readTicketPlugin(c.bytes, &problems));
    // Must stop the test, since first() needs a list that is not empty.
    ASSERT_FALSE(problems.isEmpty());
    const QString first = problems.first();
    EXPECT_TRUE(first.startsWith(QString("line %1: ").arg(c.line))) << first.toStdString();
    EXPECT_TRUE(first.contains(QString::fromUtf8(c.words))) << first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    TicketReader, Refused,
    ::testing::Values(
        BadCase{"PlainText", "hello world\nsecond line\n", 1, "not a ticket plug-in"},
        BadCase{"Binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 1, "not UTF-8"},
        BadCase{"ZeroBytes", QByteArray(64, '\0'), 1, "zero byte"},
        BadCase{"Empty", "", 1, "empty"},
        BadCase{"OnlyComments", "# nothing\n\n# here\n", 3, "empty"},
        BadCase{"LaterVersion", "# c\nfareboard-ticket 2\n", 2, "format version"},
        BadCase{"NotUtf8", plugin("Note \xff\xfe\n"), 4, "UTF-8"},
        BadCase{"WidthZero", "fareboard-ticket 1\nPreviewWidth 0\nPreviewHeight 9\n", 2,
                "PreviewWidth must be a whole number from 1 to 1000, not \"0\""},
        BadCase{"HeightTooLarge", "fareboard-ticket 1\nPreviewWidth 9\nPreviewHeight 1001\n", 3,
                "from 1 to 1000"},
        BadCase{"FlagTooLarge", plugin("CanDate 10\n"), 4, "CanDate must be"},
        BadCase{"FlagNotNumber", plugin("CanTime yes\n"), 4, "not \"yes\""},
        BadCase{"FlagNegative", plugin("BarcodeMode -1\n"), 4, "BarcodeMode must be"},
        BadCase{"FieldTwice", plugin("CanRoute 1\nCanRoute 1\n"), 5, "given twice"},
        BadCase{"ExtraNumber", plugin("RouteMax 12 13\n"), 4, "unexpected \"13\""},
        BadCase{"UnknownKey", plugin("Colour red\n"), 4, "unknown key \"Colour\""},
        BadCase{"UnknownBarcode", plugin("barcode ean13 0 0 50 20 {ticket}\n"), 4,
                "unknown barcode kind \"ean13\""},
        BadCase{"BarcodeNoValue", plugin("barcode qr 0 0 50 50\n"), 4, "value is missing"},
        BadCase{"UnknownField", plugin("text 0 0 50 20 IPAGothic 12 bold left {fare}\n"), 4,
                "unknown field {fare}"},
        BadCase{"WidthOnText", plugin("text 0 0 50 20 IPAGothic 12 bold left {stop:3}\n"), 4,
                "takes no width"},
        BadCase{"PaddingTooWide", plugin("text 0 0 50 20 IPAGothic 12 bold left {ticket:10}\n"), 4,
                "from 1 to 9"},
        BadCase{"OpenBrace", plugin("text 0 0 50 20 IPAGothic 12 bold left No. {ticket\n"), 4,
                "without its"},
        BadCase{"LoneBrace", plugin("text 0 0 50 20 IPAGothic 12 bold left a}b\n"), 4, "lone"},
        BadCase{"BadAlign", plugin("text 0 0 50 20 IPAGothic 12 bold middle x\n"), 4,
                "alignment must be"},
        BadCase{"BadWeight", plugin("text 0 0 50 20 IPAGothic 12 heavy left x\n"), 4,
                "weight must be"},
        BadCase{"TextTooLarge", plugin("text 0 0 50 20 IPAGothic 401 bold left x\n"), 4,
                "pixel size"},
        BadCase{"OpenQuote", plugin("text 0 0 50 20 \"IPA Gothic 12 bold left x\n"), 4,
                "quote is not closed"},
        BadCase{"ShortBox", plugin("\nbox 0 0 10\n"), 5, "y2 is missing"},
        BadCase{"LineWidthZero", plugin("line 0 0 10 10 0\n"), 4, "line width"},
        BadCase{"CoordinateOutside", plugin("line 0 0 2001 10 1\n"), 4, "x2 must be"},
        BadCase{"FewerCompanies", plugin("CompanyCount 3\nCompany A\nCompany B\n"), 6,
                "CompanyCount is 3 but 2"},
        BadCase{"CompanyWithoutCount", plugin("Company A\n"), 4, "CompanyCount is 0 but 1"},
        BadCase{"NoPictureSize", "fareboard-ticket 1\nCanDate 1\n", 2, "PreviewWidth is missing"},
        BadCase{"LongLine", plugin("Note " + QByteArray(3000, 'x') + "\n"), 4, "longer than"},
        BadCase{"TooManyElements", plugin(manyBoxes(201)), 204, "more than 200"},
        BadCase{"PictureLargerThanAllowed",
                "fareboard-ticket 1\nPreviewWidth 1001\nPreviewHeight 10\n", 2, "from 1 to 1000"},
        BadCase{"CoordinateBeyondTheLargestPicture", plugin("line 0 0 1001 10 1\n"), 4,
                "x2 must be a whole number from 0 to 1000"},
        BadCase{"TooManyBarcodes",
                plugin(QByteArray("barcode qr 0 0 20 20 {ticket}\n").repeated(9)), 12,
                "more than 8 barcodes"},
        BadCase{"TooManyFieldsInOneText",
                plugin("text 0 0 50 20 IPAGothic 12 bold left " +
                       QByteArray("{stop}").repeated(17) + "\n"),
                4, "more than 16 fields"},
        BadCase{"ElementsCoverTooMuch",
                plugin(QByteArray("text 0 0 200 150 IPAGothic 12 bold left x\n").repeated(5)), 8,
                "more than 4 times the picture"},
        BadCase{"DateFormWithATimeLetter",
                plugin("text 0 0 50 20 IPAGothic 12 bold left "
                       "{date:HH:mm}\n"),
                4, "only y, M and d"},
        BadCase{"DateFormWithoutAField",
                plugin("text 0 0 50 20 IPAGothic 12 bold left {date:年}\n"), 4, "holds no y"}),
    [](const auto& info) { return std::string(info.param.label); });

// A loose check of the cap: 1000 bad lines must give a short list that ends by saying so. The
// exact lines are checked by the FaultList cases.
TEST(TicketReader, ManyFaultsStopTheReading) {
    QByteArray body;
    for (int i = 0; i < 1000; ++i)
        body += "Bogus\n";
    QStringList problems;
    EXPECT_FALSE(readTicketPlugin(plugin(body), &problems));
    EXPECT_LE(problems.size(), 25);
    EXPECT_TRUE(problems.last().contains("too many problems"));
}

// The listing of a plug-in with many faults: at most 20, in line order, then the line that
// says the reading stopped; and no second fault for a key whose own line was refused.
struct FaultListCase {
    const char* label;
    QByteArray bytes;
    std::vector<int> lines; // the lines named, in order, of the faults listed before the last
    bool stopped;           // the last line says the reading stopped
};
class FaultList : public ::testing::TestWithParam<FaultListCase> {};
// Compares the whole list, where Refused looks at its first entry: the number of problems, the
// line each names, and whether the last one announces the stop.
TEST_P(FaultList, AtMostTwentyInLineOrder) {
    const FaultListCase& c = GetParam();
    QStringList problems;
    EXPECT_FALSE(readTicketPlugin(c.bytes, &problems));
    // A stopped reading has one entry more than the listed faults. The assertion also keeps the
    // indexing below within the list.
    ASSERT_EQ(problems.size(), qsizetype(c.lines.size()) + (c.stopped ? 1 : 0))
        << problems.join('\n').toStdString();
    for (size_t i = 0; i < c.lines.size(); ++i)
        EXPECT_TRUE(problems[qsizetype(i)].startsWith(QStringLiteral("line %1: ").arg(c.lines[i])))
            << i << ": " << problems[qsizetype(i)].toStdString();
    // Compared with the flag rather than just expected, so a list of exactly twenty faults must
    // not claim that the reading stopped.
    EXPECT_EQ(problems.last().endsWith("too many problems, reading stopped"), c.stopped)
        << problems.last().toStdString();
    // Runs for each case, but matters where PreviewWidth was given and refused: its value is
    // unusable, yet it must not be reported as missing as well.
    for (const QString& p : problems)
        EXPECT_FALSE(p.contains("PreviewWidth is missing")) << p.toStdString();
}

// The second argument is a count, not an end: range(4, 20) gives 4 to 23.
std::vector<int> range(int from, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back(from + i);
    return v;
}
// Each line is an unknown key and so exactly one fault.
QByteArray bogus(int n) {
    return QByteArray("Bogus\n").repeated(n);
}
// 19 bad lines; the end adds a missing PreviewHeight and a company count named at the early
// Company line: 21 faults found, the first 20 listed in line order.
const QByteArray kNineteenAndTheEnd = "fareboard-ticket 1\nPreviewWidth 0\nCompanyCount 2\n"
                                      "Company A\n" +
                                      bogus(18);
std::vector<int> nineteenAndTheEndLines() {
    std::vector<int> v{2, 4};
    for (int line : range(5, 18))
        v.push_back(line);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    TicketReader, FaultList,
    ::testing::Values(FaultListCase{"ThousandBadLines", plugin(bogus(1000)), range(4, 20), true},
                      FaultListCase{"TwentyBadLinesAtTheEnd", plugin(bogus(20)), range(4, 20),
                                    false},
                      FaultListCase{"TwentyOneBadLines", plugin(bogus(21)), range(4, 20), true},
                      FaultListCase{"NineteenAndTheEndChecks", kNineteenAndTheEnd,
                                    nineteenAndTheEndLines(), true},
                      FaultListCase{"RefusedPreviewWidthIsNotAlsoMissing",
                                    "fareboard-ticket 1\nPreviewWidth 2001\nPreviewHeight 10\n",
                                    {2},
                                    false},
                      FaultListCase{"RefusedCompanyCountIsNotComparedToTheCompanies",
                                    plugin("CompanyCount 33\nCompany A\n"),
                                    {4},
                                    false}),
    [](const auto& info) { return std::string(info.param.label); });

// Opening a FIFO for reading waits for a writer, and /dev/zero never ends, so a loader that opened
// or read first would hang here instead of failing.
TEST(TicketReader, LoadRefusesWhatIsNoOrdinaryFileWithoutWaiting) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The names carry the plug-in ending, so the ending cannot be the reason for the refusal.
    const QString fifo = dir.filePath("fifo.4SP");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.4SP");
    // The link leads to a device, so the loader must judge what the path leads to.
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    for (const QString& path : {fifo, zero, dir.path()}) {
        QStringList problems;
        EXPECT_FALSE(loadTicketPlugin(path, &problems));
        ASSERT_EQ(problems.size(), 1);
        // There is no line to name before anything is read, so the problem starts with the path
        // instead.
        EXPECT_EQ(problems[0], path + ": not an ordinary file");
    }
}

TEST(TicketReader, LoadRefusesAFileTooLargeToBeAPlugin) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Returns the full path. The file is closed when `f` goes out of scope, so the bytes are on
    // disk before the loader opens it.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // The same valid plug-in, padded with comments to just under and just over 1 MiB.
    const QByteArray valid = plugin("");
    // One mark, 98 dashes and a line end make exactly 100 bytes.
    const QByteArray comment = "#" + QByteArray(98, '-') + "\n";
    QByteArray under = valid;
    // Stops as soon as another comment would pass 1048576 bytes. `under` therefore ends within 100
    // bytes of the limit without passing it, and `over`, one comment longer, is past it by at most
    // 100 bytes.
    while (under.size() + comment.size() <= 1024 * 1024)
        under += comment;
    const QByteArray over = under + comment;

    // The same list serves all three loads, so a size of 1 after each failure also shows that
    // older problems were cleared.
    QStringList problems;
    EXPECT_TRUE(loadTicketPlugin(write("under.4SP", under), &problems));
    EXPECT_TRUE(problems.isEmpty());
    const QString overPath = write("over.4SP", over);
    EXPECT_FALSE(loadTicketPlugin(overPath, &problems));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(overPath)) << problems[0].toStdString();
    EXPECT_TRUE(problems[0].contains("too large")) << problems[0].toStdString();

    EXPECT_FALSE(loadTicketPlugin(dir.filePath("missing.4SP"), &problems));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("missing.4SP"));
}
