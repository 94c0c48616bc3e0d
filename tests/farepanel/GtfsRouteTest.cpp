// A trip of the Donan feed converted by fareboard-data gtfs and keyed: after Reset the board
// shows that trip's fares, and the announcement button's rule steps it stop by stop.
#include "RideFixture.h"

#include <QDir>
#include <QProcess>

namespace {

class GtfsRoute : public RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        ASSERT_TRUE(QDir(QStringLiteral(GTFS_DONAN_FEED)).exists()) << "the bundled Donan feed";
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("tape")));
        for (const QString& out : {dir.path(), dir.filePath(QStringLiteral("tape"))}) {
            QProcess p;
            p.start(QStringLiteral(FAREDATA_TOOL),
                    {QStringLiteral("gtfs"), QStringLiteral(GTFS_DONAN_FEED),
                     QStringLiteral("--trip"), QStringLiteral("100310_weekday_1"),
                     QStringLiteral("--route-no"), QStringLiteral("310"), QStringLiteral("--out"),
                     out});
            ASSERT_TRUE(p.waitForFinished(60000));
            ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        }
        setSpeechThere(true);
    }
    QString lastSaid() const {
        for (auto c = speech.calls.crbegin(); c != speech.calls.crend(); ++c)
            if (c->startsWith(QStringLiteral("speak:")))
                return c->mid(6);
        return {};
    }
};

} // namespace

TEST_F(GtfsRoute, KeyedShowsTheConvertedFaresAfterReset) {
    reset(QStringLiteral("00310"), QStringLiteral("001"));
    ASSERT_TRUE(refusals.empty()) << refusals.front().text.toStdString();
    EXPECT_EQ(StopCount, 39);
    EXPECT_EQ(FareTable.row(1).StopName, QStringLiteral("工大"));
    EXPECT_TRUE(board.name.endsWith(QStringLiteral("工大"))) << board.name.toStdString();
    EXPECT_EQ(tape.TapeCount(), 39);

    // The first 送り greets and leaves the board at stop 1.
    tapeNext();
    EXPECT_EQ(CurrentStop, 0);
    EXPECT_TRUE(lastSaid().startsWith(QStringLiteral("ご乗車ありがとうございます。")));

    // The next speaks line 2 (StepFlag 1) and steps to stop 2, 高砂5丁目: ticket 1 from 工大
    // is the feed's k_210 (fare_rules.txt: k_210,100310,0391_A,0384_A).
    tapeNext();
    EXPECT_EQ(CurrentStop, 1);
    EXPECT_EQ(cell(1).toInt(), 210);
    EXPECT_EQ(lastSaid(), QStringLiteral("次は、｜高砂5丁目《たかさごごちょうめ》です。"));

    // On to stop 30, NHK前: ticket 14 (東町ターミナル, 0211_B) pays k_290
    // (k_290,100310,0211_B,0141_B).
    for (int k = 3; k <= 30; ++k)
        tapeNext();
    EXPECT_EQ(CurrentStop, 29);
    EXPECT_EQ(FareTable.row(30).StopName, QStringLiteral("NHK前"));
    EXPECT_EQ(cell(14).toInt(), 290);
    EXPECT_EQ(cell(29).toInt(), 210); // k_210,100310,0142_B,0141_B
    EXPECT_EQ(cell(30).toInt(), 0);   // ticket 30 is handed out here: blank
}
