// The route's English file on the fare panel alone: read at Reset, refused with its message,
// the English names handed to the board beside the Japanese ones while the options show them,
// and the English sentences that follow the announcement lines.
#include "RideFixture.h"

#include "faredata/EnglishFile.h"
#include "faredata/TapeFile.h"

#include <QDir>
#include <QFile>

using namespace DataIo;

namespace {

// Tests put a fare file, an English file and sometimes an announcement file into a temporary
// folder, then reset route 10 and follow the English text to the board and to speech. Files have
// to be written before the reset, which reads them. Names go with stops by position, and an empty
// name means the stop has none. Spoken English travels in the same string as the Japanese line,
// after "|en:". Options changed later reach the stop already on the board through
// englishChanged().
class English : public RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        setSpeechThere(true);
        // QFile creates no folders, so writeTape() could not open its file without this one.
        QDir(dir.path()).mkpath(QStringLiteral("tape"));
    }
    QString englishPath(const QString& stem) const {
        return dir.filePath(stem + QStringLiteral("en.csv"));
    }
    // Goes through the program's own encoder, so tests with good data do not spell out the file
    // format. Broken files are given as raw bytes to writeEnglishBytes().
    void writeEnglish(const QString& stem, const RouteEnglish& english) {
        QByteArray bytes;
        ASSERT_TRUE(encodeEnglish(english, bytes).ok());
        writeEnglishBytes(stem, bytes);
    }
    void writeEnglishBytes(const QString& stem, const QByteArray& bytes) {
        QFile f(englishPath(stem));
        // The file is closed, and its data flushed, when `f` goes out of scope, so a reset right
        // after this call reads it whole.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void writeTape(const QString& stem, const QList<TapeRecord>& lines) {
        QByteArray bytes;
        ASSERT_TRUE(encodeTape(lines, bytes).ok());
        QFile f(dir.filePath(QStringLiteral("tape/") + stem + QStringLiteral("tp.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Keeps only the speech calls that speak, in order, and cuts off the six characters of
    // "speak:". Other recorded calls are dropped, so tests can compare whole lists of sentences.
    std::vector<QString> said() const {
        std::vector<QString> out;
        for (const QString& c : speech.calls)
            if (c.startsWith(QStringLiteral("speak:")))
                out.push_back(c.mid(6));
        return out;
    }
};

// Four stops, the second without an English name.
const RouteEnglish kFour{{QStringLiteral("Chuo-eki-mae"), QString(), QStringLiteral("Hommachi"),
                          QStringLiteral("Shiyakusho-mae")},
                         {}};

TEST_F(English, TheBoardGetsEachStopsEnglishNameWhileTheyAreShown) {
    writeRoute(QStringLiteral("10"), sampleStops(4));
    writeEnglish(QStringLiteral("10"), kFour);
    model.setEnglishShown(true);
    // Given in seconds; the board receives milliseconds, 6000 here.
    ASSERT_TRUE(model.setEnglishSeconds(6));
    const PressResult r = reset(QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_FALSE(r.englishRefusal);
    EXPECT_EQ(board.name, QStringLiteral("停留所1"));
    EXPECT_EQ(board.english, QStringLiteral("Chuo-eki-mae"));
    EXPECT_EQ(board.englishMs, 6000);
    forward();
    EXPECT_EQ(board.name, QStringLiteral("停留所2"));
    EXPECT_EQ(board.english, QString()) << "a stop without an English name stays Japanese";
    forward();
    EXPECT_EQ(board.english, QStringLiteral("Hommachi"));
    // Turned off: the stop on the board is named again, in Japanese only.
    model.setEnglishShown(false);
    // Shows the current stop again under the new setting, without a step or a reset.
    panel.englishChanged(console.given);
    EXPECT_EQ(board.name, QStringLiteral("停留所3"));
    EXPECT_EQ(board.english, QString());
    forward();
    EXPECT_EQ(board.english, QString());
    // Stop 4 was reached while English was off, and its name appears now without a new reset: the
    // names read at the reset are kept while they are not shown.
    model.setEnglishShown(true);
    panel.englishChanged(console.given);
    EXPECT_EQ(board.english, QStringLiteral("Shiyakusho-mae"));
}

TEST_F(English, EnglishForTheRunShowsThemAndIsNotKept) {
    writeRoute(QStringLiteral("10"), sampleStops(4));
    writeEnglish(QStringLiteral("10"), kFour);
    reset(QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_EQ(board.english, QString()) << "Japanese only unless chosen";
    // The choice for the run shows the names as the saved option would, but leaves the saved value
    // unset, which the nullopt below checks.
    model.setEnglishForRun(true);
    reset(QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_EQ(board.english, QStringLiteral("Chuo-eki-mae"));
    EXPECT_EQ(model.companion().english, std::nullopt) << "--english is not saved";
}

// A missing file is an ordinary case and gives no refusal, even with English turned on; only a
// file that is there and cannot be used is reported.
TEST_F(English, ARouteWithoutTheFileStaysJapaneseWithoutAMessage) {
    writeRoute(QStringLiteral("10"), sampleStops(4));
    model.setEnglishShown(true);
    const PressResult r = reset(QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_FALSE(r.englishRefusal);
    EXPECT_EQ(board.english, QString());
}

struct BadEnglish {
    const char* label;
    QByteArray bytes; // the file; empty: a folder in its place
    const char* says; // part of the message after the file's name
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadEnglish. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BadEnglish& c, std::ostream* os) {
    *os << c.label;
}

class EnglishRefused : public English, public ::testing::WithParamInterface<BadEnglish> {};

TEST_P(EnglishRefused, IsNamedAtResetAndTheRouteRunsJapanese) {
    const BadEnglish& c = GetParam();
    writeRoute(QStringLiteral("10"), sampleStops(4));
    // A folder of that name exists but cannot be read as a file, which sets this case apart from a
    // missing file.
    if (c.bytes.isEmpty())
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("10en.csv")));
    else
        writeEnglishBytes(QStringLiteral("10"), c.bytes);
    // Turned on so that the empty English name below comes from the refusal and not from the
    // option.
    model.setEnglishShown(true);
    const PressResult r = reset(QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_TRUE(r.steppingAllowed) << "the route is set without its English names";
    // ASSERT_ rather than EXPECT_, since the lines below dereference the refusal.
    ASSERT_TRUE(r.englishRefusal);
    EXPECT_EQ(r.englishRefusal->title, QStringLiteral("ルミナRir4"));
    EXPECT_EQ(r.englishRefusal->file, englishPath(QStringLiteral("10")));
    EXPECT_TRUE(r.englishRefusal->text.contains(englishPath(QStringLiteral("10"))))
        << r.englishRefusal->text.toStdString();
    EXPECT_TRUE(r.englishRefusal->text.contains(QString::fromUtf8(c.says)))
        << r.englishRefusal->text.toStdString();
    EXPECT_EQ(board.name, QStringLiteral("停留所1"));
    EXPECT_EQ(board.english, QString());
    // Nothing is kept from a refused file, not even the names on good lines before the bad one.
    EXPECT_TRUE(panel.english().names.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, EnglishRefused,
    ::testing::Values(BadEnglish{"Folder", {}, "フォルダ"},
                      BadEnglish{"ThreeNamesForFourStops", "Stop,A\r\nStop,B\r\nStop,C\r\n", "3個"},
                      BadEnglish{"FiveNamesForFourStops",
                                 "Stop,A\r\nStop,B\r\nStop,C\r\nStop,D\r\nStop,E\r\n", "5個"},
                      BadEnglish{"NotUtf8", "Stop,A\r\nStop,\xff\xfe\r\nStop,C\r\nStop,D\r\n",
                                 "line 2"},
                      BadEnglish{"WrongKind", "Stop,A\r\nName,B\r\n", "line 2"}),
    [](const auto& info) { return std::string(info.param.label); });

// A greeting, a line to stop 2 (which has no English name), a caution with an English line of
// the file, a line to stop 3 and a line to stop 4 whose English line replaces the made one.
const QList<TapeRecord> kLines = {
    {QStringLiteral("ご乗車ありがとうございます。"), 0, 0},
    {QStringLiteral("次は、停留所2です。"), 1, 0},
    {QStringLiteral("お立ちの方は、つり革におつかまりください。"), 0, 0},
    {QStringLiteral("次は、本町です。"), 1, 0},
    {QStringLiteral("次は、市役所前です。"), 1, 0},
};

TEST_F(English, EachLineToAStopWithAnEnglishNameIsSaidAgainInEnglish) {
    writeRoute(QStringLiteral("10"), sampleStops(4));
    writeTape(QStringLiteral("10"), kLines);
    RouteEnglish english = kFour;
    english.lines = {{3, QStringLiteral("Please hold on to a strap.")},
                     {5, QStringLiteral("Next, Shiyakusho-mae, for the City Hall.")}};
    writeEnglish(QStringLiteral("10"), english);
    model.setEnglishShown(true);
    reset(QStringLiteral("10"), QStringLiteral("1"));
    // Drops whatever the reset had recorded, so that only the five presses are compared.
    speech.calls.clear();
    for (int i = 0; i < 5; ++i)
        tapeNext();
    const std::vector<QString> expected = {
        QStringLiteral("ご乗車ありがとうございます。"),
        QStringLiteral("次は、停留所2です。"),
        QStringLiteral("お立ちの方は、つり革におつかまりください。|en:Please hold on to a strap."),
        QStringLiteral("次は、本町です。|en:The next stop is Hommachi."),
        QStringLiteral("次は、市役所前です。|en:Next, Shiyakusho-mae, for the City Hall."),
    };
    EXPECT_EQ(said(), expected);
    // The last line spoken names stop 4, while CurrentStop reads 3.
    EXPECT_EQ(CurrentStop, 3);
    // 戻し speaks the line it reaches with its English too.
    speech.calls.clear();
    tapeBack();
    EXPECT_EQ(said(), std::vector<QString>{
                          QStringLiteral("次は、本町です。|en:The next stop is Hommachi.")});
}

// The file holds both names and a line of its own, so English would be there to say; the option is
// simply never turned on.
TEST_F(English, JapaneseOnlySaysNoEnglish) {
    writeRoute(QStringLiteral("10"), sampleStops(4));
    writeTape(QStringLiteral("10"), kLines);
    RouteEnglish english = kFour;
    english.lines = {{3, QStringLiteral("Please hold on to a strap.")}};
    writeEnglish(QStringLiteral("10"), english);
    reset(QStringLiteral("10"), QStringLiteral("1"));
    speech.calls.clear();
    for (int i = 0; i < 5; ++i)
        tapeNext();
    for (const QString& line : said())
        EXPECT_FALSE(line.contains(QStringLiteral("|en:"))) << line.toStdString();
    // Without this count the loop above would also pass if nothing had been spoken.
    EXPECT_EQ(said().size(), 5u);
}

} // namespace

namespace {

// The sentence made from a name: a name that ends a sentence itself keeps its own mark.
TEST_F(English, TheMadeSentenceEndsOnce) {
    writeRoute(QStringLiteral("10"), sampleStops(4));
    writeTape(QStringLiteral("10"), {{QStringLiteral("次は、二番です。"), 1, 0},
                                     {QStringLiteral("次は、三番です。"), 1, 0},
                                     {QStringLiteral("次は、四番です。"), 1, 0}});
    // The route starts at stop 1, so the first line announces stop 2 and "A" is never said. With
    // no English lines given, all three sentences are made from names: "Chuo St." and "Why?" keep
    // their own mark, and only "Hommachi 1-chome" gets a full stop added.
    writeEnglish(QStringLiteral("10"),
                 {{QStringLiteral("A"), QStringLiteral("Chuo St."),
                   QStringLiteral("Hommachi 1-chome"), QStringLiteral("Why?")},
                  {}});
    model.setEnglishShown(true);
    reset(QStringLiteral("10"), QStringLiteral("1"));
    speech.calls.clear();
    for (int i = 0; i < 3; ++i)
        tapeNext();
    const std::vector<QString> expected = {
        QStringLiteral("次は、二番です。|en:The next stop is Chuo St."),
        QStringLiteral("次は、三番です。|en:The next stop is Hommachi 1-chome."),
        QStringLiteral("次は、四番です。|en:The next stop is Why?"),
    };
    EXPECT_EQ(said(), expected);
}

} // namespace
