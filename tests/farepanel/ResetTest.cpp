// Reset: which file the entry names, which sections a route accepts, the messages of a refused
// route and the state it leaves, the lamp test and the ticket date.
#include "FarePanelFixture.h"

#include <QDir>

using namespace DataIo;

namespace {

// Three checks share this text: the refused rows of ResetSection, a section equal to the last
// stop, and a negative stop count. The comparison is exact, so the line break and the spaces in it
// count too.
const QString kSectionMessage = QStringLiteral(
    "指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");

// A file holding only its stop count and no records. The count goes low byte first: 302 is 0x012E
// and is written as 2E 01, -3 is 0xFFFD and is written as FD FF.
QByteArray countOnly(qint16 n) {
    QByteArray b;
    b.append(char(n & 0xFF));
    b.append(char((n >> 8) & 0xFF));
    return b;
}

} // namespace

// Gives the tests without parameters a suite of their own. The table-driven tests each have a
// separate class, because a suite's rows are run through every TEST_P of its class.
class Reset : public FarePanelFixture {};

// ---- Which file the entry names. ----

struct EntryCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its table.
    const char* label;
    bool lists;        // entered on the digit lists (else the ten-key)
    // On the lists this must have five characters and the section three, since resetByLists reads
    // exactly that many positions. Ten-key entries may have any length, even none.
    const char* route; // lists: one character per list, '-' for none selected
    const char* section;
    // The digits as entered, leading zeros included. The stem below is the same number without
    // them, or "0" when nothing was entered.
    const char* expectRouteNo;
    const char* expectStem;
    qint16 expectSection;
};

class ResetEntry : public FarePanelFixture, public ::testing::WithParamInterface<EntryCase> {};

// Follows one entry through to the route state, the strip and the announcement file. Both ways of
// entering must lead to the same file for the same digits.
TEST_P(ResetEntry, LoadsTheFileTheEntryNames) {
    const EntryCase& c = GetParam();
    // Every candidate file is there, each with its own stop names, so only the right one can
    // give the expected name.
    for (const char* stem : {"0", "12", "120", "1", "2"})
        writeRoute(QString::fromLatin1(stem),
                   sampleStops(20, QString::fromLatin1(stem) + QStringLiteral("番-")));
    if (c.lists)
        resetByLists(QString::fromLatin1(c.route), QString::fromLatin1(c.section));
    else
        resetByTenKey(QString::fromLatin1(c.route), QString::fromLatin1(c.section));

    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    EXPECT_EQ(RouteNo, QString::fromLatin1(c.expectRouteNo));
    EXPECT_EQ(SectionNo, c.expectSection);
    // Sections count from 1 and CurrentStop from 0, so section 5 puts the board at index 4.
    EXPECT_EQ(CurrentStop, c.expectSection - 1);
    EXPECT_EQ(StopCount, 20);
    const QString stem = QString::fromLatin1(c.expectStem);
    // The stop name carries the stem of the file it came from. Entry 00012 with section 005 must
    // show 12番-5, which no other candidate file contains.
    EXPECT_EQ(strip().chimei(), stem + QStringLiteral("番-") + QString::number(c.expectSection));
    // The announcements of the same route, from the announcement folder with its "/".
    EXPECT_EQ(tapeFile(), dir.path() + QStringLiteral("/tape/") + stem + QStringLiteral("tp.csv"));
}

// An unselected list adds no digit and no zero: "1-2-0" gives 120, and "-1-" gives section 1. An
// empty or zero section becomes 1. Section 19 in the last row is the highest that a file of 20
// stops accepts.
INSTANTIATE_TEST_SUITE_P(
    Entries, ResetEntry,
    ::testing::Values(EntryCase{"ListsLeadingZeros", true, "00012", "005", "00012", "12", 5},
                      EntryCase{"ListsNothingChosen", true, "-----", "---", "", "0", 1},
                      EntryCase{"ListsGapsSkipped", true, "1-2-0", "-1-", "120", "120", 1},
                      EntryCase{"ListsSectionZero", true, "----2", "000", "2", "2", 1},
                      EntryCase{"TenKeyLeadingZeros", false, "00012", "005", "00012", "12", 5},
                      EntryCase{"TenKeyEmpty", false, "", "", "", "0", 1},
                      EntryCase{"TenKeyZeros", false, "000", "19", "000", "0", 19}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- Which sections a route of N stops accepts. ----

struct SectionCase {
    const char* label;
    int stops;
    const char* section;
    bool accepted;
    // The section in force after the entry has been adjusted. It is checked for refused entries as
    // well, because a refusal does not undo it.
    qint16 sectionNo;
};

class ResetSection : public FarePanelFixture, public ::testing::WithParamInterface<SectionCase> {};

// A section is accepted from 1 up to the stop count less one. With 10 stops, 9 passes and 10 is
// refused; with a single stop no section can pass.
TEST_P(ResetSection, AcceptsSectionsUpToTheStopBeforeTheLast) {
    const SectionCase& c = GetParam();
    writeRoute(QStringLiteral("5"), sampleStops(c.stops));
    resetByTenKey(QStringLiteral("5"), QString::fromLatin1(c.section));
    EXPECT_EQ(SectionNo, c.sectionNo);
    if (c.accepted) {
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(StopCount, c.stops);
        EXPECT_EQ(CurrentStop, c.sectionNo - 1);
        EXPECT_EQ(strip().chimei(), QStringLiteral("停留所") + QString::number(c.sectionNo));
    } else {
        // Must be fatal on failure, as the next line reads the first box.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, kSectionMessage);
        // The file's own count must not reach the route state on a refusal. No route was loaded
        // before, so the count is still 0.
        EXPECT_EQ(StopCount, 0);
    }
}

// Entries above 300 are cut to 300 before the comparison with the stop count. So 999 is refused on
// 10 stops as section 300, yet accepted on 301 stops, where 300 is the stop before the last.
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
    // A function rather than ready data, because the temporary folder exists only once the fixture
    // is built. It is called from outside the fixture class, so it can use only the fixture's
    // public members.
    std::function<void(FarePanelFixture&)> write; // writes route 9's file (or nothing)
    QString message;
};

class RefusedReset : public FarePanelFixture, public ::testing::WithParamInterface<RefusalCase> {
protected:
    // A failed ASSERT inside the case's function ends that function only; the test that called it
    // goes on.
    void writeCase() { GetParam().write(*this); }
};

TEST_P(RefusedReset, ShowsItsMessageAndKeepsThePreviousRoute) {
    // A route in force, stepped on once, with the late stop shown.
    writeRoute(QStringLiteral("1"), sampleStops(6, QStringLiteral("前-")));
    // Section 2 starts at index 1, and the click below steps to index 2, the third stop. Position
    // and section then differ, so a Reset that moved the board back would be noticed.
    resetByTenKey(QStringLiteral("1"), QStringLiteral("2"));
    console->Command2[1]->click();
    ASSERT_TRUE(boxes.empty());
    ASSERT_EQ(CurrentStop, 2);
    std::vector<QVariant> cellsBefore;
    for (int i = 1; i <= 50; ++i)
        cellsBefore.push_back(cell(i));
    // A copy, not a reference: FareTable is the panel's live table, and a reference would compare
    // the row with itself.
    const StopRecord row1 = FareTable.row(1);
    // The clock adds up all waits, and the first Reset has already run its lamp test. Only an
    // unchanged total shows that the refused one did not wait.
    const qint64 waitedBefore = clock.waitedMs();
    // Drops what the first Reset and the step recorded, so the count below covers the refused
    // Reset alone.
    sounds.clear();
    ASSERT_EQ(tapeFile(), dir.path() + QStringLiteral("/tape/1tp.csv"));

    writeCase();
    // The leading zeros separate the two results: RouteNo keeps 0009, while the file names use 9.
    resetByTenKey(QStringLiteral("0009"), QStringLiteral("4"));

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, GetParam().message);
    EXPECT_EQ(boxes[0].title, QStringLiteral("ルミナRir4"));
    EXPECT_EQ(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
    // The sound and the announcements of the new route come before any check.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].alias, QStringLiteral("S1"));
    EXPECT_EQ(tapeFile(), dir.path() + QStringLiteral("/tape/9tp.csv"));

    // The entry is in force; the table, the position, the cells and the controls are not
    // touched, and no lamp test ran.
    EXPECT_EQ(RouteNo, QStringLiteral("0009"));
    EXPECT_EQ(SectionNo, 4);
    EXPECT_EQ(StopCount, 6);
    EXPECT_EQ(CurrentStop, 2);
    EXPECT_EQ(FareTable.row(1), row1);
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(cell(i), cellsBefore[size_t(i - 1)]) << "cell " << i;
    EXPECT_EQ(clock.waitedMs(), waitedBefore);
    EXPECT_TRUE(console->Command2[0]->isEnabled());
    EXPECT_TRUE(console->Command2[1]->isEnabled());
    EXPECT_TRUE(console->Check1->isEnabled());

    // The old route still steps, with fares from the new section on.
    console->Command2[0]->click();
    // Back from index 2 to index 1, the old route's second stop. Section 4 is now in force, so
    // cell 4 gets 2004, while cell 3 keeps its earlier value instead of taking 2003.
    EXPECT_EQ(CurrentStop, 1);
    EXPECT_EQ(strip().chimei(), QStringLiteral("前-2"));
    EXPECT_EQ(cell(4).toInt(), sampleFare(2, 4));
    EXPECT_EQ(cell(3), cellsBefore[2]) << "cells below the new section are not written";
}

// The same refusals on a fresh program. The controls start disabled, and a refusal must not enable
// them while there is no table to step through.
TEST_P(RefusedReset, LeavesTheStepControlsOffWhenNoRouteWasLoaded) {
    writeCase();
    resetByTenKey(QStringLiteral("9"), QStringLiteral("4"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(console->Command2[0]->isEnabled());
    EXPECT_FALSE(console->Command2[1]->isEnabled());
    EXPECT_FALSE(console->Check1->isEnabled());
    EXPECT_EQ(StopCount, 0);
    EXPECT_TRUE(previews.empty()) << "no stop is shown";
}

// Each row is entered with section 4, so a file has to get past the section check before a fault
// in its records can show. An empty file counts as one with no stops, but a single byte, half a
// count, is reported as data running out.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedReset,
    ::testing::Values(
        RefusalCase{"FileMissing", [](FarePanelFixture&) {},
                    QStringLiteral("指定した系統のデータがありません...")},
        RefusalCase{"NoStops",
                    [](FarePanelFixture& f) { f.writeRawRoute(QStringLiteral("9"), countOnly(0)); },
                    QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...")},
        RefusalCase{"EmptyFile",
                    [](FarePanelFixture& f) { f.writeRawRoute(QStringLiteral("9"), {}); },
                    QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...")},
        RefusalCase{"OneByteFile",
                    [](FarePanelFixture& f) {
                        f.writeRawRoute(QStringLiteral("9"), QByteArray("\x05", 1));
                    },
                    QStringLiteral("ファイルにこれ以上データがありません。")},
        RefusalCase{"SectionIsLastStop",
                    [](FarePanelFixture& f) { f.writeRoute(QStringLiteral("9"), sampleStops(4)); },
                    kSectionMessage},
        RefusalCase{
            "NegativeCount",
            [](FarePanelFixture& f) { f.writeRawRoute(QStringLiteral("9"), countOnly(-3)); },
            kSectionMessage},
        RefusalCase{
            "CountAbove301",
            [](FarePanelFixture& f) { f.writeRawRoute(QStringLiteral("9"), countOnly(302)); },
            QStringLiteral("インデックスが有効範囲にありません。")},
        RefusalCase{"ShorterThanItsCount",
                    [](FarePanelFixture& f) {
                        // Eight complete records under a count of nine. Section 4 passes the check
                        // against nine, so the shortage shows only while records are read. The
                        // test then expects the old table intact, so records read before the
                        // failure must not reach it.
                        QByteArray bytes;
                        ASSERT_TRUE(encodeHy3(sampleStops(8), bytes).ok());
                        bytes[0] = char(9); // one record more than the file holds
                        f.writeRawRoute(QStringLiteral("9"), bytes);
                    },
                    QStringLiteral("ファイルにこれ以上データがありません。")},
        RefusalCase{"FolderInsteadOfFile",
                    [](FarePanelFixture& f) {
                        // Something with the right name exists but cannot be read as a file; the
                        // answer must be the same as for a missing one.
                        ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("9.hy3")));
                    },
                    QStringLiteral("指定した系統のデータがありません...")}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- A successful Reset. ----

TEST_F(Reset, PlaysTheRouteSoundAndLoadsTheAnnouncementsFirst) {
    options->txtSelectSound[0]->setText(QStringLiteral("/sounds/route.wav"));
    writeRoute(QStringLiteral("12"), sampleStops(5));
    resetByTenKey(QStringLiteral("12"), QStringLiteral("1"));
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0],
              (SndRequest{QStringLiteral("/sounds/route.wav"), QStringLiteral("S1"), false, 0}));
    EXPECT_EQ(sounds.size(), 1u) << "stepping to the starting stop plays no step sound";
}

TEST_F(Reset, LightsEverySegmentForThreeSecondsAfterPaintingThePendingEvents) {
    writeRoute(QStringLiteral("12"), sampleStops(10));
    // A mode other than 0 is needed here: the notice is drawn without a prefix, and with mode 0
    // neither the switch nor the return to the old mode could be seen.
    strip().setTsugiwaMode(2);
    options->Combo6->setCurrentIndex(2);
    bool pendingRan = false;
    // A zero timer fires only when events are processed. The click that starts Reset is a direct
    // call, so the flag can be set before the wait only if Reset itself processes events.
    QTimer::singleShot(0, [&] { pendingRan = true; });
    int waits = 0;
    // Runs inside Reset, before the fake clock moves on, and so sees the board as it stands during
    // the lamp test. It refers to local variables and is removed after the Reset.
    clock.onWait = [&](int ms) {
        ++waits;
        EXPECT_EQ(ms, 3000);
        EXPECT_TRUE(pendingRan) << "events pending before the wait are processed first";
        for (int i = 1; i <= 50; ++i) {
            const K_Degit* c = board->Degit[size_t(i)];
            // As many eights as the cell has digits: a cell with a Keta of 3 must hold "888".
            EXPECT_EQ(c->Value(), QVariant(QString(c->Keta(), u'8'))) << "cell " << i;
        }
        // The strip shows the notice without the prefix, and its prefix mode is back.
        EXPECT_EQ(strip().chimei(), QStringLiteral("系統選別中"));
        EXPECT_EQ(strip().strip(), referenceStrip(QStringLiteral("系統選別中"), 0));
        // Shows that the two modes really draw different images; without this the comparison above
        // would prove nothing about the prefix.
        EXPECT_NE(strip().strip(), referenceStrip(QStringLiteral("系統選別中"), 2));
        EXPECT_EQ(strip().TsugiwaMode(), 2);
    };
    const qint64 before = clock.waitedMs();
    resetByTenKey(QStringLiteral("12"), QStringLiteral("4"));
    clock.onWait = nullptr;

    EXPECT_EQ(waits, 1);
    EXPECT_EQ(clock.waitedMs() - before, 3000);
    EXPECT_EQ(SavedTsugiwaMode, 2);
    // Cells below the section hold 0, the rest the fares of stop 4.
    for (int i = 1; i <= 3; ++i) {
        // The type is checked because toInt() also gives 0 for an empty value. The cell must hold
        // a real 16-bit zero.
        EXPECT_EQ(cell(i).typeId(), QMetaType::Short) << "cell " << i;
        EXPECT_EQ(cell(i).toInt(), 0) << "cell " << i;
    }
    for (int i = 4; i <= 50; ++i)
        EXPECT_EQ(cell(i).toInt(), sampleFare(4, i)) << "cell " << i;
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所4"));
    // The starting stop is drawn once, with no drawing of another stop on the way to it.
    EXPECT_EQ(previews, (std::vector<qint16>{4}));
}

TEST_F(Reset, EnablesTheStepAndClearControls) {
    ASSERT_FALSE(console->Command2[0]->isEnabled());
    ASSERT_FALSE(console->Command2[1]->isEnabled());
    ASSERT_FALSE(console->Check1->isEnabled());
    writeRoute(QStringLiteral("3"), sampleStops(4));
    resetByTenKey(QStringLiteral("3"), QStringLiteral("1"));
    EXPECT_TRUE(console->Command2[0]->isEnabled());
    EXPECT_TRUE(console->Command2[1]->isEnabled());
    EXPECT_TRUE(console->Check1->isEnabled());
}

TEST_F(Reset, ReadsTheFileFromTheCurrentFolderWhenNoFolderIsSet) {
    writeRoute(QStringLiteral("44"), sampleStops(3));
    // The current folder belongs to the whole process. It is put back straight after the Reset,
    // before any check, so that later tests do not inherit it.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    options->Text2[0]->clear();
    options->Text2[1]->clear();
    resetByTenKey(QStringLiteral("44"), QStringLiteral("2"));
    QDir::setCurrent(previous);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(StopCount, 3);
    // With no folder set, no separator may be added: "/44tp.csv" would point to the root folder.
    EXPECT_EQ(tapeFile(), QStringLiteral("44tp.csv"));
}

TEST_F(Reset, FolderWithItsOwnSeparatorGetsNoSecond) {
    writeRoute(QStringLiteral("44"), sampleStops(3));
    options->Text2[0]->setText(dir.path() + QStringLiteral("/"));
    options->Text2[1]->setText(QStringLiteral("/tp/"));
    resetByTenKey(QStringLiteral("44"), QStringLiteral("2"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(StopCount, 3);
    // The exact name is what shows a doubled separator. The fare file could still open through a
    // path with two, so its stop count alone would not tell.
    EXPECT_EQ(tapeFile(), QStringLiteral("/tp/44tp.csv"));
}

// ---- The ticket date fixed at the route setting. ----

struct DateCase {
    const char* label;
    // Index into the three date choices, 0 to 2.
    int mode; // Option4 of the options window
    const char* expected;
};

class ResetDate : public FarePanelFixture, public ::testing::WithParamInterface<DateCase> {};

TEST_P(ResetDate, KeepsTheDateOfItsMode) {
    // Differs from the clock's date in both value and separators, so the result shows which source
    // was used. The clock's date is written month-day-year, 4 March 2009 as 03-04-2009, while the
    // fixed date is taken over as it stands.
    options->Label10->setText(QStringLiteral("2008/01/12"));
    options->Option4[size_t(GetParam().mode)]->setChecked(true);
    clock.setNow(QDateTime(QDate(2009, 3, 4), QTime(23, 59)));
    writeRoute(QStringLiteral("8"), sampleStops(3));
    resetByTenKey(QStringLiteral("8"), QStringLiteral("1"));
    EXPECT_EQ(KeptDate, QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Dates, ResetDate,
                         ::testing::Values(DateCase{"SystemDate", 0, "03-04-2009"},
                                           DateCase{"SystemDateKept", 1, "03-04-2009"},
                                           DateCase{"FixedDate", 2, "2008/01/12"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Reset, RefusedRouteKeepsTheDateOfTheLastSetting) {
    options->Option4[0]->setChecked(true);
    writeRoute(QStringLiteral("8"), sampleStops(3));
    resetByTenKey(QStringLiteral("8"), QStringLiteral("1"));
    ASSERT_EQ(KeptDate, QStringLiteral("05-06-2031"));
    // A later date, so that a refused Reset that wrote the date would leave 07-08-2032. Route 77
    // has no file and is therefore refused.
    clock.setNow(QDateTime(QDate(2032, 7, 8), QTime(1, 0)));
    resetByTenKey(QStringLiteral("77"), QStringLiteral("1"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(KeptDate, QStringLiteral("05-06-2031"));
}

// ---- The order of the steps. ----

TEST_F(Reset, StepsComeInTheirOrder) {
    options->txtSelectSound[0]->setText(QStringLiteral("route.wav"));
    options->Option4[0]->setChecked(true);
    writeRoute(QStringLiteral("12"), sampleStops(6));

    // The route-setting sound: before the new entry is in force and the file is read.
    struct AtSound {
        QString routeNo;
        qint16 section;
        qint16 stopCount;
    };
    // Each hook stores copies, since the fixture's names refer to live state that Reset goes on
    // changing. The checks come after the Reset, when all three moments can be compared.
    std::vector<AtSound> atSound;
    app.sound.onPlay = [&](const SndRequest&) {
        atSound.push_back({RouteNo, SectionNo, StopCount});
    };
    // The lamp test: the route is stored, the controls and the date are not set yet.
    struct AtWait {
        qint16 stopCount;
        qint16 currentStop;
        bool stepEnabled;
        QString date;
    };
    std::vector<AtWait> atWait;
    clock.onWait = [&](int) {
        atWait.push_back({StopCount, CurrentStop, console->Command2[1]->isEnabled(), KeptDate});
    };
    // DispData comes last: controls enabled, date kept.
    std::vector<std::pair<bool, QString>> atShow;
    app.preview.onDraw = [&](qint16) {
        atShow.emplace_back(console->Command2[1]->isEnabled(), KeptDate);
    };

    resetByTenKey(QStringLiteral("012"), QStringLiteral("3"));
    clock.onWait = nullptr;

    ASSERT_EQ(atSound.size(), 1u);
    // These are the values of a fresh program, section 1 included; the new entry would already
    // show 012 and 3.
    EXPECT_EQ(atSound[0].routeNo, QString());
    EXPECT_EQ(atSound[0].section, 1);
    EXPECT_EQ(atSound[0].stopCount, 0);
    // The announcements of the new entry's route.
    EXPECT_EQ(tapeFile(), dir.path() + QStringLiteral("/tape/12tp.csv"));
    ASSERT_EQ(atWait.size(), 1u);
    EXPECT_EQ(atWait[0].stopCount, 6);
    EXPECT_EQ(atWait[0].currentStop, 2);
    // Disabled only because this is the first Reset. After an earlier successful one the buttons
    // stay enabled during the wait.
    EXPECT_FALSE(atWait[0].stepEnabled);
    EXPECT_EQ(atWait[0].date, QString());
    ASSERT_EQ(atShow.size(), 1u);
    EXPECT_TRUE(atShow[0].first);
    EXPECT_EQ(atShow[0].second, QStringLiteral("05-06-2031"));
}
