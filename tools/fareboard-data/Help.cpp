#include "Commands.h"

namespace fareboard_data {

QString helpText() {
    return QStringLiteral(
        R"(fareboard-data: fare data files of the fare board, to and from CSV and from GTFS-JP.

usage:
  fareboard-data to-hy3 IN.csv OUT.hy3   CSV to a binary fare data file (and the
                                         timetable OUTtt.csv when the CSV has times)
  fareboard-data to-csv IN.hy3 OUT.csv   binary fare data file (and the timetable
                                         beside it) to CSV
  fareboard-data check FILE...           list the stops of each file and every problem
                                         (FILE ending in .csv is read as CSV, any other
                                         as a binary fare data file)
  fareboard-data to-tape IN.csv OUT.csv  announcement file (code page 932, CR LF) from a
                                         UTF-8 source
  fareboard-data to-sound DESC OUT       a sample sound from its description: DESC ending
                                         in .wav.txt makes a wave file, in .mid.txt a MIDI
                                         file (the words are described in tools/README.md)
  fareboard-data ticket PLUGIN [--stop NAME] [--date D] [--time T] [--route N]
                 [--ticket N] [--index N] [--company N] OUT.png
                                         the ticket a plug-in draws, as a picture
  fareboard-data check PLUGIN.4SP        whether a ticket plug-in reads, and why not
  fareboard-data demo-settings OUT DATA  a settings file of a first start with the data
                                         folders and the sounds of the folder DATA
  fareboard-data gtfs FEED               the routes and trip patterns of a GTFS-JP feed
                                         (a folder or a .zip)
  fareboard-data gtfs FEED --trip TRIP_ID [--route-no N] [--out DIR]
                                         that trip as DIR/N.hy3, DIR/Ntp.csv and its
                                         timetable DIR/Ntt.csv; N is
                                         route_short_name when it is a number 1..99999;
                                         --trip ID [--route-no N] may be repeated to
                                         convert several trips in one run
  fareboard-data --help                  this text
  fareboard-data --version               the version

Fare CSV (UTF-8, one stop a line, at most 301 stops):
  StopName,TicketNo,Fare1,Fare2,Fare3
  中央駅前,1,0,0,0
  本町,2,170,0,0
  港町３丁目,3,210,170,0

  The header is the first line that is not blank and not a comment: StopName, TicketNo,
  then the fare columns given, FareN with N in 1..150 in rising order; columns that are
  not named are 0. FareN of a stop is the fare due at that stop for ticket number N.
  Every stop line has as many fields as the header. Numbers are whole numbers in
  -32768..32767. The name is kept exactly; it must have a code page 932 form of at most
  65535 bytes and no control characters. Enclose a field in double quotes when it holds
  a comma or a double quote (write a quote inside as two) or starts with "#". Lines
  starting with "#" are comments, blank lines are ignored, lines end in LF or CR LF.
  to-csv writes the header with every fare column that is not 0 in some stop.
  Times for a replay: StopName,TicketNo,Arrival,Departure,Fare1,... (HH:MM:SS or empty).

Timetable file Ntt.csv (beside N.hy3): the header Arrival,Departure, then one line a
  stop in the fare data's order, e.g. ",06:55:00" or "06:57:00,06:57:30"; hours may pass
  24; empty where a stop gives no time. The first stop departs, the last arrives, and no
  time is earlier than one before it.

Announcement source (UTF-8): one announcement a line, Text,StepFlag,SoundFlag, e.g.
  "次は、本町です。",1,0
  The text may not hold a double quote; "#" lines are comments, blank lines are skipped.

GTFS-JP trip to a board: each run of consecutive stops of one fare zone (zone_id, else
  the parent station's) with boarding (pickup_type not 1) gets the next ticket number;
  a zone met again gets a new one. Fare(i) of stop k is the price of the most specific
  fare rule (route, origin, destination; empty matches any) from ticket i's zone to stop
  k's, the parent stations' zones tried where the stops' have none. Two prices for one
  ride: the shorter ride has the lower. No rule: the cell is 0 (blank) and the gap is
  listed as a warning. Announcements: a greeting, then "次は、<name>です。" with StepFlag 1
  for stops 2.., the name's ja-Hrkt reading from translations.txt as ｜name《reading》.
  Characters without a code page 932 form are replaced and listed. More than 301 stops
  or 150 tickets is an error. Details in tools/README.md.

Errors name the file, the line (or record and byte offset) and the field. When the input
has an error nothing is written; an output file is replaced only by a complete new one,
so a full disk or a kill leaves the old file whole. An output that is one of the inputs
(the same file by another name, a link or a hard link) is refused; so is a link another
user put in a sticky folder that everyone may write to, such as /tmp.
Exit status: 0 done (warnings may be printed), 1 an error in the input or the output,
2 wrong use (an output that is an input included).
)");
}

} // namespace fareboard_data
