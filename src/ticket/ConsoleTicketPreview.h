#pragma once
// The console's ticket preview: at every stop the board shows, the ticket the bus would issue
// there, drawn by the plug-in the options window names onto the console's picture.

#include "ticket/SeirikenPreview.h"

#include <QPointer>

class FarePanel;
class frmCtl;
class frmOption;

class ConsoleTicketPreview : public SeirikenPreview {
public:
    // The windows it reads and draws on; until attached it draws nothing.
    void attach(frmOption& options, FarePanel& panel, frmCtl& console);
    // The ticket date by the date mode, the picture cleared to white, then, when the preview is
    // in use, the ticket of fare table row n drawn by the plug-in.
    void DrawPreview(qint16 n) override;

private:
    QPointer<frmOption> m_options;
    FarePanel* m_panel = nullptr;
    QPointer<frmCtl> m_console;
};
