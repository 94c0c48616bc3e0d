#pragma once
// ticket/: the ticket preview beside the console, drawn by the chosen ticket plug-in. DispData
// asks it for the ticket of every stop it shows and puts the picture on the console. The
// program's owner (app/Program.h) installs one; tests hand in their own.

#include "faredata/DataIo.h"

#include <QImage>
#include <QSize>
#include <QtGlobal>

class SeirikenPreview {
public:
    virtual ~SeirikenPreview() = default;
    // The preview picture of fare table row n of `route`, `size` pixels, for company
    // `company` (-1 none): white, with the ticket drawn when the preview is in use. A null
    // picture leaves the console's picture as it is.
    virtual QImage DrawPreview(qint16 n, const DataIo::RouteState& route, QSize size,
                               int company) = 0;
};
