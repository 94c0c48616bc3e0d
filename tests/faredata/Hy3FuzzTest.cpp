// The reader fed truncated, mutated and random files: it must never read outside the
// buffer (the sanitizer build checks that), and what it returns must be consistent.
#include "FareFixtures.h"

#include "faredata/Hy3File.h"
#include "faredata/RouteEntry.h"

#include <gtest/gtest.h>

#include <random>

using namespace DataIo;
using fixtures::stop;
using fixtures::u8;

namespace {

// A route of 12 stops with names of several lengths, one of them empty.
QByteArray seedFile() {
    QList<StopRecord> stops;
    const char* names[] = {"中央駅前",
                           "NHK前",
                           "",
                           "港町３丁目",
                           "丘陵ニュータウンⅡ",
                           "ショッピングモール・アクロス前"};
    for (int k = 1; k <= 12; ++k) {
        StopRecord rec = stop(u8(names[k % 6]), k);
        for (int i = 1; i < k; ++i)
            rec.Fares[i - 1] = qint16(170 + 10 * (k - i));
        stops.append(rec);
    }
    QByteArray bytes;
    EXPECT_TRUE(encodeHy3(stops, bytes).ok());
    return bytes;
}

// What must hold for any input.
void checkInvariants(const QByteArray& bytes, const Hy3Data& d) {
    ASSERT_LE(d.stops.size(), kRowCount);
    ASSERT_LE(d.usedBytes, bytes.size());
    ASSERT_EQ(d.fileBytes, bytes.size());
    ASSERT_EQ(d.recordOffsets.size(), d.stops.size());
    qint64 expectedUsed = bytes.size() >= 2 ? 2 : 0;
    for (qsizetype k = 0; k < d.stops.size(); ++k) {
        ASSERT_EQ(d.recordOffsets[k], expectedUsed);
        const quint16 nameLength =
            quint16(uchar(bytes[expectedUsed]) | (uchar(bytes[expectedUsed + 1]) << 8));
        expectedUsed += kRecordFixedBytes + nameLength;
    }
    ASSERT_EQ(d.usedBytes, expectedUsed);
    switch (d.status) {
    case Hy3Status::Ok:
        ASSERT_EQ(d.stops.size(), qMax<qint16>(d.count, 0));
        break;
    case Hy3Status::Truncated:
        ASSERT_LT(d.stops.size(), qMax<qint16>(d.count, 1));
        ASSERT_EQ(d.truncatedRecord, bytes.size() < 2 ? 0 : d.stops.size() + 1);
        break;
    case Hy3Status::CountOutOfRange:
        ASSERT_TRUE(d.count < 0 || d.count > kRowCount);
        ASSERT_TRUE(d.stops.isEmpty());
        break;
    default:
        FAIL() << "a parse never reports a file system status";
    }
    // A file that reads completely can be written again and reads back the same.
    if (d.ok()) {
        QByteArray again;
        ASSERT_TRUE(encodeHy3(d.stops, again).ok());
        ASSERT_EQ(parseHy3(again).stops, d.stops);
    }
    // Reset's checks accept only what reads completely.
    if (checkRouteData(d, 1) == ResetRefusal::None) {
        ASSERT_TRUE(d.ok());
    }
}

} // namespace

TEST(Hy3Fuzz, EveryTruncationIsReported) {
    const QByteArray full = seedFile();
    for (qsizetype n = 0; n <= full.size(); ++n) {
        const QByteArray cut = full.left(n);
        const Hy3Data d = parseHy3(cut);
        checkInvariants(cut, d);
        if (HasFatalFailure())
            FAIL() << "at length " << n;
        if (n == full.size()) {
            ASSERT_TRUE(d.ok());
        } else if (n > 0) {
            ASSERT_EQ(d.status, Hy3Status::Truncated) << n;
        }
    }
}

TEST(Hy3Fuzz, MutatedFilesNeverBreakTheReader) {
    const QByteArray full = seedFile();
    std::mt19937 rng(20260101);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = full;
        const int edits = 1 + int(rng() % 6);
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = qsizetype(rng() % quint32(bytes.size()));
            switch (rng() % 4) {
            case 0: // any byte
                bytes[at] = char(byte(rng));
                break;
            case 1: // a length or count field made large or negative
                bytes[at] = char(0xFF);
                if (at + 1 < bytes.size())
                    bytes[at + 1] = char(rng() % 2 ? 0x7F : 0xFF);
                break;
            case 2: // cut the file
                bytes.truncate(at);
                break;
            default: // the count rewritten
                if (bytes.size() >= 2) {
                    const quint16 count = quint16(rng() % 2 ? rng() % 320 : rng());
                    bytes[0] = char(count & 0xFF);
                    bytes[1] = char(count >> 8);
                }
            }
            if (bytes.isEmpty())
                break;
        }
        const Hy3Data d = parseHy3(bytes);
        checkInvariants(bytes, d);
        if (HasFatalFailure())
            FAIL() << "round " << round;
    }
}

TEST(Hy3Fuzz, RandomBytesNeverBreakTheReader) {
    std::mt19937 rng(305);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes(qsizetype(rng() % 1200), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(rng() & 0xFF);
        if (bytes.size() >= 2 && rng() % 2) {
            bytes[0] = char(rng() % 4); // small counts, so records are actually parsed
            bytes[1] = 0;
        }
        const Hy3Data d = parseHy3(bytes);
        checkInvariants(bytes, d);
        if (HasFatalFailure())
            FAIL() << "round " << round;
    }
}
