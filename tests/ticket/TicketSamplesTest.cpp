// The plug-ins shipped in data/tickets/ read without problems and draw something.
#include "TicketFixtures.h"
#include "support/BarcodeReader.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace ticket;
using namespace ticketfixtures;

TEST(TicketSamples, EachReadsAndDraws) {
    const QDir dir(QStringLiteral(TICKET_SAMPLES));
    const QStringList files = dir.entryList({"*.4SP"}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 3) << dir.path().toStdString();
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QStringList problems;
        const auto p = loadTicketPlugin(dir.filePath(name), &problems);
        ASSERT_TRUE(p) << problems.join('\n').toStdString();
        EXPECT_TRUE(problems.isEmpty());
        EXPECT_FALSE(p->notes().isEmpty());
        TicketArgs args;
        args.stopName = "市役所前";
        args.date = "2008/01/12";
        args.time = "08:05:09";
        args.route = 12;
        args.ticketNo = 7;
        args.stopIndex = 7;
        args.company = p->info().CompanyCount > 0 ? 0 : -1;
        EXPECT_FALSE(inkBounds(drawTicket(*p, args)).isEmpty());
    }
}

// Each sample fits the console's preview area, so it shows unscaled, and nothing of it is cut
// or too small: no text wider than its box, no barcode too small for its longest value.
TEST(TicketSamples, EachFitsThePreviewAreaAndNothingIsCut) {
    const QDir dir(QStringLiteral(TICKET_SAMPLES));
    for (const QString& name : dir.entryList({"*.4SP"}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(name.toStdString());
        const auto p = loadTicketPlugin(dir.filePath(name), nullptr);
        ASSERT_TRUE(p);
        EXPECT_LE(p->info().PreviewWidth, kPreviewAreaWidth);
        EXPECT_LE(p->info().PreviewHeight, kPreviewAreaHeight);
        EXPECT_EQ(p->warnings(), QStringList());
    }
}

// The barcode sample decodes at its own size, for short and for the longest values.
TEST(TicketSamples, TheBarcodeDecodesAtItsOwnSize) {
    if (testsupport::zbarimg().isEmpty())
        GTEST_SKIP() << testsupport::kNoZbar;
    const auto p = loadTicketPlugin(QStringLiteral(TICKET_SAMPLES "/route-barcode.4SP"), nullptr);
    ASSERT_TRUE(p);
    const struct {
        qint32 route;
        qint16 ticket;
        const char* decoded;
    } cases[] = {{12, 7, "A012007A"}, {1, 1, "A001001A"}, {999, 999, "A999999A"}};
    for (const auto& c : cases) {
        TicketArgs args;
        args.stopName = "市役所前";
        args.date = "12-20-2026";
        args.time = "08:05:09";
        args.route = c.route;
        args.ticketNo = c.ticket;
        args.stopIndex = 3;
        EXPECT_EQ(testsupport::readBarcodes(drawTicket(*p, args)), QString(c.decoded));
    }
}

// The example of docs/ticket-plugins.md reads, draws its barcode and gets no warning.
TEST(TicketSamples, TheDocumentedExampleReadsAndFits) {
    QFile doc(QStringLiteral(TICKET_DOCS));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QByteArray text = doc.readAll();
    const qsizetype start = text.indexOf("```\n# A ticket");
    ASSERT_GE(start, 0);
    const qsizetype end = text.indexOf("```", start + 4);
    ASSERT_GT(end, start);
    QStringList problems;
    const auto p = readTicketPlugin(text.mid(start + 4, end - start - 4), &problems);
    ASSERT_TRUE(p) << problems.join('\n').toStdString();
    EXPECT_EQ(p->warnings(), QStringList());
    if (testsupport::zbarimg().isEmpty())
        GTEST_SKIP() << testsupport::kNoZbar;
    TicketArgs args;
    args.date = "12-20-2026";
    args.route = 12;
    args.ticketNo = 7;
    EXPECT_EQ(testsupport::readBarcodes(drawTicket(*p, args)), QString("A012007A"));
}
