// The floor of the start-up benchmark: an empty frameless 624 x 341 Qt window, the least any
// Qt Widgets program pays to show a window of the board's size. Like the program with
// --exit-after-start, it writes "first-paint <ns>" (CLOCK_MONOTONIC) after its first paint;
// then it ends.
#include "app/FirstPaintLine.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class EmptyWindow : public QWidget {
public:
    EmptyWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setFixedSize(624, 341);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(60, 61, 64));
        if (m_painted)
            return;
        m_painted = true;
        QTimer::singleShot(0, this, [] {
            printFirstPaintTime();
            QCoreApplication::quit();
        });
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    EmptyWindow w;
    w.move(0, 0);
    w.show();
    return app.exec();
}
