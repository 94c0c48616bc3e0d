// The test drivers of modal dialogs: a watch answers the dialog it waits for, whenever it
// opens, and the guard fails a test on a message box nobody waits for.
#include "ModalDriver.h"

#include <QMessageBox>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

int askedBox() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("本当に？"),
                    QMessageBox::Yes | QMessageBox::No);
    return box.exec();
}

TEST(ModalDriver, AWatchAnswersItsBoxUnderAGuard) {
    MessageBoxGuard guard;
    QString seen;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        seen = box->text();
        box->done(QMessageBox::Yes);
    });
    EXPECT_EQ(askedBox(), QMessageBox::Yes);
    EXPECT_EQ(seen, QStringLiteral("本当に？"));
}

TEST(ModalDriver, EachWatchAnswersOneBoxInTurn) {
    MessageBoxGuard guard;
    whenModal<QMessageBox>([](QMessageBox* box) { box->done(QMessageBox::No); });
    whenModal<QMessageBox>([](QMessageBox* box) { box->done(QMessageBox::Yes); });
    EXPECT_EQ(askedBox(), QMessageBox::No);
    EXPECT_EQ(askedBox(), QMessageBox::Yes);
}

TEST(ModalDriver, TheGuardFailsAndClosesABoxNobodyWaitsFor) {
    MessageBoxGuard guard;
    int answer = -1;
    EXPECT_NONFATAL_FAILURE(answer = askedBox(), "unexpected message box: 本当に？");
    EXPECT_NE(answer, QMessageBox::Yes);
}

} // namespace
