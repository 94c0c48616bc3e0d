#pragma once
// The console's ticket preview: at every stop the board shows, the ticket the bus would issue
// there, drawn by the plug-in the options name.

#include "ticket/SeirikenPreview.h"

class OptionsModel;

class ConsoleTicketPreview : public SeirikenPreview {
public:
    explicit ConsoleTicketPreview(const OptionsModel& options) : m_options(options) {}
    // The ticket date by the date mode, the picture cleared to white, then, when the preview is
    // in use, the ticket of fare table row n drawn by the plug-in.
    QImage DrawPreview(qint16 n, const DataIo::RouteState& route, QSize size, int company) override;

private:
    const OptionsModel& m_options;
};
