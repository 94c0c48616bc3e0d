// The English names on the console's context menu: 日本語のみ or 日本語と英語を交互に, and how
// long each name stands on the strip before the other language takes its place.

#include "console/frmCtl.h"

#include "settings/OptionsModel.h"

#include <QActionGroup>
#include <QMenu>

namespace {

constexpr int kSecondsChoices[] = {2, 3, 4, 5, 6, 8, 10, 15};

} // namespace

void frmCtl::connectEnglish() {
    if (!m_actions.englishChosen || !m_options)
        return;
    QMenu* menu = contextMenu()->addMenu(tr("英語表示"));
    menu->setObjectName(QStringLiteral("mnuEnglish"));
    auto* shown = new QActionGroup(menu);
    QAction* japanese = menu->addAction(tr("日本語のみ"));
    QAction* alternate = menu->addAction(tr("日本語と英語を交互に"));
    japanese->setObjectName(QStringLiteral("mnuEnglishOff"));
    alternate->setObjectName(QStringLiteral("mnuEnglishAlternate"));
    for (QAction* a : {japanese, alternate}) {
        a->setCheckable(true);
        shown->addAction(a);
    }
    connect(japanese, &QAction::triggered, this, [this] { m_actions.englishChosen(false); });
    connect(alternate, &QAction::triggered, this, [this] { m_actions.englishChosen(true); });

    menu->addSeparator();
    QMenu* time = menu->addMenu(tr("切り替え時間"));
    time->setObjectName(QStringLiteral("mnuEnglishTime"));
    auto* seconds = new QActionGroup(time);
    for (int s : kSecondsChoices) {
        QAction* a = time->addAction(tr("%1 秒").arg(s));
        a->setObjectName(QStringLiteral("mnuEnglishTime%1").arg(s));
        a->setCheckable(true);
        a->setData(s);
        seconds->addAction(a);
        connect(a, &QAction::triggered, this, [this, s] {
            if (m_actions.englishSecondsChosen)
                m_actions.englishSecondsChosen(s);
        });
    }
    // The marks follow the options each time the menu opens (--english, a settings file
    // loaded meanwhile).
    connect(menu, &QMenu::aboutToShow, this, [this, japanese, alternate, time] {
        const bool on = m_options->englishShown();
        alternate->setChecked(on);
        japanese->setChecked(!on);
        for (QAction* a : time->actions())
            a->setChecked(a->data().toInt() == m_options->englishSeconds());
    });
}
