// Saves a picture of every page of the options window, options-<page>.png, in the folder given
// as the first argument (the current folder by default), and two more of the pages whose
// frames show only when chosen: options-1b.png (pictures set individually) and options-5b.png
// (ticket preview in use). Run under a real display (Xvfb).

#include "options/frmOption.h"
#include "reslib/Messages.h"
#include "widgets/FormControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    OptionsModel model;
    DesktopMessages messages;
    frmOption window(model, messages);
    window.move(0, 0);
    window.show();

    struct Shot {
        QString name;
        std::function<void()> prepare;
    };
    std::vector<Shot> shots;
    for (size_t page = 0; page < window.Option1.size(); ++page)
        shots.push_back({QStringLiteral("options-%1.png").arg(page),
                         [&window, page] { window.Option1[page]->click(); }});
    shots.push_back({QStringLiteral("options-1b.png"), [&window] {
                         window.Option1[1]->click();
                         window.Option3[1]->click();
                     }});
    shots.push_back({QStringLiteral("options-5b.png"), [&window] {
                         window.Option1[5]->click();
                         window.chkUseSeiriPrev->click();
                     }});

    size_t next = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (next > 0)
            window.grab().save(QDir(outDir).filePath(shots[next - 1].name));
        if (next == shots.size()) {
            app.quit();
            return;
        }
        shots[next].prepare();
        ++next;
    });
    timer.start(300);
    return app.exec();
}
