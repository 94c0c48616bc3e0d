// Both programs run with arguments whose bytes are not UTF-8 (Shift_JIS names from an old disk):
// each refuses the line as wrong use, names the argument with its odd bytes escaped, and
// touches no file, so no file with U+FFFD in its name appears beside the user's.
#include "support/RawNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using rawnames::kTokyoSjis;

// One shared test body runs a built program in a temporary folder for each table row, with
// arguments passed as raw bytes. The folder is filled first with this well-formed CSV file and
// with a file under a Shift_JIS name, and its listing is taken before the run and compared
// afterwards. A row gives the arguments and the end of the expected message; the body puts the
// program's name in front and checks the exit code, both output streams and the folder.
const QByteArray kFareCsv = "StopName,TicketNo,Fare1\n中央駅前,1,0\n本町,2,170\n";

struct Refusal {
    const char* label;
    bool dataTool; // fareboard-data, else fareboard
    // Bytes rather than QString, because decoding would turn the odd bytes into U+FFFD before the
    // program could see them.
    QList<QByteArray> args;
    const char* says; // after "<program>: "
};

class NotUtf8Argument : public ::testing::TestWithParam<Refusal> {};

TEST_P(NotUtf8Argument, IsRefusedByNameAndNoFileIsMade) {
    const Refusal& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile csv(dir.filePath(QStringLiteral("in.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly) && csv.write(kFareCsv) == kFareCsv.size());
    csv.close();
    // The user's file, under its Shift_JIS name.
    ASSERT_TRUE(rawnames::save(dir.path(), kTokyoSjis + ".hy3", "\x01\x00"));
    // Taken once both files are in place, so a file that the run adds to the folder or renames in
    // it makes the two lists differ.
    const QList<QByteArray> before = rawnames::entries(dir.path());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The settings and data folders lie inside the temporary folder, so the run does not depend on
    // the settings of whoever runs the tests.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("share")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A pattern inherited from the environment would reshape Qt's messages, and standard error is
    // compared to the letter below.
    env.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    const QString program = QString::fromUtf8(c.dataTool ? FAREBOARD_DATA_TOOL : FAREBOARD_PROGRAM);
    const rawnames::Run run = rawnames::run(program, c.args, dir.path(), env);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.code, 2) << run.err.constData();
    const QByteArray says = QByteArray(c.dataTool ? "fareboard-data: " : "fareboard: ") + c.says;
    // The whole stream must be this one line, so an extra warning fails too. For DataToolTextValue
    // it is: fareboard-data: the value "\x93\x8c\x8b\x9e" of --stop is not UTF-8.
    EXPECT_EQ(run.err.toStdString(), (says + '\n').toStdString());
    EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
    EXPECT_FALSE(rawnames::holdsReplacement(dir.path()));
    EXPECT_EQ(rawnames::entries(dir.path()), before);
}

const QByteArray kTokyoHy3 = kTokyoSjis + ".hy3";

// File names are answered with advice to rename, text values with the option they belong to.
// Neither feed.zip nor p.4SP is in the folder, so those rows also show that the bytes are refused
// before a missing file is reported. In ProgramRecordWithEquals the message quotes only what
// follows the equals sign. The labels become test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, NotUtf8Argument,
    ::testing::Values(
        // A writer would make "\uFFFD\uFFFD.hy3" beside the user's file.
        Refusal{"DataToolOutput",
                true,
                {"to-hy3", "in.csv", kTokyoHy3},
                "the file name \"\\x93\\x8c\\x8b\\x9e.hy3\" is not UTF-8; rename it (for example "
                "with convmv -f shift_jis -t utf8)"},
        Refusal{"DataToolInput",
                true,
                {"to-csv", kTokyoHy3, "out.csv"},
                "the file name \"\\x93\\x8c\\x8b\\x9e.hy3\" is not UTF-8; rename it (for example "
                "with convmv -f shift_jis -t utf8)"},
        Refusal{"DataToolCheckOfSeveral",
                true,
                {"check", "in.csv", "sub/" + kTokyoHy3},
                "the file name \"sub/\\x93\\x8c\\x8b\\x9e.hy3\" is not UTF-8; rename it (for "
                "example with convmv -f shift_jis -t utf8)"},
        Refusal{"DataToolFolderOption",
                true,
                {"gtfs", "feed.zip", "--trip", "T1", "--out", "out" + kTokyoSjis},
                "the file name \"out\\x93\\x8c\\x8b\\x9e\" is not UTF-8; rename it (for example "
                "with convmv -f shift_jis -t utf8)"},
        Refusal{"DataToolTextValue",
                true,
                {"ticket", "p.4SP", "--stop", kTokyoSjis, "out.png"},
                "the value \"\\x93\\x8c\\x8b\\x9e\" of --stop is not UTF-8"},
        // Read at the start and written at the exit under the decoded name.
        Refusal{"ProgramSettings",
                false,
                {"--settings", kTokyoSjis + ".in4", "--exit-after-start"},
                "the file name \"\\x93\\x8c\\x8b\\x9e.in4\" is not UTF-8; rename it (for example "
                "with convmv -f shift_jis -t utf8)"},
        Refusal{"ProgramRecordWithEquals",
                false,
                {"--replay", "7", "--record=" + kTokyoSjis + ".mp4"},
                "the file name \"\\x93\\x8c\\x8b\\x9e.mp4\" is not UTF-8; rename it (for example "
                "with convmv -f shift_jis -t utf8)"},
        Refusal{"ProgramFeedFolder",
                false,
                {"--follow", "7", "--realtime", kTokyoSjis},
                "the file name \"\\x93\\x8c\\x8b\\x9e\" is not UTF-8; rename it (for example "
                "with convmv -f shift_jis -t utf8)"},
        Refusal{"ProgramTextValue",
                false,
                {"--follow", "7", "--vehicle", kTokyoSjis},
                "the value \"\\x93\\x8c\\x8b\\x9e\" of --vehicle is not UTF-8"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.label); });

} // namespace
