// The interface in English: every window, dialog and message of the program, built with the
// English translation installed, holds no Japanese text (but for the board's own texts, the
// data and a language's own name in the language menu), and every caption of the laid-out
// windows fits its control. The catalogue itself is complete: each text of the sources has an
// English translation with the same placeholders.

#include "CaptionFit.h"

#include "board/Form1.h"
#include "console/frmCtl.h"
#include "console/frmCtl_layout.h"
#include "farepanel/FarePanelFixture.h"
#include "options/ModalDriver.h"
#include "options/frmOption.h"
#include "options/frmOptionLayout.h"
#include "replay/frmReplay.h"
#include "reslib/Dialogs.h"
#include "reslib/DigitDialog.h"
#include "sound/SoundEngine.h"
#include "sound/SystemSpeech.h"
#include "support/FakeSoundOutput.h"
#include "support/TestProgram.h"
#include "widgets/FormControls.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

using captionfit::hasJapanese;

std::string joined(const QStringList& faults) {
    return faults.join(QLatin1Char('\n')).toStdString();
}

QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// What a window says, with where it says it: its title, and of it and every control in it
// the caption, tooltip, accessible name, list entries, spin box suffix and menu entries.
// `boardsOwn`: the window is the board, whose captions are its own (only the window's title
// and the controls' accessible names are the interface's). `data`: controls whose entries are
// data (the companies of a ticket plug-in).
struct Said {
    QString where;
    QString text;
};
std::vector<Said> textsOf(QWidget* window, bool boardsOwn = false,
                          const std::set<QString>& data = {}) {
    std::vector<Said> out;
    auto add = [&out](const QWidget* w, const char* what, const QString& text) {
        if (!text.isEmpty())
            out.push_back({nameOf(w) + QLatin1Char(' ') + QLatin1String(what), text});
    };
    add(window, "title", window->windowTitle());
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.prepend(window);
    for (QWidget* w : all) {
        add(w, "accessible name", w->accessibleName());
        add(w, "tooltip", w->toolTip());
        if (boardsOwn || data.count(w->objectName()))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            add(w, "caption", label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(w, "caption", button->text());
        if (auto* box = qobject_cast<QGroupBox*>(w))
            add(w, "title", box->title());
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(w, "entry", combo->itemText(i));
        if (auto* spin = qobject_cast<QSpinBox*>(w))
            add(w, "suffix", spin->suffix());
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            add(w, "title", menu->title());
            for (const QAction* a : menu->actions()) {
                // Each language of the language menu by its own name: 日本語 stays.
                if (a->isCheckable() && a->actionGroup())
                    continue;
                add(w, "entry", a->text());
            }
        }
    }
    return out;
}

QStringList japaneseIn(const std::vector<Said>& said) {
    QStringList faults;
    for (const Said& s : said)
        if (hasJapanese(s.text))
            faults << s.where + QStringLiteral(": ") + s.text;
    return faults;
}

QString captionOf(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    return {};
}

// Every caption of a laid-out window's table fits its control.
QStringList fitsOf(QWidget* window, std::span<const formlayout::ControlDef> rows,
                   unsigned extraFlags) {
    QStringList faults;
    for (const formlayout::ControlDef& row : rows) {
        auto* w = window->findChild<QWidget*>(QString::fromUtf8(row.name));
        if (!w) {
            faults << QStringLiteral("no control %1").arg(QString::fromUtf8(row.name));
            continue;
        }
        // Not shown now (a page behind, the preview's side of a narrow console), or shown as
        // the layout has it (an untranslated "-", "OK", "...").
        const QWidget* parent = w->parentWidget();
        if (!w->isVisibleTo(window) || !parent->rect().intersects(w->geometry()))
            continue;
        if (row.caption && captionOf(w) == QString::fromUtf8(row.caption))
            continue;
        const bool wraps = row.kind == formlayout::Kind::WrapButton ||
                           ((row.flags | extraFlags) & formlayout::style::Wrapped);
        faults << captionfit::faults(w, wraps);
    }
    return faults;
}

// A window that lays itself out: every caption gets at least the room it asks for.
QStringList fitsOfLaidOut(QWidget* window) {
    QStringList faults;
    window->adjustSize();
    if (window->layout())
        window->layout()->activate();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w))
            continue;
        const QSize wanted = w->minimumSizeHint();
        if (w->isVisibleTo(window) &&
            (w->width() < wanted.width() || w->height() < wanted.height()))
            faults << QStringLiteral("%1 is %2x%3, its caption needs %4x%5")
                          .arg(nameOf(w))
                          .arg(w->width())
                          .arg(w->height())
                          .arg(wanted.width())
                          .arg(wanted.height());
    }
    return faults;
}

class EnglishWindows : public ::testing::Test {
protected:
    TestProgram app;
    frmCtl* console = app.program.console();
};

TEST_F(EnglishWindows, ConsoleIsEnglishAndItsCaptionsFit) {
    console->show();
    EXPECT_EQ(joined(japaneseIn(textsOf(console, false, {QStringLiteral("Combo1")}))), "");
    // Each of the two entry panels in front in turn.
    for (size_t front : {0, 1}) {
        console->Frame1[front]->show();
        console->Frame1[1 - front]->hide();
        EXPECT_EQ(joined(fitsOf(console, consolelayout::controls(), 0)), "") << "panel " << front;
    }
}

// The title of the announcement group says whether the speech component could be had.
TEST(EnglishTapeGroup, TitleIsEnglishAndFitsEitherWay) {
    for (const bool speechThere : {false, true}) {
        TestProgram app(TestProgram::WithWindows, speechThere);
        QGroupBox* group = app.program.console()->grpK_Tape;
        app.program.console()->show();
        EXPECT_FALSE(group->title().isEmpty()) << speechThere;
        EXPECT_FALSE(hasJapanese(group->title())) << group->title().toStdString();
        EXPECT_EQ(joined(captionfit::faults(group, false)), "") << speechThere;
    }
}

TEST_F(EnglishWindows, BoardsWindowTitleAndNamesAreEnglishItsTextsItsOwn) {
    Form1& board = app.program.board();
    EXPECT_EQ(joined(japaneseIn(textsOf(&board, true))), "");
    // The ticket-number labels stay the board's.
    EXPECT_TRUE(hasJapanese(board.windowTitle()) == false);
}

// Each page of the options window in front in turn, in each of the states that show more of
// it (the panel pictures set one by one, the sounds before announcements, the ticket preview
// used): no Japanese, and every caption fits.
TEST_F(EnglishWindows, EveryOptionsPageIsEnglishAndItsCaptionsFit) {
    frmOption* options = app.program.options();
    ASSERT_NE(options, nullptr);
    options->show();
    EXPECT_EQ(joined(japaneseIn(textsOf(options))), "");
    const std::vector<std::pair<int, std::function<void()>>> states = {
        {0, [] {}},
        {1, [options] { options->Option3[0]->setChecked(true); }},
        {1, [options] { options->Option3[1]->setChecked(true); }},
        {2, [] {}},
        {3, [] {}},
        {4, [options] { options->Option5[1]->click(); }},
        {4, [options] { options->Option5[0]->click(); }},
        {5, [options] { options->chkUseSeiriPrev->setChecked(false); }},
        {5, [options] { options->chkUseSeiriPrev->setChecked(true); }},
    };
    for (const auto& [page, state] : states) {
        options->Option1[size_t(page)]->click();
        state();
        ASSERT_TRUE(options->Frame1[size_t(page)]->isVisible()) << "page " << page;
        QStringList faults =
            fitsOf(options, optionlayout::pageTable(page), formlayout::style::Wrapped);
        faults << fitsOf(options, optionlayout::windowTable(), formlayout::style::Wrapped);
        EXPECT_EQ(joined(faults), "") << "page " << page;
        EXPECT_EQ(joined(japaneseIn(textsOf(options))), "") << "page " << page;
    }
}

TEST_F(EnglishWindows, ReplayWindowIsEnglishAndLaidOutForItsCaptions) {
    app.program.openReplayWindow();
    frmReplay* replay = app.program.replayWindow();
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(joined(japaneseIn(textsOf(replay))), "");
    EXPECT_EQ(joined(fitsOfLaidOut(replay)), "");
    // The live mode's fields, shown when it is chosen.
    replay->cboMode->setCurrentIndex(1);
    emit replay->cboMode->activated(1);
    replay->adjustSize();
    ASSERT_TRUE(replay->txtSource->isVisibleTo(replay));
    EXPECT_EQ(joined(japaneseIn(textsOf(replay))), "");
    EXPECT_EQ(joined(fitsOfLaidOut(replay)), "");
}

TEST_F(EnglishWindows, ConsolesMenuIsEnglishButForTheLanguagesOwnNames) {
    QMenu* language = console->findChild<QMenu*>(QStringLiteral("MnuLanguage"));
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(joined(japaneseIn(textsOf(console))), "");
    QStringList names;
    for (const QAction* a : language->actions())
        names << a->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("日本語"), QStringLiteral("English")}));
}

// The dialogs the windows open, each looked at while it is open and then closed.
struct DialogCase {
    const char* name;
    std::function<void(EnglishWindows&)> open;
};

class EnglishDialogs : public EnglishWindows, public ::testing::WithParamInterface<DialogCase> {
public:
    void open() { GetParam().open(*this); }
    frmCtl* consoleWindow() { return console; }
    frmOption* optionsWindow() { return app.program.options(); }
};

TEST_P(EnglishDialogs, IsEnglishAndLaidOutForItsCaptions) {
    MessageBoxGuard guard;
    bool seen = false;
    whenModal<QDialog>([&seen](QDialog* dialog) {
        seen = true;
        EXPECT_EQ(joined(japaneseIn(textsOf(dialog))), "");
        EXPECT_EQ(joined(fitsOfLaidOut(dialog)), "");
        dialog->reject();
    });
    open();
    EXPECT_TRUE(seen) << "the dialog never opened";
}

INSTANTIATE_TEST_SUITE_P(
    EachDialog, EnglishDialogs,
    ::testing::Values(
        DialogCase{"Version",
                   [](EnglishWindows& t) {
                       static_cast<EnglishDialogs&>(t).consoleWindow()->Command8->click();
                   }},
        DialogCase{"Date",
                   [](EnglishWindows&) {
                       std::array<qint16, 8> date{2026, 4, 3, 15, 9, 30, 0, 0};
                       Call_dlg111(nullptr, date);
                   }},
        DialogCase{"DigitRules",
                   [](EnglishWindows&) {
                       qint16 zero = 0, shift = 0, fill = 0;
                       Call_dlg100(nullptr, 4, &zero, &shift, &fill);
                   }},
        DialogCase{"Voice",
                   [](EnglishWindows&) {
                       SoundMixer mixer;
                       FakeSoundOutput output{mixer};
                       SystemSpeech speech{mixer, output};
                       // Titled by the announcement tape, as 調整 opens it.
                       speech.adjust(nullptr,
                                     QCoreApplication::translate("mdlK_Tape", "音声の調節"));
                   }}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return info.param.name; });

// Messages the program tells or asks, in English.
class EnglishMessages : public FarePanelFixture {};

TEST_F(EnglishMessages, ResetRefusalsAndTheExitQuestion) {
    writeRoute(QStringLiteral("12"), sampleStops(2));
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"a route without data",
         [this] { resetByTenKey(QStringLiteral("99"), QStringLiteral("1")); }},
        {"a section beyond the stops",
         [this] { resetByTenKey(QStringLiteral("12"), QStringLiteral("5")); }},
        // Answered いいえ: the program goes on.
        {"the exit question",
         [this] {
             messages.answer = false;
             console->close();
         }},
    };
    for (const Case& c : cases) {
        messages.said.clear();
        c.act();
        ASSERT_FALSE(messages.said.empty()) << c.what;
        const UserMessage& m = messages.said.back().message;
        EXPECT_FALSE(hasJapanese(m.title)) << c.what << ": " << m.title.toStdString();
        EXPECT_FALSE(hasJapanese(m.text)) << c.what << ": " << m.text.toStdString();
        EXPECT_FALSE(m.text.trimmed().isEmpty()) << c.what;
    }
}

TEST_F(EnglishMessages, ReplayRefusalNamesTheMissingTimetableInEnglish) {
    writeRoute(QStringLiteral("12"), sampleStops(2));
    QString why;
    ASSERT_FALSE(app.program.startReplay(QStringLiteral("12"), QString(), 1, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(hasJapanese(why)) << why.toStdString();
}

// The catalogue: every message translated, none left Japanese, the placeholders kept.
TEST(EnglishCatalogue, EveryTextHasAnEnglishTranslationWithItsPlaceholders) {
    QFile file(QStringLiteral(FAREBOARD_TS_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << FAREBOARD_TS_FILE;
    QXmlStreamReader xml(&file);
    QString context, source;
    int messages = 0;
    QStringList faults;
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    auto placeholders = [](const QString& text) {
        QStringList found;
        for (auto it = placeholder.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        found.sort();
        return found;
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            const bool unfinished = xml.attributes().value(QLatin1String("type")).size() > 0;
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            const QString where = context + QStringLiteral(": ") + source;
            if (unfinished || text.isEmpty())
                faults << QStringLiteral("untranslated: ") + where;
            else if (hasJapanese(text))
                faults << QStringLiteral("Japanese left: ") + where + QStringLiteral(" -> ") + text;
            else if (placeholders(text) != placeholders(source))
                faults << QStringLiteral("placeholders differ: ") + where + QStringLiteral(" -> ") +
                              text;
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(messages, 300);
    EXPECT_EQ(joined(faults), "");
}

} // namespace
