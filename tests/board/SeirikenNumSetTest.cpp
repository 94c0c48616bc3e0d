// Numbering of the ticket-number labels in the model's label styles.
#include "board/Form1.h"
#include "board/mdl257_000.h"
#include "support/FakeMessages.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kGothic = QStringLiteral("IPAGothic");   // stands in for "KLabel2"
const QString kPGothic = QStringLiteral("IPAPGothic"); // stands in for "ＭＳ Ｐゴシック"
// A caption no style writes. A label that still holds it after a call was skipped, which an empty
// string could not show.
const QString kUntouched = QStringLiteral("x");

// Full-width digits, written out.
QString wide(int n, bool pad) {
    // The two lookups work for n from 0 to 99. The highest number asked for here is 50, on label
    // 50 in the styles that start label 2 at 2.
    static const char16_t* const digits[] = {u"０", u"１", u"２", u"３", u"４",
                                             u"５", u"６", u"７", u"８", u"９"};
    QString s;
    // The tens digit is written from 10 on, or below that when padding is wanted: wide(7, false)
    // is ７, wide(7, true) is ０７, and wide(12, false) is １２ with or without padding.
    if (n >= 10 || pad)
        s += QString::fromUtf16(digits[n / 10]);
    s += QString::fromUtf16(digits[n % 10]);
    return s;
}

// What one style must leave on the labels: caption and face of label 1, and the number from which
// labels 2 to 50 count up.
struct StyleCase {
    qint16 style;
    std::optional<QString> label1; // nullopt: caption left as it was
    QString label1Family;
    std::optional<int> label2Number; // number on label 2 (then one more per label); nullopt: none
};

// From 2 to 11 the styles come in pairs with the same word on label 1: the even one starts label 2
// at 1, the odd one at 2, so that each number equals its label's index. 12 and 100 leave labels 2
// to 50 alone, and negative styles write no caption at all, though label 1 is still expected in
// the numeral face.
const StyleCase kStyles[] = {
    {-1, std::nullopt, kGothic, std::nullopt},
    {0, QString(), kGothic, 2}, // label 1 shows 1 (checked below)
    {1, QString(), kGothic, 1}, // label 1 shows 0
    {2, QStringLiteral("な し"), kPGothic, 1},
    {3, QStringLiteral("な し"), kPGothic, 2},
    {4, QStringLiteral("無 券"), kPGothic, 1},
    {5, QStringLiteral("無 券"), kPGothic, 2},
    {6, QStringLiteral("券なし"), kPGothic, 1},
    {7, QStringLiteral("券なし"), kPGothic, 2},
    {8, QStringLiteral("券無し"), kPGothic, 1},
    {9, QStringLiteral("券無し"), kPGothic, 2},
    {10, QStringLiteral(""), kPGothic, 1},
    {11, QStringLiteral(""), kPGothic, 2},
    {12, QStringLiteral(""), kPGothic, std::nullopt},
    {100, QStringLiteral(""), kPGothic, std::nullopt},
    {-32768, std::nullopt, kGothic, std::nullopt},
};

class SeirikenNumSetTest : public ::testing::Test {
protected:
    FakeMessages messages;
    // Has to run before each case of a loop, or a style that writes nothing would be judged by the
    // captions of the case before. Label 0 is left out because it is not part of the numbering.
    void resetLabels() {
        for (int n = 1; n <= 50; ++n)
            board.lblSeiriNum[n]->setText(kUntouched);
    }
    QString caption(int n) const { return board.lblSeiriNum[n]->text(); }
    QFont font(int n) const { return board.lblSeiriNum[n]->font(); }

    // GoogleTest makes a new fixture for each test, so changed labels never reach the next test.
    // Within a test the calls work on the same board, one after another.
    Form1 board;
};

TEST_F(SeirikenNumSetTest, EveryStyleWithAndWithoutPadding) {
    for (const StyleCase& c : kStyles) {
        // -1 stands beside 1 because any value other than zero has to pad, not just 1.
        for (qint16 pad : {qint16(0), qint16(1), qint16(-1)}) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << " pad " << pad);
            resetLabels();
            mdl257_000::SeirikenNumSet(&board, c.style, pad, messages);
            const bool padded = pad != 0;
            EXPECT_EQ(font(1).family(), c.label1Family);
            EXPECT_EQ(font(1).pixelSize(), 13);
            // Styles 0 and 1 put a number on label 1, which depends on the padding, so it is
            // worked out here and the table's label1 is not used for them.
            if (c.style == 0)
                EXPECT_EQ(caption(1), wide(1, padded));
            else if (c.style == 1)
                EXPECT_EQ(caption(1), wide(0, padded));
            else
                EXPECT_EQ(caption(1), c.label1.value_or(kUntouched));
            for (int n = 2; n <= 50; ++n) {
                // Label 2 gets the starting number itself and each later label one more. Style 3
                // starts at 2, so label 50 shows 2 + 50 - 2 = 50; style 2 starts at 1, so label 50
                // shows 49.
                const QString expected =
                    c.label2Number ? wide(*c.label2Number + n - 2, padded) : kUntouched;
                // ASSERT ends the whole test at the first wrong label, with the trace naming style
                // and padding, instead of reporting up to 49 labels for each case.
                ASSERT_EQ(caption(n), expected) << "label " << n;
                ASSERT_EQ(font(n).family(), kGothic) << "label " << n;
            }
        }
    }
}

// The expected texts are spelled out here, so a mistake in wide() cannot hide one in the
// numbering. The labels are not reset between the calls: each style has to overwrite what the one
// before it wrote.
TEST_F(SeirikenNumSetTest, LiteralCaptionsOfTheCommonStyles) {
    mdl257_000::SeirikenNumSet(&board, 3, 1, messages);
    EXPECT_EQ(caption(1), QStringLiteral("な し"));
    EXPECT_EQ(caption(2), QStringLiteral("０２"));
    EXPECT_EQ(caption(50), QStringLiteral("５０"));

    mdl257_000::SeirikenNumSet(&board, 1, 0, messages);
    EXPECT_EQ(caption(1), QStringLiteral("０"));
    EXPECT_EQ(caption(2), QStringLiteral("１"));
    EXPECT_EQ(caption(50), QStringLiteral("４９"));

    mdl257_000::SeirikenNumSet(&board, 0, 1, messages);
    EXPECT_EQ(caption(1), QStringLiteral("０１"));
    EXPECT_EQ(caption(9), QStringLiteral("０９"));
    EXPECT_EQ(caption(10), QStringLiteral("１０"));

    mdl257_000::SeirikenNumSet(&board, 10, 0, messages);
    EXPECT_EQ(caption(1), QString());
    EXPECT_EQ(caption(2), QStringLiteral("１"));
    EXPECT_EQ(caption(50), QStringLiteral("４９"));
}

// Style 2 changes the face of label 1 as well as its caption, so style 0 must set both. Writing
// the number alone would leave it in the proportional face.
TEST_F(SeirikenNumSetTest, BackToStyleZeroRestoresLabelOne) {
    mdl257_000::SeirikenNumSet(&board, 2, 0, messages);
    EXPECT_EQ(font(1).family(), kPGothic);
    mdl257_000::SeirikenNumSet(&board, 0, 0, messages);
    EXPECT_EQ(font(1).family(), kGothic);
    EXPECT_EQ(caption(1), QStringLiteral("１"));
}

TEST_F(SeirikenNumSetTest, TouchesNeitherVisibilityNorColourNorTheSpareLabel) {
    board.lblSeiriNum[5]->show();
    QPalette pal = board.lblSeiriNum[6]->palette();
    pal.setColor(QPalette::WindowText, QColor(192, 255, 192));
    board.lblSeiriNum[6]->setPalette(pal);
    mdl257_000::SeirikenNumSet(&board, 4, 1, messages);
    // The board is never shown in this test, so isVisible() would be false for every label.
    // isVisibleTo(&board) asks whether the label would show if the board did.
    EXPECT_TRUE(board.lblSeiriNum[5]->isVisibleTo(&board));
    EXPECT_FALSE(board.lblSeiriNum[7]->isVisibleTo(&board));
    EXPECT_EQ(board.lblSeiriNum[6]->palette().color(QPalette::WindowText), QColor(192, 255, 192));
    // Nothing in this test sets label 0, so its text and bold face are those the board was built
    // with.
    EXPECT_EQ(board.lblSeiriNum[0]->text(), QStringLiteral("１"));
    EXPECT_TRUE(board.lblSeiriNum[0]->font().bold());
}

// A null board must end in a message through the sink passed in, not in a crash. The wording is
// checked piece by piece, and the description only for being there.
TEST(SeirikenNumSetErrors, WithoutABoardShowsTheErrorMessage) {
    FakeMessages messages;
    mdl257_000::SeirikenNumSet(nullptr, 0, 0, messages);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_FALSE(messages.said[0].question);
    EXPECT_EQ(messages.last().title, QStringLiteral("エラー！"));
    EXPECT_EQ(messages.last().icon, UserMessage::Icon::Critical);
    const QString text = messages.last().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("エラーです！\r\n\r\nコード：91\r\n\r\n内容：")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\nモジュール：IniIO-SeirikenNumSet( )")))
        << text.toStdString();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Heading, code, description and module, with a blank line between each two, make seven lines;
    // the description is on lines[4]. The label 内容： is three characters long, so more than 3 means
    // that text follows it.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_GT(lines[4].size(), 3); // a description follows 内容：
}

TEST_F(SeirikenNumSetTest, AnErrorMidwayKeepsTheCaptionsWrittenAndStops) {
    resetLabels();
    QLabel* missing = board.lblSeiriNum[30];
    // A null entry makes the loop fail at label 30, after 2 to 29 have been written.
    board.lblSeiriNum[30] = nullptr;
    mdl257_000::SeirikenNumSet(&board, 3, 0, messages);
    // The pointer goes back before any check, since caption(30) reads through it and an ASSERT
    // that fails would leave the test with the entry still null.
    board.lblSeiriNum[30] = missing;
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("エラー！"));
    EXPECT_TRUE(
        messages.last().text.endsWith(QStringLiteral("モジュール：IniIO-SeirikenNumSet( )")));
    // Label 1 and the labels before the failing one are written; none after it.
    EXPECT_EQ(caption(1), QStringLiteral("な し"));
    EXPECT_EQ(font(1).family(), kPGothic);
    // Style 3 starts label 2 at 2, so the caption is simply the label's own index, here without
    // padding.
    for (int n = 2; n <= 29; ++n)
        EXPECT_EQ(caption(n), wide(n, false)) << n;
    EXPECT_EQ(caption(30), kUntouched);
    for (int n = 31; n <= 50; ++n)
        EXPECT_EQ(caption(n), kUntouched) << n;
    // The routine returned normally and works again once the label is back.
    mdl257_000::SeirikenNumSet(&board, 0, 0, messages);
    EXPECT_EQ(caption(30), QStringLiteral("３０"));
    EXPECT_EQ(caption(50), QStringLiteral("５０"));
}

// Digits, letters and signs go to their full-width forms and the plain space to the ideographic
// space. An empty text stays empty.
TEST(FullWidth, AsciiBecomesFullWidth) {
    struct Case {
        const char* in;
        const char16_t* out;
    };
    const Case cases[] = {
        {"0123456789", u"０１２３４５６７８９"},
        {"07", u"０７"},
        {"", u""},
        {"a Z", u"ａ　Ｚ"},
        {"-1", u"－１"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mdl257_000::toFullWidth(QString::fromUtf8(c.in)), QString::fromUtf16(c.out))
            << c.in;
    // Characters outside ASCII pass through and only the space changes.
    EXPECT_EQ(mdl257_000::toFullWidth(QStringLiteral("な し")), QStringLiteral("な　し"));
}

} // namespace

namespace {

// The ink columns of a label's text: (first, last) of each run of inked columns.
std::vector<std::pair<int, int>> inkRuns(QLabel& label) {
    // Ink is told from background by brightness, so the label is painted on black and its text
    // must come out lighter than 128. The label keeps this palette afterwards.
    QPalette pal = label.palette();
    pal.setColor(QPalette::Window, Qt::black);
    label.setPalette(pal);
    label.setAutoFillBackground(true);
    const QImage shot = label.grab().toImage();
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < shot.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < shot.height() && !ink; ++y)
            ink = qGray(shot.pixel(x, y)) > 128;
        // A column starts a new run unless the last run ended just before it. Ink in columns 3, 4,
        // 5, 9 and 10 gives (3, 5) and (9, 10).
        if (ink && (runs.empty() || runs.back().second != x - 1))
            runs.emplace_back(x, x);
        else if (ink)
            runs.back().second = x;
    }
    return runs;
}

TEST_F(SeirikenNumSetTest, TwoDigitNumbersReadAsOneNumber) {
    mdl257_000::SeirikenNumSet(&board, 0, 0, messages);
    QLabel& twelve = *board.lblSeiriNum[12];
    ASSERT_EQ(twelve.text(), QStringLiteral("１２"));
    const auto runs = inkRuns(twelve);
    ASSERT_EQ(runs.size(), 2u) << "two digits";
    // The gap is measured against the ２, the second run. With runs (2, 4) and (7, 12) the digit is
    // 6 wide and the gap 2.
    const int digit = runs[1].second - runs[1].first + 1;
    const int gap = runs[1].first - runs[0].second - 1;
    EXPECT_LT(gap, digit) << "the digits stand as close as in a printed number";
    // Label 1 in the proportional face of the word styles keeps that face's own spacing.
    mdl257_000::SeirikenNumSet(&board, 2, 0, messages);
    // Letter spacing is part of the label's font, so a change of face has to set it too: zero for
    // the proportional face, something else for the numerals.
    EXPECT_EQ(font(1).family(), kPGothic);
    EXPECT_EQ(font(1).letterSpacing(), 0);
    mdl257_000::SeirikenNumSet(&board, 0, 0, messages);
    EXPECT_NE(font(1).letterSpacing(), 0) << "back in the numeral face";
}

} // namespace
