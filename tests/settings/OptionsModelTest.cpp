// The options model takes a settings file's options as the window's controls would: one
// selected button to a group, and the first refused value ends the taking.

#include "settings/OptionsModel.h"
#include "settings/CompanionFile.h"

#include <gtest/gtest.h>

using mdlIniIoEx::OptionInfo;

namespace {

// A valid record to start from, as a fresh model holds it. Tests change just the fields they are
// about, so a refusal or a difference comes from those fields.
OptionInfo firstStart() {
    return OptionsModel(QStringLiteral("2026/12/20")).record();
}

TEST(OptionsModelTake, ASelectedButtonClearsTheOthersOfItsGroupOnly) {
    OptionsModel model(QStringLiteral("2026/12/20"));
    OptionInfo file = firstStart();
    // Both buttons of three groups selected in the file: the later one written wins.
    file.Option3 = {-1, -1, -1, -1, -1, 0, -1, -1};
    file.Option2 = {-1, -1, -1, -1};
    file.Option4 = {-1, 0, -1};
    ASSERT_TRUE(model.takeFromFile(file).failure.ok());
    const OptionInfo& m = model.record();
    // Written in the order 0, 1, 7, 6, 3, 2, 4, 5.
    EXPECT_EQ(m.Option3, (std::array<qint16, 8>{0, -1, -1, 0, -1, 0, -1, 0}));
    // Two pairs, 0 with 1 and 2 with 3: selecting the second button of a pair clears the first,
    // and the other pair is untouched.
    EXPECT_EQ(m.Option2, (std::array<qint16, 4>{0, -1, 0, -1}));
    // Buttons 0 and 2 share a group, so the selection of 2, written last, clears 0.
    EXPECT_EQ(m.Option4, (std::array<qint16, 3>{0, 0, -1}));
    EXPECT_TRUE(model.usesUserPanel(0)) << "Option3[1] and Option3[6]";
    EXPECT_TRUE(model.usesUserPanel(1)) << "Option3[2]";
    EXPECT_FALSE(model.usesUserPanel(2)) << "Option3[4], the built-in one, as Option3[5] is 0";
    EXPECT_EQ(model.ticketDateMode(), OptionsModel::TicketDate::Fixed);
}

TEST(OptionsModelTake, AClearedButtonLeavesItsGroupWithNoneSelected) {
    OptionsModel model(QStringLiteral("2026/12/20"));
    OptionInfo file = firstStart();
    // Clearing one button does not select its partner, so the group can end up with neither.
    file.Option6 = {0, 0};
    ASSERT_TRUE(model.takeFromFile(file).failure.ok());
    EXPECT_EQ(model.record().Option6, (std::array<qint16, 2>{0, 0}));
    EXPECT_FALSE(model.stepSoundSynchronous());
}

// A refused value ends the taking: what comes before it is taken, what comes after it is not,
// and the panel pictures count as taken once the first two steps are through.
struct Refusal {
    // Also the source of the test's name, so names must stay distinct once their punctuation has
    // been replaced.
    const char* name;
    // Puts one refused value into an otherwise valid record. A plain function pointer, so the
    // lambdas in the table cannot capture anything.
    void (*spoil)(OptionInfo&);
    bool picturesTaken;
};

// List entries count from 0, so a list of 12 refuses 12 and takes 11. In the cell lists -1 means
// none chosen and is taken, which makes -2 the first refused value below. Only the first two rows
// fail early enough to leave the pictures untaken.
const Refusal kRefusals[] = {
    {"check box value 3 (Check1)", [](OptionInfo& o) { o.Check1 = 3; }, false},
    {"label style beyond its 12 entries", [](OptionInfo& o) { o.Combo2 = 12; }, false},
    {"cell list below -1", [](OptionInfo& o) { o.Combo4[0] = -2; }, true},
    {"cell list beyond cell 50", [](OptionInfo& o) { o.Combo4[3] = 50; }, true},
    {"data column beyond 150", [](OptionInfo& o) { o.Combo4[4] = 150; }, true},
    {"strip font beyond its list", [](OptionInfo& o) { o.Combo3 = 9; }, true},
    {"prefix mode beyond its list", [](OptionInfo& o) { o.Combo6 = 3; }, true},
    {"step sound column beyond 150", [](OptionInfo& o) { o.Combo1 = 150; }, true},
    {"preview check box value -1", [](OptionInfo& o) { o.chkUseSeiriPrev = -1; }, true},
};

class OptionsModelRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(OptionsModelRefusal, EndsTheTakingAtTheRefusedValue) {
    OptionsModel model(QStringLiteral("2026/12/20"));
    OptionInfo file = firstStart();
    file.Text2[0] = QStringLiteral("/運賃");     // the very first value
    file.Label10 = QStringLiteral("2001/02/03"); // the very last value
    // Spoils a single field between the two markers above, which then show how far the taking got.
    GetParam().spoil(file);
    const OptionsModel::FileTake taken = model.takeFromFile(file);
    EXPECT_EQ(taken.failure.number, mdlIniIoEx::invalidProperty().number);
    EXPECT_EQ(taken.picturesTaken, GetParam().picturesTaken);
    EXPECT_EQ(model.fareFolder(), QStringLiteral("/運賃")) << "taken before the refusal";
    // Still the date given to the constructor; 2001/02/03 here would mean the model read on after
    // the refusal.
    EXPECT_EQ(model.fixedTicketDate(), QStringLiteral("2026/12/20")) << "not taken after it";
}

INSTANTIATE_TEST_SUITE_P(Values, OptionsModelRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so each
                             // other character becomes one underscore: "below -1" gives
                             // "below__1". The cast matters because isalnum is undefined for
                             // negative char values.
                             for (char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(OptionsModelTake, TheLastEntryOfEveryListAndNoneAreTaken) {
    OptionsModel model(QStringLiteral("2026/12/20"));
    OptionInfo file = firstStart();
    file.Combo2 = 11;
    file.Combo4 = {49, 49, 49, -1, 149};
    file.Combo3 = 8;
    file.Combo5 = 7;
    file.Combo6 = 2;
    file.Combo1 = 149;
    file.Check3 = {1, 1, 1, 1, 1};
    ASSERT_TRUE(model.takeFromFile(file).failure.ok());
    EXPECT_EQ(model.record(), file);
    EXPECT_EQ(model.stopPositionCell(), 50);
    EXPECT_TRUE(model.stopPositionFromZero());
    EXPECT_EQ(model.dataValueCell(), 0) << "no cell chosen names the hidden spare cell";
    EXPECT_EQ(model.dataValueColumn(), 150);
    EXPECT_EQ(model.stepSoundColumn(), 150);
}

// A check box read as a flag: most count as checked for 1 only, so a grey box (2) in the file
// leaves what they govern off; the labels are shown unless their box is clear, and the
// leading-zero flag is any value but 0.
struct CheckRead {
    const char* name;
    void (*set)(OptionInfo&, qint16);
    bool (*read)(const OptionsModel&);
    bool grey; // what a grey box reads as
};

const CheckRead kCheckReads[] = {
    {"StripBold", [](OptionInfo& o, qint16 v) { o.Check4 = v; },
     [](const OptionsModel& m) { return m.stripFontBold(); }, false},
    {"PrefixBold", [](OptionInfo& o, qint16 v) { o.Check5 = v; },
     [](const OptionsModel& m) { return m.tsugiwaBold(); }, false},
    {"PreviewUsed", [](OptionInfo& o, qint16 v) { o.chkUseSeiriPrev = v; },
     [](const OptionsModel& m) { return m.previewUsed(); }, false},
    {"StopPositionShown", [](OptionInfo& o, qint16 v) { o.Check3[0] = v; },
     [](const OptionsModel& m) { return m.stopPositionCell().has_value(); }, false},
    {"StopPositionFromZero", [](OptionInfo& o, qint16 v) { o.Check3[4] = v; },
     [](const OptionsModel& m) { return m.stopPositionFromZero(); }, false},
    {"TicketNumberShown", [](OptionInfo& o, qint16 v) { o.Check3[1] = v; },
     [](const OptionsModel& m) { return m.ticketNumberCell().has_value(); }, false},
    {"RouteNumberShown", [](OptionInfo& o, qint16 v) { o.Check3[2] = v; },
     [](const OptionsModel& m) { return m.routeNumberCell().has_value(); }, false},
    {"DataValueShown", [](OptionInfo& o, qint16 v) { o.Check3[3] = v; },
     [](const OptionsModel& m) { return m.dataValueCell().has_value(); }, false},
    {"LabelsShown", [](OptionInfo& o, qint16 v) { o.Check1 = v; },
     [](const OptionsModel& m) { return m.labelsShown(); }, true},
    {"LabelsZeroPadded", [](OptionInfo& o, qint16 v) { o.Check2 = v; },
     [](const OptionsModel& m) { return m.labelsZeroPadded(); }, true},
};

TEST(OptionsModelReading, ACheckBoxCountsAsCheckedAsItsOptionSays) {
    for (const CheckRead& c : kCheckReads) {
        for (qint16 value : {0, 1, 2}) {
            SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(value));
            OptionsModel model(QStringLiteral("2026/12/20"));
            OptionInfo file = firstStart();
            c.set(file, value);
            ASSERT_TRUE(model.takeFromFile(file).failure.ok());
            EXPECT_EQ(c.read(model), value == 1 || (value == 2 && c.grey));
        }
    }
}

TEST(OptionsModelReading, SoundBoxesOutsideTheWindowAreEmpty) {
    OptionsModel model(QStringLiteral("2026/12/20"));
    OptionInfo info = model.record();
    // Fills every slot, so an empty answer below comes from the model's own check of the box
    // number and not from a slot that had nothing in it.
    for (size_t i = 0; i < info.txtSelectSound.size(); ++i)
        info.txtSelectSound[i] = QStringLiteral("box%1.wav").arg(i);
    model.setRecord(info);
    EXPECT_EQ(model.soundFile(7), QStringLiteral("box7.wav"));
    // Slot 2 exists and holds box2.wav, yet reads as empty: being a valid index of the array is
    // not enough for a box to count.
    for (int box : {-1, 2, 11})
        EXPECT_TRUE(model.soundFile(box).isEmpty()) << box;
}

} // namespace

namespace {

// A feed the companion names in bytes that are not UTF-8 goes through the model as those bytes,
// so that the save writes back what the file held; a feed given later replaces it, and a file's
// name replaces it as a file's bytes replace a name.
TEST(OptionsModelCompanion, AFeedInBytesThatAreNotUtf8IsHeldUntilAFeedIsGiven) {
    const QByteArray raw = "/data/\x93\x8c\x8b\x9e";
    OptionsModel model(QStringLiteral("2026/12/20"));
    model.takeCompanion(mdlIniIoEx::decodeCompanion("[realtime]\nsource=" + raw + "\n"));
    EXPECT_FALSE(model.realtimeSource());
    EXPECT_EQ(model.realtimeSourceNotUtf8(), raw);
    EXPECT_TRUE(mdlIniIoEx::encodeCompanion(model.companion()).contains("source=" + raw + "\n"));

    mdlIniIoEx::CompanionRecords named;
    named.realtimeSource = QStringLiteral("/data/東京");
    model.takeCompanion(named);
    EXPECT_EQ(model.realtimeSource(), QStringLiteral("/data/東京"));
    EXPECT_FALSE(model.realtimeSourceNotUtf8());

    model.takeCompanion(mdlIniIoEx::decodeCompanion("[realtime]\nsource=" + raw + "\n"));
    EXPECT_FALSE(model.realtimeSource());
    ASSERT_TRUE(model.setRealtimeSource(QStringLiteral("https://feed.example/vp")));
    EXPECT_FALSE(model.realtimeSourceNotUtf8());
    EXPECT_FALSE(mdlIniIoEx::encodeCompanion(model.companion()).contains(raw));

    // A companion without a feed keeps the one held.
    model.takeCompanion(mdlIniIoEx::decodeCompanion("[realtime]\nsource=" + raw + "\n"));
    model.takeCompanion(mdlIniIoEx::decodeCompanion("[voice]\nrate=120\n"));
    EXPECT_EQ(model.realtimeSourceNotUtf8(), raw);
}

} // namespace
