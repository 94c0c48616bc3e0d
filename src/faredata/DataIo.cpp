/*
 * Guards and fills the fare table, turning rows and columns counted from 1 into places in
 * zero-based arrays. Both SetDataItem overloads check the row, then the column, then the value,
 * and write only after the last check has passed, so a refused value leaves the table as it was.
 * The resulting error code becomes a message for the operator through dataItemErrorText.
 */
#include "faredata/DataIo.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <limits>

namespace DataIo {

namespace {

const StopRecord& emptyRecord() {
    static const StopRecord empty;
    return empty;
}

bool rowInRange(int row) {
    return row >= 1 && row <= kRowCount;
}

bool columnInRange(int column) {
    return column >= 1 && column <= kDataColumns;
}

bool fitsInt16(qint64 v) {
    return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
}

// Writes a checked 16-bit value into column 2..152 of `rec`.
void storeNumber(StopRecord& rec, int column, qint16 value) {
    // Column 3 lands in Fares[0] and column 152 in Fares[149]. Column 1 must be handled by the
    // caller, since here it would index before the array.
    if (column == 2)
        rec.TicketNo = value;
    else
        rec.Fares[column - 3] = value;
}

} // namespace

const StopRecord& FareTableRows::row(int n) const {
    return rowInRange(n) ? m_rows[n - 1] : emptyRecord();
}

DataItemError FareTableRows::SetDataItem(int row, int column, const QString& value) {
    if (!rowInRange(row))
        return DataItemError::RowOutOfRange;
    if (!columnInRange(column))
        return DataItemError::ColumnOutOfRange;
    StopRecord& rec = m_rows[row - 1];
    if (column == 1) {
        rec.StopName = value;
        return DataItemError::None;
    }
    // Numbers are trimmed and read as base 10, so " 010 " gives 10; a stop name above is stored
    // with its spaces.
    const QString text = value.trimmed();
    bool ok = false;
    const qint64 number = text.toLongLong(&ok, 10);
    if (!ok) {
        // A run of digits too long for 64 bits is still a number, just a large one.
        static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
        // "99999999999999999999" fails the conversion but matches, so it is Overflow; "12a" and an
        // empty text are NotANumber. "40000" converts and is refused by the 16-bit check below.
        return text.contains(digits) ? DataItemError::Overflow : DataItemError::NotANumber;
    }
    if (!fitsInt16(number))
        return DataItemError::Overflow;
    storeNumber(rec, column, qint16(number));
    return DataItemError::None;
}

DataItemError FareTableRows::SetDataItem(int row, int column, int value) {
    if (!rowInRange(row))
        return DataItemError::RowOutOfRange;
    if (!columnInRange(column))
        return DataItemError::ColumnOutOfRange;
    StopRecord& rec = m_rows[row - 1];
    if (column == 1) {
        rec.StopName = QString::number(value);
        return DataItemError::None;
    }
    if (!fitsInt16(value))
        return DataItemError::Overflow;
    storeNumber(rec, column, qint16(value));
    return DataItemError::None;
}

void FareTableRows::Clear() {
    for (StopRecord& rec : m_rows) {
        rec.StopName.clear();
        rec.TicketNo = 0;
        rec.Fares.fill(0);
    }
}

QString dataItemErrorText(DataItemError error) {
    switch (error) {
    case DataItemError::None:
        return {};
    case DataItemError::RowOutOfRange:
    case DataItemError::ColumnOutOfRange:
        return QCoreApplication::translate("DataIo", "インデックスが有効範囲にありません。");
    case DataItemError::NotANumber:
        return QCoreApplication::translate("DataIo", "型が一致しません。");
    case DataItemError::Overflow:
        return QCoreApplication::translate("DataIo", "オーバーフローしました。");
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

} // namespace DataIo
