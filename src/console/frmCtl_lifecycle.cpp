// The console's own life: the confirmed exit, the settings and version buttons and the two
// scroll bars that set how the stop-name strip scrolls.

#include "board/Form1.h"
#include "console/HighLeftScrollBar.h"
#include "console/VersionText.h"
#include "console/frmCtl.h"
#include "reslib/Clock.h"
#include "reslib/Dialogs.h"
#include "reslib/Messages.h"
#include "sound/mdlK_Tape.h"
#include "sound/mdlSndAPI.h"
#include "widgets/ChimeiCtl_DX.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSessionManager>

namespace {

void setEnabledIfThere(QWidget* w, bool on) {
    if (w)
        w->setEnabled(on);
}

void setChimeiIfThere(Form1* board, const QString& text) {
    if (board && board->ChimeiCtl)
        board->ChimeiCtl->SetChimei(text);
}

} // namespace

void frmCtl::connectLifecycle() {
    // Speed: 2000 at the left end down to 1 at the right; start wait: 3000 down to 0. The bars
    // start at the strip's own values, so that what they show is what the strip does before
    // either is moved (a bar at 1 over a strip at 5 would scroll five times faster than the
    // same 1 shown after a round trip of a bar). They are wired after that.
    HScroll1[0]->setRange(kSpeedMin, kSpeedMax);
    HScroll1[1]->setRange(kStartWaitMin, kStartWaitMax);
    const bool strip = m_board && m_board->ChimeiCtl;
    HScroll1[0]->setValue(strip ? m_board->ChimeiCtl->Speed() : chimei::kSpeedDefault);
    HScroll1[1]->setValue(strip ? m_board->ChimeiCtl->ScrollStartWait()
                                : chimei::kScrollStartWaitDefault);
    for (int i = 0; i < int(HScroll1.size()); ++i)
        Label1[i]->setText(QString::number(HScroll1[i]->value()));
    for (int i = 0; i < int(HScroll1.size()); ++i) {
        QScrollBar* bar = HScroll1[i];
        setHighValueAtLeft(bar);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        connect(bar, &QScrollBar::valueChanged, this, [this, i] { HScroll1_Change(i); });
    }

    connect(Command4, &QPushButton::clicked, this, &frmCtl::Command4_Click);
    connect(Command8, &QPushButton::clicked, this, &frmCtl::Command8_Click);

    // A session that ends asks the same question as the close box.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (m_exiting)
            return;
        if (!manager.allowsInteraction()) {
            // No question can be asked: end as a Yes would, so nothing of the run is lost.
            runExitSequence();
            return;
        }
        const bool ending = confirmExit();
        manager.release();
        if (!ending)
            manager.cancel();
    });
}

void frmCtl::closeEvent(QCloseEvent* event) {
    if (m_exiting) {
        event->accept();
        return;
    }
    // Whatever asked for the close, the question decides; the window itself stays until the
    // program ends.
    event->ignore();
    confirmExit();
}

bool frmCtl::confirmExit() {
    if (m_asking) {
        // The box blocks closes while it is up, so this one came after its answer, while a
        // wait begun during the question still runs: it is asked once that answer is back.
        m_askAgain = true;
        return false;
    }
    m_asking = true;
    bool yes = false;
    do {
        m_askAgain = false;
        yes = m_messages.ask(
            {tr("ルミナの終了確認"), tr("ルミナを終了しますか？"), UserMessage::Icon::Question},
            this);
    } while (!yes && m_askAgain);
    m_asking = false;
    if (!yes)
        return false;
    runExitSequence();
    return true;
}

void frmCtl::runExitSequence() {
    m_exiting = true;
    setChimeiIfThere(m_board, QString());
    m_sound.CloseAllSnd();
    m_tape.ReleaseSpeech();
    if (m_actions.saveOnExit)
        m_actions.saveOnExit();
    m_quit();
}

void frmCtl::Command4_Click() {
    setEnabledIfThere(m_board, false);
    setEnabled(false);
    // The options window lives, hidden between uses, for the whole run.
    if (m_actions.showOptionsWindow)
        m_actions.showOptionsWindow();
    setEnabledIfThere(m_board, true);
    setEnabled(true);
    // The strip starts again with the settings just made, also when no route is set.
    setChimeiIfThere(m_board, QString());
    setChimeiIfThere(m_board, m_actions.currentStopName ? m_actions.currentStopName() : QString());
}

void frmCtl::Command8_Click() {
    const QString text = versionText(programBaseName(), QStringLiteral(FAREBOARD_VERSION),
                                     appClock().now().date().year());
    setEnabledIfThere(m_board, false);
    Call_dlg110(this, 1, text);
    setEnabledIfThere(m_board, true);
}

void frmCtl::HScroll1_Change(int i) {
    if (i < 0 || i >= int(HScroll1.size()))
        return;
    Label1[i]->setText(QString::number(HScroll1[i]->value()));
    // Both values every time, whichever bar moved.
    if (m_board && m_board->ChimeiCtl) {
        m_board->ChimeiCtl->setSpeed(qint16(HScroll1[0]->value()));
        m_board->ChimeiCtl->setScrollStartWait(qint32(HScroll1[1]->value()));
    }
}
