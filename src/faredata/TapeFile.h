#pragma once
// The announcement file of one route ("<route>tp.csv"): one announcement a line, numbered
// from 1 in file order, no header, no comments. A line holds exactly three values separated
// by commas: Text, StepFlag and SoundFlag, for example
//
//   "次は、本町です。",1,0
//
// The file is code page 932; lines end in CR LF (a bare LF is read too, and the last line
// may lack its line end). A text that starts with a double quote runs to the closing one,
// commas included, and a quote inside it is written twice ("say ""hi""" is the text
// say "hi"); a text without quotes runs to the first comma and is kept exactly, spaces
// included. The flags are whole numbers in -32768..32767 as the fare CSV writes them (an
// optional sign and ASCII digits; white space around them is ignored). A line ends at LF, so
// no text holds one.
//
// The reader works on the whole file in memory and stops at the first line it cannot read.
// A file that fails is not used for announcements at all: the announcements before the
// failing line are returned for inspection only. A text whose bytes are not valid code page
// 932 is read with the substitute "・" and its line noted, as the fare data file does with
// its names; that alone does not fail the file. Read from a path, the file must be an
// ordinary file of at most kMaxTapeBytes: anything else fails as a whole, before a line.

#include "faredata/TextLines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace DataIo {

// One announcement.
struct TapeRecord {
    QString Text;
    qint16 StepFlag = 0;
    qint16 SoundFlag = 0;

    bool operator==(const TapeRecord&) const = default;
};

inline constexpr int kTapeValues = 3; // values of one line
// The largest announcement file read: thousands of announcements, far more than a route of
// 301 stops speaks, yet read in a blink at every Reset.
inline constexpr qint64 kMaxTapeBytes = 1024 * 1024;

enum class TapeStatus {
    Ok,              // every line read, and there is at least one
    NoLines,         // the file is empty
    UnclosedQuote,   // the quoted value `field` of `line` has no closing double quote
    TextAfterQuote,  // in value `field` of `line`, something other than a comma follows
                     // the closing double quote
    StrayQuote,      // a double quote inside value `field` of `line`, which does not start
                     // with one
    WrongValueCount, // `line` holds `values` values, not three
    BadNumber,       // value `field` (2 StepFlag, 3 SoundFlag) of `line` is not a whole
                     // number in -32768..32767; `numberError` says how
    Missing,         // readTapeFile: no file of that name
    NotOrdinary,     // readTapeFile: a folder, FIFO or device (also through a link)
    Unreadable,      // readTapeFile: there, but not readable; `systemError` says why
    TooLarge,        // readTapeFile: more than kMaxTapeBytes; `fileBytes` is its size
};

struct TapeData {
    TapeStatus status = TapeStatus::Ok;
    QList<TapeRecord> records; // the announcements read, in file order
    qsizetype lines = 0;       // lines of the file
    qsizetype line = 0;        // 1-based line that failed; 0 for Ok and NoLines
    qsizetype field = 0;       // 1-based value of `line` that failed; 0 for the whole line
    qsizetype values = 0;      // values found on `line`, for WrongValueCount
    Int16Error numberError = Int16Error::None; // for BadNumber
    QList<qsizetype> badTextLines; // 1-based lines whose text is not valid code page 932
    qint64 fileBytes = 0;          // readTapeFile: the file's size
    QString systemError;           // readTapeFile: the system's reason for Unreadable

    bool ok() const { return status == TapeStatus::Ok; }
};

// Reads an announcement file held in memory.
TapeData parseTape(QByteArrayView bytes);
// Reads the announcement file at `path`: checked to be an ordinary file of at most
// kMaxTapeBytes before a byte is read (a FIFO does not block, a link to a device is refused),
// then parsed as parseTape does.
TapeData readTapeFile(const QString& path);

enum class TapeWriteError {
    None,
    NoRecords,        // a file without lines would not read back
    LineFeedInText,   // a text holding LF, which would end its line
    TextNotEncodable, // a text with a character code page 932 does not have
};

struct TapeWriteResult {
    TapeWriteError error = TapeWriteError::None;
    qsizetype record = 0; // 1-based announcement of a text error
    bool ok() const { return error == TapeWriteError::None; }
};

// The file bytes of `records`: every text in double quotes (so an empty text and spaces at
// its ends stay as they are), a quote inside it written twice, the flags in decimal, each
// line ended by CR LF. parseTape reads them back to the same records, except for the few
// characters code page 932 writes as others, which come back as those (U+301C as U+FF5E
// "～", U+00A5 as "\"), as in the fare data file. On an error `out` is left unchanged.
TapeWriteResult encodeTape(const QList<TapeRecord>& records, QByteArray& out);

} // namespace DataIo
