// The desktop's messages: a modal message box with the message's title, text and icon, owned by
// the window the message belongs to; told with OK, asked with はい and いいえ, はい the default.
#include "ModalDriver.h"
#include "reslib/Messages.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// What a box showed, noted while it was open.
struct Shown {
    // Stays false when no watch ran, so the tests stop there instead of comparing the defaults
    // below with what a box should show.
    bool opened = false;
    bool modal = false;
    QWidget* parent = nullptr;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Copies the values out, because the tests compare them after the box has closed and may be gone.
// Call it from the watch, before answering: visibility is part of `modal`, so a closed box would
// be noted as not modal.
Shown note(QMessageBox* box) {
    Shown s;
    s.opened = true;
    s.modal = box->isModal() && box->isVisible();
    s.parent = box->parentWidget();
    s.title = box->windowTitle();
    s.text = box->text();
    s.icon = box->icon();
    s.buttons = box->standardButtons();
    // A box without a default button returns null here, and the field then keeps NoButton.
    if (QAbstractButton* d = box->defaultButton())
        s.defaultButton = box->standardButton(d);
    return s;
}

TEST(DesktopMessages, TellShowsTheMessageWithItsIconAndOkOwnedByItsOwner) {
    // Pairs the program's icon with the one Qt must show. Question is included because a told
    // message with that icon still gets OK alone, not a pair of answers.
    const struct {
        UserMessage::Icon icon;
        QMessageBox::Icon shown;
    } icons[] = {
        {UserMessage::Icon::None, QMessageBox::NoIcon},
        {UserMessage::Icon::Information, QMessageBox::Information},
        {UserMessage::Icon::Warning, QMessageBox::Warning},
        {UserMessage::Icon::Critical, QMessageBox::Critical},
        {UserMessage::Icon::Question, QMessageBox::Question},
    };
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    DesktopMessages messages;
    // The watch is used up by the first box, so a second box from the same call would meet no
    // watch and fail the test through this guard.
    MessageBoxGuard noOtherBox;
    for (const auto& c : icons) {
        SCOPED_TRACE(int(c.icon));
        Shown shown;
        // Set before the call: tell returns after the box has closed, so nothing set later could
        // answer it.
        whenModal<QMessageBox>([&](QMessageBox* box) {
            shown = note(box);
            box->button(QMessageBox::Ok)->click();
        });
        messages.tell({QStringLiteral("ルミナRir4"), QStringLiteral("一行目\r\n二行目"), c.icon},
                      &owner);
        ASSERT_TRUE(shown.opened);
        EXPECT_TRUE(shown.modal);
        EXPECT_EQ(shown.parent, &owner);
        EXPECT_EQ(shown.title, QStringLiteral("ルミナRir4"));
        // The line break must arrive as the same two characters, CR and LF, not turned into a
        // single one.
        EXPECT_EQ(shown.text, QStringLiteral("一行目\r\n二行目"));
        EXPECT_EQ(shown.icon, c.shown);
        EXPECT_EQ(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

TEST(DesktopMessages, AMessageWithoutOwnerIsTheProgramsOwn) {
    DesktopMessages messages;
    MessageBoxGuard noOtherBox;
    Shown shown;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        shown = note(box);
        box->accept();
    });
    messages.tell({QStringLiteral("エラー"), QStringLiteral("内容")});
    ASSERT_TRUE(shown.opened);
    EXPECT_TRUE(shown.modal);
    // Without an owner the box has no parent widget, yet it must still be modal.
    EXPECT_EQ(shown.parent, nullptr);
}

TEST(DesktopMessages, AskShowsYesAndNoWithYesTheDefaultAndReturnsTheAnswer) {
    // Four ways to answer. Return gives Yes through the default button; Escape gives No because Qt
    // takes the single button with the No role as the escape button.
    const struct {
        const char* label;
        void (*answer)(QMessageBox*);
        bool yes;
    } answers[] = {
        {"click on はい", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, true},
        {"click on いいえ", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, false},
        {"Return takes the default", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); },
         true},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
    };
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    DesktopMessages messages;
    MessageBoxGuard noOtherBox;
    for (const auto& a : answers) {
        SCOPED_TRACE(a.label);
        Shown shown;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            // Noted before the answer, which closes the box.
            shown = note(box);
            a.answer(box);
        });
        const bool yes =
            messages.ask({QStringLiteral("ルミナの終了確認"),
                          QStringLiteral("ルミナを終了しますか？"), UserMessage::Icon::Question},
                         &owner);
        ASSERT_TRUE(shown.opened);
        // Two rows expect true and two expect false, so a constant answer from ask would not pass.
        EXPECT_EQ(yes, a.yes);
        EXPECT_TRUE(shown.modal);
        EXPECT_EQ(shown.parent, &owner);
        EXPECT_EQ(shown.title, QStringLiteral("ルミナの終了確認"));
        EXPECT_EQ(shown.text, QStringLiteral("ルミナを終了しますか？"));
        EXPECT_EQ(shown.icon, QMessageBox::Question);
        EXPECT_EQ(shown.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(shown.defaultButton, QMessageBox::Yes);
    }
}

} // namespace
