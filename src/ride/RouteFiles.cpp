/*
 * Turns a route number into the paths of its fare data, timetable, English names and tape, reads
 * the timetable and the English names from them, and words what went wrong in Japanese. routeFiles
 * builds the paths from the options and lets withUserRoutes swap the folders; the two read
 * functions then work on that result. They answer false on failure and put the message into `why`,
 * while tapeRefusalText reads the tape file itself just to explain it. Nothing is kept between
 * calls, so each one looks at the disk anew.
 */
#include "ride/RouteFiles.h"

#include "faredata/EnglishFile.h"
#include "faredata/RouteEntry.h"
#include "faredata/TapeFile.h"
#include "reslib/ProgramData.h"
#include "settings/OptionsModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace ride {

// The parts are simply joined, so the folder must already end in a separator: "/r/" and stem "12"
// give "/r/12.hy3". The timetable and English paths are derived from this one and so follow
// `fareFolder`; the tape goes by `tapeFolder`.
QString RouteFiles::fareData() const {
    return fareFolder + stem + QStringLiteral(".hy3");
}

QString RouteFiles::timetable() const {
    return DataIo::timetablePathFor(fareData());
}

QString RouteFiles::english() const {
    return DataIo::englishPathFor(fareData());
}

QString RouteFiles::tape() const {
    return tapeFolder + stem + QStringLiteral("tp.csv");
}

// The braces fill the stem, the fare folder and the tape folder by position, so the order counts.
// Both folders get their separator here.
RouteFiles routeFiles(const OptionsModel& options, const QString& routeNo) {
    return withUserRoutes({DataIo::routeFileStem(routeNo),
                           DataIo::withFolderSeparator(options.fareFolder()),
                           DataIo::withFolderSeparator(options.tapeFolder())},
                          programdata::userRoutesFolder());
}

// The configured folder wins: the user's folder is taken only when the fare data is missing from
// the first and present in the second. That one file decides, and the timetable and English paths
// move with it.
RouteFiles withUserRoutes(RouteFiles files, const QString& userFolder) {
    if (userFolder.isEmpty() || QFileInfo::exists(files.fareData()))
        return files;
    RouteFiles user = files;
    user.fareFolder = DataIo::withFolderSeparator(userFolder);
    user.tapeFolder = user.fareFolder;
    // With the fare data in neither place the configured paths are returned, so a later message
    // names the configured folder.
    if (!QFileInfo::exists(user.fareData()))
        return files;
    // `files` still holds the configured folders here. A tape found there goes on serving a route
    // whose fare data comes from the user's folder; otherwise the tape path points into the user's
    // folder, whether or not a tape exists there.
    if (QFileInfo::exists(files.tape()))
        user.tapeFolder = files.tapeFolder;
    return user;
}

// An empty result means lstat failed, and the callers take that as nothing being there. lstat is
// asked first because stat alone would fail on a link without a target just as on a missing file.
QString whatIsThere(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return {};
    // A link is judged by what it leads to; one that leads nowhere is named as such.
    if (S_ISLNK(st.st_mode) && ::stat(name.constData(), &st) != 0)
        return QCoreApplication::translate("RouteFiles", "行き先のないリンク");
    // For a link that leads somewhere, the stat above has refilled `st`, so these tests judge the
    // target and not the link.
    if (S_ISREG(st.st_mode))
        return QCoreApplication::translate("RouteFiles", "ファイル");
    if (S_ISDIR(st.st_mode))
        return QCoreApplication::translate("RouteFiles", "フォルダ");
    if (S_ISFIFO(st.st_mode))
        return QCoreApplication::translate("RouteFiles", "FIFO (名前付きパイプ)");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QCoreApplication::translate("RouteFiles", "デバイス");
    if (S_ISSOCK(st.st_mode))
        return QCoreApplication::translate("RouteFiles", "ソケット");
    return QCoreApplication::translate("RouteFiles", "ファイルではないもの");
}

QString notAFileText(const QString& path) {
    const QString what = whatIsThere(path);
    // Path and kind go in through one arg call, so a "%2" inside the path stays as it is and is
    // not replaced.
    return what.isEmpty()
               ? QCoreApplication::translate("RouteFiles", "ファイル %1 がありません。").arg(path)
               : QCoreApplication::translate("RouteFiles",
                                             "%1 は%2で、読めるファイルではありません。")
                     .arg(path, what);
}

namespace {

// Fields count from 1, and whatever is not 1 is named as the departure; problemText asks only when
// the field is above 0.
QString fieldText(qsizetype field) {
    return field == 1 ? QCoreApplication::translate("RouteFiles", "到着 Arrival")
                      : QCoreApplication::translate("RouteFiles", "発車 Departure");
}

// Without a default label a compiler can warn when a new fault has no wording; the last return
// serves values outside the enum.
QString timesFaultText(const DataIo::TimesCheck& c) {
    switch (c.fault) {
    case DataIo::TimesFault::None:
        return {};
    case DataIo::TimesFault::NoStops:
        return QCoreApplication::translate("RouteFiles", "停留所がひとつもありません。");
    case DataIo::TimesFault::TooManyStops:
        return QCoreApplication::translate("RouteFiles", "停留所が%1を超えています。")
            .arg(DataIo::kRowCount);
    case DataIo::TimesFault::NoFirstDeparture:
        return QCoreApplication::translate("RouteFiles", "最初の停留所に発車時刻がありません。");
    case DataIo::TimesFault::NoLastArrival:
        return QCoreApplication::translate("RouteFiles", "最後の停留所に到着時刻がありません。");
    case DataIo::TimesFault::OutOfRange:
        return QCoreApplication::translate("RouteFiles", "時刻が 00:00:00～99:59:59 の外です。");
    case DataIo::TimesFault::EarlierThanBefore:
        return QCoreApplication::translate("RouteFiles",
                                           "時刻がその前の時刻より早くなっています。");
    }
    return {};
}

// What is wrong with a timetable file that was read, for the window's message.
QString problemText(const DataIo::TimetableData& d) {
    const QString at = d.field > 0
                           ? QCoreApplication::translate("RouteFiles", "%1行目の%2番目の値 (%3): ")
                                 .arg(d.line)
                                 .arg(d.field)
                                 .arg(fieldText(d.field))
                           : QCoreApplication::translate("RouteFiles", "%1行目: ").arg(d.line);
    // Missing gives no text here because readTimetable words it itself before it would call this.
    switch (d.status) {
    case DataIo::TimetableStatus::Ok:
    case DataIo::TimetableStatus::Missing:
        return {};
    case DataIo::TimetableStatus::Unreadable:
        return QCoreApplication::translate("RouteFiles", "読み込めません (%1)。")
            .arg(d.systemError);
    case DataIo::TimetableStatus::TooLarge:
        return QCoreApplication::translate("RouteFiles",
                                           "%1バイトを超えていて、時刻表としては大きすぎます。")
            .arg(DataIo::kMaxTimetableBytes);
    case DataIo::TimetableStatus::BadHeader:
        return at + QCoreApplication::translate("RouteFiles",
                                                "見出しが \"Arrival,Departure\" ではありません。");
    case DataIo::TimetableStatus::WrongValueCount:
        return at + QCoreApplication::translate(
                        "RouteFiles", "値が%1個あります (Arrival,Departure の2個のはずです)。")
                        .arg(d.values);
    case DataIo::TimetableStatus::BadTime:
        return at + QCoreApplication::translate("RouteFiles", "時刻 HH:MM:SS ではありません。");
    case DataIo::TimetableStatus::BadTimes:
        return (d.line > 0 ? at : QString()) + timesFaultText(d.times);
    }
    return {};
}

} // namespace

// Reads the tape file again for its status. An empty answer means there is nothing to refuse, and
// a missing tape counts as such, so callers must allow for an empty text.
QString tapeRefusalText(const QString& path) {
    const DataIo::TapeData d = DataIo::readTapeFile(path);
    const QString at = d.field > 0
                           ? QCoreApplication::translate("RouteFiles", "%1行目の%2番目の値: ")
                                 .arg(d.line)
                                 .arg(d.field)
                           : QCoreApplication::translate("RouteFiles", "%1行目: ").arg(d.line);
    QString why;
    switch (d.status) {
    case DataIo::TapeStatus::Ok:
    case DataIo::TapeStatus::Missing:
        return {};
    // Returns at once because notAFileText already names the path; the closing line would name it
    // a second time.
    case DataIo::TapeStatus::NotOrdinary:
        return QCoreApplication::translate("RouteFiles", "案内放送は使えません: %1")
            .arg(notAFileText(path));
    case DataIo::TapeStatus::Unreadable:
        why = QCoreApplication::translate("RouteFiles", "読み込めません (%1)。").arg(d.systemError);
        break;
    case DataIo::TapeStatus::TooLarge:
        why = QCoreApplication::translate(
                  "RouteFiles", "%1バイトあり、案内放送のファイルの上限 %2バイトを超えています。")
                  .arg(d.fileBytes)
                  .arg(DataIo::kMaxTapeBytes);
        break;
    case DataIo::TapeStatus::NoLines:
        why = QCoreApplication::translate("RouteFiles", "空のファイルです。");
        break;
    case DataIo::TapeStatus::UnclosedQuote:
        why = at + QCoreApplication::translate("RouteFiles", "引用符 \" が閉じていません。");
        break;
    case DataIo::TapeStatus::TextAfterQuote:
    case DataIo::TapeStatus::StrayQuote:
        why = at +
              QCoreApplication::translate("RouteFiles", "引用符 \" の使い方が正しくありません。");
        break;
    case DataIo::TapeStatus::WrongValueCount:
        why = at + QCoreApplication::translate(
                       "RouteFiles", "値が%1個あります (文, StepFlag, SoundFlag の3個のはずです)。")
                       .arg(d.values);
        break;
    case DataIo::TapeStatus::BadNumber:
        why =
            at + QCoreApplication::translate("RouteFiles", "-32768～32767 の整数ではありません。");
        break;
    }
    return QCoreApplication::translate("RouteFiles", "案内放送は使えません: %1: %2").arg(path, why);
}

// `data` is overwritten even when the read fails, whereas `why` is touched only on failure and may
// be null. The number of stops is not compared with the route here; Replay::readTimetable does
// that afterwards.
bool readTimetable(const RouteFiles& files, DataIo::TimetableData& data, QString* why) {
    const QString path = files.timetable();
    data = DataIo::readTimetableFile(path);
    if (data.ok())
        return true;
    if (why)
        *why = data.status == DataIo::TimetableStatus::Missing
                   ? QCoreApplication::translate("RouteFiles", "系統%1には時刻表がありません: %2")
                         .arg(files.stem, notAFileText(path))
                   : QStringLiteral("%1: %2").arg(path, problemText(data));
    return false;
}

} // namespace ride

namespace ride {

// There are three outcomes: true with `english` filled, false with a text in `why`, and false with
// `why` untouched when the route simply has no English file. To tell the last two apart, a caller
// must pass `why` in empty. `english` changes only on success.
bool readEnglish(const RouteFiles& files, int stopCount, DataIo::RouteEnglish& english,
                 QString* why) {
    const QString path = files.english();
    const DataIo::EnglishData data = DataIo::readEnglishFile(path);
    QString refusal;
    if (data.status == DataIo::EnglishStatus::Missing) {
        // Nothing there: a route without English. Something that is no file is told.
        if (whatIsThere(path).isEmpty())
            return false;
        refusal = notAFileText(path);
    } else if (!data.ok()) {
        refusal = QStringLiteral("%1: %2").arg(path, DataIo::englishProblem(data));
    } else if (data.english.names.size() != stopCount) {
        // The counts must agree exactly: 11 names for 12 stops refuse the whole file, and no
        // partial list is handed out.
        refusal =
            QCoreApplication::translate("RouteFiles", "%1 には英語の停留所名が%2個ありますが、"
                                                      "運賃データの停留所は%3個です。")
                .arg(path)
                .arg(data.english.names.size())
                .arg(stopCount);
    } else {
        english = data.english;
        return true;
    }
    // Only the refusals arrive here. The text tells the user that the display goes on in Japanese
    // alone, so a caller is expected to carry on without English.
    if (why)
        *why = QCoreApplication::translate(
                   "RouteFiles", "英語の停留所名は使えません (日本語だけで表示します): %1")
                   .arg(refusal);
    return false;
}

} // namespace ride
