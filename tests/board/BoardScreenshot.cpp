// Draws the board as the operator sees it on a route and saves the screen area of the window
// to the file named on the command line: route 00013 keyed on the ten-key, at the section
// given (default 3), with the sample data of the folder given, and the stop name in the font
// list's entry given (default: the options as they start). With "english" after them, the
// stop's English name (13en.csv beside 13.hy3) alternates with 次は drawn on the strip, and a
// second picture, out-en.png, shows the English phase. Run it under a real X server:
//   xvfb-run -a -s '-screen 0 1280x1024x24' board_screenshot out.png build/data [section] [font]
//       [english]

#include "app/Program.h"
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "options/frmOption.h"
#include "ride/FarePanel.h"
#include "widgets/ChimeiCtl_DX.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s out.png DATA [section] [font]\n", argv[0]);
        return 2;
    }
    Program program;
    program.startUp();
    if (!QTest::qWaitFor([&] { return program.started(); }))
        return 1;
    frmOption& options = *program.options();
    options.Text2[0]->setText(QString::fromLocal8Bit(argv[2]));
    options.Text2[1]->setText(QString::fromLocal8Bit(argv[2]));
    const bool english = argc > 5 && QString::fromLocal8Bit(argv[5]) == QStringLiteral("english");
    if (english) {
        program.optionsModel().setEnglishForRun(true);
        options.Combo6->setCurrentIndex(2);
        options.SetProp();
    }
    if (argc > 4) {
        // The name and the prefix in the same family (the prefix list has one entry fewer
        // before its dot fonts).
        const int font = QString::fromLocal8Bit(argv[4]).toInt();
        options.Combo3->setCurrentIndex(font);
        options.Combo5->setCurrentIndex(font >= 5 ? font - 1 : 0);
        options.SetProp();
    }
    frmCtl& console = *program.console();
    console.Label2[0]->setText(QStringLiteral("13"));
    console.Label2[2]->setText(argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("3"));
    program.farePanel()->Reset(console.entry(1), console.rideInputs());
    Form1& board = program.board();
    if (!QTest::qWaitForWindowExposed(&board))
        return 1;
    QTest::qWait(300);
    const QRect r = board.geometry();
    auto shot = [&](const QString& file) {
        return board.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(file);
    };
    if (!shot(QString::fromLocal8Bit(argv[1])))
        return 1;
    if (!english)
        return 0;
    ChimeiCtl_DX& strip = *board.ChimeiCtl;
    // A name that scrolls is taken once it has come in whole to the prefix's place.
    strip.setSpeed(100);
    if (!QTest::qWaitFor([&] { return strip.showingEnglish(); }, 60000) ||
        !QTest::qWaitFor([&] { return !strip.isScrolling() || strip.stripOffset() <= 0; }, 60000))
        return 1;
    QString second = QString::fromLocal8Bit(argv[1]);
    second.insert(second.endsWith(QStringLiteral(".png")) ? second.size() - 4 : second.size(),
                  QStringLiteral("-en"));
    return shot(second) ? 0 : 1;
}
