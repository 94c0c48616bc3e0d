// The board while its strip shows a name in English: the built-in plate's printed 次は reads
// Next, and comes back with the Japanese name; a picture of the user's own is left as it is.
#include "board/Form1.h"
#include "board/PanelArt.h"
#include "reslib/Clock.h"
#include "widgets/ChimeiCtl_DX.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

class BoardEnglish : public testing::Test {
protected:
    void SetUp() override { setAppClock(&clock); }
    void TearDown() override { setAppClock(nullptr); }

    // What the board shows where the prefix is printed.
    QImage printedPrefix(Form1& board) {
        return board.grab(panelart::printedPrefixRect())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    static QImage partOf(const QImage& panel) {
        return panel.copy(panelart::printedPrefixRect()).convertToFormat(QImage::Format_RGB32);
    }

    SteppedClock clock;
};

} // namespace

TEST_F(BoardEnglish, ThePrintedPrefixChangesWithTheName) {
    Form1 board;
    board.setPicture(panelart::builtInPanel(board.devicePixelRatioF()));
    const QImage japanese = partOf(panelart::builtInPanel());
    const QImage english = partOf(panelart::builtInPanelWithNext());
    ASSERT_NE(japanese, english);

    board.showStopName(QStringLiteral("本町"), 0, false, QStringLiteral("Hommachi"), 2000);
    EXPECT_EQ(printedPrefix(board), japanese);
    clock.advance(2000);
    ASSERT_TRUE(board.ChimeiCtl->showingEnglish());
    EXPECT_EQ(printedPrefix(board), english);
    clock.advance(2000);
    ASSERT_FALSE(board.ChimeiCtl->showingEnglish());
    EXPECT_EQ(printedPrefix(board), japanese);
    // A stop without an English name keeps 次は.
    clock.advance(2000);
    ASSERT_TRUE(board.ChimeiCtl->showingEnglish());
    board.showStopName(QStringLiteral("市役所前"), 0, false, QString(), 2000);
    EXPECT_EQ(printedPrefix(board), japanese);
    clock.advance(4000);
    EXPECT_EQ(printedPrefix(board), japanese);
}

TEST_F(BoardEnglish, AUsersOwnPictureIsNotPrintedOver) {
    Form1 board;
    QImage own(panelart::builtInPanel().size(), QImage::Format_RGB32);
    own.fill(QColor(20, 120, 40));
    board.setPicture(own);
    board.showStopName(QStringLiteral("本町"), 0, false, QStringLiteral("Hommachi"), 1000);
    clock.advance(1000);
    ASSERT_TRUE(board.ChimeiCtl->showingEnglish());
    EXPECT_EQ(printedPrefix(board), partOf(own));
}
