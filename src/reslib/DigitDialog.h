#pragma once
// The resource library's cell settings dialog: how a digit cell shows zero, -1 and blank
// (ZeroMode), how many positions it moves its value to the left (Shift) and to how many digits
// it fills with zeros (FillZero). A modal Qt dialog with named fields, so that tests can find
// it with QApplication::activeModalWidget(), fill it and accept it from code:
//   dialog "dlg100"; option buttons "optZeroMode[0]".."optZeroMode[3]"; spin boxes "spnShift"
//   and "spnFillZero"; buttons "cmdOK" and "cmdCancel".

#include <QtGlobal>

class QWidget;

// Shows the dialog over `owner` for a cell of `keta` digit positions, starting from the values
// behind the three pointers. Returns 1 when confirmed (the pointers then receive the dialog's
// values) and 0 when cancelled (the pointers keep their values). Shift is offered from 0 to
// keta - 1 and the zero fill from 0 to keta. A null pointer is skipped.
qint32 Call_dlg100(QWidget* owner, qint16 keta, qint16* zeroMode, qint16* shift, qint16* fillZero);
