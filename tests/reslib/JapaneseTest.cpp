// Qt's standard texts in Japanese once installJapanese has run (a program of its own, so that
// the other tests keep Qt's untranslated texts).
#include "reslib/Japanese.h"
#include "options/ModalDriver.h"
#include "reslib/Messages.h"

#include <QApplication>
#include <QColorDialog>
#include <QDate>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(Japanese, StandardButtonsAndDialogsReadAsOnAJapaneseDesktop) {
    ASSERT_TRUE(installJapanese(*qApp)) << "Qt's Japanese translations are not installed";
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
    EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().startsWith(QStringLiteral("キャンセル")));
    QColorDialog colours;
    colours.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_EQ(colours.windowTitle(), QStringLiteral("色を選択"));
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_EQ(QLocale().dayName(1), QStringLiteral("月曜日"));
}

// The program's own question, as the desktop's messages ask it, reads はい and いいえ too.
TEST(Japanese, TheProgramsQuestionReadsYesAndNoInJapanese) {
    ASSERT_TRUE(installJapanese(*qApp)) << "Qt's Japanese translations are not installed";
    DesktopMessages messages;
    QStringList buttons;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(
        messages.ask({QStringLiteral("ルミナの終了確認"), QStringLiteral("ルミナを終了しますか？"),
                      UserMessage::Icon::Question}));
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("いいえ(&N)"), QStringLiteral("はい(&Y)")}));
}
