/*
 * Checks how the program's options are read: option lists go through commandline::read, and the
 * resulting CommandLine is compared field by field. Refused lines form one table that runs through
 * a single parameterised test, while accepted lines have a test for each group of options. A
 * recording's options end up in the RecordingRequest inside the line, and recordingOf turns that
 * into one request per route when several are given. Help and version are a third outcome: the
 * program does not run, yet the exit code is 0. The last test starts the built program itself,
 * after the data tool has written its settings.
 */
#include "app/CommandLine.h"
#include "app/DisplayScale.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using commandline::CommandLine;

// Puts a program name in front, since the list handed to commandline::read starts with one. The
// tests therefore pass only the options.
CommandLine readLine(const QStringList& options) {
    return commandline::read(QStringList{QStringLiteral("fareboard")} + options);
}

// Splits at spaces and drops empty parts, so "--tail 0.25" becomes two arguments. An empty
// argument or one containing a space cannot be written this way; rows that need an empty one build
// the list by hand with QString(). A literal continued on the next source line needs a space at
// the join, or two words run together.
QStringList words(const char* line) {
    return QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
}

// A line the program refuses: exit code 2, and one line on standard error that says why.
struct Refusal {
    // Becomes the last part of the test's name through the generator at the end of the table, so
    // it must be unique there and hold only letters, digits or underscores, as GoogleTest
    // requires.
    const char* label;
    // The options alone; readLine adds the program name.
    QStringList options;
    // A part of the expected message, not all of it: the test looks for it anywhere in the text,
    // so a row may leave out the ending, such as the quoted value.
    const char* says;
};

// Holds no state of its own; it only gives the table's rows to the test through GetParam().
class RefusedLine : public ::testing::TestWithParam<Refusal> {};

// Uses EXPECT throughout, so that a wrong row reports each mismatch at once, with the actual text
// beside it.
TEST_P(RefusedLine, EndsWithTwoAndSaysWhy) {
    const Refusal& c = GetParam();
    const CommandLine line = readLine(c.options);
    EXPECT_FALSE(line.run);
    // 2 sets a refusal apart from --help and --version, which also leave run false but end with 0.
    EXPECT_EQ(line.exitCode, 2);
    EXPECT_TRUE(line.text.startsWith(QStringLiteral("fareboard: "))) << qPrintable(line.text);
    EXPECT_TRUE(line.text.contains(QString::fromUtf8(c.says))) << qPrintable(line.text);
    // Exactly one line break: a message without its closing newline fails here, and so does one
    // followed by further lines of usage.
    EXPECT_EQ(line.text.count(u'\n'), 1) << qPrintable(line.text);
}

// The shortest line that asks for a recording. ARecordingsDefaults shows that it is accepted as it
// stands, so a row that appends options to it is refused because of what it appends. Appending
// with + makes a new list and leaves this one unchanged.
const QStringList kRecord = {QStringLiteral("--replay"), QStringLiteral("7"),
                             QStringLiteral("--record"), QStringLiteral("ride.mp4")};

// Numeric limits are tried just outside their range: 0 and 121 for --fps, 4 and 301 for --poll, -1
// and 61 for --tail, and 65 characters for --vehicle. The accepted ends of --poll and --tail are
// tested further down, so a changed limit has to be changed in both places, and in the help's
// wording. The same value can be right or wrong depending on its company: --scale 4 is refused for
// the windows but taken with --record. Options given without the one they depend on are refused
// rather than ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedLine,
    ::testing::Values(
        Refusal{"EmptySettings",
                {QStringLiteral("--settings"), QString()},
                "--settings takes a file, not an empty name"},
        Refusal{"EmptyRecord",
                {QStringLiteral("--replay"), QStringLiteral("7"), QStringLiteral("--record"),
                 QString()},
                "--record takes a file, not an empty name"},
        Refusal{"RecordWithoutReplay", words("--record ride.mp4"), "--record goes with --replay"},
        Refusal{"ScaleFiveOfTheWindows", words("--scale 5"), "--scale takes 1, 2, 3 or auto"},
        Refusal{"LanguageWithoutTranslation", words("--language de"),
                "--language takes ja or en, not \"de\""},
        Refusal{"LanguageEmpty",
                {QStringLiteral("--language"), QString()},
                "--language takes ja or en, not \"\""},
        Refusal{"ScaleFourOfTheWindows", words("--scale 4"), "--scale takes 1, 2, 3 or auto"},
        Refusal{"ScaleFiveOfARecording", kRecord + words("--scale 5"),
                "--scale takes 1 to 4 with --record, not \"5\""},
        Refusal{"ScaleAutoOfARecording", kRecord + words("--scale auto"),
                "--scale takes 1 to 4 with --record"},
        Refusal{"FrameOfNoVideoSite", kRecord + words("--frame 1000x1000"),
                "--frame takes 1280x720, 1920x1080, 3840x2160, not \"1000x1000\""},
        Refusal{"FrameWithScale", kRecord + words("--frame 1280x720 --scale 2"),
                "--frame chooses the scale"},
        Refusal{"BackgroundWithoutFrame", kRecord + words("--background black"),
                "--background goes with --frame"},
        Refusal{"BackgroundNoColour", kRecord + words("--frame 1280x720 --background nocolour"),
                "--background takes a colour such as #202020 or black, not \"nocolour\""},
        Refusal{"QualityUnknown", kRecord + words("--quality best"),
                "--quality takes fast or small, not \"best\""},
        Refusal{"ChaptersIntoTheVideo", kRecord + words("--chapters ride.mp4"),
                "--chapters names the video itself"},
        Refusal{"SubtitlesEmpty", kRecord + QStringList{QStringLiteral("--subtitles"), QString()},
                "--subtitles takes a file, not an empty name"},
        Refusal{"FrameWithoutRecord", words("--replay 7 --frame 1920x1080"),
                "--frame, --background, --quality, --chapters, --subtitles and --subtitles-en go "
                "with --record"},
        Refusal{"EnglishSubtitlesWithoutRecord",
                words("--replay 7 --english --subtitles-en en.srt"),
                "--frame, --background, --quality, --chapters, --subtitles and --subtitles-en go "
                "with --record"},
        Refusal{"EnglishSubtitlesIntoTheVideo", kRecord + words("--subtitles-en ride.mp4"),
                "--subtitles-en names the video itself"},
        Refusal{"SeveralRoutesOneEnglishSubtitlesFile",
                words("--replay 7 --replay 13 --record ride-%N.mp4 --subtitles-en en.srt"),
                "several routes are recorded into names with %N for the route: \"en.srt\""},
        Refusal{"SeveralRoutesWithoutRecord", words("--replay 7 --replay 13"),
                "--replay takes one route, several only with --record"},
        Refusal{"SeveralRoutesIntoOneName", words("--replay 7 --replay 13 --record ride.mp4"),
                "several routes are recorded into names with %N for the route: \"ride.mp4\""},
        Refusal{"SeveralRoutesOneChaptersFile",
                words("--replay 7 --replay 13 --record ride-%N.mp4 --chapters ch.txt"),
                "several routes are recorded into names with %N for the route: \"ch.txt\""},
        Refusal{"SeveralRoutesOneBad", words("--replay 7 --replay 1x --record ride-%N.mp4"),
                "--replay takes a route of 1 to 5 digits, not \"1x\""},
        Refusal{"FpsZero", kRecord + words("--fps 0"), "--fps takes 1 to 120, not \"0\""},
        Refusal{"FpsTooMany", kRecord + words("--fps 121"), "--fps takes 1 to 120"},
        Refusal{"FpsSigned", kRecord + words("--fps +30"), "--fps takes 1 to 120"},
        Refusal{"UntilZero", kRecord + words("--until 0"), "--until takes a stop of 1 to 999"},
        Refusal{"UntilFourDigits", kRecord + words("--until 1000"),
                "--until takes a stop of 1 to 999"},
        Refusal{"UntilBeforeTheSection", kRecord + words("--section 5 --until 3"),
                "--until 3 comes before --section 5"},
        Refusal{"TailNegative", kRecord + words("--tail -1"), "--tail takes 0 to 60 seconds"},
        Refusal{"TailTooLong", kRecord + words("--tail 61"), "--tail takes 0 to 60 seconds"},
        Refusal{"TailNotANumber", kRecord + words("--tail soon"), "--tail takes 0 to 60 seconds"},
        Refusal{"TailWithoutRecord", words("--replay 7 --tail 1"),
                "--until, --tail, --fps and --with-console go with --record"},
        Refusal{"UntilWithoutRecord", words("--replay 7 --until 3"),
                "--until, --tail, --fps and --with-console go with --record"},
        Refusal{"FpsWithoutRecord", words("--fps 25"),
                "--until, --tail, --fps and --with-console go with --record"},
        Refusal{"ConsoleWithoutRecord", words("--with-console"),
                "--until, --tail, --fps and --with-console go with --record"},
        Refusal{"SectionWithoutReplay", words("--section 3"),
                "--section and --speed go with --replay"},
        Refusal{"SpeedWithoutReplay", words("--speed 20"),
                "--section and --speed go with --replay"},
        Refusal{"SpeedNotOffered", words("--replay 7 --speed 3"),
                "--speed takes 1, 2, 5, 10, 20, 30 or 60, not \"3\""},
        Refusal{"RouteOfSixDigits", words("--replay 123456"),
                "--replay takes a route of 1 to 5 digits"},
        Refusal{"RouteNotDigits", words("--replay 7a"), "--replay takes a route of 1 to 5 digits"},
        Refusal{"SectionOfFourDigits", words("--replay 7 --section 1000"),
                "--section takes a section of 1 to 3 digits"},
        Refusal{"StartAidWithRecord", kRecord + words("--exit-after-start"),
                "--exit-after-start does not go with --record"},
        Refusal{"FollowAndReplay", words("--follow 7 --replay 7"),
                "--follow and --replay do not go together"},
        Refusal{"FollowRouteNotDigits", words("--follow 7b --realtime feed"),
                "--follow takes a route of 1 to 5 digits, not \"7b\""},
        Refusal{"FollowWithASection", words("--follow 7 --section 2"),
                "--section goes with --replay"},
        Refusal{"RealtimeWithoutFollow", words("--realtime feed"),
                "--realtime, --vehicle and --poll go with --follow"},
        Refusal{"VehicleWithoutFollow", words("--replay 7 --vehicle 12"),
                "--realtime, --vehicle and --poll go with --follow"},
        Refusal{"PollWithoutFollow", words("--poll 15"),
                "--realtime, --vehicle and --poll go with --follow"},
        Refusal{"EmptyRealtime",
                {QStringLiteral("--follow"), QStringLiteral("7"), QStringLiteral("--realtime"),
                 QString()},
                "--realtime takes a file, a folder or a URL, not an empty name"},
        Refusal{"EmptyVehicle",
                {QStringLiteral("--follow"), QStringLiteral("7"), QStringLiteral("--vehicle"),
                 QString()},
                "--vehicle takes an id or label of 1 to 64 characters"},
        Refusal{"VehicleTooLong",
                {QStringLiteral("--follow"), QStringLiteral("7"), QStringLiteral("--vehicle"),
                 QString(65, u'v')},
                "--vehicle takes an id or label of 1 to 64 characters"},
        Refusal{"PollTooShort", words("--follow 7 --poll 4"),
                "--poll takes 5 to 300 seconds, not \"4\""},
        Refusal{"PollTooLong", words("--follow 7 --poll 301"), "--poll takes 5 to 300 seconds"},
        Refusal{"PollNotANumber", words("--follow 7 --poll often"),
                "--poll takes 5 to 300 seconds"},
        Refusal{"FollowSpeedNotOffered", words("--follow 7 --speed 4"),
                "--speed takes 1, 2, 5, 10, 20, 30 or 60, not \"4\""},
        Refusal{"RecordingAFetchedFeed",
                words("--follow 7 --realtime https://feed.example/vp --record ride.mp4"),
                "--record with --follow takes a recorded feed"},
        Refusal{"SpeedOfAFetchedFeed",
                words("--follow 7 --realtime http://127.0.0.1:8080/vp --speed 20"),
                "--speed with --follow takes a recorded feed"},
        Refusal{"RecordingWithoutAFeed", words("--follow 7 --record ride.mp4"),
                "--record with --follow takes --realtime with a recorded feed"},
        Refusal{"UnknownOption", words("--colour red"), "Unknown option 'colour'"},
        Refusal{"AnArgument", words("ride.mp4"), "takes no arguments, only options: \"ride.mp4\""}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.label); });

// Pins down what "not given" looks like: empty strings for paths and routes, and a scale without a
// value, which is distinct from an explicit auto.
TEST(AcceptedLine, NothingGivenRunsWithTheDefaults) {
    const CommandLine line = readLine({});
    EXPECT_TRUE(line.run);
    EXPECT_TRUE(line.settingsPath.isEmpty());
    EXPECT_FALSE(line.scale.has_value());
    EXPECT_TRUE(line.replayRoute.isEmpty());
    EXPECT_TRUE(line.record.file.isEmpty());
    EXPECT_FALSE(line.exitAfterStart);
    EXPECT_FALSE(line.english);
}

TEST(AcceptedLine, EnglishForTheRunWithAnyRide) {
    // One line for each way of running: no ride, a replay, a follow and a recording, with the
    // option both before and after the others.
    for (const char* given : {"--english", "--replay 7 --english", "--english --follow 7",
                              "--replay 7 --english --record ride.mp4"}) {
        const CommandLine line = readLine(words(given));
        // Ends the test at the first refused line and names it, since the fields of a refused line
        // say nothing about --english.
        ASSERT_TRUE(line.run) << given << ": " << qPrintable(line.text);
        EXPECT_TRUE(line.english) << given;
    }
    // The counterpart without the option; the loop above would also pass if the flag were always
    // set.
    EXPECT_FALSE(readLine(words("--replay 7")).english);
}

// The expected path is built from the current directory as well, so the test holds wherever it is
// started.
TEST(AcceptedLine, TheSettingsPathIsMadeAbsolute) {
    const CommandLine line = readLine(words("--settings board.in4"));
    ASSERT_TRUE(line.run) << qPrintable(line.text);
    EXPECT_EQ(line.settingsPath, QDir::current().absoluteFilePath(QStringLiteral("board.in4")));
}

TEST(AcceptedLine, TheWindowScaleAndAuto) {
    // The scale is optional, and one without a value equals no number, so a refused or ignored
    // option fails here too.
    EXPECT_EQ(readLine(words("--scale 3")).scale, 3);
    EXPECT_EQ(readLine(words("--scale auto")).scale, displayscale::kAuto);
}

// Route and section stay text: "00310" keeps its leading zeros, which a number would lose. The
// speed is a number and may carry a trailing x, so "20x" reads as 20.
TEST(AcceptedLine, AReplayWithItsSectionAndSpeed) {
    const CommandLine line = readLine(words("--replay 00310 --section 5 --speed 20x"));
    ASSERT_TRUE(line.run) << qPrintable(line.text);
    EXPECT_EQ(line.replayRoute, QStringLiteral("00310"));
    EXPECT_EQ(line.replaySection, QStringLiteral("5"));
    EXPECT_EQ(line.replaySpeed, 20);
    // An empty file name marks a replay in the windows as opposed to a recording.
    EXPECT_TRUE(line.record.file.isEmpty());
    // The replay's own --exit-after-start ends once the windows are ready.
    EXPECT_TRUE(readLine(words("--replay 7 --exit-after-start")).exitAfterStart);
}

TEST(AcceptedLine, AFollowWithItsFeedVehicleAndPause) {
    const CommandLine line = readLine(
        words("--follow 00310 --realtime https://feed.example/vp --vehicle 2051 --poll 30"));
    ASSERT_TRUE(line.run) << qPrintable(line.text);
    EXPECT_EQ(line.followRoute, QStringLiteral("00310"));
    // The source is kept as it was typed; unlike the settings path, it is not turned into an
    // absolute file path.
    EXPECT_EQ(line.followSource, QStringLiteral("https://feed.example/vp"));
    EXPECT_EQ(line.followVehicle, QStringLiteral("2051"));
    EXPECT_EQ(line.followPollSeconds, 30);
    // Following leaves the replay route empty; the table refuses the two options together.
    EXPECT_TRUE(line.replayRoute.isEmpty());
    // Without --realtime the kept feed is main()'s to find; without --poll the source's own.
    const CommandLine bare = readLine(words("--follow 7 --poll 5"));
    ASSERT_TRUE(bare.run) << qPrintable(bare.text);
    EXPECT_TRUE(bare.followSource.isEmpty());
    // 5 and 300 are themselves accepted; the table refuses 4 and 301.
    EXPECT_EQ(bare.followPollSeconds, 5);
    EXPECT_EQ(readLine(words("--follow 7 --poll 300")).followPollSeconds, 300);
    // 0 stands for "not given". It lies outside the accepted 5 to 300, so it cannot be confused
    // with a chosen pause.
    EXPECT_EQ(readLine(words("--follow 7")).followPollSeconds, 0);
}

// The counterpart of the refused rows with a fetched feed: a source that is not a URL may be
// combined with both --record and --speed.
TEST(AcceptedLine, ARecordingOfARecordedFeed) {
    const CommandLine line =
        readLine(words("--follow 7 --realtime snapshots --speed 20 --record ride.mp4 --until 4"));
    ASSERT_TRUE(line.run) << qPrintable(line.text);
    const RecordingRequest& r = line.record;
    // The request has a single route field, filled here from --follow just as it is from --replay
    // elsewhere.
    EXPECT_EQ(r.route, QStringLiteral("7"));
    EXPECT_EQ(r.followSource, QStringLiteral("snapshots"));
    EXPECT_EQ(r.speed, 20);
    EXPECT_EQ(r.untilStop, 4);
    // The speed is found both in the request and in the line itself.
    EXPECT_EQ(line.replaySpeed, 20);
}

TEST(AcceptedLine, ARecordingWithEveryOption) {
    const CommandLine line =
        readLine(kRecord + words("--section 2 --speed 60 --scale 4 --fps 25 --until 8 "
                                 "--tail 0.25 --with-console"));
    ASSERT_TRUE(line.run) << qPrintable(line.text);
    const RecordingRequest& r = line.record;
    EXPECT_EQ(r.file, QDir::current().absoluteFilePath(QStringLiteral("ride.mp4")));
    EXPECT_EQ(r.route, QStringLiteral("7"));
    EXPECT_EQ(r.section, QStringLiteral("2"));
    EXPECT_EQ(r.speed, 60);
    EXPECT_EQ(r.scale, 4);
    EXPECT_EQ(r.framesPerSecond, 25);
    EXPECT_EQ(r.untilStop, 8);
    // Seconds with a fraction become whole milliseconds: 0.25 s is 250 ms.
    EXPECT_EQ(r.tailMs, 250);
    EXPECT_TRUE(r.withConsole);
    // A recording's scale is the recorder's, not the windows'.
    EXPECT_FALSE(line.scale.has_value());
}

// There is no --scale in this line because --frame chooses the scale, and the table refuses the
// two together.
TEST(AcceptedLine, ARecordingForAVideoSite) {
    const CommandLine line = readLine(
        kRecord + words("--frame 3840x2160 --background #203040 --quality small --chapters "
                        "ch.txt --subtitles sub.srt --subtitles-en en.srt"));
    ASSERT_TRUE(line.run) << qPrintable(line.text);
    const RecordingRequest& r = line.record;
    EXPECT_EQ(r.frameSize, QSize(3840, 2160));
    // The colour's three pairs of hex digits are red, green and blue, in that order.
    EXPECT_EQ(r.background, QColor(0x20, 0x30, 0x40));
    EXPECT_TRUE(r.smallFile);
    EXPECT_EQ(r.chaptersFile, QDir::current().absoluteFilePath(QStringLiteral("ch.txt")));
    EXPECT_EQ(r.subtitlesFile, QDir::current().absoluteFilePath(QStringLiteral("sub.srt")));
    EXPECT_EQ(r.englishSubtitlesFile, QDir::current().absoluteFilePath(QStringLiteral("en.srt")));
    // The same recording without these options, to show that the size, the quality and the three
    // extra files are set only by their options.
    const RecordingRequest plain = readLine(kRecord).record;
    EXPECT_TRUE(plain.frameSize.isEmpty());
    EXPECT_FALSE(plain.smallFile);
    EXPECT_TRUE(plain.chaptersFile.isEmpty() && plain.subtitlesFile.isEmpty() &&
                plain.englishSubtitlesFile.isEmpty());
}

// Several routes, one after the other: each recording's files name its route.
TEST(AcceptedLine, SeveralRoutesIntoThePattern) {
    const CommandLine line =
        readLine(words("--replay 7 --replay 00013 --record out/ride-%N.mkv --subtitles sub-%N.srt "
                       "--subtitles-en sub-%N.en.srt"));
    ASSERT_TRUE(line.run) << qPrintable(line.text);
    // The routes keep the order in which they were given, and their leading zeros.
    EXPECT_EQ(line.recordRoutes, (QStringList{QStringLiteral("7"), QStringLiteral("00013")}));
    // Takes the second route first. %N is replaced by the route as typed, so ride-%N.mkv becomes
    // ride-00013.mkv and not ride-13.mkv.
    const RecordingRequest second = commandline::recordingOf(line, line.recordRoutes[1]);
    EXPECT_EQ(second.route, QStringLiteral("00013"));
    EXPECT_EQ(second.file, QDir::current().absoluteFilePath(QStringLiteral("out/ride-00013.mkv")));
    EXPECT_EQ(second.subtitlesFile,
              QDir::current().absoluteFilePath(QStringLiteral("sub-00013.srt")));
    EXPECT_EQ(second.englishSubtitlesFile,
              QDir::current().absoluteFilePath(QStringLiteral("sub-00013.en.srt")));
    // A file that was not asked for stays empty, also after the names have been filled in.
    EXPECT_TRUE(second.chaptersFile.isEmpty());
    // The first route is filled in from the same line after the second, so recordingOf must leave
    // the pattern in the line as it is.
    EXPECT_EQ(commandline::recordingOf(line, line.recordRoutes[0]).file,
              QDir::current().absoluteFilePath(QStringLiteral("out/ride-7.mkv")));
}

TEST(AcceptedLine, ARecordingsDefaults) {
    const CommandLine line = readLine(kRecord);
    ASSERT_TRUE(line.run) << qPrintable(line.text);
    EXPECT_EQ(line.record.scale, 1);
    EXPECT_EQ(line.record.framesPerSecond, 30);
    // 0 means that no stop was given; --until itself takes 1 to 999.
    EXPECT_EQ(line.record.untilStop, 0);
    // Taken from the constant, so a new default needs no change here. The help test, however,
    // spells the default out as 1.5.
    EXPECT_EQ(line.record.tailMs, int(commandline::kTailDefaultS * 1000));
    // A default above zero keeps the next check meaningful: --tail 0 must really override it.
    EXPECT_GT(line.record.tailMs, 0);
    EXPECT_EQ(readLine(kRecord + words("--tail 0")).record.tailMs, 0);
    // The upper end of the range is accepted: 60 s is 60000 ms.
    EXPECT_EQ(readLine(kRecord + words("--tail 60")).record.tailMs, 60000);
}

// The help names the ranges the reading takes, and the companion's keys.
TEST(HelpText, NamesTheRangesAndTheCompanionsLead) {
    const CommandLine line = readLine(words("--help"));
    EXPECT_FALSE(line.run);
    EXPECT_EQ(line.exitCode, 0);
    // simplified() turns line breaks and runs of spaces into single spaces, so a phrase is found
    // even where the help wraps it. The ranges are written out here, so changing a limit means
    // changing this list as well.
    for (const char* part : {"(1, 2 or 3)", "(1 to 4)", "(1, 2, 5, 10, 20, 30 or 60)", "(1 to 120;",
                             "--tail", "(0 to 60; 1.5 when not given)", "[replay] lead", "SIGINT",
                             "--follow", "(5 to 300; 15 when not given)", "(1 to 64 characters",
                             "--english", "behind Next", "[english] board"})
        EXPECT_TRUE(line.text.simplified().contains(QString::fromUtf8(part))) << part;
    const CommandLine version = readLine(words("--version"));
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.exitCode, 0);
    // FAREBOARD_VERSION has to be a string literal, since it is joined to its neighbours at
    // compile time.
    EXPECT_EQ(version.text, QStringLiteral("fareboard " FAREBOARD_VERSION "\n"));
}

// The real program with --replay and --exit-after-start ends by itself once both windows are
// ready, as it does without --replay.
TEST(ExitAfterStart, EndsWithAReplayRunning) {
    // Declared before the processes and so destroyed after them: the program is gone by the time
    // its settings and configuration are deleted.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString settings = dir.filePath(QStringLiteral("s.in4"));
    QProcess demo;
    // The settings come from the data tool and refer to the built data, so the test does not
    // depend on a board.in4 on the machine.
    demo.start(QStringLiteral(FAREBOARD_DATA_TOOL),
               {QStringLiteral("demo-settings"), settings, QStringLiteral(FAREBOARD_BUILT_DATA)});
    ASSERT_TRUE(demo.waitForFinished(30000));
    // An ASSERT, since without these settings the run below would fail for a reason that has
    // nothing to do with ending by itself.
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().constData();
    ASSERT_TRUE(QFile::exists(QStringLiteral(FAREBOARD_BUILT_DATA "/13tt.csv")));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Moves the configuration directory into the temporary one, so that the configuration of
    // whoever runs the tests does not affect the result.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // Qt's offscreen platform draws without a display, so the test also runs on a build machine
    // that has none.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Has to come before start(); a process that is already running does not take up a new
    // environment.
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(FAREBOARD_PROGRAM),
                  {QStringLiteral("--settings"), settings, QStringLiteral("--replay"),
                   QStringLiteral("13"), QStringLiteral("--speed"), QStringLiteral("60"),
                   QStringLiteral("--exit-after-start")});
    // Only a guard against the hang: the run ends in about a second.
    const bool ended = program.waitForFinished(50000);
    // Kills the program before the assertion below leaves the test, so that a hanging run is not
    // left behind.
    if (!ended)
        program.kill();
    ASSERT_TRUE(ended) << "the program did not end by itself";
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().constData();
    const QByteArray out = program.readAllStandardOutput();
    // The leading line break requires "ready" to begin a line that follows at least one other; the
    // word in the middle of a line does not count.
    EXPECT_TRUE(out.contains("\nready ")) << out.constData();
}

} // namespace
