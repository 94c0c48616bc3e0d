// The live follow on the fare panel alone, on the stepped clock: the board goes where the
// generated snapshots put the bus, each departure announced as 送り announces it; stops passed
// between two snapshots go by silently and only the stop now shown is announced; it never
// steps back; a predicted departure steps the board between snapshots; a line is heard to its
// end; a bus that leaves the feed leaves the board where it was.
#include "FeedGenerator.h"

#include "farepanel/RideFixture.h"

#include "faredata/TapeFile.h"
#include "faredata/TimetableFile.h"
#include "ride/LiveFollow.h"

#include <QDir>

using namespace realtime;
using feedgen::Descriptor;
using feedgen::Feed;
using feedgen::StopPrediction;

namespace {

const feedgen::Trip kTrip;
const Descriptor kBus{QStringLiteral("T1"), QStringLiteral("R"), QStringLiteral("20260105"),
                      QStringLiteral("bus-7"), QStringLiteral("7")};
constexpr int kStopped = 1, kInTransit = 2;

constexpr int h8(int minutes, int seconds = 0) {
    return 8 * 3600 + minutes * 60 + seconds;
}

QString nextLine(int stop) {
    return QStringLiteral("次は、停留所%1です。").arg(stop);
}

class LiveFollowTest : public RideFixture {
public:
    void SetUp() override {
        RideFixture::SetUp();
        setSpeechThere(true);
        speech.isSpeaking = [this] {
            sync();
            return !spoken.empty() && clock.monotonicMs() < spoken.back().until;
        };
        QObject::connect(&follow, &RideDriver::changed, [this] { sync(); });
    }

    // Route 10 of five stops with its trip file, timetable (kTrip's) and one stepping line for
    // each of stops 2..5, keyed and set at stop 1; the follow started, following bus-7 when
    // `asked`, else the bus the follow chooses.
    void load(bool withTripFile = true, bool asked = true) {
        writeRoute(QStringLiteral("10"), sampleStops(5));
        QList<DataIo::TimetableStop> times;
        for (int d : kTrip.departures)
            times.append({d, d});
        times.first().arrival = DataIo::kNoTime;
        QByteArray bytes;
        ASSERT_TRUE(DataIo::encodeTimetable(times, bytes).ok());
        write(QStringLiteral("10tt.csv"), bytes);
        if (withTripFile) {
            DataIo::TripMatch match = trip.match();
            match.timeZone = QString::fromLatin1(trip.zone.id());
            ASSERT_TRUE(DataIo::encodeTripMatch(match, bytes).ok());
            write(QStringLiteral("10tr.csv"), bytes);
        }
        QList<DataIo::TapeRecord> lines;
        for (int k = 2; k <= 5; ++k)
            lines.append({nextLine(k), 1, 0});
        ASSERT_TRUE(DataIo::encodeTape(lines, bytes).ok());
        QDir(dir.path()).mkpath(QStringLiteral("tape"));
        write(QStringLiteral("tape/10tp.csv"), bytes);
        reset(QStringLiteral("10"), QStringLiteral("1"));
        ASSERT_TRUE(refusals.empty());
        if (withTripFile) {
            if (asked)
                follow.setChoice({QStringLiteral("bus-7"), {}});
            QString why;
            ASSERT_TRUE(follow.start(1, &why)) << why.toStdString();
        }
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // The feed says `feed` at `seconds` after midnight of the service day.
    void snapshot(int seconds, const Feed& feed) {
        const Decoded d = decodeFeed(feed.bytes());
        ASSERT_TRUE(d.ok()) << decodeProblem(d).toStdString();
        follow.takeSnapshot(d.snapshot, trip.at(seconds) * 1000);
        sync();
    }
    void at(int seconds, std::optional<int> sequence, std::optional<int> status) {
        snapshot(seconds,
                 Feed(kTrip.at(seconds)).vehicle(QStringLiteral("v"), kBus, sequence, status));
    }
    // Runs the clock from alarm to alarm for `ms`.
    void runFor(qint64 ms) {
        const qint64 end = clock.monotonicMs() + ms;
        for (qint64 next = clock.nextAlarmMs(); next >= 0 && next <= end;
             next = clock.nextAlarmMs())
            clock.advance(std::max<qint64>(next - clock.monotonicMs(), 0));
        clock.advance(end - clock.monotonicMs());
        sync();
    }
    int shown() const { return CurrentStop + 1; }

    // The lines spoken, with the clock's time each began and ends.
    struct Spoken {
        QString text;
        qint64 from, until;
    };
    void sync() {
        for (; seen < speech.calls.size(); ++seen)
            if (speech.calls[seen].startsWith(QStringLiteral("speak:"))) {
                const qint64 now = clock.monotonicMs();
                spoken.push_back({speech.calls[seen].mid(6), now, now + lineMs});
            }
    }
    QStringList texts() const {
        QStringList t;
        for (const Spoken& s : spoken)
            t << s.text;
        return t;
    }

    LiveFollow follow{panel, console, tape, model, clock};
    feedgen::Trip trip = kTrip; // the route's trip, its times in its agency's timezone
    std::vector<Spoken> spoken;
    size_t seen = 0;
    qint64 lineMs = 0;
};

} // namespace

TEST_F(LiveFollowTest, ARouteWithoutATripFileCannotBeFollowed) {
    load(false);
    QString why;
    EXPECT_FALSE(follow.available(&why));
    EXPECT_TRUE(why.contains(QStringLiteral("no trip file"))) << why.toStdString();
    const LiveRefusal refusal = follow.refusal();
    EXPECT_EQ(refusal.kind, LiveRefusal::Kind::NoTripFile);
    EXPECT_EQ(refusal.text(), why);
    EXPECT_FALSE(follow.start(1));
    EXPECT_EQ(follow.status().phase, RidePhase::Off);
}

// No bus asked for: the one at the board's stop 1 is taken.
TEST_F(LiveFollowTest, EachDepartureIsAnnouncedAndStepped) {
    load(true, false);
    at(h8(0), 10, kStopped);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(spoken.empty());
    at(h8(0, 30), 20, kInTransit);
    EXPECT_EQ(shown(), 2);
    at(h8(2), 20, kStopped); // standing at stop 2: the board stays
    EXPECT_EQ(shown(), 2);
    at(h8(2, 30), 30, kInTransit);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(texts(), QStringList({nextLine(2), nextLine(3)}));
    EXPECT_EQ(follow.vehicle().id, QStringLiteral("bus-7"));
}

TEST_F(LiveFollowTest, StopsPassedBetweenSnapshotsGoBySilently) {
    load();
    at(h8(0), 10, kStopped);
    at(h8(7), 50, kInTransit); // the feed was away while the bus passed stops 2 to 4
    EXPECT_EQ(shown(), 5);
    EXPECT_EQ(texts(), QStringList({nextLine(5)}));
    EXPECT_EQ(follow.status().phase, RidePhase::Finished);
}

TEST_F(LiveFollowTest, TheBoardNeverStepsBack) {
    load();
    at(h8(4), 30, kStopped);
    ASSERT_EQ(shown(), 3);
    at(h8(4, 30), 20, kInTransit);
    at(h8(4, 40), {}, {}); // nothing about the stop
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(texts(), QStringList({nextLine(3)}));
}

// A minute late from stop 1: the board leaves stop 1 at 08:01 and stop 2 at 08:03 by the
// prediction alone, without another snapshot.
TEST_F(LiveFollowTest, APredictedDepartureStepsTheBoardBetweenSnapshots) {
    load();
    const qint64 t0 = clock.monotonicMs();
    snapshot(h8(0, 10), Feed(kTrip.at(h8(0, 10)))
                            .tripUpdate(QStringLiteral("u"), kBus,
                                        {StopPrediction{10, {}, {}, 60, {}, {}, false}}));
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(follow.lastWhere().delaySeconds, 60);
    runFor(50 * 1000);
    EXPECT_EQ(shown(), 1) << "at 08:01:00 the bus has not left yet";
    runFor(2 * 1000);
    EXPECT_EQ(shown(), 2);
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].text, nextLine(2));
    EXPECT_EQ(spoken[0].from - t0, 51 * 1000); // the first second past 08:01:00
    runFor(120 * 1000);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(texts(), QStringList({nextLine(2), nextLine(3)}));
}

TEST_F(LiveFollowTest, ALineIsHeardToItsEndBeforeTheNext) {
    load();
    lineMs = 4000;
    at(h8(0, 30), 20, kInTransit);
    at(h8(0, 31), 30, kInTransit); // a second later the feed has it heading to stop 3
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(follow.status().phase, RidePhase::Waiting);
    runFor(10 * 1000);
    EXPECT_EQ(shown(), 3);
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_GE(spoken[1].from, spoken[0].until);
    EXPECT_EQ(follow.status().phase, RidePhase::Running);
}

TEST_F(LiveFollowTest, ABusThatLeavesTheFeedLeavesTheBoardWhereItWas) {
    load();
    at(h8(2, 10), 30, kInTransit);
    ASSERT_EQ(shown(), 3);
    Descriptor other = kBus;
    other.tripId = QStringLiteral("X");
    other.vehicleId = QStringLiteral("bus-9");
    snapshot(h8(3), Feed(kTrip.at(h8(3))).vehicle(QStringLiteral("o"), other, 50, kInTransit));
    runFor(10 * 60 * 1000);
    EXPECT_EQ(shown(), 3);
    at(h8(6, 10), 50, kInTransit); // back, near the end
    EXPECT_EQ(shown(), 5);
    EXPECT_EQ(texts(), QStringList({nextLine(3), nextLine(5)}));
}

TEST_F(LiveFollowTest, APausedFollowWaitsAndGoesOnWhenResumed) {
    load();
    follow.pause();
    at(h8(2, 30), 30, kInTransit);
    EXPECT_EQ(shown(), 1);
    follow.resume();
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(texts(), QStringList({nextLine(3)}));
}

// No bus asked for: a bus that has left the board's stop will not reach it and is not taken;
// the next one on the route's stops is, once it is there.
TEST_F(LiveFollowTest, ABusPastTheBoardsStopIsNotTaken) {
    load(true, false);
    at(h8(2, 30), 30, kInTransit);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(follow.vehicle().id.isEmpty());
    Descriptor next{QStringLiteral("T2"), QStringLiteral("R"), QStringLiteral("20260105"),
                    QStringLiteral("bus-8"), QStringLiteral("8")};
    snapshot(h8(30, 30), Feed(kTrip.at(h8(30, 30)))
                             .vehicle(QStringLiteral("a"), kBus, 50, kStopped)
                             .vehicle(QStringLiteral("b"), next, 10, kStopped));
    EXPECT_EQ(follow.vehicle().id, QStringLiteral("bus-8"));
    EXPECT_EQ(shown(), 1);
    snapshot(h8(31), Feed(kTrip.at(h8(31)))
                         .vehicle(QStringLiteral("a"), kBus, 50, kStopped)
                         .vehicle(QStringLiteral("b"), next, 20, kInTransit));
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(texts(), QStringList({nextLine(2)}));
}

// The bus asked for by its label is followed, not the one soonest at the board's stop.
TEST_F(LiveFollowTest, TheBusAskedForIsFollowed) {
    load(true, false);
    follow.setChoice({QStringLiteral("9"), {}});
    Descriptor other{QStringLiteral("T2"), QStringLiteral("R"), QStringLiteral("20260105"),
                     QStringLiteral("bus-9"), QStringLiteral("9")};
    snapshot(h8(1), Feed(kTrip.at(h8(1)))
                        .vehicle(QStringLiteral("a"), kBus, 20, kInTransit)
                        .vehicle(QStringLiteral("b"), other, 40, kInTransit));
    EXPECT_EQ(follow.vehicle().id, QStringLiteral("bus-9"));
    EXPECT_EQ(shown(), 4);
}

// The trip's times are in its agency's timezone: a trip of Bangkok, two hours behind Japan,
// a minute late at stop 1, leaves it at 08:01 Bangkok time by the prediction alone.
TEST_F(LiveFollowTest, TheTripsTimesAreInItsAgencysTimezone) {
    trip.zone = QTimeZone(QByteArrayLiteral("Asia/Bangkok"));
    load();
    snapshot(h8(0, 10), Feed(trip.at(h8(0, 10)))
                            .tripUpdate(QStringLiteral("u"), kBus,
                                        {StopPrediction{10, {}, {}, 60, {}, {}, false}}));
    EXPECT_EQ(shown(), 1) << "08:00:10 in Bangkok is before the bus leaves";
    EXPECT_EQ(follow.lastWhere().delaySeconds, 60);
    runFor(50 * 1000);
    EXPECT_EQ(shown(), 1);
    runFor(2 * 1000);
    EXPECT_EQ(shown(), 2);
}

// The bus followed to the terminus goes out on its next trip of the route: the route starts
// again with a Reset (the lamp test, then stop 1), and the board follows it from there with
// its announcements. On a trip of another route the board stays where it is.
TEST_F(LiveFollowTest, ANewTripOfTheSameBusStartsTheRouteAgain) {
    load();
    at(h8(7), 50, kInTransit);
    ASSERT_EQ(shown(), 5);
    ASSERT_EQ(follow.status().phase, RidePhase::Finished);
    at(h8(20), 50, kStopped); // still at the terminus on the same trip: nothing changes
    const size_t lampTests = std::count(board.writes.begin(), board.writes.end(),
                                        QStringLiteral("lamp test:系統選別中"));
    EXPECT_EQ(shown(), 5);

    Descriptor elsewhere = kBus;
    elsewhere.tripId = QStringLiteral("Z9"); // not a run of this route
    snapshot(h8(25), Feed(trip.at(h8(25))).vehicle(QStringLiteral("v"), elsewhere, 20, kInTransit));
    EXPECT_EQ(shown(), 5) << "a trip of another route leaves the board";

    Descriptor next = kBus;
    next.tripId = QStringLiteral("T2"); // the 08:30 run of the same stops
    snapshot(h8(30), Feed(trip.at(h8(30))).vehicle(QStringLiteral("v"), next, 10, kStopped));
    EXPECT_EQ(std::count(board.writes.begin(), board.writes.end(),
                         QStringLiteral("lamp test:系統選別中")),
              lampTests + 1);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(follow.status().phase, RidePhase::Running);
    snapshot(h8(30, 30),
             Feed(trip.at(h8(30, 30))).vehicle(QStringLiteral("v"), next, 20, kInTransit));
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(texts(), QStringList({nextLine(5), nextLine(2)}));
}
