// fareboard: the program's owner builds the windows and runs the start-up sequence; from then
// on everything happens in the event loop.
#include "app/Program.h"
#include "reslib/Japanese.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fareboard"));
    installJapanese(app);
    Program program;
    program.startUp();
    return app.exec();
}
