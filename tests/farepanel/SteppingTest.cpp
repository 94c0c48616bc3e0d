// Data back and forward, on the fare panel alone: the ends of the route, the step sound and
// its choice by a data column of the stop reached; the display clear and back; presses handled
// while the board is busy.
#include "RideFixture.h"

#include <QDir>
#include <QTimer>

using namespace DataIo;

// The cases begin with a route already set. The tests drive the panel with forward(), back() and
// clear(), and compare what the fixture's fakes recorded. CurrentStop counts from 0 while stop
// names and sections count from 1, so section 3 starts at CurrentStop 2.
class Stepping : public RideFixture {
protected:
    // Empties the recorders after the Reset, so that a case counts the sounds, previews and
    // console results of its own presses. board.writes is not emptied here: a case that looks at
    // it takes its size first or clears it. A failed ASSERT_TRUE returns from this helper alone;
    // the calling test goes on.
    void load(const QList<StopRecord>& stops, const QString& section) {
        writeRoute(QStringLiteral("10"), stops);
        reset(QStringLiteral("10"), section);
        ASSERT_TRUE(refusals.empty());
        sounds.clear();
        previews.clear();
        console.results.clear();
    }
};

TEST_F(Stepping, ForwardStopsAtTheLastStop) {
    // Slot 7 is the file of the "always" choice, the one that plays while Option2 is left as the
    // fixture has it.
    opt()->txtSelectSound[7] = QStringLiteral("step.wav");
    load(sampleStops(10), QStringLiteral("3"));
    // Section 3 starts at index 2, so seven presses reach stops 4 to 10. At stop 4 the third cell
    // shows 4 * 1000 + 3 = 4003, which no other stop has.
    for (int k = 4; k <= 10; ++k) {
        forward();
        EXPECT_EQ(CurrentStop, k - 1);
        EXPECT_EQ(board.name, QStringLiteral("停留所") + QString::number(k));
        EXPECT_EQ(cell(3).toInt(), sampleFare(k, 3));
    }
    ASSERT_EQ(sounds.size(), 7u);
    ASSERT_EQ(previews.size(), 7u);
    // The Reset's own writes are still in this list, hence a size to compare with and not a fixed
    // number.
    const size_t writes = board.writes.size();
    forward();
    EXPECT_EQ(CurrentStop, 9);
    EXPECT_EQ(sounds.size(), 7u) << "no sound at the end";
    EXPECT_EQ(previews.size(), 7u) << "no redraw at the end";
    EXPECT_EQ(board.writes.size(), writes);
}

TEST_F(Stepping, BackStopsAtTheFirstStopBelowTheSection) {
    opt()->txtSelectSound[7] = QStringLiteral("step.wav");
    // Section 3 is index 2, so the two presses end at index 0 and the third, further down, has
    // nowhere to go.
    load(sampleStops(10), QStringLiteral("3"));
    back();
    back();
    EXPECT_EQ(CurrentStop, 0);
    EXPECT_EQ(board.name, QStringLiteral("停留所1"));
    // Cell 3 is the section's own and the lowest that takes a fare: 1 * 1000 + 3 = 1003. Being
    // below the starting stop does not open the cells under the section.
    EXPECT_EQ(cell(3).toInt(), sampleFare(1, 3));
    EXPECT_EQ(cell(2).toInt(), 0) << "cells below the section keep their 0";
    ASSERT_EQ(sounds.size(), 2u);
    back();
    EXPECT_EQ(CurrentStop, 0);
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_EQ(previews.size(), 2u);
}

// No load() here, so no Reset has filled the route. Both presses must return before they move the
// index, draw or tell the console anything.
TEST_F(Stepping, NothingToStepBeforeAnyRoute) {
    forward();
    back();
    EXPECT_EQ(CurrentStop, 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(board.writes.empty());
    EXPECT_TRUE(console.results.empty());
}

// ---- The step sound. ----

struct SoundCase {
    // Becomes part of the test's name, where googletest takes letters, digits and underscores but
    // no spaces.
    const char* label;
    bool always;           // Option2(0), else Option2(1)
    bool synchronous;      // Option6(0), else Option6(1)
    qint16 reached;        // Fare(60) of stops 1 and 3
    qint16 left;           // Fare(60) of stop 2
    const char* toThird;   // the file of the step from stop 2 to 3 (and from 2 to 1); none: ""
    const char* backToTwo; // the file of the step from stop 3 back to 2
};

// Starts at stop 2 and steps to 3, back to 2 and on to 1. Stops 1 and 3 hold one column value and
// stop 2 another, so a choice made by the stop left would give a different file from one made by
// the stop reached.
class StepSound : public Stepping, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(StepSound, PlaysTheChosenFileOnS2) {
    const SoundCase& c = GetParam();
    // Four different names, so the file played tells which slot was read. Values 1, 2 and 3 of the
    // column stand for slots 8, 9 and 10; slot 7 belongs to "always".
    for (int k : {7, 8, 9, 10})
        opt()->txtSelectSound[size_t(k)] = QStringLiteral("box%1.wav").arg(k);
    // The arguments are the group's first button, its number of buttons and the one to choose,
    // counted within the group.
    selectOption(opt()->Option2, 0, 2, c.always ? 0 : 1);
    selectOption(opt()->Option6, 0, 2, c.synchronous ? 0 : 1);
    opt()->Combo1 = 59; // column 60
    // sampleStops fills columns 1 to 50, so writing column 60 (index 59, as in Combo1) leaves the
    // fares of the cells alone.
    QList<StopRecord> stops = sampleStops(5);
    stops[0].Fares[59] = c.reached;
    stops[1].Fares[59] = c.left;
    stops[2].Fares[59] = c.reached;
    load(stops, QStringLiteral("2"));

    // An empty file name gives an empty list, so the comparison also catches a sound that should
    // not have been asked for. The alias and the synchronous flag are compared along with the
    // file.
    auto played = [&](const char* file) {
        std::vector<SndRequest> r;
        if (*file)
            r.push_back({QString::fromLatin1(file), QStringLiteral("S2"), c.synchronous, 0});
        return r;
    };
    forward();
    EXPECT_EQ(sounds, played(c.toThird));
    EXPECT_EQ(board.name, QStringLiteral("停留所3")) << "shown with or without a sound";
    sounds.clear();
    back();
    EXPECT_EQ(sounds, played(c.backToTwo));
    sounds.clear();
    // Stop 1 has the same column value as stop 3, hence toThird once more, although this step goes
    // back.
    back();
    EXPECT_EQ(sounds, played(c.toThird));
    EXPECT_EQ(CurrentStop, 0);
    // Three steps, three redraws: a step without a sound still draws the preview.
    EXPECT_EQ(previews.size(), 3u);
}

// ColumnTwoSync traced: stop 3 holds 2, so box9; back at stop 2 the value is 3, so box10. In
// AlwaysSyncWhateverTheColumn the same values must not matter. Values outside 1 to 3 play nothing,
// and the last case has its 1 on stop 2 alone, so it is heard on the way back and not on leaving.
INSTANTIATE_TEST_SUITE_P(
    Choices, StepSound,
    ::testing::Values(SoundCase{"AlwaysAsync", true, false, 0, 0, "box7.wav", "box7.wav"},
                      SoundCase{"AlwaysSyncWhateverTheColumn", true, true, 2, 3, "box7.wav",
                                "box7.wav"},
                      SoundCase{"ColumnOne", false, false, 1, 0, "box8.wav", ""},
                      SoundCase{"ColumnTwoSync", false, true, 2, 3, "box9.wav", "box10.wav"},
                      SoundCase{"ColumnThree", false, false, 3, 2, "box10.wav", "box9.wav"},
                      SoundCase{"ColumnZeroPlaysNothing", false, false, 0, 0, "", ""},
                      SoundCase{"ColumnFourPlaysNothing", false, false, 4, 0, "", ""},
                      SoundCase{"ColumnMinusOnePlaysNothing", false, false, -1, 0, "", ""},
                      SoundCase{"ColumnOfStopReachedNotLeft", false, false, 0, 1, "", "box8.wav"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Stepping, SynchronousSoundEndsBeforeTheBoardChanges) {
    opt()->txtSelectSound[7] = QStringLiteral("step.wav");
    selectOption(opt()->Option6, 0, 2, 0);
    load(sampleStops(5), QStringLiteral("1"));
    QString shownDuringSound;
    // The hook runs at the moment the sound is asked for, so it sees the name the board shows
    // then: still the old stop.
    sound.onPlay = [&](const SndRequest&) { shownDuringSound = board.name; };
    forward();
    EXPECT_EQ(shownDuringSound, QStringLiteral("停留所1"));
    EXPECT_EQ(board.name, QStringLiteral("停留所2"));
}

TEST_F(Stepping, StepDuringTheSoundShowsTheLatestStop) {
    // A step made while the sound of another plays (as a synchronous sound lets the events of
    // the announcement tape run) leaves both on the latest position.
    opt()->txtSelectSound[7] = QStringLiteral("step.wav");
    load(sampleStops(6), QStringLiteral("1"));
    // The inner forward() plays a sound too and so calls the hook again; without this flag the
    // nesting would go on to the last stop.
    bool nested = false;
    sound.onPlay = [&](const SndRequest&) {
        if (!nested) {
            nested = true;
            forward();
        }
    };
    // Two presses, one inside the other, take the index from 0 to 2. The outer press resumes after
    // the inner one has shown stop 3 and must not put stop 2 back.
    forward();
    EXPECT_EQ(CurrentStop, 2);
    EXPECT_EQ(board.name, QStringLiteral("停留所3"));
    EXPECT_EQ(cell(1).toInt(), sampleFare(3, 1));
}

TEST_F(Stepping, AStepHandsTheConsoleItsTicketPictureOnly) {
    load(sampleStops(5), QStringLiteral("1"));
    // Set after load(), so the picture found in the result can come from the step and not from the
    // Reset.
    preview.drawn = QImage(4, 4, QImage::Format_RGB32);
    const PressResult r = forward();
    ASSERT_EQ(console.results.size(), 1u);
    EXPECT_EQ(console.results[0].ticketPicture, preview.drawn);
    EXPECT_FALSE(console.results[0].tapeLoaded);
    EXPECT_FALSE(console.results[0].steppingAllowed);
    EXPECT_FALSE(console.results[0].displayCleared);
    EXPECT_EQ(r.ticketPicture, preview.drawn);
}

// ---- Display clear and back. ----

class DisplayClear : public Stepping {};

// Blank means an empty string in all 50 cells, those below section 4 included, which held 0 after
// the Reset.
TEST_F(DisplayClear, BlanksTheBoardAndLocksTheConsole) {
    load(sampleStops(8), QStringLiteral("4"));
    const PressResult r = clear(true);
    EXPECT_EQ(board.name, QString());
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(cell(i), QVariant(QString())) << "cell " << i;
    EXPECT_EQ(board.blanked, 1);
    EXPECT_EQ(r.displayCleared, std::optional<bool>(true));
    ASSERT_EQ(console.results.size(), 1u);
    EXPECT_TRUE(console.cleared);
    EXPECT_TRUE(previews.empty()) << "the preview is not touched";
    EXPECT_TRUE(sounds.empty());
}

// Speech and announcement file vary independently, and the cases cover all four pairs, because the
// announcement group may come back only when both are there.
struct BackCase {
    const char* label;
    bool speech;
    bool tape = false; // the route has its announcement file
};

class DisplayBack : public DisplayClear, public ::testing::WithParamInterface<BackCase> {};

TEST_P(DisplayBack, UnlocksAndShowsTheSameStop) {
    const BackCase& c = GetParam();
    // Written before load(), since the Reset is what reads the announcement file.
    if (c.tape) {
        QDir(dir.path()).mkpath(QStringLiteral("tape"));
        QFile f(dir.filePath(QStringLiteral("tape/10tp.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"次は、五番です。\",1,0\r\n");
    }
    load(sampleStops(8), QStringLiteral("4"));
    // Moves on to stop 5, so that coming back to "the same stop" differs from falling back to the
    // section's stop 4.
    forward();
    setSpeechThere(c.speech);
    clear(true);
    ASSERT_TRUE(console.cleared);
    previews.clear();
    // From here the recorders hold the return alone, which lets the checks at the end compare
    // whole lists.
    board.writes.clear();

    clear(false);
    EXPECT_FALSE(console.cleared);
    EXPECT_EQ(console.tapeGroupBack, c.speech && c.tape)
        << "the group comes back with the route's own announcements only";
    EXPECT_EQ(board.clockResumed, 1) << "the board starts its clock again if it shows one";
    EXPECT_EQ(CurrentStop, 4);
    EXPECT_EQ(board.name, QStringLiteral("停留所5"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(cell(i), QVariant(QString())) << "cells below the section stay blank";
    // Cell 4 is the section's, with 5 * 1000 + 4 = 5004; the cells under it keep the clear's
    // blanks and do not return to the Reset's 0.
    for (int i = 4; i <= 50; ++i)
        EXPECT_EQ(cell(i).toInt(), sampleFare(5, i)) << "cell " << i;
    EXPECT_EQ(previews, (std::vector<qint16>{5}));
    // One writing of the cells and one of the name, in this order; a second drawing would make the
    // list longer.
    EXPECT_EQ(board.writes,
              (std::vector<QString>{QStringLiteral("cells"), QStringLiteral("name:停留所5")}));
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayBack,
                         ::testing::Values(BackCase{"NoSpeech", false},
                                           BackCase{"SpeechAndTape", true, true},
                                           BackCase{"SpeechWithoutTape", true, false},
                                           BackCase{"TapeWithoutSpeech", false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Presses made while the board is busy. ----

// A press that arrives just after the lamp test, while the starting stop is being shown, is
// handled inside its DispData (input during the wait itself is dropped: LampTestInputTest).
// The board then shows one stop throughout: the fares and the name of the stop the press
// reached, or a blank board for the display clear.
TEST_F(Stepping, ForwardPressedDuringTheLampTestShowsTheStopReached) {
    writeRoute(QStringLiteral("10"), sampleStops(10));
    // The press is queued, not made: the hook runs inside the wait, and the zero timer fires when
    // events are next processed, after the wait has returned.
    clock.onWait = [this](int) { QTimer::singleShot(0, [this] { forward(); }); };
    reset(QStringLiteral("10"), QStringLiteral("3"));
    // Taken off at once, or a later wait would queue another press.
    clock.onWait = nullptr;
    ASSERT_TRUE(refusals.empty());
    // Section 3 starts at index 2 and the queued press adds one, so stop 4 is shown, with 4003 in
    // cell 3.
    EXPECT_EQ(CurrentStop, 3);
    for (int i = 3; i <= 50; ++i)
        EXPECT_EQ(cell(i).toInt(), sampleFare(4, i)) << "cell " << i;
    EXPECT_EQ(board.name, QStringLiteral("停留所4"));
    EXPECT_EQ(board.writes.back(), QStringLiteral("name:停留所4")) << "the stale name not after";
}

// Here the queued press blanks the board in the middle of the Reset's drawing, and the Reset, when
// it resumes, must not write the starting stop over the blanks.
TEST_F(Stepping, DisplayClearPressedDuringTheLampTestLeavesTheBoardBlank) {
    writeRoute(QStringLiteral("10"), sampleStops(10));
    clock.onWait = [this](int) { QTimer::singleShot(0, [this] { clear(true); }); };
    reset(QStringLiteral("10"), QStringLiteral("3"));
    clock.onWait = nullptr;
    EXPECT_TRUE(console.cleared);
    EXPECT_EQ(board.name, QString());
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(cell(i), QVariant(QString())) << "cell " << i;
}
