// Draws the console as the operator sees it, once with the list panel and once with the
// ten-key panel in front (route 12, section 3 keyed), and saves the screen area of the window
// to the two files named on the command line. Run it under a real X server (Xvfb), where the
// key regions take effect:
//   xvfb-run -a -s '-screen 0 1280x1024x24' console_screenshot list.png tenkey.png

#include "app/Program.h"
#include "console/frmCtl.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s list.png tenkey.png\n", argv[0]);
        return 2;
    }
    Program program;
    program.buildWindows();
    frmCtl& console = *program.console();
    console.move(20, 20);
    console.show();
    if (!QTest::qWaitForWindowExposed(&console))
        return 1;
    auto grab = [&](const char* file) {
        QTest::qWait(200);
        const QRect r = console.geometry();
        return console.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(file);
    };
    if (!grab(argv[1]))
        return 1;
    console.Frame1_DblClick(0);
    for (int key : {10, 1, 2, 11, 3})
        console.CommandButton1_Click(key);
    return grab(argv[2]) ? 0 : 1;
}
