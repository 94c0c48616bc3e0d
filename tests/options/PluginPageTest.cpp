// The ticket preview page of the options window: what a plug-in can print, listed as the page
// lists it; choosing, refusing and clearing a plug-in; the console's company list and picture.
#include "ModalDriver.h"
#include "OptionsFixture.h"

#include "console/frmCtl.h"
#include "ride/FarePanel.h"
#include "support/BarcodeReader.h"
#include "support/TestProgram.h"
#include "ticket/ConsoleTicketPreview.h"
#include "ticket/TicketPlugin.h"
#include "ticket/mdlSeiriken.h"
#include "widgets/FormControls.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// One plug-in description and the exact lines the page must write for it. The label appears in
// failure messages to tell which case went wrong.
struct PropertyCase {
    const char* label;
    ticket::PlgInfo info;
    QStringList lines;
};

// Starts from a default PlgInfo, so each case names just the fields it depends on. The first case
// sets nothing and thereby pins down what the defaults print.
ticket::PlgInfo infoWith(std::function<void(ticket::PlgInfo&)> set) {
    ticket::PlgInfo i;
    set(i);
    return i;
}

// Without a barcode the list has six lines. With CanBarcode at 1, four more come between the
// barcode line and the company line, making ten; the tests below count on these two sizes.
TEST(PluginProperties, ListedAsThePageWritesThem) {
    const PropertyCase cases[] = {
        {"NothingPrinted",
         infoWith([](auto&) {}),
         {"日付の印字 ---> 不可", "時刻の印字 ---> 不可", "系統番号の印字 ---> 不可",
          "停名の印字 ---> 不可", "バーコード印字 ---> 不可", "社名切り替え:---> 不可"}},
        {"CanDateTwoIsNot",
         infoWith([](auto& i) {
             // The flag is not read as "anything but zero": 2 still prints as not possible, and 1
             // is the value that counts as yes.
             i.CanDate = 2;
             i.CompanyCount = 3;
         }),
         {"日付の印字 ---> 不可", "時刻の印字 ---> 不可", "系統番号の印字 ---> 不可",
          "停名の印字 ---> 不可", "バーコード印字 ---> 不可", "社名切り替え:---> 可能"}},
        {"WithBarcode",
         infoWith([](auto& i) {
             i.CanDate = i.CanTime = i.CanRoute = i.CanStopName = i.CanBarcode = 1;
             i.BarcodeCount = 2;
             // Mode 1 prints as serial numbering and mode 0, in the next case, as route number
             // plus direction flag. The lower end of the route range is 1 in both cases, though no
             // case sets it; RouteMax gives just the upper end.
             i.BarcodeMode = 1;
             i.RouteMax = 999;
             i.StopFrom = 1;
             i.StopTo = 60;
         }),
         {"日付の印字 ---> 可能", "時刻の印字 ---> 可能", "系統番号の印字 ---> 可能",
          "停名の印字 ---> 可能", "バーコード印字 ---> 可能", "バーコード本数 ---> 2",
          "バーコード系統方式 ---> 連番式", "設定可能な系統範囲 ---> 1 ～ 999",
          "停留所認識範囲 ---> 1 ～ 60", "社名切り替え:---> 不可"}},
        {"BarcodeByRouteAndDirection",
         infoWith([](auto& i) {
             i.CanBarcode = 1;
             // BarcodeCount and StopFrom are left at their defaults, so the lines show 0 for the
             // count and "0 ～ 9" for the stops instead of being left out.
             i.BarcodeMode = 0;
             i.RouteMax = 50;
             i.StopTo = 9;
         }),
         {"日付の印字 ---> 不可", "時刻の印字 ---> 不可", "系統番号の印字 ---> 不可",
          "停名の印字 ---> 不可", "バーコード印字 ---> 可能", "バーコード本数 ---> 0",
          "バーコード系統方式 ---> 系統番号＋往復フラグ", "設定可能な系統範囲 ---> 1 ～ 50",
          "停留所認識範囲 ---> 0 ～ 9", "社名切り替え:---> 不可"}},
    };
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(frmOption::pluginProperties(c.info), c.lines);
    }
}

// TICKET_SAMPLES is joined to "/" by the compiler, so it has to be defined as a string literal.
QString sample(const char* name) {
    return QStringLiteral(TICKET_SAMPLES "/") + QLatin1String(name);
}

// The options window with its console, for the plug-in page and the preview.
class PluginPage : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is set before the program is built, so that whatever reads the time during
        // start-up already sees the fixed one.
        setAppClock(&clock);
        app = std::make_unique<TestProgram>();
        options = app->program.options();
        console = app->program.console();
        ASSERT_TRUE(dir.isValid());
        // The plug-in frame is there only with the preview in use.
        options->chkUseSeiriPrev->setChecked(true);
    }
    void TearDown() override {
        // A test that expects a message has to take it. One left over here fails the test and is
        // quoted in the output.
        EXPECT_EQ(app->messages.count(), 0)
            << "unexpected: " << app->messages.texts().join(" / ").toStdString();
        // Destroys the windows before the clock is withdrawn. The options and console pointers are
        // borrowed from the program and dangle from here on.
        app.reset();
        setAppClock(nullptr);
    }
    QStringList listed() const {
        QStringList lines;
        for (int i = 0; i < options->List1->count(); ++i)
            lines << options->List1->item(i)->text();
        return lines;
    }
    QStringList companies() const {
        QStringList names;
        for (int i = 0; i < console->Combo1->count(); ++i)
            names << console->Combo1->itemText(i);
        return names;
    }
    // The name ends in .4SP like a real plug-in, so a refusal must rest on the contents. The file
    // is closed when f goes out of scope, and the text is therefore on disk before a caller opens
    // it.
    QString notAPlugin() {
        const QString path = dir.filePath(QStringLiteral("notes.4SP"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("just some text\n");
        return path;
    }
    // Call this before the click that opens the dialog. That click does not return until the
    // dialog has closed, so the answer has to be waiting already.
    void chooseInDialog(const QString& path) {
        whenModal<QFileDialog>([path](QFileDialog* d) {
            // The folder is set first because selectFile is given a bare file name, which is
            // looked for in the dialog's current folder.
            d->setDirectory(QFileInfo(path).absolutePath());
            d->selectFile(QFileInfo(path).fileName());
            // accept is protected in QFileDialog but public in QDialog, hence the cast. The call
            // is virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(d)->accept();
        });
    }

    // Thirty seconds before midnight, so that the preview test can pass into the next day by
    // advancing one minute.
    SteppedClock clock{QDateTime(QDate(2031, 5, 6), QTime(23, 59, 30))};
    std::unique_ptr<TestProgram> app;
    // Both windows belong to the program; these are plain pointers that SetUp fills in and nothing
    // here deletes.
    frmOption* options = nullptr;
    frmCtl* console = nullptr;
    QTemporaryDir dir;
    MessageBoxGuard noRealBox;
};

TEST_F(PluginPage, ALoadedPlugInListsItsPropertiesNotesCompaniesAndSize) {
    // SetPlgin returns 2 for the samples that load and 0 for the paths refused in the tests below.
    ASSERT_EQ(options->SetPlgin(sample("route-barcode.4SP")), 2);
    EXPECT_EQ(listed().size(), 10) << "with a barcode";
    EXPECT_EQ(listed().first(), QStringLiteral("日付の印字 ---> 可能"));
    EXPECT_FALSE(options->txtPlginComment->toPlainText().isEmpty());
    EXPECT_EQ(console->ticketPictureSize(), QSize(220, 93));
    EXPECT_TRUE(companies().isEmpty()) << "no companies in this one";
    // Loading a second plug-in over the first needs no clearing in between. The company list goes
    // from none to three, and none of them is selected.
    ASSERT_EQ(options->SetPlgin(sample("three-companies.4SP")), 2);
    EXPECT_EQ(companies().size(), 3);
    EXPECT_EQ(console->companyIndex(), -1) << "none chosen until the operator picks one";
}

TEST_F(PluginPage, AFileThatIsNoPlugInChangesNothing) {
    ASSERT_EQ(options->SetPlgin(sample("route-barcode.4SP")), 2);
    const QStringList before = listed();
    EXPECT_EQ(options->SetPlgin(notAPlugin()), 0);
    // An empty path is refused like a bad file and leaves the page as it was. Emptying the page is
    // the work of Command11 or of clearing the path box.
    EXPECT_EQ(options->SetPlgin(QString()), 0);
    EXPECT_EQ(listed(), before);
    EXPECT_EQ(console->ticketPictureSize(), QSize(220, 93));
}

// A stored path that names a FIFO is not a plug-in, and the start-up does not wait on it.
TEST_F(PluginPage, APlugInPathThatIsAFifoIsRefusedWithoutWaiting) {
    const QString fifo = dir.filePath(QStringLiteral("fifo.4SP"));
    // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing
    // does so here, so a loader that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(options->SetPlgin(fifo), 0);
    EXPECT_EQ(options->List1->count(), 0);
}

TEST_F(PluginPage, ChoosingANonPlugInShowsTheLoadErrorAndKeepsThePreviousPath) {
    // A plug-in with companies is loaded first, so that the emptied company list can be told apart
    // from one that never had entries. Box and page are set separately, since SetPlgin is called
    // directly here.
    options->txtSeiriPlgDir->setText(sample("three-companies.4SP"));
    ASSERT_EQ(options->SetPlgin(options->txtSeiriPlgDir->text()), 2);
    ASSERT_EQ(companies().size(), 3);
    chooseInDialog(notAPlugin());
    options->Command1->click();
    // Taking the messages also clears them, without which TearDown would report this expected one.
    // The size is asserted before the first entry is read.
    const std::vector<FakeMessages::Said> all = app->messages.take();
    ASSERT_EQ(all.size(), 1u);
    const FakeMessages::Said& said = all[0];
    EXPECT_FALSE(said.question);
    EXPECT_EQ(said.owner, options);
    EXPECT_EQ(said.message.title, QStringLiteral("プラグインロードエラー"));
    EXPECT_EQ(said.message.text,
              QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
    EXPECT_EQ(said.message.icon, UserMessage::Icon::Critical);
    EXPECT_EQ(options->txtSeiriPlgDir->text(), sample("three-companies.4SP"));
    EXPECT_TRUE(companies().isEmpty()) << "the company list was emptied first";
    EXPECT_EQ(listed().size(), 6) << "the previous plug-in's properties stay";
}

TEST_F(PluginPage, ChoosingAPlugInSetsItsPathAndClearingEmptiesThePage) {
    chooseInDialog(sample("route-barcode.4SP"));
    options->Command1->click();
    EXPECT_EQ(options->txtSeiriPlgDir->text(), sample("route-barcode.4SP"));
    EXPECT_EQ(listed().size(), 10);
    // Clearing removes path, properties and notes, but not the picture size: the console keeps the
    // 220 by 93 of the plug-in just removed.
    options->Command11->click();
    EXPECT_TRUE(options->txtSeiriPlgDir->text().isEmpty());
    EXPECT_EQ(options->List1->count(), 0);
    EXPECT_TRUE(options->txtPlginComment->toPlainText().isEmpty());
    EXPECT_EQ(console->ticketPictureSize(), QSize(220, 93)) << "the picture keeps its size";
}

TEST_F(PluginPage, ACancelledChoiceChangesNothing) {
    options->txtSeiriPlgDir->setText(sample("three-companies.4SP"));
    ASSERT_EQ(options->SetPlgin(options->txtSeiriPlgDir->text()), 2);
    // Cancelling must leave even the company list alone, unlike choosing a bad file, which empties
    // it. The list may therefore be cleared only once a file has been picked.
    whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
    options->Command1->click();
    EXPECT_EQ(options->txtSeiriPlgDir->text(), sample("three-companies.4SP"));
    EXPECT_EQ(companies().size(), 3) << "the company list stays";
    EXPECT_EQ(listed().size(), 6);
}

// A path typed into the box is taken when the field is left or at OK, as a chosen one is:
// the page, the console's company list and the picture size all show the plug-in it names.
enum class Leave { Return, FocusOut, Ok };
// What the box holds when it is left. Empty is not a refusal: it clears the page without a
// message, whereas NoPlugIn brings the load error and the previous path back.
enum class Typed { PlugIn, NoPlugIn, Empty };

struct TypedCase {
    const char* label;
    Leave leave;
    Typed typed;
};

// GoogleTest finds this through the type of its argument and prints the label in place of the raw
// bytes of the struct.
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.label;
}

class TypedPath : public PluginPage, public ::testing::WithParamInterface<TypedCase> {
protected:
    // The three-company sample with a picture of another size than the first plug-in's.
    QString widerThreeCompanies() {
        QFile in(sample("three-companies.4SP"));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        // Only the width changes, so the picture must become 300 by 93. Were the text not found in
        // the sample, the file would stay as it is and the size check would fail.
        bytes.replace("PreviewWidth 220", "PreviewWidth 300");
        const QString path = dir.filePath(QStringLiteral("wider.4SP"));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
};

TEST_P(TypedPath, IsTakenAsAChosenOneIs) {
    const TypedCase& c = GetParam();
    // Puts a good plug-in in place first. Its path, ten lines and notes are what a refused entry
    // must fall back to and what an accepted one must replace.
    chooseInDialog(sample("route-barcode.4SP"));
    options->Command1->click();
    ASSERT_EQ(listed().size(), 10);
    const QString notes = options->txtPlginComment->toPlainText();
    const QString text = c.typed == Typed::PlugIn     ? widerThreeCompanies()
                         : c.typed == Typed::NoPlugIn ? notAPlugin()
                                                      : QString();
    options->show();
    // The focus moves between widgets only in an active window, and page 5 must be in front
    // because controls of hidden pages cannot take the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(options));
    options->Option1[5]->setChecked(true);
    QLineEdit* box = options->txtSeiriPlgDir;
    box->setFocus();
    // Selecting and deleting removes the old path before typing. In the Empty case keyClicks then
    // types nothing and the deletion is the whole edit.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    ASSERT_EQ(box->text(), text);
    if (c.typed == Typed::PlugIn) {
        EXPECT_EQ(listed().size(), 10) << "not taken while typing";
    }
    // Resets the result to 0, which is Rejected, so an Accepted seen later can only come from this
    // test's OK.
    options->setResult(0);
    switch (c.leave) {
    case Leave::Return:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Leave::FocusOut:
        options->chkUseSeiriPrev->setFocus();
        break;
    case Leave::Ok:
        // Called directly and not clicked, because a mouse click would move the focus to the
        // button and the path could be taken by that. Here the OK step has to take it by itself.
        options->Command4_Click();
        break;
    }
    const std::vector<FakeMessages::Said> said = app->messages.take();
    switch (c.typed) {
    case Typed::PlugIn: {
        EXPECT_TRUE(said.empty());
        // Reads the plug-in's description straight from the file, independently of the window, so
        // the page is compared with what the file says.
        ticket::PlgInfo info;
        ASSERT_NE(LM4_GetPlgInfo(text, info), 0);
        EXPECT_EQ(listed(), frmOption::pluginProperties(info));
        EXPECT_NE(options->txtPlginComment->toPlainText(), notes);
        EXPECT_EQ(companies().size(), 3);
        EXPECT_EQ(console->ticketPictureSize(), QSize(300, 93));
        EXPECT_EQ(box->text(), text);
        // The path has to reach the model as well as the box, for the preview is built on the
        // model and not on the window.
        EXPECT_EQ(app->program.optionsModel().pluginPath(), text);
        break;
    }
    case Typed::NoPlugIn:
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].message.title, QStringLiteral("プラグインロードエラー"));
        EXPECT_EQ(box->text(), sample("route-barcode.4SP")) << "the previous path is back";
        EXPECT_EQ(app->program.optionsModel().pluginPath(), sample("route-barcode.4SP"));
        EXPECT_EQ(listed().size(), 10) << "the previous plug-in's properties stay";
        EXPECT_EQ(options->txtPlginComment->toPlainText(), notes);
        EXPECT_TRUE(companies().isEmpty()) << "the company list was emptied first";
        if (c.leave == Leave::Ok) {
            // A refused path must hold OK back; otherwise the window would close with an entry the
            // user has just been told is wrong.
            EXPECT_NE(options->result(), int(QDialog::Accepted)) << "the window stays open";
        }
        break;
    case Typed::Empty:
        EXPECT_TRUE(said.empty());
        EXPECT_EQ(options->List1->count(), 0);
        EXPECT_TRUE(options->txtPlginComment->toPlainText().isEmpty());
        EXPECT_EQ(console->ticketPictureSize(), QSize(220, 93)) << "the picture keeps its size";
        break;
    }
    if (c.typed != Typed::NoPlugIn && c.leave == Leave::Ok) {
        EXPECT_EQ(options->result(), int(QDialog::Accepted));
    }
    // Leaving the field again takes nothing anew.
    QTest::keyClick(box, Qt::Key_Return);
    // In the refused case the box now holds the previous, good path, so another Return must not
    // bring the error up a second time.
    EXPECT_TRUE(app->messages.take().empty());
}

// Seven of the nine pairs of leaving and typing are run. The labels become part of the test names,
// so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    PluginPage, TypedPath,
    ::testing::Values(TypedCase{"PlugInByReturn", Leave::Return, Typed::PlugIn},
                      TypedCase{"PlugInByFocusOut", Leave::FocusOut, Typed::PlugIn},
                      TypedCase{"PlugInAtOk", Leave::Ok, Typed::PlugIn},
                      TypedCase{"NoPlugInByReturn", Leave::Return, Typed::NoPlugIn},
                      TypedCase{"NoPlugInAtOk", Leave::Ok, Typed::NoPlugIn},
                      TypedCase{"EmptyByFocusOut", Leave::FocusOut, Typed::Empty},
                      TypedCase{"EmptyAtOk", Leave::Ok, Typed::Empty}),
    [](const ::testing::TestParamInfo<TypedCase>& i) { return std::string(i.param.label); });

// The preview draws what the plug-in draws for the arguments of the stop.
class Preview : public PluginPage {
protected:
    void SetUp() override {
        PluginPage::SetUp();
        preview = std::make_unique<ConsoleTicketPreview>(app->program.optionsModel());
        options->txtSeiriPlgDir->setText(sample("route-barcode.4SP"));
        ASSERT_EQ(options->SetPlgin(options->txtSeiriPlgDir->text()), 2);
        DataIo::RouteState& route = app->program.farePanel()->route();
        // Row 3 gets its stop name in column 1 and its ticket number, 7, in column 2. Together
        // with the route number "00012", which is drawn as 12, these must agree with the arguments
        // set in expected().
        ASSERT_EQ(route.FareTable.SetDataItem(3, 1, QStringLiteral("市役所前")),
                  DataIo::DataItemError::None);
        ASSERT_EQ(route.FareTable.SetDataItem(3, 2, 7), DataIo::DataItemError::None);
        route.RouteNo = QStringLiteral("00012");
        route.KeptDate = QStringLiteral("05-06-2031");
    }
    // Row n drawn and put on the console, as DispData does.
    void draw(qint16 n) {
        console->setTicketPicture(preview->DrawPreview(n, app->program.farePanel()->route(),
                                                       console->ticketPictureSize(),
                                                       console->companyIndex()));
    }
    // QImage comparison takes the pixel format into account, so the picture is brought to the
    // format that expected() draws in.
    QImage shown() const {
        return console->picSeirikenPrev->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Draws the sample directly with the plug-in, bypassing window and preview. The image is
    // filled first because a new QImage holds undefined pixels. A company of -1 matches the
    // console when none is chosen.
    QImage expected(const QString& date, const QString& time, qint32 company = -1) const {
        QStringList problems;
        auto plugin = ticket::loadTicketPlugin(sample("route-barcode.4SP"), &problems);
        QImage img(220, 93, QImage::Format_RGB32);
        img.fill(Qt::white);
        ticket::TicketArgs a;
        a.stopName = QStringLiteral("市役所前");
        a.date = date;
        a.time = time;
        a.route = 12;
        a.ticketNo = 7;
        a.stopIndex = 3;
        a.company = company;
        plugin->draw(img, a);
        return img;
    }
    std::unique_ptr<ConsoleTicketPreview> preview;
};

TEST_F(Preview, TheDateModesAcrossMidnight) {
    options->Option4[0]->setChecked(true); // today's date at every drawing
    draw(3);
    EXPECT_EQ(shown(), expected(QStringLiteral("05-06-2031"), QStringLiteral("23:59:30")));
    // The step is in milliseconds: 23:59:30 plus 60,000 is 00:00:30 on the next day. Today's date
    // moves on to 05-07-2031, while the kept date stays at 05-06-2031 and just the time changes.
    clock.advance(60 * 1000); // past midnight
    draw(3);
    EXPECT_EQ(shown(), expected(QStringLiteral("05-07-2031"), QStringLiteral("00:00:30")));
    options->Option4[1]->setChecked(true); // the date kept at the last Reset
    draw(3);
    EXPECT_EQ(shown(), expected(QStringLiteral("05-06-2031"), QStringLiteral("00:00:30")));
    options->Option4[2]->setChecked(true); // the fixed date
    // The date the date dialog would have fixed.
    OptionsModel& model = app->program.optionsModel();
    // The record is copied after the third date mode is chosen, so writing it back keeps that mode
    // and changes the date alone. showModel then brings the window into line with the model.
    mdlIniIoEx::OptionInfo info = model.record();
    info.Label10 = QStringLiteral("2008/01/12");
    model.setRecord(info);
    options->showModel();
    draw(3);
    EXPECT_EQ(shown(), expected(QStringLiteral("2008/01/12"), QStringLiteral("00:00:30")));
}

TEST_F(Preview, WithoutThePreviewBoxThePictureStaysWhite) {
    QImage white(220, 93, QImage::Format_RGB32);
    white.fill(Qt::white);
    draw(3);
    // Makes sure a ticket was there to begin with; otherwise the white picture at the end would
    // prove nothing.
    ASSERT_NE(shown(), white) << "a ticket is drawn";
    options->chkUseSeiriPrev->setChecked(false);
    draw(3);
    EXPECT_EQ(shown(), white);
}

TEST_F(Preview, TheSampleBarcodeDecodesInThePreview) {
    // Decoding relies on the external zbarimg tool, so the test is skipped, not failed, on a
    // machine without it.
    if (testsupport::zbarimg().isEmpty())
        GTEST_SKIP() << testsupport::kNoZbar;
    draw(3);
    EXPECT_EQ(console->picSeirikenPrev->size(), QSize(220, 93)) << "shown at its own size";
    // Route 12 and ticket number 7 are each padded to three digits, 012 and 007, and stand between
    // the two letters A.
    EXPECT_EQ(testsupport::readBarcodes(shown()), QStringLiteral("A012007A"));
}

TEST_F(Preview, TheCopyIsThePictureShown) {
    draw(3);
    console->MnuHideCopy->trigger();
    // The clipboard may hand the image back in another pixel format, so it is converted before the
    // comparison with the picture on the console.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), shown());
}

} // namespace
