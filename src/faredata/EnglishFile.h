#pragma once
// The English file of one route ("<route>en.csv", beside "<route>.hy3"): the English name of
// each stop, and English lines for announcements of the route's announcement file. The fare
// data and announcement files stay as they are; a route without this file is shown and spoken
// in Japanese only. UTF-8, one record a line, values split at commas as the fare CSV splits
// them (a value holding a comma or a double quote is quoted, its quotes doubled):
//
//   # Route 12, English names
//   Stop,Chuo-eki-mae
//   Stop,Hommachi 1-chome
//   Stop,
//   Line,1,"Thank you for riding. This bus goes to Misaki-cho, via Minatomachi."
//
// One Stop line a stop, in the fare data's stop order, as many as the fare data has stops: its
// English name, empty when the stop has none (it is then shown and spoken in Japanese only).
// Then any Line lines: the number of an announcement of the announcement file (1-based, its
// records counted as the program counts them, comments and blank lines skipped) and its
// English text, spoken after the Japanese line; a Line for an announcement that names the next
// stop replaces the English sentence made from the stop's name. Each number at most once, in
// rising order. A name is at most kMaxEnglishNameBytes, a line kMaxEnglishLineBytes, neither
// with control characters. Lines starting with '#' are comments and blank lines are skipped;
// lines end in CR LF as the writer writes them (LF is read too), and a UTF-8 byte order mark
// is skipped.
//
// The reader checks that the path is an ordinary file of at most kMaxEnglishBytes before it
// reads it, and stops at the first fault.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace DataIo {

inline constexpr qint64 kMaxEnglishBytes = 1024 * 1024;
inline constexpr int kMaxEnglishNameBytes = 255;
inline constexpr int kMaxEnglishLineBytes = 2000;
inline constexpr int kMaxEnglishLines = 2000;

struct EnglishLine {
    int announcement = 0; // 1-based record of the announcement file
    QString text;
    bool operator==(const EnglishLine&) const = default;
};

struct RouteEnglish {
    QStringList names; // one a stop, in the fare data's order; empty: none for that stop
    QList<EnglishLine> lines;
    bool operator==(const RouteEnglish&) const = default;
    // The English name of 0-based stop `index`; empty when there is none.
    QString name(int index) const;
    // The English line given for 1-based announcement `announcement`, or a null QString.
    QString line(int announcement) const;
};

enum class EnglishStatus {
    Ok,
    Missing,      // no ordinary file of that name (`systemError` says which)
    Unreadable,   // it could not be opened or read
    TooLarge,     // more than kMaxEnglishBytes
    BadQuoting,   // a quote out of place on `line`
    NotUtf8,      // `line` is not UTF-8
    WrongKind,    // `line` is neither Stop nor Line, or a Stop after a Line
    WrongCount,   // `line` holds `values` values, not as many as its kind has
    BadText,      // value `field` of `line` is too long or holds a control character (or is an
                  // empty line text)
    BadNumber,    // value `field` of `line` is not an announcement number above the last one
    NoStops,      // no Stop line
    TooManyStops, // more than 301 Stop lines
    TooManyLines, // more than kMaxEnglishLines Line lines
};

struct EnglishData {
    EnglishStatus status = EnglishStatus::Ok;
    RouteEnglish english;
    qsizetype line = 0;  // 1-based line of the fault
    qsizetype field = 0; // 1-based value of `line`
    qsizetype values = 0;
    QString systemError;
    bool ok() const { return status == EnglishStatus::Ok; }
};

EnglishData parseEnglish(QByteArrayView bytes);
EnglishData readEnglishFile(const QString& path);

// The file bytes of `english`, which parseEnglish reads back to the same. When it breaks a
// rule of the file, the status parseEnglish would give and `out` left unchanged.
EnglishData encodeEnglish(const RouteEnglish& english, QByteArray& out);

// What is wrong, for a message after the file's name (English, as the data tool speaks).
QString englishProblem(const EnglishData& data);

// The English file that goes with a fare data file: "dir/12.hy3" gives "dir/12en.csv".
QString englishPathFor(const QString& hy3Path);

} // namespace DataIo
