// fareboard: the board window starts the program; everything else hangs off its
// start-up.
#include "board/Form1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fareboard"));
    Form1 board;
    board.startUp();
    return app.exec();
}
