// The settings table walked: every setting comes back through its file and the options model,
// and every value out of a setting's range is refused where it is taken.
#include "SettingsTableValues.h"

#include "settings/CompanionFile.h"
#include "settings/OptionsModel.h"
#include "settings/SettingsFileIo.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace mdlIniIoEx;
using namespace tablevalues;

namespace {

// The settings file's records with `options`, through a real file and back.
OptionInfo throughSettingsFile(const OptionInfo& options) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fareboard.in4"));
    // Just the options travel; the other records stay as constructed and are dropped at the end.
    // Both steps use EXPECT because a fatal assertion returns without a value, which does not
    // compile in a function that returns one. After a failure the code runs on and the caller
    // compares whatever was decoded.
    SettingsRecords records;
    records.Option = options;
    EXPECT_TRUE(writeSettingsFile(path, encodeSettings(records), false).ok());
    const SettingsFileData file = readSettingsFile(path);
    EXPECT_TRUE(file.failure.ok());
    const SettingsReadResult read = decodeSettings(file.bytes);
    EXPECT_TRUE(read.ok());
    return read.records.Option;
}

} // namespace

// Walks both halves of the table. A set's insert reports false in second when the value is already
// there, which is how a field or a key declared twice shows up.
TEST(SettingsTable, DeclaresEachFieldAndEachCompanionKeyOnce) {
    std::set<int> numbers;
    for (const Setting& s : settingstable::options()) {
        EXPECT_EQ(s.store(), settingstable::Store::SettingsFile) << s.control;
        EXPECT_TRUE(numbers.insert(s.field).second) << "field " << s.field << " twice";
        // Compared by address: optionOfField must hand back the very row the loop stands on, not
        // an equal copy.
        EXPECT_EQ(settingstable::optionOfField(s.field), &s) << s.control;
        // The byte form holds the same control in the field.
        EXPECT_STREQ(fields()[size_t(s.field - 1)].source, s.control);
    }
    // 65 different whole numbers with smallest 1 and largest 65 leave no gap, so the three checks
    // together prove that fields 1 to 65 are covered. The first is an ASSERT because begin and
    // rbegin of an empty set must not be read.
    ASSERT_EQ(numbers.size(), 65u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 65);
    // Section and key count as a pair, so one key may stand in two sections. As std::string they
    // are compared by their text.
    std::set<std::pair<std::string, std::string>> keys;
    for (const Setting& s : settingstable::companion()) {
        EXPECT_EQ(s.store(), settingstable::Store::Companion) << s.control;
        EXPECT_TRUE(keys.insert({s.section, s.key}).second) << s.section << "/" << s.key;
    }
    EXPECT_EQ(keys.size(), 12u)
        << "voice (4), backlight, company, scale, language, replay lead, feed, English (2)";
}

TEST(SettingsTable, TheWindowsStepsComeInOrder) {
    // Holds the step of the row before. Equal steps may follow each other: 1, 1, 2 passes, while
    // 2, 1 fails at the 1. The refusal test below relies on this order when it splits the table
    // into rows taken and rows not taken.
    int step = 0;
    for (const Setting& s : settingstable::options()) {
        EXPECT_GE(s.step, step) << s.control;
        step = s.step;
    }
}

TEST(SettingsTable, EveryOptionComesBackThroughTheSettingsFileAndTheModel) {
    const OptionInfo defaults = settingstable::defaultOptions(kToday);
    const OptionInfo wanted = changedOptions();
    OptionsModel first(kToday);
    const OptionsModel::FileTake taken = first.takeFromFile(wanted);
    ASSERT_TRUE(taken.failure.ok()) << taken.failure.number;
    EXPECT_TRUE(taken.picturesTaken);

    // Built with another date than the first model, so a default that depends on the date cannot
    // pass for a value read from the file.
    OptionsModel next(QStringLiteral("1999/09/09"));
    ASSERT_TRUE(next.takeFromFile(throughSettingsFile(first.record())).failure.ok());
    for (const Setting& s : settingstable::options()) {
        // The third button of a group is neither selected by default nor now.
        const bool third = s.kind == Kind::Option && s.control == std::string("Option4(2)");
        // Guards the comparison after it: a setting whose changed value equalled its default would
        // pass even if the round trip lost it.
        if (!third) {
            EXPECT_NE(shown(s, wanted), shown(s, defaults)) << s.control << " is not changed";
        }
        EXPECT_EQ(shown(s, next.record()), shown(s, wanted)) << s.control;
    }
    // The whole record again, to catch a member that no row of the table shows.
    EXPECT_EQ(next.record(), wanted);
}

TEST(SettingsTable, EveryCompanionSettingComesBackThroughItsFileAndTheModel) {
    const CompanionRecords wanted = changedCompanion();
    OptionsModel first(kToday);
    first.takeCompanion(wanted);
    // Fatal, because a value the first model refused would be missing from the file too, and the
    // failures further down would then point at the wrong step.
    ASSERT_EQ(first.companion(), wanted);

    QTemporaryDir dir;
    const QString path = companionPathFor(dir.filePath(QStringLiteral("fareboard.in4")));
    ASSERT_TRUE(writeCompanionFile(path, first.companion()).ok());
    const CompanionFileData file = readCompanionFile(path);
    ASSERT_TRUE(file.failure.ok());
    OptionsModel next(kToday);
    next.takeCompanion(file.records);
    const CompanionRecords nothing;
    for (const Setting& s : settingstable::companion()) {
        std::visit(
            [&](auto at) {
                // The lambda is compiled for every kind of accessor the variant can hold, so those
                // that do not take CompanionRecords must be left out at compile time. The accessor
                // wants a non-const reference, hence the copies.
                if constexpr (std::is_invocable_v<decltype(at), CompanionRecords&>) {
                    CompanionRecords a = next.companion(), b = wanted, none = nothing;
                    EXPECT_EQ(*at(a), *at(b)) << s.control;
                    EXPECT_NE(*at(a), *at(none)) << s.control << " is held";
                }
            },
            s.at);
    }
    // The same values by their meaning.
    EXPECT_EQ(next.voice(SpeechVoice{}), (SpeechVoice{QStringLiteral("ja+f3"), 450, 100, 200}));
    EXPECT_EQ(next.backlight(), std::optional<int>(2));
    EXPECT_EQ(next.company(), QStringLiteral("東西バス ～company"));
    EXPECT_EQ(next.displayScale(), 3);
    EXPECT_EQ(next.replayLead(), std::optional<int>(3600));
}

TEST(SettingsTable, TheModelsSettersTakeWhatTheTableTakes) {
    OptionsModel model(kToday);
    EXPECT_EQ(model.voice(SpeechVoice{}), SpeechVoice{}) << "nothing held: the component's own";
    EXPECT_TRUE(model.setVoice({QStringLiteral("ja+m1"), 80, 0, 0}));
    // A voice is taken whole or not at all: after the refused rate of 79 the name is still ja+m1,
    // not ja+m2.
    EXPECT_FALSE(model.setVoice({QStringLiteral("ja+m2"), 79, 0, 0})) << "rate below 80";
    EXPECT_EQ(model.voice(SpeechVoice{}), (SpeechVoice{QStringLiteral("ja+m1"), 80, 0, 0}));
    EXPECT_TRUE(model.setBacklight(1));
    EXPECT_FALSE(model.setBacklight(3));
    EXPECT_TRUE(model.setBacklight(std::nullopt)) << "no button down";
    EXPECT_EQ(model.backlight(), std::nullopt);
    EXPECT_FALSE(model.setCompany(QString()));
    EXPECT_TRUE(model.setDisplayScale(0)) << "follow the desktop";
    EXPECT_FALSE(model.setDisplayScale(4));
    EXPECT_EQ(model.displayScale(), 0);
    EXPECT_FALSE(model.setReplayLead(-1));
    EXPECT_EQ(model.replayLead(), std::nullopt);
    // The feed: one line, of at most 2048 characters.
    EXPECT_TRUE(model.setRealtimeSource(QStringLiteral("/srv/feeds/vp")));
    EXPECT_FALSE(model.setRealtimeSource(QString()));
    EXPECT_FALSE(model.setRealtimeSource(QStringLiteral("http://a/\nb")));
    EXPECT_FALSE(model.setRealtimeSource(QString(2049, u'a')));
    EXPECT_TRUE(model.setRealtimeSource(QString(2048, u'a')));
    EXPECT_EQ(model.realtimeSource(), QString(2048, u'a'));
}

// ---- Refusal: each setting with a range, each value beyond it. ----

class OptionRefuses : public ::testing::TestWithParam<size_t> {
protected:
    // The parameter is an index into the whole table, not into options() or companion();
    // withRanges counts the same way.
    const Setting& setting() const { return settingstable::settings()[GetParam()]; }
};
// A type of its own gives the companion rows their own suite and instantiation.
class CompanionRefuses : public OptionRefuses {};

// The model takes the settings file's options up to the refused one and stops there with
// error 380; what was taken before stays, what follows is not taken.
TEST_P(OptionRefuses, AValueOutOfRangeInTheSettingsFile) {
    const Setting& s = setting();
    const OptionInfo defaults = settingstable::defaultOptions(kToday);
    for (const qint32 bad : refusedNumbers(s)) {
        OptionInfo file = changedOptions();
        settingstable::setNumber(s, file, bad);
        OptionsModel model(kToday);
        const OptionsModel::FileTake taken = model.takeFromFile(file);
        EXPECT_EQ(taken.failure.number, 380) << s.control << " = " << bad;
        // Pictures count as taken only when the refused setting's step lies after the picture
        // step; a refusal in that step itself leaves the flag false.
        EXPECT_EQ(taken.picturesTaken, s.step > settingstable::kPictureStep) << s.control;
        bool before = true;
        for (const Setting& t : settingstable::options()) {
            // Turns false at the refused row and stays false. With rows A, s, C the model must
            // show A from the file, but s and C at their defaults.
            before = before && &t != &s;
            EXPECT_EQ(shown(t, model.record()), shown(t, before ? file : defaults))
                << t.control << " with " << s.control << " = " << bad;
        }
    }
}

// The companion's reader passes a refused line over, its writer writes none, and the model's
// setters refuse it.
TEST_P(CompanionRefuses, AValueOutOfRangeInTheCompanion) {
    const Setting& s = setting();
    // Two parallel lists: entry i of each is the same refused value, once as written in the file
    // and once as held in an otherwise empty record.
    std::vector<QString> lines;
    std::vector<CompanionRecords> held;
    std::visit(
        [&](auto at) {
            if constexpr (std::is_invocable_v<decltype(at), CompanionRecords&>) {
                using Held = std::remove_cvref_t<decltype(**at(std::declval<CompanionRecords&>()))>;
                if constexpr (std::is_same_v<Held, QString>) {
                    for (const QString& bad : refusedTexts(s)) {
                        lines.push_back(bad);
                        held.emplace_back();
                        *at(held.back()) = bad;
                    }
                } else {
                    for (const qint32 bad : refusedNumbers(s)) {
                        // A choice is written as ON and its number, so 3 becomes ON3; other
                        // numbers stand as plain digits.
                        lines.push_back(s.kind == Kind::Choice ? QStringLiteral("ON%1").arg(bad)
                                                               : QString::number(bad));
                        held.emplace_back();
                        *at(held.back()) = bad;
                    }
                }
            }
        },
        s.at);
    // Without this an empty list would skip the loop and the test would pass unchecked.
    ASSERT_FALSE(lines.empty()) << s.control << " refuses nothing";
    for (size_t i = 0; i < lines.size(); ++i) {
        // One arg call with three values fills the places in a single pass, so a percent sign in a
        // refused text is not taken for another place.
        const QByteArray text = QStringLiteral("[%1]\n%2=%3\n")
                                    .arg(QLatin1String(s.section), QLatin1String(s.key), lines[i])
                                    .toUtf8();
        EXPECT_EQ(decodeCompanion(text), CompanionRecords{}) << text.constData();
        EXPECT_EQ(encodeCompanion(held[i]), encodeCompanion({})) << text.constData();
        EXPECT_FALSE(settingstable::acceptsAll(held[i])) << text.constData();
        OptionsModel model(kToday);
        model.takeCompanion(changedCompanion());
        // Neither the refused value nor the empty fields around it may disturb what the model
        // already holds.
        model.takeCompanion(held[i]);
        EXPECT_EQ(model.companion(), changedCompanion()) << "kept: " << text.constData();
    }
}

namespace {

std::vector<size_t> withRanges(settingstable::Store store) {
    std::vector<size_t> at;
    const auto table = settingstable::settings();
    for (size_t k = 0; k < table.size(); ++k) {
        // Rows that refuse nothing are left out, since they would give the refusal tests no value
        // to try.
        const bool ranged = !refusedNumbers(table[k]).empty() || !refusedTexts(table[k]).empty();
        if (ranged && table[k].store() == store)
            at.push_back(k);
    }
    return at;
}

// GoogleTest needs names that are unique in the suite and free of characters such as the
// parentheses in Option4(2), so the control's text cannot serve as it stands.
std::string nameOf(const ::testing::TestParamInfo<size_t>& info) {
    return testName(settingstable::settings()[info.param]);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Table, OptionRefuses,
                         ::testing::ValuesIn(withRanges(settingstable::Store::SettingsFile)),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(Table, CompanionRefuses,
                         ::testing::ValuesIn(withRanges(settingstable::Store::Companion)), nameOf);
