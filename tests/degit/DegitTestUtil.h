#pragma once
// Helpers of the digit cell tests: reading the rendered face and answering the cell settings
// dialog from code.

#include "reslib/OleColor.h"

#include <QImage>
#include <QSet>
#include <functional>
#include <vector>

class QDialog;

namespace degittest {

inline QRgb rgbOf(OleColor c) {
    return toQColor(c).rgb();
}

// For each of the `keta` digit positions: whether a pixel of colour `rgb` lies in its columns.
std::vector<bool> positionsWith(const QImage& face, int keta, QRgb rgb);

// Every colour of the face.
QSet<QRgb> colours(const QImage& face);

// Once the cell settings dialog ("dlg100") is shown, calls `fill` on it, then presses OK
// (`accept`) or キャンセル. Fails the test, and closes any other modal window, when no such
// dialog shows within two seconds.
void answerDigitDialog(std::function<void(QDialog&)> fill, bool accept);

// Whether answerDigitDialog found its dialog since the last call.
bool digitDialogAnswered();

} // namespace degittest
