#pragma once
// Fare data and stop stepping.
//
// This folder owns the fare table of the loaded route and the console-wide values that say
// which route and stop are in force (RouteState, this header; the fare panel holds the one
// instance), the binary fare data file (Hy3File.h), the route's announcement file
// (TapeFile.h), the rules that turn the operator's entry into file names and section numbers
// together with the window-free part of Reset (RouteEntry.h), the readable CSV form of the
// fare data used by the data tool (FareCsv.h), and the line, value and number reading that
// the text formats share (TextLines.h). Everything here is core: no widgets, no windows. It
// calls only reslib's code page 932 conversion. The fare panel's Reset, DispData and stepping
// (FarePanel.h) read and write the route state; the ticket preview reads it.

#include <QList>
#include <QString>

#include <array>

namespace DataIo {

inline constexpr int kRowCount = 301;    // rows of FareTable, 1..301
inline constexpr int kFareColumns = 150; // Fare(1..150)
inline constexpr int kDataColumns = 152; // SetDataItem columns: name, ticket, 150 fares

// One stop of a route.
struct StopRecord {
    QString StopName;
    qint16 TicketNo = 0;
    // Fares[i - 1] holds Fare(i).
    std::array<qint16, kFareColumns> Fares{};

    // Fare(i) for i in 1..150; 0 for any other i, so a bad column never reads outside.
    qint16 Fare(int i) const { return (i >= 1 && i <= kFareColumns) ? Fares[i - 1] : 0; }

    bool operator==(const StopRecord&) const = default;
};

enum class DataItemError {
    None,
    RowOutOfRange,    // row outside 1..301
    ColumnOutOfRange, // column outside 1..152
    NotANumber,       // a text that is not an integer given for a numeric column
    Overflow,         // an integer outside the 16-bit range given for a numeric column
};

// The fixed table of 301 rows. Rows are read directly by anyone; only SetDataItem and Clear
// write them.
class FareTableRows {
public:
    // Row n, 1..301. Any other n gives an empty record, so a reader never leaves the table.
    const StopRecord& row(int n) const;
    static constexpr int size() { return kRowCount; }

    // Column 1 sets StopName, column 2 TicketNo, column c of 3..152 Fare(c - 2). A number given
    // for column 1 is stored as its decimal text; a text given for columns 2..152 must be a
    // decimal integer in the 16-bit range. On any error the table is left unchanged.
    [[nodiscard]] DataItemError SetDataItem(int row, int column, const QString& value);
    [[nodiscard]] DataItemError SetDataItem(int row, int column, int value);

    // Empties all 301 rows: empty names, ticket numbers and fares 0.
    void Clear();

private:
    std::array<StopRecord, kRowCount> m_rows;
};

// The route in force and where on it the board stands. A new value is the start-up state:
// empty table, empty texts, SectionNo 1, CurrentStop, StopCount and SavedTsugiwaMode 0.
struct RouteState {
    FareTableRows FareTable;
    QString RouteNo;             // route number as entered: leading zeros kept, may be empty
    qint16 SectionNo = 1;        // entered section, 1..300
    qint16 CurrentStop = 0;      // zero-based; the row shown is CurrentStop + 1
    qint16 StopCount = 0;        // records of the loaded route, 1..301 (0 before any route)
    QString KeptDate;            // ticket date fixed at the last Reset, "MM-dd-yyyy"
    qint16 SavedTsugiwaMode = 0; // prefix mode remembered while a name shows without prefix

    // The stop shown: row CurrentStop + 1.
    const StopRecord& currentStop() const { return FareTable.row(CurrentStop + 1); }
};

// The message a caller shows for a failed SetDataItem (the runtime's wording).
QString dataItemErrorText(DataItemError error);

} // namespace DataIo
