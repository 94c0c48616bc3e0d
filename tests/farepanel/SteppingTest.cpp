// Data back and forward: the ends of the route, the step sound and its choice by a data
// column of the stop reached; the display clear and back.
#include "FarePanelFixture.h"

#include <QFrame>
#include <QGroupBox>
#include <QTest>

using namespace DataIo;

// Drives the data steps through the console's own buttons, so a step counts here only if the
// button is enabled: click() on a disabled button does nothing.
class Stepping : public FarePanelFixture {
protected:
    // Options must be set before this call where the Reset should see them, since it runs the
    // whole ten-key Reset. The sounds and previews it causes are thrown away at the end, so a test
    // counts its own steps only. A failed ASSERT leaves this helper but not the calling test.
    void load(const QList<StopRecord>& stops, const QString& section) {
        writeRoute(QStringLiteral("10"), stops);
        resetByTenKey(QStringLiteral("10"), section);
        ASSERT_TRUE(boxes.empty());
        sounds.clear();
        previews.clear();
    }
    void forward() { console->Command2[1]->click(); }
    void back() { console->Command2[0]->click(); }
};

// Section 3 starts at index 2, so the presses for k = 4 to 10 make seven steps and reach index 9,
// the last of ten stops. The eighth press must change nothing.
TEST_F(Stepping, ForwardStopsAtTheLastStop) {
    options->txtSelectSound[7]->setText(QStringLiteral("step.wav"));
    load(sampleStops(10), QStringLiteral("3"));
    for (int k = 4; k <= 10; ++k) {
        forward();
        // CurrentStop counts from 0 while stop names and sampleFare count from 1: for k = 4 the
        // index is 3 and the name ends in 4.
        EXPECT_EQ(CurrentStop, k - 1);
        EXPECT_EQ(strip().chimei(), QStringLiteral("停留所") + QString::number(k));
        EXPECT_EQ(cell(3).toInt(), sampleFare(k, 3));
    }
    ASSERT_EQ(sounds.size(), 7u);
    ASSERT_EQ(previews.size(), 7u);
    forward();
    EXPECT_EQ(CurrentStop, 9);
    EXPECT_EQ(sounds.size(), 7u) << "no sound at the end";
    EXPECT_EQ(previews.size(), 7u) << "no redraw at the end";
}

// From index 2 two presses reach index 0, and the third has nowhere to go. The section set at
// Reset does not limit the way back: stops 2 and 1 lie before section 3 and are still shown.
TEST_F(Stepping, BackStopsAtTheFirstStopBelowTheSection) {
    options->txtSelectSound[7]->setText(QStringLiteral("step.wav"));
    load(sampleStops(10), QStringLiteral("3"));
    back();
    back();
    EXPECT_EQ(CurrentStop, 0);
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所1"));
    EXPECT_EQ(cell(3).toInt(), sampleFare(1, 3));
    EXPECT_EQ(cell(2).toInt(), 0) << "cells below the section keep their 0";
    ASSERT_EQ(sounds.size(), 2u);
    back();
    EXPECT_EQ(CurrentStop, 0);
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_EQ(previews.size(), 2u);
}

TEST_F(Stepping, NothingToStepBeforeAnyRoute) {
    // No route loaded: the handlers do nothing even when run directly.
    panel->DataForward();
    panel->DataBack();
    EXPECT_EQ(CurrentStop, 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(previews.empty());
}

// ---- The step sound. ----

struct SoundCase {
    // Becomes the test's name suffix, so it has to be unique in the list and made of letters and
    // digits.
    const char* label;
    bool always;           // Option2(0), else Option2(1)
    bool synchronous;      // Option6(0), else Option6(1)
    qint16 reached;        // Fare(60) of stops 1 and 3
    qint16 left;           // Fare(60) of stop 2
    const char* toThird;   // the file of the step from stop 2 to 3 (and from 2 to 1); none: ""
    const char* backToTwo; // the file of the step from stop 3 back to 2
};

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second base.
class StepSound : public Stepping, public ::testing::WithParamInterface<SoundCase> {};

// Starts at stop 2 and goes to 3, back to 2 and back to 1. Stops 1 and 3 hold the same column
// value, so the first and last steps expect the same file, whatever the direction.
TEST_P(StepSound, PlaysTheChosenFileOnS2) {
    const SoundCase& c = GetParam();
    // Each box gets its own file name, so the recorded name tells which box was chosen: box 7 for
    // the sound at every step, boxes 8, 9 and 10 for the column values 1, 2 and 3.
    for (int k : {7, 8, 9, 10})
        options->txtSelectSound[size_t(k)]->setText(QStringLiteral("box%1.wav").arg(k));
    options->Option2[c.always ? 0 : 1]->setChecked(true);
    options->Option6[c.synchronous ? 0 : 1]->setChecked(true);
    // The list index and the index into Fares both count from 0, so 59 here goes with Fares[59]
    // below.
    options->Combo1->setCurrentIndex(59); // column 60
    QList<StopRecord> stops = sampleStops(5);
    stops[0].Fares[59] = c.reached;
    stops[1].Fares[59] = c.left;
    stops[2].Fares[59] = c.reached;
    load(stops, QStringLiteral("2"));

    // Builds the full expected record, so alias and synchronous flag are compared along with the
    // file. An empty name gives an empty list, which demands that no sound was requested at all.
    auto played = [&](const char* file) {
        std::vector<SndRequest> r;
        if (*file)
            r.push_back({QString::fromLatin1(file), QStringLiteral("S2"), c.synchronous, 0});
        return r;
    };
    forward();
    EXPECT_EQ(sounds, played(c.toThird));
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所3")) << "shown with or without a sound";
    // Cleared after each step so that the next comparison sees one step alone. The previews are
    // left to add up to 3, one for each step, silent ones included.
    sounds.clear();
    back();
    EXPECT_EQ(sounds, played(c.backToTwo));
    sounds.clear();
    back();
    EXPECT_EQ(sounds, played(c.toThird));
    EXPECT_EQ(CurrentStop, 0);
    EXPECT_EQ(previews.size(), 3u);
}

// The last case separates the two stops of a step: going from stop 2 (value 1) to stop 3 (value 0)
// is silent and going back plays box8.wav. Reading the stop being left would swap the two results.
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

// The hook reads the board from inside the play call. It must still find the starting stop there,
// which proves that the sound is requested before the new stop is drawn.
TEST_F(Stepping, SynchronousSoundEndsBeforeTheBoardChanges) {
    options->txtSelectSound[7]->setText(QStringLiteral("step.wav"));
    options->Option6[0]->setChecked(true);
    load(sampleStops(5), QStringLiteral("1"));
    QString shownDuringSound;
    app.sound.onPlay = [&](const SndRequest&) { shownDuringSound = strip().chimei(); };
    forward();
    EXPECT_EQ(shownDuringSound, QStringLiteral("停留所1"));
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所2"));
}

// The outer step has to draw from the position as it is after its sound, not from one noted
// beforehand. Otherwise it would paint stop 2 over the stop 3 that the inner step had already
// shown.
TEST_F(Stepping, StepDuringTheSoundShowsTheLatestStop) {
    // A step made while the sound of another plays (as a synchronous sound lets the events of
    // the announcement tape run) leaves both on the latest position.
    options->txtSelectSound[7]->setText(QStringLiteral("step.wav"));
    load(sampleStops(6), QStringLiteral("1"));
    bool nested = false;
    app.sound.onPlay = [&](const SndRequest&) {
        // The inner step plays a sound too and so enters this hook again; without the flag each
        // sound would start another step and the count of two would be lost.
        if (!nested) {
            nested = true;
            panel->DataForward();
        }
    };
    forward();
    EXPECT_EQ(CurrentStop, 2);
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所3"));
    EXPECT_EQ(cell(1).toInt(), sampleFare(3, 1));
}

// ---- Display clear and back. ----

class DisplayClear : public Stepping {
protected:
    // The widgets that the display clear must disable. Check1 is not among them, because it is the
    // way back, and neither is Command4.
    std::vector<QWidget*> locked() const {
        return {console->Frame1[0],   console->Frame1[1], console->Command2[0],
                console->Command2[1], console->grpK_Tape, console->Frame6};
    }
};

TEST_F(DisplayClear, BlanksTheBoardAndLocksTheConsole) {
    load(sampleStops(8), QStringLiteral("4"));
    // The group, the timer and the digit are put into a live state by hand, so that finding them
    // off or blank later can only come from the display clear.
    console->grpK_Tape->setEnabled(true);
    board->Timer1->start(1000);
    board->TimeDegit[0]->setValue(qint32(12));
    // Element 0 is left out, so labels[k] is lblSeiriNum[k + 1]. The texts are copied before the
    // clear, which must blank the fares but leave these captions alone.
    const QList<QLabel*> labels(board->lblSeiriNum.begin() + 1, board->lblSeiriNum.end());
    std::vector<QString> captions;
    for (QLabel* l : labels)
        captions.push_back(l->text());

    console->Check1->click();
    ASSERT_TRUE(console->Check1->isChecked());
    EXPECT_EQ(strip().chimei(), QString());
    // The whole QVariant is compared because an empty text and a fare of 0 would both give 0
    // through toInt().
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(console));
    QTest::mouseClick(console->Command2[1], Qt::LeftButton);
    QTest::mouseClick(console->Command1[1], Qt::LeftButton);
    QTest::mouseClick(console->Check2, Qt::LeftButton);
    // Section 4 put the position at index 3, and the click on the forward button must not have
    // moved it.
    EXPECT_EQ(CurrentStop, 3);
    EXPECT_FALSE(console->Check2->isChecked());
    EXPECT_TRUE(sounds.empty());
}

struct BackCase {
    const char* label;
    bool speech;
    // Applied as the visibility of TimeDegit[0]; the timer has to run after the way back exactly
    // when this is true.
    bool clockShown;
    bool tape = false; // the route has its announcement file
};

class DisplayBack : public DisplayClear, public ::testing::WithParamInterface<BackCase> {};

// Section 4 and one step forward give index 4, that is stop 5. Clearing and returning must show
// that stop again, not the one the Reset started at, with cells 1 to 3 blank because they lie
// below section 4.
TEST_P(DisplayBack, UnlocksAndShowsTheSameStop) {
    const BackCase& c = GetParam();
    // The file has to be in place before load(), because the Reset is what reads it.
    if (c.tape) {
        QDir(dir.path()).mkpath(QStringLiteral("tape"));
        QFile f(dir.filePath(QStringLiteral("tape/10tp.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"次は、五番です。\",1,0\r\n");
    }
    load(sampleStops(8), QStringLiteral("4"));
    forward();
    setSpeechThere(c.speech);
    board->TimeDegit[0]->setVisible(c.clockShown);
    console->Check1->click();
    ASSERT_TRUE(console->Check1->isChecked());
    // Drops the previews of the step and the clear, so the final check demands exactly one redraw,
    // of stop 5, on the way back.
    previews.clear();

    console->Check1->click();
    ASSERT_FALSE(console->Check1->isChecked());
    // grpK_Tape is left out of this list because its state depends on the case; it is checked on
    // its own below.
    for (QWidget* w :
         std::vector<QWidget*>{console->Frame1[0], console->Frame1[1], console->Command2[0],
                               console->Command2[1], console->Frame6})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(console->grpK_Tape->isEnabled(), c.speech && c.tape)
        << "the group comes back with the route's own announcements only";
    EXPECT_EQ(board->Timer1->isActive(), c.clockShown);
    EXPECT_EQ(CurrentStop, 4);
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所5"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(cell(i), QVariant(QString())) << "cells below the section stay blank";
    for (int i = 4; i <= 50; ++i)
        EXPECT_EQ(cell(i).toInt(), sampleFare(5, i)) << "cell " << i;
    EXPECT_EQ(previews, (std::vector<qint16>{5}));
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayBack,
                         ::testing::Values(BackCase{"NoSpeechNoClock", false, false},
                                           BackCase{"SpeechAndTape", true, false, true},
                                           BackCase{"SpeechWithoutTape", true, false, false},
                                           BackCase{"TapeWithoutSpeech", false, false, true},
                                           BackCase{"Clock", false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Presses made while the board is busy. ----

// A press that arrives just after the lamp test, while the starting stop is being shown, is
// handled inside its DispData (input during the wait itself is dropped: LampTestInputTest).
// The board then shows one stop throughout: the fares and the name of the stop the press
// reached, or a blank board for the display clear.
TEST_F(Stepping, ForwardPressedDuringTheLampTestShowsTheStopReached) {
    writeRoute(QStringLiteral("10"), sampleStops(10));
    clock.onWait = [this](int) {
        // The zero timer puts the click into the event queue instead of running it inside the
        // wait, so it is handled when events are next processed.
        QTimer::singleShot(0, console, [this] { console->Command2[1]->click(); });
    };
    resetByTenKey(QStringLiteral("10"), QStringLiteral("3"));
    clock.onWait = nullptr;
    ASSERT_TRUE(boxes.empty());
    // Section 3 starts at index 2 and the one press moves it to 3, so the fares and the name must
    // both be those of stop 4.
    EXPECT_EQ(CurrentStop, 3);
    for (int i = 3; i <= 50; ++i)
        EXPECT_EQ(cell(i).toInt(), sampleFare(4, i)) << "cell " << i;
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所4"));
}

// The starting stop is still being drawn when the clear arrives, so the rest of that drawing must
// not put fares or a name back on the blank board.
TEST_F(Stepping, DisplayClearPressedDuringTheLampTestLeavesTheBoardBlank) {
    writeRoute(QStringLiteral("10"), sampleStops(10));
    clock.onWait = [this](int) {
        QTimer::singleShot(0, console, [this] { console->Check1->click(); });
    };
    resetByTenKey(QStringLiteral("10"), QStringLiteral("3"));
    clock.onWait = nullptr;
    ASSERT_TRUE(console->Check1->isChecked());
    EXPECT_EQ(strip().chimei(), QString());
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(cell(i), QVariant(QString())) << "cell " << i;
}
