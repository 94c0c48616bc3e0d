/*
 * Scans a rendered face pixel by pixel for colours, and answers a modal dialog from a polling
 * timer. A test arms answerDigitDialog before the call that opens the dialog, because that call
 * returns only once the dialog is closed; the timer fires in the meantime. g_answered carries the
 * outcome to digitDialogAnswered, which is read afterwards.
 */
#include "DegitTestUtil.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace degittest {

namespace {
bool g_answered = false;
} // namespace

std::vector<bool> positionsWith(const QImage& face, int keta, QRgb rgb) {
    std::vector<bool> lit(size_t(keta), false);
    const int width = face.width() / keta;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            // Integer division can leave spare columns at the right: a 55 pixel face with keta 4
            // gives width 13, and x 54 / 13 = 4 is clamped to the last index, 3.
            if (face.pixel(x, y) == rgb)
                lit[size_t(std::min(x / width, keta - 1))] = true;
        }
    }
    return lit;
}

QSet<QRgb> colours(const QImage& face) {
    QSet<QRgb> set;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x)
            set.insert(face.pixel(x, y));
    }
    return set;
}

void answerDigitDialog(std::function<void(QDialog&)> fill, bool accept) {
    g_answered = false;
    auto* timer = new QTimer;
    // Shared, because the count must outlast this function and the lambda, not being mutable,
    // could not change a plain copy.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, fill, accept] {
        QDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("dlg100") && w->isVisible())
                dialog = qobject_cast<QDialog*>(w);
        }
        if (!dialog) {
            if (++*tries < 400)
                return;
            ADD_FAILURE() << "the cell settings dialog did not show";
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            timer->deleteLater();
            timer->stop();
            return;
        }
        // Stopped before fill and the click, so that no further tick can answer the dialog a
        // second time.
        timer->stop();
        timer->deleteLater();
        g_answered = true;
        fill(*dialog);
        auto* button = dialog->findChild<QPushButton*>(accept ? "cmdOK" : "cmdCancel");
        if (button)
            button->click();
        else {
            ADD_FAILURE() << "no " << (accept ? "cmdOK" : "cmdCancel") << " button";
            dialog->reject();
        }
    });
    timer->start(5);
}

bool digitDialogAnswered() {
    return g_answered;
}

} // namespace degittest
