// The board as the fare panel drives it: cells, strip, lamp test and the display clear.

#include "board/Form1.h"

#include "widgets/ChimeiCtl_DX.h"
#include "widgets/K_Degit.h"

#include <QTimer>

namespace {
constexpr int kCells = 50;
}

void Form1::showCell(int cell, const QVariant& value) {
    if (cell >= 0 && cell < int(Degit.size()) && Degit[size_t(cell)])
        Degit[size_t(cell)]->setValue(value);
}

void Form1::lightAllCells() {
    for (int i = 1; i <= kCells; ++i)
        Degit[size_t(i)]->ResetDegit(true);
}

void Form1::zeroAllCells() {
    for (int i = 1; i <= kCells; ++i)
        Degit[size_t(i)]->setValue(QVariant::fromValue(qint16(0)));
}

qint16 Form1::tsugiwaMode() const {
    return ChimeiCtl->TsugiwaMode();
}

void Form1::setTsugiwaMode(qint16 mode) {
    ChimeiCtl->setTsugiwaMode(mode);
}

void Form1::showStopName(const QString& name, qint16 mode, bool plain) {
    ChimeiCtl->setTsugiwaMode(plain ? qint16(0) : mode);
    ChimeiCtl->SetChimei(name);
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

void Form1::resumeClock() {
    // The clock comes back only on a model that shows one, at its next tick.
    if (!TimeDegit[0]->isHidden())
        Timer1->start();
}
