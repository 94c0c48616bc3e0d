#pragma once
// The board as the fare panel drives it: the fare cells, the stop-name strip, the lamp test
// and the blank board of the display clear. The board window (Form1) is the one
// implementation; the fare panel reaches the board through this alone.

#include <QString>
#include <QVariant>
#include <QtGlobal>

class FareDisplay {
public:
    // Writes `value` (a 16-bit number, or a text) into fare cell `cell` (0..50).
    virtual void showCell(int cell, const QVariant& value) = 0;
    // The lamp test: every segment of every fare cell lit; afterwards every cell shows 0.
    virtual void lightAllCells() = 0;
    virtual void zeroAllCells() = 0;
    // The stop-name strip's prefix mode as it stands, and as it is to be.
    virtual qint16 tsugiwaMode() const = 0;
    virtual void setTsugiwaMode(qint16 mode) = 0;
    // Names `name` on the strip with prefix mode `mode`; `plain` names it without the prefix
    // and leaves the strip on `mode` afterwards.
    virtual void showStopName(const QString& name, qint16 mode, bool plain) = 0;
    // The display clear: the strip, the cells and the clock blank; afterwards the clock runs
    // again on a model that shows one.
    virtual void blankBoard() = 0;
    virtual void resumeClock() = 0;

protected:
    ~FareDisplay() = default;
};
