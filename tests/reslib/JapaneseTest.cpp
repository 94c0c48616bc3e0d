// Qt's standard texts in Japanese once installJapanese has run (a program of its own, so that
// the other tests keep Qt's untranslated texts).
#include "reslib/Japanese.h"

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
