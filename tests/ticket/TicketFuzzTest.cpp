// The plug-in reader fed random and mutated plug-ins (seeded, so a failure repeats): it must
// never crash or read outside its input (the sanitizer build checks that), and what it answers
// must hang together; every plug-in it accepts is drawn.
#include "TicketFixtures.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <random>

using namespace ticket;
using namespace ticketfixtures;

namespace {

// The sanitizer build has no test main of ours; fonts need a QGuiApplication.
void ensureGuiApplication() {
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ticket_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

void readAndCheck(const QByteArray& bytes, const char* what, int round) {
    SCOPED_TRACE(std::string(what) + " round " + std::to_string(round));
    QStringList problems{"stale"};
    const auto p = readTicketPlugin(bytes, &problems);
    const qsizetype lines = bytes.count('\n') + 1;
    ASSERT_EQ(p == nullptr, !problems.isEmpty());
    for (const QString& problem : problems) {
        ASSERT_TRUE(problem.startsWith("line ")) << problem.toStdString();
        const int n = problem.section(' ', 1, 1).chopped(1).toInt();
        ASSERT_GE(n, 1) << problem.toStdString();
        ASSERT_LE(n, lines) << problem.toStdString();
    }
    // The same bytes, the same answer.
    QStringList again;
    const auto q = readTicketPlugin(bytes, &again);
    ASSERT_EQ(again, problems);
    if (!p)
        return;
    const PlgInfo& i = p->info();
    ASSERT_TRUE(i == q->info());
    ASSERT_GE(i.PreviewWidth, 1);
    ASSERT_LE(i.PreviewWidth, kMaxPictureSide);
    ASSERT_GE(i.PreviewHeight, 1);
    ASSERT_LE(i.PreviewHeight, kMaxPictureSide);
    for (qint32 flag :
         {i.CanDate, i.CanTime, i.CanRoute, i.CanStopName, i.CanBarcode, i.BarcodeMode}) {
        ASSERT_GE(flag, 0);
        ASSERT_LE(flag, 9);
    }
    ASSERT_EQ(p->companies().size(), i.CompanyCount);
    TicketArgs args;
    args.stopName = "駅前";
    args.ticketNo = qint16(round);
    args.route = round * 7;
    args.company = round % 4 - 1;
    const QImage a = drawTicket(*p, args);
    ASSERT_EQ(a, drawTicket(*q, args)) << "drawing depends only on the plug-in and the args";
}

QByteArray mutate(QByteArray bytes, std::mt19937& rng) {
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const qsizetype at = qsizetype(rng() % quint32(bytes.size()));
        switch (rng() % 6) {
        case 0: // any byte
            bytes[at] = char(rng() & 0xFF);
            break;
        case 1: // a digit, so numbers leave their range
            bytes[at] = char('0' + rng() % 10);
            break;
        case 2: // a cut
            bytes.truncate(at);
            break;
        case 3: // a line repeated
        {
            const qsizetype start = bytes.lastIndexOf('\n', at) + 1;
            qsizetype end = bytes.indexOf('\n', at);
            end = end < 0 ? bytes.size() : end + 1;
            const QByteArray line = bytes.mid(start, end - start);
            for (int k = int(rng() % 300); k > 0; --k)
                bytes.insert(end, line);
            break;
        }
        case 4: // a brace, a quote or a blank where it hurts
            bytes.insert(at, "{}\" \n"[rng() % 5]);
            break;
        default: // a huge number
            bytes.insert(at, "99999999999999999999");
            break;
        }
    }
    return bytes;
}

} // namespace

TEST(TicketFuzz, RandomBytes) {
    ensureGuiApplication();
    std::mt19937 rng(4711);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes(qsizetype(rng() % 400), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(rng() & 0xFF);
        if (round % 2)
            bytes.prepend("fareboard-ticket 1\n");
        readAndCheck(bytes, "random", round);
        if (HasFatalFailure())
            return;
    }
}

TEST(TicketFuzz, MutatedPlugins) {
    ensureGuiApplication();
    std::mt19937 rng(1150);
    const QByteArray barcodes = plugin("barcode codabar 0 0 150 40 {ticket}\n"
                                       "barcode itf 0 40 150 40 {route:4}\n"
                                       "barcode code39 0 80 150 30 {stop}\n"
                                       "barcode qr 150 0 50 50 {ticket:9}{company}\n");
    int accepted = 0;
    for (int round = 0; round < 600; ++round) {
        const QByteArray bytes = mutate(round % 2 ? kFullExample : barcodes, rng);
        QStringList problems;
        accepted += readTicketPlugin(bytes, &problems) != nullptr;
        readAndCheck(bytes, "mutated", round);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(accepted, 20) << "the mutations must leave some plug-ins valid to draw";
    EXPECT_LT(accepted, 590) << "and break most";
}
