// The help of fareboard-data's commands: --help after any command prints that command's help
// and does nothing else, and the options and ranges it gives are the ones the command takes.
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

namespace {

const QString kFeed = QStringLiteral(FAREDATA_SAMPLES "/gtfs/donanbus");
const QString kTrip = QStringLiteral("100310_weekday_1");

// The options ("--word") named in `text`.
QSet<QString> optionsIn(const QString& text) {
    QSet<QString> options;
    static const QRegularExpression option(QStringLiteral("--[a-z][a-z-]*"));
    for (auto m = option.globalMatch(text); m.hasNext();)
        options.insert(m.next().captured());
    return options;
}

struct HelpCase {
    const char* name;
    QStringList args;    // run in an empty folder
    const char* command; // whose help it prints
};

void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolCommandHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(ToolCommandHelp, PrintsTheCommandsHelpAndDoesNothingElse) {
    const HelpCase& c = GetParam();
    QTemporaryDir dir;
    QStringList args;
    for (QString a : c.args)
        args << a.replace("%F", kFeed);
    const ToolRun r = runTool(args, dir.path());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage:\n  fareboard-data %1 ").arg(c.command)))
        << r.out.toStdString();
    // Its own usage lines only, and how each command's output is written and refused.
    EXPECT_EQ(r.out.count(QRegularExpression(QStringLiteral("^  fareboard-data "),
                                             QRegularExpression::MultilineOption)),
              r.out.count(QRegularExpression(QStringLiteral("^  fareboard-data %1 ").arg(c.command),
                                             QRegularExpression::MultilineOption)));
    EXPECT_TRUE(r.out.contains("Exit status: 0 done"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ToolCommandHelp,
    ::testing::Values(
        HelpCase{"Gtfs", {"gtfs", "--help"}, "gtfs"},
        HelpCase{"GtfsAfterATrip", {"gtfs", "%F", "--trip", kTrip, "--out", ".", "--help"}, "gtfs"},
        HelpCase{"GtfsShort", {"gtfs", "-h"}, "gtfs"},
        HelpCase{"HelpGtfs", {"help", "gtfs"}, "gtfs"},
        HelpCase{"ToHy3", {"to-hy3", "--help"}, "to-hy3"},
        HelpCase{"ToHy3WithFiles", {"to-hy3", "in.csv", "out.hy3", "--help"}, "to-hy3"},
        HelpCase{"ToCsv", {"to-csv", "--help"}, "to-csv"},
        HelpCase{"Check", {"check", "--help"}, "check"},
        HelpCase{"ToTape", {"to-tape", "--help"}, "to-tape"},
        HelpCase{"ToSound", {"to-sound", "--help"}, "to-sound"},
        HelpCase{"Ticket", {"ticket", "--help"}, "ticket"},
        HelpCase{"DemoSettings", {"demo-settings", "--help"}, "demo-settings"}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return info.param.name; });

// The help of the whole tool lists every command's usage and how to get its help.
TEST(ToolHelp, TheOverviewListsEveryCommand) {
    QTemporaryDir dir;
    const ToolRun r = runTool({"--help"}, dir.path());
    ASSERT_EQ(r.status, 0);
    for (const char* command :
         {"to-hy3", "to-csv", "check", "to-tape", "to-sound", "ticket", "demo-settings", "gtfs"})
        EXPECT_TRUE(r.out.contains(QStringLiteral("  fareboard-data %1 ").arg(command))) << command;
    EXPECT_TRUE(r.out.contains("fareboard-data COMMAND --help"));
    EXPECT_EQ(runTool({"help", "no-such-command"}, dir.path()).status, 2);
}

// The options a command's help lists are those its one-line usage of a wrong call lists.
TEST(ToolHelp, TheHelpsOptionsAreTheUsagesOptions) {
    QTemporaryDir dir;
    const struct {
        QStringList wrong;
        const char* command;
    } cases[] = {{{"gtfs", kFeed, "--no-such-option"}, "gtfs"}, {{"ticket", "only-one"}, "ticket"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const ToolRun wrong = runTool(c.wrong, dir.path());
        ASSERT_EQ(wrong.status, 2);
        const QString help = runTool({c.command, "--help"}, dir.path()).out;
        const QString synopsis = help.section(QStringLiteral("\n\n"), 0, 0);
        // The one-line usage, whatever Qt says on the lines before it.
        const QStringList lines = wrong.err.split(u'\n').filter(QRegularExpression("^usage: "));
        ASSERT_EQ(lines.size(), 1) << wrong.err.toStdString();
        QSet<QString> usage = optionsIn(lines.first());
        usage.remove(QStringLiteral("--help"));
        EXPECT_EQ(optionsIn(synopsis), usage) << synopsis.toStdString() << "\n"
                                              << wrong.err.toStdString();
    }
}

// The route numbers the help gives are the ones --route-no takes: both ends written, one past
// either end refused as wrong use, with the same range in the message.
TEST(ToolHelp, TheRouteNumbersOfTheHelpAreTheOnesTaken) {
    QTemporaryDir dir;
    const QString help = runTool({"gtfs", "--help"}, dir.path()).out;
    const QRegularExpressionMatch range =
        QRegularExpression(QStringLiteral("--route-no\\s+\\((\\d+)\\.\\.(\\d+)\\)")).match(help);
    ASSERT_TRUE(range.hasMatch()) << help.toStdString();
    const int low = range.captured(1).toInt(), high = range.captured(2).toInt();
    const QString shown = range.captured(1) + ".." + range.captured(2);
    for (int n : {low, high}) {
        const ToolRun r = runTool(
            {"gtfs", kFeed, "--trip", kTrip, "--route-no", QString::number(n), "--out", "."},
            dir.path());
        EXPECT_EQ(r.status, 0) << n << r.err.toStdString();
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("%1.hy3").arg(n)))) << n;
    }
    for (int n : {low - 1, high + 1}) {
        const ToolRun r = runTool(
            {"gtfs", kFeed, "--trip", kTrip, "--route-no", QString::number(n), "--out", "."},
            dir.path());
        EXPECT_EQ(r.status, 2) << n;
        EXPECT_TRUE(r.err.contains(shown)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("%1.hy3").arg(n)))) << n;
    }
}

// Each range the help of to-sound gives: both ends taken, a step beyond either refused.
TEST(ToolHelp, TheSoundRangesOfTheHelpAreTheOnesTaken) {
    QTemporaryDir dir;
    const QString help = runTool({"to-sound", "--help"}, dir.path()).out;
    const struct {
        const char* kind; // "wav" or "mid"
        const char* line; // %1: the value tried
        const char* shown;
        double low, high, step;
    } cases[] = {
        {"wav", "rate %1", "8000..192000", 8000, 192000, 1},
        {"wav", "tone %1 10", "20..20000", 20, 20000, 1},
        {"wav", "tone 440 %1", "1..60000", 1, 60000, 1},
        {"wav", "tone 440 10 %1", "0..1", 0, 1, 0.01},
        {"wav", "chord 440+%1 10 0.5 100", "20..20000", 20, 20000, 1},
        {"wav", "tone 440 10 0.5 %1", "1..600000", 1, 600000, 1},
        {"wav", "rest %1", "0..60000", 0, 60000, 1},
        {"mid", "tempo %1", "20..400", 20, 400, 1},
        {"mid", "program %1", "1..128", 1, 128, 1},
        {"mid", "note C4 %1", "1..60000", 1, 60000, 1},
        {"mid", "note C4 10 %1", "1..127", 1, 127, 1},
        {"mid", "rest %1", "0..60000", 0, 60000, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(help.contains(QString::fromLatin1(c.shown))) << help.toStdString();
        const QString sound =
            QString::fromLatin1(c.kind) == "wav" ? "tone 440 10\n" : "note C4 10\n";
        for (const auto& [value, taken] :
             {std::pair{c.low, true}, std::pair{c.high, true}, std::pair{c.low - c.step, false},
              std::pair{c.high + c.step, false}}) {
            const QString desc = dir.filePath(QStringLiteral("%1.%2.txt").arg(++n).arg(c.kind));
            const QString out = dir.filePath(QStringLiteral("%1.%2").arg(n).arg(c.kind));
            QFile f(desc);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write((QString::fromLatin1(c.line).arg(value) + u'\n' + sound).toUtf8());
            f.close();
            const ToolRun r = runTool({"to-sound", desc, out}, dir.path());
            EXPECT_EQ(r.status, taken ? 0 : 1) << value << ": " << r.err.toStdString();
            EXPECT_EQ(QFile::exists(out), taken) << value;
        }
    }
}

} // namespace
