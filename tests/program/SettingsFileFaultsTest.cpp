// The settings file and its companion where the path is no ordinary file or the disk is full:
// the failure is shown, and neither file is lost or replaced.
#include "SettingsFileFixture.h"

using namespace mdlIniIoEx;

namespace {

// What stands at `p` itself, links not followed.
std::string kindAt(const QString& p) {
    // A struct left by a failed lstat is not read, because the function returns before looking at
    // st_mode.
    struct stat st {};
    // lstat and not stat: a link to a FIFO must read "link", not "fifo". Any failure of the call
    // gives "none", so a path that does not exist reads the same as one that cannot be reached.
    if (::lstat(QFile::encodeName(p).constData(), &st) != 0)
        return "none";
    return S_ISLNK(st.st_mode)    ? "link"
           : S_ISREG(st.st_mode)  ? "file"
           : S_ISDIR(st.st_mode)  ? "folder"
           : S_ISFIFO(st.st_mode) ? "fifo"
                                  : "other";
}

// Three such paths in turn: a folder, a FIFO and a link to that FIFO. Each is loaded and saved
// once, and its kind is compared before and after.
TEST_F(SettingsFileTest, ASettingsPathThatIsNoOrdinaryFileIsReportedAtStartAndAtTheExit) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("folder.in4")));
    // Opening a FIFO for reading normally waits until a writer comes, so a load that opened the
    // path plainly would hang here instead of reporting.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.in4")).constData(), 0644), 0);
    // The target is relative, so it resolves against the folder the link lies in, which is the
    // same temporary folder.
    ASSERT_TRUE(QFile::link("fifo.in4", dir.filePath("link.in4")));
    for (const char* name : {"folder.in4", "fifo.in4", "link.in4"}) {
        SCOPED_TRACE(name);
        // Emptied for each path, so that the counts below, one after the load and two after the
        // save, belong to this path alone.
        boxes.clear();
        // Set before newProgram(), which hands the current path to the program it builds.
        path = dir.filePath(name);
        const std::string kind = kindAt(path);
        auto app = newProgram();
        load(*app);
        ASSERT_EQ(boxes.size(), 1u) << "the start says so";
        // The whole text is compared. A damaged file adds a line naming its .bad copy, and such a
        // line here would fail the comparison.
        EXPECT_EQ(boxes[0].text, QStringLiteral("エラー Code:75\r\n内容:パス名が無効です。"))
            << "nothing is kept as .bad: " << boxes[0].text.toStdString();
        EXPECT_TRUE(app->program.settings().loadFailed());
        save(*app);
        ASSERT_EQ(boxes.size(), 2u) << "the exit says so";
        EXPECT_EQ(boxes[1].text, QStringLiteral("エラー Code:75\r\n内容:パス名が無効です。"));
        EXPECT_EQ(kindAt(path), kind) << "left as it was";
        EXPECT_EQ(kindAt(badCopyPath(path)), "none");
    }
    // Checked again after the loop: a save that wrote through the link would have replaced the
    // FIFO behind it.
    EXPECT_EQ(kindAt(dir.filePath("fifo.in4")), "fifo");
}

// One program saves and a second one loads. What the settings file has no field for must travel
// through the companion, at the same path with ".ini" added.
TEST_F(SettingsFileTest, TheVoiceTheBacklightAndTheCompanyComeBackFromTheCompanion) {
    const QString plugin = QStringLiteral(SAMPLE_TICKETS "/three-companies.4SP");
    const SpeechVoice voice{QStringLiteral("ja+f4"), 210, 40, 120};
    // Declared outside the block because the bytes are compared again once the first program is
    // gone.
    QByteArray settingsBytes;
    {
        auto app = newProgram();
        frmOption& o = *app->program.options();
        frmCtl& console = *app->program.console();
        o.txtSeiriPlgDir->setText(plugin);
        // The list of companies is filled from the plug-in, so this has to succeed before an entry
        // of Combo1 can be chosen.
        ASSERT_NE(o.SetPlgin(plugin), 0);
        ASSERT_EQ(console.Combo1->count(), 3);
        // Entry 1 of 0 to 2 is 南浜バス, the name looked for in the companion below.
        console.Combo1->setCurrentIndex(1);
        // The third button has index 2, and that index is the backlight value the companion is
        // expected to hold.
        console.Option4[2]->setChecked(true);
        console.move(0, 400); // clear of the board, where the next start keeps it
        app->speech.voiceValue = voice;
        app->program.replay()->setLeadSeconds(42);
        save(*app);
        settingsBytes = fileBytes(path);
        EXPECT_EQ(settingsBytes, encodeSettings(held(*app)))
            << "the settings file holds its own fields and nothing more";
    }
    // The streamed text is evaluated only when the assertion fails, that is when there is a box,
    // so front() is never called on an empty vector.
    ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    const CompanionFileData companion = readCompanionFile(path + ".ini");
    ASSERT_TRUE(companion.failure.ok());
    EXPECT_EQ(companion.records.backlight, 2);
    EXPECT_EQ(companion.records.company, QStringLiteral("南浜バス"));
    EXPECT_EQ(companion.records.replayLead, 42);

    auto next = newProgram();
    frmCtl& console = *next->program.console();
    // If a new console already had button 2 checked, the same check after the load would prove
    // nothing.
    ASSERT_NE(console.checkedBacklight(), std::optional<int>(2));
    load(*next);
    ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    EXPECT_EQ(next->speech.voiceValue, voice);
    EXPECT_EQ(console.checkedBacklight(), std::optional<int>(2));
    // The companion keeps the company by name, and this test never gives the second program the
    // plug-in itself. Entry 1 therefore shows that the load filled the list and then found the
    // name in it.
    EXPECT_EQ(console.companyIndex(), 1);
    EXPECT_EQ(next->program.replay()->leadSeconds(), 42) << "the replay's lead";
    EXPECT_EQ(console.Combo1->currentText(), QStringLiteral("南浜バス"));
    // The next exit writes the same settings file.
    save(*next);
    EXPECT_EQ(fileBytes(path), settingsBytes);
}

// Both settings files lie in one folder. Their companions differ because each takes its name from
// its settings file, so the second save must not change the voice of the first.
TEST_F(SettingsFileTest, EachSettingsFileKeepsItsOwnVoice) {
    const QString first = dir.filePath("first.in4");
    const QString second = dir.filePath("second.in4");
    const SpeechVoice voices[] = {{QStringLiteral("ja+m3"), 100, 10, 20},
                                  {QStringLiteral("ja+f2"), 300, 90, 180}};
    // Counts along with the paths: both loops must go through them in the same order for voices[i]
    // to belong to p.
    int i = 0;
    for (const QString& p : {first, second}) {
        path = p;
        auto app = newProgram();
        app->speech.voiceValue = voices[i++];
        save(*app);
    }
    i = 0;
    for (const QString& p : {first, second}) {
        path = p;
        auto app = newProgram();
        load(*app);
        EXPECT_EQ(app->speech.voiceValue, voices[i++]) << qPrintable(p);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SettingsFileTest, ACompanionThatIsNoOrdinaryFileIsReportedAndLeftAsItIs) {
    {
        // This first save writes both files as ordinary ones, so that just the companion is at
        // fault later.
        auto app = newProgram();
        save(*app);
    }
    const QString companion = path + ".ini";
    // The ordinary companion has to go first, since mkfifo fails on a name that exists.
    ASSERT_TRUE(QFile::remove(companion));
    ASSERT_EQ(::mkfifo(QFile::encodeName(companion).constData(), 0644), 0);
    auto app = newProgram();
    load(*app);
    ASSERT_EQ(boxes.size(), 1u);
    // Only the beginning is compared, because the text goes on to name the companion.
    EXPECT_TRUE(
        boxes[0].text.startsWith(QStringLiteral("エラー Code:75\r\n内容:パス名が無効です。")))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("fareboard.in4.ini")));
    EXPECT_FALSE(app->program.settings().loadFailed()) << "the settings file itself was fine";
    save(*app);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[1].text.contains(QStringLiteral("fareboard.in4.ini")));
    EXPECT_EQ(kindAt(companion), "fifo");
    // The companion's failure must not keep the settings file from being written whole.
    EXPECT_TRUE(decodeSettings(fileBytes(path)).ok());
}

// A real full file system: a tmpfs of 64 KiB in a private mount namespace.
TEST_F(SettingsFileTest, AFullDiskAtTheExitShowsDiskFullAndBothFilesStayWhole) {
    // Outside the namespace the test hands itself over and returns, so the steps below run only
    // where inside() holds.
    if (!privatemount::inside())
        return privatemount::runCurrentTestInside();
    // Declared before the programs, so it is destroyed after them.
    privatemount::Tmpfs disk(dir.filePath("disk"), 64 * 1024);
    ASSERT_TRUE(disk.ok()) << qPrintable(disk.why());
    path = dir.filePath("disk/fareboard.in4");
    {
        auto app = newProgram();
        app->program.options()->Text2[0]->setText(QStringLiteral("/old"));
        app->speech.voiceValue.rate = 111;
        save(*app);
    }
    ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    const QByteArray old = fileBytes(path);
    const QByteArray oldCompanion = fileBytes(path + ".ini");
    // Makes sure that the old bytes hold "/old". Equal bytes at the end then mean the old file and
    // not the new one.
    ASSERT_EQ(decodeSettings(old).records.Option.Text2[0], QStringLiteral("/old"));
    ASSERT_FALSE(oldCompanion.isEmpty());
    // Filled after the first save, which needed the room, and before the exit under test.
    ASSERT_TRUE(privatemount::fillUp(dir.filePath("disk/filler")));

    auto app = newProgram();
    int quits = 0;
    app->program.console()->setQuitHandler([&] { ++quits; });
    // The long text and the other rate make both files differ from those on the disk, so an
    // overwrite of either would show.
    app->program.options()->Text2[0]->setText(QString(2000, QLatin1Char('n')));
    app->speech.voiceValue.rate = 222;
    bool ended = false;
    const std::vector<QString> seen = exitAnsweringYes(*app, &ended);
    EXPECT_TRUE(ended);
    ASSERT_EQ(seen.size(), 2u) << "the exit question, then one failure for both files";
    EXPECT_EQ(seen[1],
              QStringLiteral("エラー Code:61\r\n内容:ディスクの空き容量が不足しています。"));
    EXPECT_EQ(quits, 1) << "the exit goes on";
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_EQ(fileBytes(path + ".ini"), oldCompanion);
    // A partly written file left beside the two would appear in this list. QDir sorts by name by
    // default, which fixes the order expected here.
    EXPECT_EQ(QDir(dir.filePath("disk")).entryList(QDir::Files),
              (QStringList{"fareboard.in4", "fareboard.in4.ini", "filler"}));
}

} // namespace
