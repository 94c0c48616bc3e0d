// The console's menu chooses the interface's language for the next start: the windows are
// built in one language, and Qt's texts (standard buttons, dialogs) are set with it at start.

#include "console/frmCtl.h"

#include "settings/SettingsTable.h"

#include <QActionGroup>
#include <QLocale>
#include <QMenu>

namespace {

// Each language by its own name, as a language menu shows it to one who cannot read the other.
// Never translated. Qt would call English "American English".
QString ownName(const char* code) {
    const QLatin1String c(code);
    if (c == QLatin1String("ja"))
        return QStringLiteral("日本語");
    if (c == QLatin1String("en"))
        return QStringLiteral("English");
    const QString name = QLocale(c).nativeLanguageName();
    return name.isEmpty() ? QString(c) : name;
}

} // namespace

void frmCtl::connectLanguage() {
    if (!m_actions.chooseLanguage || !m_actions.chosenLanguage)
        return;
    // Both languages in the caption, so that the menu is found in either.
    QMenu* menu = contextMenu()->addMenu(tr("言語 / Language"));
    menu->setObjectName(QStringLiteral("MnuLanguage"));
    auto* group = new QActionGroup(menu);
    const auto names = settingstable::languageNames();
    // The language shown now, where none is chosen yet.
    const QLatin1String running(QLocale().language() == QLocale::Japanese ? "ja" : "en");
    for (size_t i = 0; i < names.size(); ++i) {
        QAction* choice = menu->addAction(ownName(names[i]));
        choice->setCheckable(true);
        choice->setData(int(i));
        group->addAction(choice);
        const std::optional<int> chosen = m_actions.chosenLanguage();
        choice->setChecked(chosen ? *chosen == int(i) : running == QLatin1String(names[i]));
    }
    connect(group, &QActionGroup::triggered, this, [this](QAction* choice) {
        const int language = choice->data().toInt();
        if (m_actions.chosenLanguage() == language)
            return;
        m_actions.chooseLanguage(language);
        m_messages.tell({tr("言語 / Language"), tr("表示言語は次の起動から変わります。"),
                         UserMessage::Icon::Information},
                        this);
    });
}
