// The texts of --help: one entry a command, whose lines make the overview and whose details
// (the formats it reads and writes) its own help adds. The ranges come from the constants the
// commands check against, so that the help and the command cannot drift apart.
#include "Commands.h"

#include "faredata/DataIo.h"
#include "faredata/EnglishFile.h"
#include "gtfs/GtfsBoard.h"

#include <vector>

namespace fareboard_data {

namespace {

// A function and not a constant, because the three limits are filled in when it is called. Chained
// arg() calls each replace the lowest numbered marker still left, so their order has to follow %1
// stops, %2 fare columns, %3 name bytes; a literal percent sign followed by a digit would be taken
// as another marker. The number range and the 65535 bytes are plain text and have to be edited
// here if those limits change. The help of to-hy3, to-csv and check shares this text with the
// general help.
QString fareCsvText() {
    // A raw string keeps its line breaks and leading blanks just as they are printed, so the text
    // starts right after the opening bracket to avoid an empty first line. A closing bracket
    // directly followed by a double quote would end the literal early. The Japanese stop names
    // need the source to be read as UTF-8.
    return QStringLiteral(
               R"(Fare CSV (UTF-8, one stop a line, at most %1 stops):
  StopName,TicketNo,Fare1,Fare2,Fare3
  中央駅前,1,0,0,0
  本町,2,170,0,0
  港町３丁目,3,210,170,0

  The header is the first line that is not blank and not a comment: StopName, TicketNo,
  then the fare columns given, FareN with N in 1..%2 in rising order; columns that are
  not named are 0. FareN of a stop is the fare due at that stop for ticket number N.
  Every stop line has as many fields as the header. Numbers are whole numbers in
  -32768..32767. The name is kept exactly; it must have a code page 932 form of at most
  65535 bytes and no control characters. Enclose a field in double quotes when it holds
  a comma or a double quote (write a quote inside as two) or starts with "#". Lines
  starting with "#" are comments, blank lines are ignored, lines end in LF or CR LF.
  to-csv writes the header with every fare column that is not 0 in some stop.
  Times for a replay: StopName,TicketNo,Arrival,Departure,Fare1,... (HH:MM:SS or empty).
  English names: StopName,English,TicketNo,... (the column right after StopName; empty
  for a stop without one; at most %3 bytes of UTF-8, no control characters).
)")
        .arg(DataIo::kRowCount)
        .arg(DataIo::kFareColumns)
        .arg(DataIo::kMaxEnglishNameBytes);
}

// Without place markers this can be a plain constant. It ends in one line break, and the callers
// add a second one, which gives the blank line before the next section. The details of to-hy3,
// to-csv, check and gtfs all hold it, so its wording has to suit commands that read the timetable
// as well as those that write it.
const QString kTimetableText = QStringLiteral(
    R"(Timetable file Ntt.csv (beside N.hy3): the header Arrival,Departure, then one line a
  stop in the fare data's order, e.g. ",06:55:00" or "06:57:00,06:57:30"; hours may pass
  24; empty where a stop gives no time. The first stop departs, the last arrives, and no
  time is earlier than one before it.
)");

// Shared by the details of to-hy3, to-csv and check, which is why it describes both directions:
// what a conversion to the binary file does with an English file already there, and when the way
// back gives the column.
const QString kEnglishText = QStringLiteral(
    R"(English file Nen.csv (beside N.hy3, UTF-8): one "Stop,<English name>" line a stop in the
  fare data's order, then any "Line,<announcement number>,<English text>" lines, spoken
  after that announcement of Ntp.csv. to-hy3 of a CSV with the English column replaces
  the names and keeps the Line lines; a CSV without it leaves the file as it is. to-csv
  writes the column when the file names as many stops as N.hy3 has.
)");

const QString kTapeText = QStringLiteral(
    R"(Announcement source (UTF-8): one announcement a line, Text,StepFlag,SoundFlag, e.g.
  "次は、本町です。",1,0
  The text may not hold a double quote; "#" lines are comments, blank lines are skipped.
)");

// Marker numbers are local to each text: here %1 is again the most stops and %2 the most tickets,
// taken from the same constants as in fareCsvText, so both texts name the same limits. The text
// covers three subjects, the conversion, the faults of a feed and the files already in the folder,
// and goes as a whole into the help of gtfs and into the general help.
QString gtfsText() {
    return QStringLiteral(
               R"(GTFS-JP trip to a board: each run of consecutive stops of one fare zone (zone_id, else
  the parent station's) with boarding (pickup_type not 1) gets the next ticket number;
  a zone met again gets a new one. Fare(i) of stop k is the price of the most specific
  fare rule (route, origin, destination; empty matches any) from ticket i's zone to stop
  k's, the parent stations' zones tried where the stops' have none. Two prices for one
  ride: the shorter ride has the lower. No rule: the cell is 0 (blank) and the gap is
  listed as a warning. Announcements: a greeting, then "次は、<name>です。" with StepFlag 1
  for stops 2.., the name's ja-Hrkt reading from translations.txt as ｜name《reading》.
  English names (Nen.csv): the stop's en translation, else its ja-Hrkt reading (else the
  speech's reading of the name) romanised as operators write them (Shiyakusho-mae,
  Hommachi 1-chome); the listing and the import count them.
  Characters without a code page 932 form are replaced and listed. More than %1 stops
  or %2 tickets is an error. Details in tools/README.md.

Faults of a feed: each is a warning naming the file and the line, grouped by file with
  counts, and the import goes on with what is sound. A record that cannot be read is
  left out (a trip that loses a stop time is not converted, and says why); a missing or
  unreadable fare_attributes.txt or fare_rules.txt leaves every fare a gap; header names
  are matched ignoring case and blanks, one or two letters off a standard name; blanks
  around values, carriage returns inside lines and records longer or shorter than the
  header are read as a person would, each counted once a file. A fare is never guessed:
  a price that is not a number or not in JPY, or a rule that cannot be read whole, makes
  its rides gaps; zones the rules name but no stop has are listed. Only a missing or
  unreadable stops.txt, routes.txt, trips.txt or stop_times.txt refuses the feed. With
  --strict the first fault refuses it (status 1).

Route files already in DIR: a file N.hy3, Ntp.csv, Ntr.csv, Nen.csv or Ntt.csv (the last when
  the trip has times) that the run would write and that holds anything else than what it writes is
  another route's. Then nothing is written and the run ends with status 2, naming each
  such file and what it holds (the first and last stop of fare data, the times of a
  timetable, the last announcement), unless --force is given, which replaces them. Files
  that hold exactly what the run writes, as an earlier run on the same trip of the same
  feed left them, are written again without --force; after a change of the feed or of
  the tool they differ, and --force is needed.
)")
        .arg(DataIo::kRowCount)
        .arg(DataIo::kFareColumns);
}

// Holds for every command, so commandHelp and helpText append it themselves as the last section;
// put into the details of an entry it would be printed twice. The status numbers are typed here
// and not taken from constants, so a changed return value in a command needs a change here too.
// toSound, for example, returns 2 for a description with the wrong ending and 1 for a line it
// cannot read.
const QString kOutputsText = QStringLiteral(
    R"(Errors name the file, the line (or record and byte offset) and the field. When the input
has an error nothing is written; an output file is replaced only by a complete new one,
so a full disk or a kill leaves the old file whole. An output that is one of the inputs
(the same file by another name, a link or a hard link) is refused; so is a link another
user put in a sticky folder that everyone may write to, such as /tmp.
Exit status: 0 done (warnings may be printed), 1 an error in the input or the output,
2 wrong use (an output that is an input, and for gtfs another route's files, included),
3 for gtfs: done, but with warnings: the feed's faults (or rules with contains_id),
  characters replaced or prices shared out (gaps alone are not warnings).
)");

// The ranges are those SoundCommand.cpp checks; the tool's tests try both ends of each.
const QString kSoundText = QStringLiteral(
    R"(Sound description: one word and its numbers a line, "#" starts a comment. DESC ending in
  .wav.txt makes a 16-bit mono wave file of sine tones:
    rate HZ                        samples a second, 8000..192000 (default 22050)
    tone FREQ MS [LEVEL [DECAY]]   a sine of FREQ Hz, 20..20000, for MS ms, 1..60000, at
                                   LEVEL 0..1 (default 0.5), dying away over DECAY ms,
                                   1..600000 (default MS)
    chord F1+F2+... MS [LEVEL [DECAY]]
                                   several sines at once
    rest MS                        silence, 0..60000 ms
  DESC ending in .mid.txt makes a Standard MIDI File (format 0, one track):
    tempo BPM                      beats a minute, 20..400 (default 120)
    program N                      General MIDI program 1..128
    note NAME MS [VELOCITY]        C4 is middle C, sharps as C#4; MS 1..60000, VELOCITY
                                   1..127 (default 100)
    rest MS                        silence, 0..60000 ms
  A line that does not read is reported with its number and nothing is written.
)");

// One row of the table that both public functions read. The synopsis appears in the general help
// and in the command's own, the details only in the latter.
struct CommandHelp {
    // The word compared with what commandHelp is given. It has to be unique, since the search
    // stops at the first match.
    QString command;
    // Has to end in a line break and bring its own indentation, because helpText joins these with
    // nothing between them.
    QString synopsis; // its lines of the overview
    // May be empty, as for ticket and demo-settings; commandHelp then leaves the section out.
    QString details;  // what its own help adds
};

// Builds the table anew at each call, as some of its texts are filled in at run time. The order of
// the entries is the order of the usage list. A new entry shows up in that list and gets its own
// help without further changes, but a new format text also has to be added to helpText by hand.
std::vector<CommandHelp> commands() {
    // The upper end of --route-no, put in place of %1 in the synopsis of gtfs.
    const QString maxRoute = QString::number(DataIo::kMaxRouteNumber);
    return {
        {QStringLiteral("to-hy3"),
         QStringLiteral(
             R"(  fareboard-data to-hy3 IN.csv OUT.hy3   CSV to a binary fare data file (and the
                                         timetable OUTtt.csv when the CSV has times,
                                         the English file OUTen.csv when it has
                                         English names)
)"),
         fareCsvText() + u'\n' + kTimetableText + u'\n' + kEnglishText},
        {QStringLiteral("to-csv"),
         QStringLiteral(
             R"(  fareboard-data to-csv IN.hy3 OUT.csv   binary fare data file (and the timetable and
                                         English file beside it) to CSV
)"),
         fareCsvText() + u'\n' + kTimetableText + u'\n' + kEnglishText},
        {QStringLiteral("check"),
         QStringLiteral(
             R"(  fareboard-data check FILE...           list the stops of each file and every problem
                                         (FILE ending in .csv is read as CSV, any other
                                         as a binary fare data file)
  fareboard-data check PLUGIN.4SP        whether a ticket plug-in reads, and why not
)"),
         fareCsvText() + u'\n' + kTimetableText + u'\n' + kEnglishText},
        {QStringLiteral("to-tape"),
         QStringLiteral(
             R"(  fareboard-data to-tape IN.csv OUT.csv  announcement file (code page 932, CR LF) from a
                                         UTF-8 source
)"),
         kTapeText},
        {QStringLiteral("to-sound"),
         QStringLiteral(
             R"(  fareboard-data to-sound DESC OUT       a sample sound from its description: DESC ending
                                         in .wav.txt makes a wave file, in .mid.txt a MIDI
                                         file (the words are described below)
)"),
         kSoundText},
        {QStringLiteral("ticket"),
         QStringLiteral(
             R"(  fareboard-data ticket PLUGIN [--stop NAME] [--date D] [--time T] [--route N]
                 [--ticket N] [--index N] [--company N] OUT.png
                                         the ticket a plug-in draws, as a picture
)"),
         {}},
        {QStringLiteral("demo-settings"),
         QStringLiteral(
             R"(  fareboard-data demo-settings OUT DATA  a settings file of a first start with the data
                                         folders and the sounds of the folder DATA
)"),
         {}},
        {QStringLiteral("gtfs"),
         QStringLiteral(
             R"(  fareboard-data gtfs FEED [--strict]    the routes and trip patterns of a GTFS-JP feed
                                         (a folder or a .zip), after the feed's faults
  fareboard-data gtfs FEED --trip TRIP_ID [--route-no N] [--out DIR] [--force] [--strict]
                                         that trip as DIR/N.hy3, DIR/Ntp.csv, its
                                         timetable DIR/Ntt.csv and the trip file
                                         DIR/Ntr.csv a live feed is matched
                                         against, and the English names
                                         DIR/Nen.csv (without --out: the current
                                         folder, or for the installed tool
                                         ~/.local/share/fareboard/routes, where the
                                         program finds it); N is --route-no
                                         (1..%1), else route_short_name when it
                                         is such a number;
                                         --trip ID [--route-no N] may be repeated to
                                         convert several trips in one run; --force
                                         replaces another route's files in DIR;
                                         --strict refuses a feed at its first fault
)")
             .arg(maxRoute),
         gtfsText() + u'\n' + kTimetableText},
    };
}

} // namespace

// Puts together the usage list, the options that belong to no command, the format texts and the
// rules on outputs. The format texts are named one by one instead of being taken from each entry's
// details, because commands share them: the fare CSV text alone would be printed three times.
QString helpText() {
    QString text = QStringLiteral("fareboard-data: fare data files of the fare board, to and "
                                  "from CSV and from GTFS-JP.\n\nusage:\n");
    for (const CommandHelp& c : commands())
        text += c.synopsis;
    // These lines are not entries of the table, so commandHelp knows nothing of them. The empty
    // line at the end separates the usage list from the formats.
    text += QStringLiteral(
        R"(  fareboard-data COMMAND --help          that command's full help
  fareboard-data --help                  this text
  fareboard-data --version               the version

)");
    // Each text already ends its last line, so the added line break makes exactly one blank line
    // between two sections.
    text += fareCsvText() + u'\n' + kTimetableText + u'\n' + kTapeText + u'\n' + kSoundText +
            u'\n' + gtfsText() + u'\n' + kOutputsText;
    return text;
}

// Searches the table from the top and returns the first entry's usage, details and output rules. A
// known command gives at least the "usage:" line, so an empty result can only mean an unknown one.
QString commandHelp(const QString& command) {
    for (const CommandHelp& c : commands()) {
        // The comparison is exact and minds case: "gtfs" is found, "GTFS" is not.
        if (c.command != command)
            continue;
        QString text = QStringLiteral("usage:\n") + c.synopsis + u'\n';
        // Without this test an entry with no details would leave two blank lines before the output
        // rules instead of one.
        if (!c.details.isEmpty())
            text += c.details + u'\n';
        return text + kOutputsText;
    }
    // No entry matched. Nothing is reported here; telling the user is left to the caller.
    return {};
}

} // namespace fareboard_data
