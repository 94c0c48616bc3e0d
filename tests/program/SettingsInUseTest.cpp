// Two programs on one settings file: the second one is told the file is in use and leaves it to
// the first, so that neither exit overwrites what the other keeps.
#include "SettingsFileFixture.h"

#include "settings/SettingsLock.h"

#include <QScrollBar>

using mdlIniIoEx::SettingsLock;

namespace {

// Reads the speed straight from the file, without a program. A file that does not decode gives -1,
// which no test here stores.
qint32 storedSpeed(const QString& path) {
    const mdlIniIoEx::SettingsFileData data = mdlIniIoEx::readSettingsFile(path);
    const mdlIniIoEx::SettingsReadResult r = mdlIniIoEx::decodeSettings(data.bytes);
    return r.ok() ? r.records.CtrlData.HScroll1[0] : -1;
}

// Looks through the whole list, as other messages may have been shown before this one.
bool saidInUse(const std::vector<ShownBox>& boxes) {
    for (const ShownBox& b : boxes)
        if (b.text.contains(QStringLiteral("別のプログラムが使用中")))
            return true;
    return false;
}

} // namespace

TEST_F(SettingsFileTest, ASecondProgramOnTheFileSaysSoAndLeavesTheFileToTheFirst) {
    auto first = newProgram();
    ASSERT_TRUE(first->startUp());
    EXPECT_FALSE(saidInUse(boxes));
    first->program.console()->HScroll1[0]->setValue(1500);

    auto second = newProgram();
    ASSERT_TRUE(second->startUp());
    ASSERT_TRUE(saidInUse(boxes));
    EXPECT_TRUE(boxes.back().text.endsWith(path)) << boxes.back().text.toStdString();
    second->program.console()->HScroll1[0]->setValue(700);
    second->program.saveSettings();
    // Neither program has saved successfully so far, so a file here could only come from the
    // second.
    EXPECT_FALSE(QFile::exists(path)) << "the second program wrote the file";

    first->program.saveSettings();
    EXPECT_EQ(storedSpeed(path), 1500);
    // The second program tries again now that the file exists; its 700 must not replace the stored
    // 1500.
    second->program.saveSettings();
    EXPECT_EQ(storedSpeed(path), 1500) << "the second program's exit overwrote the first's save";
}

TEST_F(SettingsFileTest, OnceTheFirstProgramEndedTheNextOneHoldsTheFile) {
    // The temporary program is destroyed at the end of this statement, which gives up its hold on
    // the file before the next one starts.
    ASSERT_TRUE(newProgram()->startUp());
    boxes.clear();
    auto next = newProgram();
    ASSERT_TRUE(next->startUp());
    EXPECT_FALSE(saidInUse(boxes));
    next->program.console()->HScroll1[0]->setValue(900);
    next->program.saveSettings();
    EXPECT_EQ(storedSpeed(path), 900);
}
