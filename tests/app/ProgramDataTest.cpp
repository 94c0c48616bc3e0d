// Where the program finds its own data: the installed tree beside its executable first, the
// build's data folder only when there is no installed one.
#include "reslib/ProgramData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lays out small folder trees below a temporary root and asks programdata which data folder
// belongs to a given program folder. The functions take the program's folder, the relative path
// and the build's folder as arguments, so an installed prefix, a build tree or neither can be
// played through without touching real ones. The last two tests ask about the running test program
// itself. make returns the cleaned path of the folder it created, so that results can be compared
// as text.
class ProgramDataTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }
    QString make(const QString& relative) {
        const QString path = QDir::cleanPath(root.filePath(relative));
        // ASSERT_TRUE returns without a value and cannot be used in a function that gives a
        // QString, so a failure is recorded here and the test goes on.
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
    QTemporaryDir root;
};

TEST_F(ProgramDataTest, InstalledTreeBesideTheExecutableWins) {
    const QString bin = make(QStringLiteral("prefix/bin"));
    const QString data = make(QStringLiteral("prefix/share/fareboard"));
    const QString build = make(QStringLiteral("build/data"));
    // Both candidates exist, so the answer shows the order of preference: the relative path leads
    // from prefix/bin to prefix/share/fareboard, and build/data is passed over.
    EXPECT_EQ(programdata::dataFolderFor(bin, programdata::installedRelative(), build), data);
}

TEST_F(ProgramDataTest, AMovedInstallationIsFoundWhereItIsNow) {
    const QString bin = make(QStringLiteral("elsewhere/opt/bin"));
    const QString data = make(QStringLiteral("elsewhere/opt/share/fareboard"));
    // With no build folder to fall back on, the answer can come only from the place beside bin.
    EXPECT_EQ(programdata::dataFolderFor(bin, programdata::installedRelative(), {}), data);
}

TEST_F(ProgramDataTest, BuildFolderOnlyWithoutAnInstalledTree) {
    const QString bin = make(QStringLiteral("build/src/app"));
    const QString build = make(QStringLiteral("build/data"));
    EXPECT_EQ(programdata::dataFolderFor(bin, programdata::installedRelative(), build), build);
}

TEST_F(ProgramDataTest, NeitherGivesNoFolder) {
    const QString bin = make(QStringLiteral("somewhere/bin"));
    // The build folder is named but was never created, so the result also shows that the fallback
    // is checked for existence and not just handed back.
    EXPECT_EQ(programdata::dataFolderFor(bin, programdata::installedRelative(),
                                         root.filePath(QStringLiteral("gone/data"))),
              QString());
    EXPECT_EQ(programdata::dataFolderFor({}, programdata::installedRelative(), {}), QString());
}

TEST_F(ProgramDataTest, AFileInPlaceOfTheFolderIsNotTheData) {
    const QString bin = make(QStringLiteral("prefix/bin"));
    make(QStringLiteral("prefix/share"));
    // A plain file has the name of the data folder. A test for mere existence would accept it, so
    // the lookup has to ask for a folder.
    QFile file(root.filePath(QStringLiteral("prefix/share/fareboard")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString build = make(QStringLiteral("build/data"));
    EXPECT_EQ(programdata::dataFolderFor(bin, programdata::installedRelative(), build), build);
}

TEST_F(ProgramDataTest, InstalledOnlyWithTheDataFolderBesideTheProgram) {
    const QString bin = make(QStringLiteral("prefix/bin"));
    make(QStringLiteral("prefix/share/fareboard"));
    const QString build = make(QStringLiteral("build/src/app"));
    make(QStringLiteral("build/data"));
    const QString bare = make(QStringLiteral("other/bin"));
    make(QStringLiteral("other/share"));
    QFile file(root.filePath(QStringLiteral("other/share/fareboard")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString rel = programdata::installedRelative();
    EXPECT_TRUE(programdata::isInstalledLayout(bin, rel));
    // A trailing slash on the program's folder must not change the answer.
    EXPECT_TRUE(programdata::isInstalledLayout(bin + QStringLiteral("/"), rel));
    EXPECT_FALSE(programdata::isInstalledLayout(build, rel)) << "a build folder";
    EXPECT_FALSE(programdata::isInstalledLayout(bare, rel)) << "a file in the data folder's place";
    EXPECT_FALSE(programdata::isInstalledLayout({}, rel));
}

TEST(ProgramDataOfThisBuildTest, ABuildIsNotAnInstalledProgram) {
    EXPECT_FALSE(programdata::isInstalled());
}

// Run from this build, the tests find the build's data: the speech's user dictionary is there.
TEST(ProgramDataOfThisBuildTest, TestsRunFromTheBuildFindTheBuiltData) {
    const QString data = programdata::dataFolder();
    // Checked first, because with an empty folder the next line would look for /13.hy3 in the root
    // of the file system.
    ASSERT_FALSE(data.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/13.hy3"))) << data.toStdString();
}

} // namespace
