/*
 * Reads and writes the CSV text that ties a route to a trip: the trip and route ids, the runs with
 * their start times, and the stops with their sequence numbers and optional positions.
 * parseTripMatch goes once through the lines, which must come as Trip, Run, Stop, and gives up at
 * the first broken rule, noting where it is. encodeTripMatch passes its own output through that
 * parser before handing it over, so a rule changed in the parser binds the writer too.
 * tripMatchProblem turns the noted status and place into a message.
 */
#include "faredata/TripMatchFile.h"

#include "faredata/DataIo.h"
#include "faredata/TextLines.h"
#include "faredata/TimetableFile.h"
#include "reslib/OrdinaryFile.h"

#include <QLocale>
#include <QStringDecoder>
#include <QTimeZone>

namespace DataIo {

namespace {

// The values serve both as indexes into kKinds and as the order the lines must come in, so the
// enumerators and the table have to stay in step.
enum class Kind { Trip, Run, Stop };

struct KindInfo {
    const char* name;
    qsizetype values;
};
// The counts include the kind word itself: "Run,id,time" has 3 values.
constexpr KindInfo kKinds[] = {{"Trip", 6}, {"Run", 3}, {"Stop", 5}};

bool goodId(const QString& id) {
    // The limit counts UTF-8 bytes, not characters: a kanji of three bytes uses up three of them.
    if (id.isEmpty() || id.toUtf8().size() > kMaxTripMatchIdBytes)
        return false;
    for (const QChar c : id)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

// Unlike an id, a name may be empty, since a route can have just one of its two names.
bool goodName(const QString& name) {
    if (name.toUtf8().size() > kMaxTripMatchNameBytes)
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

bool parseSequence(const QByteArray& text, quint32& value) {
    // 4294967295 has ten digits. Stopping at ten keeps v far inside 64 bits, so one range test
    // after the loop is enough; eleven digits are refused even when the first are zeros.
    if (text.isEmpty() || text.size() > 10)
        return false;
    quint64 v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + quint64(c - '0');
    }
    if (v > 0xFFFFFFFFull)
        return false;
    value = quint32(v);
    return true;
}

bool parseDegrees(const QByteArray& text, double limit, double& value) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !(v >= -limit && v <= limit))
        return false;
    value = v;
    return true;
}

// A value as splitCsvLine reads it back: quoted when it holds a comma or a quote.
QByteArray csvValue(const QString& text) {
    if (text.contains(u',') || text.contains(u'"'))
        return enclosedInQuotes(text).toUtf8();
    return text.toUtf8();
}

QByteArray degrees(double v) {
    // The shortest digits that read back to the same double; encodeTripMatch compares the parsed
    // match with the original and would fail on a rounded value.
    return QString::number(v, 'g', QLocale::FloatingPointShortest).toLatin1();
}

} // namespace

QString TripMatch::routeName() const {
    // "12" and "Harbour Line" give "12 Harbour Line"; one name alone gets no space, and with
    // neither the result is empty.
    if (!routeShortName.isEmpty() && !routeLongName.isEmpty())
        return routeShortName + u' ' + routeLongName;
    return routeShortName.isEmpty() ? routeLongName : routeShortName;
}

// Gives the 0-based index in `stops`. Sequence numbers may have gaps, so the index cannot be
// worked out from the number; in a parsed match they rise strictly, so there is at most one hit.
int TripMatch::stopOfSequence(quint32 sequence) const {
    for (qsizetype k = 0; k < stops.size(); ++k)
        if (stops[k].sequence == sequence)
            return int(k);
    return -1;
}

// The parser lets a stop id occur more than once, as on a loop; `from` lets a caller search on
// past an earlier hit. A negative `from` starts at 0, one beyond the end gives -1.
int TripMatch::stopOfId(const QString& stopId, int from) const {
    for (qsizetype k = std::max(from, 0); k < stops.size(); ++k)
        if (stops[k].stopId == stopId)
            return int(k);
    return -1;
}

TripMatchData parseTripMatch(QByteArrayView bytes) {
    TripMatchData d;
    const QList<QByteArrayView> lines = splitLines(withoutUtf8Bom(bytes));
    // Returns a copy of `d` as it stands, so what was read before the failing line stays in the
    // result.
    auto fail = [&](TripMatchStatus status, qsizetype line, qsizetype field = 0) {
        d.status = status;
        d.line = line;
        d.field = field;
        return d;
    };
    Kind expected = Kind::Trip;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype line = i + 1;
        // Only the error flag is wanted: QString::fromUtf8 further down would replace bad bytes
        // without a word. The decoder is made anew for each line and is stateless, so a character
        // cut off at the line's end counts as an error instead of waiting for more bytes.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)QString(utf8.decode(lines[i]));
        if (utf8.hasError())
            return fail(TripMatchStatus::NotUtf8, line);
        const CsvSplit split = splitCsvLine(lines[i]);
        if (!split.ok())
            return fail(TripMatchStatus::BadQuoting, line, split.badField);
        // An empty line still splits into one empty value, so v[0] exists; a blank line then fails
        // as WrongKind.
        const QList<QByteArray>& v = split.fields;
        // Trip once, then Runs, then Stops.
        int kind = -1;
        for (int k = 0; k < 3; ++k)
            if (v[0] == kKinds[k].name)
                kind = k;
        // Three refusals in turn: an unknown word, a first line that is not Trip or a later one
        // that is, and a step back in the order, such as a Run (1) after a Stop (2).
        if (kind < 0 || (i == 0) != (kind == int(Kind::Trip)) || kind < int(expected))
            return fail(TripMatchStatus::WrongKind, line, 1);
        // `expected` is still Trip only when no Run line has been read, so the fault is reported
        // at the first Stop line.
        if (kind == int(Kind::Stop) && expected == Kind::Trip)
            return fail(TripMatchStatus::NoRuns, line);
        expected = Kind(kind);
        // The Trip line's timezone and then the route's names came later: a file without them
        // is read as before.
        const bool olderTrip = kind == int(Kind::Trip) && (v.size() == 3 || v.size() == 4);
        // A Trip line may have 3, 4 or 6 values; 5 is refused, as the two names come together. The
        // test has to stay ahead of the accesses below, which index `v` without checking its size.
        if (v.size() != kKinds[kind].values && !olderTrip) {
            d.values = v.size();
            return fail(TripMatchStatus::WrongCount, line);
        }
        const QString id1 = QString::fromUtf8(v[1]);
        if (!goodId(id1))
            return fail(TripMatchStatus::BadId, line, 2);
        switch (Kind(kind)) {
        case Kind::Trip: {
            const QString id2 = QString::fromUtf8(v[2]);
            if (!goodId(id2))
                return fail(TripMatchStatus::BadId, line, 3);
            d.match.tripId = id1;
            d.match.routeId = id2;
            if (v.size() >= 4) {
                // The id must be in the time zone data of the system the program runs on, so a
                // well-formed but unknown id is refused as well.
                if (v[3].size() > 64 || !QTimeZone::isTimeZoneIdAvailable(v[3]))
                    return fail(TripMatchStatus::BadTimeZone, line, 4);
                d.match.timeZone = QString::fromLatin1(v[3]);
            }
            if (v.size() == 6) {
                // `f` is a 0-based index and the reported value is 1-based: a bad long name, v[5],
                // is value 6.
                for (qsizetype f = 4; f < 6; ++f)
                    if (!goodName(QString::fromUtf8(v[f])))
                        return fail(TripMatchStatus::BadName, line, f + 1);
                d.match.routeShortName = QString::fromUtf8(v[4]);
                d.match.routeLongName = QString::fromUtf8(v[5]);
            }
            break;
        }
        case Kind::Run: {
            const int start = parseTimetableTime(v[2]);
            // parseTimetableTime gives -1 for an empty text and -2 for a malformed one. Only the
            // latter is below kNoTime, so a run without a start time is accepted.
            if (start < kNoTime)
                return fail(TripMatchStatus::BadTime, line, 3);
            // Tested before the append, so exactly kMaxTripMatchRuns runs still pass.
            if (d.match.runs.size() == kMaxTripMatchRuns)
                return fail(TripMatchStatus::TooManyRuns, line);
            d.match.runs.append({id1, start});
            break;
        }
        case Kind::Stop: {
            TripMatchStop s;
            s.stopId = id1;
            // The numbers must rise strictly: 1, 5, 9 is accepted and a second 5 is not. The first
            // stop may have any number, 0 included.
            if (!parseSequence(v[2], s.sequence) ||
                (!d.match.stops.isEmpty() && s.sequence <= d.match.stops.last().sequence))
                return fail(TripMatchStatus::BadSequence, line, 3);
            // Both values empty means no position. One alone is a fault: "35.1" with an empty
            // longitude gets past the latitude and fails on value 5, since an empty text is not a
            // number.
            if (!v[3].isEmpty() || !v[4].isEmpty()) {
                if (!parseDegrees(v[3], 90, s.latitude))
                    return fail(TripMatchStatus::BadPosition, line, 4);
                if (!parseDegrees(v[4], 180, s.longitude))
                    return fail(TripMatchStatus::BadPosition, line, 5);
                s.hasPosition = true;
            }
            if (d.match.stops.size() == kRowCount)
                return fail(TripMatchStatus::TooManyStops, line);
            d.match.stops.append(s);
            break;
        }
        }
    }
    if (lines.isEmpty())
        return fail(TripMatchStatus::WrongKind, 1, 1);
    if (d.match.runs.isEmpty())
        return fail(TripMatchStatus::NoRuns, lines.size() + 1);
    if (d.match.stops.isEmpty())
        return fail(TripMatchStatus::NoStops, lines.size() + 1);
    return d;
}

TripMatchData readTripMatchFile(const QString& path) {
    return reslib::readParsedFile<TripMatchData>(
        path, kMaxTripMatchBytes, [](const QByteArray& bytes) { return parseTripMatch(bytes); },
        reslib::ReadFailures<TripMatchStatus>{TripMatchStatus::Missing, TripMatchStatus::Unreadable,
                                              TripMatchStatus::TooLarge});
}

// A failure's line number counts lines of the text built here: the Trip line is 1 and the first
// run is 2. `out` changes only on success.
TripMatchData encodeTripMatch(const TripMatch& match, QByteArray& out) {
    QByteArray bytes = "Trip," + csvValue(match.tripId) + ',' + csvValue(match.routeId) + ',' +
                       csvValue(match.timeZone);
    // The names only where the feed gives one, so that a file without them reads as before.
    if (!match.routeShortName.isEmpty() || !match.routeLongName.isEmpty())
        bytes += ',' + csvValue(match.routeShortName) + ',' + csvValue(match.routeLongName);
    bytes += "\r\n";
    // Any negative start is written as an empty value, which reads back as kNoTime.
    for (const TripRun& r : match.runs)
        bytes += "Run," + csvValue(r.tripId) + ',' +
                 formatTimetableTime(r.startSeconds < 0 ? kNoTime : r.startSeconds).toLatin1() +
                 "\r\n";
    for (const TripMatchStop& s : match.stops) {
        bytes += "Stop," + csvValue(s.stopId) + ',' + QByteArray::number(s.sequence) + ',';
        // Without a position the line ends in two empty values, as in "Stop,id,3,,", so it still
        // has the five that the parser counts.
        if (s.hasPosition)
            bytes += degrees(s.latitude) + ',' + degrees(s.longitude);
        else
            bytes += ',';
        bytes += "\r\n";
    }
    // The reader's rules are the writer's: what it would refuse is not written.
    TripMatchData d = parseTripMatch(bytes);
    // Catches what parses but has changed on the way, such as an id with a lone surrogate, which
    // UTF-8 cannot carry.
    if (d.ok() && !(d.match == match)) // a value that does not read back as written
        d.status = TripMatchStatus::BadId;
    if (d.ok())
        out = std::move(bytes);
    return d;
}

QString tripMatchProblem(const TripMatchData& d) {
    // A field of 0 means that the fault concerns the line as a whole, so no value is named.
    const QString at = d.field > 0 ? QStringLiteral("line %1, value %2: ").arg(d.line).arg(d.field)
                                   : QStringLiteral("line %1: ").arg(d.line);
    switch (d.status) {
    case TripMatchStatus::Ok:
        return {};
    case TripMatchStatus::Missing:
    case TripMatchStatus::Unreadable:
    case TripMatchStatus::TooLarge:
        // These faults concern the file, not a line in it, so the message leaves out the position.
        return QStringLiteral("cannot read: %1").arg(d.systemError);
    case TripMatchStatus::BadQuoting:
        return at + QStringLiteral("a double quote out of place");
    case TripMatchStatus::NotUtf8:
        return at + QStringLiteral("not UTF-8");
    case TripMatchStatus::WrongKind:
        return at + QStringLiteral("expected a Trip line first, then Run lines, then Stop lines");
    case TripMatchStatus::WrongCount:
        return at + QStringLiteral("%1 values, not as many as the line's kind has").arg(d.values);
    case TripMatchStatus::BadId:
        return at + QStringLiteral("not an id of 1..%1 bytes without control characters")
                        .arg(kMaxTripMatchIdBytes);
    case TripMatchStatus::BadTime:
        return at + QStringLiteral("not a time HH:MM:SS");
    case TripMatchStatus::BadSequence:
        return at + QStringLiteral("not a stop_sequence above the one before it");
    case TripMatchStatus::BadPosition:
        return at + QStringLiteral("not a latitude -90..90 and a longitude -180..180");
    case TripMatchStatus::BadTimeZone:
        return at + QStringLiteral("not a timezone such as Asia/Tokyo");
    case TripMatchStatus::BadName:
        return at + QStringLiteral("not a name of at most %1 bytes without control characters")
                        .arg(kMaxTripMatchNameBytes);
    case TripMatchStatus::NoRuns:
        return at + QStringLiteral("no Run line before the stops");
    case TripMatchStatus::NoStops:
        return at + QStringLiteral("no Stop line");
    case TripMatchStatus::TooManyRuns:
        return at + QStringLiteral("more than %1 runs").arg(kMaxTripMatchRuns);
    case TripMatchStatus::TooManyStops:
        return at + QStringLiteral("more than %1 stops").arg(kRowCount);
    }
    return {};
}

QString tripMatchPathFor(const QString& hy3Path) {
    QString base = hy3Path;
    // "dir/12.hy3" and "dir/12.HY3" both give "dir/12tr.csv"; a path without that ending keeps its
    // whole name and has "tr.csv" added.
    if (base.endsWith(QLatin1String(".hy3"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral("tr.csv");
}

} // namespace DataIo
