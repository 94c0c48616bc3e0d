// The ticket preview page: choosing, typing and clearing the ticket plug-in, listing what it
// can print, its notes, and the console's company list and picture size it sets. A typed path
// goes through the same steps as a chosen one, so the page, the console and the preview always
// show one plug-in.

#include "console/frmCtl.h"
#include "options/frmOption.h"
#include "reslib/Dialogs.h"
#include "reslib/Messages.h"
#include "ticket/mdlSeiriken.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QString can(qint32 flag) {
    return flag == 1 ? frmOption::tr("---> 可能") : frmOption::tr("---> 不可");
}

} // namespace

QStringList frmOption::pluginProperties(const ticket::PlgInfo& info) {
    QStringList lines{
        tr("日付の印字 ") + can(info.CanDate),        tr("時刻の印字 ") + can(info.CanTime),
        tr("系統番号の印字 ") + can(info.CanRoute),   tr("停名の印字 ") + can(info.CanStopName),
        tr("バーコード印字 ") + can(info.CanBarcode),
    };
    if (info.CanBarcode == 1) {
        lines << tr("バーコード本数 ---> %1").arg(info.BarcodeCount)
              << tr("バーコード系統方式 ") +
                     (info.BarcodeMode == 1 ? tr("---> 連番式") : tr("---> 系統番号＋往復フラグ"))
              << tr("設定可能な系統範囲 ---> 1 ～ %1").arg(info.RouteMax)
              << tr("停留所認識範囲 ---> %1 ～ %2").arg(info.StopFrom).arg(info.StopTo);
    }
    lines << tr("社名切り替え:") + (info.CompanyCount >= 1 ? tr("---> 可能") : tr("---> 不可"));
    return lines;
}

// Returns 0 for an empty path or a file LM4_GetPlgInfo rejects, with the list, the notes and the
// console untouched, and 2 on success. Callers rely only on zero or nonzero. SetOptionInfo passes
// false for toConsole to refresh just the window.
qint32 frmOption::SetPlgin(const QString& path, bool toConsole) {
    if (path.isEmpty())
        return 0;
    ticket::PlgInfo info;
    if (LM4_GetPlgInfo(path, info) == 0)
        return 0;
    LM4_SetPlgComment(path, txtPlginComment);
    List1->clear();
    List1->addItems(pluginProperties(info));
    if (m_console && toConsole)
        m_console->takePlugin(path, info);
    return 2;
}

void frmOption::Command1_Click() {
    const QString path = Lm3FileDlg(
        this, 0, reslib::makeFileFilter({tr("整理券プラグイン(*.4SP)"), QStringLiteral("*.4SP")}),
        QString(), tr("プラグインの選択"));
    if (path.isEmpty())
        return;
    (void)takeChosenPlugin(path);
}

bool frmOption::takeChosenPlugin(const QString& path) {
    if (m_console)
        m_console->clearCompanies();
    if (SetPlgin(path) != 0) {
        m_takenPlugin = path;
        txtSeiriPlgDir->setText(path);
        return true;
    }
    m_messages.tell({tr("プラグインロードエラー"),
                     tr("指定したファイルはプラグインでないか、内容が不正です"),
                     UserMessage::Icon::Critical},
                    this);
    return false;
}

bool frmOption::takeTypedPlugin() {
    const QString typed = txtSeiriPlgDir->text();
    if (typed == m_takenPlugin)
        return true;
    if (typed.isEmpty()) {
        Command11_Click();
        return true;
    }
    // The box holds the previous path while the plug-in loads, as after the chooser's dialog,
    // and keeps it when the typed one is refused; so the field, left for the message box, is
    // not taken again.
    txtSeiriPlgDir->setText(m_takenPlugin);
    return takeChosenPlugin(typed);
}

void frmOption::Command11_Click() {
    m_takenPlugin.clear();
    txtSeiriPlgDir->clear();
    List1->clear();
    txtPlginComment->clear();
}
