// The scroll of ChimeiCtl_DX against a fake monotonic clock, and once against the real one.
#include "StripTestUtil.h"
#include "reslib/Clock.h"
#include "widgets/ChimeiCtl_DX.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ChimeiCtlScroll : public testing::Test {
protected:
    void SetUp() override { setAppClock(&clock); }
    void TearDown() override { setAppClock(nullptr); }

    void step(ChimeiCtl_DX& w, qint64 ms = 1) {
        clock.advance(ms);
        w.advanceScroll();
    }

    SteppedClock clock;
};

// Seven cells behind the prefix: 9 cells, a strip of 486.
const QString kSeven = QStringLiteral("県庁前市民会館");

} // namespace

TEST_F(ChimeiCtlScroll, Speed200FirstPassAndLaterPasses) {
    ChimeiCtl_DX w;
    w.setSpeed(200);
    w.setScrollStartWait(300);
    w.setTsugiwaMode(2);
    w.SetChimei(kSeven);
    ASSERT_TRUE(w.isScrolling());
    ASSERT_EQ(w.strip().width(), 486);
    EXPECT_EQ(w.stripOffset(), 431);
    for (int k = 2; k <= 459; ++k) {
        step(w);
        ASSERT_EQ(w.stripOffset(), 433 - 2 * k) << "step " << k;
    }
    step(w); // step 460: gone at the left, back beyond the right edge
    EXPECT_EQ(w.stripOffset(), 432);
    EXPECT_EQ(w.scroll().steps(), 460);
    step(w, 299);
    EXPECT_EQ(w.stripOffset(), 432);
    step(w);
    EXPECT_EQ(w.stripOffset(), 430);
    const qint64 passStart = w.scroll().steps();
    while (w.stripOffset() != 432)
        step(w);
    EXPECT_EQ(w.scroll().steps() - passStart + 1, 459);
    // The strip itself is not redrawn by the scroll.
    w.SetChimei(QString());
}

TEST_F(ChimeiCtlScroll, Speed199MovesJustUnderOnePixelPerStep) {
    ChimeiCtl_DX w;
    w.setSpeed(199);
    w.SetChimei(striptest::fullWidthName(12));
    EXPECT_DOUBLE_EQ(w.scrollX(), 432);
    step(w, 200);
    EXPECT_NEAR(w.scrollX(), 432 - 200 * 0.995, 1e-9);
    EXPECT_EQ(w.stripOffset(), 233); // 233.0
    w.setSpeed(200);
    const double x = w.scrollX();
    step(w, 100);
    EXPECT_NEAR(x - w.scrollX(), 100 * 2.0, 1e-9); // the speed doubles
}

TEST_F(ChimeiCtlScroll, SpeedZeroBecomesOneForGood) {
    ChimeiCtl_DX w;
    w.setSpeed(0);
    w.SetChimei(striptest::fullWidthName(10));
    EXPECT_EQ(w.Speed(), 1);
    step(w, 1000);
    EXPECT_NEAR(w.scrollX(), 432 - 1000 * 0.005, 1e-9);
    w.SetChimei(QString());
    EXPECT_EQ(w.Speed(), 1);
}

TEST_F(ChimeiCtlScroll, WaitZeroRestartsAtOnce) {
    ChimeiCtl_DX w;
    w.setSpeed(200);
    w.setScrollStartWait(0);
    w.setTsugiwaMode(2);
    w.SetChimei(kSeven);
    step(w, 458);
    EXPECT_EQ(w.stripOffset(), -485);
    step(w);
    EXPECT_EQ(w.stripOffset(), 430);
    EXPECT_EQ(w.scroll().steps(), 461);
}

TEST_F(ChimeiCtlScroll, LiveSpeedAndWait) {
    ChimeiCtl_DX w;
    w.setSpeed(2000);
    w.setScrollStartWait(1500);
    w.SetChimei(striptest::fullWidthName(9)); // W = 486
    step(w, 30);
    w.setScrollStartWait(50);
    while (w.scroll().state() != chimei::ChimeiScroll::State::Pausing)
        step(w);
    step(w, 49);
    EXPECT_EQ(w.scroll().state(), chimei::ChimeiScroll::State::Pausing);
    step(w);
    EXPECT_EQ(w.scroll().state(), chimei::ChimeiScroll::State::Sliding);
    EXPECT_EQ(w.stripOffset(), 432 - 10 - 10);
}

TEST_F(ChimeiCtlScroll, ShortNameDuringAScrollStandsStill) {
    ChimeiCtl_DX w;
    w.setSpeed(1000);
    w.SetChimei(striptest::fullWidthName(20));
    step(w, 40);
    ASSERT_NE(w.stripOffset(), 0);
    w.SetChimei(QStringLiteral("駅前"));
    EXPECT_FALSE(w.isScrolling());
    EXPECT_EQ(w.stripOffset(), 0);
    EXPECT_TRUE(w.StopScroll());
    const QImage strip = w.strip();
    EXPECT_EQ(strip.width(), 432);
    step(w, 10000);
    EXPECT_EQ(w.stripOffset(), 0);
    EXPECT_EQ(w.strip(), strip);
    const QList<int> cols = striptest::inkColumns(strip, w.BackColor());
    ASSERT_FALSE(cols.isEmpty());
    EXPECT_GE(cols.first(), 135);
    EXPECT_LT(cols.last(), 243 + 54);
}

TEST_F(ChimeiCtlScroll, NewLongNameStartsItsOwnScrollFromTheRight) {
    ChimeiCtl_DX w;
    w.setSpeed(200);
    w.SetChimei(striptest::fullWidthName(20));
    step(w, 300);
    w.SetChimei(striptest::fullWidthName(11));
    EXPECT_TRUE(w.isScrolling());
    EXPECT_EQ(w.scroll().steps(), 1);
    EXPECT_EQ(w.stripOffset(), 431);
    EXPECT_EQ(w.scroll().stripWidth(), 11 * 54);
    step(w);
    EXPECT_EQ(w.stripOffset(), 429);
}

TEST_F(ChimeiCtlScroll, EmptyNameEndsEverything) {
    ChimeiCtl_DX w;
    w.SetChimei(striptest::fullWidthName(15));
    step(w, 500);
    w.SetChimei(QString());
    EXPECT_FALSE(w.isScrolling());
    EXPECT_EQ(w.stripOffset(), 0);
    step(w, 100000);
    EXPECT_FALSE(w.isScrolling());
    EXPECT_EQ(w.stripOffset(), 0);
}

TEST_F(ChimeiCtlScroll, StopScrollRequestEndsAtTheNextCheck) {
    ChimeiCtl_DX w;
    w.setSpeed(400);
    w.SetChimei(striptest::fullWidthName(15));
    step(w, 20);
    EXPECT_FALSE(w.StopScroll());
    w.setStopScroll(true);
    EXPECT_TRUE(w.isScrolling());
    step(w);
    EXPECT_FALSE(w.isScrolling());
    EXPECT_EQ(w.stripOffset(), 0);
}

TEST_F(ChimeiCtlScroll, LongNameStartsHiddenBeyondTheRightEdge) {
    ChimeiCtl_DX w;
    w.SetChimei(striptest::fullWidthName(9)); // Speed 5: the first placement is still 432
    EXPECT_EQ(w.stripOffset(), 432);
    const QImage view = w.viewportImage();
    const QRgb bg = toQColor(w.BackColor()).rgb();
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            ASSERT_EQ(view.pixel(x, y), bg);
    // 40 steps of 0.025 px bring the left edge to 431.
    step(w, 20);
    EXPECT_EQ(w.stripOffset(), 432);
    step(w, 20);
    EXPECT_EQ(w.stripOffset(), 431);
}

TEST(ChimeiCtlScrollTimer, TimerDrivesTheScrollAndSetChimeiReturnsAtOnce) {
    ChimeiCtl_DX w;
    w.resize(432, 56);
    w.show();
    w.setSpeed(2000);
    w.SetChimei(striptest::fullWidthName(30));
    ASSERT_TRUE(w.isScrolling());
    const int first = w.stripOffset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.stripOffset() < first - 40; }, 5000));
    w.SetChimei(QString());
    EXPECT_FALSE(w.isScrolling());
}

TEST_F(ChimeiCtlScroll, ViewportAtEveryPlacementIsThatWindowOfTheWholeStrip) {
    // Only the cells in view are rendered as the scroll reaches them; what the viewport shows
    // must still be the window of the whole strip at the placed offset, across the cell
    // boundaries where the rendered part is renewed, with mixed widths and the prefix.
    ChimeiCtl_DX w;
    w.setSpeed(200);
    w.setTsugiwaMode(1);
    w.SetChimei(striptest::fullWidthName(20) + QStringLiteral("AB1ｱｲ停留所") +
                striptest::fullWidthName(9));
    ASSERT_TRUE(w.isScrolling());
    const QImage whole = w.strip();
    const QRgb back = toQColor(w.BackColor()).rgb();
    int checked = 0;
    // One whole pass: the strip leaves at the left and comes back at the right edge.
    for (int last = w.stripOffset() + 1; w.stripOffset() < last;) {
        last = w.stripOffset();
        const QImage view = w.viewportImage();
        for (int y = 0; y < 55; ++y) {
            for (int x = 0; x < 432; ++x) {
                const int sx = x - w.stripOffset();
                const QRgb want = sx >= 0 && sx < whole.width() ? whole.pixel(sx, y + 1) : back;
                ASSERT_EQ(view.pixel(x, y), want)
                    << "offset " << w.stripOffset() << " at " << x << "," << y;
            }
        }
        ++checked;
        step(w, 5);
    }
    EXPECT_GT(checked, 200) << "a whole pass at 10 pixels a check";
}

TEST_F(ChimeiCtlScroll, ViewportAtEveryPlacementOfFastScrollsIsThatWindowOfTheWholeStrip) {
    // The retained view takes in what the scroll moved and renders only what it did not hold:
    // at every stride a frame can bring (up to nearly a whole view), and across the jump back
    // to the right edge, the viewport shows the window of the whole strip.
    struct Case {
        qint16 speed;
        qint64 stepMs;
    };
    for (const Case c : {Case{2000, 16}, Case{2000, 37}, Case{2000, 47}, Case{1400, 9}}) {
        ChimeiCtl_DX w;
        w.setSpeed(c.speed);
        w.setScrollStartWait(0);
        w.setTsugiwaMode(1);
        w.SetChimei(striptest::fullWidthName(60) + QStringLiteral("AB1ｱｲ停留所"));
        ASSERT_TRUE(w.isScrolling());
        const QImage whole = w.strip();
        const QRgb back = toQColor(w.BackColor()).rgb();
        int checked = 0;
        // Two passes: the strip leaves at the left and comes back at the right edge twice.
        for (int wraps = 0, last = w.stripOffset(); wraps < 2; ++checked) {
            const QImage view = w.viewportImage();
            for (int y = 0; y < 55; ++y) {
                for (int x = 0; x < 432; ++x) {
                    const int sx = x - w.stripOffset();
                    const QRgb want = sx >= 0 && sx < whole.width() ? whole.pixel(sx, y + 1) : back;
                    ASSERT_EQ(view.pixel(x, y), want)
                        << "speed " << c.speed << " every " << c.stepMs << " ms, offset "
                        << w.stripOffset() << " at " << x << "," << y;
                }
            }
            step(w, c.stepMs);
            if (w.stripOffset() > last)
                ++wraps;
            last = w.stripOffset();
        }
        EXPECT_GT(checked, 8) << "speed " << c.speed << " every " << c.stepMs << " ms";
    }
}

namespace {

// What the viewport must show with the strip `whole` placed at `offset`: its window, one
// pixel high, over the background.
QImage windowOf(const QImage& whole, int offset, OleColor back) {
    QImage want(432, 56, QImage::Format_RGB32);
    want.fill(toQColor(back));
    QPainter p(&want);
    p.drawImage(QPoint(offset, -1), whole);
    return want;
}

} // namespace

TEST_F(ChimeiCtlScroll, ViewportAndPaintOfAStripTooLongToRenderWholeAreThatWindow) {
    // A strip of some thousand pixels is rendered whole once; a longer one only around the
    // viewport, into a ring of columns that the scroll renders into as it moves and that a
    // paint copies in two pieces where it wraps round. Both the viewport and the widget as
    // painted show the window of the whole strip, at every stride and across the jump back.
    struct Case {
        qint16 speed;
        qint64 stepMs;
    };
    for (const Case c :
         {Case{2000, 16}, Case{2000, 37}, Case{2000, 47}, Case{1400, 9}, Case{200, 23}}) {
        ChimeiCtl_DX w;
        w.resize(432, 56);
        w.setSpeed(c.speed);
        w.setScrollStartWait(0);
        w.setTsugiwaMode(1);
        w.SetChimei(striptest::fullWidthName(90) + QStringLiteral("AB1ｱｲ停留所"));
        ASSERT_TRUE(w.isScrolling());
        const QImage whole = w.strip();
        ASSERT_GT(whole.width(), 5000);
        int checked = 0;
        for (int wraps = 0, last = w.stripOffset(); wraps < 2; ++checked) {
            const QImage want = windowOf(whole, w.stripOffset(), w.BackColor());
            ASSERT_EQ(w.viewportImage(), want) << "speed " << c.speed << " every " << c.stepMs
                                               << " ms, offset " << w.stripOffset();
            if (checked % 3 == 0) {
                ASSERT_EQ(w.grab().toImage().convertToFormat(QImage::Format_RGB32), want)
                    << "painted, speed " << c.speed << ", offset " << w.stripOffset();
            }
            step(w, c.stepMs);
            if (w.stripOffset() > last)
                ++wraps;
            last = w.stripOffset();
        }
        EXPECT_GT(checked, 12) << "speed " << c.speed << " every " << c.stepMs << " ms";
    }
}

TEST_F(ChimeiCtlScroll, NamesOfEveryLengthInTurnShowTheirOwnStrip) {
    // The retained view is made again for each name's length: a long name after a short one
    // and a short one after a long one show only their own dots, at every placement.
    ChimeiCtl_DX w;
    w.resize(432, 56);
    w.setSpeed(2000);
    w.setScrollStartWait(0);
    w.setTsugiwaMode(2);
    const QString names[] = {striptest::fullWidthName(100), striptest::fullWidthName(3),
                             striptest::fullWidthName(30),  striptest::fullWidthName(100),
                             striptest::fullWidthName(12),  striptest::fullWidthName(75)};
    for (const QString& name : names) {
        w.SetChimei(name);
        const QImage whole = w.strip();
        for (int frame = 0; frame < 40; ++frame) {
            ASSERT_EQ(w.viewportImage(), windowOf(whole, w.stripOffset(), w.BackColor()))
                << name.size() << " cells, offset " << w.stripOffset();
            step(w, 16);
        }
        ASSERT_EQ(w.grab().toImage().convertToFormat(QImage::Format_RGB32),
                  windowOf(whole, w.stripOffset(), w.BackColor()))
            << name.size() << " cells";
    }
    w.SetChimei(QString());
}

TEST_F(ChimeiCtlScroll, ScaledPaintOfTheRingHasNoSeam) {
    // On a screen of another pixel ratio the two pieces of a paint meet where one copy of the
    // whole strip would put the same device pixels.
    for (const double ratio : {1.25, 1.5, 2.0}) {
        ChimeiCtl_DX w;
        w.resize(432, 56);
        w.setSpeed(2000);
        w.setScrollStartWait(0);
        w.SetChimei(striptest::fullWidthName(100));
        const QImage whole = w.strip();
        for (int frame = 0; frame < 60; ++frame) {
            const QSize device(qRound(432 * ratio), qRound(56 * ratio));
            QImage painted(device, QImage::Format_RGB32);
            painted.setDevicePixelRatio(ratio);
            w.render(&painted);
            QImage want(device, QImage::Format_RGB32);
            want.setDevicePixelRatio(ratio);
            want.fill(toQColor(w.BackColor()));
            {
                QPainter p(&want);
                p.drawImage(QPoint(w.stripOffset(), -1), whole);
            }
            ASSERT_EQ(painted, want) << "ratio " << ratio << ", offset " << w.stripOffset();
            step(w, 16);
        }
    }
}
