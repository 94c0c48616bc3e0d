// The shared line, value and number reading of the text formats.
#include "faredata/TextLines.h"

#include <gtest/gtest.h>

using namespace DataIo;

namespace {

// Turns the views into arrays that can be compared with the table. The views point into the bytes
// that were split, so those must still exist when this runs.
QList<QByteArray> copies(const QList<QByteArrayView>& views) {
    QList<QByteArray> out;
    for (QByteArrayView v : views)
        out.append(v.toByteArray());
    return out;
}

} // namespace

// An LF ends a line and takes one CR before it along. Empty input has no lines at all, while a
// single LF makes one empty line.
TEST(TextLines, LineEndsTable) {
    struct Case {
        QByteArray bytes;
        QList<QByteArray> lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}}, // last line without a line end
        {"a\nb\n", {"a", "b"}}, // nothing after the final LF
        {"a\n\nb\r\n\r\n", {"a", "", "b", ""}},
        {"a\rb\n", {"a\rb"}}, // a CR inside a line stays
        {"a\r\r\n", {"a\r"}}, // only one CR belongs to the line end
        {"a\r", {"a"}},       // a CR at the very end is the line end too
        {"\r", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(copies(splitLines(c.bytes)), c.lines) << c.bytes.toStdString();
}

TEST(TextLines, ByteOrderMarkIsSkippedOnlyAtTheStart) {
    // The literal is in two parts because a is a hex digit and would otherwise be read as part of
    // the last escape.
    EXPECT_EQ(withoutUtf8Bom("\xEF\xBB\xBF"
                             "a"),
              QByteArrayView("a"));
    EXPECT_EQ(withoutUtf8Bom("a\xEF\xBB\xBF"), QByteArrayView("a\xEF\xBB\xBF"));
    // Two of the three bytes are not a mark and must stay.
    EXPECT_EQ(withoutUtf8Bom("\xEF\xBB"), QByteArrayView("\xEF\xBB"));
}

// A quote opens a quoted value only as the first character of the value, so a space before it
// makes it a stray quote, and nothing but a comma or the end may follow the closing one.
TEST(TextLines, ValuesTable) {
    struct Case {
        QByteArray line;
        // On an error, the values completed before the bad one: x,y,a"b leaves x and y, with
        // badField 3.
        QList<QByteArray> fields;
        CsvSplitError error;
        // Counted from 1; 0 when there is no error.
        qsizetype badField;
    } cases[] = {
        {"", {""}, CsvSplitError::None, 0},
        {",", {"", ""}, CsvSplitError::None, 0},
        {" a , b ", {" a ", " b "}, CsvSplitError::None, 0},
        {"\"a,b\",1", {"a,b", "1"}, CsvSplitError::None, 0},
        {"\"say \"\"hi\"\"\",2", {"say \"hi\"", "2"}, CsvSplitError::None, 0},
        {"\"\",\"\"\"\"", {"", "\""}, CsvSplitError::None, 0},
        {"x,\"", {"x"}, CsvSplitError::UnclosedQuote, 2},
        {"\"a\"\",1", {}, CsvSplitError::UnclosedQuote, 1}, // the doubled quote is not a close
        {"\"a\" ,1", {}, CsvSplitError::TextAfterQuote, 1},
        {"x,y,a\"b", {"x", "y"}, CsvSplitError::StrayQuote, 3},
        {" \"a\",1", {}, CsvSplitError::StrayQuote, 1},
    };
    for (const Case& c : cases) {
        const CsvSplit split = splitCsvLine(c.line);
        EXPECT_EQ(split.error, c.error) << c.line.toStdString();
        EXPECT_EQ(split.badField, c.badField) << c.line.toStdString();
        EXPECT_EQ(split.fields, c.fields) << c.line.toStdString();
    }
}

TEST(TextLines, QuotedTextIsReadBackExactly) {
    for (const char* text : {"", "a,b", "\"", "\"\"x\"", " spaced ", "#1"}) {
        const QString t = QString::fromUtf8(text);
        // The added value shows that the closing quote was found in the right place; a wrong one
        // would shift or swallow the 0.
        const CsvSplit split = splitCsvLine(enclosedInQuotes(t).toUtf8() + ",0");
        ASSERT_TRUE(split.ok()) << text;
        EXPECT_EQ(split.fields, (QList<QByteArray>{QByteArray(text), "0"})) << text;
    }
}

// Spaces, tabs and CR around the number are ignored, but not inside it. Digits too many for any
// integer type still count as OutOfRange, not as NotANumber.
TEST(TextLines, Int16Table) {
    struct Case {
        const char* text;
        Int16Error error;
        qint16 value; // for None
    } cases[] = {
        {"0", Int16Error::None, 0},
        {" 170 ", Int16Error::None, 170},
        {"+5", Int16Error::None, 5},
        {"-0", Int16Error::None, 0},
        {"007", Int16Error::None, 7},
        {"32767", Int16Error::None, 32767},
        {"-32768", Int16Error::None, -32768},
        {"\t-1\r", Int16Error::None, -1},
        {"", Int16Error::Empty, 0},
        {"   ", Int16Error::Empty, 0},
        {"-", Int16Error::NotANumber, 0},
        {"1 2", Int16Error::NotANumber, 0},
        {"1.5", Int16Error::NotANumber, 0},
        {"0x10", Int16Error::NotANumber, 0},
        {"--1", Int16Error::NotANumber, 0},
        {"１", Int16Error::NotANumber, 0}, // a full-width digit
        {"32768", Int16Error::OutOfRange, 0},
        {"-32769", Int16Error::OutOfRange, 0},
        {"99999999999999999999999", Int16Error::OutOfRange, 0},
    };
    for (const Case& c : cases) {
        // No row expects 1234, so the check below can tell that a refused text leaves the variable
        // untouched and does not set it to 0.
        qint16 value = 1234;
        EXPECT_EQ(parseInt16(QString::fromUtf8(c.text), value), c.error) << c.text;
        EXPECT_EQ(value, c.error == Int16Error::None ? c.value : 1234) << c.text;
    }
}
