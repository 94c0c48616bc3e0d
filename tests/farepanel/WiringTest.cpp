// The fare panel wired into the program's windows, as start-up wires it: the console's entry
// panels and keys reach it, its results reach the console's controls, the board's cells and
// strip show what it writes, and the owner tells a refused route's message on the console.
// The rules themselves are tested on the fare panel alone (ResetTest.cpp and the others).
#include "FarePanelFixture.h"

#include "faredata/TapeFile.h"

#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QTest>

using namespace DataIo;

// ---- Which file the entry of each panel names. ----

struct EntryCase {
    const char* label;
    bool lists;        // entered on the digit lists (else the ten-key)
    const char* route; // lists: one character per list, '-' for none selected
    // Written like the route: a character for each list, or the keys typed on the ten-key.
    const char* section;
    // The number as entered: gaps are left out but leading zeros stay, as in "00012".
    const char* expectRouteNo;
    // The name of the file without its ending: leading zeros dropped, and "0" for an empty entry
    // or one of zeros.
    const char* expectStem;
    // Counted from 1; an empty section or 000 becomes 1.
    qint16 expectSection;
};

class ResetEntry : public FarePanelFixture, public ::testing::WithParamInterface<EntryCase> {};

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

    // The text after << is worked out only when the check fails, so last() is not asked of an
    // empty list.
    ASSERT_TRUE(messages.said.empty()) << messages.last().text.toStdString();
    EXPECT_EQ(RouteNo, QString::fromLatin1(c.expectRouteNo));
    EXPECT_EQ(SectionNo, c.expectSection);
    EXPECT_EQ(CurrentStop, c.expectSection - 1);
    EXPECT_EQ(StopCount, 20);
    const QString stem = QString::fromLatin1(c.expectStem);
    // The name carries both answers, the file's stem and the stop's number: "00012" with "005"
    // must give "12番-5".
    EXPECT_EQ(strip().chimei(), stem + QStringLiteral("番-") + QString::number(c.expectSection));
    // The announcements of the same route, from the announcement folder with its "/".
    EXPECT_EQ(tapeFile(), dir.path() + QStringLiteral("/tape/") + stem + QStringLiteral("tp.csv"));
}

// ListsGapsSkipped traced: "1-2-0" leaves 120, and "-1-" leaves section 1. Files 1, 12 and 120 all
// exist, so an entry cut short at a gap would load another route and show its name instead of
// failing.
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

// ---- Reset through the console. ----

class ResetThroughTheConsole : public FarePanelFixture {};

TEST_F(ResetThroughTheConsole, TellsARefusalOnTheConsoleAndKeepsTheStepControls) {
    writeRoute(QStringLiteral("1"), sampleStops(6));
    resetByTenKey(QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_TRUE(messages.said.empty());
    // Route 9 has no file. The refusal must leave route 1, loaded just before, in memory and in
    // use.
    resetByTenKey(QStringLiteral("9"), QStringLiteral("4"));
    ASSERT_EQ(messages.count(), 1);
    const FakeMessages::Said& said = messages.said[0];
    EXPECT_FALSE(said.question) << "told, with OK only";
    EXPECT_EQ(said.owner, console);
    EXPECT_EQ(said.message.title, QStringLiteral("ルミナRir4"));
    EXPECT_EQ(said.message.text, QStringLiteral("指定した系統のデータがありません..."));
    EXPECT_EQ(said.message.icon, UserMessage::Icon::None);
    EXPECT_EQ(said.message.file, dir.filePath(QStringLiteral("9.hy3")));
    EXPECT_TRUE(console->Command2[0]->isEnabled());
    EXPECT_TRUE(console->Command2[1]->isEnabled());
    EXPECT_TRUE(console->Check1->isEnabled());
    // Route 1 was set at section 2, index 1, so one press back gives 0: the index was not moved to
    // the refused entry's section 4 either.
    console->Command2[0]->click();
    EXPECT_EQ(CurrentStop, 0) << "the previous route still steps";
}

TEST_F(ResetThroughTheConsole, TellsWhyAnAnnouncementFileWasRefusedAndSetsTheRoute) {
    writeRoute(QStringLiteral("1"), sampleStops(6));
    // A folder under the announcement file's name is there but cannot be read as a file, so it is
    // a refusal with a reason and not the silent case of a route without announcements.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("tape/1tp.csv"))); // a folder
    resetByTenKey(QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_EQ(messages.count(), 1);
    const FakeMessages::Said& said = messages.said[0];
    EXPECT_FALSE(said.question);
    EXPECT_EQ(said.owner, console);
    EXPECT_EQ(said.message.file, dir.filePath(QStringLiteral("tape/1tp.csv")));
    EXPECT_TRUE(said.message.text.contains(QStringLiteral("はフォルダで")))
        << said.message.text.toStdString();
    // Section 2 is index 1: fares and announcements are accepted or refused separately.
    EXPECT_EQ(CurrentStop, 1) << "the route is set all the same";
    EXPECT_TRUE(console->Command2[1]->isEnabled());
}

TEST_F(ResetThroughTheConsole, SaysNothingOfARouteWithoutAnnouncements) {
    writeRoute(QStringLiteral("1"), sampleStops(6));
    resetByTenKey(QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_TRUE(messages.said.empty()) << messages.last().text.toStdString();
}

// The same refusal as after route 1 above, but with no earlier route to go on with, so the
// controls stay off.
TEST_F(ResetThroughTheConsole, LeavesTheStepControlsOffWhenNoRouteWasLoaded) {
    resetByTenKey(QStringLiteral("9"), QStringLiteral("4"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_FALSE(console->Command2[0]->isEnabled());
    EXPECT_FALSE(console->Command2[1]->isEnabled());
    EXPECT_FALSE(console->Check1->isEnabled());
}

TEST_F(ResetThroughTheConsole, EnablesTheStepAndClearControls) {
    // Checked first, so that the controls being on at the end can be put down to the Reset.
    ASSERT_FALSE(console->Command2[0]->isEnabled());
    ASSERT_FALSE(console->Command2[1]->isEnabled());
    ASSERT_FALSE(console->Check1->isEnabled());
    writeRoute(QStringLiteral("3"), sampleStops(4));
    resetByTenKey(QStringLiteral("3"), QStringLiteral("1"));
    EXPECT_TRUE(console->Command2[0]->isEnabled());
    EXPECT_TRUE(console->Command2[1]->isEnabled());
    EXPECT_TRUE(console->Check1->isEnabled());
}

// The hook looks at the board in the middle of the Reset, at the start of the lamp test's wait;
// the checks after it cover what the Reset leaves behind.
TEST_F(ResetThroughTheConsole, LightsEverySegmentForThreeSecondsAfterPaintingThePendingEvents) {
    writeRoute(QStringLiteral("12"), sampleStops(10));
    // The strip and the option both stand at mode 2, so a notice drawn without the prefix shows
    // that the mode was put aside for it, and the checks inside and after the wait show that it
    // was put back.
    strip().setTsugiwaMode(2);
    options->Combo6->setCurrentIndex(2);
    bool pendingRan = false;
    // A zero timer fires only when events are processed, so the flag turns true before the wait
    // only if the Reset lets them run first.
    QTimer::singleShot(0, [&] { pendingRan = true; });
    int waits = 0;
    clock.onWait = [&](int ms) {
        ++waits;
        EXPECT_EQ(ms, 3000);
        EXPECT_TRUE(pendingRan) << "events pending before the wait are processed first";
        for (int i = 1; i <= 50; ++i) {
            // Keta() gives the length of the string of 8s expected, so a cell with a Keta() of 3
            // must hold "888".
            const K_Degit* c = board->Degit[size_t(i)];
            EXPECT_EQ(c->Value(), QVariant(QString(c->Keta(), u'8'))) << "cell " << i;
        }
        // The strip shows the notice without the prefix, and its prefix mode is back.
        EXPECT_EQ(strip().chimei(), QStringLiteral("系統選別中"));
        EXPECT_EQ(strip().strip(), referenceStrip(QStringLiteral("系統選別中"), 0));
        // Makes sure that the two modes draw this text differently; otherwise the match just above
        // would prove nothing.
        EXPECT_NE(strip().strip(), referenceStrip(QStringLiteral("系統選別中"), 2));
        EXPECT_EQ(strip().TsugiwaMode(), 2);
    };
    // The clock adds up all its waits, so the Reset's share is a difference.
    const qint64 before = clock.waitedMs();
    resetByTenKey(QStringLiteral("12"), QStringLiteral("4"));
    clock.onWait = nullptr;

    // Without this count a Reset that never waited would pass, as the checks inside the hook would
    // not have run.
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(clock.waitedMs() - before, 3000);
    EXPECT_EQ(SavedTsugiwaMode, 2);
    // Cells below the section hold 0, the rest the fares of stop 4.
    for (int i = 1; i <= 3; ++i) {
        // A short integer 0, not a blank: the display clear is what leaves empty strings in these
        // cells.
        EXPECT_EQ(cell(i).typeId(), QMetaType::Short) << "cell " << i;
        EXPECT_EQ(cell(i).toInt(), 0) << "cell " << i;
    }
    for (int i = 4; i <= 50; ++i)
        EXPECT_EQ(cell(i).toInt(), sampleFare(4, i)) << "cell " << i;
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所4"));
    // A single redraw, with the stop's number counted from 1; the lamp test itself draws no
    // preview.
    EXPECT_EQ(previews, (std::vector<qint16>{4}));
}

// ---- The stop name on the board's strip. ----

TEST_F(FarePanelFixture, TheFirstStopIsDrawnWithoutThePrefixAndLaterOnesWithIt) {
    // Mode 1 is a prefix that the first stop must not show. The name is compared as a picture,
    // since chimei() gives the text without any prefix.
    options->Combo6->setCurrentIndex(1);
    writeRoute(QStringLiteral("12"), sampleStops(5, QStringLiteral("駅前")));
    resetByTenKey(QStringLiteral("12"), QStringLiteral("1"));
    ASSERT_TRUE(messages.said.empty());
    EXPECT_EQ(strip().chimei(), QStringLiteral("駅前1"));
    EXPECT_EQ(strip().strip(), referenceStrip(QStringLiteral("駅前1"), 0));
    // Without this, a mode 1 that looked like mode 0 would let the check above pass.
    EXPECT_NE(strip().strip(), referenceStrip(QStringLiteral("駅前1"), 1));
    EXPECT_EQ(strip().TsugiwaMode(), 1) << "the mode of the options is back after the name";

    // Changed with no new Reset, so the step itself must take the mode from the options.
    options->Combo6->setCurrentIndex(2);
    console->Command2[1]->click();
    EXPECT_EQ(strip().chimei(), QStringLiteral("駅前2"));
    EXPECT_EQ(strip().strip(), referenceStrip(QStringLiteral("駅前2"), 2));
    EXPECT_EQ(strip().TsugiwaMode(), 2);

    // Back at stop 1 the prefix goes again: it depends on the stop shown, not on whether a step
    // was made.
    console->Command2[0]->click();
    EXPECT_EQ(strip().strip(), referenceStrip(QStringLiteral("駅前1"), 0));
}

TEST_F(FarePanelFixture, TheLateNightBoxOfTheConsoleDoublesTheFares) {
    writeRoute(QStringLiteral("12"), sampleStops(5));
    resetByTenKey(QStringLiteral("12"), QStringLiteral("1"));
    // The box is ticked after the Reset, and the check comes after the next step, which draws the
    // fares anew: stop 2, cell 3 is 2003, doubled 4006.
    console->Check2->setChecked(true);
    console->Command2[1]->click();
    EXPECT_EQ(cell(3).toInt(), 2 * sampleFare(2, 3));
}

// ---- The display clear through the console and the board. ----

class DisplayClearThroughTheConsole : public FarePanelFixture {
protected:
    // Empties the sounds and previews of the Reset, so that what is found later comes from the
    // case. A failed check returns from this helper and not from the test.
    void load(const QList<StopRecord>& stops, const QString& section) {
        writeRoute(QStringLiteral("10"), stops);
        resetByTenKey(QStringLiteral("10"), section);
        ASSERT_TRUE(messages.said.empty());
        sounds.clear();
        previews.clear();
    }
    // The controls the display clear turns off. Check1 is not among them, as it is the way back,
    // and neither is the settings button Command4.
    std::vector<QWidget*> locked() const {
        return {console->Frame1[0],   console->Frame1[1], console->Command2[0],
                console->Command2[1], console->grpK_Tape, console->Frame6};
    }
};

TEST_F(DisplayClearThroughTheConsole, BlanksTheBoardAndLocksTheConsole) {
    load(sampleStops(8), QStringLiteral("4"));
    // The route has no announcements, so the group is turned on by hand; the clear then has
    // something to turn off. The timer and the clock digit below are set for the same reason.
    console->grpK_Tape->setEnabled(true);
    board->Timer1->start(1000);
    board->TimeDegit[0]->setValue(qint32(12));
    // Copied from index 1 on. The captions are read before the clear and compared after it, since
    // blanking the fares must leave them as they are.
    const QList<QLabel*> labels(board->lblSeiriNum.begin() + 1, board->lblSeiriNum.end());
    std::vector<QString> captions;
    for (QLabel* l : labels)
        captions.push_back(l->text());

    // The clear is a toggle: this click ticks the box and the next one, in the tests of the
    // return, unticks it.
    console->Check1->click();
    ASSERT_TRUE(console->Check1->isChecked());
    EXPECT_EQ(strip().chimei(), QString());
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(cell(i), QVariant(QString())) << "cell " << i;
    EXPECT_FALSE(board->Timer1->isActive());
    EXPECT_EQ(board->TimeDegit[0]->Value(), QVariant(QString()));
    EXPECT_EQ(board->TimeDegit[1]->Value(), QVariant(QString()));
    for (QWidget* w : locked())
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(console->Check1->isEnabled());
    EXPECT_TRUE(console->Command4->isEnabled()) << "the settings button stays";
    for (qsizetype k = 0; k < labels.size(); ++k)
        EXPECT_EQ(labels[k]->text(), captions[size_t(k)]);

    // Nothing of the locked panel answers a click.
    console->show();
    // The window is shown so that the mouse clicks reach the controls by the ordinary way of
    // events, where a disabled control, or one inside a disabled frame, does not respond.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(console));
    QTest::mouseClick(console->Command2[1], Qt::LeftButton);
    QTest::mouseClick(console->Command1[1], Qt::LeftButton);
    QTest::mouseClick(console->Check2, Qt::LeftButton);
    // Still section 4's index 3: the click on the forward key did nothing.
    EXPECT_EQ(CurrentStop, 3);
    EXPECT_FALSE(console->Check2->isChecked());
    EXPECT_TRUE(sounds.empty());
}

struct BackCase {
    const char* label;
    bool speech;
    // Whether the board shows its clock digits, which decides whether the return starts Timer1
    // again.
    bool clockShown;
    bool tape = false; // the route has its announcement file
};

class DisplayBackThroughTheConsole : public DisplayClearThroughTheConsole,
                                     public ::testing::WithParamInterface<BackCase> {};

TEST_P(DisplayBackThroughTheConsole, UnlocksAndShowsTheSameStop) {
    const BackCase& c = GetParam();
    // The file has to be there before load(), because the Reset decides whether the route has
    // announcements.
    if (c.tape) {
        QDir(dir.path()).mkpath(QStringLiteral("tape"));
        QFile f(dir.filePath(QStringLiteral("tape/10tp.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"次は、五番です。\",1,0\r\n");
    }
    load(sampleStops(8), QStringLiteral("4"));
    // Goes on to stop 5, so that a return to the section's stop 4 would be noticed.
    console->Command2[1]->click();
    setSpeechThere(c.speech);
    board->TimeDegit[0]->setVisible(c.clockShown);
    console->Check1->click();
    ASSERT_TRUE(console->Check1->isChecked());
    previews.clear();

    console->Check1->click();
    ASSERT_FALSE(console->Check1->isChecked());
    // grpK_Tape is left out of this list, as it comes back on a condition of its own, checked
    // next.
    for (QWidget* w :
         std::vector<QWidget*>{console->Frame1[0], console->Frame1[1], console->Command2[0],
                               console->Command2[1], console->Frame6})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(console->grpK_Tape->isEnabled(), c.speech && c.tape)
        << "the group comes back with the route's own announcements only";
    // The clear stops the timer in all cases; with the digits hidden it must stay stopped.
    EXPECT_EQ(board->Timer1->isActive(), c.clockShown);
    EXPECT_EQ(CurrentStop, 4);
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所5"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(cell(i), QVariant(QString())) << "cells below the section stay blank";
    // The stop's fares return from the section on: cell 4 holds 5 * 1000 + 4 = 5004.
    for (int i = 4; i <= 50; ++i)
        EXPECT_EQ(cell(i).toInt(), sampleFare(5, i)) << "cell " << i;
    // One redraw for the return; the list was emptied while the display was clear.
    EXPECT_EQ(previews, (std::vector<qint16>{5}));
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayBackThroughTheConsole,
                         ::testing::Values(BackCase{"NoSpeechNoClock", false, false},
                                           BackCase{"SpeechAndTape", true, false, true},
                                           BackCase{"SpeechWithoutTape", true, false, false},
                                           BackCase{"TapeWithoutSpeech", false, false, true},
                                           BackCase{"Clock", false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Presses of the console's keys while the board is busy. ----

// A press that arrives just after the lamp test of the first Reset, while the starting stop is
// being shown, is handled inside its DispData: the stepping keys are on by then.
TEST_F(DisplayClearThroughTheConsole, ForwardPressedDuringTheLampTestShowsTheStopReached) {
    writeRoute(QStringLiteral("10"), sampleStops(10));
    clock.onWait = [this](int) {
        // Queued for after the wait, with the console as context object, so Qt drops the press if
        // the console is gone by then. click() does nothing on a disabled button, so the press
        // counts only if the Reset has already turned the key on.
        QTimer::singleShot(0, console, [this] { console->Command2[1]->click(); });
    };
    resetByTenKey(QStringLiteral("10"), QStringLiteral("3"));
    clock.onWait = nullptr;
    ASSERT_TRUE(messages.said.empty());
    // Section 3 starts at index 2 and the press adds one; the Reset, resuming, must leave stop 4
    // on the board.
    EXPECT_EQ(CurrentStop, 3);
    for (int i = 3; i <= 50; ++i)
        EXPECT_EQ(cell(i).toInt(), sampleFare(4, i)) << "cell " << i;
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所4"));
}

TEST_F(DisplayClearThroughTheConsole, DisplayClearPressedDuringTheLampTestLeavesTheBoardBlank) {
    writeRoute(QStringLiteral("10"), sampleStops(10));
    clock.onWait = [this](int) {
        // Check1 is off until a first route is set, so a ticked box at the end also shows that the
        // Reset turned it on before drawing the stop.
        QTimer::singleShot(0, console, [this] { console->Check1->click(); });
    };
    resetByTenKey(QStringLiteral("10"), QStringLiteral("3"));
    clock.onWait = nullptr;
    ASSERT_TRUE(console->Check1->isChecked());
    // The name and the fares stay blank although the Reset still had the starting stop to show
    // when the press came.
    EXPECT_EQ(strip().chimei(), QString());
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(cell(i), QVariant(QString())) << "cell " << i;
}

// ---- The announcement group of the console. ----

class TapeThroughTheConsole : public FarePanelFixture {
protected:
    // The fixture's SetUp goes first, since the folder and the options used here are its own. Slot
    // 4 is the sound of flag 1, the flag that both lines of load() carry.
    void SetUp() override {
        FarePanelFixture::SetUp();
        setSpeechThere(true);
        QDir(dir.path()).mkpath(QStringLiteral("tape"));
        options->txtSelectSound[4]->setText(QStringLiteral("flag1.wav"));
        options->Option2[3]->setChecked(true); // the pre-announcement sound by flag
    }
    // The file closes as the function returns, so the Reset that follows reads all of it.
    void writeTape(const QString& stem, const QByteArray& bytes) {
        QFile f(dir.filePath(QStringLiteral("tape/") + stem + QStringLiteral("tp.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void load() {
        writeRoute(QStringLiteral("10"), sampleStops(8));
        // After the text come the step flag and the sound flag: the first line speaks without
        // stepping (0), the second steps the fare data (1).
        writeTape(QStringLiteral("10"), "\"ご乗車ありがとうございます。\",0,1\r\n"
                                        "\"次は、二番です。\",1,1\r\n");
        resetByTenKey(QStringLiteral("10"), QStringLiteral("1"));
        ASSERT_TRUE(messages.said.empty());
    }
};

TEST_F(TapeThroughTheConsole, ResetReadsTheLinesAndOpensTheGroup) {
    // The button is off at first. Qt calls a control enabled only when its parents are too, so the
    // checks below need both the group and its buttons to be on.
    ASSERT_FALSE(console->cmdTapeNext->isEnabled());
    load();
    EXPECT_TRUE(console->grpK_Tape->isEnabled());
    for (QPushButton* b :
         {console->cmdTapeNext, console->cmdTapeBack, console->cmdTapeStop, console->cmdTapeSet})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(TapeThroughTheConsole, NextAndBackSpeakAndStepTheBoard) {
    load();
    console->cmdTapeNext->click(); // line 1 does not step
    EXPECT_EQ(CurrentStop, 0);
    console->cmdTapeNext->click(); // line 2 steps
    EXPECT_EQ(CurrentStop, 1);
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所2"));
    console->cmdTapeBack->click(); // line 1 again: no step
    EXPECT_EQ(CurrentStop, 1);
    // Three presses with three calls each make 9; a press that spoke nothing would leave fewer.
    EXPECT_EQ(app.speech.calls.size(), 9u) << "three lines, each: stop, speak, state";
}

TEST_F(TapeThroughTheConsole, AMalformedFileKeepsTheGroupOffThroughTheDisplayClear) {
    load(); // route 10: its announcements read
    ASSERT_TRUE(console->grpK_Tape->isEnabled());
    writeRoute(QStringLiteral("11"), sampleStops(8));
    writeTape(QStringLiteral("11"), QByteArray("only two,values\r\n"));
    // Route 11 is set without announcements while those of route 10 were read earlier. The two
    // clicks that follow clear the display and bring it back, and the return must go by route 11.
    resetByTenKey(QStringLiteral("11"), QStringLiteral("1"));
    ASSERT_FALSE(console->grpK_Tape->isEnabled()) << "route 11's file is malformed";
    console->Check1->click();
    console->Check1->click();
    EXPECT_FALSE(console->grpK_Tape->isEnabled())
        << "route 10's announcements do not come back over route 11";
}

TEST_F(TapeThroughTheConsole, TheDisplayClearTakesTheGroupAwayAndGivesItBack) {
    load();
    console->Check1->click();
    EXPECT_FALSE(console->grpK_Tape->isEnabled());
    console->Check1->click();
    EXPECT_TRUE(console->grpK_Tape->isEnabled());
}

TEST_F(TapeThroughTheConsole, StopAndAdjust) {
    load();
    // Emptied so that the list compared below holds the two clicks alone.
    app.speech.calls.clear();
    console->cmdTapeStop->click();
    console->cmdTapeSet->click();
    EXPECT_EQ(app.speech.calls,
              (std::vector<QString>{QStringLiteral("stop"), QStringLiteral("adjust:音声の調節")}));
}

// Builds a program of its own for each answer, since whether speech is there is given when the
// program is made, and the caption is read straight after start-up.
TEST(TapeCaption, SaysWhetherTheSpeechComponentIsThere) {
    for (bool there : {true, false}) {
        TestProgram app(TestProgram::WithWindows, there);
        EXPECT_EQ(app.program.console()->grpK_Tape->title(),
                  there ? QStringLiteral("音合使用可") : QStringLiteral("音合使用不可"));
        // The group follows the speech component, while the button in it waits for a file: with
        // speech there, the group is on and the button still off.
        EXPECT_EQ(app.program.console()->grpK_Tape->isEnabled(), there);
        EXPECT_FALSE(app.program.console()->cmdTapeNext->isEnabled()) << "until a file is read";
    }
}
