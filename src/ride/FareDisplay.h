#pragma once
// The board as the fare panel drives it: the lamp test, the cells of one stop, the stop name,
// and the blank board of the display clear. The board window (board/Form1.h, its
// Form1_display.cpp) is the one implementation in the program; the ride's tests hand in a fake
// (tests/support/FakeBoard.h). A press writes the board in as few calls as its waits allow:
// the lamp test before Reset's wait, the cells after it, the name after the pending events of
// DispData.

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <optional>

// What one press writes into the cells, and the strip's prefix mode before them.
struct BoardCells {
    // Cell i (0..50) gets value[i] (a 16-bit number, or a text) unless it is invalid: such a
    // cell keeps what it shows. Written in ascending order.
    std::array<QVariant, 51> value;
    // Set: the strip's prefix mode is set to it first.
    std::optional<qint16> tsugiwaMode;
    // The clock starts again first (the display clear released), on a model that shows one.
    bool resumeClock = false;
};

class FareDisplay {
public:
    // The lamp test: the strip names `notice` without the prefix and keeps its prefix mode,
    // then every segment of fare cells 1..50 lights. Returns that prefix mode.
    virtual qint16 showLampTest(const QString& notice) = 0;
    virtual void showCells(const BoardCells& cells) = 0;
    // Names `name` on the strip with prefix mode `mode`; `plain` names it without the prefix
    // and leaves the strip on `mode` afterwards. A non-empty `english` is shown in turn with
    // it, behind "Next" where `name` stands behind 次は, each for `alternateMs` or one pass of
    // its scroll.
    virtual void showStopName(const QString& name, qint16 mode, bool plain, const QString& english,
                              int alternateMs) = 0;
    // The display clear: the strip, the cells and the clock blank.
    virtual void blankBoard() = 0;

protected:
    ~FareDisplay() = default;
};
