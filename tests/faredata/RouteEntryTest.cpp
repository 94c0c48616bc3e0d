/*
 * Follows a route from the typed route number and section to the loaded fare table. The first
 * tests are tables over functions without state: file names, folder joining, section limits, stop
 * count checks and messages. The LoadRouteTest tests write small fare files to a temporary folder
 * and run loadRoute or storeRoute on a RouteState. The main rule they guard is that a refused load
 * or store leaves the fare table, the stop count and the current stop exactly as they were.
 */
#include "FareFixtures.h"

#include "faredata/RouteEntry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DataIo;
using fixtures::Bytes;
using fixtures::stop;
using fixtures::u8;

// The number is the run of digits at the very start, without its leading zeros; if nothing is left
// it is 0. A space, minus sign or letter in front therefore gives 0, while the zeros at the end of
// 00100 stay.
TEST(RouteEntry, FileNamesDropLeadingZeros) {
    struct Case {
        const char* route;
        const char* fare;
        const char* tape;
        qint32 value;
    } cases[] = {
        {"00012", "12.hy3", "12tp.csv", 12},
        {"", "0.hy3", "0tp.csv", 0},
        {"0", "0.hy3", "0tp.csv", 0},
        {"00000", "0.hy3", "0tp.csv", 0},
        {"10", "10.hy3", "10tp.csv", 10},
        {"00100", "100.hy3", "100tp.csv", 100},
        {"99999", "99999.hy3", "99999tp.csv", 99999},
        {"7", "7.hy3", "7tp.csv", 7},
        {"01150", "1150.hy3", "1150tp.csv", 1150},
        {"12a", "12.hy3", "12tp.csv", 12}, // the number ends at the first non-digit
        {"a12", "0.hy3", "0tp.csv", 0},
        {" 12", "0.hy3", "0tp.csv", 0},
        {"-12", "0.hy3", "0tp.csv", 0},
        {"１２", "0.hy3", "0tp.csv", 0}, // full-width digits are not digits of the number
    };
    // The two file names and the number follow the same rule, so they are checked together and
    // cannot drift apart.
    for (const Case& c : cases) {
        const QString route = u8(c.route);
        EXPECT_EQ(fareFileName(route), u8(c.fare)) << c.route;
        EXPECT_EQ(tapeFileName(route), u8(c.tape)) << c.route;
        EXPECT_EQ(routeNumberValue(route), c.value) << c.route;
    }
    // A digit run too long for 32 bits keeps its file name and saturates as a number.
    EXPECT_EQ(fareFileName(u8("0012345678901234")), u8("12345678901234.hy3"));
    EXPECT_EQ(routeNumberValue(u8("12345678901234")), 2147483647);
}

TEST(RouteEntry, FolderAndNameAreJoinedWithOneSlash) {
    struct Case {
        const char* folder;
        const char* path;
    } cases[] = {
        {"", "12.hy3"}, // resolves against the current folder
        {"data", "data/12.hy3"}, {"data/", "data/12.hy3"}, {"/srv/運賃", "/srv/運賃/12.hy3"},
        {"/", "/12.hy3"},        {"./", "./12.hy3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joinDataPath(u8(c.folder), u8("12.hy3")), u8(c.path)) << c.folder;
    // An empty folder has to stay empty: with a slash added, the current folder would turn into
    // the root folder.
    EXPECT_EQ(withFolderSeparator(u8("")), u8(""));
    EXPECT_EQ(withFolderSeparator(u8("tape")), u8("tape/"));
}

// No leading number, or 0, gives 1, and a number above 300 gives 300. The limit has to apply
// before the value is cut to 16 bits: 65536 would become 0 there and end up as section 1 instead
// of 300.
TEST(RouteEntry, SectionTextGivesOneToThreeHundred) {
    struct Case {
        const char* text;
        qint16 section;
    } cases[] = {
        {"005", 5},
        {"", 1},
        {"0", 1},
        {"000", 1},
        {"1", 1},
        {"300", 300},
        {"301", 300},
        {"999", 300},
        {"299", 299},
        {"12x", 12},
        {"x12", 1},
        {"65536", 300},
        {"99999999999999999999", 300},
        {"050", 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sectionFromText(u8(c.text)), c.section) << c.text;
}

// A count of 0 is judged before the section, so 0 with section 300 is NoStops. Otherwise a count
// above 301 is refused, and the section must be smaller than the count: with 10 stops, section 9
// is the last one accepted.
TEST(RouteEntry, StopCountChecksComeInResetsOrder) {
    struct Case {
        // Signed, as in the file. No section is below a negative count, so such a count is refused
        // as SectionBeyondStops.
        qint16 count;
        qint16 section;
        ResetRefusal refusal;
    } cases[] = {
        {0, 1, ResetRefusal::NoStops},
        {0, 300, ResetRefusal::NoStops},
        {1, 1, ResetRefusal::SectionBeyondStops}, // one stop refuses every section
        {10, 9, ResetRefusal::None},
        {10, 10, ResetRefusal::SectionBeyondStops},
        {10, 1, ResetRefusal::None},
        {-1, 1, ResetRefusal::SectionBeyondStops},
        {-32768, 1, ResetRefusal::SectionBeyondStops},
        {301, 300, ResetRefusal::None},
        {302, 1, ResetRefusal::TooManyStops},
        {302, 300, ResetRefusal::TooManyStops},
        {32767, 300, ResetRefusal::TooManyStops},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkStopCount(c.count, c.section), c.refusal) << c.count << "/" << c.section;
}

// The texts are compared whole, including the \r\n inside them, so a change to a single character
// fails here.
TEST(RouteEntry, RefusalMessagesAreTheFixedTexts) {
    EXPECT_EQ(resetMessage(ResetRefusal::FileMissing), u8("指定した系統のデータがありません..."));
    EXPECT_EQ(resetMessage(ResetRefusal::NoStops),
              u8("指定した系統はデータの数が0(未登録)の可能性があります..."));
    EXPECT_EQ(
        resetMessage(ResetRefusal::SectionBeyondStops),
        u8("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい."));
    EXPECT_EQ(resetMessage(ResetRefusal::TooManyStops), u8("インデックスが有効範囲にありません。"));
    EXPECT_EQ(resetMessage(ResetRefusal::FileTruncated),
              u8("ファイルにこれ以上データがありません。"));
    // The system's reason goes on a second line below the fixed text.
    EXPECT_EQ(resetMessage(ResetRefusal::FileUnreadable, u8("Permission denied")),
              u8("ファイルを読み込めません。\r\nPermission denied"));
    EXPECT_TRUE(resetMessage(ResetRefusal::None).isEmpty());
}

TEST(RouteEntry, TicketDateIsMonthDayYear) {
    EXPECT_EQ(ticketDateText(QDate(2008, 1, 12)), u8("01-12-2008"));
    // A day with one digit is padded with a zero, and the month comes first: 3 December gives
    // 12-03.
    EXPECT_EQ(ticketDateText(QDate(2026, 12, 3)), u8("12-03-2026"));
}

namespace {

// Google Test builds a new fixture object for each test, so no test sees the folder or the route
// of another.
class LoadRouteTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works in a folder that was
    // not created.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Passes in the fixture's state. The DataIo:: is needed because this member hides the free
    // function of the same name.
    RouteLoadResult loadRoute(const QString& folder, const QString& routeNo, qint16 section) {
        return DataIo::loadRoute(state, folder, routeNo, section);
    }
    bool storeRoute(const QList<StopRecord>& stops, qint16 section) {
        return DataIo::storeRoute(state, stops, section);
    }

    // The ASSERT macros return from this function only, so after a failure here the calling test
    // goes on. The file is closed on return, before a load reads it.
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A route of `n` stops: stop k has ticket k and Fare(i) = 100 * k + i for i < k.
    static QByteArray route(int n, const QString& prefix) {
        Bytes b;
        b.i16(n);
        for (int k = 1; k <= n; ++k) {
            Bytes rec;
            // Letters and digits have the same bytes in UTF-8 and in code page 932, so no
            // conversion is needed.
            const QByteArray name = (prefix + QString::number(k)).toUtf8(); // ASCII names
            rec.i16(int(name.size())).raw(name).i16(k);
            // A record has a fixed size, so all 150 columns are written. Stop 5 gets 501 to 504
            // and then zeros, which lets a value tell its row and column.
            for (int i = 1; i <= 150; ++i)
                rec.i16(i < k ? 100 * k + i : 0);
            b.raw(rec.bytes());
        }
        return b.bytes();
    }
    QString folder() const { return m_dir.path(); }

    QTemporaryDir m_dir;
    RouteState state;
    // These references look into state, so they show the new values after a load without being
    // fetched again. The table is const here, so tests change its rows only through loadRoute and
    // storeRoute.
    const FareTableRows& FareTable = state.FareTable;
    qint16& StopCount = state.StopCount;
    qint16& CurrentStop = state.CurrentStop;
};

} // namespace

TEST_F(LoadRouteTest, Route00012Section5LoadsTwelveAndStartsAtStop5) {
    // The file is named 12.hy3 while the route is asked for as 00012, so the leading zeros must be
    // dropped on the way.
    write(u8("12.hy3"), route(10, u8("S")));
    const RouteLoadResult r = loadRoute(folder(), u8("00012"), 5);
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_EQ(r.path, folder() + u8("/12.hy3"));
    EXPECT_EQ(StopCount, 10);
    // CurrentStop counts from 0 and the section from 1, so section 5 gives 4. The rows of
    // FareTable count from 1.
    EXPECT_EQ(CurrentStop, 4);
    EXPECT_EQ(FareTable.row(5).StopName, u8("S5"));
    EXPECT_EQ(FareTable.row(5).TicketNo, 5);
    EXPECT_EQ(FareTable.row(5).Fare(4), 504);
    EXPECT_EQ(FareTable.row(5).Fare(5), 0);
    EXPECT_EQ(FareTable.row(10).Fare(9), 1009);
    EXPECT_EQ(FareTable.row(11), StopRecord()); // beyond the route
}

TEST_F(LoadRouteTest, EmptyFolderReadsFromTheCurrentFolder) {
    // The empty route number below stands for 0, hence this file name.
    write(u8("0.hy3"), route(3, u8("Z")));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder()));
    const RouteLoadResult r = loadRoute(QString(), QString(), 1);
    // The current folder belongs to the whole process. It is put back before the checks, since a
    // failing ASSERT would leave the test and skip this line.
    QDir::setCurrent(previous);
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_EQ(r.path, u8("0.hy3"));
    EXPECT_EQ(FareTable.row(3).StopName, u8("Z3"));
}

TEST_F(LoadRouteTest, RefusedRouteLeavesThePreviousOneInForce) {
    write(u8("12.hy3"), route(24, u8("A")));
    ASSERT_TRUE(loadRoute(folder(), u8("12"), 3).ok());
    // The load for section 3 set this to 2. With 7 here, a refusal that set the position again
    // would show.
    CurrentStop = 7; // stepped on since

    const QByteArray ten = route(10, u8("B"));
    write(u8("1.hy3"), Bytes().i16(0).bytes());
    write(u8("2.hy3"), ten.left(ten.size() - 1)); // the last fare is cut off
    // mid(2) drops the count of the ten-stop file, so the same records can follow a different one.
    write(u8("3.hy3"), Bytes().i16(302).raw(ten.mid(2)).bytes());
    write(u8("4.hy3"), Bytes().i16(-5).raw(ten.mid(2)).bytes());
    write(u8("5.hy3"), ten);
    write(u8("6.hy3"), QByteArray("\x07", 1));
    write(u8("7.hy3"), {});
    struct Case {
        const char* route;
        qint16 section;
        ResetRefusal refusal;
    } cases[] = {
        {"00099", 1, ResetRefusal::FileMissing},
        {"00001", 1, ResetRefusal::NoStops},
        {"00002", 1, ResetRefusal::FileTruncated},
        {"00002", 20, ResetRefusal::SectionBeyondStops}, // the count is judged first
        {"00003", 1, ResetRefusal::TooManyStops},
        {"00004", 1, ResetRefusal::SectionBeyondStops},
        {"00005", 10, ResetRefusal::SectionBeyondStops},
        {"00006", 1, ResetRefusal::FileTruncated}, // one byte: the count itself is cut off
        {"00006", 300, ResetRefusal::FileTruncated},
        {"00007", 1, ResetRefusal::NoStops},
    };
    for (const Case& c : cases) {
        // In 00002 the cut comes in the last record, so its count of 10 can still be judged:
        // section 20 is refused for the count, and only section 1 gets as far as the missing byte.
        // In 00006 there is no whole count to judge, so section 300 changes nothing.
        const RouteLoadResult r = loadRoute(folder(), u8(c.route), c.section);
        EXPECT_EQ(r.refusal, c.refusal) << c.route << "/" << c.section;
        EXPECT_EQ(r.message(), resetMessage(c.refusal)) << c.route;
        EXPECT_EQ(StopCount, 24) << c.route;
        EXPECT_EQ(CurrentStop, 7) << c.route;
        // Row 24 lies beyond the ten stops of the refused files and would be lost if the table
        // were cleared early. Row 1 would be lost if records were stored before the checks are
        // done.
        EXPECT_EQ(FareTable.row(24).StopName, u8("A24")) << c.route;
        EXPECT_EQ(FareTable.row(1).StopName, u8("A1")) << c.route;
    }
    // The same file with a section it can start at replaces the route entirely.
    ASSERT_TRUE(loadRoute(folder(), u8("00005"), 9).ok());
    EXPECT_EQ(StopCount, 10);
    // Section 9 is the highest that ten stops allow, and it gives 9 - 1 = 8.
    EXPECT_EQ(CurrentStop, 8);
    EXPECT_EQ(FareTable.row(10).StopName, u8("B10"));
    EXPECT_EQ(FareTable.row(11), StopRecord());
    // This row held a stop of the 24-stop route, so a shorter route has to clear the rows after
    // its own last stop.
    EXPECT_EQ(FareTable.row(24), StopRecord());
}

TEST_F(LoadRouteTest, StoreRouteWritesEveryColumnAndRefusesWhatCannotBeHeld) {
    const QList<StopRecord> stops = {stop(u8("甲"), 11, {1, 2, 3}), stop(u8("乙"), 12, {4})};
    ASSERT_TRUE(storeRoute(stops, 1));
    EXPECT_EQ(FareTable.row(1), stops[0]);
    EXPECT_EQ(FareTable.row(2), stops[1]);
    StopRecord last = stop(u8("丙"), 3);
    last.Fares[149] = 77;
    // One stop with section 1 is accepted here, although checkStopCount refuses that pair when a
    // file is loaded.
    ASSERT_TRUE(storeRoute({last}, 1));
    EXPECT_EQ(FareTable.row(1).Fare(150), 77);
    EXPECT_EQ(FareTable.row(2), StopRecord());

    // These calls are just outside the limits: 302 stops where 301 fit, and sections 0 and 301
    // where 1 to 300 are allowed.
    EXPECT_FALSE(storeRoute(QList<StopRecord>(302, last), 1));
    EXPECT_FALSE(storeRoute({last}, 0));
    EXPECT_FALSE(storeRoute({last}, 301));
    // After three refusals the single stop stored last is still in force.
    EXPECT_EQ(StopCount, 1);
    EXPECT_EQ(FareTable.row(1), last);
}
