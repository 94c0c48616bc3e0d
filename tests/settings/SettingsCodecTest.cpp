// The settings file's bytes, field by field, against files built by hand.
#include "SettingsFixtures.h"

#include "settings/SettingsRecords.h"

#include <gtest/gtest.h>

#include <set>

using namespace mdlIniIoEx;
using namespace settingsfixtures;

namespace {

// Reads the literal as UTF-8, so the Japanese cases below reach QString as whole characters
// instead of one character per byte.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

TEST(SettingsCodec, EmptyRecordsMakeThe548ByteFile) {
    const QByteArray bytes = encodeSettings(SettingsRecords{});
    // The size adds up from 178 bytes for fields 1 to 74, 68 for the colours, 2 for the rule count
    // and 50 rules of three 16-bit numbers: 178 + 68 + 2 + 300 = 548.
    ASSERT_EQ(bytes.size(), kEmptyFileSize);
    // Every byte is 0 but the low byte of the rule count 50 (0x32), which follows the 178
    // bytes of fields 1 to 74 and the 68 bytes of colours.
    for (qsizetype k = 0; k < bytes.size(); ++k)
        EXPECT_EQ(uchar(bytes[k]), k == 178 + 68 ? 0x32 : 0) << "byte " << k;
    EXPECT_TRUE(sameBytes(bytes, buildFile({})));

    const SettingsReadResult read = decodeSettings(bytes);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(sameRecords(read.records, SettingsRecords{}));
}

// Checks the writer alone against bytes built by hand. A round trip would miss a mistake made the
// same way in encodeSettings and decodeSettings, such as the same two fields swapped in both.
TEST(SettingsCodec, EveryFieldIsWrittenAtItsPlace) {
    const QByteArray expected = buildFile(distinctValues());
    EXPECT_TRUE(sameBytes(encodeSettings(distinctRecords()), expected));
}

TEST(SettingsCodec, HandBuiltFileReadsIntoEveryField) {
    const SettingsReadResult read = decodeSettings(buildFile(distinctValues()));
    ASSERT_TRUE(read.ok());
    // A read that succeeds leaves field at 0. Fields are numbered from 1, so 0 names none of them.
    EXPECT_EQ(read.field, 0);
    EXPECT_TRUE(sameRecords(read.records, distinctRecords()));
}

// The window side walks fields() to copy controls; each row must reach the member of its field.
TEST(SettingsCodec, FieldTableReachesTheMemberOfEachField) {
    const auto table = fields();
    ASSERT_EQ(table.size(), 74u);
    // Every field holds the value the fixtures derive from its number, so a row that points at a
    // neighbour's member shows up as a wrong value in the visit below.
    SettingsRecords r = distinctRecords();
    std::set<const void*> members;
    for (size_t k = 0; k < table.size(); ++k) {
        const Field& f = table[k];
        const int n = int(k) + 1;
        EXPECT_EQ(f.number, n);
        // The expected kind comes from the fixtures, not from the row under test: 't' is a text,
        // 's' a 16-bit number, and the rest are 32-bit.
        const FieldKind kind = kindOf(n) == 't'   ? FieldKind::Text
                               : kindOf(n) == 's' ? FieldKind::I16
                                                  : FieldKind::I32;
        ASSERT_EQ(f.kind(), kind) << "field " << n;
        // f.at is a variant of accessor functions that differ in the member type they return. The
        // visit calls the lambda with the one this row holds, and at(r) gives a pointer into r.
        std::visit(
            [&](auto at) {
                const auto* v = at(r);
                members.insert(v);
                // The branches are chosen at compile time because a QString and a number cannot be
                // compared with the same expected value. decltype(*v) is a const reference, so it
                // is stripped before the types are compared.
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*v)>, QString>)
                    EXPECT_EQ(*v, distinctText(n)) << "field " << n << " " << f.source;
                else if constexpr (sizeof(*v) == 2)
                    EXPECT_EQ(*v, distinctI16(n)) << "field " << n << " " << f.source;
                else
                    EXPECT_EQ(*v, distinctI32(n)) << "field " << n << " " << f.source;
            },
            f.at);
    }
    // The set holds addresses inside the one r, so two rows that reach the same member would leave
    // fewer than 74 entries.
    EXPECT_EQ(members.size(), table.size()) << "two rows share a member";
}

TEST(SettingsCodec, TextsTravelAsCodePage932Bytes) {
    struct Case {
        const char* text;
        QByteArray bytes;
        const char* readBack;
    } cases[] = {
        {"a😀b€", "a?b?", "a?b?"},             // not in the code page
        {"駅前", "\x89\x77\x91\x4F", "駅前"}, // two bytes each
        {"系統", "\x8C\x6E\x93\x9D", "系統"},
        {"ｱｲｳ", "\xB1\xB2\xB3", "ｱｲｳ"},                   // half-width: one byte each
        {"～－", "\x81\x60\x81\x7C", "～－"},             // the Windows forms of these two
        {"C:\\路線", "C:\\\x98\x48\x90\xFC", "C:\\路線"}, // a folder text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SettingsRecords r;
        r.Option.Text2[0] = u8(c.text);
        r.Option.Label10 = u8(c.text);
        FileValues v;
        // Text2[0] is field 1 and Label10 is field 65, so the conversion is tried at the very
        // start of the file and again behind many other fields.
        v.texts[1] = v.texts[65] = c.bytes;
        const QByteArray expected = buildFile(v);
        // An empty text already takes its 2-byte count in the 548 bytes, so only the text bytes
        // add to the size. The folder text has 7 bytes, which makes 548 + 2 * 7 = 562.
        EXPECT_EQ(expected.size(), kEmptyFileSize + 2 * c.bytes.size());
        const QByteArray bytes = encodeSettings(r);
        EXPECT_TRUE(sameBytes(bytes, expected));

        const SettingsReadResult read = decodeSettings(expected);
        ASSERT_TRUE(read.ok());
        // What the code page lacks is lost for good, so the first case reads back as "a?b?". The
        // emoji takes two UTF-16 units in a QString but leaves a single "?".
        EXPECT_EQ(read.records.Option.Text2[0], u8(c.readBack));
        EXPECT_EQ(read.records.Option.Label10, u8(c.readBack));
    }
}

TEST(SettingsCodec, RuleCountIsWrittenAs50AndReadWhateverItHolds) {
    // A reader that believed the count would read none, 7, ... rules, or run short.
    for (int count : {0, 7, -1, 32767, 51, -32768}) {
        SCOPED_TRACE(count);
        FileValues v = distinctValues();
        v.ruleCount = count;
        // Three more numbers follow the 50 rules, so a reader that trusted a count of 51 would
        // find a complete extra rule instead of running short. They must not change the records.
        const QByteArray file = buildFile(v) + Bytes().i16(9).i16(9).i16(9).bytes();
        const SettingsReadResult read = decodeSettings(file);
        ASSERT_TRUE(read.ok());
        EXPECT_TRUE(sameRecords(read.records, distinctRecords()));
        // Written again, the count is 50.
        EXPECT_TRUE(sameBytes(encodeSettings(read.records), buildFile(distinctValues())));
    }
}

TEST(SettingsCodec, BytesAfterTheLastFieldAreIgnored) {
    const QByteArray file = buildFile(distinctValues());
    const QByteArray tails[] = {
        QByteArray(1, '\xFF'),
        Bytes().i16(1).i16(2).i16(3).bytes(),    // looks like a 51st rule
        QByteArray(1000, '\x7F'), buildFile({}), // a second, empty file
    };
    for (const QByteArray& tail : tails) {
        SCOPED_TRACE(tail.size());
        // The tails are 1, 6, 1000 and 548 bytes long, so neither an odd length nor data shaped
        // like settings may turn the read into a failure.
        const SettingsReadResult read = decodeSettings(file + tail);
        ASSERT_TRUE(read.ok());
        EXPECT_TRUE(sameRecords(read.records, distinctRecords()));
    }
}

TEST(SettingsCodec, ListPositionNoneIsStoredAsMinusOne) {
    SettingsRecords r;
    r.Option.Combo2 = -1;
    r.Option.Combo4 = {-1, -1, -1, -1, -1};
    r.Option.Combo3 = r.Option.Combo6 = r.Option.Combo5 = r.Option.Combo1 = -1;
    FileValues v;
    // These ten field numbers match the ten members set above: Combo2, the five entries of Combo4,
    // and Combo3, Combo6, Combo5 and Combo1.
    for (int field : {7, 24, 27, 29, 31, 32, 35, 37, 39, 48})
        v.numbers[field] = -1;
    const QByteArray expected = buildFile(v);
    EXPECT_EQ(expected.mid(18, 2), QByteArray("\xFF\xFF")); // field 7 follows 2+2+2+3*4 bytes
    EXPECT_TRUE(sameBytes(encodeSettings(r), expected));

    const SettingsReadResult read = decodeSettings(expected);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.records.Option.Combo2, -1);
    EXPECT_EQ(read.records.Option.Combo4[3], -1);
    EXPECT_TRUE(sameRecords(read.records, r));
}

TEST(SettingsCodec, TextLongerThanTheCountHoldsIsCutTo65535Bytes) {
    // One character here but two bytes in the file, so the limit has to be applied to the encoded
    // bytes and not to the length of the QString.
    const QString station = u8("駅");
    struct Case {
        QString text;
        QByteArray stored;
        QString readBack;
    } cases[] = {
        {QString(65535, 'a'), QByteArray(65535, 'a'), QString(65535, 'a')},
        {QString(65536, 'a'), QByteArray(65535, 'a'), QString(65535, 'a')},
        {QString(100000, 'b'), QByteArray(65535, 'b'), QString(65535, 'b')},
        // 80000 bytes: the cut falls inside a character; its lead byte reads as "・".
        {station.repeated(40000), QByteArray("\x89\x77").repeated(32767) + "\x89",
         station.repeated(32767) + QChar(0x30FB)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        SettingsRecords r = distinctRecords();
        r.Option.Text2[1] = c.text;
        FileValues v = distinctValues();
        v.texts[2] = c.stored;
        const QByteArray expected = buildFile(v);
        const QByteArray bytes = encodeSettings(r);
        EXPECT_TRUE(sameBytes(bytes, expected));
        // Field 1 comes first as a 2-byte count and its text, so the count of field 2 starts at 2
        // plus the length of that text. 65535 fills both of its bytes with 0xFF.
        EXPECT_EQ(quint8(bytes[2 + distinctTextBytes(1).size()]), 0xFF); // the count 65535
        EXPECT_EQ(quint8(bytes[3 + distinctTextBytes(1).size()]), 0xFF);

        // The fields after the cut text are still where the count says.
        const SettingsReadResult read = decodeSettings(bytes);
        ASSERT_TRUE(read.ok());
        // Only the cut text may differ from the records that were written. A count that disagreed
        // with the stored bytes would shift every later field and fail the comparison.
        SettingsRecords back = distinctRecords();
        back.Option.Text2[1] = c.readBack;
        EXPECT_TRUE(sameRecords(read.records, back));
    }
}

TEST(SettingsCodec, UnusedSoundSlotIsNotStored) {
    SettingsRecords r;
    r.Option.txtSelectSound[2] = u8("使われない.wav");
    // The slot has a member in the records but no place in the file, so setting it must leave the
    // bytes equal to those of an empty file.
    EXPECT_TRUE(sameBytes(encodeSettings(r), buildFile({})));
}
