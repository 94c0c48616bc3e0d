// The announcement file: what parseTape makes of each kind of line, and that encodeTape
// writes what it reads back.
#include "faredata/TapeFile.h"

#include "reslib/Cp932.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>

#include <sys/stat.h>

using namespace DataIo;

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Takes int so that the tables can use plain numbers. The casts do not check the range, so the
// values must fit in 16 bits.
TapeRecord tape(const char* text, int step, int sound) {
    return {u8(text), qint16(step), qint16(sound)};
}

// Code page 932 bytes of the texts used below, written out so the fixtures do not depend on
// the converter they test against.
const QByteArray kTsugiwa = "\x8E\x9F\x82\xCD";  // 次は
const QByteArray kTouten = "\x81\x41";           // 、
const QByteArray kHonmachi = "\x96\x7B\x92\xAC"; // 本町
const QByteArray kHyouji = "\x95\x5C\x8E\xA6";   // 表示: a trail byte 0x5C, the backslash
// Undecodable bytes are also read as this character, so a fixture with the real one shows that
// badTextLines is not worked out from the decoded text.
const QByteArray kNakaguro = "\x81\x45";         // ・ written as itself

} // namespace

TEST(TapeFile, ParseTable) {
    struct Case {
        const char* what;
        QByteArray bytes;
        TapeStatus status;
        // Counted from 1; 0 when no line is to blame, as for Ok and for an empty file.
        qsizetype line = 0;
        // 1 is the text, 2 StepFlag and 3 SoundFlag; 0 when the line as a whole is wrong.
        qsizetype field = 0;
        // How many values the line had, given only for WrongValueCount. An unquoted text with one
        // comma makes 4.
        qsizetype values = 0;
        QList<TapeRecord> records = {}; // all of them, or those before the failing line
        // Says why a flag was refused; stays None unless the status is BadNumber.
        Int16Error number = Int16Error::None;
        // Line numbers from 1, in file order.
        QList<qsizetype> badText = {};
    } cases[] = {
        {"CR LF lines",
         "\"a\",1,0\r\n\"b\",0,2\r\n",
         TapeStatus::Ok,
         0,
         0,
         0,
         {tape("a", 1, 0), tape("b", 0, 2)}},
        {"bare LF lines",
         "a,1,0\nb,0,2\n",
         TapeStatus::Ok,
         0,
         0,
         0,
         {tape("a", 1, 0), tape("b", 0, 2)}},
        {"no final line end",
         "a,1,0\r\nb,0,2",
         TapeStatus::Ok,
         0,
         0,
         0,
         {tape("a", 1, 0), tape("b", 0, 2)}},
        {"quoted commas in code page 932",
         "\"" + kTsugiwa + kTouten + kHonmachi + "," + kHonmachi + "\",1,0\r\n",
         TapeStatus::Ok,
         0,
         0,
         0,
         {tape("次は、本町,本町", 1, 0)}},
        {"a quote written twice",
         "\"say \"\"hi\"\"\",0,0\r\n",
         TapeStatus::Ok,
         0,
         0,
         0,
         {tape("say \"hi\"", 0, 0)}},
        {"unquoted text kept with its spaces",
         " a b ,1,0\r\n" + kHyouji + ",0,0\r\n",
         TapeStatus::Ok,
         0,
         0,
         0,
         {tape(" a b ", 1, 0), tape("表示", 0, 0)}},
        {"flags at the ends of the range, spaced and quoted",
         "x, -32768 ,\"32767\"\r\n",
         TapeStatus::Ok,
         0,
         0,
         0,
         {tape("x", -32768, 32767)}},
        {"empty texts",
         ",0,0\r\n\"\",1,1\r\n",
         TapeStatus::Ok,
         0,
         0,
         0,
         {tape("", 0, 0), tape("", 1, 1)}},
        {"a CR inside a text", "\"a\rb\",0,0\r\n", TapeStatus::Ok, 0, 0, 0, {tape("a\rb", 0, 0)}},
        {"not valid code page 932",
         "\"\x82\",1,0\r\n\"" + kNakaguro + "\",0,0\r\nab\x88,0,0\r\n",
         TapeStatus::Ok,
         0,
         0,
         0,
         {tape("・", 1, 0), tape("・", 0, 0), tape("ab・", 0, 0)},
         Int16Error::None,
         {1, 3}},
        {"empty file", "", TapeStatus::NoLines},
        {"a lone line end", "\r\n", TapeStatus::WrongValueCount, 1, 0, 1},
        {"a blank line between",
         "a,1,0\r\n\r\nb,0,0\r\n",
         TapeStatus::WrongValueCount,
         2,
         0,
         1,
         {tape("a", 1, 0)}},
        {"two values", "a,1,0\r\nb,1\r\n", TapeStatus::WrongValueCount, 2, 0, 2, {tape("a", 1, 0)}},
        {"four values", "a,1,0,0\r\n", TapeStatus::WrongValueCount, 1, 0, 4},
        {"an unquoted text with a comma", kTsugiwa + "," + kHonmachi + ",1,0\r\n",
         TapeStatus::WrongValueCount, 1, 0, 4},
        {"StepFlag above the range",
         "a,32768,0\r\n",
         TapeStatus::BadNumber,
         1,
         2,
         0,
         {},
         Int16Error::OutOfRange},
        {"SoundFlag below the range",
         "a,0,-32769\r\n",
         TapeStatus::BadNumber,
         1,
         3,
         0,
         {},
         Int16Error::OutOfRange},
        {"a flag that is not a number",
         "a,1,0\nb,x,0\n",
         TapeStatus::BadNumber,
         2,
         2,
         0,
         {tape("a", 1, 0)},
         Int16Error::NotANumber},
        {"a decimal point",
         "a,1,1.0\r\n",
         TapeStatus::BadNumber,
         1,
         3,
         0,
         {},
         Int16Error::NotANumber},
        {"an empty flag", "a,1,\r\n", TapeStatus::BadNumber, 1, 3, 0, {}, Int16Error::Empty},
        {"a full-width digit",
         "a,\x82\x50,0\r\n",
         TapeStatus::BadNumber,
         1,
         2,
         0,
         {},
         Int16Error::NotANumber},
        {"unterminated quote",
         "a,1,0\r\n\"b,1,0\r\nc,0,0\r\n",
         TapeStatus::UnclosedQuote,
         2,
         1,
         0,
         {tape("a", 1, 0)}},
        {"unterminated quote in a flag", "a,1,\"0\r\n", TapeStatus::UnclosedQuote, 1, 3},
        {"text after the closing quote", "\"a\"b,1,0\r\n", TapeStatus::TextAfterQuote, 1, 1},
        {"a quote inside an unquoted text", "a\"b,1,0\r\n", TapeStatus::StrayQuote, 1, 1},
    };
    // Every result field is compared in every row, so a field that should have kept its default is
    // noticed too.
    for (const Case& c : cases) {
        const TapeData d = parseTape(c.bytes);
        EXPECT_EQ(d.status, c.status) << c.what;
        EXPECT_EQ(d.line, c.line) << c.what;
        EXPECT_EQ(d.field, c.field) << c.what;
        EXPECT_EQ(d.values, c.values) << c.what;
        EXPECT_EQ(d.records, c.records) << c.what;
        EXPECT_EQ(d.numberError, c.number) << c.what;
        EXPECT_EQ(d.badTextLines, c.badText) << c.what;
    }
}

TEST(TapeFile, EncodesByteExactlyAndReadsBack) {
    const QList<TapeRecord> records = {tape("次は、本町", 1, 0), tape("a,b", -32768, 32767),
                                       tape("say \"hi\"", 0, 2), tape("", 0, 0)};
    QByteArray bytes;
    ASSERT_TRUE(encodeTape(records, bytes).ok());
    // Pins the written form: each text in quotes even when empty, inner quotes doubled, flags
    // bare, and CR LF after the last line as well.
    EXPECT_EQ(bytes, "\"" + kTsugiwa + kTouten + kHonmachi +
                         "\",1,0\r\n"
                         "\"a,b\",-32768,32767\r\n"
                         "\"say \"\"hi\"\"\",0,2\r\n"
                         "\"\",0,0\r\n");
    const TapeData back = parseTape(bytes);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.records, records);
}

// The texts are those most likely to be damaged: quotes and commas that look like separators,
// outer spaces, a lone CR, a leading # that must not start a comment, and characters whose trail
// byte is 0x5C.
TEST(TapeFile, EveryWritableTextReadsBack) {
    QList<TapeRecord> records;
    const char* texts[] = {
        " 空白で始まり終わる ", "\"",    "\"\"",   ",",     "\",\"", "a\rb", "#1のりば",
        "丘陵ニュータウンⅡ",    "ｶﾞｲﾄﾞ", "表示ソ", "～－∥", "\t"};
    // The flags differ from record to record and, after the first, from each other, so records out
    // of order or swapped flags would show: the fourth text gets 3 and -3.
    for (int k = 0; k < int(std::size(texts)); ++k)
        records.append(tape(texts[k], k, -k));
    QByteArray bytes;
    ASSERT_TRUE(encodeTape(records, bytes).ok());
    const TapeData back = parseTape(bytes);
    ASSERT_TRUE(back.ok()) << int(back.status) << " at line " << back.line;
    // A text with a CR in it must still count as one line.
    EXPECT_EQ(back.lines, records.size());
    EXPECT_EQ(back.records, records);
    EXPECT_TRUE(back.badTextLines.isEmpty());
    QByteArray again;
    ASSERT_TRUE(encodeTape(back.records, again).ok());
    EXPECT_EQ(again, bytes);

    // A file written by hand with LF, no quotes and no final line end reads to the records
    // whose encoding then reads back the same.
    const TapeData hand = parseTape(kHyouji + ", 3,4\n" + "\"x,y\",5,6");
    ASSERT_TRUE(hand.ok());
    // The array still holds the bytes of the first half; the comparison at the end shows that
    // encodeTape replaces them and does not append.
    ASSERT_TRUE(encodeTape(hand.records, again).ok());
    EXPECT_EQ(parseTape(again).records, hand.records);
    EXPECT_EQ(again, "\"" + kHyouji + "\",3,4\r\n\"x,y\",5,6\r\n");
}

TEST(TapeFile, FoldedCharactersComeBackAsTheCodePageWritesThem) {
    QByteArray bytes;
    // Both characters share one code in the code page, so this text cannot stand in the exact
    // read-back test above.
    ASSERT_TRUE(encodeTape({tape("〜", 0, 0)}, bytes).ok());     // U+301C
    EXPECT_EQ(parseTape(bytes).records.value(0).Text, u8("～")); // U+FF5E
}

// A line feed is refused because the reader splits lines at every LF, even inside quotes. A CR
// alone is allowed and reads back.
TEST(TapeFile, TextsThatCannotBeWrittenAreRefused) {
    struct Case {
        const char* what;
        QList<TapeRecord> records;
        TapeWriteError error;
        // Counted from 1, with 0 when there is no record to blame.
        qsizetype record;
    } cases[] = {
        {"no announcements", {}, TapeWriteError::NoRecords, 0},
        {"a line feed", {tape("a", 0, 0), tape("a\nb", 0, 0)}, TapeWriteError::LineFeedInText, 2},
        {"a CR LF", {tape("a\r\n", 0, 0)}, TapeWriteError::LineFeedInText, 1},
        {"no code page 932 form",
         {tape("a", 0, 0), tape("b", 0, 0), tape("バス\xF0\x9F\x9A\x8C", 0, 0)},
         TapeWriteError::TextNotEncodable,
         3},
    };
    for (const Case& c : cases) {
        // The marker shows that a refusal leaves the output alone, even when good records came
        // before the bad one, as in the last row.
        QByteArray out = "before";
        const TapeWriteResult r = encodeTape(c.records, out);
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(r.record, c.record) << c.what;
        EXPECT_EQ(out, "before") << c.what;
    }
}

// From a path only an ordinary file of a sane size is read: a FIFO would block the open until
// a writer came, a link to /dev/zero would read until memory ran out.
TEST(TapeFile, FromAPathOnlyAnOrdinaryFileOfASaneSizeIsRead) {
    // Removes the folder and all that is in it when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Twelve bytes: six for the quoted text, four for the commas and flags, two for the line end.
    const QByteArray line = "\"" + kHonmachi + "\",1,0\r\n";
    // An ASSERT in here leaves only the lambda; the test itself goes on with the failure recorded.
    // Closing the file as f goes out of scope flushes it before it is read.
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    write("good.csv", line + line);
    QByteArray largest;
    // Stops at the last whole line that fits, so one more line is sure to pass the limit. If the
    // limit were 30, this would be 24 bytes and over.csv 36.
    while (largest.size() + line.size() <= kMaxTapeBytes)
        largest += line;
    write("largest.csv", largest);
    write("over.csv", largest + line);
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.csv")).constData(), 0600), 0);
    // A device gives no useful size, so a size limit checked before reading would not stop this
    // one.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.csv")));
    // Links as such are not refused; what counts is the file they lead to.
    ASSERT_TRUE(QFile::link(dir.filePath("good.csv"), dir.filePath("link.csv")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.csv"));

    struct Case {
        const char* name;
        TapeStatus status;
        qsizetype records;
    } cases[] = {
        {"good.csv", TapeStatus::Ok, 2},
        {"link.csv", TapeStatus::Ok, 2},
        {"largest.csv", TapeStatus::Ok, largest.size() / line.size()},
        {"over.csv", TapeStatus::TooLarge, 0},
        {"fifo.csv", TapeStatus::NotOrdinary, 0},
        {"zero.csv", TapeStatus::NotOrdinary, 0},
        {"folder.csv", TapeStatus::NotOrdinary, 0},
        {"none.csv", TapeStatus::Missing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TapeData d = readTapeFile(dir.filePath(QString::fromLatin1(c.name)));
        EXPECT_EQ(d.status, c.status);
        EXPECT_EQ(d.records.size(), c.records);
        if (c.status == TapeStatus::Ok) {
            // The extra parentheses keep the commas inside the braces from splitting the macro's
            // arguments.
            EXPECT_EQ(d.records.value(0), (TapeRecord{u8("本町"), 1, 0}));
        }
    }
    // The size is reported although nothing was read, and it is the real size, not the limit.
    EXPECT_EQ(readTapeFile(dir.filePath("over.csv")).fileBytes, largest.size() + line.size());
}
