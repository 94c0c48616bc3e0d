// The settings table walked through the options window: every option comes back through the
// window, the settings file and the model, and a value out of range stops the window's taking
// where it stands.
#include "OptionsFixture.h"
#include "settings/SettingsTableValues.h"
#include "widgets/FormControls.h"

#include "settings/SettingsFileIo.h"

#include <QComboBox>
#include <QTemporaryDir>

using namespace mdlIniIoEx;
using namespace tablevalues;

namespace {

// What the window's controls hold.
OptionInfo held(const frmOption& window) {
    OptionInfo info;
    window.GetOptionInfo(info);
    return info;
}

} // namespace

using SettingsTableWindow = OptionsFixture;

TEST_F(SettingsTableWindow, EveryOptionHasItsControlAndAFreshWindowShowsTheDefaults) {
    const OptionInfo defaults = settingstable::defaultOptions(kToday);
    const OptionInfo shownNow = held(*options);
    for (const Setting& s : settingstable::options()) {
        QWidget* control = options->settingControl(s);
        ASSERT_NE(control, nullptr) << s.control;
        EXPECT_EQ(control->objectName().toStdString(),
                  QString::fromLatin1(s.control).replace('(', '[').replace(')', ']').toStdString())
            << "the control of " << s.control;
        if (s.kind == Kind::List) {
            EXPECT_EQ(qobject_cast<QComboBox*>(control)->count(), s.entries()) << s.control;
        }
        EXPECT_EQ(shown(s, shownNow), shown(s, defaults)) << s.control << " as laid out";
    }
    // A companion setting has no control here.
    for (const Setting& s : settingstable::companion())
        EXPECT_EQ(options->settingControl(s), nullptr) << s.control;
}

TEST_F(SettingsTableWindow, EveryOptionComesBackThroughTheWindowTheFileAndTheModel) {
    const OptionInfo wanted = changedOptions();
    ASSERT_TRUE(options->SetOptionInfo(wanted).ok());
    const OptionInfo first = held(*options);
    for (const Setting& s : settingstable::options())
        EXPECT_EQ(shown(s, first), shown(s, wanted)) << s.control << " in the window";
    EXPECT_EQ(model->record(), wanted) << "the window writes into its model";

    // Saved, and read into a fresh model and window.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fareboard.in4"));
    SettingsRecords records;
    records.Option = model->record();
    ASSERT_TRUE(writeSettingsFile(path, encodeSettings(records), false).ok());
    const SettingsReadResult read = decodeSettings(readSettingsFile(path).bytes);
    ASSERT_TRUE(read.ok());
    OptionsModel nextModel(QStringLiteral("1999/09/09"));
    ASSERT_TRUE(nextModel.takeFromFile(read.records.Option).failure.ok());
    frmOption next(nextModel, messages);
    next.showModel();
    const OptionInfo last = held(next);
    for (const Setting& s : settingstable::options())
        EXPECT_EQ(shown(s, last), shown(s, wanted)) << s.control << " after the file";
    EXPECT_TRUE(messages.said.empty()) << messages.texts().join(' ').toStdString();
}

class WindowRefuses : public OptionsFixture, public ::testing::WithParamInterface<size_t> {};

// The window writes the options up to the refused one and stops there with error 380; what was
// written before stays, in the window and in its model, and nothing after it is written.
TEST_P(WindowRefuses, AValueOutOfRange) {
    const Setting& s = settingstable::options()[GetParam()];
    const OptionInfo defaults = settingstable::defaultOptions(kToday);
    for (const qint32 bad : refusedNumbers(s)) {
        OptionsModel fresh(kToday);
        frmOption window(fresh, messages);
        OptionInfo file = changedOptions();
        settingstable::setNumber(s, file, bad);
        EXPECT_EQ(window.SetOptionInfo(file).number, 380) << s.control << " = " << bad;
        const OptionInfo after = held(window);
        bool before = true;
        for (const Setting& t : settingstable::options()) {
            before = before && &t != &s;
            EXPECT_EQ(shown(t, after), shown(t, before ? file : defaults))
                << t.control << " with " << s.control << " = " << bad;
            EXPECT_EQ(shown(t, fresh.record()), shown(t, after)) << t.control << " in the model";
        }
    }
}

namespace {

std::vector<size_t> optionsWithRanges() {
    std::vector<size_t> at;
    const auto table = settingstable::options();
    for (size_t k = 0; k < table.size(); ++k) {
        if (!refusedNumbers(table[k]).empty())
            at.push_back(k);
    }
    return at;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Table, WindowRefuses, ::testing::ValuesIn(optionsWithRanges()),
                         [](const auto& info) {
                             return testName(settingstable::options()[info.param]);
                         });
