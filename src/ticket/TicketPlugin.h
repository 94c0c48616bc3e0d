#pragma once
// Ticket plug-ins ("*.4SP"): a data file, never code, that says what a ticket machine can print
// and how its ticket looks; read and drawn here, in the core (no widgets). The format is our
// own and documented in docs/ticket-plugins.md. The options window chooses a plug-in and the
// console's preview draws the ticket of every stop with it (the LM4_ functions below).

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace ticket {

// What a plug-in may ask for, bounded so that the largest ticket the reader accepts draws in
// well under 50 ms (bench/ticket measures it); docs/ticket-plugins.md gives the same figures.
inline constexpr int kMaxPictureSide = 1000; // picture, coordinates, box sides in pixels
inline constexpr int kMaxElements = 200;
inline constexpr int kMaxBarcodes = 8;
inline constexpr int kMaxTextPixels = 400; // a text's pixel size
inline constexpr int kMaxFieldsPerTemplate = 16;
inline constexpr int kMaxCoverage = 4;      // the elements cover at most 4 pictures' area
inline constexpr int kMaxTextChars = 100;   // a text is drawn up to this many characters
inline constexpr int kMaxTicketChars = 500; // and a ticket's texts up to this many in all
inline constexpr int kMaxBarcodeChars = 80; // a longer barcode value draws no barcode

// The console's ticket picture before a plug-in sizes it, in pixels (its layout size): the
// preview area. A larger ticket is shown scaled down to fit it.
inline constexpr int kPreviewAreaWidth = 220;
inline constexpr int kPreviewAreaHeight = 93;

// What a plug-in says about itself: 14 fields, field 0 unused.
struct PlgInfo {
    qint32 Unused = 0;
    qint32 PreviewWidth = 0; // the ticket picture in pixels
    qint32 PreviewHeight = 0;
    qint32 CanDate = 0;     // 1: prints the date
    qint32 CanTime = 0;     // 1: prints the time
    qint32 CanRoute = 0;    // 1: prints the route number
    qint32 CanStopName = 0; // 1: prints the stop name
    qint32 CanBarcode = 0;  // 1: prints a barcode
    qint32 BarcodeCount = 0;
    qint32 RouteMax = 0;    // highest route number accepted (the lowest is 1)
    qint32 BarcodeMode = 0; // 1: a running number; otherwise route number and direction
    qint32 StopFrom = 0;
    qint32 StopTo = 0;
    qint32 CompanyCount = 0; // 1 or more: one of several company names, chosen on the console
    bool operator==(const PlgInfo&) const = default;
};

// What a ticket is drawn for.
struct TicketArgs {
    QString stopName;
    QString date;     // as the date mode gives it ("01-12-2008" or "2008/01/12")
    QString time;     // "08:05:09"
    qint32 route = 0; // the route number as a number
    qint16 ticketNo = 0;
    qint16 stopIndex = 0; // the stop's position in the route, from 1
    qint32 company = -1;  // the console's company list position, -1 none
};

// A plug-in as read: its record, notes, companies and drawing.
class TicketPlugin {
public:
    virtual ~TicketPlugin() = default;
    virtual const PlgInfo& info() const = 0;
    virtual QString notes() const = 0;
    virtual QStringList companies() const = 0;
    // Draws the ticket for `args` onto `picture` (already cleared to white).
    virtual void draw(QImage& picture, const TicketArgs& args) const = 0;
    // What a plug-in author should know though the plug-in reads: a picture larger than the
    // preview area, a text or a barcode whose box is too small for its longest value. One
    // line each, "line N: ..." where a line is to blame. Needs the fonts (a GUI application).
    virtual QStringList warnings() const = 0;
};

// Reads the plug-in in `bytes`. nullptr when it is not a valid plug-in; `problems` then says
// why, one line each, naming the line of the file (for plug-in authors).
std::unique_ptr<TicketPlugin> readTicketPlugin(QByteArrayView bytes, QStringList* problems);
// The same for the file at `path`: only an ordinary file of at most 1 MiB is read.
std::unique_ptr<TicketPlugin> loadTicketPlugin(const QString& path, QStringList* problems);

// The ticket picture as the console's preview area shows it: the picture itself when it fits,
// otherwise scaled down whole, keeping its proportions, without smoothing.
QSize previewSize(QSize picture);
QImage previewPicture(const QImage& picture);

} // namespace ticket
