#include "reslib/Cp932.h"
#include "reslib/ApiLib.h"

#include <gtest/gtest.h>

using reslib::fromCp932;
using reslib::toCp932;

TEST(Cp932, ByteLengthCountsFullWidthAsTwo) {
    struct Case {
        const char* text;
        int bytes;
    } cases[] = {
        {"", 0},    {"abc", 3},         {"系統選別中", 10}, {"ｱｲｳ", 3},
        {"Ａ1", 3}, {"次は　駅前", 10}, {"～－", 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LenB_ASCII(QString::fromUtf8(c.text)), c.bytes) << c.text;
}

TEST(Cp932, RoundTripKeepsWindowsSpecificCharacters) {
    // Tilde, minus and NEC row 13 must survive: these differ between Shift_JIS variants.
    const QString text = QString::fromUtf8("～－∥￢①Ⅰ㈱髙﨑");
    const QByteArray bytes = toCp932(text);
    EXPECT_EQ(bytes.left(2), QByteArray("\x81\x60", 2));
    EXPECT_EQ(bytes.mid(2, 2), QByteArray("\x81\x7C", 2));
    EXPECT_EQ(fromCp932(bytes), text);
}

TEST(Cp932, MidTakesBytesAndStopsAtTheEnd) {
    const QString name = QString::fromUtf8("ab駅c"); // 61 62 89 77 63: five bytes
    EXPECT_EQ(MidB_ASCII(name, 1, 2), QByteArray("ab"));
    EXPECT_EQ(fromCp932(MidB_ASCII(name, 3, 2)), QString::fromUtf8("駅"));
    EXPECT_EQ(MidB_ASCII(name, 5, 2), QByteArray("c")); // odd length: one byte left
    EXPECT_TRUE(MidB_ASCII(name, 6, 2).isEmpty());
    EXPECT_TRUE(MidB_ASCII(name, 99, 2).isEmpty());
    EXPECT_EQ(MidB_ASCII(name, 0, 1), QByteArray("a"));
}

TEST(Cp932, UnmappableCharacterBecomesQuestionMark) {
    EXPECT_EQ(toCp932(QString::fromUtf8("a😀b€")), QByteArray("a?b?"));
}

TEST(Cp932, BrokenBytesDecodeToSubstituteWithoutStopping) {
    const QString dot = QString(QChar(0x30FB));
    struct Case {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {QByteArray("a\x82", 2), "a" + dot},             // lead byte cut off at the end
        {QByteArray("\x82\x20z", 3), dot + " z"},        // lead byte with a bad trail
        {QByteArray("\x85\x40x", 3), dot + "x"},         // unassigned double-byte code
        {QByteArray("\xA0x", 2), dot + "x"},             // byte that is never valid
        {QByteArray("\xB1", 1), QString::fromUtf8("ｱ")}, // half-width katakana is valid
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromCp932(c.bytes), c.text) << c.bytes.toHex().constData();
}

TEST(ApiLib, OsInfoNamesThisSystem) {
    const QString name = GetOsInfo();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_NE(name, QStringLiteral("Windows Vista"));
}
