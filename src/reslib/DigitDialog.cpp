/*
 * Builds a modal dialog from a cell's current settings, runs it and writes the choices back. The
 * two digit counts pass through spin boxes limited to the cell's size, so a confirmed value can
 * differ from the one that came in even if the operator touches nothing. The pointers are read
 * before exec() and written after it, so the cell does not change while the dialog is open.
 */
#include "reslib/DigitDialog.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The four zero rules, in the order of their numbers.
constexpr const char* kZeroModeCaptions[4] = {
    QT_TRANSLATE_NOOP("DigitDialog", "0と空白は表示しない（-1はそのまま表示）"),
    QT_TRANSLATE_NOOP("DigitDialog", "0と空白は「0」と表示する（-1はそのまま表示）"),
    QT_TRANSLATE_NOOP("DigitDialog", "-1は「0」と表示し、0は表示しない"),
    QT_TRANSLATE_NOOP("DigitDialog", "0、-1、空白はすべて「0」と表示する"),
};

// `maximum` must not be negative, as std::clamp needs ordered bounds. A start outside the range
// shows the nearest bound: with a maximum of 3, 7 shows as 3.
QSpinBox* makeSpin(QWidget* parent, const char* name, int maximum, int value) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(0, maximum);
    spin->setValue(std::clamp(value, 0, maximum));
    spin->setSuffix(QCoreApplication::translate("DigitDialog", " 桁"));
    return spin;
}

} // namespace

qint32 Call_dlg100(QWidget* owner, qint16 keta, qint16* zeroMode, qint16* shift, qint16* fillZero) {
    // A `keta` of 0 or less counts as 1, which keeps the shift's maximum, positions - 1, from
    // going below 0.
    const int positions = std::max<int>(keta, 1);

    QDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("dlg100"));
    dlg.setWindowTitle(QCoreApplication::translate("DigitDialog", "表示設定"));

    auto* info = new QLabel(
        QCoreApplication::translate("DigitDialog", "この表示器の桁数：%1 桁").arg(positions), &dlg);
    info->setObjectName(QStringLiteral("lblKeta"));

    auto* zeroBox =
        new QGroupBox(QCoreApplication::translate("DigitDialog", "0・-1・空白の表示"), &dlg);
    zeroBox->setObjectName(QStringLiteral("fraZeroMode"));
    auto* zeroLayout = new QVBoxLayout(zeroBox);
    auto* zeroGroup = new QButtonGroup(&dlg);
    zeroGroup->setExclusive(true);
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(
            QCoreApplication::translate("DigitDialog", kZeroModeCaptions[i]), zeroBox);
        option->setObjectName(QStringLiteral("optZeroMode[%1]").arg(i));
        // The button's id is the rule's number, so checkedId() can later be stored in *zeroMode
        // without a lookup.
        zeroGroup->addButton(option, i);
        zeroLayout->addWidget(option);
    }
    // A value outside the four rules (possible for a cell set from code) selects nothing and
    // is kept unless the operator picks a rule.
    if (zeroMode && *zeroMode >= 0 && *zeroMode < 4)
        zeroGroup->button(*zeroMode)->setChecked(true);

    // For 4 positions the shift runs from 0 to 3 and the fill from 0 to 4; a null pointer starts
    // its box at 0.
    auto* spinShift = makeSpin(&dlg, "spnShift", positions - 1, shift ? *shift : 0);
    auto* spinFill = makeSpin(&dlg, "spnFillZero", positions, fillZero ? *fillZero : 0);
    auto* numbers = new QFormLayout;
    numbers->addRow(QCoreApplication::translate("DigitDialog", "表示を左へずらす桁数："),
                    spinShift);
    numbers->addRow(
        QCoreApplication::translate("DigitDialog", "先頭を0で埋める桁数（0で埋めない）："),
        spinFill);

    auto* ok = new QPushButton(QStringLiteral("OK"), &dlg);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QCoreApplication::translate("DigitDialog", "キャンセル"), &dlg);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(info);
    layout->addWidget(zeroBox);
    layout->addLayout(numbers);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (dlg.exec() != QDialog::Accepted)
        return 0;

    // checkedId() is -1 while no option is checked: a starting value of 7 with no pick stays 7.
    if (zeroMode && zeroGroup->checkedId() >= 0)
        *zeroMode = qint16(zeroGroup->checkedId());
    // Neither spin value exceeds `positions`, which came from a qint16, so the narrowing loses
    // nothing.
    if (shift)
        *shift = qint16(spinShift->value());
    if (fillZero)
        *fillZero = qint16(spinFill->value());
    return 1;
}
