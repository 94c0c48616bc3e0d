// The settings file's companion: its text form, what the reader passes over, and its file.
#include "SettingsFixtures.h"

#include "settings/CompanionFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>

using namespace mdlIniIoEx;
using settingsfixtures::fileContents;
using settingsfixtures::saveFile;

namespace {

CompanionRecords everything() {
    CompanionRecords r;
    r.voiceVariant = QStringLiteral("ja+announcer");
    r.voiceRate = 450;
    r.voicePitch = 0;
    r.voiceVolume = 200;
    r.backlight = 1;
    r.company = QStringLiteral("西ヶ丘観光自動車");
    r.scale = 2;
    r.replayLead = 0;
    r.realtimeSource = QStringLiteral("https://feed.example/vp?key=a=b");
    r.english = 1;
    r.englishSeconds = 7;
    return r;
}

} // namespace

TEST(CompanionFile, IsTheSettingsFileWithIniAppended) {
    EXPECT_EQ(companionPathFor("/a/fareboard.in4"), "/a/fareboard.in4.ini");
    // Never the settings file itself, whatever it is called.
    EXPECT_EQ(companionPathFor("/a/board.ini"), "/a/board.ini.ini");
    EXPECT_EQ(companionPathFor(QString()), QString());
}

TEST(CompanionFile, TextFormAsDocumented) {
    EXPECT_EQ(encodeCompanion(everything()),
              QStringLiteral("# fareboard: what the settings file beside it has no field for.\n"
                             "[voice]\nvariant=ja+announcer\nrate=450\npitch=0\nvolume=200\n"
                             "[console]\nbacklight=ON1\ncompany=西ヶ丘観光自動車\n"
                             "[display]\nscale=2\n[replay]\nlead=0\n"
                             "[realtime]\nsource=https://feed.example/vp?key=a=b\n"
                             "[english]\nboard=alternate\nseconds=7\n")
                  .toUtf8());
    // Nothing to keep: no section at all.
    EXPECT_EQ(encodeCompanion({}),
              "# fareboard: what the settings file beside it has no field for.\n");
}

TEST(CompanionFile, EveryValueComesBack) {
    const CompanionRecords all = everything();
    EXPECT_EQ(decodeCompanion(encodeCompanion(all)), all);
    for (int backlight : {0, 1, 2}) {
        CompanionRecords r;
        r.backlight = backlight;
        EXPECT_EQ(decodeCompanion(encodeCompanion(r)), r) << backlight;
    }
    for (int english : {0, 1}) {
        CompanionRecords r;
        r.english = english;
        EXPECT_EQ(decodeCompanion(encodeCompanion(r)), r) << english;
    }
    // Only some values: the others stay missing.
    CompanionRecords some;
    some.voiceRate = 80;
    some.scale = 3;
    some.replayLead = 3600;
    EXPECT_EQ(decodeCompanion(encodeCompanion(some)), some);
    // A company name with what the text form escapes.
    CompanionRecords odd;
    odd.company = QStringLiteral("A\\B\nC\rD=E;F #G");
    EXPECT_EQ(decodeCompanion(encodeCompanion(odd)), odd);
}

// Blanks at either end of a company name are kept, though each line is trimmed as it is read
// (a name typed with a blank, or one a hand-edited file gave through an escape).
TEST(CompanionFile, BlanksAtTheEndsOfACompanyNameComeBack) {
    for (const QString& name : {QStringLiteral(" 南浜バス"), QStringLiteral("南浜バス "),
                                QStringLiteral("\t南浜\tバス\t"), QStringLiteral("南浜バス\u3000"),
                                QStringLiteral("\u3000 \n"), QStringLiteral("\\ "),
                                QStringLiteral("\x0B\f\u00A0a\u2028")}) {
        CompanionRecords r;
        r.company = name;
        const QByteArray text = encodeCompanion(r);
        EXPECT_EQ(decodeCompanion(text), r) << text.constData();
        // The whole line is still one line of the form key=value.
        EXPECT_EQ(text.count('\n'), 3) << text.constData();
    }
    // What the fuzzer found: an escaped tab first, then bytes that are not UTF-8.
    const char found[] = "[console]\ncompany=\\\t\0\x9d\\\\\n";
    const CompanionRecords read = decodeCompanion(QByteArrayView(found, sizeof found - 1));
    ASSERT_TRUE(read.company);
    EXPECT_EQ(decodeCompanion(encodeCompanion(read)), read);
}

// A feed named in Shift_JIS bytes would be opened under another name if decoded: it is kept
// as its bytes, apart from the name, and written back as it was found.
TEST(CompanionFile, AFeedNamedInBytesThatAreNotUtf8IsKeptAsItsBytes) {
    const QByteArray raw = "/data/\x93\x8c\x8b\x9e";
    const CompanionRecords r =
        decodeCompanion("[voice]\nrate=120\n[realtime]\nsource=" + raw + " \n");
    EXPECT_FALSE(r.realtimeSource);
    EXPECT_EQ(r.realtimeSourceNotUtf8, raw);
    EXPECT_EQ(r.voiceRate, 120);
    const QByteArray written = encodeCompanion(r);
    EXPECT_TRUE(written.contains("\n[realtime]\nsource=" + raw + "\n")) << written.constData();
    EXPECT_EQ(decodeCompanion(written), r);
    // A later line wins, as it does for every key.
    const CompanionRecords named =
        decodeCompanion("[realtime]\nsource=" + raw + "\nsource=/data/東京\n");
    EXPECT_EQ(named.realtimeSource, QStringLiteral("/data/東京"));
    EXPECT_FALSE(named.realtimeSourceNotUtf8);
    const CompanionRecords bytes =
        decodeCompanion("[realtime]\nsource=/data/東京\nsource=" + raw + "\n");
    EXPECT_FALSE(bytes.realtimeSource);
    EXPECT_EQ(bytes.realtimeSourceNotUtf8, raw);
}

struct BadLine {
    const char* label;
    const char* text;
};

class CompanionPassesOver : public ::testing::TestWithParam<BadLine> {};

// Each line is refused on its own; what follows it is still read.
TEST_P(CompanionPassesOver, AValueItCannotTake) {
    const QByteArray text = QByteArray(GetParam().text) + "\n[console]\nbacklight=ON2\n";
    CompanionRecords wanted;
    wanted.backlight = 2;
    EXPECT_EQ(decodeCompanion(text), wanted) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CompanionPassesOver,
    ::testing::Values(
        BadLine{"RateTooLow", "[voice]\nrate=79"}, BadLine{"RateTooHigh", "[voice]\nrate=451"},
        BadLine{"PitchNotANumber", "[voice]\npitch=high"},
        BadLine{"VolumeNegative", "[voice]\nvolume=-1"},
        BadLine{"VariantNotJapanese", "[voice]\nvariant=en"},
        BadLine{"VariantWithASpace", "[voice]\nvariant=ja+f 2"},
        BadLine{"VariantEmptyAfterPlus", "[voice]\nvariant=ja+"},
        BadLine{"VariantWithAPath", "[voice]\nvariant=ja+../../x"},
        BadLine{"BacklightUnknown", "[console]\nbacklight=ON3"},
        BadLine{"CompanyEmpty", "[console]\ncompany="}, BadLine{"ScaleZero", "[display]\nscale=0"},
        BadLine{"ScaleFour", "[display]\nscale=4"}, BadLine{"LeadNegative", "[replay]\nlead=-1"},
        BadLine{"EnglishUnknown", "[english]\nboard=both"},
        BadLine{"EnglishSecondsZero", "[english]\nseconds=0"},
        BadLine{"EnglishSecondsOver", "[english]\nseconds=31"},
        BadLine{"LeadOverAnHour", "[replay]\nlead=3601"},
        BadLine{"KeyInTheWrongSection", "[console]\nscale=2\nrate=100"},
        BadLine{"KeyOutsideAnySection", "rate=100"}, BadLine{"NoEquals", "[voice]\nrate 100"},
        BadLine{"NoKey", "[voice]\n=100"}, BadLine{"Comment", "[voice]\n# rate=100\n; pitch=10"},
        BadLine{"UnknownKey", "[voice]\nspeed=100"}, BadLine{"NotText", "\x01\x02\xff\xfe"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CompanionFile, BlanksAndLineEndsOfAnEditorAreTaken) {
    CompanionRecords wanted;
    wanted.voiceRate = 120;
    wanted.company = QStringLiteral("南浜バス");
    EXPECT_EQ(decodeCompanion(QStringLiteral("\r\n  [ voice ]  \r\n rate = 120 \r\n"
                                             "[console]\r\ncompany =  南浜バス\r\n")
                                  .toUtf8()),
              wanted);
    // A later good value replaces an earlier one; a later bad one does not.
    EXPECT_EQ(decodeCompanion("[voice]\nrate=100\nrate=120\nrate=9999\n").voiceRate, 120);
}

TEST(CompanionFile, WrittenAndReadAsTheSettingsFileIs) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/fareboard.in4.ini");
    EXPECT_EQ(readCompanionFile(path).failure.number, 53);
    ASSERT_TRUE(writeCompanionFile(path, everything()).ok());
    const CompanionFileData data = readCompanionFile(path);
    EXPECT_TRUE(data.failure.ok());
    EXPECT_EQ(data.records, everything());
    EXPECT_EQ(QDir(dir.filePath("sub")).entryList(QDir::Files), QStringList{"fareboard.in4.ini"});

    // Not an ordinary file: neither read nor replaced.
    const QString fifo = dir.filePath("fifo.in4.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    EXPECT_EQ(readCompanionFile(fifo).failure.number, 75);
    EXPECT_EQ(writeCompanionFile(fifo, everything()).number, 75);
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Mutated and cut texts: whatever the reader takes is in range and comes back the same when
// written again (the sanitizer build checks the reading itself).
TEST(CompanionFile, MutatedTextsGiveValuesInRangeThatComeBack) {
    const QByteArray seed = encodeCompanion(everything());
    std::mt19937 rng(4711);
    const char alphabet[] = "[]=\\\n\r #;abcdefnr0123456789+-ONF\x81\xE3\xFF";
    for (int trial = 0; trial < 20000; ++trial) {
        QByteArray text = seed;
        const int edits = 1 + int(rng() % 8);
        for (int e = 0; e < edits && !text.isEmpty(); ++e) {
            const qsizetype at = qsizetype(rng() % quint32(text.size()));
            const char c = alphabet[rng() % (sizeof alphabet - 1)];
            switch (rng() % 3) {
            case 0:
                text[at] = c;
                break;
            case 1:
                text.insert(at, c);
                break;
            default:
                text.remove(at, 1 + qsizetype(rng() % 4));
            }
        }
        if (rng() % 4 == 0)
            text.truncate(qsizetype(rng() % quint32(text.size() + 1)));
        const CompanionRecords r = decodeCompanion(text);
        auto within = [](const std::optional<int>& v, int low, int high) {
            return !v || (*v >= low && *v <= high);
        };
        ASSERT_TRUE(within(r.voiceRate, 80, 450)) << text.constData();
        ASSERT_TRUE(within(r.voicePitch, 0, 100));
        ASSERT_TRUE(within(r.voiceVolume, 0, 200));
        ASSERT_TRUE(within(r.backlight, 0, 2));
        ASSERT_TRUE(within(r.scale, 1, 3));
        ASSERT_TRUE(within(r.replayLead, 0, 3600));
        ASSERT_TRUE(!r.voiceVariant || r.voiceVariant->startsWith(QLatin1String("ja")));
        ASSERT_EQ(decodeCompanion(encodeCompanion(r)), r) << text.constData();
    }
}
