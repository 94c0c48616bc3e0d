// DispData, on the fare panel alone: fares from the section on, the late-night fare, the
// information numbers and their precedence, the route number as text and the stop name with
// its prefix rule.
#include "RideFixture.h"

using namespace DataIo;

// Each test writes a fare file, resets the panel on it and then looks at what DispData left on a
// recording board and console. The reset in load() already shows a stop, so tests that look for
// untouched cells or count writes mark or clear their records after load(). show() passes
// console.given on each call, so a flag changed there takes effect at the next show(). Options are
// set through opt(), where lists count from 0 while cells and columns count from 1: Combo4 value 9
// means cell 10.
class DispData : public RideFixture {
protected:
    // Route 12 of `stops` reset at `section`.
    void load(const QList<StopRecord>& stops, const QString& section,
              const QString& route = QStringLiteral("12")) {
        writeRoute(routeFileStem(route), stops);
        reset(route, section);
        // The message calls refusals.front() only when the assertion fails, which is when the list
        // has an entry. ASSERT_ returns from load() alone, so the calling test goes on after a
        // refused reset.
        ASSERT_TRUE(refusals.empty()) << refusals.front().text.toStdString();
    }
    // Marks every cell with a value no stop holds, so that an untouched cell shows.
    void markCells() {
        // Runs over all 51 entries, index 0 included, though the fares start at cell 1.
        for (int i = 0; i <= 50; ++i)
            board.cells[size_t(i)] = QVariant::fromValue(qint16(-7));
    }
    void show(qint16 n) { panel.DispData(n, console.given); }
};

TEST_F(DispData, WritesFaresFromTheSectionOnAndLeavesTheCellsBelow) {
    load(sampleStops(10), QStringLiteral("5"));
    // Must come after load(): the reset shows a stop itself and would overwrite the marks.
    markCells();
    show(7);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(cell(i).toInt(), -7) << "cell " << i;
    for (int i = 5; i <= 50; ++i) {
        // toInt() would accept other types that convert to the same number, so the stored type is
        // checked on its own.
        EXPECT_EQ(cell(i).typeId(), QMetaType::Short) << "cell " << i;
        EXPECT_EQ(cell(i).toInt(), sampleFare(7, i)) << "cell " << i;
    }
    EXPECT_EQ(board.name, QStringLiteral("停留所7"));
}

// With section 55 the range from the section to cell 50 is empty, so no fare is written. The
// information number does not depend on that range: the ticket number of stop 56, 156, still
// reaches cell 10.
TEST_F(DispData, SectionBeyondTheCellsChangesNoFareButShowsTheInformation) {
    load(sampleStops(60), QStringLiteral("55"));
    opt()->Check3[1] = 1;
    opt()->Combo4[1] = 9; // cell 10
    markCells();
    show(56);
    for (int i = 1; i <= 50; ++i) {
        if (i != 10) {
            EXPECT_EQ(cell(i).toInt(), -7) << "cell " << i;
        }
    }
    EXPECT_EQ(cell(10).toInt(), 156);
    EXPECT_EQ(board.name, QStringLiteral("停留所56"));
}

// ---- The late-night fare. ----

struct NightCase {
    qint16 fare;
    // What the cell shows with the late-night fare on. 16383 gives 32766, but 16384 would give
    // 32768, one above the qint16 limit, and stays 16384. On the negative side -16384 just fits as
    // -32768. -1 stays -1 although -2 would fit, while -2 does become -4.
    qint16 night;
};

class LateNight : public DispData, public ::testing::WithParamInterface<NightCase> {};

TEST_P(LateNight, DoublesEveryFareThatHasADouble) {
    // The fare under test in every cell of the stop.
    QList<StopRecord> stops = sampleStops(3);
    // Every stop gets the fare, because the reset shows stop 1 and show(2) shows stop 2, and both
    // are compared with it.
    for (StopRecord& s : stops)
        s.Fares.fill(GetParam().fare);
    load(stops, QStringLiteral("1"));
    for (int i = 1; i <= 50; ++i)
        ASSERT_EQ(cell(i).toInt(), GetParam().fare) << "without the late-night fare";

    console.given.lateNight = true;
    show(2);
    for (int i = 1; i <= 50; ++i) {
        EXPECT_EQ(cell(i).typeId(), QMetaType::Short);
        EXPECT_EQ(cell(i).toInt(), GetParam().night) << "cell " << i;
    }
    // Back to the plain fare without a new reset: the doubling applies to what is shown and leaves
    // the route's stored fares as they were.
    console.given.lateNight = false;
    show(2);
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
    opt()->Check3[0] = 1;
    opt()->Combo4[0] = 49; // cell 50
    show(1);
    EXPECT_EQ(cell(50).toInt(), 1);
    // Check3[4] turns no number on; it moves the start of the count for the position that
    // Check3[0] shows. Stop 1 then reads 0 and stop 4 reads 3.
    opt()->Check3[4] = 1;
    show(1);
    EXPECT_EQ(cell(50).toInt(), 0);
    show(4);
    EXPECT_EQ(cell(50).toInt(), 3);
}

TEST_F(DispData, RouteNumberIsShownAsEnteredText) {
    // The leading zeros tell the entered text from a number: a route number kept as an integer
    // would come back as 12.
    load(sampleStops(5), QStringLiteral("2"), QStringLiteral("00012"));
    opt()->Check3[2] = 1;
    opt()->Combo4[2] = 2; // cell 3
    show(2);
    EXPECT_EQ(cell(3).typeId(), QMetaType::QString);
    EXPECT_EQ(cell(3).toString(), QStringLiteral("00012"));
}

// Combo4[4] chooses the column to read and Combo4[3] the cell to write. With the late-night fare
// on, cell 1 keeps the 300 of column 120 while its neighbour, an ordinary fare, is doubled in the
// same call.
TEST_F(DispData, DataColumnIsNeverDoubled) {
    QList<StopRecord> stops = sampleStops(5);
    stops[1].Fares[119] = 300; // Fare(120) of stop 2
    load(stops, QStringLiteral("1"));
    console.given.lateNight = true;
    opt()->Check3[3] = 1;
    opt()->Combo4[4] = 119; // column 120
    opt()->Combo4[3] = 0;   // cell 1
    show(2);
    EXPECT_EQ(cell(1).toInt(), 300);
    EXPECT_EQ(cell(2).toInt(), 2 * sampleFare(2, 2));
}

// Which information numbers are set, all aimed at cell 7, and what cell 7 then shows.
struct PrecedenceCase {
    // Becomes the end of the test's name through the generator below, so GoogleTest needs it
    // unique and made of letters, digits or underscores.
    const char* label;
    bool position, ticket, route, column;
    QVariant expected;
};

class Precedence : public DispData, public ::testing::WithParamInterface<PrecedenceCase> {};

TEST_P(Precedence, LaterInformationNumberWinsOverEarlierAndOverTheFare) {
    const PrecedenceCase& c = GetParam();
    QList<StopRecord> stops = sampleStops(5);
    // 77 differs from the other information numbers of stop 3 (position 3, ticket 103, route
    // "0042"), so the value in cell 7 tells which of them was written last.
    stops[2].Fares[39] = 77; // Fare(40) of stop 3
    load(stops, QStringLiteral("1"), QStringLiteral("0042"));
    const bool on[4] = {c.position, c.ticket, c.route, c.column};
    // The order of `on` must follow the indexes of Check3 and Combo4: 0 position, 1 ticket, 2
    // route, 3 column. Combo4[4] stays out of the loop because it holds a column, not a cell.
    for (size_t k = 0; k < 4; ++k) {
        opt()->Check3[k] = on[k] ? 1 : 0;
        opt()->Combo4[k] = 6; // cell 7
    }
    opt()->Combo4[4] = 39; // column 40
    show(3);
    EXPECT_EQ(cell(7), c.expected);
    EXPECT_EQ(cell(8).toInt(), sampleFare(3, 8)) << "the other cells show their fares";
}

// ColumnOverPosition leaves out the two numbers in between, so the order is also checked where it
// is not a full run from the first number on.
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
    opt()->Check3[1] = 0;
    // Points the ticket number at cell 1 all the same; a cell chosen without its check must leave
    // the fare there.
    opt()->Combo4[1] = 0;
    show(2);
    EXPECT_EQ(cell(1).toInt(), sampleFare(2, 1));
}

// ---- The stop name and its prefix. ----

TEST_F(DispData, FirstStopIsNamedWithoutThePrefixAndLaterOnesWithIt) {
    // Set before load(), because the reset already names stop 1 and takes the prefix mode from the
    // options.
    opt()->Combo6 = 1;
    load(sampleStops(5, QStringLiteral("駅前")), QStringLiteral("1"));
    EXPECT_EQ(board.name, QStringLiteral("駅前1"));
    // The first stop's name is written under mode 0 whatever the options say. nameMode is the mode
    // the name was written with, stripMode the one left on the strip afterwards.
    EXPECT_EQ(board.nameMode, 0);
    EXPECT_EQ(board.stripMode, 1) << "the mode of the options is back after the name";
    EXPECT_EQ(SavedTsugiwaMode, 1);

    // Changed without a reset: the next stop shown picks up mode 2. Going back to stop 1 again
    // writes the name under 0, yet the saved mode is now 2.
    opt()->Combo6 = 2;
    forward();
    EXPECT_EQ(board.name, QStringLiteral("駅前2"));
    EXPECT_EQ(board.nameMode, 2);
    EXPECT_EQ(board.stripMode, 2);

    back();
    EXPECT_EQ(board.name, QStringLiteral("駅前1"));
    EXPECT_EQ(board.nameMode, 0);
    EXPECT_EQ(SavedTsugiwaMode, 2);
}

TEST_F(DispData, SameRowTwiceGivesTheSameBoard) {
    load(sampleStops(5), QStringLiteral("2"));
    opt()->Check3[0] = 1;
    show(3);
    // A copy, since the second show() writes into the same board.cells.
    const std::array<QVariant, 51> first = board.cells;
    const QString name = board.name;
    const qint16 mode = board.nameMode;
    show(3);
    for (int i = 0; i <= 50; ++i)
        EXPECT_EQ(cell(i), first[size_t(i)]) << "cell " << i;
    EXPECT_EQ(board.name, name);
    EXPECT_EQ(board.nameMode, mode);
    EXPECT_EQ(previews.back(), 3);
}

TEST_F(DispData, WritesTheBoardTwiceAndTheConsoleOnce) {
    load(sampleStops(5), QStringLiteral("2"));
    // A picture that is not null, so that a result left with a default QImage would fail the
    // comparison below.
    preview.drawn = QImage(4, 4, QImage::Format_RGB32);
    // Drops what the reset in load() recorded, leaving only the writes of the one show() below.
    board.writes.clear();
    console.results.clear();
    show(3);
    EXPECT_EQ(board.writes,
              (std::vector<QString>{QStringLiteral("cells"), QStringLiteral("name:停留所3")}));
    ASSERT_EQ(console.results.size(), 1u);
    EXPECT_EQ(console.results[0].ticketPicture, preview.drawn);
    // DispData works from the console.given it is passed and does not read the console's inputs
    // itself. This counter is not cleared above, unlike the two lists.
    EXPECT_EQ(console.inputReads, 0);
}
