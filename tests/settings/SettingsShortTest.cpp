// Files that end before field 77 is complete: refused, with the field they end in.
#include "SettingsFixtures.h"

#include "settings/SettingsRecords.h"

#include <gtest/gtest.h>

using namespace mdlIniIoEx;
using namespace settingsfixtures;

namespace {

// Cuts the file `v` describes at every length and checks each cut against the layout.
void expectEveryCutShort(const FileValues& v) {
    const QByteArray full = buildFile(v);
    const auto ends = fieldEnds(v);
    ASSERT_EQ(ends[kRulesField], full.size());
    int field = 1;
    for (qsizetype length = 0; length < full.size(); ++length) {
        while (ends[size_t(field)] <= length)
            ++field;
        const SettingsReadResult read = decodeSettings(full.left(length));
        ASSERT_EQ(read.status, SettingsReadStatus::Short) << "length " << length;
        ASSERT_EQ(read.field, field) << "length " << length;
        ASSERT_TRUE(read.records == SettingsRecords{}) << "length " << length << " kept a field";
    }
    EXPECT_TRUE(decodeSettings(full).ok());
}

} // namespace

TEST(SettingsShort, EveryCutOfTheEmptyFileNamesItsField) {
    expectEveryCutShort({});
}

TEST(SettingsShort, EveryCutOfAFileWithTextsNamesItsField) {
    expectEveryCutShort(distinctValues());
}

TEST(SettingsShort, BoundariesOfTheEmptyFile) {
    struct Case {
        int from, to; // lengths
        int field;
    } cases[] = {
        {0, 1, 1},   {2, 3, 2},   {4, 5, 3},      {6, 9, 4},      {10, 13, 5},    {14, 17, 6},
        {18, 19, 7}, {20, 21, 8}, {174, 177, 74}, {178, 245, 75}, {246, 247, 76}, {248, 547, 77},
    };
    const QByteArray full = buildFile({});
    for (const Case& c : cases) {
        for (int length = c.from; length <= c.to; ++length) {
            const SettingsReadResult read = decodeSettings(full.left(length));
            EXPECT_EQ(read.status, SettingsReadStatus::Short) << length;
            EXPECT_EQ(read.field, c.field) << length;
        }
    }
    EXPECT_TRUE(decodeSettings(full).ok());
    EXPECT_EQ(decodeSettings(full).field, 0);
}

// A text count that reaches past the end of the file is the file ending inside that text.
TEST(SettingsShort, TextCountPastTheEnd) {
    const FileValues v = distinctValues();
    const QByteArray full = buildFile(v);
    const auto ends = fieldEnds(v);
    constexpr int kLargest = 0x10000; // stands for the count 65535
    struct Case {
        int field;    // the text whose count is rewritten
        int extra;    // count = the bytes left after the count, plus this (or kLargest)
        int expected; // the field reported
    } cases[] = {
        {1, 1, 1},
        {1, 0, 2}, // all the rest is the text: field 2 finds nothing
        {1, kLargest, 1},
        {2, 1, 2},
        {41, 1, 41},
        {41, 0, 42},
        {61, kLargest, 61},
        {65, 1, 65},
        {65, 0, 66},
        // The text takes 100 of the 400 bytes after it; the rules then lack 100.
        {65, -300, 77},
    };
    for (const Case& c : cases) {
        const qsizetype countAt = ends[size_t(c.field - 1)];
        const qsizetype left = full.size() - countAt - 2;
        const qint64 count = c.extra == kLargest ? 0xFFFF : left + c.extra;
        ASSERT_TRUE(count >= 0 && count <= 0xFFFF);
        QByteArray bytes = full;
        bytes[countAt] = char(count & 0xFF);
        bytes[countAt + 1] = char(count >> 8);
        const SettingsReadResult read = decodeSettings(bytes);
        EXPECT_EQ(read.status, SettingsReadStatus::Short) << c.field << " " << c.extra;
        EXPECT_EQ(read.field, c.expected) << c.field << " " << c.extra;
    }
}
