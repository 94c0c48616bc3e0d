// Tickets drawn by plug-ins: where the ink lands, which text is drawn, and barcodes read back
// by a barcode reader.
#include "TicketFixtures.h"

#include <QFontDatabase>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ticket;
using namespace ticketfixtures;

namespace {

// Reports the parser's problems as a test failure but still returns the null pointer, since
// EXPECT_TRUE does not stop the test. Callers therefore assert the result before they dereference
// it.
std::unique_ptr<TicketPlugin> read(const QByteArray& bytes) {
    QStringList problems;
    auto p = readTicketPlugin(bytes, &problems);
    EXPECT_TRUE(p) << problems.join('\n').toStdString();
    return p;
}

// `text` drawn the plain QPainter way in a box of 10 10 180 60, IPAGothic 40 px bold, centred.
QImage expectedText(const QString& text) {
    // The tests compare whole images, so size and format must match what drawTicket() makes for
    // plugin()'s default of 200 by 150. Change one and the other has to follow.
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    QFont font("IPAGothic");
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    // The clip cuts oversized text at the box, as a plug-in's text element is expected to do;
    // without it a long expected text would spill over and no longer match.
    p.setClipRect(QRect(10, 10, 180, 60));
    p.drawText(QRect(10, 10, 180, 60), Qt::AlignHCenter | Qt::AlignVCenter, text);
    return picture;
}
// The same box and font as expectedText(), to be changed together with it. The trailing space lets
// a test append its template directly.
const QByteArray kTextBox = "text 10 10 180 60 IPAGothic 40 bold centre ";

} // namespace

TEST(TicketDraw, LargeNumberIsInkedInsideItsBoxOnly) {
    const auto p = read(plugin("text 30 20 140 100 IPAGothic 90 bold centre {ticket}\n"));
    ASSERT_TRUE(p);
    TicketArgs args;
    args.ticketNo = 48;
    const QRect ink = inkBounds(drawTicket(*p, args));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(30, 20, 140, 100).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    EXPECT_GT(ink.width(), 60) << "two digits of 90 px";
    EXPECT_GT(ink.height(), 50);
}

TEST(TicketDraw, TextLargerThanItsBoxIsCutAtTheBox) {
    const auto p = read(plugin("text 50 50 40 20 IPAGothic 80 bold left 888888\n"));
    ASSERT_TRUE(p);
    const QRect ink = inkBounds(drawTicket(*p, {}));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(50, 50, 40, 20).contains(ink));
}

TEST(TicketDraw, RightAlignedTextEndsAtTheRightEdge) {
    const auto p = read(plugin("text 10 10 180 40 IPAGothic 24 normal right {route}系統\n"));
    ASSERT_TRUE(p);
    TicketArgs args;
    args.route = 7;
    const QRect ink = inkBounds(drawTicket(*p, args));
    ASSERT_FALSE(ink.isEmpty());
    // QRect::right() is the last column inside: 10 + 180 - 1 = 189. The lower bound of 183 leaves
    // room for the blank margin a glyph may have on its right.
    EXPECT_LE(ink.right(), 189);
    EXPECT_GE(ink.right(), 183);
    EXPECT_GT(ink.left(), 100) << "three glyphs of 24 px stay near the right";
}

TEST(TicketDraw, LineAndBoxAtTheirPlace) {
    const auto line = read(plugin("line 10 50 190 50 3\n"));
    ASSERT_TRUE(line);
    const QImage l = drawTicket(*line, {});
    const QRect li = inkBounds(l);
    // A pen 3 wide centred on row 50 covers rows 49 to 51, and the bounds leave one more pixel on
    // each side for how the ends and edges are rasterised.
    EXPECT_GE(li.left(), 9);
    EXPECT_LE(li.right(), 191);
    EXPECT_GE(li.top(), 48);
    EXPECT_LE(li.bottom(), 52);
    EXPECT_EQ(l.pixel(100, 50), qRgb(0, 0, 0));
    EXPECT_GE(li.width(), 179);

    // The four numbers are two corners, unlike the x, y, width and height of a text: the right
    // edge is expected near 120 and the bottom near 90, not at 140 and 120.
    const auto box = read(plugin("box 20 30 120 90 2\n"));
    ASSERT_TRUE(box);
    const QImage b = drawTicket(*box, {});
    const QRect bi = inkBounds(b);
    EXPECT_LE(qAbs(bi.left() - 20), 1);
    EXPECT_LE(qAbs(bi.top() - 30), 1);
    EXPECT_LE(qAbs(bi.right() - 120), 1);
    EXPECT_LE(qAbs(bi.bottom() - 90), 1);
    // The middle of each side must be pure black, which inkBounds() alone would not show, as it
    // counts any pixel that isn't white.
    for (QPoint edge : {QPoint(70, 30), QPoint(70, 90), QPoint(20, 60), QPoint(120, 60)})
        EXPECT_EQ(b.pixel(edge), qRgb(0, 0, 0)) << edge.x() << "," << edge.y();
    EXPECT_EQ(b.pixel(70, 60), qRgb(255, 255, 255)) << "a box is not filled";
}

TEST(TicketDraw, CompanyAtTheConsolesListPosition) {
    const auto p = read(plugin("CompanyCount 3\nCompany Alpha\nCompany Beta\nCompany Gamma\n" +
                               kTextBox + "{company}\n"));
    ASSERT_TRUE(p);
    // Positions count from zero, so 1 picks Beta out of Alpha, Beta, Gamma. The values -1 and 3
    // lie just outside the valid range 0 to 2 on either side.
    TicketArgs args;
    args.company = 1;
    const QImage second = drawTicket(*p, args);
    EXPECT_EQ(second, expectedText("Beta"));
    EXPECT_NE(second, expectedText("Alpha"));
    args.company = -1;
    EXPECT_TRUE(inkBounds(drawTicket(*p, args)).isEmpty()) << "no company, no name";
    args.company = 3;
    EXPECT_TRUE(inkBounds(drawTicket(*p, args)).isEmpty()) << "beyond the list, no name";
}

TEST(TicketDraw, TicketNumberIsZeroPadded) {
    const auto p = read(plugin(kTextBox + "{ticket:3}\n"));
    ASSERT_TRUE(p);
    TicketArgs seven;
    seven.ticketNo = 7;
    TicketArgs eight = seven;
    eight.ticketNo = 8;
    const QImage a = drawTicket(*p, seven);
    // Two numbers must give two pictures; this catches a template drawn without its value being
    // put in.
    EXPECT_NE(a, drawTicket(*p, eight));
    EXPECT_EQ(a, expectedText("007"));
    EXPECT_NE(a, expectedText("7"));
}

// Each template drawn equals its expected text drawn as a fixed text.
struct FormatCase {
    // The label becomes part of the generated test's name, so it must be unique within the suite
    // and made of letters and digits. The other two are UTF-8, `format` being the template
    // appended to kTextBox.
    const char* label;
    const char* format;
    const char* expected;
};
class Formats : public ::testing::TestWithParam<FormatCase> {};
TEST_P(Formats, DrawAsTheirValue) {
    const auto p = read(plugin(kTextBox + GetParam().format + "\n"));
    ASSERT_TRUE(p);
    TicketArgs args;
    args.stopName = "駅前";
    args.date = "2008/01/12";
    args.time = "08:05:09";
    args.route = 12;
    args.ticketNo = 5;
    args.stopIndex = 3;
    const QImage drawn = drawTicket(*p, args);
    EXPECT_FALSE(inkBounds(drawn).isEmpty());
    EXPECT_EQ(drawn, expectedText(QString::fromUtf8(GetParam().expected)));
}
// In the Braces case the doubled braces stand for literal ones, so {{ + {ticket} + }} gives {5}.
// In the Quoted case the quotes go but the spaces within them stay, and they count when the text
// is centred.
INSTANTIATE_TEST_SUITE_P(TicketDraw, Formats,
                         ::testing::Values(FormatCase{"Stop", "{stop}", "駅前"},
                                           FormatCase{"Date", "{date}", "2008/01/12"},
                                           FormatCase{"Time", "{time}", "08:05:09"},
                                           FormatCase{"Route", "{route}-{route:4}", "12-0012"},
                                           FormatCase{"Index", "#{index:2}", "#03"},
                                           FormatCase{"Ticket", "{ticket}", "5"},
                                           FormatCase{"Braces", "{{{ticket}}}", "{5}"},
                                           FormatCase{"Quoted", "\"  {ticket} \"", "  5 "}),
                         [](const auto& info) { return std::string(info.param.label); });

// The date as the console hands it over (today's form or the fixed one), in the form the
// template asks for.
struct DateCase {
    const char* label;
    // Either month-day-year with dashes or year/month/day with slashes; a plain {date} prints it
    // unchanged in both forms.
    const char* given;
    const char* field;
    const char* expected;
};
class DateForms : public ::testing::TestWithParam<DateCase> {};
TEST_P(DateForms, PrintTheDateInTheTemplatesForm) {
    const DateCase& c = GetParam();
    const auto p = read(plugin(kTextBox + c.field + "\n"));
    ASSERT_TRUE(p);
    TicketArgs args;
    args.date = QString::fromUtf8(c.given);
    EXPECT_EQ(drawTicket(*p, args), expectedText(QString::fromUtf8(c.expected)));
}
// The era cases sit on the boundaries: 30 April 2019 is still Heisei 31, the next day opens Reiwa,
// whose first year is written 元 instead of 1, and 7 January 1989 is the last day of Showa 64. Text
// that cannot be read as a date is printed as given even when a form is asked for.
INSTANTIATE_TEST_SUITE_P(
    TicketDraw, DateForms,
    ::testing::Values(DateCase{"AsGivenToday", "12-20-2026", "{date}", "12-20-2026"},
                      DateCase{"AsGivenFixed", "2026/12/20", "{date}", "2026/12/20"},
                      DateCase{"SlashesFromToday", "12-20-2026", "{date:yyyy/MM/dd}", "2026/12/20"},
                      DateCase{"Japanese", "01-05-2008", "{date:M月d日}", "1月5日"},
                      DateCase{"JapaneseFromFixed", "2008/01/05", "{date:M月d日}", "1月5日"},
                      DateCase{"Weekday", "12-20-2026", "{date:M/d(ddd)}", "12/20(日)"},
                      DateCase{"Era", "12-20-2026", "{date:era}", "令和8年12月20日"},
                      DateCase{"EraFirstYear", "05-01-2019", "{date:era}", "令和元年5月1日"},
                      DateCase{"EraBefore", "2019/04/30", "{date:era}", "平成31年4月30日"},
                      DateCase{"Showa", "01-07-1989", "{date:era}", "昭和64年1月7日"},
                      DateCase{"NotADateAsGiven", "月曜日", "{date:yyyy/MM/dd}", "月曜日"}),
    [](const auto& info) { return std::string(info.param.label); });

// The work of a text is bounded: a template that repeats a long stop name draws only the
// characters that can reach into its box, and the same as the plain text cut there.
TEST(TicketDraw, ALongTextDrawsAsItsPartInTheBox) {
    const auto p = read(plugin("text 10 10 180 60 IPAGothic 40 bold left {stop}{stop}{stop}\n"));
    ASSERT_TRUE(p);
    TicketArgs args;
    // Nine characters 200 times make 1800, and the template repeats them three times, so 5400
    // characters are offered to a box 180 pixels wide.
    args.stopName = QString("市立港町総合病院前").repeated(200);
    QImage expected(200, 150, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        QFont font("IPAGothic");
        font.setPixelSize(40);
        font.setBold(true);
        painter.setFont(font);
        painter.setClipRect(QRect(10, 10, 180, 60));
        // Twelve glyphs of about 40 pixels run to some 480, well past the box, so the clip hides
        // the end of this shortened text and the two pictures can be equal.
        painter.drawText(QRect(10, 10, 180, 60), Qt::AlignLeft | Qt::AlignVCenter,
                         args.stopName.left(12));
    }
    EXPECT_EQ(drawTicket(*p, args), expected);
    // Centred, both ends are cut: the ink still fills the box's width.
    const auto centred =
        read(plugin("text 10 10 180 60 IPAGothic 80 bold centre {stop}{stop}{stop}\n"));
    ASSERT_TRUE(centred);
    const QRect ink = inkBounds(drawTicket(*centred, args));
    EXPECT_EQ(ink.left(), 10);
    EXPECT_EQ(ink.right(), 189);
}

TEST(TicketDraw, MissingFamilyFallsBackToIpaGothic) {
    // Were IPAGothic not installed, expectedText() would itself be drawn in some substitute font
    // and the comparison below would prove nothing.
    ASSERT_TRUE(QFontDatabase::families().contains("IPAGothic"));
    const auto missing =
        read(plugin("text 10 10 180 60 NoSuchFamilyAnywhere 40 bold centre 乗車\n"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(drawTicket(*missing, {}), expectedText("乗車"));
    const auto mincho = read(plugin("text 10 10 180 60 IPAMincho 40 bold centre 乗車\n"));
    ASSERT_TRUE(mincho);
    EXPECT_NE(drawTicket(*mincho, {}), expectedText("乗車")) << "an installed family is used";
}

TEST(TicketDraw, BarcodeOfAValueItCannotHoldIsLeftOut) {
    // Interleaved 2 of 5 encodes digits only, so a stop name in kanji has no code and the ticket
    // stays blank, while 1234 is drawn.
    const auto p = read(plugin("barcode itf 10 10 180 60 {stop}\n"));
    ASSERT_TRUE(p);
    TicketArgs args;
    args.stopName = "駅前";
    EXPECT_TRUE(inkBounds(drawTicket(*p, args)).isEmpty());
    args.stopName = "1234";
    // This also fails on a blank ticket: inkBounds() then returns a null rectangle, and
    // QRect::contains() is false for one.
    EXPECT_TRUE(QRect(10, 10, 180, 60).contains(inkBounds(drawTicket(*p, args))));
}

// A barcode is drawn at a whole number of pixels a module, or not at all: in a box of w
// pixels, a code of m modules (quiet zones included) is w / m pixels a module, rounded down.
TEST(TicketDraw, BarcodeIsDrawnAtAWholeNumberOfPixelsAModuleOrNotAtAll) {
    TicketArgs args;
    args.route = 12;
    args.ticketNo = 7;
    // Gives the ink's width for a barcode box `box` pixels wide, 0 when nothing is drawn. An
    // unreadable plug-in gives -1, which ends the search below at its first step and fails the
    // assertion after it.
    auto inkWidth = [&](int box) {
        const auto p =
            read(plugin("barcode nw7 0 10 " + QByteArray::number(box) + " 60 {route:3}{ticket:4}\n",
                        1000, 100));
        return p ? inkBounds(drawTicket(*p, args)).width() : -1;
    };
    // The module count is measured, not computed: the narrowest box that shows ink holds the code
    // at one pixel a module, so its width equals the number of modules, quiet zones included. The
    // cap of 400 ends the search if nothing is ever drawn.
    int modules = 1;
    while (modules < 400 && inkWidth(modules) == 0)
        ++modules;
    ASSERT_GT(modules, 60) << "the code of nine characters, at one pixel a module";
    ASSERT_LT(modules, 400);
    // Less than `modules`, since the quiet zones leave no ink; it scales by the same whole factor
    // as the bars.
    const int inkAtOne = inkWidth(modules);
    for (int box = modules; box < 4 * modules && box <= 1000; box += 7) {
        SCOPED_TRACE(box);
        // The integer division has to come first. With 100 modules, a box of 250 gives 250 / 100 =
        // 2 pixels a module, so twice the ink, not two and a half times.
        EXPECT_EQ(inkWidth(box), box / modules * inkAtOne);
    }
    EXPECT_EQ(inkWidth(modules - 1), 0) << "never shrunk";
}

// Barcodes of each kind, read back from the drawn ticket by zbarimg.
struct BarcodeCase {
    const char* label;
    const char* element;
    const char* decoded;
};
class Barcodes : public ::testing::TestWithParam<BarcodeCase> {};
TEST_P(Barcodes, DecodeToTheirValue) {
    const QString zbarimg = QStandardPaths::findExecutable("zbarimg");
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg is not installed (Debian package zbar-tools)";
    const auto p = read(plugin(QByteArray(GetParam().element) + "\n", 400, 200));
    ASSERT_TRUE(p);
    TicketArgs args;
    args.route = 12;
    args.ticketNo = 7;
    args.stopIndex = 3;
    const QImage drawn = drawTicket(*p, args);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("ticket.png");
    // PNG is lossless, so the reader gets the exact pixels drawn.
    ASSERT_TRUE(drawn.save(file));
    QProcess zbar;
    // zbar leaves Codabar off unless asked.
    zbar.start(zbarimg, {"--raw", "-q", "-Scodabar.enable", file});
    ASSERT_TRUE(zbar.waitForFinished(20000));
    // With --raw the output is the decoded data without the name of the code type; trimmed() drops
    // the newline that follows it.
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(),
              QString::fromUtf8(GetParam().decoded));
}
// With route 12, ticket 7 and index 3, Codabar gets 012 and 0007, read back between its start and
// stop characters as A0120007A. The Itf case pads to 0012 and 03, six digits in all, because that
// code holds digits in pairs.
INSTANTIATE_TEST_SUITE_P(
    TicketDraw, Barcodes,
    ::testing::Values(
        BarcodeCase{"Codabar", "barcode nw7 10 20 380 120 {route:3}{ticket:4}", "A0120007A"},
        BarcodeCase{"Itf", "barcode itf 10 20 380 120 {route:4}{index:2}", "001203"},
        BarcodeCase{"Code39", "barcode code39 10 20 380 120 R{route}-{ticket:2}", "R12-07"},
        BarcodeCase{"Code128", "barcode code128 10 20 380 120 No.{ticket:3}/{index}", "No.007/3"},
        BarcodeCase{"Qr", "barcode qr 100 10 180 180 整理券 {ticket:3}", "整理券 007"}),
    [](const auto& info) { return std::string(info.param.label); });

// The preview area shows a ticket larger than itself whole, in its proportions.
TEST(TicketPreview, ALargerTicketIsScaledDownToTheAreaInItsProportions) {
    // The area is 220 by 93, and smaller tickets keep their size. For 240 by 320 the height
    // decides: 240 * 93 / 320 = 69.75, rounded down to 69. A ticket of 1000 by 1 would come out 0
    // high, so a side is kept at 1 at least.
    const struct {
        QSize ticket, shown;
    } cases[] = {
        {{220, 93}, {220, 93}},  {{160, 93}, {160, 93}},   {{10, 10}, {10, 10}},
        {{440, 186}, {220, 93}}, {{1000, 100}, {220, 22}}, {{100, 1000}, {9, 93}},
        {{240, 320}, {69, 93}},  {{1000, 1}, {220, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(previewSize(c.ticket), c.shown) << c.ticket.width() << "x" << c.ticket.height();
        QImage picture(c.ticket, QImage::Format_RGB32);
        picture.fill(Qt::black);
        // The scaled picture must have the very size previewSize() announces, so the two can't
        // drift apart.
        EXPECT_EQ(previewPicture(picture).size(), c.shown);
    }
}
