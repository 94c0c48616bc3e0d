// Which language the interface shows: the locale's rule, the order of --language, the
// console's choice and the locale, the choice kept in the settings file's companion and made
// on the console's menu, and the fall-back when a translation file is missing.

#include "app/Language.h"
#include "app/CommandLine.h"
#include "console/frmCtl.h"
#include "settings/CompanionFile.h"
#include "support/TestProgram.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Tests the language choice from its single rules up to the running program. Table cases check the
// locale rule, then single tests check the order of the sources, the option parser, the folder
// scan, the companion file and the installed locale, and the last one triggers the console's menu
// in a TestProgram. Languages travel as codes such as "en", but the companion records and the
// options model hold a number, where 1 is English. With no choice made, the parser gives an empty
// string and the other sources std::nullopt.
struct LocaleCase {
    const char* name;
    QStringList uiLanguages;
    QStringList translated;
    const char* shown;
};

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, IsJapaneseEnglishOrTheLocalesOwnTranslation) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(language::forLocale(c.uiLanguages, c.translated), QLatin1String(c.shown));
}

// Japanese is not listed, yet cases using this list expect "ja": it needs no translation to be
// chosen.
const QStringList kEnglishOnly{QStringLiteral("en")};

// The locale's languages are tried in order. German alone ends at "en", but with "ja" after it the
// untranslated German is passed over and the result is "ja". Region suffixes don't count, in
// either form: "fr-CA" and "fr_FR" both match "fr".
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleLanguage,
    ::testing::Values(
        LocaleCase{"Japanese", {QStringLiteral("ja-JP")}, kEnglishOnly, "ja"},
        LocaleCase{"NoLanguageSet", {QStringLiteral("C")}, kEnglishOnly, "ja"},
        LocaleCase{"Posix", {QStringLiteral("POSIX")}, kEnglishOnly, "ja"},
        LocaleCase{"NoneAtAll", {}, kEnglishOnly, "ja"},
        LocaleCase{"BritishEnglish", {QStringLiteral("en-GB")}, kEnglishOnly, "en"},
        LocaleCase{"GermanWithoutTranslation", {QStringLiteral("de-DE")}, kEnglishOnly, "en"},
        LocaleCase{"GermanThenJapanese",
                   {QStringLiteral("de-DE"), QStringLiteral("ja")},
                   kEnglishOnly,
                   "ja"},
        LocaleCase{"FrenchWithItsOwn",
                   {QStringLiteral("fr-CA"), QStringLiteral("fr")},
                   {QStringLiteral("en"), QStringLiteral("fr")},
                   "fr"},
        LocaleCase{"UnderscoreForm",
                   {QStringLiteral("fr_FR")},
                   {QStringLiteral("en"), QStringLiteral("fr")},
                   "fr"}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

// Each call takes away the strongest source left. In the first two, the expected "ja" differs from
// the "en" that the weaker sources would give, so a wrong order shows up.
TEST(LanguageChoice, CommandLineThenTheConsolesChoiceThenTheLocale) {
    const QStringList german{QStringLiteral("de-DE")};
    const QString ja = QStringLiteral("ja"), en = QStringLiteral("en");
    EXPECT_EQ(language::choose(ja, en, german, kEnglishOnly), ja);
    EXPECT_EQ(language::choose(QString(), ja, german, kEnglishOnly), ja);
    EXPECT_EQ(language::choose(QString(), std::nullopt, german, kEnglishOnly), en);
}

TEST(LanguageChoice, CommandLineTakesTheCodeInAnyCase) {
    for (const char* given : {"en", "EN", " ja "}) {
        const commandline::CommandLine line =
            commandline::read({QStringLiteral("fareboard"), QStringLiteral("--language"),
                               QString::fromLatin1(given)});
        ASSERT_TRUE(line.run) << given << ": " << line.text.toStdString();
        EXPECT_EQ(line.language, QString::fromLatin1(given).trimmed().toLower());
    }
    // Without the option the code is empty, which choose() takes as no choice from the command
    // line.
    EXPECT_TRUE(commandline::read({QStringLiteral("fareboard")}).language.isEmpty());
}

TEST(LanguageChoice, TranslationsAreTheQmFilesOfTheFolder) {
    QTemporaryDir dir;
    // Empty files are enough, since only the names count: one has the wrong prefix and one the
    // wrong suffix.
    for (const char* name :
         {"fareboard_en.qm", "fareboard_fr.qm", "qtbase_de.qm", "fareboard_x.ts"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // List comparison depends on order, so "en" has to come before "fr".
    EXPECT_EQ(language::translatedIn(dir.path()),
              (QStringList{QStringLiteral("en"), QStringLiteral("fr")}));
    EXPECT_TRUE(language::translatedIn(dir.filePath(QStringLiteral("none"))).isEmpty());
    EXPECT_TRUE(language::translatedIn(QString()).isEmpty());
}

TEST(LanguageChoice, TheCompanionKeepsTheChoiceByItsCode) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fareboard.in4.ini"));
    EXPECT_EQ(language::remembered(path), std::nullopt) << "no file";
    mdlIniIoEx::CompanionRecords records;
    records.language = 1;
    ASSERT_TRUE(mdlIniIoEx::writeCompanionFile(path, records).ok());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The leading newline ties the match to the start of a line, so a longer key ending in
    // "language" cannot pass.
    EXPECT_TRUE(f.readAll().contains("\nlanguage=en")) << "written by its code";
    EXPECT_EQ(language::remembered(path), QStringLiteral("en"));
    // A code the program has no translation for is passed over.
    QFile w(path);
    // Opening with WriteOnly truncates, so the "en" written earlier is gone. The close() below
    // flushes the text before remembered() reads the path.
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write("[display]\nlanguage=de\n");
    w.close();
    EXPECT_EQ(language::remembered(path), std::nullopt);
}

// A missing translation leaves the windows Japanese instead of half translated.
TEST(LanguageChoice, AMissingTranslationFallsBackToJapanese) {
    QTemporaryDir dir;
    // Copies the default locale before install() changes it.
    const QLocale before;
    EXPECT_EQ(language::install(*QCoreApplication::instance(), QStringLiteral("en"), dir.path()),
              QStringLiteral("ja"));
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    // The default locale is process-wide, so later tests would inherit Japanese. The checks above
    // are EXPECTs, which carry on after a failure, so this line is still reached.
    QLocale::setDefault(before);
}

// The console's language menu: the choice goes into the settings (for the next start) and
// the user is told when it takes effect; the menu shows the choice.
TEST(LanguageMenu, ChoosingEnglishKeepsItForTheNextStart) {
    TestProgram app;
    QMenu* menu = app.program.console()->findChild<QMenu*>(QStringLiteral("MnuLanguage"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    QAction* english = menu->actions().at(1);
    EXPECT_EQ(english->text(), QStringLiteral("English"));
    EXPECT_EQ(app.program.optionsModel().language(), std::nullopt);
    english->trigger();
    EXPECT_EQ(app.program.optionsModel().language(), 1);
    EXPECT_TRUE(english->isChecked());
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_EQ(app.messages.said.size(), 1u);
    EXPECT_EQ(app.messages.said.back().message.text,
              QStringLiteral("表示言語は次の起動から変わります。"));
    // The same choice again says nothing more.
    english->trigger();
    EXPECT_EQ(app.messages.said.size(), 1u);
    EXPECT_EQ(app.program.optionsModel().companion().language, 1);
}

} // namespace
