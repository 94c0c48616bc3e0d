// The plug-ins shipped in data/tickets/ read without problems and draw something.
#include "TicketFixtures.h"

#include <QDir>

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
