// The cell settings dialog of the resource library, driven from code.
#include "reslib/DigitDialog.h"
#include "DegitTestUtil.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace degittest;

namespace {

// The starting values tell a missing control from a real reading. checkedMode stays -2 if the
// dialog was never looked at, and becomes -1 if it was but no option is checked.
struct Seen {
    QString title;
    int checkedMode = -2;
    int shift = -1, shiftMax = -1;
    int fill = -1, fillMax = -1;
    QStringList captions;
};

// Records what the dialog shows, then applies `change` to it.
std::function<void(QDialog&)> look(Seen& seen, std::function<void(QDialog&)> change = {}) {
    // seen is held by reference and must outlive the dialog call; change is copied into the
    // closure.
    return [&seen, change](QDialog& dlg) {
        seen.title = dlg.windowTitle();
        seen.checkedMode = -1;
        for (int i = 0; i < 4; ++i) {
            auto* option = dlg.findChild<QRadioButton*>(QStringLiteral("optZeroMode[%1]").arg(i));
            // A missing option adds no caption, so the list ends up shorter than four.
            if (!option)
                continue;
            seen.captions << option->text();
            if (option->isChecked())
                seen.checkedMode = i;
        }
        if (auto* s = dlg.findChild<QSpinBox*>("spnShift")) {
            seen.shift = s->value();
            seen.shiftMax = s->maximum();
        }
        if (auto* f = dlg.findChild<QSpinBox*>("spnFillZero")) {
            seen.fill = f->value();
            seen.fillMax = f->maximum();
        }
        // Runs after the recording, so seen keeps the values the dialog opened with.
        if (change)
            change(dlg);
    };
}

} // namespace

TEST(DigitDialog, ShowsTheCurrentValuesWithinTheCell) {
    Seen seen;
    qint16 zeroMode = 2, shift = 1, fill = 3;
    answerDigitDialog(look(seen), false);
    EXPECT_EQ(Call_dlg100(nullptr, 4, &zeroMode, &shift, &fill), 0);
    // Stops here if no dialog came up, as seen would then hold only its starting values.
    ASSERT_TRUE(digitDialogAnswered());
    EXPECT_EQ(seen.title, QStringLiteral("表示設定"));
    EXPECT_EQ(seen.checkedMode, 2);
    EXPECT_EQ(seen.shift, 1);
    // With 4 digits the shift ends at 4 - 1 = 3, while the fill may take the whole width, 4.
    EXPECT_EQ(seen.shiftMax, 3);
    EXPECT_EQ(seen.fill, 3);
    EXPECT_EQ(seen.fillMax, 4);
    // Asserted, because captions[0] below needs a non-empty list.
    ASSERT_EQ(seen.captions.size(), 4);
    EXPECT_TRUE(seen.captions[0].contains(QStringLiteral("表示しない")));
    // The set drops duplicates, so a size of 4 means that no two captions are equal.
    EXPECT_EQ(QSet<QString>(seen.captions.begin(), seen.captions.end()).size(),
              4); // each rule explained in its own words
}

TEST(DigitDialog, ConfirmedValuesAreStoredBack) {
    Seen seen;
    qint16 zeroMode = 0, shift = 0, fill = 0;
    answerDigitDialog(look(seen,
                           [](QDialog& dlg) {
                               dlg.findChild<QRadioButton*>("optZeroMode[3]")->setChecked(true);
                               dlg.findChild<QSpinBox*>("spnShift")->setValue(2);
                               // 6 is the full width of this cell, so the upper limit itself must
                               // be accepted.
                               dlg.findChild<QSpinBox*>("spnFillZero")->setValue(6);
                           }),
                      true);
    EXPECT_EQ(Call_dlg100(nullptr, 6, &zeroMode, &shift, &fill), 1);
    EXPECT_EQ(zeroMode, 3);
    EXPECT_EQ(shift, 2);
    EXPECT_EQ(fill, 6);
}

// All three controls are moved away from their starting values before the cancel, so a write-back
// of any one of them would show.
TEST(DigitDialog, CancelLeavesTheValues) {
    Seen seen;
    qint16 zeroMode = 1, shift = 2, fill = 1;
    answerDigitDialog(look(seen,
                           [](QDialog& dlg) {
                               dlg.findChild<QRadioButton*>("optZeroMode[0]")->setChecked(true);
                               dlg.findChild<QSpinBox*>("spnShift")->setValue(0);
                               dlg.findChild<QSpinBox*>("spnFillZero")->setValue(4);
                           }),
                      false);
    EXPECT_EQ(Call_dlg100(nullptr, 4, &zeroMode, &shift, &fill), 0);
    EXPECT_EQ(zeroMode, 1);
    EXPECT_EQ(shift, 2);
    EXPECT_EQ(fill, 1);
}

TEST(DigitDialog, ValuesOutsideTheOffersAreBoundedOrKept) {
    // A one-digit cell: no shift possible, a fill of at most one digit. A rule number outside
    // the four selects nothing and stays as it is when the operator picks none.
    Seen seen;
    // With one digit the limits are 0 for the shift and 1 for the fill, so 5 comes back as 0 and 9
    // as 1 on OK, although nobody touched the spin boxes.
    qint16 zeroMode = -1, shift = 5, fill = 9;
    answerDigitDialog(look(seen), true);
    EXPECT_EQ(Call_dlg100(nullptr, 1, &zeroMode, &shift, &fill), 1);
    EXPECT_EQ(seen.checkedMode, -1);
    EXPECT_EQ(seen.shiftMax, 0);
    EXPECT_EQ(seen.fillMax, 1);
    EXPECT_EQ(zeroMode, -1);
    EXPECT_EQ(shift, 0);
    EXPECT_EQ(fill, 1);
}

// Rule and fill are passed as null while the dialog is still confirmed. The shift of 1 lies within
// 0 to 3 and so comes back unchanged.
TEST(DigitDialog, NullPointersAreSkipped) {
    Seen seen;
    qint16 shift = 1;
    answerDigitDialog(look(seen), true);
    EXPECT_EQ(Call_dlg100(nullptr, 4, nullptr, &shift, nullptr), 1);
    EXPECT_EQ(shift, 1);
}
