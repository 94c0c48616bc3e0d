// The plug-in reader: a full example read back, and malformed plug-ins refused with a problem
// that names the faulty line.
#include "TicketFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ticket;
using namespace ticketfixtures;

TEST(TicketReader, FullExampleReadsBack) {
    QStringList problems{"stale"};
    const auto p = readTicketPlugin(kFullExample, &problems);
    ASSERT_TRUE(p) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(p->info(), fullExampleInfo());
    EXPECT_EQ(p->notes(),
              QString("Prints the date, the time and a barcode.\nSecond line of the notes."));
    EXPECT_EQ(p->companies(), (QStringList{"北山交通", "Minami Bus", "西浜観光"}));
}

TEST(TicketReader, WindowsLineEndsAndByteOrderMarkReadTheSame) {
    QByteArray crlf = kFullExample;
    crlf.replace("\n", "\r\n");
    const auto p = readTicketPlugin("\xEF\xBB\xBF" + crlf, nullptr);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->info(), fullExampleInfo());
    EXPECT_EQ(p->companies().at(1), QString("Minami Bus"));
}

TEST(TicketReader, UnsetFieldsAreZero) {
    const auto p = readTicketPlugin(plugin("", 64, 32), nullptr);
    ASSERT_TRUE(p);
    PlgInfo expected;
    expected.PreviewWidth = 64;
    expected.PreviewHeight = 32;
    EXPECT_EQ(p->info(), expected);
    EXPECT_TRUE(p->notes().isEmpty());
    EXPECT_TRUE(p->companies().isEmpty());
}

struct BadCase {
    const char* label;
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

TEST_P(Refused, NamesTheLine) {
    const BadCase& c = GetParam();
    QStringList problems;
    EXPECT_FALSE(readTicketPlugin(c.bytes, &problems));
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
                "PreviewWidth must be a whole number from 1 to 2000, not \"0\""},
        BadCase{"HeightTooLarge", "fareboard-ticket 1\nPreviewWidth 9\nPreviewHeight 2001\n", 3,
                "from 1 to 2000"},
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
        BadCase{"TooManyElements", plugin(manyBoxes(201)), 204, "more than 200"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TicketReader, ManyFaultsStopTheReading) {
    QByteArray body;
    for (int i = 0; i < 1000; ++i)
        body += "Bogus\n";
    QStringList problems;
    EXPECT_FALSE(readTicketPlugin(plugin(body), &problems));
    EXPECT_LE(problems.size(), 25);
    EXPECT_TRUE(problems.last().contains("too many problems"));
}

TEST(TicketReader, LoadRefusesAFileTooLargeToBeAPlugin) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // The same valid plug-in, padded with comments to just under and just over 1 MiB.
    const QByteArray valid = plugin("");
    const QByteArray comment = "#" + QByteArray(98, '-') + "\n";
    QByteArray under = valid;
    while (under.size() + comment.size() <= 1024 * 1024)
        under += comment;
    const QByteArray over = under + comment;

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
