#pragma once
// The console as the fare panel sees it during a press: what the panel tells it to switch on
// or off, and the few states of the console it reads. The console (frmCtl) is the one
// implementation; the fare panel's tests hand in their own.

#include <QSize>
#include <QString>

class QImage;
class QWidget;

// Route and section as keyed on one of the console's entry panels.
struct KeyedEntry {
    QString route;
    QString section;
};

class ConsoleSwitches {
public:
    // Check2: the late-night tariff is on.
    virtual bool lateNight() const = 0;
    // Reset has read the route's announcement file (`read`) or failed to.
    virtual void setTapeLoaded(bool read) = 0;
    // Data back, data forward and the display clear, which Reset enables.
    virtual void setSteppingEnabled(bool on) = 0;
    // The display clear: while `cleared` the console is locked; afterwards it is unlocked, the
    // announcement group only when `tapeUsable`.
    virtual void setDisplayCleared(bool cleared, bool tapeUsable) = 0;
    // The ticket preview: the picture's size, the company chosen (-1 none), the drawing.
    virtual QSize ticketPictureSize() const = 0;
    virtual int companyIndex() const = 0;
    virtual void setTicketPicture(const QImage& picture) = 0;
    // The window that owns the panel's message boxes.
    virtual QWidget* messageOwner() = 0;

protected:
    ~ConsoleSwitches() = default;
};
