/*
 * Lays out fare files byte by byte and checks what parseHy3 makes of them, then checks the bytes
 * encodeHy3 produces from stop records. A file is a 16-bit count followed by records of name
 * length, code page 932 name, ticket number and 150 fares, with the low byte first in each number.
 * The parser reports trouble through a status and keeps the records it read completely, so the
 * tests look at the status before the stops. readHy3File and writeHy3File run in temporary
 * folders, where missing, unreadable and unwritable paths come in as well.
 */
#include "FareFixtures.h"

#include "faredata/Hy3File.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DataIo;
using fixtures::Bytes;
using fixtures::stop;
using fixtures::u8;

namespace {

// 駅 is 89 77 in code page 932, 前 is 91 4F.
const QByteArray kEkimae("\x89\x77\x91\x4F", 4);

// A short write counts as a failure. The file is closed when f goes out of scope, so it can be
// read back as soon as this returns.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// An empty result stands for an empty file as well as for one that cannot be opened.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Hy3File, ReadsRecordsFieldByField) {
    const QByteArray bytes = Bytes()
                                 .i16(3)
                                 .record(kEkimae, 1)
                                 .record("NHK", 2, {170})
                                 .record({}, -3, {210, 170, -1, 32767, -32768})
                                 .bytes();
    // Checks the test's own bytes before the parser is judged by them. A record has 304 bytes
    // besides its name: 2 for the length, 2 for the ticket and 300 for the fares. With names of 4,
    // 3 and 0 bytes and the count, that makes 921.
    ASSERT_EQ(bytes.size(), 2 + (4 + 304) + (3 + 304) + (0 + 304));
    const Hy3Data d = parseHy3(bytes);
    ASSERT_EQ(d.status, Hy3Status::Ok);
    EXPECT_EQ(d.count, 3);
    ASSERT_EQ(d.stops.size(), 3);
    EXPECT_EQ(d.stops[0].StopName, u8("駅前"));
    EXPECT_EQ(d.stops[0].TicketNo, 1);
    EXPECT_EQ(d.stops[1].StopName, u8("NHK"));
    EXPECT_EQ(d.stops[1].Fare(1), 170);
    EXPECT_EQ(d.stops[1].Fare(2), 0);
    EXPECT_TRUE(d.stops[2].StopName.isEmpty()); // a name of length 0
    // Ticket and fares are signed: -3 is stored as FD FF and must not come back as 65533.
    EXPECT_EQ(d.stops[2].TicketNo, -3);
    EXPECT_EQ(d.stops[2].Fare(1), 210);
    EXPECT_EQ(d.stops[2].Fare(3), -1);
    EXPECT_EQ(d.stops[2].Fare(4), 32767);
    EXPECT_EQ(d.stops[2].Fare(5), -32768);
    EXPECT_EQ(d.usedBytes, bytes.size());
    // An offset points at the name length of its record: 2 after the count, then 310 and 617.
    EXPECT_EQ(d.recordOffsets, (QList<qint64>{2, 2 + 308, 2 + 308 + 307}));
    EXPECT_TRUE(d.badNameRecords.isEmpty());
}

// The two bytes of 0x1234 differ, so a swapped order would show as 0x3412. The fares 3, 6, ... 450
// all differ, so a shift by one column shows too, and from column 86 (258) on they need both
// bytes.
TEST(Hy3File, LastFareColumnAndTicketAreNotMixedUp) {
    Bytes b;
    b.i16(1).i16(2).raw("AB").i16(0x1234);
    for (int i = 1; i <= 150; ++i)
        b.i16(i * 3);
    const Hy3Data d = parseHy3(b.bytes());
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.stops[0].TicketNo, 0x1234);
    for (int i = 1; i <= 150; ++i)
        ASSERT_EQ(d.stops[0].Fare(i), i * 3) << i;
}

TEST(Hy3File, BytesAfterTheLastRecordAreIgnored) {
    const QByteArray good = Bytes().i16(1).record(kEkimae, 1, {5}).bytes();
    // The length 9 is given because the text contains a zero byte, at which a plain conversion
    // would stop.
    const Hy3Data d = parseHy3(good + QByteArray("\x05\x00garbage", 9));
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.stops.size(), 1);
    // The count decides where reading ends, not the size of the file. usedBytes stops after the
    // last record, while fileBytes covers the extra 9 bytes.
    EXPECT_EQ(d.usedBytes, good.size());
    EXPECT_EQ(d.fileBytes, good.size() + 9);
}

// A count of up to 301 is believed and records are read until the bytes run out. Any other count
// is refused before the first record, even when a whole record follows. The name length is
// unsigned, so FF FF asks for 65535 bytes and not for -1. An empty file is a route without stops,
// but a single byte is a count cut in half.
TEST(Hy3File, MalformedFilesAreReportedNeverOverread) {
    const QByteArray rec1 = Bytes().record(kEkimae, 1, {170}).bytes(); // 308 bytes
    struct Case {
        const char* what;
        QByteArray bytes;
        Hy3Status status;
        // The count as stored in the file, kept even when it is refused; 0 when fewer than two
        // bytes are there.
        qint16 count;
        qsizetype complete; // records read completely
        // Number of the record that was cut off, counted from 1. A count of 2 with one whole
        // record gives 2. It is 0 when nothing was cut off or when the count itself was.
        int truncatedRecord;
    } cases[] = {
        {"empty file", {}, Hy3Status::Ok, 0, 0, 0},
        {"one byte", QByteArray("\x01", 1), Hy3Status::Truncated, 0, 0, 0},
        {"count 0", Bytes().i16(0).bytes(), Hy3Status::Ok, 0, 0, 0},
        {"count only", Bytes().i16(2).bytes(), Hy3Status::Truncated, 2, 0, 1},
        {"one byte of a length", Bytes().i16(1).raw("\x04").bytes(), Hy3Status::Truncated, 1, 0, 1},
        {"name length past the end", Bytes().i16(1).i16(4000).raw(kEkimae).bytes(),
         Hy3Status::Truncated, 1, 0, 1},
        {"name length 65535", Bytes().i16(1).i16(0xFFFF).raw("abc").bytes(), Hy3Status::Truncated,
         1, 0, 1},
        {"ticket cut off", Bytes().i16(1).i16(4).raw(kEkimae).raw("\x01").bytes(),
         Hy3Status::Truncated, 1, 0, 1},
        {"last fare one byte short", Bytes().i16(1).raw(rec1.left(rec1.size() - 1)).bytes(),
         Hy3Status::Truncated, 1, 0, 1},
        {"second record missing", Bytes().i16(2).raw(rec1).bytes(), Hy3Status::Truncated, 2, 1, 2},
        {"count 301, one record", Bytes().i16(301).raw(rec1).bytes(), Hy3Status::Truncated, 301, 1,
         2},
        {"count 302", Bytes().i16(302).raw(rec1).bytes(), Hy3Status::CountOutOfRange, 302, 0, 0},
        {"count 32767", Bytes().i16(32767).bytes(), Hy3Status::CountOutOfRange, 32767, 0, 0},
        {"count -1", Bytes().i16(-1).raw(rec1).bytes(), Hy3Status::CountOutOfRange, -1, 0, 0},
        {"count -32768", Bytes().i16(-32768).bytes(), Hy3Status::CountOutOfRange, -32768, 0, 0},
        {"few bytes", QByteArray("\x03\x00\x02", 3), Hy3Status::Truncated, 3, 0, 1},
    };
    for (const Case& c : cases) {
        const Hy3Data d = parseHy3(c.bytes);
        EXPECT_EQ(d.status, c.status) << c.what;
        EXPECT_EQ(d.count, c.count) << c.what;
        EXPECT_EQ(d.stops.size(), c.complete) << c.what;
        EXPECT_EQ(d.truncatedRecord, c.truncatedRecord) << c.what;
        EXPECT_LE(d.usedBytes, c.bytes.size()) << c.what;
        // The records in this table are copies of rec1, so a completely read one must have its
        // name.
        if (c.complete > 0) {
            EXPECT_EQ(d.stops[0].StopName, u8("駅前")) << c.what;
        }
    }
}

// A name that cannot be decoded does not fail the file: the status stays Ok and the record is
// listed in badNameRecords. The bad names are a lead byte without a second byte, one followed by a
// byte that cannot be second, a pair with no character, and a byte that is no character.
TEST(Hy3File, NamesThatAreNotCodePage932AreFlagged) {
    struct Case {
        const char* what;
        QByteArray name;
        bool valid;
    } cases[] = {
        {"two kanji", kEkimae, true},
        {"the middle dot itself", QByteArray("\x81\x45", 2), true},
        {"half-width kana", QByteArray("\xB1\xB2", 2), true},
        {"NEC row 13 (Roman two)", QByteArray("\x87\x55", 2), true},
        {"lead byte at the end", QByteArray("\x89\x77\x89", 3), false},
        {"lead byte with a space", QByteArray("\x89\x20", 2), false},
        {"unassigned double-byte code", QByteArray("\x85\x40", 2), false},
        {"byte 0xFF", QByteArray("A\xFF", 2), false},
    };
    for (const Case& c : cases) {
        const Hy3Data d = parseHy3(Bytes().i16(1).record(c.name, 1).bytes());
        ASSERT_TRUE(d.ok()) << c.what;
        EXPECT_EQ(d.badNameRecords.isEmpty(), c.valid) << c.what;
    }
}

TEST(Hy3File, WriterProducesTheLayoutByteForByte) {
    const QList<StopRecord> stops = {stop(u8("駅前"), 1), stop(u8("NHK"), 2, {170}),
                                     stop({}, -3, {210, 170, -1, 32767, -32768})};
    QByteArray out;
    ASSERT_TRUE(encodeHy3(stops, out).ok());
    // Comparing with bytes laid out by hand catches a mistake that reader and writer share, which
    // the round trip below would let through.
    EXPECT_EQ(out, Bytes()
                       .i16(3)
                       .record(kEkimae, 1)
                       .record("NHK", 2, {170})
                       .record({}, -3, {210, 170, -1, 32767, -32768})
                       .bytes());
    const Hy3Data back = parseHy3(out);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.stops, stops);
}

TEST(Hy3File, WriterRefusesWhatTheFormatCannotHold) {
    // A marker to show that refused calls leave the output alone. It is compared after three
    // refusals, which is why the successful call in between writes to another buffer.
    QByteArray out("untouched");
    QList<StopRecord> many(302, stop(u8("a"), 1));
    EXPECT_EQ(encodeHy3(many, out).error, Hy3WriteError::TooManyStops);
    many.resize(301);
    QByteArray full;
    EXPECT_TRUE(encodeHy3(many, full).ok());

    const QList<StopRecord> emoji = {stop(u8("駅前"), 1), stop(u8("港\U0001F68F"), 2)};
    Hy3WriteResult r = encodeHy3(emoji, out);
    EXPECT_EQ(r.error, Hy3WriteError::NameNotEncodable);
    // Records are counted from 1 here, so the second stop gives 2.
    EXPECT_EQ(r.record, 2);

    const QList<StopRecord> longName = {stop(QString(32768, QChar(0x99C5)), 1)}; // 65536 bytes
    r = encodeHy3(longName, out);
    EXPECT_EQ(r.error, Hy3WriteError::NameTooLong);
    EXPECT_EQ(r.record, 1);
    EXPECT_EQ(out, QByteArray("untouched"));

    // 65535 bytes is the longest name the length field holds.
    const QList<StopRecord> longest = {stop(QString(32767, QChar(0x99C5)) + u8("a"), 1)};
    ASSERT_TRUE(encodeHy3(longest, out).ok());
    // Read as a signed number, the length 65535 would be -1, so this round trip also shows that
    // both sides treat it as unsigned.
    const Hy3Data back = parseHy3(out);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.stops, longest);
}

TEST(Hy3File, ReadsAndWritesFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u8("12.hy3"));
    const QList<StopRecord> stops = {stop(u8("中央駅前"), 1), stop(u8("本町"), 2, {170})};
    ASSERT_TRUE(writeHy3File(path, stops).ok());
    const Hy3Data d = readHy3File(path);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.stops, stops);
    EXPECT_EQ(d.fileBytes, QFileInfo(path).size());

    // A write that fails leaves the earlier file as it was.
    const QByteArray before = readFile(path);
    // The only name has no code page 932 form, so the write is refused over its contents and not
    // over the path.
    const QList<StopRecord> bad = {stop(u8("\U0001F68F"), 1)};
    EXPECT_FALSE(writeHy3File(path, bad).ok());
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(writeHy3File(dir.filePath(u8("no/such/folder/1.hy3")), stops).error,
              Hy3WriteError::CannotWrite);
    // Neither the refused write nor the failed one may leave a partial or temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u8("12.hy3")});
}

TEST(Hy3File, MissingFilesAndFoldersAreMissing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(readHy3File(dir.filePath(u8("7.hy3"))).status, Hy3Status::Missing);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u8("8.hy3")));
    // A folder with the name of a fare file counts as missing, not as unreadable.
    EXPECT_EQ(readHy3File(dir.filePath(u8("8.hy3"))).status, Hy3Status::Missing);
    ASSERT_TRUE(writeFile(dir.filePath(u8("9.hy3")), {}));
    const Hy3Data empty = readHy3File(dir.filePath(u8("9.hy3")));
    // An empty file exists, so it reads as a route with 0 stops, unlike a missing one.
    EXPECT_EQ(empty.status, Hy3Status::Ok);
    EXPECT_EQ(empty.count, 0);
}

TEST(Hy3File, UnreadableFileIsReportedWithTheSystemsReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u8("5.hy3"));
    ASSERT_TRUE(writeFile(path, Bytes().i16(0).bytes()));
    QFile::setPermissions(path, QFileDevice::Permissions());
    // Some accounts can open a file whatever its permissions are. The test can then not create the
    // failure it needs, so it is skipped.
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    const Hy3Data d = readHy3File(path);
    EXPECT_EQ(d.status, Hy3Status::Unreadable);
    EXPECT_FALSE(d.systemError.isEmpty());
}
