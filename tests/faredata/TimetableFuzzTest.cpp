// The timetable reader fed truncated, mutated and random files: it must never read outside
// its buffer (the sanitizer build checks that), what it returns must agree with its status,
// and whatever it accepts the writer writes back to the same stops.
#include "faredata/TextLines.h"
#include "faredata/TimetableFile.h"

#include <gtest/gtest.h>

#include <random>

using namespace DataIo;

namespace {

// Makes a valid timetable of 20 stops that starts at 23:50:00 and runs past midnight. Arrivals are
// 97 seconds apart and a stop lasts at most 60, so the times keep their order. Stop 9 (k = 8)
// arrives at 24:02:56, and four stops, k = 2, 7, 12 and 17, have no times.
QByteArray seedFile() {
    QList<TimetableStop> stops;
    for (int k = 0; k < 20; ++k) {
        const int t = 23 * 3600 + 50 * 60 + k * 97;
        stops.append(k % 5 == 2 ? TimetableStop{} : TimetableStop{t, t + (k % 3) * 30});
    }
    stops.first().arrival = kNoTime;
    stops.last().departure = kNoTime;
    QByteArray bytes;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has to return the bytes.
    EXPECT_TRUE(encodeTimetable(stops, bytes).ok());
    return bytes;
}

// Holds a parse result against the bytes it came from. A fatal assertion leaves just this
// function, so callers must ask HasFatalFailure() before they go on.
void checkInvariants(const QByteArray& bytes, const TimetableData& d) {
    const qsizetype lines = splitLines(withoutUtf8Bom(bytes)).size();
    switch (d.status) {
    case TimetableStatus::Ok: {
        // One line is the header and each other line must have given a stop.
        ASSERT_EQ(d.stops.size(), lines - 1);
        ASSERT_TRUE(checkTimes(d.stops).ok());
        QByteArray again;
        ASSERT_TRUE(encodeTimetable(d.stops, again).ok());
        // Compares stops and not bytes: the input may have bare line feeds or one-digit hours,
        // which the writer does not reproduce.
        const TimetableData back = parseTimetable(again);
        ASSERT_TRUE(back.ok());
        ASSERT_EQ(back.stops, d.stops);
        break;
    }
    case TimetableStatus::BadHeader:
        ASSERT_EQ(d.line, 1);
        break;
    case TimetableStatus::WrongValueCount:
        ASSERT_GE(d.line, 2);
        ASSERT_LE(d.line, lines);
        ASSERT_NE(d.values, 2);
        break;
    case TimetableStatus::BadTime:
        ASSERT_GE(d.line, 2);
        ASSERT_LE(d.line, lines);
        ASSERT_TRUE(d.field == 1 || d.field == 2);
        break;
    case TimetableStatus::BadTimes:
        ASSERT_FALSE(d.times.ok());
        ASSERT_LE(d.line, lines);
        break;
    default:
        FAIL() << "a status of the file system from bytes in memory";
    }
    if (!d.ok()) {
        ASSERT_FALSE(timetableProblem(d).isEmpty());
    }
}

} // namespace

TEST(TimetableFuzz, MutatedTruncatedAndRandomFilesKeepTheInvariants) {
    const QByteArray seed = seedFile();
    ASSERT_TRUE(parseTimetable(seed).ok());
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(4242);
    // Characters that the format uses or nearly accepts, so that edits land close to valid files.
    // The pick below leaves out the terminating null by using sizeof - 1.
    const char alphabet[] = "0123456789:,\r\n \"+-A";
    int accepted = 0, refused = 0;
    // The bounds take in both the empty file and the uncut seed.
    for (qsizetype n = 0; n <= seed.size(); ++n) {
        const QByteArray cut = seed.left(n);
        checkInvariants(cut, parseTimetable(cut));
        if (HasFatalFailure())
            return;
    }
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes = seed;
        const int edits = 1 + int(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // at may equal the size: an insert then appends, a replacement is skipped and a
            // removal does nothing. The + 1 also keeps the modulus from being zero once the edits
            // have emptied the array.
            const qsizetype at = qsizetype(random() % quint32(bytes.size() + 1));
            const char c = alphabet[random() % (sizeof(alphabet) - 1)];
            switch (random() % 3) {
            case 0:
                if (at < bytes.size())
                    bytes[at] = c;
                break;
            case 1:
                bytes.insert(at, c);
                break;
            default:
                bytes.remove(at, 1);
            }
        }
        const TimetableData d = parseTimetable(bytes);
        (d.ok() ? accepted : refused)++;
        checkInvariants(bytes, d);
        if (HasFatalFailure())
            return;
    }
    for (int round = 0; round < 2000; ++round) {
        // Length 0 to 199, left unset because the loop below fills it with arbitrary byte values,
        // null included.
        QByteArray bytes(qsizetype(random() % 200), Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random());
        checkInvariants(bytes, parseTimetable(bytes));
        if (HasFatalFailure())
            return;
    }
    // Mutations that still read and ones that do not, both many.
    EXPECT_GT(accepted, 200);
    EXPECT_GT(refused, 1000);
}
