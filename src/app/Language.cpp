/*
 * Picks the interface language and loads its texts. choose prefers the command line, then the
 * choice that remembered reads from the companion file, and takes either without checking that a
 * translation exists; last comes forLocale, which matches the system's languages with the codes
 * translatedIn finds in the file names. install loads the file and returns the code really shown,
 * which may differ from the one asked for.
 */
#include "app/Language.h"

#include "reslib/Japanese.h"
#include "reslib/ProgramData.h"
#include "settings/CompanionFile.h"
#include "settings/SettingsTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcLanguage, "fareboard.language")

namespace language {

namespace {

const QString kPrefix = QStringLiteral("fareboard_");

// "de-DE" -> "de", "C" -> "c".
QString codeOf(const QString& uiLanguage) {
    // Only the part before the first hyphen or underscore is kept: zh-Hant-TW gives zh, pt_BR
    // gives pt. A translation file named by a longer code is therefore not matched by a locale.
    return uiLanguage.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

} // namespace

QStringList translatedIn(const QString& folder) {
    QStringList codes;
    if (folder.isEmpty())
        return codes;
    const QStringList files =
        QDir(folder).entryList({kPrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        codes << file.mid(kPrefix.size()).chopped(3);
    return codes;
}

QString forLocale(const QStringList& uiLanguages, const QStringList& translated) {
    // The first language that can be shown wins. With no translations at all, [en-US, ja] gives
    // Japanese, since English too matches here only when translated holds it, while [fr, de] runs
    // through to English below.
    for (const QString& wanted : uiLanguages) {
        const QString code = codeOf(wanted);
        if (code == QLatin1String(kJapanese) || code == QLatin1String("c") ||
            code == QLatin1String("posix"))
            return QString::fromLatin1(kJapanese);
        if (translated.contains(code))
            return code;
    }
    return uiLanguages.isEmpty() ? QString::fromLatin1(kJapanese) : QString::fromLatin1(kEnglish);
}

QString choose(const QString& commandLine, const std::optional<QString>& chosen,
               const QStringList& uiLanguages, const QStringList& translated) {
    if (!commandLine.isEmpty())
        return commandLine;
    if (chosen)
        return *chosen;
    return forLocale(uiLanguages, translated);
}

std::optional<QString> remembered(const QString& companionFile) {
    if (companionFile.isEmpty())
        return std::nullopt;
    const std::optional<int> kept = mdlIniIoEx::readCompanionFile(companionFile).records.language;
    const auto names = settingstable::languageNames();
    // The file keeps an index into languageNames; one outside the list counts as no choice, so the
    // locale decides.
    if (!kept || *kept < 0 || size_t(*kept) >= names.size())
        return std::nullopt;
    return QString::fromLatin1(names[size_t(*kept)]);
}

QString translationsFolder() {
    const QString data = programdata::dataFolder();
    return data.isEmpty() ? QString() : data + QStringLiteral("/translations");
}

QString install(QCoreApplication& app, const QString& code, const QString& folder) {
    if (code == QLatin1String(kJapanese)) {
        installJapanese(app);
        return code;
    }
    // Owned by the application, so that it lives as long as the texts it translates.
    auto* own = new QTranslator(&app);
    if (folder.isEmpty() || !own->load(kPrefix + code, folder)) {
        delete own;
        qCWarning(lcLanguage, "no translation \"%s\" in %s: the windows stay Japanese",
                  qPrintable(code), folder.isEmpty() ? "no data folder" : qPrintable(folder));
        installJapanese(app);
        return QString::fromLatin1(kJapanese);
    }
    const QLocale locale(code);
    QLocale::setDefault(locale);
    QCoreApplication::installTranslator(own);
    // Qt's own texts of its standard dialogs; English has none, its source texts are English.
    auto* qt = new QTranslator(&app);
    // Qt asks the translator installed last first, so qtbase goes before the program's own file.
    // Its absence is no failure: the program's own texts stay installed.
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return code;
}

} // namespace language
