// The recorded sources of a feed on the stepped clock: a file is one snapshot, its present at
// its header's time; a folder plays its snapshots in the order of their timestamps (not of
// their names) at the speed asked, leaving out the files that are not snapshots.
#include "FeedGenerator.h"

#include "realtime/FeedSource.h"
#include "reslib/Clock.h"
#include "support/RawNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace realtime;
using feedgen::Descriptor;
using feedgen::Feed;

namespace {

const Descriptor kBus{QStringLiteral("T1"), QStringLiteral("R"), {}, QStringLiteral("bus-7"), {}};

bool save(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A snapshot at `timestamp` with the bus heading to stop_sequence `sequence`.
QByteArray snapshot(qint64 timestamp, int sequence) {
    return Feed(timestamp).vehicle(QStringLiteral("v"), kBus, sequence, 2).bytes();
}

struct Seen {
    qint64 timestamp;
    quint32 sequence;
    qint64 presentMs;
    qint64 monoMs;
    bool operator==(const Seen&) const = default;
};

class FeedSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void watch(FeedSource& source) {
        QObject::connect(&source, &FeedSource::arrived, [this, &source](const Snapshot& s) {
            m_seen.push_back({s.timestamp, s.vehicles.value(0).stopSequence, source.presentMs(),
                              m_clock.monotonicMs()});
        });
        QObject::connect(&source, &FeedSource::failed,
                         [this](const FeedProblem& why) { m_failures << why.text(); });
    }
    QTemporaryDir m_dir;
    SteppedClock m_clock;
    std::vector<Seen> m_seen;
    QStringList m_failures;
};

} // namespace

TEST_F(FeedSourceTest, AFileIsOneSnapshotAtItsHeadersTime) {
    const QString path = m_dir.filePath("one.pb");
    ASSERT_TRUE(save(path, snapshot(1000, 20)));
    SnapshotFileSource source(path, m_clock);
    FeedProblem why;
    ASSERT_TRUE(source.load(&why)) << why.text().toStdString();
    watch(source);
    source.start();
    EXPECT_TRUE(m_seen.empty()) << "handed out from the event loop, not within start()";
    m_clock.advance(0);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_TRUE(source.playedOut());
    EXPECT_EQ(m_seen[0], (Seen{1000, 20, 1000000, 0}));
    m_clock.advance(60000);
    EXPECT_EQ(source.presentMs(), 1000000) << "a recorded snapshot's present stands";
    EXPECT_EQ(m_seen.size(), 1u);
}

// The snapshot read beforehand on another thread is handed out as it was read: the file is
// not read again when it comes due. A source given none hands out nothing.
TEST_F(FeedSourceTest, AFileReadBeforehandIsNotReadAgain) {
    const QString path = m_dir.filePath("one.pb");
    ASSERT_TRUE(save(path, snapshot(1000, 20)));
    SnapshotFileSource source(path, m_clock);
    ASSERT_TRUE(source.take(readSnapshotFile(path)));
    ASSERT_TRUE(save(path, "changed since"));
    watch(source);
    source.start();
    m_clock.advance(0);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].timestamp, 1000);

    SnapshotFileSource none(path, m_clock);
    EXPECT_FALSE(none.take(readSnapshotFile(path)));
    watch(none);
    none.start();
    m_clock.advance(1000);
    EXPECT_EQ(m_seen.size(), 1u);
    EXPECT_FALSE(none.playedOut());
}

TEST_F(FeedSourceTest, AFileThatIsNoSnapshotFailsWithItsName) {
    const QString text = m_dir.filePath("page.html");
    ASSERT_TRUE(save(text, "<html>502 Bad Gateway</html>"));
    const QString fifo = m_dir.filePath("fifo.pb");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        FeedFault fault;
    } cases[] = {{text, FeedFault::NotAFeed},
                 {fifo, FeedFault::NotAFile},
                 {m_dir.filePath("none.pb"), FeedFault::NoSuchFile}};
    for (const auto& c : cases) {
        SnapshotFileSource source(c.path, m_clock);
        FeedProblem why;
        EXPECT_FALSE(source.load(&why)) << c.path.toStdString();
        EXPECT_EQ(why.fault, c.fault) << c.path.toStdString();
        EXPECT_TRUE(why.text().startsWith(c.path + QStringLiteral(": ")))
            << why.text().toStdString();
        watch(source);
        source.start();
        m_clock.advance(0);
    }
    EXPECT_TRUE(m_seen.empty());
    EXPECT_TRUE(m_failures.isEmpty()) << "told by load, not again when started";
}

// Named against their order in time, with a file that is not a snapshot among them; played at
// twice the recording's speed: 30 s of the recording apart, 15 s of the clock.
TEST_F(FeedSourceTest, AFolderPlaysItsSnapshotsByTheirTimestampsAtItsSpeed) {
    ASSERT_TRUE(save(m_dir.filePath("a.pb"), snapshot(1030, 30)));
    ASSERT_TRUE(save(m_dir.filePath("b.pb"), snapshot(1060, 40)));
    ASSERT_TRUE(save(m_dir.filePath("c.pb"), snapshot(1000, 20)));
    ASSERT_TRUE(save(m_dir.filePath("notes.txt"), "recorded on the 5th"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("sub"));
    SnapshotFolderSource source(m_dir.path(), m_clock);
    FeedProblem why;
    ASSERT_TRUE(source.load(&why)) << why.text().toStdString();
    ASSERT_EQ(source.skipped().size(), 1);
    EXPECT_TRUE(source.skipped()[0].startsWith(m_dir.filePath("notes.txt")));
    watch(source);
    source.setSpeed(2);
    m_clock.advance(5000); // the folder starts when it is started, not when it is read
    source.start();
    while (m_clock.nextAlarmMs() >= 0)
        m_clock.advance(m_clock.nextAlarmMs() - m_clock.monotonicMs());
    const std::vector<Seen> expected{
        {1000, 20, 1000000, 5000}, {1030, 30, 1030000, 20000}, {1060, 40, 1060000, 35000}};
    EXPECT_EQ(m_seen, expected);
}

TEST_F(FeedSourceTest, AStoppedFolderHoldsItsPresentAndGoesOnFromIt) {
    ASSERT_TRUE(save(m_dir.filePath("1.pb"), snapshot(1000, 20)));
    ASSERT_TRUE(save(m_dir.filePath("2.pb"), snapshot(1030, 30)));
    SnapshotFolderSource source(m_dir.path(), m_clock);
    ASSERT_TRUE(source.load());
    watch(source);
    source.start();
    m_clock.advance(10000);
    EXPECT_EQ(source.presentMs(), 1010000);
    source.stop();
    m_clock.advance(600000);
    EXPECT_EQ(source.presentMs(), 1010000);
    EXPECT_EQ(m_seen.size(), 1u);
    source.start();
    m_clock.advance(19999);
    EXPECT_EQ(m_seen.size(), 1u);
    m_clock.advance(1);
    ASSERT_EQ(m_seen.size(), 2u);
    EXPECT_EQ(m_seen[1].sequence, 30u);
}

TEST_F(FeedSourceTest, AFolderWithoutSnapshotsFails) {
    ASSERT_TRUE(save(m_dir.filePath("notes.txt"), "nothing recorded"));
    SnapshotFolderSource source(m_dir.path(), m_clock);
    FeedProblem why;
    EXPECT_FALSE(source.load(&why));
    EXPECT_TRUE(why.text().contains(QStringLiteral("no GTFS-Realtime snapshot")))
        << why.text().toStdString();
    SnapshotFolderSource missing(m_dir.filePath("none"), m_clock);
    EXPECT_FALSE(missing.load(&why));
    EXPECT_TRUE(why.text().endsWith(QStringLiteral("no such folder"))) << why.text().toStdString();
    EXPECT_EQ(why.fault, FeedFault::NoSuchFolder);
}

// A snapshot whose name is not UTF-8 is left out and named with its bytes escaped, never read
// under the name Qt would decode it to; the others of the folder play as ever.
TEST_F(FeedSourceTest, AFolderLeavesOutANameThatIsNotUtf8AndNamesIt) {
    ASSERT_TRUE(save(m_dir.filePath("a.pb"), snapshot(1000, 1)));
    ASSERT_TRUE(rawnames::save(m_dir.path(), rawnames::kTokyoSjis + ".pb", snapshot(1010, 2)));
    ASSERT_TRUE(save(m_dir.filePath("c.pb"), snapshot(1020, 3)));
    SnapshotFolderSource source(m_dir.path(), m_clock);
    FeedProblem why;
    ASSERT_TRUE(source.load(&why)) << why.text().toStdString();
    ASSERT_EQ(source.snapshots().size(), 2u);
    EXPECT_EQ(source.snapshots()[0].timestamp, 1000);
    EXPECT_EQ(source.snapshots()[1].timestamp, 1020);
    const QString named = m_dir.filePath(QString::fromLatin1(rawnames::kTokyoEscaped) + ".pb");
    ASSERT_EQ(source.skipped().size(), 1) << source.skipped().join(u'\n').toStdString();
    EXPECT_TRUE(source.skipped()[0].startsWith(named + QStringLiteral(": the name is not UTF-8")))
        << source.skipped()[0].toStdString();
}

TEST_F(FeedSourceTest, AFolderOfOnlyANameThatIsNotUtf8FailsNamingIt) {
    ASSERT_TRUE(rawnames::save(m_dir.path(), rawnames::kTokyoSjis, snapshot(1000, 1)));
    SnapshotFolderSource source(m_dir.path(), m_clock);
    FeedProblem why;
    EXPECT_FALSE(source.load(&why));
    EXPECT_TRUE(why.text().contains(QStringLiteral("no GTFS-Realtime snapshot")))
        << why.text().toStdString();
    EXPECT_TRUE(why.text().contains(QString::fromLatin1(rawnames::kTokyoEscaped) +
                                    QStringLiteral(": the name is not UTF-8")))
        << why.text().toStdString();
}
