#pragma once
// The readable form of a route's fare data: UTF-8 text, one stop a line, used by the data
// tool to write and read fare data files.
//
//   StopName,TicketNo,Fare1,Fare2,Fare3
//   中央駅前,1,0,0,0
//   本町,2,170,0,0
//
// The first line that is not blank and not a comment is the header: "StopName", "TicketNo"
// and then the fare columns the file gives, each "FareN" with N in 1..150, in rising order
// (gaps allowed; columns not named are 0). Every further line is one stop with exactly as
// many fields as the header. Numbers are decimal integers in -32768..32767 (spaces around
// them are ignored); the name is kept exactly, and must have a code page 932 form of at
// most 65535 bytes. A field holding a comma or a double quote, or starting with "#", is
// enclosed in double quotes, a quote inside written twice. Lines that start with "#" are
// comments; blank lines are ignored; a UTF-8 byte order mark is skipped; lines end in LF or
// CR LF. At most 301 stops.
//
// A route that is to be replayed by its timetable carries the stops' times too, in the
// columns "Arrival" and "Departure" right after "TicketNo" (both or neither), each a time
// H:MM:SS or HH:MM:SS or empty, by the rules of the timetable file (TimetableFile.h):
//
//   StopName,TicketNo,Arrival,Departure,Fare1,Fare2
//   中央駅前,1,,08:00:00,0,0
//   本町,2,08:04:00,08:04:30,170,0
//
// The stops' English names, which the data tool keeps in the route's English file
// (EnglishFile.h), come in the column "English" right after "StopName" (optional; an empty
// value is a stop without one). A name is kept exactly, at most kMaxEnglishNameBytes of UTF-8,
// without control characters:
//
//   StopName,English,TicketNo,Fare1
//   中央駅前,Chuo-eki-mae,1,0
//   本町１丁目,Hommachi 1-chome,2,170

#include "faredata/DataIo.h"
#include "faredata/TextLines.h"
#include "faredata/TimetableFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace DataIo {

struct CsvProblem {
    int line = 0;      // 1-based line of the file
    int field = 0;     // 1-based field of the line, 0 for the line as a whole
    QString fieldName; // "StopName", "TicketNo", "Fare12"; empty when field is 0
    QString message;

    // "<file>:<line>: field <n> (<name>): <message>", or without the field part.
    QString format(const QString& fileName) const;
};

struct FareCsvData {
    QList<StopRecord> stops;
    bool hasTimes = false;      // the header has Arrival,Departure
    QList<TimetableStop> times; // then the times of each stop
    bool hasEnglish = false;    // the header has English
    QStringList english;        // then the English name of each stop
    QList<CsvProblem> problems; // empty when the text is good
    bool ok() const { return problems.isEmpty(); }
};

// Reads the CSV form. Every problem found is reported, not only the first; `stops` is
// complete only when there are none.
FareCsvData parseFareCsv(const QByteArray& utf8);

// The CSV form of `stops` (UTF-8, LF line ends). The header names every fare column that
// is not 0 in some stop, Arrival,Departure when `times` (one for each stop) is given, and
// English when `english` (one for each stop) is. parseFareCsv reads the result back to the
// same records, times and names.
QByteArray formatFareCsv(const QList<StopRecord>& stops, const QList<TimetableStop>& times = {},
                         const QStringList& english = {});

// The message for a quoting error of splitCsvLine (TextLines.h), as the fare CSV and the
// data tool's announcement source report it.
QString csvSplitMessage(CsvSplitError error);

// The field as formatFareCsv writes it: quoted only when it has to be.
QString quoteCsvField(const QString& text);

// What keeps `name` from being a stop name of both forms, or an empty text when nothing
// does: a control character (a line break cannot be written in the CSV form), a character
// without a code page 932 form, or more than 65535 bytes in code page 932.
QString stopNameProblem(const QString& name);

// What keeps `name` from being an English name of the English file, or an empty text.
QString englishNameProblem(const QString& name);

} // namespace DataIo
