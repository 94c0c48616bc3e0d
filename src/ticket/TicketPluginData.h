#pragma once
// What the reader makes of a plug-in and the drawing works from: the elements in file order,
// each text already split into fixed pieces and argument fields. Shared by the reader
// (TicketPluginReader.cpp) and the drawing (TicketPluginDraw.cpp); nothing outside ticket/
// includes it.

#include "ticket/TicketPlugin.h"

#include <QDate>
#include <QString>

#include <vector>

namespace ticket {

// One piece of a template: a fixed text, or one argument of TicketArgs.
struct TemplatePiece {
    enum class Field { Fixed, Stop, Date, Time, Route, Ticket, Index, Company };
    Field field = Field::Fixed;
    QString text;   // the fixed text
    int width = 0;  // for numbers: zero padded to this many digits, 0 none
    QString format; // for the date: a pattern of y, M, d, or "era"; empty: the date as given
};
using Template = std::vector<TemplatePiece>;

enum class Align { Left, Centre, Right };
enum class BarcodeKind { Codabar, Itf, Code39, Code128, Qr };

struct TextElement {
    int x = 0, y = 0, width = 0, height = 0;
    QString family; // as the file names it; resolved against the installed fonts when drawn
    int pixelSize = 0;
    bool bold = false;
    Align align = Align::Left;
    Template text;
};

struct LineElement {
    bool box = false; // a rectangle with the two points as corners, else a line between them
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 0;
};

struct BarcodeElement {
    BarcodeKind kind = BarcodeKind::Code128;
    int x = 0, y = 0, width = 0, height = 0;
    Template value;
};

struct Element {
    enum class Kind { Text, Line, Barcode };
    Kind kind = Kind::Text;
    int fileLine = 0; // the line of the file, for the data tool's warnings
    TextElement text;
    LineElement line;
    BarcodeElement barcode;
};

struct PluginData {
    PlgInfo info;
    QString notes;
    QStringList companies;
    std::vector<Element> elements;
};

// The plug-in over read data; drawn by TicketPluginDraw.cpp.
std::unique_ptr<TicketPlugin> makeTicketPlugin(PluginData data);
// The text of `t` for `args`, cut at `maxChars` characters (a stop name may be long, and a
// template may repeat it).
QString expandTemplate(const Template& t, const TicketArgs& args, const QStringList& companies,
                       qsizetype maxChars);
// The date of a ticket's date text ("12-20-2026" or "2026/12/20"); invalid for other text.
QDate ticketDate(const QString& text);
// `date` in `format`: Qt's date pattern letters (yyyy, M, MM, d, dd, ddd for the weekday in
// Japanese), or "era" for the Japanese era (令和8年12月20日, 令和元年 for its first year).
QString formatTicketDate(QDate date, const QString& format);

} // namespace ticket
