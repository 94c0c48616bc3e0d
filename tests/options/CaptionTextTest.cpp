// Caption lines as the layouts were designed: where lines break, how wide the full-width
// space is, and where the lines are drawn.

#include "widgets/CaptionText.h"
#include "reslib/Fonts.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QFont windowFont() {
    return fonts::specFont(QStringLiteral("ＭＳ Ｐゴシック"), 9);
}

TEST(CaptionText, FullWidthSpaceIsThreeQuartersOfAnEm) {
    const QFont f = windowFont();
    ASSERT_EQ(f.pixelSize(), 12);
    EXPECT_DOUBLE_EQ(captiontext::advance(QStringLiteral("　"), f), 9.0);
    EXPECT_DOUBLE_EQ(captiontext::advance(QStringLiteral("あ　　あ"), f),
                     2 * captiontext::advance(QStringLiteral("あ"), f) + 18.0);
    EXPECT_EQ(captiontext::lineHeight(f), 12);
}

struct BreakCase {
    const char* text;
    const char* fitting; // the widest first line that must fit
    QStringList lines;
};

TEST(CaptionText, LinesBreakAtSpacesAndBetweenFullWidthCharacters) {
    const QFont f = windowFont();
    const BreakCase cases[] = {
        {"運賃データと　放送", "運賃データと", {"運賃データと", "　放送"}},
        {"abc def ghi", "abc def", {"abc def", "ghi"}},
        {"abc    def", "abc", {"abc", "def"}},
        {"あいうえお", "あい", {"あい", "うえ", "お"}},
        {"abcdefghij", "abcde", {"abcde", "fghij"}},
        {"データ(*.hy3)", "データ(*", {"データ", "(*.hy3)"}},
        {"  indented", "  indented", {"  indented"}},
        {"a\r\nb\nc", "a", {"a", "b", "c"}},
        {"", "", {""}},
    };
    for (const BreakCase& c : cases) {
        const qreal width = captiontext::advance(QString::fromUtf8(c.fitting), f) + 0.5;
        EXPECT_EQ(captiontext::breakLines(QString::fromUtf8(c.text), f, width), c.lines) << c.text;
    }
}

// Rows of `img` that hold ink (dark pixels).
std::pair<int, int> inkRows(const QImage& img) {
    int first = -1, last = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(img.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

TEST(CaptionText, DrawsLinesOneEmApartAtTheTopOrCentred) {
    const QFont f = windowFont();
    auto render = [&](Qt::Alignment align) {
        QImage img(60, 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(Qt::black);
        captiontext::draw(p, QRect(0, 0, 60, 60), QStringLiteral("田田田田田田田"), f, align);
        return img;
    };
    // Five 田 fit in 60 pixels at most, so the text takes two lines, 24 pixels.
    const auto [topFirst, topLast] = inkRows(render(Qt::AlignLeft | Qt::AlignTop));
    ASSERT_GE(topFirst, 0);
    EXPECT_LE(topFirst, 3);
    EXPECT_GE(topLast, 12 + 6);
    EXPECT_LE(topLast, 24);
    const auto [midFirst, midLast] = inkRows(render(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(midFirst - topFirst, 18) << "a 24-pixel block centred in 60";
    EXPECT_EQ(midLast - topLast, 18);
}

} // namespace

namespace {

TEST(CaptionText, CaptionFlowsAroundTheControlInItsBlank) {
    const QFont f = windowFont();
    // The sound page's data column caption, 88 x 65 pixels, with its list at (5, 21) 56 x 20.
    const QString text = QStringLiteral("運賃データの                        　　　　　　　　　列目"
                                        "                     のデータが、");
    const QRect rect(0, 0, 88, 65);
    const QRect list(5, 21, 56, 20);
    const QList<captiontext::PlacedLine> lines = captiontext::aroundHolder(text, f, rect, list);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].text, QStringLiteral("運賃データの"));
    EXPECT_EQ(lines[0].topLeft, QPoint(0, 0));
    // Beside the list, on the line through its middle.
    EXPECT_EQ(lines[1].text, QStringLiteral("列目"));
    EXPECT_GT(lines[1].topLeft.x(), list.right());
    EXPECT_LE(lines[1].topLeft.y(), list.center().y());
    EXPECT_GT(lines[1].topLeft.y() + captiontext::lineHeight(f), list.center().y());
    EXPECT_LE(lines[1].topLeft.x() + captiontext::advance(lines[1].text, f), rect.width());
    // Below it, and still inside the caption.
    EXPECT_EQ(lines[2].text, QStringLiteral("のデータが、"));
    EXPECT_EQ(lines[2].topLeft.x(), 0);
    EXPECT_GT(lines[2].topLeft.y(), list.bottom());
    EXPECT_LE(lines[2].topLeft.y() + captiontext::lineHeight(f), rect.height());
}

} // namespace
