// The announcement tape at work on the fare panel alone: read at Reset, stepped by the
// announce-and-step rule of the console's 送り and 戻し with a fake speech component and a
// recording sound player, and stepping the fare data with a line.
#include "RideFixture.h"

#include "faredata/TapeFile.h"
#include "sound/Speech.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace DataIo;

namespace {

class Tape : public RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        setSpeechThere(true);
        QDir(dir.path()).mkpath(QStringLiteral("tape"));
        opt()->txtSelectSound[3] = QStringLiteral("always.wav");
        for (int i = 4; i <= 6; ++i)
            opt()->txtSelectSound[size_t(i)] = QStringLiteral("flag%1.wav").arg(i - 3);
        opt()->txtSelectSound[7] = QStringLiteral("step.wav");
        selectOption(opt()->Option2, 2, 2, 1); // the pre-announcement sound by flag
    }
    void writeTape(const QString& stem, const QList<TapeRecord>& lines) {
        QByteArray bytes;
        ASSERT_TRUE(encodeTape(lines, bytes).ok());
        writeTapeBytes(stem, bytes);
    }
    void writeTapeBytes(const QString& stem, const QByteArray& bytes) {
        QFile f(dir.filePath(QStringLiteral("tape/") + stem + QStringLiteral("tp.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Route 10 of 8 stops with the announcement lines `lines`, set at `section`.
    void load(const QList<TapeRecord>& lines, const QString& section = QStringLiteral("1")) {
        writeRoute(QStringLiteral("10"), sampleStops(8));
        writeTape(QStringLiteral("10"), lines);
        reset(QStringLiteral("10"), section);
        ASSERT_TRUE(refusals.empty());
        sounds.clear();
        speech.calls.clear();
    }
    std::vector<QString> said() const {
        std::vector<QString> out;
        for (const QString& c : speech.calls)
            if (c.startsWith(QStringLiteral("speak:")))
                out.push_back(c.mid(6));
        return out;
    }
};

const QList<TapeRecord> kLines = {
    {QStringLiteral("ご乗車ありがとうございます。"), 0, 1},
    {QStringLiteral("次は、二番です。"), 1, 2},
    {QStringLiteral("次は、三番、お降りの方は、お知らせください。"), 1, 0},
    {QStringLiteral("終点です。"), 1, 3},
};

TEST_F(Tape, ResetReadsTheLinesAndTellsTheConsole) {
    load(kLines);
    EXPECT_EQ(tape.TapeCount(), 4);
    EXPECT_EQ(tape.TapeCursor(), 0);
    EXPECT_EQ(tape.Text(3), kLines[2].Text);
    EXPECT_EQ(console.tapeLoaded, std::optional<bool>(true));
}

TEST_F(Tape, BackFirstSetsTheCursorToOneSilentlyThenNextSpeaksTheSecondLine) {
    load(kLines);
    tapeBack();
    EXPECT_EQ(tape.TapeCursor(), 1);
    EXPECT_TRUE(speech.calls.empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(CurrentStop, 0) << "line 1 does not step";
    tapeNext();
    EXPECT_EQ(tape.TapeCursor(), 2);
    EXPECT_EQ(speech.calls, (std::vector<QString>{QStringLiteral("stop"),
                                                  QStringLiteral("speak:") + kLines[1].Text,
                                                  QStringLiteral("state")}));
    // Flag 2: the second flag sound on S3, heard to its end first (the options' default);
    // then line 2 steps.
    ASSERT_GE(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], (SndRequest{QStringLiteral("flag2.wav"), QStringLiteral("S3"), true, 0}));
    EXPECT_EQ(CurrentStop, 1);
}

TEST_F(Tape, AtTheLastLineNextSpeaksNoMoreButStillSteps) {
    load(kLines);
    for (int i = 0; i < 4; ++i)
        tapeNext();
    ASSERT_EQ(tape.TapeCursor(), 4);
    ASSERT_EQ(CurrentStop, 3);
    speech.calls.clear();
    tapeNext();
    const PressResult r = tapeNext();
    EXPECT_EQ(tape.TapeCursor(), 4);
    EXPECT_TRUE(said().empty());
    EXPECT_EQ(CurrentStop, 5) << "line 4 steps the data at every press";
    EXPECT_TRUE(r.stepAsked);
}

TEST_F(Tape, AtTheFirstLineBackSpeaksNothingButStepsWhenItsFlagSaysSo) {
    QList<TapeRecord> lines = kLines;
    lines[0].StepFlag = 1;
    load(lines);
    tapeNext(); // line 1, steps forward: stop 2
    ASSERT_EQ(CurrentStop, 1);
    speech.calls.clear();
    const PressResult r = tapeBack();
    EXPECT_EQ(tape.TapeCursor(), 1);
    EXPECT_TRUE(said().empty());
    EXPECT_EQ(CurrentStop, 0);
    EXPECT_TRUE(r.stepAsked);
}

TEST_F(Tape, ALineThatDoesNotStepAsksForNoStep) {
    load(kLines);
    const PressResult r = tapeNext(); // line 1: StepFlag 0
    EXPECT_FALSE(r.stepAsked);
    EXPECT_EQ(CurrentStop, 0);
    EXPECT_TRUE(console.results.size() == 1u) << "only Reset's result";
}

TEST_F(Tape, TheAlwaysSoundPlaysBeforeNextOnlyBackPlaysTheFlagSound) {
    selectOption(opt()->Option2, 2, 2, 0);
    selectOption(opt()->Option7, 0, 2, 0); // the speech waits for the sound
    load(kLines);
    tapeNext(); // line 1
    tapeNext(); // line 2
    tapeBack(); // line 1 again: its flag 1
    std::vector<SndRequest> tapeSounds;
    for (const SndRequest& r : sounds)
        if (r.file != QStringLiteral("step.wav"))
            tapeSounds.push_back(r);
    EXPECT_EQ(tapeSounds, (std::vector<SndRequest>{
                              {QStringLiteral("always.wav"), QStringLiteral("S3"), true, 0},
                              {QStringLiteral("always.wav"), QStringLiteral("S3"), true, 0},
                              {QStringLiteral("flag1.wav"), QStringLiteral("S2"), true, 0}}));
}

TEST_F(Tape, BackPlaysItsSoundOnS2BeforeTheStepSoundOnS2) {
    load(kLines);
    tapeNext(); // line 1
    tapeNext(); // line 2
    tapeNext(); // line 3
    sounds.clear();
    tapeBack(); // line 2: flag 2, and it steps back
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].file, QStringLiteral("flag2.wav"));
    EXPECT_EQ(sounds[0].alias, QStringLiteral("S2"));
    EXPECT_EQ(sounds[1].file, QStringLiteral("step.wav"));
    EXPECT_EQ(sounds[1].alias, QStringLiteral("S2")) << "so the step cuts the tape sound off";
}

// After a Reset at a later section the next announcement is the one after the stop the board
// starts at: the lines that step the fare data are counted, the greeting comes first only at
// the first stop.
struct SectionStart {
    const char* section;
    int cursor;         // where Reset leaves the cursor
    const char* spoken; // what the first 送り says, empty for nothing
    int stopAfterNext;  // the stop shown after it (1-based)
};

class TapeAtSection : public Tape, public ::testing::WithParamInterface<SectionStart> {};

TEST_P(TapeAtSection, TheFirstNextAnnouncesTheStopAfterTheSection) {
    const SectionStart& c = GetParam();
    load(kLines, QString::fromUtf8(c.section));
    EXPECT_EQ(tape.TapeCursor(), c.cursor);
    tapeNext();
    const std::vector<QString> expected =
        *c.spoken ? std::vector<QString>{QString::fromUtf8(c.spoken)} : std::vector<QString>{};
    EXPECT_EQ(said(), expected);
    EXPECT_EQ(CurrentStop + 1, c.stopAfterNext);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, TapeAtSection,
    ::testing::Values(SectionStart{"1", 0, "ご乗車ありがとうございます。", 1},
                      SectionStart{"2", 2, "次は、三番、お降りの方は、お知らせください。", 3},
                      SectionStart{"3", 3, "終点です。", 4},
                      // Past the tape's last step: nothing is said, and
                      // the line the cursor is held at still steps.
                      SectionStart{"5", 4, "", 6}),
    [](const auto& info) { return std::string("Section") + info.param.section; });

TEST_F(Tape, AMalformedFileKeepsTheGroupOffThroughTheDisplayClear) {
    load(kLines); // route 10: its announcements read
    ASSERT_EQ(console.tapeLoaded, std::optional<bool>(true));
    writeRoute(QStringLiteral("11"), sampleStops(8));
    writeTapeBytes(QStringLiteral("11"), QByteArray("only two,values\r\n"));
    reset(QStringLiteral("11"), QStringLiteral("1"));
    ASSERT_EQ(console.tapeLoaded, std::optional<bool>(false)) << "route 11's file is malformed";
    clear(true);
    clear(false);
    EXPECT_FALSE(console.tapeGroupBack)
        << "route 10's announcements do not come back over route 11";
}

TEST_F(Tape, AComponentThatRefusesTheTextIsToldToStopAgain) {
    load(kLines);
    speech.stateValue = -1;
    tapeNext();
    EXPECT_EQ(speech.calls, (std::vector<QString>{
                                QStringLiteral("stop"), QStringLiteral("speak:") + kLines[0].Text,
                                QStringLiteral("state"), QStringLiteral("stop")}));
}

struct BadTape {
    const char* label;
    QByteArray bytes; // empty label "missing": no file
    // What the Reset's message says of the file; none for a route without announcements.
    const char* says = nullptr;
};

class TapeRefused : public Tape, public ::testing::WithParamInterface<BadTape> {};

TEST_P(TapeRefused, TellsTheConsoleSaysWhyAndKeepsTheCursor) {
    load(kLines);
    tapeNext();
    tapeNext();
    ASSERT_EQ(tape.TapeCursor(), 2);
    const BadTape& c = GetParam();
    writeRoute(QStringLiteral("11"), sampleStops(8));
    const QString file = dir.filePath(QStringLiteral("tape/11tp.csv"));
    const QByteArrayView label(c.label);
    if (label == "Fifo")
        ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (label == "LinkToDevZero")
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file));
    else if (label != "Missing")
        writeTapeBytes(QStringLiteral("11"), c.bytes);
    const PressResult r = reset(QStringLiteral("11"), QStringLiteral("1"));
    EXPECT_TRUE(r.steppingAllowed) << "the route is set without its announcements";
    if (!c.says) {
        EXPECT_FALSE(r.tapeRefusal) << r.tapeRefusal->text.toStdString();
    } else {
        ASSERT_TRUE(r.tapeRefusal);
        EXPECT_EQ(r.tapeRefusal->title, QStringLiteral("ルミナRir4"));
        EXPECT_EQ(r.tapeRefusal->file, file);
        EXPECT_TRUE(r.tapeRefusal->text.startsWith(QStringLiteral("案内放送は使えません: ")))
            << r.tapeRefusal->text.toStdString();
        EXPECT_TRUE(r.tapeRefusal->text.contains(file + QStringLiteral(" は")) ||
                    r.tapeRefusal->text.contains(file + QStringLiteral(": ")))
            << r.tapeRefusal->text.toStdString();
        EXPECT_TRUE(r.tapeRefusal->text.contains(QString::fromUtf8(c.says)))
            << r.tapeRefusal->text.toStdString();
    }
    EXPECT_EQ(console.tapeLoaded, std::optional<bool>(false));
    EXPECT_EQ(tape.TapeCursor(), 2);
    EXPECT_EQ(tape.TapeCount(), 4) << "the earlier lines stay in memory, out of use";
}

INSTANTIATE_TEST_SUITE_P(
    Files, TapeRefused,
    ::testing::Values(BadTape{"Missing", {}}, BadTape{"Empty", {}, "空のファイルです"},
                      BadTape{"FourthValue", "\"a\",1,0\r\n\"b\",1,0,7\r\n\"c\",1,0\r\n",
                              "2行目: 値が4個あります"},
                      BadTape{"FlagNotANumber", "\"a\",1,0\r\n\"b\",x,0\r\n",
                              "2行目の2番目の値: -32768～32767 の整数ではありません"},
                      BadTape{"UnclosedQuote", "\"a,1,0\r\n",
                              "1行目の1番目の値: 引用符 \" が閉じていません"}),
    [](const auto& info) { return std::string(info.param.label); });

// Files that are no ordinary file of a sane size are refused before they are read: a FIFO
// would hang the Reset, a link to /dev/zero would read until memory ran out, a valid file of
// hundreds of megabytes would freeze every Reset.
QByteArray validTapeLargerThanAllowed() {
    const QByteArray line = "\"a\",0,0\r\n";
    return line.repeated(int(kMaxTapeBytes / line.size()) + 1);
}
INSTANTIATE_TEST_SUITE_P(
    NotOrdinary, TapeRefused,
    ::testing::Values(BadTape{"Fifo", {}, "はFIFO (名前付きパイプ)で"},
                      BadTape{"LinkToDevZero", {}, "はデバイスで"},
                      BadTape{"TooLarge", validTapeLargerThanAllowed(),
                              "案内放送のファイルの上限 1048576バイトを超えています"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Tape, ASecondResetToAShorterRouteReachesExactlyItsLines) {
    load(kLines);
    writeRoute(QStringLiteral("12"), sampleStops(8));
    writeTape(QStringLiteral("12"), {{QStringLiteral("一"), 0, 0}, {QStringLiteral("二"), 0, 0}});
    reset(QStringLiteral("12"), QStringLiteral("1"));
    EXPECT_EQ(tape.TapeCount(), 2);
    EXPECT_EQ(tape.TapeCursor(), 0);
    for (int i = 0; i < 4; ++i)
        tapeNext();
    EXPECT_EQ(said(), (std::vector<QString>{QStringLiteral("一"), QStringLiteral("二")}));
}

TEST_F(Tape, TheDisplayClearTakesTheGroupAwayAndGivesItBack) {
    load(kLines);
    clear(true);
    EXPECT_TRUE(console.cleared);
    clear(false);
    EXPECT_FALSE(console.cleared);
    EXPECT_TRUE(console.tapeGroupBack);
}

} // namespace
