// Draws the board as the operator sees it on a route and saves the screen area of the window
// to the file named on the command line: route 00013 keyed on the ten-key, at the section
// given (default 3), with the sample data of the folder given. Run it under a real X server:
//   xvfb-run -a -s '-screen 0 1280x1024x24' board_screenshot out.png build/data [section]

#include "app/Program.h"
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "faredata/FarePanel.h"
#include "settings/frmOption.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s out.png DATA [section]\n", argv[0]);
        return 2;
    }
    Program program;
    program.startUp();
    frmOption& options = *program.options();
    options.Text2[0]->setText(QString::fromLocal8Bit(argv[2]));
    options.Text2[1]->setText(QString::fromLocal8Bit(argv[2]));
    frmCtl& console = *program.console();
    console.Label2[0]->setText(QStringLiteral("13"));
    console.Label2[2]->setText(argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("3"));
    program.farePanel()->Reset(1);
    Form1& board = program.board();
    if (!QTest::qWaitForWindowExposed(&board))
        return 1;
    QTest::qWait(300);
    const QRect r = board.geometry();
    return board.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(argv[1]) ? 0 : 1;
}
