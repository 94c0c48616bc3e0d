// The announcement file reader fed truncated, mutated and random files: it must never read
// outside its buffer (the sanitizer build checks that), and what it returns must agree with
// its status.
#include "faredata/TapeFile.h"

#include <gtest/gtest.h>

#include <random>

using namespace DataIo;

namespace {

// Twelve announcements with quotes, commas, empty and half-width texts and flags of every
// width, as encodeTape writes them.
QByteArray seedFile() {
    const char* texts[] = {"ご乗車ありがとうございます。",
                           "次は、本町です。",
                           "",
                           "say \"hi\", then go",
                           "ｶﾞｲﾄﾞ",
                           "丘陵ニュータウンⅡ"};
    const qint16 flags[] = {0, 1, 2, -1, 32767, -32768};
    QList<TapeRecord> records;
    for (int k = 0; k < 12; ++k)
        records.append({QString::fromUtf8(texts[k % 6]), flags[k % 6], flags[(k + 1) % 6]});
    QByteArray bytes;
    EXPECT_TRUE(encodeTape(records, bytes).ok());
    return bytes;
}

// What must hold for any input.
void checkInvariants(const QByteArray& bytes, const TapeData& d) {
    ASSERT_EQ(d.lines, splitLines(bytes).size());
    ASSERT_LE(d.records.size(), d.lines);
    for (qsizetype i = 0; i < d.badTextLines.size(); ++i) {
        ASSERT_GE(d.badTextLines[i], 1);
        ASSERT_LE(d.badTextLines[i], d.records.size());
        if (i > 0) {
            ASSERT_LT(d.badTextLines[i - 1], d.badTextLines[i]);
        }
    }
    if (d.status != TapeStatus::BadNumber) {
        ASSERT_EQ(d.numberError, Int16Error::None);
    }
    if (d.status != TapeStatus::WrongValueCount) {
        ASSERT_EQ(d.values, 0);
    }
    switch (d.status) {
    case TapeStatus::Ok:
        ASSERT_GT(d.lines, 0);
        ASSERT_EQ(d.records.size(), d.lines);
        ASSERT_EQ(d.line, 0);
        ASSERT_EQ(d.field, 0);
        break;
    case TapeStatus::NoLines:
        ASSERT_TRUE(bytes.isEmpty());
        ASSERT_TRUE(d.records.isEmpty());
        break;
    case TapeStatus::UnclosedQuote:
    case TapeStatus::TextAfterQuote:
    case TapeStatus::StrayQuote:
        ASSERT_GE(d.field, 1);
        break;
    case TapeStatus::WrongValueCount:
        ASSERT_EQ(d.field, 0);
        ASSERT_GE(d.values, 1);
        ASSERT_NE(d.values, kTapeValues);
        break;
    case TapeStatus::BadNumber:
        ASSERT_TRUE(d.field == 2 || d.field == 3);
        ASSERT_NE(d.numberError, Int16Error::None);
        break;
    default:
        FAIL() << "status " << int(d.status) << " is none of the enumerators";
    }
    if (!d.ok() && d.status != TapeStatus::NoLines) {
        ASSERT_GE(d.line, 1);
        ASSERT_LE(d.line, d.lines);
        ASSERT_EQ(d.records.size(), d.line - 1); // every line before the failing one
    }
    // What reads completely is written again and reads back the same.
    if (d.ok()) {
        QByteArray again;
        const TapeWriteResult written = encodeTape(d.records, again);
        ASSERT_TRUE(written.ok()) << "record " << written.record;
        const TapeData back = parseTape(again);
        ASSERT_TRUE(back.ok());
        ASSERT_EQ(back.records, d.records);
    }
}

} // namespace

TEST(TapeFuzz, EveryTruncationReadsOrFails) {
    const QByteArray full = seedFile();
    for (qsizetype n = 0; n <= full.size(); ++n) {
        const QByteArray cut = full.left(n);
        const TapeData d = parseTape(cut);
        checkInvariants(cut, d);
        if (HasFatalFailure())
            FAIL() << "at length " << n;
        // A cut after a line's CR, or after its LF, leaves whole announcements.
        if (cut.endsWith('\r') || cut.endsWith('\n')) {
            ASSERT_TRUE(d.ok()) << n;
            ASSERT_EQ(d.records.size(), cut.count('\n') + (cut.endsWith('\r') ? 1 : 0)) << n;
        }
    }
    EXPECT_EQ(parseTape(full).records.size(), 12);
}

TEST(TapeFuzz, MutatedFilesNeverBreakTheReader) {
    const QByteArray full = seedFile();
    const char separators[] = {',', '"', '\r', '\n', ' ', '-', '0'};
    std::mt19937 rng(20260102);
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes = full;
        const int edits = 1 + int(rng() % 6);
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const qsizetype at = qsizetype(rng() % quint32(bytes.size()));
            switch (rng() % 5) {
            case 0: // any byte
                bytes[at] = char(rng() & 0xFF);
                break;
            case 1: // a separator, quote or line end put in or taken out
                bytes.insert(at, separators[rng() % std::size(separators)]);
                break;
            case 2:
                bytes.remove(at, 1 + qsizetype(rng() % 3));
                break;
            case 3: // a lead byte without its trail byte
                bytes[at] = char(0x81 + rng() % 0x1F);
                break;
            default: // cut the file
                bytes.truncate(at);
            }
        }
        const TapeData d = parseTape(bytes);
        checkInvariants(bytes, d);
        if (HasFatalFailure())
            FAIL() << "round " << round;
    }
}

TEST(TapeFuzz, RandomBytesNeverBreakTheReader) {
    std::mt19937 rng(306);
    const char common[] = {',', ',', '"', '\r', '\n', '1', '-', 'a'};
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes(qsizetype(rng() % 400), Qt::Uninitialized);
        for (char& c : bytes)
            c = rng() % 2 ? common[rng() % std::size(common)] : char(rng() & 0xFF);
        const TapeData d = parseTape(bytes);
        checkInvariants(bytes, d);
        if (HasFatalFailure())
            FAIL() << "round " << round;
    }
}
