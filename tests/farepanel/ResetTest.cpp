// Reset, on the fare panel alone: which file the entry names, which sections a route accepts,
// the refusal of a route and the state it leaves, the lamp test, the console's result and the
// ticket date.
#include "RideFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

using namespace DataIo;

namespace {

// Compared whole, with the \r\n and the two blanks after it. ResetSection expects it for a section
// that is too high, and two cases of RefusedReset expect it too.
const QString kSectionMessage = QStringLiteral(
    "指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");

// A route file that holds a record count and no records. The count is a signed 16-bit number, low
// byte first: 302 is 0x012E and gives 2E 01, -3 gives FD FF. With no records behind the count, the
// message shows which check stopped the Reset.
QByteArray countOnly(qint16 n) {
    QByteArray b;
    b.append(char(n & 0xFF));
    b.append(char((n >> 8) & 0xFF));
    return b;
}

} // namespace

class Reset : public RideFixture {};

// ---- Which file the entry names (the console's entry panels: WiringTest.cpp). ----

struct KeyedCase {
    const char* label;
    const char* route; // as keyed
    const char* section;
    // The stem of the file the entry leads to: leading zeros are dropped, and an empty or all-zero
    // entry leads to "0".
    const char* expectStem;
    // Counted from 1. An empty section and "000" both give 1.
    qint16 expectSection;
};

class ResetKeyed : public RideFixture, public ::testing::WithParamInterface<KeyedCase> {};

TEST_P(ResetKeyed, LoadsTheFileTheEntryNames) {
    const KeyedCase& c = GetParam();
    // Every candidate file is there, each with its own stop names, so only the right one can
    // give the expected name.
    for (const char* stem : {"0", "12", "120", "1", "2"})
        writeRoute(QString::fromLatin1(stem),
                   sampleStops(20, QString::fromLatin1(stem) + QStringLiteral("番-")));
    reset(QString::fromLatin1(c.route), QString::fromLatin1(c.section));

    ASSERT_TRUE(refusals.empty()) << refusals.front().text.toStdString();
    EXPECT_EQ(RouteNo, QString::fromLatin1(c.route));
    EXPECT_EQ(SectionNo, c.expectSection);
    // Sections count from 1 and CurrentStop from 0, so section 5 puts the position at 4.
    EXPECT_EQ(CurrentStop, c.expectSection - 1);
    EXPECT_EQ(StopCount, 20);
    const QString stem = QString::fromLatin1(c.expectStem);
    // For LeadingZeros this is 12番-5. Loading 1.hy3 or 120.hy3 by mistake would give another
    // prefix, and a wrong position another number.
    EXPECT_EQ(board.name, stem + QStringLiteral("番-") + QString::number(c.expectSection));
    // The announcements of the same route, from the announcement folder with its "/".
    EXPECT_EQ(tapeFile(), dir.path() + QStringLiteral("/tape/") + stem + QStringLiteral("tp.csv"));
}

// The last case keys 19 because that is the highest section a route of 20 stops accepts.
INSTANTIATE_TEST_SUITE_P(Entries, ResetKeyed,
                         ::testing::Values(KeyedCase{"LeadingZeros", "00012", "005", "12", 5},
                                           KeyedCase{"Empty", "", "", "0", 1},
                                           KeyedCase{"GapsOfTheListsSkipped", "120", "1", "120", 1},
                                           KeyedCase{"SectionZero", "2", "000", "2", 1},
                                           KeyedCase{"Zeros", "000", "19", "0", 19}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Which sections a route of N stops accepts. ----

struct SectionCase {
    const char* label;
    int stops;
    const char* section;
    bool accepted;
    // What SectionNo holds after the Reset, whether the route was accepted or refused.
    qint16 sectionNo;
};

class ResetSection : public RideFixture, public ::testing::WithParamInterface<SectionCase> {};

// A section is accepted when it is below the number of stops, since a ride cannot start at its
// last stop. With 10 stops, 9 passes and 10 is refused.
TEST_P(ResetSection, AcceptsSectionsUpToTheStopBeforeTheLast) {
    const SectionCase& c = GetParam();
    writeRoute(QStringLiteral("5"), sampleStops(c.stops));
    reset(QStringLiteral("5"), QString::fromLatin1(c.section));
    // Checked before the two outcomes part, because the entry takes force even when its route is
    // refused.
    EXPECT_EQ(SectionNo, c.sectionNo);
    if (c.accepted) {
        EXPECT_TRUE(refusals.empty());
        EXPECT_EQ(StopCount, c.stops);
        EXPECT_EQ(CurrentStop, c.sectionNo - 1);
        EXPECT_EQ(board.name, QStringLiteral("停留所") + QString::number(c.sectionNo));
    } else {
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_EQ(refusals[0].text, kSectionMessage);
        // The fixture starts with no route, so 0 means that the refused file's count was not
        // stored.
        EXPECT_EQ(StopCount, 0);
    }
}

// A keyed section above 300 is cut to 300 before it is compared with the stops. So 999 is refused
// on 10 stops, yet passes on 301, where 300 is the stop before the last. A route with a single
// stop has no section to accept: its stop 1 is already the last.
INSTANTIATE_TEST_SUITE_P(Sections, ResetSection,
                         ::testing::Values(SectionCase{"ZeroIsOne", 10, "0", true, 1},
                                           SectionCase{"One", 10, "1", true, 1},
                                           SectionCase{"StopBeforeLast", 10, "9", true, 9},
                                           SectionCase{"LastStop", 10, "10", false, 10},
                                           SectionCase{"SingleStop", 1, "1", false, 1},
                                           SectionCase{"Above300Refused", 10, "999", false, 300},
                                           SectionCase{"Above300OnFullTable", 301, "999", true,
                                                       300}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Refused routes: the message and the state left. ----

struct RefusalCase {
    const char* label;
    // Takes the fixture as an argument because the cases are built before any test runs, and the
    // file has to go into the temporary folder of the test that is running.
    std::function<void(RideFixture&)> write; // writes route 9's file (or nothing)
    QString message;
};

class RefusedReset : public RideFixture, public ::testing::WithParamInterface<RefusalCase> {
protected:
    void writeCase() { GetParam().write(*this); }
};

TEST_P(RefusedReset, GivesItsMessageAndKeepsThePreviousRoute) {
    // A route in force, stepped on once, with the late stop shown.
    writeRoute(QStringLiteral("1"), sampleStops(6, QStringLiteral("前-")));
    // Section 2 puts CurrentStop at 1 and the step forward at 2, so the position differs both from
    // where route 1 began and from where section 4 would put it.
    reset(QStringLiteral("1"), QStringLiteral("2"));
    forward();
    ASSERT_TRUE(refusals.empty());
    ASSERT_EQ(CurrentStop, 2);
    // Copies, because board, FareTable and clock are live objects that a faulty Reset would change
    // in place. A reference would then compare equal to itself.
    const std::array<QVariant, 51> cellsBefore = board.cells;
    const std::vector<QString> writesBefore = board.writes;
    const StopRecord row1 = FareTable.row(1);
    const qint64 waitedBefore = clock.waitedMs();
    // Emptied so that the counts below belong to the refused Reset alone, not to route 1's setting
    // and step.
    sounds.clear();
    console.results.clear();
    ASSERT_EQ(tapeFile(), dir.path() + QStringLiteral("/tape/1tp.csv"));

    writeCase();
    // Section 4 suits all the cases: it is the last stop of the four-stop file, and it lies below
    // the counts 9 and 302, so those two files get past the section check and fail later.
    const PressResult result = reset(QStringLiteral("0009"), QStringLiteral("4"));

    ASSERT_TRUE(result.refusal);
    EXPECT_EQ(result.refusal->text, GetParam().message);
    EXPECT_EQ(result.refusal->title, QStringLiteral("ルミナRir4"));
    EXPECT_EQ(result.refusal->icon, UserMessage::Icon::None);
    EXPECT_EQ(result.refusal->file, dir.filePath(QStringLiteral("9.hy3")))
        << "the file a recording's line names";
    // The sound and the announcements of the new route come before any check.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].alias, QStringLiteral("S1"));
    EXPECT_EQ(tapeFile(), dir.path() + QStringLiteral("/tape/9tp.csv"));
    // The console hears of the announcements once, and of nothing else.
    ASSERT_EQ(console.results.size(), 1u);
    // An optional that holds false, not an empty one: the console is told that route 9 has no
    // announcements loaded. No 9tp.csv was written.
    EXPECT_EQ(console.results[0].tapeLoaded, std::optional<bool>(false));
    EXPECT_FALSE(console.results[0].steppingAllowed);
    EXPECT_TRUE(console.results[0].ticketPicture.isNull());

    // The entry is in force; the table, the position, the board and the controls are not
    // touched, and no lamp test ran.
    EXPECT_EQ(RouteNo, QStringLiteral("0009"));
    // The new section stands beside the old position: SectionNo is 4 while CurrentStop stays 2.
    // The step back below depends on this mix.
    EXPECT_EQ(SectionNo, 4);
    EXPECT_EQ(StopCount, 6);
    EXPECT_EQ(CurrentStop, 2);
    EXPECT_EQ(FareTable.row(1), row1);
    EXPECT_EQ(board.writes, writesBefore);
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(cell(i), cellsBefore[size_t(i)]) << "cell " << i;
    EXPECT_EQ(clock.waitedMs(), waitedBefore);
    EXPECT_TRUE(console.steppingEnabled);

    // The old route still steps, with fares from the new section on.
    back();
    EXPECT_EQ(CurrentStop, 1);
    EXPECT_EQ(board.name, QStringLiteral("前-2"));
    EXPECT_EQ(cell(4).toInt(), sampleFare(2, 4));
    // Stepping back shows stop 2 but writes from cell 4 up, as the section is now 4. Cell 3
    // therefore keeps what it got while stop 3 was shown.
    EXPECT_EQ(cell(3), cellsBefore[3]) << "cells below the new section are not written";
}

// The same files on a fresh panel. Stepping stays off because nothing has switched it on yet; in
// the test above it stays on because route 1 is still loaded.
TEST_P(RefusedReset, LeavesTheStepControlsOffWhenNoRouteWasLoaded) {
    writeCase();
    reset(QStringLiteral("9"), QStringLiteral("4"));
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_FALSE(console.steppingEnabled);
    EXPECT_EQ(StopCount, 0);
    EXPECT_TRUE(board.writes.empty());
    EXPECT_TRUE(previews.empty()) << "no stop is shown";
}

// The messages show how the count is judged. An empty file passes for a count of 0, while a single
// byte is a read past the end. A count of -3 is not taken as unregistered but fails the section
// check, as 4 is above it. A count of 302 passes that check and fails on the table's index, before
// the absent records are noticed.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedReset,
    ::testing::Values(
        RefusalCase{"FileMissing", [](RideFixture&) {},
                    QStringLiteral("指定した系統のデータがありません...")},
        RefusalCase{"NoStops",
                    [](RideFixture& f) { f.writeRawRoute(QStringLiteral("9"), countOnly(0)); },
                    QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...")},
        RefusalCase{"EmptyFile", [](RideFixture& f) { f.writeRawRoute(QStringLiteral("9"), {}); },
                    QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...")},
        RefusalCase{
            "OneByteFile",
            [](RideFixture& f) { f.writeRawRoute(QStringLiteral("9"), QByteArray("\x05", 1)); },
            QStringLiteral("ファイルにこれ以上データがありません。")},
        RefusalCase{"SectionIsLastStop",
                    [](RideFixture& f) { f.writeRoute(QStringLiteral("9"), sampleStops(4)); },
                    kSectionMessage},
        RefusalCase{"NegativeCount",
                    [](RideFixture& f) { f.writeRawRoute(QStringLiteral("9"), countOnly(-3)); },
                    kSectionMessage},
        RefusalCase{"CountAbove301",
                    [](RideFixture& f) { f.writeRawRoute(QStringLiteral("9"), countOnly(302)); },
                    QStringLiteral("インデックスが有効範囲にありません。")},
        RefusalCase{"ShorterThanItsCount",
                    [](RideFixture& f) {
                        QByteArray bytes;
                        ASSERT_TRUE(encodeHy3(sampleStops(8), bytes).ok());
                        // The file starts with the count's low byte. Raising it from 8 to 9 leaves
                        // eight whole records, so reading fails at the ninth.
                        bytes[0] = char(9); // one record more than the file holds
                        f.writeRawRoute(QStringLiteral("9"), bytes);
                    },
                    QStringLiteral("ファイルにこれ以上データがありません。")},
        RefusalCase{
            "FolderInsteadOfFile",
            [](RideFixture& f) { ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("9.hy3"))); },
            QStringLiteral("指定した系統のデータがありません...")}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- A successful Reset. ----

TEST_F(Reset, PlaysTheRouteSoundAndLoadsTheAnnouncementsFirst) {
    // Entry 0 is the route-setting sound. Its path reaches the player unchanged, under the alias
    // S1.
    opt()->txtSelectSound[0] = QStringLiteral("/sounds/route.wav");
    writeRoute(QStringLiteral("12"), sampleStops(5));
    reset(QStringLiteral("12"), QStringLiteral("1"));
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0],
              (SndRequest{QStringLiteral("/sounds/route.wav"), QStringLiteral("S1"), false, 0}));
    EXPECT_EQ(sounds.size(), 1u) << "stepping to the starting stop plays no step sound";
}

TEST_F(Reset, LightsEverySegmentForThreeSecondsAfterPaintingThePendingEvents) {
    writeRoute(QStringLiteral("12"), sampleStops(10));
    board.stripMode = 2;
    opt()->Combo6 = 2;
    bool pendingRan = false;
    // Fires only if the event loop gets a turn, so it shows that pending events, paints among
    // them, run before the wait begins.
    QTimer::singleShot(0, [&] { pendingRan = true; });
    int waits = 0;
    // The lit state has to be checked from inside the wait, since the fares and the stop name have
    // replaced it by the time reset returns. The counter guards against a hook that never ran and
    // so checked nothing.
    clock.onWait = [&](int ms) {
        ++waits;
        EXPECT_EQ(ms, 3000);
        EXPECT_TRUE(pendingRan) << "events pending before the wait are processed first";
        for (int i = 1; i <= 50; ++i)
            EXPECT_EQ(cell(i), FakeBoard::lit()) << "cell " << i;
        // The strip shows the notice without the prefix, and its prefix mode is kept.
        EXPECT_EQ(board.name, QStringLiteral("系統選別中"));
        EXPECT_EQ(board.nameMode, 0);
        EXPECT_EQ(board.stripMode, 2);
        EXPECT_EQ(board.writes, (std::vector<QString>{QStringLiteral("lamp test:系統選別中")}));
    };
    const qint64 before = clock.waitedMs();
    reset(QStringLiteral("12"), QStringLiteral("4"));
    clock.onWait = nullptr;

    EXPECT_EQ(waits, 1);
    EXPECT_EQ(clock.waitedMs() - before, 3000);
    EXPECT_EQ(SavedTsugiwaMode, 2);
    // Cells below the section hold 0, the rest the fares of stop 4.
    for (int i = 1; i <= 3; ++i) {
        // The type is checked as well because an empty QVariant also gives 0 from toInt. These
        // cells have to hold a written 16-bit zero, not be left blank.
        EXPECT_EQ(cell(i).typeId(), QMetaType::Short) << "cell " << i;
        EXPECT_EQ(cell(i).toInt(), 0) << "cell " << i;
    }
    for (int i = 4; i <= 50; ++i)
        EXPECT_EQ(cell(i).toInt(), sampleFare(4, i)) << "cell " << i;
    EXPECT_EQ(board.name, QStringLiteral("停留所4"));
    // The ticket preview is drawn once, for the starting stop, with rows counted from 1.
    EXPECT_EQ(previews, (std::vector<qint16>{4}));
    // The board is written three times: the lamp test, the cells, the name.
    EXPECT_EQ(board.writes,
              (std::vector<QString>{QStringLiteral("lamp test:系統選別中"), QStringLiteral("cells"),
                                    QStringLiteral("name:停留所4")}));
}

TEST_F(Reset, HandsTheConsoleOneResultBeforeTheStopIsNamed) {
    setSpeechThere(true);
    // The fixture names this folder in the options but does not create it, so opening the file
    // below would fail without this.
    QDir(dir.path()).mkpath(QStringLiteral("tape"));
    QFile f(dir.filePath(QStringLiteral("tape/3tp.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"次は、二番です。\",1,0\r\n");
    f.close();
    preview.drawn = QImage(8, 4, QImage::Format_RGB32);
    preview.drawn.fill(Qt::white);
    ASSERT_FALSE(console.steppingEnabled);
    writeRoute(QStringLiteral("3"), sampleStops(4));
    console.onTake = [&](const PressResult&) {
        // The cells are the last thing written when the result arrives. A name written earlier
        // would be the last entry instead.
        EXPECT_EQ(board.writes.back(), QStringLiteral("cells")) << "before the stop's name";
    };
    const PressResult result = reset(QStringLiteral("3"), QStringLiteral("1"));
    // Tape, stepping and ticket picture come together in a single result. A refused Reset also
    // sends one, but with the tape's state alone.
    ASSERT_EQ(console.results.size(), 1u);
    EXPECT_EQ(console.results[0].tapeLoaded, std::optional<bool>(true));
    EXPECT_TRUE(console.results[0].steppingAllowed);
    EXPECT_EQ(console.results[0].ticketPicture, preview.drawn);
    EXPECT_FALSE(result.refusal);
    EXPECT_TRUE(console.steppingEnabled);
    EXPECT_EQ(console.inputReads, 0) << "the press brought its inputs";
}

TEST_F(Reset, TakesTheConsolesInputsWithThePress) {
    QList<StopRecord> stops = sampleStops(4);
    // Both indexes count from 0: stops[1] is stop 2 and Fares[4] its fare for ticket 5, shown in
    // cell 5. The late-night setting doubles 210 to 420.
    stops[1].Fares[4] = 210;
    writeRoute(QStringLiteral("3"), stops);
    // Set before the press, because the fixture's reset passes these inputs along with the entry:
    // late-night fares on, the preview's size, and the company number.
    console.given = {true, QSize(220, 93), 2};
    reset(QStringLiteral("3"), QStringLiteral("2"));
    EXPECT_EQ(cell(5).toInt(), 420) << "the late-night fare";
    ASSERT_EQ(preview.sizes.size(), 1u);
    EXPECT_EQ(preview.sizes[0], QSize(220, 93));
    EXPECT_EQ(preview.companies, (std::vector<int>{2}));
}

TEST_F(Reset, ReadsTheFileFromTheCurrentFolderWhenNoFolderIsSet) {
    writeRoute(QStringLiteral("44"), sampleStops(3));
    // The current folder belongs to the whole process, so it is put back right after the Reset,
    // before later tests run and the temporary folder is removed.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    opt()->Text2[0].clear();
    opt()->Text2[1].clear();
    reset(QStringLiteral("44"), QStringLiteral("2"));
    QDir::setCurrent(previous);
    EXPECT_TRUE(refusals.empty());
    EXPECT_EQ(StopCount, 3);
    // No "/" is put before the name when the folder is empty; "/44tp.csv" would point to the root
    // folder.
    EXPECT_EQ(tapeFile(), QStringLiteral("44tp.csv"));
}

TEST_F(Reset, FolderWithItsOwnSeparatorGetsNoSecond) {
    writeRoute(QStringLiteral("44"), sampleStops(3));
    opt()->Text2[0] = dir.path() + QStringLiteral("/");
    // This folder is not created. The test looks at the path the tape was asked for, and the route
    // loads all the same.
    opt()->Text2[1] = QStringLiteral("/tp/");
    reset(QStringLiteral("44"), QStringLiteral("2"));
    EXPECT_TRUE(refusals.empty());
    EXPECT_EQ(StopCount, 3);
    EXPECT_EQ(tapeFile(), QStringLiteral("/tp/44tp.csv"));
}

// ---- The ticket date fixed at the route setting. ----

struct DateCase {
    const char* label;
    int mode; // Option4 of the options
    const char* expected;
};

class ResetDate : public RideFixture, public ::testing::WithParamInterface<DateCase> {};

// Modes 0 and 1 both take the clock's date as month-day-year, so 4 March 2009 becomes 03-04-2009.
// Mode 2 keeps the text of Label10 as it stands, slashes and year first.
TEST_P(ResetDate, KeepsTheDateOfItsMode) {
    opt()->Label10 = QStringLiteral("2008/01/12");
    // The temporary from opt() lives to the end of the statement, so the array is still valid
    // during the call and is written back to the model afterwards.
    selectOption(opt()->Option4, 0, 3, size_t(GetParam().mode));
    clock.setNow(QDateTime(QDate(2009, 3, 4), QTime(23, 59)));
    writeRoute(QStringLiteral("8"), sampleStops(3));
    reset(QStringLiteral("8"), QStringLiteral("1"));
    EXPECT_EQ(KeptDate, QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Dates, ResetDate,
                         ::testing::Values(DateCase{"SystemDate", 0, "03-04-2009"},
                                           DateCase{"SystemDateKept", 1, "03-04-2009"},
                                           DateCase{"FixedDate", 2, "2008/01/12"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Reset, RefusedRouteKeepsTheDateOfTheLastSetting) {
    selectOption(opt()->Option4, 0, 3, 0);
    writeRoute(QStringLiteral("8"), sampleStops(3));
    reset(QStringLiteral("8"), QStringLiteral("1"));
    ASSERT_EQ(KeptDate, QStringLiteral("05-06-2031"));
    // The clock moves on so that a date set again by the refused Reset would show, as 07-08-2032.
    clock.setNow(QDateTime(QDate(2032, 7, 8), QTime(1, 0)));
    reset(QStringLiteral("77"), QStringLiteral("1"));
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(KeptDate, QStringLiteral("05-06-2031"));
}

// ---- The order of the steps. ----

TEST_F(Reset, StepsComeInTheirOrder) {
    opt()->txtSelectSound[0] = QStringLiteral("route.wav");
    selectOption(opt()->Option4, 0, 3, 0);
    writeRoute(QStringLiteral("12"), sampleStops(6));

    // The route-setting sound: before the new entry is in force and the file is read.
    struct AtSound {
        QString routeNo;
        qint16 section;
        qint16 stopCount;
    };
    std::vector<AtSound> atSound;
    // The values are copied at the moment of the call. RouteNo, SectionNo and StopCount refer to
    // the panel's live state and will have changed when the checks run.
    sound.onPlay = [&](const SndRequest&) { atSound.push_back({RouteNo, SectionNo, StopCount}); };
    // The lamp test: the route is stored, the console told nothing yet, the date not set.
    struct AtWait {
        qint16 stopCount;
        qint16 currentStop;
        size_t consoleResults;
        QString date;
    };
    std::vector<AtWait> atWait;
    clock.onWait = [&](int) {
        atWait.push_back({StopCount, CurrentStop, console.results.size(), KeptDate});
    };
    // DispData comes last: the date kept; then the console's result with the stepping
    // controls, then the name.
    std::vector<QString> atShow;
    preview.onDraw = [&](qint16) { atShow.push_back(KeptDate); };
    // Shared by the console's and the board's hooks, so that their calls fall into one sequence
    // and can be compared with each other.
    std::vector<QString> order;
    console.onTake = [&](const PressResult& r) {
        // A result that does not allow stepping would leave a "?" in the sequence and fail the
        // comparison.
        order.push_back(r.steppingAllowed ? QStringLiteral("stepping on") : QStringLiteral("?"));
    };
    board.onWrite = [&](const QString& what) { order.push_back(what); };

    reset(QStringLiteral("012"), QStringLiteral("3"));
    clock.onWait = nullptr;

    ASSERT_EQ(atSound.size(), 1u);
    EXPECT_EQ(atSound[0].routeNo, QString());
    // The value of a fresh panel. The keyed 3 has not been taken over yet.
    EXPECT_EQ(atSound[0].section, 1);
    EXPECT_EQ(atSound[0].stopCount, 0);
    // The announcements of the new entry's route.
    EXPECT_EQ(tapeFile(), dir.path() + QStringLiteral("/tape/12tp.csv"));
    ASSERT_EQ(atWait.size(), 1u);
    EXPECT_EQ(atWait[0].stopCount, 6);
    // The position is already that of section 3 during the lamp test, although the board does not
    // show the stop until the wait is over.
    EXPECT_EQ(atWait[0].currentStop, 2);
    EXPECT_EQ(atWait[0].consoleResults, 0u);
    EXPECT_EQ(atWait[0].date, QString());
    // One entry, so one drawing, and the date was already set when it was made. The fixture's
    // clock stands at 6 May 2031.
    EXPECT_EQ(atShow, (std::vector<QString>{QStringLiteral("05-06-2031")}));
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("lamp test:系統選別中"),
                                           QStringLiteral("cells"), QStringLiteral("stepping on"),
                                           QStringLiteral("name:停留所3")}));
}
