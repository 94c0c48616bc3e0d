// The digit cell's properties, write checks, settings dialog, events and stored layout.
#include "DegitTestUtil.h"
#include "widgets/K_Degit.h"

#include <QButtonGroup>
#include <QDialog>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace degittest;

namespace {

constexpr OleColor kBack = 0x808080;

// A stand-in for the settings dialog that answers with fixed values, beyond what the real
// dialog offers, and records what it was given.
struct FakeDialog {
    // The cell takes a plain function, so the fake has no instance and keeps its state in statics.
    // They carry over from one test to the next; a test must set every answer it relies on before
    // calling ShowSetDlg.
    static inline qint16 gotKeta = 0;
    static inline qint16 gotZeroMode = 0, gotShift = 0, gotFillZero = 0;
    static inline qint16 zeroMode = 0, shift = 0, fillZero = 0;
    static inline qint32 result = 0;
    // The three pointers work both ways: they bring in the cell's current rules and take back the
    // answers. They are recorded before being overwritten. The digit count is passed by value, so
    // a dialog cannot change it.
    static qint32 run(QWidget*, qint16 keta, qint16* z, qint16* s, qint16* f) {
        gotKeta = keta;
        gotZeroMode = *z;
        gotShift = *s;
        gotFillZero = *f;
        *z = zeroMode;
        *s = shift;
        *f = fillZero;
        return result;
    }
};

// A cell whose settings dialog is the fake.
struct FakeDialogCell : K_Degit {
    // Installed on construction, so ShowSetDlg on this cell calls the fake and no window opens.
    FakeDialogCell() { setSetDlgFunction(&FakeDialog::run); }
};

// Draws a reference face with default size, style, colours and rules. It can be compared only with
// cells that keep the default digit count, size, style and colours.
QImage faceOfText(const QString& text) {
    K_Degit cell;
    cell.setValue(text);
    return cell.face();
}

} // namespace

TEST(K_DegitProps, NewCellHasTheDefaults) {
    K_Degit cell;
    EXPECT_EQ(cell.BaseForeColor(), 0x969696u);
    EXPECT_EQ(cell.DegitForeColor(), 0x72D2F8u);
    EXPECT_EQ(cell.BackColor(), kBack);
    EXPECT_EQ(cell.FillZero(), 0);
    EXPECT_EQ(cell.ZeroMode(), 0);
    EXPECT_EQ(cell.Shift(), 0);
    EXPECT_EQ(cell.Keta(), 4);
    EXPECT_EQ(cell.DegitSize(), 0);
    EXPECT_EQ(cell.DegitStyle(), 0);
    EXPECT_EQ(cell.Value(), QVariant(qint32(0)));
    EXPECT_TRUE(cell.UserSet());
    EXPECT_EQ(cell.size(), QSize(52, 20));
    EXPECT_EQ(cell.sizeHint(), QSize(52, 20));
    // Creation draws once while every property is still zero: no segment, and the face
    // cleared to colour 0, not yet to the default BackColor.
    EXPECT_EQ(colours(cell.face()), QSet<QRgb>{qRgb(0, 0, 0)});
    // The first write that redraws brings the defaults in.
    cell.setValue(qint16(0));
    // The number 0 is blank under the default mode 0, so only the background and the dim segments
    // appear, with no lit colour.
    EXPECT_EQ(colours(cell.face()), (QSet<QRgb>{rgbOf(kBack), rgbOf(0x969696)}));
}

TEST(K_DegitProps, NewCellFaceStaysClearedUntilARedrawingWrite) {
    K_Degit cell;
    const QImage cleared = cell.face();
    cell.setFillZero(2);
    cell.setZeroMode(1);
    cell.setShift(1);
    cell.setUserSet(false);
    EXPECT_EQ(cell.face(), cleared);
    // Unlike the four writes above, a style write redraws, and this is when the default colours
    // first reach the face.
    cell.setDegitStyle(1);
    EXPECT_NE(cell.face(), cleared);
}

TEST(K_DegitProps, KetaOutOfRangeBecomesFour) {
    // Each row holds the written digit count, the expected one and the expected width at 13 pixels
    // per digit: 15 digits give 195.
    const qint16 cases[][3] = {{0, 4, 52}, {-3, 4, 52}, {16, 4, 52}, {2, 2, 26}, {15, 15, 195}};
    for (const auto& c : cases) {
        K_Degit cell;
        // Starting from 7 tells a fallback to four apart from a write that is simply ignored.
        cell.setKeta(7);
        cell.setKeta(c[0]);
        EXPECT_EQ(cell.Keta(), c[1]) << c[0];
        EXPECT_EQ(cell.width(), c[2]) << c[0];
        EXPECT_EQ(cell.face().width(), c[2]) << c[0];
    }
}

TEST(K_DegitProps, DegitSizeSetsTheCellSize) {
    // Each row holds the written size, the stored size, and the width and height for four digits.
    // Sizes outside 0 to 3 become 0.
    const qint16 cases[][4] = {{0, 0, 52, 20}, {1, 1, 68, 26}, {2, 2, 76, 29},
                               {3, 3, 44, 15}, {4, 0, 52, 20}, {-2, 0, 52, 20}};
    for (const auto& c : cases) {
        K_Degit cell;
        // Starts from a size other than the default, so that a result of 0 must come from the
        // write under test.
        cell.setDegitSize(3);
        cell.setDegitSize(c[0]);
        EXPECT_EQ(cell.DegitSize(), c[1]) << c[0];
        EXPECT_EQ(cell.size(), QSize(c[2], c[3])) << c[0];
        EXPECT_EQ(cell.face().size(), QSize(c[2], c[3])) << c[0];
    }
}

TEST(K_DegitProps, RuleWritesAreChecked) {
    K_Degit cell; // four digits
    // On four digits the largest shift is 3, one less than the digit count, and a negative shift
    // becomes 0.
    const qint16 shifts[][2] = {{2, 2}, {3, 3}, {4, 3}, {30, 3}, {-1, 0}};
    for (const auto& s : shifts) {
        cell.setShift(s[0]);
        EXPECT_EQ(cell.Shift(), s[1]) << s[0];
    }
    // Only the upper end is limited, to the digit count: 5 becomes 4, but -3 is stored unchanged.
    const qint16 fills[][2] = {{3, 3}, {4, 4}, {5, 4}, {-3, -3}};
    for (const auto& f : fills) {
        cell.setFillZero(f[0]);
        EXPECT_EQ(cell.FillZero(), f[1]) << f[0];
    }
    // Modes from 4 upward become 0, while a negative mode is kept.
    const qint16 modes[][2] = {{3, 3}, {4, 0}, {12, 0}, {-1, -1}};
    for (const auto& m : modes) {
        cell.setZeroMode(m[0]);
        EXPECT_EQ(cell.ZeroMode(), m[1]) << m[0];
    }
    // The caps follow the digit count at the time of the write.
    cell.setKeta(2);
    // 5 is above both limits for two digits, so Shift ends at 1 and FillZero at 2.
    cell.setShift(5);
    EXPECT_EQ(cell.Shift(), 1);
    cell.setFillZero(5);
    EXPECT_EQ(cell.FillZero(), 2);
}

TEST(K_DegitProps, ValueIsReturnedAsAssigned) {
    K_Degit cell;
    cell.setZeroMode(3);
    cell.setFillZero(3);
    cell.setValue(QVariant::fromValue(qint16(0)));
    // The type must survive as well as the number. Zero mode and fill affect the drawing only and
    // are not written back into Value.
    EXPECT_EQ(cell.Value().typeId(), QMetaType::Short);
    EXPECT_EQ(cell.Value().toInt(), 0);
    cell.setValue(QString("00012"));
    EXPECT_EQ(cell.Value(), QVariant(QString("00012")));
    cell.setValue(2.5);
    EXPECT_EQ(cell.Value(), QVariant(2.5));
}

TEST(K_DegitProps, ShowSetDlgStoresWhatTheDialogReturnsWithoutChecks) {
    // Mode 7 and fill 5 are values the setters would not store on four digits: they would give 0
    // and 4. Finding them in the cell proves that the dialog's answers bypass those checks.
    FakeDialog::zeroMode = 7;
    FakeDialog::shift = 0;
    FakeDialog::fillZero = 5;
    FakeDialog::result = 2;
    FakeDialogCell cell;
    // The three rules differ from each other, so pointers passed in the wrong order would show up
    // in the recorded values.
    cell.setZeroMode(2);
    cell.setShift(1);
    cell.setFillZero(3);
    cell.setValue(qint16(5));
    EXPECT_EQ(cell.ShowSetDlg(), 2); // returned unchanged, whatever it is
    EXPECT_EQ(FakeDialog::gotKeta, 4);
    EXPECT_EQ(FakeDialog::gotZeroMode, 2);
    EXPECT_EQ(FakeDialog::gotShift, 1);
    EXPECT_EQ(FakeDialog::gotFillZero, 3);
    EXPECT_EQ(cell.ZeroMode(), 7);
    EXPECT_EQ(cell.FillZero(), 5);
    EXPECT_EQ(cell.Shift(), 0);
    // Redrawn at once: five digits of fill, the rightmost four shown.
    EXPECT_EQ(cell.face(), faceOfText("0005"));
}

TEST(K_DegitProps, LampTestWritesTheRulesBackThroughTheirChecks) {
    FakeDialog::result = 1;
    struct Case {
        qint16 zeroMode, shift, fillZero; // as the dialog returned them
        qint16 afterZeroMode, afterShift, afterFillZero;
    };
    const Case cases[] = {
        {2, 1, 3, 2, 1, 3},    // within the limits: unchanged
        {-2, 6, 9, -2, 3, 4},  // Shift capped at Keta - 1, FillZero at Keta
        {7, -4, -1, 0, 0, -1}, // ZeroMode 4 or more becomes 0, a negative Shift 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zeroMode << " " << c.shift << " " << c.fillZero);
        FakeDialog::zeroMode = c.zeroMode;
        FakeDialog::shift = c.shift;
        FakeDialog::fillZero = c.fillZero;
        FakeDialogCell cell;
        // The dialog's answer is the way to get unchecked values into the cell, since the setters
        // would correct them at once.
        cell.ShowSetDlg();
        // If this does not hold, the cell never had the unchecked value and the checks after the
        // lamp test would prove nothing, so the test stops here.
        ASSERT_EQ(cell.Shift(), c.shift); // stored as the dialog returned them
        cell.ResetDegit(true);
        EXPECT_EQ(cell.Value(), QVariant(QString("8888")));
        EXPECT_EQ(cell.ZeroMode(), c.afterZeroMode);
        // For example, shift 6 on four digits comes back as 3 after the lamp test, although nobody
        // wrote Shift in between.
        EXPECT_EQ(cell.Shift(), c.afterShift);
        EXPECT_EQ(cell.FillZero(), c.afterFillZero);
        EXPECT_EQ(cell.face(), faceOfText("8888"));
    }
}

TEST(K_DegitProps, ShowSetDlgThroughTheDialogConfirmed) {
    K_Degit cell;
    cell.setValue(qint16(5));
    // The answer has to be arranged before ShowSetDlg, which returns only once the dialog has been
    // closed.
    answerDigitDialog(
        [](QDialog& dlg) {
            // The names must match those the dialog gives its widgets, because findChild returns
            // null for an unknown name.
            dlg.findChild<QRadioButton*>("optZeroMode[2]")->setChecked(true);
            dlg.findChild<QSpinBox*>("spnShift")->setValue(1);
            dlg.findChild<QSpinBox*>("spnFillZero")->setValue(3);
        },
        true);
    EXPECT_EQ(cell.ShowSetDlg(), 1);
    EXPECT_TRUE(digitDialogAnswered());
    EXPECT_EQ(cell.ZeroMode(), 2);
    EXPECT_EQ(cell.Shift(), 1);
    EXPECT_EQ(cell.FillZero(), 3);
    // Fill 3 makes 005 and shift 1 leaves the last position blank. Value is not assigned again, so
    // ShowSetDlg itself must have redrawn.
    EXPECT_EQ(cell.face(), faceOfText("005 "));
}

TEST(K_DegitProps, ShowSetDlgThroughTheDialogCancelled) {
    K_Degit cell;
    cell.setZeroMode(1);
    cell.setShift(2);
    cell.setFillZero(2);
    cell.setValue(qint16(7));
    const QImage before = cell.face();
    answerDigitDialog(
        [](QDialog& dlg) {
            // All three settings are changed in the dialog, so a cancelled answer that leaked
            // through in any of them would be noticed.
            dlg.findChild<QRadioButton*>("optZeroMode[3]")->setChecked(true);
            dlg.findChild<QSpinBox*>("spnShift")->setValue(0);
            dlg.findChild<QSpinBox*>("spnFillZero")->setValue(4);
        },
        false);
    EXPECT_EQ(cell.ShowSetDlg(), 0);
    EXPECT_TRUE(digitDialogAnswered());
    EXPECT_EQ(cell.ZeroMode(), 1);
    EXPECT_EQ(cell.Shift(), 2);
    EXPECT_EQ(cell.FillZero(), 2);
    EXPECT_EQ(cell.face(), before);
}

TEST(K_DegitProps, DoubleClickRaisesDblClick) {
    K_Degit cell;
    cell.show();
    // Mouse events are sent only after the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cell));
    QSignalSpy spy(&cell, &K_Degit::DblClick);
    QTest::mouseDClick(&cell, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(spy.count(), 1);
    QTest::mouseDClick(&cell, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    // The count stays at 1, so a double click with the right button raises nothing.
    EXPECT_EQ(spy.count(), 1);
}

namespace {
// Stands for the form that holds the cells. Qt passes a mouse press on to the parent widget when
// the child does not accept it, and the counter makes that visible.
class PressCounter : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};
} // namespace

TEST(K_DegitProps, PressOnACellDoesNotReachTheOwner) {
    PressCounter owner;
    owner.resize(200, 100);
    // The owner is the parent and deletes the cell, so the test must not.
    auto* cell = new K_Degit(&owner);
    cell->move(10, 10);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QTest::mousePress(cell, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(cell, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(owner.presses, 0);
    // This point is outside the cell, which covers 52 x 20 pixels from (10, 10). It shows that the
    // counter does work, so the zero above means something.
    QTest::mousePress(&owner, Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
    QTest::mouseRelease(&owner, Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
    EXPECT_EQ(owner.presses, 1);
}

TEST(K_DegitProps, LoadLayoutReadsKeysInAnyCase) {
    K_Degit cell;
    cell.setValue(qint16(12)); // something drawn before the load
    const QMap<QString, QVariant> stored{
        {"keta", 2},
        {"degitstyle", 1},
        {"backcolor", 0x102030},
        {"VALUE", "12"},
        {"usErSeT", false},
        {"zeromode", 3},
        {"shift", 1},
        {"fillzero", 2},
        {"degitsize", 1},
        {"baseforecolor", 5},
        {"DegitForeColor", 0x0000FF},
    };
    cell.loadLayout(stored);
    EXPECT_EQ(cell.Keta(), 2);
    EXPECT_EQ(cell.DegitStyle(), 1);
    EXPECT_EQ(cell.BackColor(), 0x102030u);
    EXPECT_EQ(cell.Value(), QVariant(QString("12")));
    EXPECT_FALSE(cell.UserSet());
    EXPECT_EQ(cell.ZeroMode(), 3);
    EXPECT_EQ(cell.Shift(), 1);
    EXPECT_EQ(cell.FillZero(), 2);
    EXPECT_EQ(cell.DegitSize(), 1);
    EXPECT_EQ(cell.BaseForeColor(), 5u);
    EXPECT_EQ(cell.DegitForeColor(), 0x0000FFu);
    // At size 1 a digit is 17 pixels wide, so the two loaded digits take 34.
    EXPECT_EQ(cell.size(), QSize(34, 26));
    // The face is plain background until the owner redraws.
    EXPECT_EQ(colours(cell.face()), QSet<QRgb>{rgbOf(0x102030)});
    cell.setValue(cell.Value());
    // Shift 1 on two digits leaves the last position blank, so the loaded red appears only in the
    // first one.
    EXPECT_EQ(positionsWith(cell.face(), 2, qRgb(255, 0, 0)), (std::vector<bool>{true, false}));
}

TEST(K_DegitProps, LoadLayoutFallsBackToDefaults) {
    K_Degit cell;
    // The cell first leaves its defaults, so that a default found after the load was set by the
    // load and not merely left in place.
    cell.setKeta(9);
    cell.setBackColor(0x111111);
    cell.setUserSet(false);
    cell.setValue(QString("x"));
    // Missing keys, values of the wrong kind and an out-of-range digit count.
    cell.loadLayout(
        {{"keta", 99}, {"degitsize", "big"}, {"zeromode", 70000}, {"value", QVariant()}});
    // 99 is above the limit of 15 digits and gives four, just as a direct write would.
    EXPECT_EQ(cell.Keta(), 4);
    EXPECT_EQ(cell.DegitSize(), 0);
    EXPECT_EQ(cell.ZeroMode(), 0);
    EXPECT_EQ(cell.Value(), QVariant(qint32(0)));
    // The colour and UserSet have no key in the stored map. Loading resets such properties and
    // does not keep the current ones.
    EXPECT_EQ(cell.BackColor(), kBack);
    EXPECT_TRUE(cell.UserSet());
    EXPECT_EQ(cell.size(), QSize(52, 20));
    EXPECT_EQ(colours(cell.face()), QSet<QRgb>{rgbOf(kBack)});
}

TEST(K_DegitProps, SaveLayoutWritesOnlyWhatDiffersFromTheDefaults) {
    K_Degit cell;
    EXPECT_TRUE(cell.saveLayout().isEmpty());
    cell.setValue(QVariant::fromValue(qint16(0))); // the integer 0, whatever its width
    cell.setDegitStyle(1);
    cell.setKeta(2);
    cell.setUserSet(false);
    const QMap<QString, QVariant> saved = cell.saveLayout();
    // QMap returns its keys sorted, so this order does not depend on the order of the writes
    // above. Value is absent because a 16-bit 0 counts as the default 32-bit 0.
    EXPECT_EQ(saved.keys(), (QStringList{"DegitStyle", "Keta", "UserSet"}));
    EXPECT_EQ(saved.value("DegitStyle").toInt(), 1);
    EXPECT_EQ(saved.value("Keta").toInt(), 2);
    EXPECT_FALSE(saved.value("UserSet").toBool());
    // If "0" were left out, a later load would bring back the number 0, which mode 0 draws as
    // blank.
    cell.setValue(QString("0")); // a text is never the default
    EXPECT_EQ(cell.saveLayout().value("Value"), QVariant(QString("0")));
}

TEST(K_DegitProps, LayoutRoundTrip) {
    K_Degit a;
    a.setBaseForeColor(0x010203);
    a.setDegitForeColor(0x040506);
    a.setBackColor(0x070809);
    a.setKeta(6);
    a.setDegitSize(2);
    a.setDegitStyle(2);
    a.setShift(2);
    a.setZeroMode(1);
    a.setFillZero(3);
    a.setValue(qint32(-45));
    a.setUserSet(false);
    K_Degit b;
    b.loadLayout(a.saveLayout());
    // Comparing the two saved maps covers every stored property at once, including any that one
    // cell left out as a default.
    EXPECT_EQ(b.saveLayout(), a.saveLayout());
    EXPECT_EQ(b.Value(), QVariant(qint32(-45)));
    // Loading leaves the face as plain background, so the value is assigned again to draw it
    // before the images are compared.
    b.setValue(b.Value());
    EXPECT_EQ(b.face(), a.face());
}
