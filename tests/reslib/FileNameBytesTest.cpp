// File names as bytes: which are UTF-8, how a message shows one that is not, which argument of
// a command line is the first that is not, and a folder's names read past Qt's decoding.
#include "reslib/FileNameBytes.h"
#include "support/RawNames.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One row of the table. The label becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct Bytes {
    const char* label;
    QByteArray bytes;
    bool utf8;
    // Itself UTF-8, and differs from the bytes for valid names too when they hold a control
    // character.
    const char* shown; // escapedName()
};

class NameBytes : public ::testing::TestWithParam<Bytes> {};

// The two results are checked apart because valid UTF-8 does not imply that a name is shown
// unchanged: the Control row is valid, yet its escape byte is shown as \x1b.
TEST_P(NameBytes, AreUtf8OrShownEscaped) {
    const Bytes& c = GetParam();
    EXPECT_EQ(reslib::isUtf8(c.bytes), c.utf8);
    EXPECT_EQ(reslib::escapedName(c.bytes), QString::fromUtf8(c.shown));
}

// Each offending byte gets its own lowercase escape while valid text around it stays readable: in
// CutAtTheEnd, E6 announces three bytes but only 9D follows, so the a is kept and both bytes are
// escaped. F4 90 80 80 would be U+110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Table, NameBytes,
    ::testing::Values(Bytes{"Ascii", "12.hy3", true, "12.hy3"},
                      Bytes{"Japanese", "東京.hy3", true, "東京.hy3"},
                      Bytes{"FourBytes", "\xF0\x9F\x9A\x8C.pb", true, "\xF0\x9F\x9A\x8C.pb"},
                      Bytes{"ShiftJis", "\x93\x8c\x8b\x9e.hy3", false, "\\x93\\x8c\\x8b\\x9e.hy3"},
                      Bytes{"ShiftJisAmidUtf8", "東京\x82\xa0.hy3", false, "東京\\x82\\xa0.hy3"},
                      Bytes{"CutAtTheEnd", "a\xE6\x9D", false, "a\\xe6\\x9d"},
                      Bytes{"Overlong", "\xC0\xAF", false, "\\xc0\\xaf"},
                      Bytes{"Surrogate", "\xED\xA0\x80", false, "\\xed\\xa0\\x80"},
                      Bytes{"BeyondUnicode", "\xF4\x90\x80\x80", false, "\\xf4\\x90\\x80\\x80"},
                      Bytes{"Latin1", "caf\xE9", false, "caf\\xe9"},
                      // Valid, but a terminal would act on it.
                      Bytes{"Control", "a\x1b[2J", true, "a\\x1b[2J"}),
    [](const ::testing::TestParamInfo<Bytes>& info) { return std::string(info.param.label); });

struct Line {
    const char* label;
    QList<QByteArray> args; // after the program's name
    // Position in argv, where the program's name is 0, so the first of args is 1; -1 when every
    // argument is UTF-8.
    int index;
    // The option the value belongs to, taken from the argument before it or from the text before
    // an equals sign. Empty for an operand, which includes what follows --out=dir, as that option
    // already has its value, and whatever follows a bare --.
    const char* option;
    QByteArray value;
};

class NotUtf8Line : public ::testing::TestWithParam<Line> {};

TEST_P(NotUtf8Line, FindsTheFirstArgumentThatIsNotUtf8) {
    const Line& c = GetParam();
    QList<QByteArray> all{"program"};
    all << c.args;
    // These pointers borrow the buffers of all, which must stay alive and unchanged until the call
    // returns. No null pointer ends the array, so the count alone bounds it.
    std::vector<const char*> argv;
    for (const QByteArray& a : all)
        argv.push_back(a.constData());
    const reslib::NotUtf8Argument found =
        reslib::firstNotUtf8Argument(int(argv.size()), argv.data());
    EXPECT_EQ(found.index, c.index);
    EXPECT_EQ(found.option, QByteArray(c.option));
    EXPECT_EQ(found.value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NotUtf8Line,
    ::testing::Values(
        Line{"AllUtf8", {"to-csv", "東京.hy3", "out.csv"}, -1, "", {}},
        Line{"AnOperand", {"to-csv", "\x93\x8c.hy3", "out.csv"}, 2, "", "\x93\x8c.hy3"},
        Line{"TheFirstOfTwo", {"check", "a\x93", "b\x94"}, 2, "", "a\x93"},
        Line{"AnOptionsValue", {"--settings", "\x93.in4"}, 2, "--settings", "\x93.in4"},
        Line{"AnOptionWithEquals", {"--record=\x93.mp4"}, 1, "--record", "\x93.mp4"},
        Line{"AfterAValueWithEquals", {"--out=dir", "\x93"}, 2, "", "\x93"},
        Line{"AfterTheEndOfOptions", {"check", "--", "--x", "\x93"}, 4, "", "\x93"}),
    [](const ::testing::TestParamInfo<Line>& info) { return std::string(info.param.label); });

// The list passed in names the options whose value is text; a value of any other option, or an
// operand, is worded as a file name with the hint to rename it.
TEST(NotUtf8ArgumentText, NamesAFileOrAValueOfATextOption) {
    reslib::NotUtf8Argument file;
    file.index = 2;
    file.value = "\x93\x8c\x8b\x9e.hy3";
    EXPECT_EQ(reslib::notUtf8ArgumentText(file, {"--stop"}),
              QStringLiteral("the file name \"\\x93\\x8c\\x8b\\x9e.hy3\" is not UTF-8; rename it "
                             "(for example with convmv -f shift_jis -t utf8)"));
    reslib::NotUtf8Argument text = file;
    text.option = "--stop";
    text.value = "\x93";
    EXPECT_EQ(reslib::notUtf8ArgumentText(text, {"--date", "--stop"}),
              QStringLiteral("the value \"\\x93\" of --stop is not UTF-8"));
    text.option = "--out";
    EXPECT_TRUE(reslib::notUtf8ArgumentText(text, {"--stop"}).startsWith("the file name"));
}

TEST(FolderNames, SplitsTheNamesByTheirBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Saved out of order, so that the sorted lists below prove the sorting.
    for (const QByteArray& name : {QByteArray("b.pb"), QByteArray("東京.pb"), QByteArray("a.pb"),
                                   rawnames::kTokyoSjis + ".pb", QByteArray("z\xE9")})
        ASSERT_TRUE(rawnames::save(dir.path(), name, "x"));
    const reslib::FolderNames found = reslib::folderNames(dir.path());
    EXPECT_TRUE(found.opened);
    EXPECT_EQ(found.names, (QStringList{"a.pb", "b.pb", "東京.pb"}));
    // In the order of their bytes: z (0x7a) before 0x93.
    EXPECT_EQ(found.notUtf8, (QStringList{QStringLiteral("z\\xe9"),
                                          QString::fromLatin1(rawnames::kTokyoEscaped) + ".pb"}));
    // A folder that cannot be opened is told apart from an empty one by this flag.
    EXPECT_FALSE(reslib::folderNames(dir.filePath("none")).opened);
}

} // namespace
