// The settings reader fed random, mutated and cut files: it must never read outside the buffer
// (the sanitizer build checks that), and what it returns must hang together.
#include "SettingsFixtures.h"

#include "settings/SettingsRecords.h"

#include <gtest/gtest.h>

#include <random>

using namespace mdlIniIoEx;
using namespace settingsfixtures;

namespace {

// What must hold for any input.
void checkInvariants(const QByteArray& bytes, const SettingsReadResult& read) {
    switch (read.status) {
    case SettingsReadStatus::Ok: {
        ASSERT_EQ(read.field, 0);
        ASSERT_GE(bytes.size(), kEmptyFileSize) << "no complete file is smaller";
        // Written again and read again, the records stay the same.
        const SettingsReadResult again = decodeSettings(encodeSettings(read.records));
        ASSERT_TRUE(again.ok());
        ASSERT_TRUE(sameRecords(again.records, read.records));
        // Whatever follows a complete file changes nothing.
        const SettingsReadResult longer = decodeSettings(bytes + QByteArray(7, '\x81'));
        ASSERT_TRUE(longer.ok());
        ASSERT_TRUE(longer.records == read.records);
        break;
    }
    case SettingsReadStatus::Short: {
        ASSERT_GE(read.field, 1);
        ASSERT_LE(read.field, kRulesField);
        ASSERT_TRUE(read.records == SettingsRecords{}) << "a refused file kept a field";
        // Less of the same file ends no later.
        const SettingsReadResult less = decodeSettings(bytes.left(bytes.size() / 2));
        ASSERT_EQ(less.status, SettingsReadStatus::Short);
        ASSERT_LE(less.field, read.field);
        break;
    }
    default:
        FAIL() << "unknown status " << int(read.status);
    }
}

void decodeAndCheck(const QByteArray& bytes, const char* what, int round) {
    checkInvariants(bytes, decodeSettings(bytes));
    if (::testing::Test::HasFatalFailure())
        FAIL() << what << " round " << round << ", " << bytes.size() << " bytes";
}

// A file of the right shape with random contents: small texts of any bytes (broken double-byte
// characters included), now and then a count that reaches past the end, a cut or a tail.
QByteArray randomFile(std::mt19937& rng) {
    auto any16 = [&] { return qint16(rng() & 0xFFFF); };
    FileValues v;
    for (int n = 1; n <= 74; ++n) {
        if (kindOf(n) == 't') {
            QByteArray text(qsizetype(rng() % 12), Qt::Uninitialized);
            for (char& c : text)
                c = char(rng() % 3 ? 0x81 + rng() % 0x7C : rng() & 0xFF);
            v.texts[n] = text;
        } else {
            v.numbers[n] = kindOf(n) == 's' ? any16() : qint32(rng());
        }
    }
    for (qint32& c : v.colours)
        c = qint32(rng());
    v.ruleCount = rng() % 2 ? 50 : any16();
    for (DegitRule& r : v.rules)
        r = {any16(), any16(), any16()};
    QByteArray bytes = buildFile(v);
    switch (rng() % 4) {
    case 0: { // a text count that reaches to the end or past it
        int field = 1 + int(rng() % 74);
        while (kindOf(field) != 't')
            --field;
        const qsizetype at = fieldEnds(v)[size_t(field - 1)];
        const int count = int(bytes.size() - at - 2 + rng() % 3);
        bytes[at] = char(count & 0xFF);
        bytes[at + 1] = char(count >> 8);
        break;
    }
    case 1:
        bytes.truncate(qsizetype(rng() % quint32(bytes.size())));
        break;
    case 2:
        bytes.append(QByteArray(qsizetype(rng() % 40), char(rng())));
        break;
    default:
        break;
    }
    return bytes;
}

} // namespace

TEST(SettingsFuzz, RandomlyFilledFilesNeverBreakTheReader) {
    std::mt19937 rng(932);
    int ok = 0;
    for (int round = 0; round < 3000; ++round) {
        const QByteArray bytes = randomFile(rng);
        ok += decodeSettings(bytes).ok();
        decodeAndCheck(bytes, "random file", round);
        if (HasFatalFailure())
            return;
    }
    // Both answers must actually come up, or the generator tests nothing.
    EXPECT_GT(ok, 300);
    EXPECT_LT(ok, 2700);
}

TEST(SettingsFuzz, MutatedFilesNeverBreakTheReader) {
    const QByteArray full = buildFile(distinctValues());
    std::mt19937 rng(548);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = full;
        const int edits = 1 + int(rng() % 6);
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const qsizetype at = qsizetype(rng() % quint32(bytes.size()));
            switch (rng() % 5) {
            case 0: // any byte
                bytes[at] = char(byte(rng));
                break;
            case 1: // a count made large
                bytes[at] = char(0xFF);
                if (at + 1 < bytes.size())
                    bytes[at + 1] = char(rng() % 2 ? 0x7F : 0xFF);
                break;
            case 2: // a count made small
                bytes[at] = char(rng() % 4);
                if (at + 1 < bytes.size())
                    bytes[at + 1] = 0;
                break;
            case 3: // cut
                bytes.truncate(at);
                break;
            default: // bytes taken out of the middle
                bytes.remove(at, qsizetype(1 + rng() % 8));
            }
        }
        decodeAndCheck(bytes, "mutated file", round);
        if (HasFatalFailure())
            return;
    }
}

TEST(SettingsFuzz, RandomBytesNeverBreakTheReader) {
    std::mt19937 rng(76);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes(qsizetype(rng() % 2000), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(rng() & 0xFF);
        // Mostly small text counts, so that reading gets past the first fields.
        if (rng() % 2) {
            for (qsizetype k = 1; k < bytes.size(); k += 2 + qsizetype(rng() % 9))
                bytes[k] = 0;
        }
        decodeAndCheck(bytes, "random bytes", round);
        if (HasFatalFailure())
            return;
    }
}
