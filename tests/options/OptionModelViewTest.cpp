// The options window as a view of the model: every change of a control is in the model at
// once, and each opening shows the model as it is then.

#include "ModalDriver.h"
#include "OptionsFixture.h"
#include "options/frmOptionLayout.h"
#include "widgets/FormControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

using OptionModelView = OptionsFixture;

// Pairs one change made to a control with a question put to the model. The question must be false
// before the change and true after it.
struct Edit {
    const char* name;
    std::function<void(frmOption&)> change;
    std::function<bool(const OptionsModel&)> inModel;
};

TEST_F(OptionModelView, EveryKindOfControlWritesTheModelAtOnce) {
    const Edit edits[] = {
        {"line edit Text2[0]", [](frmOption& o) { o.Text2[0]->setText(QStringLiteral("/d")); },
         [](const OptionsModel& m) { return m.fareFolder() == QStringLiteral("/d"); }},
        {"check box Check3[1]", [](frmOption& o) { o.Check3[1]->setChecked(true); },
         [](const OptionsModel& m) { return m.ticketNumberCell().has_value(); }},
        {"list Combo4[1]", [](frmOption& o) { o.Combo4[1]->setCurrentIndex(7); },
         [](const OptionsModel& m) { return m.ticketNumberCell() == 8; }},
        {"option button Option6[0]", [](frmOption& o) { o.Option6[0]->setChecked(true); },
         [](const OptionsModel& m) { return m.stepSoundSynchronous(); }},
        {"colour button Command8[2]", [](frmOption& o) { o.Command8[2]->setFaceColor(0x123456); },
         [](const OptionsModel& m) { return m.cellColor(2) == 0x123456u; }},
        {"sound box txtSelectSound[9]",
         [](frmOption& o) { o.txtSelectSound[9]->setText(QStringLiteral("b.wav")); },
         [](const OptionsModel& m) { return m.soundFile(9) == QStringLiteral("b.wav"); }},
    };
    // The edits run in order on one window, and the order counts. Check3[1] has to be ticked
    // first, because ticketNumberCell() is empty until then. Choosing index 7 in Combo4[1]
    // afterwards gives cell 8, since list indices start at 0 and cells at 1.
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        // Without this check an edit that happened to match the initial state would pass even if
        // it wrote nothing.
        EXPECT_FALSE(e.inModel(*model)) << "not so before the change";
        e.change(*options);
        EXPECT_TRUE(e.inModel(*model));
    }
}

TEST_F(OptionModelView, EachOpeningShowsTheModelAsItIsThen) {
    // Starts from the current record, so the three fields set below are the only differences.
    mdlIniIoEx::OptionInfo info = model->record();
    info.Text2[1] = QStringLiteral("/放送");
    info.Combo6 = 2;
    info.chkUseSeiriPrev = 1;
    model->setRecord(info);
    EXPECT_TRUE(options->Text2[1]->text().isEmpty()) << "a closed window is not refreshed";

    bool shown = false;
    // The watch runs inside runModal(), and its click on Command4 ends that call. `shown` stays
    // false if the window never opens.
    whenModal<frmOption>([&](frmOption* o) {
        // isHidden() reports the frame's own state. isVisible() would also be false because the
        // frame's page isn't the current one.
        shown = o->Text2[1]->text() == QStringLiteral("/放送") && o->Combo6->currentIndex() == 2 &&
                o->chkUseSeiriPrev->isChecked() && !o->Frame10->isHidden();
        o->Command4->click();
    });
    options->runModal();
    EXPECT_TRUE(shown);
    EXPECT_EQ(model->record(), info) << "filling the window wrote nothing else back";
}

TEST_F(OptionModelView, TheFixedListsHoldTheEntriesTheModelChecksAgainst) {
    // The counts come from the constants in optionlists, so adding an entry to a list without
    // changing its constant fails here.
    EXPECT_EQ(options->Combo2->count(), optionlists::kLabelStyles);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(options->Combo4[i]->count(), optionlists::kCells) << i;
    EXPECT_EQ(options->Combo4[4]->count(), optionlists::kDataColumns);
    EXPECT_EQ(options->Combo1->count(), optionlists::kDataColumns);
    EXPECT_EQ(options->Combo3->count(), int(optionlists::combo3Entries().size()));
    EXPECT_EQ(options->Combo5->count(), int(optionlists::combo5Entries().size()));
    EXPECT_EQ(options->Combo6->count(), int(optionlists::combo6Entries().size()));
}

TEST_F(OptionModelView, TheWindowAsBuiltIsTheModel) {
    // Reading a fresh record from the controls and comparing it with the model's shows that
    // building the window lost or altered no field.
    mdlIniIoEx::OptionInfo shown;
    options->GetOptionInfo(shown);
    EXPECT_EQ(shown, model->record());
}

} // namespace
