/*
 * Turns the text keyed for a route and a section into file names and numbers, and puts a route's
 * fare records into a RouteState. Numbers are taken from the leading ASCII digits and saturate
 * instead of overflowing. loadRoute ties the rest together: it reads the file, has checkRouteData
 * judge it and calls storeRoute only when nothing was refused, so the state is not touched before
 * the decision is made. Refusals travel as ResetRefusal values and become text only in
 * resetMessage.
 */
#include "faredata/RouteEntry.h"

#include <limits>

#include <QCoreApplication>

namespace DataIo {

namespace {

// QChar::isDigit would also accept full-width and other Unicode digits, for which the subtraction
// of u'0' in digitValue gives a wrong value.
bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The leading ASCII digits of `text`.
QStringView leadingDigits(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && isAsciiDigit(text[n]))
        ++n;
    // The view points into `text`, so the string must outlive it.
    return QStringView(text).left(n);
}

// The value of a digit run, saturating at `limit`.
qint64 digitValue(QStringView digits, qint64 limit) {
    qint64 v = 0;
    for (QChar c : digits) {
        v = v * 10 + (c.unicode() - u'0');
        // Tested after each digit, so v is below `limit` before the next multiplication and a run
        // of any length stays within 64 bits for the limits used here.
        if (v >= limit)
            return limit;
    }
    return v;
}

} // namespace

QString routeFileStem(const QString& routeNo) {
    QStringView digits = leadingDigits(routeNo);
    // The last digit is kept even when it is a zero: "000" gives "0", not an empty stem.
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return QStringLiteral("0");
    return digits.toString();
}

qint32 routeNumberValue(const QString& routeNo) {
    return qint32(digitValue(leadingDigits(routeNo), std::numeric_limits<qint32>::max()));
}

QString fareFileName(const QString& routeNo) {
    return routeFileStem(routeNo) + QStringLiteral(".hy3");
}

QString tapeFileName(const QString& routeNo) {
    return routeFileStem(routeNo) + QStringLiteral("tp.csv");
}

QString withFolderSeparator(const QString& folder) {
    // An empty folder must not become "/", which would name the root instead of the current
    // folder.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString joinDataPath(const QString& folder, const QString& fileName) {
    return withFolderSeparator(folder) + fileName;
}

qint16 sectionFromText(const QString& sectionText) {
    // The limit is one above the highest section: "300" gives 300, while "301" and "99999" both
    // give 301 and are then cut to 300, so the cast below cannot overflow.
    const qint64 v = digitValue(leadingDigits(sectionText), 301);
    if (v == 0)
        return 1;
    if (v >= 301)
        return 300;
    return qint16(v);
}

ResetRefusal checkStopCount(qint16 count, qint16 sectionNo) {
    if (count == 0)
        return ResetRefusal::NoStops;
    // The subtraction is done in int, so a count of -32768 does not wrap. With 5 stops section 4
    // passes and section 5 is refused.
    if (count - 1 < sectionNo)
        return ResetRefusal::SectionBeyondStops;
    if (count > kRowCount)
        return ResetRefusal::TooManyStops;
    return ResetRefusal::None;
}

QString resetMessage(ResetRefusal refusal, const QString& systemError) {
    switch (refusal) {
    case ResetRefusal::None:
        return {};
    case ResetRefusal::FileMissing:
        return QCoreApplication::translate("RouteEntry", "指定した系統のデータがありません...");
    case ResetRefusal::NoStops:
        return QCoreApplication::translate(
            "RouteEntry", "指定した系統はデータの数が0(未登録)の可能性があります...");
    case ResetRefusal::SectionBeyondStops:
        return QCoreApplication::translate("RouteEntry",
                                           "指定した区間はデータの数よりも多いです...\r\n"
                                           "  解決法：正しい区間を入力して下さい.");
    case ResetRefusal::TooManyStops:
        return dataItemErrorText(DataItemError::RowOutOfRange);
    case ResetRefusal::FileUnreadable: {
        QString text = QCoreApplication::translate("RouteEntry", "ファイルを読み込めません。");
        if (!systemError.isEmpty())
            text += QStringLiteral("\r\n") + systemError;
        return text;
    }
    case ResetRefusal::FileTruncated:
        return QCoreApplication::translate("RouteEntry", "ファイルにこれ以上データがありません。");
    }
    return {};
}

ResetRefusal checkRouteData(const Hy3Data& data, qint16 sectionNo) {
    switch (data.status) {
    case Hy3Status::Missing:
        return ResetRefusal::FileMissing;
    case Hy3Status::Unreadable:
        return ResetRefusal::FileUnreadable;
    // CountOutOfRange is not refused here: checkStopCount below picks the refusal from the count
    // itself.
    case Hy3Status::Ok:
    case Hy3Status::CountOutOfRange:
    case Hy3Status::Truncated:
        break;
    }
    // A file that ends inside the count is cut off, not empty: its count of 0 is not the
    // file's own.
    if (data.status == Hy3Status::Truncated && data.truncatedRecord == 0)
        return ResetRefusal::FileTruncated;
    // The count is judged before the records, as Reset reads the count first.
    const ResetRefusal byCount = checkStopCount(data.count, sectionNo);
    if (byCount != ResetRefusal::None)
        return byCount;
    // With a count of 40 and the records cut off, section 50 has already been refused as
    // SectionBeyondStops; section 5 gets here and gives FileTruncated.
    if (data.status == Hy3Status::Truncated)
        return ResetRefusal::FileTruncated;
    return ResetRefusal::None;
}

bool storeRoute(RouteState& state, const QList<StopRecord>& stops, qint16 sectionNo) {
    // Both bounds are tested before the first write, because the narrowing casts and the ignored
    // SetDataItem results below rely on them.
    if (stops.size() > kRowCount || sectionNo < 1 || sectionNo > 300)
        return false;
    state.StopCount = qint16(stops.size());
    state.CurrentStop = qint16(sectionNo - 1);
    FareTableRows& table = state.FareTable;
    table.Clear();
    // Every value below is in range for its column, so no call can fail.
    for (int k = 1; k <= int(stops.size()); ++k) {
        const StopRecord& rec = stops[k - 1];
        (void)table.SetDataItem(k, 1, rec.StopName);
        (void)table.SetDataItem(k, 2, int(rec.TicketNo));
        // Fares start at column 3 and Fare counts from 1, so column 3 takes Fare(1).
        for (int c = 3; c <= kDataColumns; ++c)
            (void)table.SetDataItem(k, c, int(rec.Fare(c - 2)));
    }
    return true;
}

RouteLoadResult loadRoute(RouteState& state, const QString& fareFolder, const QString& routeNo,
                          qint16 sectionNo) {
    RouteLoadResult result;
    result.path = joinDataPath(fareFolder, fareFileName(routeNo));
    const Hy3Data data = readHy3File(result.path);
    result.refusal = checkRouteData(data, sectionNo);
    result.systemError = data.systemError;
    // checkStopCount has no lower bound for the section: with 10 stops section 0 passes it, since
    // 9 is not below 0, and only storeRoute turns it down.
    if (result.refusal == ResetRefusal::None && !storeRoute(state, data.stops, sectionNo))
        result.refusal = ResetRefusal::SectionBeyondStops; // a section outside 1..300
    return result;
}

QString ticketDateText(const QDate& date) {
    // An invalid date gives an empty string.
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

} // namespace DataIo
