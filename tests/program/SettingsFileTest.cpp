// The settings file through the real windows: what an exit saves comes back at the next start,
// and no bad file, full disk or unwritable folder loses the operator's settings.
#include "SettingsFileFixture.h"

using namespace mdlIniIoEx;

namespace {

// A value for every field that differs from what a new set of windows holds.
SettingsRecords everythingChanged(const SettingsRecords& d) {
    // Starting from the defaults leaves txtSelectSound[2] as it was, since the sound loop below
    // skips that index.
    SettingsRecords r = d;
    OptionInfo& o = r.Option;
    o.Text2 = {QStringLiteral("/データ/運賃"), QStringLiteral("/データ/放送")};
    o.Check1 = d.Option.Check1 ? 0 : 1;
    o.Command5 = {0x010203, 0x040506, 0x070809};
    o.Combo2 = 5;
    o.Check2 = 1;
    o.Option3 = {0, -1, -1, 0, 0, -1, -1, 0}; // individually: user pictures for all three
    o.txtSelectPanel = {QStringLiteral("/p/off.bmp"), QStringLiteral("/p/on1.gif"),
                        QStringLiteral("/p/on2.jpg")};
    o.Command8 = {0x111111, 0x222222, 0x333333};
    o.Check3 = {1, 1, 1, 1, 1};
    o.Combo4 = {4, 9, 14, 19, 99};
    o.Command9 = {0x445566, 0x778899, 0xAABBCC};
    o.Combo3 = 2;
    o.Check4 = 1;
    o.Combo6 = 2;
    o.Combo5 = 1;
    o.Check5 = 1;
    for (size_t i = 0; i < o.txtSelectSound.size(); ++i)
        if (i != 2)
            o.txtSelectSound[i] = QStringLiteral("/音/%1.wav").arg(i);
    // A chosen button is stored as -1 and the others as 0, so turning the entries round makes them
    // differ from the defaults whatever those were: {-1, 0} becomes {0, -1}. The two loops below
    // work the same way.
    for (size_t i = 0; i < o.Option2.size(); ++i)
        o.Option2[i] = d.Option.Option2[i] ? 0 : -1;
    for (size_t i = 0; i < o.Option6.size(); ++i)
        o.Option6[i] = d.Option.Option6[i] ? 0 : -1;
    for (size_t i = 0; i < o.Option7.size(); ++i)
        o.Option7[i] = d.Option.Option7[i] ? 0 : -1;
    o.Combo1 = 149;
    o.chkUseSeiriPrev = 1;
    o.txtSeiriPlgDir = QStringLiteral("/plg/券.4SP");
    // Three buttons can't simply be turned round, as two of them would end up chosen. The choice
    // goes to the opposite end instead: a default of {0, 0, -1} becomes {-1, 0, 0}, and {-1, 0, 0}
    // becomes {0, 0, -1}.
    o.Option4 =
        d.Option.Option4[2] ? std::array<qint16, 3>{-1, 0, 0} : std::array<qint16, 3>{0, 0, -1};
    o.Label10 = QStringLiteral("2030/01/02");
    // The console below the board, clear of it.
    r.CtrlData = {0, {1500, 2500}, 1, 1, 1500, 6000};
    // Places are kept in twips, 15 to the pixel: 450 and 600 put the board at (30, 40), and the
    // console's 1500 and 6000 above put it at (100, 400). The checks after the reload use these
    // pixel values.
    r.Form = {450, 600};
    for (size_t i = 0; i < r.CustColors.size(); ++i)
        r.CustColors[i] = qint32(0x100 + i);
    // Index n belongs to cell n + 1. Cell 7 has n = 6 and gets Shift 6 % 4 = 2, ZeroMode (6 / 4) %
    // 4 = 1 and FillZero 6 % 5 = 1. The three together repeat only after 80 cells, so a rule that
    // lands on a neighbouring cell is noticed.
    for (int n = 0; n < kCellRules; ++n)
        r.DegitRules[size_t(n)] = {qint16(n % 4), qint16((n / 4) % 4), qint16(n % 5)};
    return r;
}

// Puts `r` into the windows of `app` through their controls.
void putIntoWindows(TestProgram& app, const SettingsRecords& r) {
    // A failed ASSERT in here leaves this helper but not the test that called it. The caller
    // therefore compares what the windows hold with `r` before it goes on.
    Program& p = app.program;
    ASSERT_TRUE(p.options()->SetOptionInfo(r.Option).ok());
    ASSERT_TRUE(p.console()->SetCtrlDataInfo(r.CtrlData).ok());
    p.board().SetFormInfo(r.Form);
    for (size_t i = 0; i < r.CustColors.size(); ++i)
        p.options()->CustColors[i] = OleColor(r.CustColors[i]);
    for (int n = 1; n <= kCellRules; ++n) {
        // Degit is counted from 1 and DegitRules from 0, hence the n - 1 on the next line.
        K_Degit& c = *p.board().Degit[size_t(n)];
        const DegitRule& rule = r.DegitRules[size_t(n - 1)];
        c.setShift(rule.Shift);
        c.setZeroMode(rule.ZeroMode);
        c.setFillZero(rule.FillZero);
    }
}

// Runs two programs one after the other on the same path: the first takes changed values through
// its controls and saves, the second loads them and must hold the same records.
TEST_F(SettingsFileTest, EverythingSavedComesBackAtTheNextStart) {
    // Declared outside the block because it is compared again after the first program is gone.
    SettingsRecords wanted;
    {
        auto app = newProgram();
        app->program.console()->show();
        app->program.board().show();
        const SettingsRecords defaults = held(*app);
        wanted = everythingChanged(defaults);
        // The test itself changes every field, but for the unused sound box and the middle
        // one of three option buttons, which holds 0 whichever of the outer two is chosen.
        for (const Field& f : fields()) {
            // The view makes == compare the characters of the name.
            const QByteArrayView source(f.source);
            if (source == "txtSelectSound(2)" || source == "Option4(1)")
                continue;
            SettingsRecords a = defaults, b = wanted;
            // The accessors for the fields sit in a variant because their types differ. The
            // generic lambda has the chosen accessor point into both records and compares the
            // values in the field's own type.
            const bool same = std::visit([&](auto at) { return *at(a) == *at(b); }, f.at);
            EXPECT_FALSE(same) << "field " << f.number << " " << f.source;
        }
        putIntoWindows(*app, wanted);
        // Checked before the file comes into play, so a control that alters its value is told
        // apart from a fault in saving or loading.
        ASSERT_EQ(held(*app), wanted) << "each control gives back what was written into it";
        save(*app);
    }
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    auto next = newProgram();
    next->program.console()->show();
    next->program.board().show();
    load(*next);
    ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    EXPECT_EQ(held(*next), wanted);
    // A few controls looked at directly.
    Program& p = next->program;
    EXPECT_EQ(p.options()->Text2[0]->text(), QStringLiteral("/データ/運賃"));
    EXPECT_EQ(p.options()->Combo4[4]->currentIndex(), 99);
    EXPECT_EQ(p.console()->HScroll1[0]->value(), 1500);
    EXPECT_EQ(p.board().ChimeiCtl->Speed(), 1500) << "the scroll handler ran";
    EXPECT_EQ(p.console()->EntryMode, 0);
    EXPECT_TRUE(p.console()->Check4->isChecked());
    EXPECT_EQ(p.console()->Check4->text(), QStringLiteral("<<")) << "the preview opened";
    EXPECT_TRUE(p.console()->Check2->isChecked());
    EXPECT_EQ(p.board().pos(), QPoint(30, 40));
    EXPECT_EQ(p.console()->frameGeometry().topLeft(), QPoint(100, 400));
    // Cell 7 is index 6 in everythingChanged: (6 / 4) % 4 = 1.
    EXPECT_EQ(p.board().Degit[7]->ZeroMode(), 1);
    // The strip's background comes from Command9[0], which was set to 0x445566, so the load has to
    // pass option colours on to the board.
    EXPECT_EQ(p.board().ChimeiCtl->BackColor(), 0x445566u);
}

TEST_F(SettingsFileTest, AfterAStartWithAFileEveryCellIsBlankInTheStoredColours) {
    {
        auto app = newProgram();
        app->program.options()->Command8[0]->setFaceColor(0x00102030);
        app->program.options()->Command8[2]->setFaceColor(0x00405060);
        save(*app);
    }
    auto next = newProgram();
    // The cells get numbers first, so a load that left them alone would show in the check below.
    for (int n = 1; n <= 50; ++n)
        next->program.board().Degit[size_t(n)]->setValue(qint32(n));
    load(*next);
    for (int n = 1; n <= 50; ++n) {
        const K_Degit& c = *next->program.board().Degit[size_t(n)];
        // A blank cell holds a string of one space, not an empty or null value. Its background
        // comes from Command8[0] and its digits from Command8[2].
        EXPECT_EQ(c.Value(), QVariant(QStringLiteral(" "))) << n;
        EXPECT_EQ(c.BackColor(), 0x00102030u) << n;
        EXPECT_EQ(c.DegitForeColor(), 0x00405060u) << n;
    }
    EXPECT_EQ(next->program.board().TimeDegit[1]->BackColor(), 0x00102030u);
}

TEST_F(SettingsFileTest, FirstStartRecordsAreWhatAFirstStartHolds) {
    TestProgram app(TestProgram::BoardOnly, false, path);
    ASSERT_TRUE(app.startUp());
    SettingsRecords r = held(app);
    // Where the windows stand depends on the screen and on the start-up's placing, so both places
    // are cleared before the comparison.
    r.CtrlData.Left = r.CtrlData.Top = 0;
    r.Form = {};
    // The date is taken from the test's clock, so the expected records don't depend on the day the
    // test runs.
    EXPECT_EQ(r, firstStartRecords(clock.now().date().toString(QStringLiteral("yyyy/MM/dd"))));
}

TEST_F(SettingsFileTest, CheckBoxesAreStoredAsZeroOneAndTwo) {
    auto app = newProgram();
    frmOption& o = *app->program.options();
    o.Check1->setChecked(true);
    o.Check2->setChecked(false);
    o.Check5->setCheckState(Qt::PartiallyChecked);
    // The records and Qt number the states differently: Qt has PartiallyChecked as 1 and Checked
    // as 2, the file has 1 for checked and 2 for grey. A plain cast of the enum would swap the
    // two.
    SettingsRecords r = held(*app);
    EXPECT_EQ(r.Option.Check1, 1);
    EXPECT_EQ(r.Option.Check2, 0);
    EXPECT_EQ(r.Option.Check5, 2);
    // Check1 and Check2 are turned round so that a write which did nothing would fail. Check5
    // stays at 2 and shows that writing the grey state back does not turn it into a tick.
    r.Option.Check1 = 0;
    r.Option.Check2 = 1;
    r.Option.Check5 = 2;
    ASSERT_TRUE(o.SetOptionInfo(r.Option).ok());
    EXPECT_FALSE(o.Check1->isChecked());
    EXPECT_EQ(o.Check2->checkState(), Qt::Checked);
    EXPECT_EQ(o.Check5->checkState(), Qt::PartiallyChecked);
}

// The strip's two bold boxes draw bold for a checked box (1) only: a grey one (2) in the file
// leaves the strip and the prefix in their plain face once the load has applied the options.
TEST_F(SettingsFileTest, TheStripIsBoldForACheckedBoxOnly) {
    SettingsRecords r;
    {
        auto app = newProgram();
        r = held(*app);
    }
    struct Case {
        qint16 check4, check5;
        bool fontBold, tsugiwaBold;
    };
    // The mixed pairs show that the boxes act independently: Check4 decides FontBold and Check5
    // decides TsugiwaBold, so {2, 1} makes the prefix bold and leaves the strip plain.
    for (const Case& c :
         {Case{0, 0, false, false}, Case{1, 1, true, true}, Case{2, 2, false, false},
          Case{2, 1, false, true}, Case{1, 2, true, false}}) {
        SCOPED_TRACE(testing::Message() << "Check4 " << c.check4 << ", Check5 " << c.check5);
        r.Option.Check4 = c.check4;
        r.Option.Check5 = c.check5;
        writeFile(encodeSettings(r));
        auto app = newProgram();
        load(*app);
        EXPECT_TRUE(boxes.empty());
        const ChimeiCtl_DX& strip = *app->program.board().ChimeiCtl;
        EXPECT_EQ(strip.FontBold(), c.fontBold);
        EXPECT_EQ(strip.TsugiwaBold(), c.tsugiwaBold);
        EXPECT_EQ(held(*app).Option.Check5, c.check5) << "the grey box is kept as it is";
    }
}

// A missing file is the normal state of a first start, so it counts neither as a failed load nor
// as something to tell the operator.
TEST_F(SettingsFileTest, NoFileNoMessageAndTheDefaultsStand) {
    auto app = newProgram();
    const SettingsRecords before = held(*app);
    load(*app);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(held(*app), before);
    EXPECT_FALSE(app->program.settings().loadFailed());
}

TEST_F(SettingsFileTest, ShortFileIsRefusedWholeAndKeptAsBadAtTheNextSave) {
    QByteArray good;
    {
        auto app = newProgram();
        app->program.options()->Text2[0]->setText(QStringLiteral("/kept"));
        save(*app);
        good = fileBytes(path);
    }
    // One missing byte at the very end leaves the text "/kept" intact in the file. That Text2[0]
    // is still empty after the load shows that the bytes are decoded as a whole before any window
    // is touched.
    const QByteArray cut = good.left(good.size() - 1);
    writeFile(cut);
    auto app = newProgram();
    load(*app);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("ルミナRir4"));
    EXPECT_TRUE(boxes[0].text.startsWith(
        QStringLiteral("エラー Code:62\r\n内容:ファイルの終わりを超えて入力しようとしました。")))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("fareboard.in4.bad")));
    EXPECT_TRUE(app->program.options()->Text2[0]->text().isEmpty()) << "nothing was applied";
    EXPECT_TRUE(app->program.settings().loadFailed());
    // The same program that failed to load now saves. The save has to put the damaged file under
    // the .bad name before a new one takes its place, or the operator's only copy would be lost.
    save(*app);
    EXPECT_EQ(fileBytes(badCopyPath(path)), cut) << "the file that failed is kept beside";
    EXPECT_TRUE(decodeSettings(fileBytes(path)).ok()) << "the new one is whole";
}

// One bad value with what must and must not have reached the windows when the load stops at it.
// The code is the number shown in the message: 6 for a pause that does not fit 16 bits, 380 in the
// other cases.
struct RefusedCase {
    const char* label;
    std::function<void(SettingsRecords&)> spoil;
    int code;
    // Written before the refused value: stays. Written after it: not reached.
    std::function<bool(TestProgram&)> earlierApplied;
    std::function<bool(TestProgram&)> laterApplied;
};

class RefusedValue : public SettingsFileTest, public ::testing::WithParamInterface<RefusedCase> {};

// A file that decodes but holds a value a window refuses is applied up to that value and is not
// rolled back. The cases rely on the order of the load: cell rules, options, the console's record,
// then the board's place.
TEST_P(RefusedValue, EndsTheLoadWithItsCodeAndKeepsWhatWasApplied) {
    const RefusedCase& c = GetParam();
    SettingsRecords r;
    {
        auto app = newProgram();
        r = held(*app);
    }
    r.Option.Text2[0] = QStringLiteral("/applied");
    r.CtrlData.HScroll1[1] = 1234;
    r.Form = {450, 600};
    // Spoiling comes last so that a case can overwrite the marker values above; PauseBeyond16Bits
    // replaces the 1234 this way.
    c.spoil(r);
    writeFile(encodeSettings(r));
    auto app = newProgram();
    load(*app);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("エラー Code:%1\r\n内容:").arg(c.code)))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(c.earlierApplied(*app));
    EXPECT_FALSE(c.laterApplied(*app));
    EXPECT_NE(app->program.board().pos(), QPoint(30, 40)) << "the board place comes later";
}

// Serves as the earlier step for values refused in the options or the console, and as the later
// one for cell rules, which are applied before the options.
bool textApplied(TestProgram& a) {
    return a.program.options()->Text2[0]->text() == QStringLiteral("/applied");
}
bool pauseApplied(TestProgram& a) {
    return a.program.console()->HScroll1[1]->value() == 1234;
}

// Every cell gets the rule Shift 1, ZeroMode 2, FillZero 3 (a four-digit cell takes it), but
// cell 17, whose rule `spoil` then changes.
std::function<void(SettingsRecords&)> spoilCell17(std::function<void(DegitRule&)> spoil) {
    // `spoil` is captured by copy because the returned function is kept in the test parameters and
    // runs long after this call has ended.
    return [spoil](SettingsRecords& r) {
        r.DegitRules.fill({1, 2, 3});
        // Index 16 is cell 17, so sixteen cells with a good rule come before the refused one.
        spoil(r.DegitRules[16]);
    };
}
bool cellsBeforeApplied(TestProgram& a) {
    for (int n = 1; n <= 16; ++n) {
        const K_Degit& c = *a.program.board().Degit[size_t(n)];
        if (c.Shift() != 1 || c.ZeroMode() != 2 || c.FillZero() != 3)
            return false;
    }
    return true;
}
// Cell 17 keeps its rule of 0, 0, 0 whole; nothing after it is reached.
bool cell17OrLaterApplied(TestProgram& a) {
    // The three parts are looked at separately because a rule must not be taken by halves. With
    // {1, 4, 3} the Shift of 1 is acceptable by itself, yet it must stay 0 when ZeroMode 4 is
    // refused.
    const K_Degit& c = *a.program.board().Degit[17];
    const K_Degit& next = *a.program.board().Degit[18];
    return c.Shift() != 0 || c.ZeroMode() != 0 || c.FillZero() != 0 || next.Shift() != 0 ||
           textApplied(a);
}

// The last argument turns each label into the end of the test's name, so labels must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedValue,
    ::testing::Values(
        RefusedCase{"ListBeyondItsEntries", [](SettingsRecords& r) { r.Option.Combo2 = 12; }, 380,
                    textApplied, pauseApplied},
        RefusedCase{"ListBelowNone", [](SettingsRecords& r) { r.Option.Combo1 = -2; }, 380,
                    textApplied, pauseApplied},
        RefusedCase{"CheckBoxThree", [](SettingsRecords& r) { r.Option.Check5 = 3; }, 380,
                    textApplied, pauseApplied},
        RefusedCase{"SpeedBeyondItsBar", [](SettingsRecords& r) { r.CtrlData.HScroll1[0] = 2001; },
                    380, textApplied, pauseApplied},
        RefusedCase{"PauseBeyond16Bits", [](SettingsRecords& r) { r.CtrlData.HScroll1[1] = 70000; },
                    6, textApplied,
                    [](TestProgram& a) {
                        // Moved from where a first start has it.
                        return a.program.console()->HScroll1[1]->value() != 1500;
                    }},
        RefusedCase{"PreviewOpenerThree", [](SettingsRecords& r) { r.CtrlData.Check4 = 3; }, 380,
                    pauseApplied,
                    [](TestProgram& a) { return a.program.console()->Check4->isChecked(); }},
        // A cell rule the cell would correct is refused, not taken corrected.
        RefusedCase{"CellShiftBeyondTheCell", spoilCell17([](DegitRule& d) { d.Shift = 32767; }),
                    380, cellsBeforeApplied, cell17OrLaterApplied},
        RefusedCase{"CellShiftNegative", spoilCell17([](DegitRule& d) { d.Shift = -1; }), 380,
                    cellsBeforeApplied, cell17OrLaterApplied},
        RefusedCase{"CellZeroModeFour", spoilCell17([](DegitRule& d) { d.ZeroMode = 4; }), 380,
                    cellsBeforeApplied, cell17OrLaterApplied},
        RefusedCase{"CellZeroModeNegative", spoilCell17([](DegitRule& d) { d.ZeroMode = -1; }), 380,
                    cellsBeforeApplied, cell17OrLaterApplied},
        RefusedCase{"CellFillBeyondTheCell", spoilCell17([](DegitRule& d) { d.FillZero = 5; }), 380,
                    cellsBeforeApplied, cell17OrLaterApplied},
        RefusedCase{"CellFillNegative", spoilCell17([](DegitRule& d) { d.FillZero = -1; }), 380,
                    cellsBeforeApplied, cell17OrLaterApplied}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SettingsFileTest, PlacesNoScreenShowsAreNotTaken) {
    SettingsRecords r;
    {
        auto app = newProgram();
        app->program.board().move(10, 20);
        app->program.console()->move(30, 40);
        r = held(*app);
    }
    // 5000 pixels are 75000 twips, more than 16 bits hold, so these places also need the wider
    // integers of the record. For the console only Left is moved off the screen; Top keeps the
    // value of a visible place.
    r.Form = {formlayout::twipsOf(5000), formlayout::twipsOf(-3000)};
    r.CtrlData.Left = formlayout::twipsOf(-900);
    writeFile(encodeSettings(r));
    auto app = newProgram();
    // The new windows are put at known places first, so a stored place that is not taken shows as
    // no movement.
    app->program.board().move(10, 20);
    app->program.console()->move(30, 40);
    load(*app);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(app->program.board().pos(), QPoint(10, 20));
    EXPECT_EQ(app->program.console()->pos(), QPoint(30, 40));
}

TEST_F(SettingsFileTest, AStoredConsolePlaceOnTheBoardGivesWayToTheCorner) {
    // A place kept under another display scale lands elsewhere: half as far from the screen's
    // corner under half the scale, over the board. The corner is taken instead, unless the board
    // lies there too.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The places in the cases are counted from this corner, because the available area need not
    // begin at (0, 0).
    const QPoint o = area.topLeft();
    // With the board at the corner, a console at (100, 100) lies on it, while x = 630 or y = 350
    // clears it. In the last case the bottom right corner is covered as well, so moving would gain
    // nothing and the stored place stands.
    struct Case {
        const char* label;
        QPoint board;
        QPoint console;
        bool atCorner;
    } cases[] = {
        {"OverTheBoard", {0, 0}, {100, 100}, true},
        {"BesideTheBoard", {0, 0}, {630, 0}, false},
        {"BelowTheBoard", {0, 0}, {0, 350}, false},
        {"TheBoardCoversTheCornerToo", {150, 400}, {200, 450}, false},
    };
    for (const Case& c : cases) {
        SettingsRecords r;
        {
            auto app = newProgram();
            r = held(*app);
        }
        r.Form = {formlayout::twipsOf(o.x() + c.board.x()),
                  formlayout::twipsOf(o.y() + c.board.y())};
        r.CtrlData.Left = formlayout::twipsOf(o.x() + c.console.x());
        r.CtrlData.Top = formlayout::twipsOf(o.y() + c.console.y());
        writeFile(encodeSettings(r));
        auto app = newProgram();
        frmCtl& console = *app->program.console();
        // Set before the load, so that the console works out its corner from the same area the
        // check below uses.
        console.setAvailableAreaSource([area] { return area; });
        load(*app);
        EXPECT_TRUE(boxes.empty()) << c.label;
        EXPECT_EQ(app->program.board().pos(), o + c.board) << c.label;
        if (c.atCorner)
            EXPECT_EQ(console.frameGeometry().bottomRight(), area.bottomRight()) << c.label;
        else
            EXPECT_EQ(console.pos(), o + c.console) << c.label;
    }
}

TEST_F(SettingsFileTest, UnwritableFolderShowsTheFailureAndTheOldFileStays) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    {
        auto app = newProgram();
        save(*app);
    }
    const QByteArray old = fileBytes(path);
    ASSERT_EQ(old.size(), 548);
    // Without write permission on the folder no file can be created, renamed or removed in it,
    // although the old file itself could still be opened for writing.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    {
        auto app = newProgram();
        app->program.options()->Text2[0]->setText(QStringLiteral("/new"));
        save(*app);
    }
    // Permission is given back before the first check, since a failing ASSERT would leave the test
    // at once and the temporary folder could not be emptied.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("エラー Code:")))
        << boxes[0].text.toStdString();
    EXPECT_EQ(fileBytes(path), old);
}

TEST_F(SettingsFileTest, AFolderThatCannotBeMadeShowsTheFailureAndTheExitGoesOn) {
    // A file where the settings folder should be: no one, root included, can write there.
    writeFile("not a folder");
    // Changed only after writeFile has used the old path. The new path runs through that plain
    // file as if it were a folder, so making the folder must fail.
    path = dir.filePath(QStringLiteral("fareboard.in4/fareboard.in4"));
    auto app = newProgram();
    int quits = 0;
    // The handler counts in place of ending the process, which lets the test see that the exit
    // went through once despite the failed save.
    app->program.console()->setQuitHandler([&] { ++quits; });
    bool ended = false;
    const std::vector<QString> seen = exitAnsweringYes(*app, &ended);
    EXPECT_TRUE(ended);
    ASSERT_EQ(seen.size(), 2u) << "the exit question, then the failure";
    EXPECT_TRUE(seen[1].startsWith(QStringLiteral("エラー Code:70\r\n内容:書き込みできません。")))
        << seen[1].toStdString();
    EXPECT_EQ(quits, 1) << "the exit goes on";
}

TEST_F(SettingsFileTest, TheConfirmedExitSavesAndStartUpLoadsLast) {
    {
        auto app = newProgram();
        app->program.console()->setQuitHandler([] {});
        app->program.options()->Text2[1]->setText(QStringLiteral("/放送"));
        app->messages.answer = true;
        ASSERT_TRUE(app->program.console()->confirmExit());
        ASSERT_EQ(app->messages.count(), 1) << "the exit question, and no failure";
    }
    ASSERT_TRUE(QFile::exists(path));
    // This program begins with the board alone and goes through the real start-up, so the load is
    // the one startUp does, not a call made by the test.
    TestProgram app(TestProgram::BoardOnly, false, path);
    ASSERT_TRUE(app.startUp());
    EXPECT_EQ(app.program.options()->Text2[1]->text(), QStringLiteral("/放送"));
    EXPECT_TRUE(app.program.board().isVisible());
}

} // namespace

namespace {

// The start-up's two parts of a load: the board takes its place from the file before it is
// shown, but only when the console's record would go through too; a refusal is told once the
// console is shown, over the board.
TEST_F(SettingsFileTest, TheBoardIsShownAtItsStoredPlaceOnlyWhenTheConsolesRecordGoesThrough) {
    // In both refused cases the board's own place is valid. It still stays at (0, 0), because the
    // console's record is tried before the board takes its place.
    struct Case {
        const char* label;
        std::function<void(SettingsRecords&)> spoil;
        QPoint boardShownAt;
        bool refused;
    } cases[] = {
        {"Whole", [](SettingsRecords&) {}, {40, 30}, false},
        {"SpeedBeyondItsBar",
         [](SettingsRecords& r) { r.CtrlData.HScroll1[0] = 2001; },
         {0, 0},
         true},
        {"LateNightBoxThree", [](SettingsRecords& r) { r.CtrlData.Check2 = 3; }, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SettingsRecords r;
        {
            // The empty path keeps this program, which only supplies default records, away from
            // the file under test.
            TestProgram first(TestProgram::WithWindows, false, QString());
            r = held(first);
        }
        r.Form = {formlayout::twipsOf(40), formlayout::twipsOf(30)};
        c.spoil(r);
        writeFile(encodeSettings(r));
        TestProgram app(TestProgram::BoardOnly, false, path);
        // Called on the program itself, so control returns after the first part of the start-up:
        // the board is up and the console does not exist yet. The wait below runs the event loop
        // until the second part is done.
        app.program.startUp();
        EXPECT_EQ(app.program.console(), nullptr);
        EXPECT_TRUE(app.program.board().isVisible());
        EXPECT_EQ(app.program.board().pos(), c.boardShownAt);
        EXPECT_TRUE(app.messages.said.empty()) << "told before the console is there";
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.program.started(); }));
        // Checked again because the second part of the load must not move a board that is already
        // on the screen.
        EXPECT_EQ(app.program.board().pos(), c.boardShownAt);
        EXPECT_EQ(app.program.settings().loadFailed(), c.refused);
        ASSERT_EQ(app.messages.said.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(app.messages.said[0].message.file, path);
            EXPECT_EQ(app.messages.said[0].owner, &app.program.board());
            EXPECT_TRUE(app.program.console()->isVisible());
        }
    }
}

} // namespace
