#pragma once
// The interface's language. The program's own texts are Japanese, the board's language, and
// need no file; another language is a Qt translation fareboard_<code>.qm in the data folder's
// translations folder (data/translations), with Qt's own qtbase_<code>.qm for the standard
// dialogs and buttons. The board's texts (次は, the ticket-number labels) and the data never go
// through it.
//
// Which language a run shows: --language, else the one chosen on the console's menu (kept in
// the settings file's companion, settings/CompanionFile.h), else the locale's. A Japanese
// locale, and the C locale of a system set to no language, show Japanese; a locale with a
// translation of its own shows it; every other shows English.

#include <QString>
#include <QStringList>

#include <optional>

class QCoreApplication;

namespace language {

inline constexpr char kJapanese[] = "ja";
inline constexpr char kEnglish[] = "en";

// The codes of the translations in `folder` (fareboard_en.qm -> "en"), sorted.
QStringList translatedIn(const QString& folder);

// The language for the locale whose interface languages are `uiLanguages` (most wanted first,
// as QLocale::uiLanguages() gives them: "de-DE", "ja", "C"), given the `translated` codes.
QString forLocale(const QStringList& uiLanguages, const QStringList& translated);

// The language of this run: `commandLine` (--language) when given, else `chosen` (the
// console's choice), else the locale's.
QString choose(const QString& commandLine, const std::optional<QString>& chosen,
               const QStringList& uiLanguages, const QStringList& translated);

// The console's choice kept in `companionFile` ("ja", "en"), nothing when none is kept.
std::optional<QString> remembered(const QString& companionFile);

// The folder of this program's translations.
QString translationsFolder();

// Installs `code`'s translations on `app` and sets its locale as the default. Japanese needs
// only Qt's own; another language falls back to Japanese, with a line on standard error, when
// its file is missing. The language shown.
QString install(QCoreApplication& app, const QString& code, const QString& folder);

} // namespace language
