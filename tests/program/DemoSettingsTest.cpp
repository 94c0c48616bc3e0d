// The settings file that `./dev run` starts the demo on: a first start with the sample data
// folders and sounds chosen.
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "options/frmOption.h"
#include "reslib/FileExists.h"
#include "settings/OptionsModel.h"
#include "support/TestProgram.h"
#include "ticket/TicketPlugin.h"
#include "ticket/mdlSeiriken.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the fare data tool's demo-settings command on a path in a temporary folder, then starts a
// board-only program on that path. The options model is checked first, then the picture size the
// console took from the plug-in, and last the options window and the places of board and console.
TEST(DemoSettings, ChooseTheSampleFoldersAndSoundsAndLeaveThePlacesToTheStart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("demo.in4"));
    QProcess tool;
    tool.start(QStringLiteral(FAREDATA_TOOL),
               {QStringLiteral("demo-settings"), path, QStringLiteral(FAREDATA_BUILT)});
    // False after 30 seconds, and also when the tool could not be started, so the exit code is
    // read only from a finished run.
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    TestProgram app(TestProgram::BoardOnly, false, path);
    ASSERT_TRUE(app.startUp());
    // Has to come before the options() call below, which hands out that window.
    EXPECT_FALSE(app.program.optionsWindowBuilt()) << "a start builds no options window";
    const OptionsModel& m = app.program.optionsModel();
    EXPECT_FALSE(app.program.settings().loadFailed());
    EXPECT_EQ(m.fareFolder(), QStringLiteral(FAREDATA_BUILT));
    EXPECT_EQ(m.tapeFolder(), QStringLiteral(FAREDATA_BUILT));
    // Index 2 is left out, so its sound file goes unchecked.
    for (int box : {0, 1, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(box);
        EXPECT_TRUE(FileExists(m.soundFile(box))) << m.soundFile(box).toStdString();
    }
    EXPECT_TRUE(m.stepSoundAlways());
    EXPECT_TRUE(m.previewUsed());
    ticket::PlgInfo plugin;
    // Zero means no plug-in was read, and the size compared next would then mean nothing.
    ASSERT_NE(LM4_GetPlgInfo(m.pluginPath(), plugin), 0);
    EXPECT_EQ(app.program.console()->ticketPictureSize(),
              QSize(plugin.PreviewWidth, plugin.PreviewHeight))
        << "the sample plug-in's picture size, taken at start";
    const frmOption& o = *app.program.options();
    EXPECT_TRUE(o.chkUseSeiriPrev->isChecked());
    EXPECT_EQ(o.List1->count(), 10) << "the sample plug-in's notes, shown when the window opens";
    EXPECT_EQ(app.program.board().pos(), QPoint(0, 0)) << "where the first start puts it";
    const QRect screen = app.program.console()->screen()->geometry();
    // QRect's bottomRight is the last pixel inside: a 1920 by 1080 screen at 0,0 gives 1919,1079.
    // frameGeometry counts the window's frame too.
    EXPECT_EQ(app.program.console()->frameGeometry().bottomRight(), screen.bottomRight());
}

} // namespace
