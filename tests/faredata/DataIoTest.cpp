/*
 * Checks how fare table rows are written, read, cleared and reset, with a fresh RouteState for
 * each test. Writes go through SetDataItem, which takes a row from 1 to 301 and a column from 1 to
 * 152, converts the value to the column's type and answers with a DataItemError. Reads go through
 * row() and Fare(), which give an empty record or 0 outside the table. Most tests write first and
 * then look both at the target and at what must have stayed unchanged.
 */
#include "FareFixtures.h"

#include "faredata/DataIo.h"

#include <gtest/gtest.h>

using namespace DataIo;
using fixtures::u8;

namespace {

// A fresh route state for each test; its table and values under their own names.
class FareTableTest : public ::testing::Test {
protected:
    // There is one overload for text and one for int. For the number columns text is parsed first,
    // while an int only has to fit in 16 bits.
    DataItemError SetDataItem(int row, int column, const QString& value) {
        return FareTable.SetDataItem(row, column, value);
    }
    DataItemError SetDataItem(int row, int column, int value) {
        return FareTable.SetDataItem(row, column, value);
    }
    void ClearFareTable() { FareTable.Clear(); }

    // Fills row `row` with a recognisable pattern: ticket row, Fare(i) = row * 1000 + i.
    void fillRow(int row) {
        ASSERT_EQ(SetDataItem(row, 1, u8("停留所") + QString::number(row)), DataItemError::None);
        ASSERT_EQ(SetDataItem(row, 2, row), DataItemError::None);
        // Fares start at column 3, so column c holds Fare(c - 2). The row is reduced modulo 30 to
        // stay within 16 bits: the largest fare is 29 * 1000 + 150 = 29150, whereas 301 * 1000
        // would overflow. Rows 30 apart therefore share the same fares and differ in name and
        // ticket number.
        for (int c = 3; c <= kDataColumns; ++c)
            ASSERT_EQ(SetDataItem(row, c, (row % 30) * 1000 + (c - 2)), DataItemError::None);
    }

    RouteState state;
    // Refers to the table inside state, so it must be declared after it. Assigning a new
    // RouteState to state replaces the contents and leaves this reference valid.
    FareTableRows& FareTable = state.FareTable;
};

} // namespace

TEST_F(FareTableTest, ColumnsMapToNameTicketAndFares) {
    ASSERT_EQ(SetDataItem(7, 1, u8("港町３丁目")), DataItemError::None);
    ASSERT_EQ(SetDataItem(7, 2, 7), DataItemError::None);
    ASSERT_EQ(SetDataItem(7, 3, 170), DataItemError::None);  // Fare(1)
    ASSERT_EQ(SetDataItem(7, 4, 210), DataItemError::None);  // Fare(2)
    ASSERT_EQ(SetDataItem(7, 152, -1), DataItemError::None); // Fare(150)
    const StopRecord& rec = FareTable.row(7);
    EXPECT_EQ(rec.StopName, u8("港町３丁目"));
    EXPECT_EQ(rec.TicketNo, 7);
    EXPECT_EQ(rec.Fare(1), 170);
    EXPECT_EQ(rec.Fare(2), 210);
    // A fare that was never written reads as 0, which differs from the -1 stored in the last
    // column.
    EXPECT_EQ(rec.Fare(3), 0);
    EXPECT_EQ(rec.Fare(150), -1);
    // Neighbouring rows are untouched.
    EXPECT_EQ(FareTable.row(6), StopRecord());
    EXPECT_EQ(FareTable.row(8), StopRecord());
}

TEST_F(FareTableTest, RowsOneAndThreeHundredOneAreTheEnds) {
    fillRow(1);
    fillRow(301);
    EXPECT_EQ(FareTable.row(1).TicketNo, 1);
    EXPECT_EQ(FareTable.row(301).TicketNo, 301);
    // Row 301 leaves a remainder of 1 when divided by 30, so its fares start from 1000.
    EXPECT_EQ(FareTable.row(301).Fare(150), 1 * 1000 + 150);
    EXPECT_EQ(FareTableRows::size(), 301);
}

TEST_F(FareTableTest, OutOfRangeIsAnErrorAndChangesNothing) {
    fillRow(1);
    fillRow(150);
    fillRow(301);
    // Copies the whole table before the failing calls, so a write that lands in any row is found.
    // Table row r is at index r - 1 of the copy.
    const auto before = [this] {
        std::vector<StopRecord> rows;
        for (int r = 1; r <= kRowCount; ++r)
            rows.push_back(FareTable.row(r));
        return rows;
    }();
    // The last case has both indexes out of range and expects the row error, so the row is checked
    // before the column.
    struct Case {
        int row;
        int column;
        DataItemError error;
    } cases[] = {
        {302, 1, DataItemError::RowOutOfRange},     {0, 1, DataItemError::RowOutOfRange},
        {-1, 3, DataItemError::RowOutOfRange},      {100000, 3, DataItemError::RowOutOfRange},
        {1, 153, DataItemError::ColumnOutOfRange},  {1, 0, DataItemError::ColumnOutOfRange},
        {301, -5, DataItemError::ColumnOutOfRange}, {302, 153, DataItemError::RowOutOfRange},
    };
    for (const Case& c : cases) {
        // 99 suits every column, as a number or as text, so only the position can make these calls
        // fail.
        EXPECT_EQ(SetDataItem(c.row, c.column, 99), c.error) << c.row << "," << c.column;
        EXPECT_EQ(SetDataItem(c.row, c.column, u8("99")), c.error) << c.row << "," << c.column;
    }
    for (int r = 1; r <= kRowCount; ++r)
        ASSERT_EQ(FareTable.row(r), before[r - 1]) << "row " << r;
    EXPECT_EQ(dataItemErrorText(DataItemError::RowOutOfRange),
              u8("インデックスが有効範囲にありません。"));
    // The two errors are distinct codes but share one message.
    EXPECT_EQ(dataItemErrorText(DataItemError::ColumnOutOfRange),
              dataItemErrorText(DataItemError::RowOutOfRange));
}

TEST_F(FareTableTest, ValuesAreConvertedToTheColumnType) {
    // A whole number too large for 16 bits is an overflow, however long it is. Text that is no
    // whole number, including empty text and 1.5, is NotANumber. Blanks around the number and a
    // leading plus are accepted.
    struct Case {
        int column;
        QString text;
        DataItemError error;
        qint16 stored; // TicketNo or Fare(1) after a successful call
    } cases[] = {
        {2, u8("12"), DataItemError::None, 12},
        {3, u8(" -1 "), DataItemError::None, -1},
        {3, u8("+250"), DataItemError::None, 250},
        {3, u8("32767"), DataItemError::None, 32767},
        {3, u8("-32768"), DataItemError::None, -32768},
        {3, u8("32768"), DataItemError::Overflow, 0},
        {2, u8("-32769"), DataItemError::Overflow, 0},
        {3, u8("123456789012345678901234"), DataItemError::Overflow, 0},
        {3, u8("abc"), DataItemError::NotANumber, 0},
        {3, u8(""), DataItemError::NotANumber, 0},
        {2, u8("１２"), DataItemError::NotANumber, 0}, // full-width digits are not a number
        {3, u8("1.5"), DataItemError::NotANumber, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty table, so the 0 expected after a failure cannot be hidden
        // by a value from the case before.
        ClearFareTable();
        EXPECT_EQ(SetDataItem(5, c.column, c.text), c.error) << c.text.toStdString();
        const StopRecord& rec = FareTable.row(5);
        EXPECT_EQ(c.column == 2 ? rec.TicketNo : rec.Fare(1), c.stored) << c.text.toStdString();
    }
    // Integers outside 16 bits overflow; a number given for the name becomes its text.
    EXPECT_EQ(SetDataItem(5, 3, 40000), DataItemError::Overflow);
    EXPECT_EQ(SetDataItem(5, 2, -40000), DataItemError::Overflow);
    // The refused 40000 has not been cut down to 16 bits and stored.
    EXPECT_EQ(FareTable.row(5).Fare(1), 0);
    EXPECT_EQ(SetDataItem(5, 1, 305), DataItemError::None);
    EXPECT_EQ(FareTable.row(5).StopName, u8("305"));
}

TEST_F(FareTableTest, ClearEmptiesEveryRowIncludingOnesNeverLoaded) {
    // The rows include both ends of the table, so a clear that stops one short at either end is
    // noticed.
    for (int r : {1, 2, 60, 300, 301})
        fillRow(r);
    ClearFareTable();
    for (int r = 1; r <= kRowCount; ++r) {
        const StopRecord& rec = FareTable.row(r);
        ASSERT_TRUE(rec.StopName.isEmpty()) << r;
        ASSERT_EQ(rec.TicketNo, 0) << r;
        for (int i = 1; i <= kFareColumns; ++i)
            ASSERT_EQ(rec.Fare(i), 0) << r << "/" << i;
    }
}

TEST_F(FareTableTest, ReadingOutsideTheTableGivesAnEmptyRecord) {
    fillRow(1);
    fillRow(301);
    // An index outside the table gives an empty record, even with both end rows filled, and not
    // the nearest row.
    for (int r : {0, -1, 302, 40000})
        EXPECT_EQ(FareTable.row(r), StopRecord()) << r;
    const StopRecord& rec = FareTable.row(1);
    EXPECT_EQ(rec.Fare(0), 0);
    EXPECT_EQ(rec.Fare(151), 0);
    EXPECT_EQ(rec.Fare(-3), 0);
}

TEST_F(FareTableTest, RouteStateResetsToStartUpValues) {
    fillRow(9);
    state.RouteNo = u8("00012");
    state.SectionNo = 5;
    state.CurrentStop = 4;
    state.StopCount = 24;
    state.KeptDate = u8("01-12-2008");
    state.SavedTsugiwaMode = 2;
    // Assigning a new state resets the table together with the plain fields, which the next check
    // sees through FareTable.
    state = RouteState();
    EXPECT_EQ(FareTable.row(9), StopRecord());
    EXPECT_TRUE(state.RouteNo.isEmpty());
    // The section number starts at 1, unlike the other counters here, which start at 0.
    EXPECT_EQ(state.SectionNo, 1);
    EXPECT_EQ(state.CurrentStop, 0);
    EXPECT_EQ(state.StopCount, 0);
    EXPECT_TRUE(state.KeptDate.isEmpty());
    EXPECT_EQ(state.SavedTsugiwaMode, 0);
}
