#pragma once
// Small plug-ins and helpers shared by the ticket tests.

#include "ticket/TicketPlugin.h"

#include <QByteArray>
#include <QImage>

namespace ticketfixtures {

// A plug-in that uses every key once, with two note lines and three companies.
inline const QByteArray kFullExample = R"(# A ticket of a route with three operators.
fareboard-ticket 1
PreviewWidth 240
PreviewHeight 320
CanDate 1
CanTime 1
CanRoute 1
CanStopName 1
CanBarcode 1
BarcodeCount 2
RouteMax 999
BarcodeMode 1
StopFrom 3
StopTo 41
CompanyCount 3
Note Prints the date, the time and a barcode.
Note   Second line of the notes.
Company 北山交通
Company "Minami Bus"
Company 西浜観光
text 10 10 220 40 IPAGothic 32 bold centre 整理券 {ticket:3}
text 10 60 220 24 "IPA Mincho" 18 normal left {stop} ({index})
line 10 100 230 100 2
box 5 5 235 315 1
barcode code128 20 200 200 60 {route:3}{ticket:4}
)";

inline ticket::PlgInfo fullExampleInfo() {
    ticket::PlgInfo i;
    i.PreviewWidth = 240;
    i.PreviewHeight = 320;
    i.CanDate = i.CanTime = i.CanRoute = i.CanStopName = i.CanBarcode = 1;
    i.BarcodeCount = 2;
    i.RouteMax = 999;
    i.BarcodeMode = 1;
    i.StopFrom = 3;
    i.StopTo = 41;
    i.CompanyCount = 3;
    return i;
}

// A plug-in of the given size with `body` (element lines) after its record.
inline QByteArray plugin(const QByteArray& body, int width = 200, int height = 150) {
    return "fareboard-ticket 1\nPreviewWidth " + QByteArray::number(width) + "\nPreviewHeight " +
           QByteArray::number(height) + "\n" + body;
}

// The plug-in's ticket for `args`, on a white picture of its size.
inline QImage drawTicket(const ticket::TicketPlugin& p, const ticket::TicketArgs& args) {
    QImage picture(p.info().PreviewWidth, p.info().PreviewHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    p.draw(picture, args);
    return picture;
}

// The smallest rectangle holding every pixel that is not white; empty for a blank picture.
inline QRect inkBounds(const QImage& image) {
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

} // namespace ticketfixtures
