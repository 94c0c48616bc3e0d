// The board as the fare panel drives it: the lamp test, the cells, the strip and the display
// clear.

#include "board/Form1.h"

#include "widgets/ChimeiCtl_DX.h"
#include "widgets/K_Degit.h"

#include <QTimer>

namespace {
constexpr int kCells = 50;
}

qint16 Form1::showLampTest(const QString& notice) {
    // The notice without the prefix, the strip's mode kept; then every segment, cell 1 first.
    const qint16 mode = ChimeiCtl->TsugiwaMode();
    showStopName(notice, mode, true, {}, 0);
    for (int i = 1; i <= kCells; ++i)
        Degit[size_t(i)]->ResetDegit(true);
    return mode;
}

void Form1::showCells(const BoardCells& cells) {
    // The clock comes back only on a model that shows one, at its next tick.
    if (cells.resumeClock && !TimeDegit[0]->isHidden())
        Timer1->start();
    if (cells.tsugiwaMode)
        ChimeiCtl->setTsugiwaMode(*cells.tsugiwaMode);
    for (size_t i = 0; i < cells.value.size(); ++i)
        if (cells.value[i].isValid() && Degit[i])
            Degit[i]->setValue(cells.value[i]);
}

void Form1::showStopName(const QString& name, qint16 mode, bool plain, const QString& english,
                         int alternateMs) {
    ChimeiCtl->setTsugiwaMode(plain ? qint16(0) : mode);
    ChimeiCtl->setAlternateMs(alternateMs);
    ChimeiCtl->SetChimei(name, english);
    if (plain)
        ChimeiCtl->setTsugiwaMode(mode);
}

void Form1::blankBoard() {
    ChimeiCtl->SetChimei(QString());
    for (int i = 1; i <= kCells; ++i)
        Degit[size_t(i)]->ResetDegit(false);
    Timer1->stop();
    TimeDegit[0]->setValue(QString());
    TimeDegit[1]->setValue(QString());
}
