// The backlight buttons: label colours per state, built-in and user pictures, and the
// messages for pictures that cannot be used.

#include "ConsoleFixture.h"
#include "console/PanelPicture.h"
#include "widgets/FormControls.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Gives each backlight state its own picture and label colour, so a test can tell from the board
// alone which state was applied. Index 0 is OFF, 1 is ON1 and 2 is ON2, for the pictures, the
// colour buttons and Option4 alike.
class Backlight : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        // Three built-in pictures told apart by colour, and three label colours.
        const QColor colours[3] = {QColor(40, 40, 40), QColor(0, 90, 0), QColor(0, 0, 90)};
        for (int s = 0; s < 3; ++s) {
            board->imgRes[s] = QImage(624, 342, QImage::Format_RGB32);
            board->imgRes[s].fill(colours[s]);
        }
        options->Command5[0]->setFaceColor(0x00FFFFFF);
        options->Command5[1]->setFaceColor(0x00C0FFC0);
        // The colours are written with red in the lowest byte: 0x00A0B0C0 is red C0, green B0,
        // blue A0. The two above read the same in either direction, so this is the one that would
        // show swapped channels.
        options->Command5[2]->setFaceColor(0x00A0B0C0);
        board->setPicture(board->imgRes[0]);
    }

    // The text colour of every ticket-number label, when they all agree.
    QColor labelColour() const {
        const QColor first = board->lblSeiriNum[1]->palette().color(QPalette::WindowText);
        for (int n = 2; n <= 50; ++n) {
            // An invalid colour equals none of the expected ones, so a single label left behind
            // fails the comparison in the calling test.
            if (board->lblSeiriNum[n]->palette().color(QPalette::WindowText) != first)
                return QColor();
        }
        return first;
    }

    // `userPanelOption` and `s` have to mean the same state: the tests pair 2 with ON1, 5 with ON2
    // and 6 with OFF. They then call Option4_Click directly, without SetProp in between.
    void chooseIndividually(int userPanelOption, const QString& path, int s) {
        options->Option3[1]->setChecked(true);
        options->Option3[userPanelOption]->setChecked(true);
        options->txtSelectPanel[s]->setText(path);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(Backlight, BuiltInPicturesDifferOnlyByLabelColour) {
    showConsole();
    struct Case {
        int button;
        QColor label;
    } cases[] = {
        {1, QColor(0xC0, 0xFF, 0xC0)}, // ON1: light green
        {2, QColor(0xC0, 0xB0, 0xA0)}, // ON2
        {0, QColor(255, 255, 255)},    // OFF: white again
    };
    // OFF comes last because the board starts with its picture; as the first case it could pass
    // without the click doing anything.
    for (const Case& c : cases) {
        QTest::mouseClick(console->Option4[c.button], Qt::LeftButton);
        EXPECT_TRUE(console->Option4[c.button]->isChecked());
        EXPECT_EQ(console->selectedBacklight(), c.button);
        EXPECT_EQ(labelColour(), c.label) << c.button;
        EXPECT_EQ(board->picture(), board->imgRes[c.button]) << c.button;
    }
}

TEST_F(Backlight, ButtonsAreExclusive) {
    console->Option4[2]->setChecked(true);
    EXPECT_FALSE(console->Option4[0]->isChecked());
    EXPECT_FALSE(console->Option4[1]->isChecked());
    EXPECT_EQ(labelColour(), QColor(0xC0, 0xB0, 0xA0)) << "writing the state runs the handler";
    console->Option4[1]->setChecked(true);
    EXPECT_FALSE(console->Option4[2]->isChecked());
    EXPECT_EQ(console->selectedBacklight(), 1);
}

TEST_F(Backlight, MissingUserPictureChangesOnlyTheColour) {
    chooseIndividually(5, dir.filePath("nothing-here.bmp"), 2);
    // Taken after the options are set, so a difference can only come from Option4_Click. Falling
    // back to the built-in picture of ON2 would count as one.
    const QImage before = board->picture();
    console->Option4_Click(2);
    EXPECT_EQ(app->messages.count(), 0) << "no message for a path that names no file";
    EXPECT_EQ(board->picture(), before);
    EXPECT_EQ(labelColour(), QColor(0xC0, 0xB0, 0xA0));
}

TEST_F(Backlight, EmptyUserPicturePathIsNoFile) {
    chooseIndividually(6, QString(), 0);
    // The picture of another state is put up first. If the empty path led to the built-in OFF
    // picture, the board would change to imgRes[0] and the check below would fail.
    board->setPicture(board->imgRes[2]);
    console->Option4_Click(0);
    EXPECT_EQ(app->messages.count(), 0);
    EXPECT_EQ(board->picture(), board->imgRes[2]);
    EXPECT_EQ(labelColour(), QColor(255, 255, 255));
}

TEST_F(Backlight, UserPictureIsShownAndReadAnewEachTime) {
    const QString path = dir.filePath("on1.bmp");
    QImage user(100, 50, QImage::Format_RGB32);
    user.fill(QColor(200, 10, 10));
    ASSERT_TRUE(user.save(path, "BMP"));
    chooseIndividually(2, path, 1);
    console->Option4_Click(1);
    // The picture is held at its own size, not scaled to the 624 x 342 of the built-in ones.
    EXPECT_EQ(board->picture().size(), QSize(100, 50));
    EXPECT_EQ(board->picture().pixelColor(10, 10), QColor(200, 10, 10));

    // Same path, new content: a picture remembered by its path would still show the red of the
    // first save.
    user.fill(QColor(10, 10, 200));
    ASSERT_TRUE(user.save(path, "BMP"));
    console->Option4_Click(1);
    EXPECT_EQ(board->picture().pixelColor(10, 10), QColor(10, 10, 200));
    EXPECT_EQ(labelColour(), QColor(0xC0, 0xFF, 0xC0));
}

TEST_F(Backlight, IndividualChoiceWithBuiltInForOffShowsTheBuiltInPanel) {
    options->Option3[1]->setChecked(true);
    options->Option3[7]->setChecked(true); // OFF: 内蔵
    options->txtSelectPanel[0]->setText(dir.filePath("ignored.bmp"));
    // SetUp has already put imgRes[0] on the board, so it is cleared here; otherwise the check
    // would hold even if the click did nothing.
    board->setPicture(QImage());
    console->Option4_Click(0);
    EXPECT_EQ(board->picture(), board->imgRes[0]);
}

TEST_F(Backlight, FileThatIsNoPictureGivesCode481AndStillColours) {
    const QString path = dir.filePath("panel.bmp");
    {
        // The inner block closes the file, so its text is written out before Option4_Click reads
        // it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a bitmap at all\r\n");
    }
    chooseIndividually(5, path, 2);
    const QImage before = board->picture();
    console->Option4_Click(2);
    // Unlike a path that names no file, a file that exists but cannot be read as a picture is
    // reported, once. The board keeps its picture and the label colour is still applied.
    ASSERT_EQ(app->messages.count(), 1);
    const FakeMessages::Said& said = app->messages.said[0];
    EXPECT_FALSE(said.question) << "told, with OK only";
    EXPECT_EQ(said.owner, console);
    EXPECT_EQ(said.message.title, QStringLiteral("エラー"));
    EXPECT_EQ(said.message.icon, UserMessage::Icon::Critical);
    EXPECT_EQ(said.message.text,
              QStringLiteral("エラーです。\r\n\r\nエラーコード：481"
                             "　指定した画像の内容が不正です。この部分では扱えません。"));
    EXPECT_EQ(board->picture(), before);
    EXPECT_EQ(labelColour(), QColor(0xC0, 0xB0, 0xA0));
}

TEST_F(Backlight, ApplyingTheOptionsReappliesTheSelectedState) {
    console->Option4[1]->setChecked(true);
    // The button stays on ON1 and is not clicked again, so the new colour can reach the labels
    // only through the options being applied. 0x00123456 is red 56, green 34, blue 12.
    options->Command5[1]->setFaceColor(0x00123456);
    options->SetProp();
    EXPECT_EQ(labelColour(), QColor(0x56, 0x34, 0x12));
}
