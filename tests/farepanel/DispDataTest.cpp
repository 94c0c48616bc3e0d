// DispData: fares from the section on, the late-night fare, the information numbers and their
// precedence, the route number as text and the stop name with its prefix rule.
#include "FarePanelFixture.h"

using namespace DataIo;

// Named like the panel method it tests: inside the tests panel->DispData(n) is the call that shows
// row n on the board. load brings the panel to a known state first, and the tests then change
// options and call the method directly.
class DispData : public FarePanelFixture {
protected:
    // Route 12 of `stops` reset at `section` from the ten-key panel.
    void load(const QList<StopRecord>& stops, const QString& section,
              const QString& route = QStringLiteral("12")) {
        // The route file has to be there before the reset, which loads the route from it.
        writeRoute(routeFileStem(route), stops);
        resetByTenKey(route, section);
        // A message box would mean that the reset failed. Checking here names the cause, where
        // otherwise the cells would merely turn out wrong later.
        ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    }
    // Marks every cell with a value no stop holds, so that an untouched cell shows.
    void markCells() {
        for (int i = 0; i <= 50; ++i)
            board->Degit[size_t(i)]->setValue(qint16(-7));
    }
};

TEST_F(DispData, WritesFaresFromTheSectionOnAndLeavesTheCellsBelow) {
    load(sampleStops(10), QStringLiteral("5"));
    // Marked after load, because the reset itself already fills cells.
    markCells();
    panel->DispData(7);
    // Row 7 with section 5: cells 1 to 4 lie before the section and must keep the mark, while cell
    // 5 shows sampleFare(7, 5).
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(cell(i).toInt(), -7) << "cell " << i;
    for (int i = 5; i <= 50; ++i) {
        // The cell has to hold a 16-bit number, not just something that converts to the right
        // value.
        EXPECT_EQ(cell(i).typeId(), QMetaType::Short) << "cell " << i;
        EXPECT_EQ(cell(i).toInt(), sampleFare(7, i)) << "cell " << i;
    }
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所7"));
}

TEST_F(DispData, SectionBeyondTheCellsChangesNoFareButShowsTheInformation) {
    // The section is past the last cell, 50, so there is no cell left for a fare.
    load(sampleStops(60), QStringLiteral("55"));
    options->Check3[1]->setChecked(true);
    // The list index counts from 0, the cells from 1.
    options->Combo4[1]->setCurrentIndex(9); // cell 10
    markCells();
    panel->DispData(56);
    for (int i = 1; i <= 50; ++i) {
        if (i != 10) {
            EXPECT_EQ(cell(i).toInt(), -7) << "cell " << i;
        }
    }
    // The sample tickets are 100 plus the stop, so stop 56 shows 156, even though no fare is
    // written.
    EXPECT_EQ(cell(10).toInt(), 156);
    EXPECT_EQ(strip().chimei(), QStringLiteral("停留所56"));
}

// ---- The late-night fare. ----

struct NightCase {
    // A fare and what the cells show for it while the late-night fare is on.
    qint16 fare;
    qint16 night;
};

class LateNight : public DispData, public ::testing::WithParamInterface<NightCase> {};

// The pairs sit on the edges of 16 bits: 16383 doubles to 32766, but 16384 would give 32768 and
// stays as it is. Below zero, -16384 still doubles to -32768 and -16385 does not. -1 also stays,
// although its double would fit.
TEST_P(LateNight, DoublesEveryFareThatHasADouble) {
    // The fare under test in every cell of the stop.
    QList<StopRecord> stops = sampleStops(3);
    for (StopRecord& s : stops)
        s.Fares.fill(GetParam().fare);
    load(stops, QStringLiteral("1"));
    // Section 1 makes all 50 cells show a fare, which sets the starting point before the
    // late-night fare is switched on.
    for (int i = 1; i <= 50; ++i)
        ASSERT_EQ(cell(i).toInt(), GetParam().fare) << "without the late-night fare";

    console->Check2->setChecked(true);
    panel->DispData(2);
    for (int i = 1; i <= 50; ++i) {
        EXPECT_EQ(cell(i).typeId(), QMetaType::Short);
        EXPECT_EQ(cell(i).toInt(), GetParam().night) << "cell " << i;
    }
    // With the switch off again the plain fare is back, so doubling acts on what is shown and does
    // not change the loaded stops.
    console->Check2->setChecked(false);
    panel->DispData(2);
    EXPECT_EQ(cell(50).toInt(), GetParam().fare);
}

// Doubles that do not fit 16 bits keep the fare as it is.
INSTANTIATE_TEST_SUITE_P(Fares, LateNight,
                         ::testing::Values(NightCase{210, 420}, NightCase{-1, -1}, NightCase{0, 0},
                                           NightCase{1, 2}, NightCase{-2, -4},
                                           NightCase{16383, 32766}, NightCase{16384, 16384},
                                           NightCase{32767, 32767}, NightCase{-16384, -32768},
                                           NightCase{-16385, -16385}, NightCase{-32768, -32768}));

// ---- Information numbers. ----

TEST_F(DispData, StopPositionCountsFromOneOrFromZero) {
    load(sampleStops(5), QStringLiteral("1"));
    options->Check3[0]->setChecked(true);
    // The last cell, so the upper end of the choice is covered as well.
    options->Combo4[0]->setCurrentIndex(49); // cell 50
    panel->DispData(1);
    EXPECT_EQ(cell(50).toInt(), 1);
    // Check3[4] makes the position count from zero: stop 1 shows 0 and stop 4 shows 3. The board
    // follows at the next DispData call.
    options->Check3[4]->setChecked(true);
    panel->DispData(1);
    EXPECT_EQ(cell(50).toInt(), 0);
    panel->DispData(4);
    EXPECT_EQ(cell(50).toInt(), 3);
}

TEST_F(DispData, RouteNumberIsShownAsEnteredText) {
    // Leading zeros would be lost in a number, so the cell must hold the text as it was entered.
    load(sampleStops(5), QStringLiteral("2"), QStringLiteral("00012"));
    options->Check3[2]->setChecked(true);
    options->Combo4[2]->setCurrentIndex(2); // cell 3
    panel->DispData(2);
    EXPECT_EQ(cell(3).typeId(), QMetaType::QString);
    EXPECT_EQ(cell(3).toString(), QStringLiteral("00012"));
}

TEST_F(DispData, DataColumnIsNeverDoubled) {
    QList<StopRecord> stops = sampleStops(5);
    // Fares counts from 0 and Fare() from 1. Column 120 lies beyond the 50 cells, so this value
    // cannot reach the board as an ordinary fare.
    stops[1].Fares[119] = 300; // Fare(120) of stop 2
    load(stops, QStringLiteral("1"));
    console->Check2->setChecked(true);
    options->Check3[3]->setChecked(true);
    // Two lists work together: Combo4[4] picks the column to read, Combo4[3] the cell that shows
    // it.
    options->Combo4[4]->setCurrentIndex(119); // column 120
    options->Combo4[3]->setCurrentIndex(0);   // cell 1
    panel->DispData(2);
    // 300 and not 600, while the ordinary fare in the next cell is doubled in the same call.
    EXPECT_EQ(cell(1).toInt(), 300);
    EXPECT_EQ(cell(2).toInt(), 2 * sampleFare(2, 2));
}

// Which information numbers are set, all aimed at cell 7, and what cell 7 then shows.
struct PrecedenceCase {
    // Also becomes the name of the test case, so it must be unique and made of letters and digits.
    const char* label;
    bool position, ticket, route, column;
    QVariant expected;
};

class Precedence : public DispData, public ::testing::WithParamInterface<PrecedenceCase> {};

TEST_P(Precedence, LaterInformationNumberWinsOverEarlierAndOverTheFare) {
    const PrecedenceCase& c = GetParam();
    QList<StopRecord> stops = sampleStops(5);
    stops[2].Fares[39] = 77; // Fare(40) of stop 3
    load(stops, QStringLiteral("1"), QStringLiteral("0042"));
    // In the order of the Check3 indexes, which is also the order of precedence: a higher index
    // wins.
    const bool on[4] = {c.position, c.ticket, c.route, c.column};
    for (size_t k = 0; k < 4; ++k) {
        options->Check3[k]->setChecked(on[k]);
        // The cell is chosen for unchecked numbers too, so that the check mark alone decides.
        options->Combo4[k]->setCurrentIndex(6); // cell 7
    }
    options->Combo4[4]->setCurrentIndex(39); // column 40
    panel->DispData(3);
    // For stop 3 the candidates all differ: position 3, ticket 103, route "0042" and column value
    // 77.
    EXPECT_EQ(cell(7), c.expected);
    EXPECT_EQ(cell(8).toInt(), sampleFare(3, 8)) << "the other cells show their fares";
}

INSTANTIATE_TEST_SUITE_P(Cases, Precedence,
                         ::testing::Values(PrecedenceCase{"FareAlone", false, false, false, false,
                                                          QVariant::fromValue(sampleFare(3, 7))},
                                           PrecedenceCase{"Position", true, false, false, false,
                                                          QVariant::fromValue(qint16(3))},
                                           PrecedenceCase{"TicketOverPosition", true, true, false,
                                                          false, QVariant::fromValue(qint16(103))},
                                           PrecedenceCase{"RouteOverTicket", true, true, true,
                                                          false, QVariant(QStringLiteral("0042"))},
                                           PrecedenceCase{"ColumnOverAll", true, true, true, true,
                                                          QVariant::fromValue(qint16(77))},
                                           PrecedenceCase{"ColumnOverPosition", true, false, false,
                                                          true, QVariant::fromValue(qint16(77))},
                                           PrecedenceCase{"RouteAlone", false, false, true, false,
                                                          QVariant(QStringLiteral("0042"))}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DispData, UncheckedInformationNumberIsNotShown) {
    load(sampleStops(5), QStringLiteral("1"));
    options->Check3[1]->setChecked(false);
    // A cell is chosen but the number is off, so the cell must keep its fare.
    options->Combo4[1]->setCurrentIndex(0);
    panel->DispData(2);
    EXPECT_EQ(cell(1).toInt(), sampleFare(2, 1));
}

// ---- The stop name and its prefix. ----

TEST_F(DispData, FirstStopIsNamedWithoutThePrefixAndLaterOnesWithIt) {
    // Set before load, because the reset already draws the name of the first stop.
    options->Combo6->setCurrentIndex(1);
    load(sampleStops(5, QStringLiteral("駅前")), QStringLiteral("1"));
    EXPECT_EQ(strip().chimei(), QStringLiteral("駅前1"));
    EXPECT_EQ(strip().strip(), referenceStrip(QStringLiteral("駅前1"), 0));
    // Shows that the two modes give different pictures, without which the check before would prove
    // nothing.
    EXPECT_NE(strip().strip(), referenceStrip(QStringLiteral("駅前1"), 1));
    EXPECT_EQ(strip().TsugiwaMode(), 1) << "the mode of the options is back after the name";
    EXPECT_EQ(SavedTsugiwaMode, 1);

    // The mode changes while the route is running and must take effect at the next stop, without
    // another reset.
    options->Combo6->setCurrentIndex(2);
    console->Command2[1]->click();
    EXPECT_EQ(strip().chimei(), QStringLiteral("駅前2"));
    EXPECT_EQ(strip().strip(), referenceStrip(QStringLiteral("駅前2"), 2));
    EXPECT_EQ(strip().TsugiwaMode(), 2);

    // Back at the first stop the prefix is left out again, although the options now say mode 2.
    console->Command2[0]->click();
    EXPECT_EQ(strip().strip(), referenceStrip(QStringLiteral("駅前1"), 0));
    EXPECT_EQ(SavedTsugiwaMode, 2);
}

TEST_F(DispData, SameRowTwiceGivesTheSameBoard) {
    load(sampleStops(5), QStringLiteral("2"));
    options->Check3[0]->setChecked(true);
    panel->DispData(3);
    std::vector<QVariant> first;
    // Keeps copies of all cells, the unused cell 0 included, to compare after the second call.
    for (int i = 0; i <= 50; ++i)
        first.push_back(cell(i));
    const QImage name = strip().strip();
    panel->DispData(3);
    for (int i = 0; i <= 50; ++i)
        EXPECT_EQ(cell(i), first[size_t(i)]) << "cell " << i;
    EXPECT_EQ(strip().strip(), name);
    // The preview was given the same row as the board.
    EXPECT_EQ(previews.back(), 3);
}
