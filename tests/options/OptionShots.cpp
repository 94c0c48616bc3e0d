// Saves a picture of every page of the options window: options-<page>.png in the folder given
// as the first argument (the current folder by default). Run under a real display (Xvfb).

#include "settings/frmOption.h"
#include "widgets/FormControls.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    frmOption window;
    window.move(0, 0);
    window.show();
    int page = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (page > 0)
            window.grab().save(
                QDir(outDir).filePath(QStringLiteral("options-%1.png").arg(page - 1)));
        if (page == int(window.Option1.size())) {
            app.quit();
            return;
        }
        window.Option1[size_t(page)]->click();
        ++page;
    });
    timer.start(300);
    return app.exec();
}
