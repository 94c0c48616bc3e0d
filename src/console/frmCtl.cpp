#include "console/frmCtl.h"

#include "board/Form1.h"
#include "console/VersionText.h"
#include "console/frmCtl_layout.h"
#include "reslib/Fonts.h"
#include "reslib/WindowClose.h"
#include "reslib/WindowRegion.h"
#include "sound/mdlK_Tape.h"
#include "widgets/FormLayout.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <utility>

frmCtl::frmCtl(const ConsolePeers& peers, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sound(peers.sound), m_tape(peers.tape), m_messages(peers.messages), m_board(peers.board),
      m_options(peers.options), m_actions(peers.actions) {
    setObjectName(QStringLiteral("frmCtl"));
    setWindowTitle(tr("集中操作盤"));
    setFixedSize(formlayout::px(consolelayout::kWidthTwips),
                 formlayout::px(consolelayout::kHeightTwips));
    setFont(fonts::specFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    m_quit = [] { QCoreApplication::exit(0); };

    buildControls();
    connectEntry();
    connectLifecycle();
    connectBacklight();
    connectPreview();
    connectStepping();
    connectTape();
    connectKeys();
    connectReplay();
    connectEnglish();
    connectLanguage();
    Form_Load();

    if (m_board) {
        // The board's tool window: the window manager keeps it above the board, and only the
        // board stands in the task bar. The relation is read when the window is first shown.
        m_board->winId();
        create();
        windowHandle()->setTransientParent(m_board->windowHandle());
        // The close boxes of both windows ask the exit question outside Qt's closing of the
        // widget, so that a second close that comes while the question's loops still run
        // cannot take the window (reslib/WindowClose.h).
        const auto ask = [this] {
            if (!m_exiting)
                confirmExit();
        };
        m_consoleCloses = std::make_unique<WindowSystemCloses>(windowHandle(), ask);
        m_boardCloses = std::make_unique<WindowSystemCloses>(m_board->windowHandle(), ask);
    }
    if (QScreen* s = QGuiApplication::primaryScreen())
        connect(s, &QScreen::availableGeometryChanged, this, [this] {
            if (m_keepAtCorner)
                moveToCorner();
        });
}

frmCtl::~frmCtl() = default;

void frmCtl::Form_Load() {
    if (m_board)
        m_board->setWindowTitle(tr("ルミナケーション - 型番:") + programBaseName());
    shapeTenKeys();
    m_tape.CreateSpeech([this] { speechCreated(); });
}

void frmCtl::shapeTenKeys() {
    // Only the inner part of each key shows, with slightly rounded corners.
    for (QPushButton* key : CommandButton1)
        key->setMask(roundRectRegion(2, 2, 28, 25, 2, 2));
}

void frmCtl::setQuitHandler(std::function<void()> quit) {
    m_quit = quit ? std::move(quit) : std::function<void()>([] { QCoreApplication::exit(0); });
}

bool frmCtl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picSeirikenPrev && event->type() == QEvent::MouseButtonPress)
        return previewMousePress(static_cast<QMouseEvent*>(event));
    if (event->type() == QEvent::Wheel &&
        wheelOnDigitList(watched, static_cast<QWheelEvent*>(event)))
        return true;
    if (event->type() == QEvent::KeyPress &&
        keyOnDigitList(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < int(Frame1.size()); ++i) {
            if (watched != Frame1[i])
                continue;
            // Only the panel's own background: a double click on a key, list or label that
            // happens to pass the event on is not a switch.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (!Frame1[i]->childAt(mouse->position().toPoint())) {
                Frame1_DblClick(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
