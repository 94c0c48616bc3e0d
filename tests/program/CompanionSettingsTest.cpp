// The companion's settings through the program: the owner takes them from the speech
// component, the console and the replay into the options model as they change and at the
// exit, and hands them back from the model after the next start's load; the window scale,
// which the command line sets, stays as the file has it.
#include "console/frmCtl.h"
#include "options/frmOption.h"
#include "replay/frmReplay.h"
#include "reslib/Clock.h"
#include "ride/Replay.h"
#include "settings/CompanionFile.h"
#include "settings/SettingsTable.h"
#include "support/TestProgram.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace mdlIniIoEx;

namespace {

class CompanionSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        setAppClock(&clock);
    }
    void TearDown() override { setAppClock(nullptr); }

    std::unique_ptr<TestProgram> newProgram() {
        return std::make_unique<TestProgram>(TestProgram::WithWindows, false, path);
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("fareboard.in4"));
    SteppedClock clock{QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9))};
};

const QString kPlugin = QStringLiteral(SAMPLE_TICKETS "/three-companies.4SP");
const SpeechVoice kVoice{QStringLiteral("ja+m7"), 333, 12, 150};

} // namespace

TEST_F(CompanionSettings, TheModelHoldsWhatTheComponentsHeldAtTheExitAndHandsItBack) {
    // A scale remembered by an earlier --scale.
    CompanionRecords remembered;
    remembered.scale = 2;
    ASSERT_TRUE(writeCompanionFile(companionPathFor(path), remembered).ok());
    QString company;
    {
        auto app = newProgram();
        app->program.loadSettings();
        EXPECT_EQ(app->program.optionsModel().displayScale(), 2) << "read into the model";
        frmCtl& console = *app->program.console();
        app->program.options()->txtSeiriPlgDir->setText(kPlugin);
        ASSERT_NE(app->program.options()->SetPlgin(kPlugin), 0);
        console.Combo1->setCurrentIndex(2);
        company = console.Combo1->currentText();
        ASSERT_FALSE(company.isEmpty());
        console.Option4[1]->setChecked(true);
        app->speech.voiceValue = kVoice;
        app->program.replay()->setLeadSeconds(77);
        app->program.saveSettings();

        const OptionsModel& model = app->program.optionsModel();
        EXPECT_EQ(model.voice(SpeechVoice{}), kVoice);
        EXPECT_EQ(model.backlight(), std::optional<int>(1));
        EXPECT_EQ(model.company(), company);
        EXPECT_EQ(model.replayLead(), std::optional<int>(77));
        EXPECT_TRUE(app->messages.said.empty()) << app->messages.texts().join(' ').toStdString();
    }
    const CompanionFileData file = readCompanionFile(companionPathFor(path));
    ASSERT_TRUE(file.failure.ok());
    EXPECT_EQ(file.records.scale, 2) << "the command line's, kept";
    EXPECT_EQ(file.records.replayLead, 77);

    auto next = newProgram();
    next->program.loadSettings();
    const OptionsModel& model = next->program.optionsModel();
    EXPECT_EQ(model.voice(SpeechVoice{}), kVoice);
    EXPECT_EQ(model.company(), company);
    EXPECT_EQ(next->speech.voiceValue, kVoice) << "handed to the speech component";
    EXPECT_EQ(next->program.console()->checkedBacklight(), std::optional<int>(1));
    EXPECT_EQ(next->program.console()->Combo1->currentText(), company);
    EXPECT_EQ(next->program.replay()->leadSeconds(), 77);
    EXPECT_EQ(model.displayScale(), 2);
    EXPECT_TRUE(next->messages.said.empty()) << next->messages.texts().join(' ').toStdString();
}

// Nothing held for a setting leaves the component's own: a companion with only a rate keeps
// the speech component's variant, pitch and volume.
TEST_F(CompanionSettings, ASettingTheFileLacksLeavesTheComponentsOwn) {
    CompanionRecords some;
    some.voiceRate = 90;
    ASSERT_TRUE(writeCompanionFile(companionPathFor(path), some).ok());
    auto app = newProgram();
    const SpeechVoice own{QStringLiteral("ja+f1"), 200, 60, 80};
    app->speech.voiceValue = own;
    const std::optional<int> backlight = app->program.console()->checkedBacklight();
    const int lead = app->program.replay()->leadSeconds();
    app->program.loadSettings();
    EXPECT_EQ(app->speech.voiceValue, (SpeechVoice{own.variant, 90, own.pitch, own.volume}));
    EXPECT_EQ(app->program.console()->checkedBacklight(), backlight);
    EXPECT_EQ(app->program.replay()->leadSeconds(), lead);
    EXPECT_EQ(app->program.optionsModel().backlight(), std::nullopt);
}

// The table's defaults of the companion's settings are what the program follows while the
// file holds none: the speech component's voice, the console's backlight as laid out, no
// company, the desktop's scale, the replay's own lead, no feed and Japanese names only.
TEST_F(CompanionSettings, TheTablesDefaultsAreWhatTheProgramFollowsWithoutAFile) {
    auto app = newProgram();
    app->program.loadSettings();
    const SpeechVoice voice;
    const std::optional<int> backlight = app->program.console()->checkedBacklight();
    ASSERT_TRUE(backlight);
    for (const settingstable::Setting& s : settingstable::companion()) {
        const std::string key = std::string(s.section) + "/" + s.key;
        if (key == "voice/variant")
            EXPECT_EQ(QString::fromUtf8(s.defaultText), voice.variant);
        else if (key == "voice/rate")
            EXPECT_EQ(s.defaultValue, voice.rate);
        else if (key == "voice/pitch")
            EXPECT_EQ(s.defaultValue, voice.pitch);
        else if (key == "voice/volume")
            EXPECT_EQ(s.defaultValue, voice.volume);
        else if (key == "console/backlight")
            EXPECT_EQ(s.defaultValue, *backlight);
        else if (key == "console/company")
            EXPECT_STREQ(s.defaultText, "");
        else if (key == "display/scale")
            EXPECT_EQ(s.defaultValue, app->program.optionsModel().displayScale());
        else if (key == "replay/lead")
            EXPECT_EQ(s.defaultValue, Replay::kDefaultLeadSeconds);
        else if (key == "display/language") {
            // No language chosen: the next start follows the locale.
            EXPECT_STREQ(s.names[size_t(s.defaultValue)], "ja");
            EXPECT_EQ(app->program.optionsModel().language(), std::nullopt);
        } else if (key == "realtime/source") {
            // No feed: a follow without --realtime is refused until one is kept.
            EXPECT_STREQ(s.defaultText, "");
            EXPECT_EQ(app->program.optionsModel().realtimeSource(), std::nullopt);
        } else if (key == "english/board") {
            // Japanese only.
            EXPECT_EQ(s.defaultValue, 0);
            EXPECT_FALSE(app->program.optionsModel().englishShown());
        } else if (key == "english/seconds")
            EXPECT_EQ(s.defaultValue, app->program.optionsModel().englishSeconds());
        else
            ADD_FAILURE() << "no default checked for " << key;
    }
}

// The model holds the companion's settings as they change, not only once the exit saves them:
// a backlight button, a company chosen, the voice dialog closed and the replay's lead.
TEST_F(CompanionSettings, TheModelFollowsEachChangeAsItIsMade) {
    auto app = newProgram();
    app->program.loadSettings();
    frmCtl& console = *app->program.console();
    const OptionsModel& model = app->program.optionsModel();

    console.Option4[2]->click();
    EXPECT_EQ(model.backlight(), std::optional<int>(2));
    console.Option4[0]->click();
    EXPECT_EQ(model.backlight(), std::optional<int>(0));

    app->program.options()->txtSeiriPlgDir->setText(kPlugin);
    ASSERT_NE(app->program.options()->SetPlgin(kPlugin), 0);
    console.Combo1->setCurrentIndex(1);
    EXPECT_EQ(model.company(), console.Combo1->currentText());

    app->speech.voiceValue = kVoice;
    console.cmdTapeSet_Click();
    EXPECT_EQ(model.voice(SpeechVoice{}), kVoice);

    app->program.openReplayWindow();
    app->program.replayWindow()->spnLead->setValue(42);
    EXPECT_EQ(model.replayLead(), std::optional<int>(42));
    EXPECT_EQ(app->program.replay()->leadSeconds(), 42);
    EXPECT_TRUE(app->messages.said.empty()) << app->messages.texts().join(' ').toStdString();
}

// The console's menu chooses the English names and their time, which the companion keeps;
// --english turns them on for the run only, and a save does not keep that.
TEST_F(CompanionSettings, TheEnglishNamesChosenOnTheMenuAreKeptAndThoseOfTheRunAreNot) {
    {
        auto app = newProgram();
        app->program.loadSettings();
        app->program.optionsModel().setEnglishForRun(true);
        EXPECT_TRUE(app->program.optionsModel().englishShown());
        app->program.saveSettings();
    }
    EXPECT_EQ(readCompanionFile(companionPathFor(path)).records.english, std::nullopt);
    {
        auto app = newProgram();
        app->program.loadSettings();
        const OptionsModel& model = app->program.optionsModel();
        EXPECT_FALSE(model.englishShown()) << "--english held for one run only";
        frmCtl& console = *app->program.console();
        auto* alternate = console.findChild<QAction*>(QStringLiteral("mnuEnglishAlternate"));
        auto* eight = console.findChild<QAction*>(QStringLiteral("mnuEnglishTime8"));
        ASSERT_NE(alternate, nullptr);
        ASSERT_NE(eight, nullptr);
        alternate->trigger();
        eight->trigger();
        EXPECT_TRUE(model.englishShown());
        EXPECT_EQ(model.englishSeconds(), 8);
        app->program.saveSettings();
    }
    const CompanionRecords kept = readCompanionFile(companionPathFor(path)).records;
    EXPECT_EQ(kept.english, std::optional<int>(1));
    EXPECT_EQ(kept.englishSeconds, std::optional<int>(8));
    {
        auto app = newProgram();
        app->program.loadSettings();
        EXPECT_TRUE(app->program.optionsModel().englishShown());
        EXPECT_EQ(app->program.optionsModel().englishSeconds(), 8);
        // The menu shows what is held when it opens.
        frmCtl& console = *app->program.console();
        auto* menu = console.findChild<QMenu*>(QStringLiteral("mnuEnglish"));
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
        EXPECT_TRUE(
            console.findChild<QAction*>(QStringLiteral("mnuEnglishAlternate"))->isChecked());
        EXPECT_FALSE(console.findChild<QAction*>(QStringLiteral("mnuEnglishOff"))->isChecked());
        EXPECT_TRUE(console.findChild<QAction*>(QStringLiteral("mnuEnglishTime8"))->isChecked());
        console.findChild<QAction*>(QStringLiteral("mnuEnglishOff"))->trigger();
        EXPECT_FALSE(app->program.optionsModel().englishShown());
    }
}
