// What one feed file may hold: a zip entry that inflates beyond the limit (declaring its size
// or lying about it), a file, a value, a record or a file of records beyond theirs, and a
// file that is not an ordinary one. Each ends the reading with a problem naming the file,
// before the memory it would take is taken. The limits are lowered here; the defaults are
// the same code with larger numbers.
#include "GtfsFixtures.h"

#include <QByteArray>

#include <sys/stat.h>

using namespace gtfs_test;

namespace {

// Limits small enough for a test's files, large enough for polesFeed.
GtfsLoadOptions smallLimits() {
    GtfsLoadOptions o;
    o.limits.fileBytes = 64 * 1024;
    o.limits.fieldBytes = 1024;
    o.limits.fields = 100;
    o.limits.records = 1000;
    return o;
}

// Valid stop times of trip T from stop A to B, repeated to `bytes` bytes or more: a highly
// compressible file that only its size makes wrong.
QByteArray longStopTimes(qint64 bytes) {
    QByteArray text = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    for (int seq = 1; text.size() < bytes; ++seq)
        text += "T,08:00:00,08:00:00," + QByteArray(seq % 2 ? "A" : "B") + ',' +
                QByteArray::number(seq) + '\n';
    return text;
}

// Sets the uncompressed size that the archive at `path` declares for `entry`, in its local
// header and in the central directory.
bool declareSize(const QString& path, const QByteArray& entry, quint32 size) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray zip = f.readAll();
    int patched = 0;
    auto put32 = [&](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    auto get16 = [&](qsizetype at) { return int(quint8(zip[at])) | int(quint8(zip[at + 1])) << 8; };
    for (qsizetype at = 0; (at = zip.indexOf("PK", at)) >= 0 && at + 46 < zip.size(); ++at) {
        if (zip.mid(at, 4) == QByteArray("PK\x03\x04", 4) &&
            zip.mid(at + 30, get16(at + 26)) == entry) {
            put32(at + 22, size);
            ++patched;
        } else if (zip.mid(at, 4) == QByteArray("PK\x01\x02", 4) &&
                   zip.mid(at + 46, get16(at + 28)) == entry) {
            put32(at + 24, size);
            ++patched;
        }
    }
    return patched == 2 && f.seek(0) && f.write(zip) == zip.size();
}

struct LimitCase {
    const char* name;
    const char* file;
    QByteArray contents;
    bool zipped;
    const char* message; // what the problem must say
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class GtfsFileLimits : public GtfsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(GtfsFileLimits, EndTheReadingWithAProblemNamingTheFile) {
    Feed f = polesFeed();
    f.files[GetParam().file] = GetParam().contents;
    const QString path = GetParam().zipped ? writeZip(f, m_dir, u8("feed.zip")) : f.write(m_dir);
    ASSERT_FALSE(path.isEmpty());
    const Loaded l = gtfs_test::load(path, smallLimits());
    EXPECT_FALSE(l.ok);
    EXPECT_TRUE(l.problems.join(u'\n').contains(u8(GetParam().message)))
        << l.problems.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, GtfsFileLimits,
    ::testing::Values(
        LimitCase{"ZipEntryInflatesBeyondTheLimit", "stop_times.txt", longStopTimes(200 * 1024),
                  true, "stop_times.txt: cannot read: the file inflates to more than 65536 bytes"},
        LimitCase{"FileBeyondTheLimit", "stop_times.txt", longStopTimes(200 * 1024), false,
                  "stop_times.txt: cannot read: the file has more than 65536 bytes"},
        LimitCase{"LongValue", "stops.txt",
                  "stop_id,stop_name\nA,中央\nB," + QByteArray(2000, 'x') + "\n", false,
                  "stops.txt:3: a value longer than 1024 bytes"},
        // A quote never closed: libcsv would hold the rest of the file as one value.
        LimitCase{"UnclosedQuoteToTheEnd", "stops.txt",
                  "stop_id,stop_name\nA,\"" + QByteArray(60000, 'x') + "\n", false,
                  "stops.txt:2: a value longer than 1024 bytes"},
        LimitCase{"ManyValues", "stops.txt", "stop_id,stop_name\nA," + QByteArray(150, ',') + "\n",
                  false, "stops.txt:2: a record of more than 100 values"},
        LimitCase{"ManyRecords", "stop_times.txt", longStopTimes(40 * 1024), true,
                  "stop_times.txt:1002: more than 1000 records"}),
    [](const ::testing::TestParamInfo<LimitCase>& i) { return std::string(i.param.name); });

TEST_F(GtfsTest, AZipEntryThatLiesAboutItsSizeIsStoppedAtTheLimit) {
    Feed f = polesFeed();
    // 4 MiB of one record, which the records limit (raised here) would not stop.
    f.files["stop_times.txt"] =
        "trip_id,stop_id,stop_sequence\n" + QByteArray("T,A,1\n").repeated(4 * 1024 * 1024 / 6);
    const QString path = writeZip(f, m_dir, u8("bomb.zip"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_LT(QFileInfo(path).size(), 64 * 1024); // the archive itself is small
    ASSERT_TRUE(declareSize(path, "stop_times.txt", 1000));
    GtfsLoadOptions options = smallLimits();
    options.limits.records = 100000000;
    const Loaded l = gtfs_test::load(path, options);
    EXPECT_FALSE(l.ok);
    // libzip inflates past the declared size; the count of the bytes inflated stops it.
    EXPECT_EQ(l.problems.value(0),
              u8("stop_times.txt: cannot read: the file inflates to more than 65536 bytes, the "
                 "most a feed file may have"))
        << l.problems.join(u'\n').toStdString();
}

TEST_F(GtfsTest, AFileThatIsNotAnOrdinaryOneIsRefusedWithoutOpeningIt) {
    Feed f = polesFeed();
    const QString path = f.write(m_dir);
    ASSERT_FALSE(path.isEmpty());
    // A FIFO would block the open until a writer came.
    QFile::remove(m_dir.filePath(u8("stops.txt")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.filePath(u8("stops.txt"))).constData(), 0600), 0);
    const Loaded l = gtfs_test::load(path);
    EXPECT_FALSE(l.ok);
    EXPECT_TRUE(l.problems.contains(u8("stops.txt: cannot read: not an ordinary file")))
        << l.problems.join(u'\n').toStdString();

    ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.filePath(u8("feed.zip"))).constData(), 0600), 0);
    const Loaded z = gtfs_test::load(m_dir.filePath(u8("feed.zip")));
    EXPECT_FALSE(z.ok);
    EXPECT_TRUE(z.problems.value(0).contains(u8("not an ordinary file")))
        << z.problems.join(u'\n').toStdString();
}

TEST_F(GtfsTest, AValueOfSomeKilobytesReadsUnderTheDefaultLimits) {
    Feed f = polesFeed();
    f.files["stops.txt"] = "stop_id,stop_name,zone_id\nA,中央駅前,A\nB," + QByteArray(4000, 'x') +
                           ",B\nC,港町,C\nD,岬町,D\n";
    const Loaded l = load(f);
    EXPECT_TRUE(l.ok) << l.problems.join(u'\n').toStdString();
}

} // namespace
