// The dialogs the options window opens, driven from code: what a confirmed dialog writes and
// that a cancelled one changes nothing.

#include "ModalDriver.h"
#include "OptionsFixture.h"
#include "widgets/FormControls.h"
#include "widgets/K_Degit.h"

#include <QCalendarWidget>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The helpers arm one watch for the next dialog and return at once, so they are called before the
// click that opens it. What the dialog showed lands in the members below and stays there until a
// later watch overwrites it.
class OptionDialogs : public OptionsFixture {
protected:
    // The file is empty but exists, as a dialog asking for an existing file requires. The path is
    // returned even if creation failed; the failure is recorded by the expectation and the test
    // goes on.
    QString makeFile(const QString& name) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    // Accepts the next file dialog with `path`, noting its title and filters.
    void acceptFile(const QString& path) {
        // `path` is captured by value because the watch runs after acceptFile has returned and its
        // argument may be gone.
        whenModal<QFileDialog>([this, path](QFileDialog* d) {
            title = d->windowTitle();
            filters = d->nameFilters();
            d->setDirectory(dir.path());
            d->selectFile(path);
            // QFileDialog declares accept as protected. Through the base class the call is public,
            // and being virtual it still runs the file dialog's own version.
            static_cast<QDialog*>(d)->accept();
        });
    }
    void cancelFile() {
        whenModal<QFileDialog>([this](QFileDialog* d) {
            title = d->windowTitle();
            d->reject();
        });
    }
    void acceptColour(OleColor c) {
        whenModal<QColorDialog>([this, c](QColorDialog* d) {
            // Read before the new colour is set, or it would note the test's colour and not the
            // one the dialog opened with.
            start = fromQColor(d->currentColor());
            d->setCurrentColor(toQColor(c));
            d->accept();
        });
    }

    QTemporaryDir dir;
    QString title;
    QStringList filters;
    // Lies outside the 24-bit colours used here, so a start colour that was never noted cannot
    // pass for a real one.
    OleColor start = 0xFFFFFFFF;
};

TEST_F(OptionDialogs, FolderButtonsFillTheirFolderText) {
    QDir(dir.path()).mkdir("fares");
    // Both sides are compared as canonical paths, since the temporary directory may be reached
    // through a symbolic link and the dialog may spell it differently.
    const QString folder = QDir(dir.filePath("fares")).canonicalPath();
    whenModal<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        // Nothing is selected: a folder dialog accepted that way returns the directory it stands
        // in.
        d->setDirectory(folder);
        static_cast<QDialog*>(d)->accept();
    });
    options->Command3[1]->click();
    EXPECT_EQ(title, "フォルダーを選択してください");
    EXPECT_EQ(QDir(options->Text2[1]->text()).canonicalPath(), folder);
    EXPECT_TRUE(options->Text2[0]->text().isEmpty());

    options->Text2[0]->setText("/keep/this");
    cancelFile();
    options->Command3[0]->click();
    EXPECT_EQ(options->Text2[0]->text(), "/keep/this");
}

TEST_F(OptionDialogs, ColourButtonsTakeAConfirmedColourAndKeepTheCustomColours) {
    options->CustColors.fill(0);
    // Qt's dialog has 16 custom colours, 0 to 15, so entry 16 has no counterpart there. The marker
    // shows that copying the colours back leaves it alone.
    options->CustColors[16] = 0x00ABCDEF;
    whenModal<QColorDialog>([&](QColorDialog* d) {
        start = fromQColor(d->currentColor());
        QColorDialog::setCustomColor(2, toQColor(0x00112233));
        d->setCurrentColor(toQColor(0x00445566));
        d->accept();
    });
    options->Command5[1]->click();
    EXPECT_EQ(start, 0x0000C000u) << "the dialog starts at the face colour";
    EXPECT_EQ(options->Command5[1]->faceColor(), 0x00445566u);
    EXPECT_EQ(options->CustColors[2], 0x00112233u);
    EXPECT_EQ(options->CustColors[16], 0x00ABCDEFu);

    // Custom colours in QColorDialog are static and change at once, even if the dialog is then
    // cancelled. The window's own array must take them over after a confirmation and not after a
    // rejection, so entry 3 stays as it was.
    const auto before = options->CustColors;
    whenModal<QColorDialog>([](QColorDialog* d) {
        QColorDialog::setCustomColor(3, toQColor(0x00FFFFFF));
        d->setCurrentColor(toQColor(0x00000001));
        d->reject();
    });
    options->Command9[2]->click();
    EXPECT_EQ(options->Command9[2]->faceColor(), 0x0000FFFFu);
    EXPECT_EQ(options->CustColors, before);
}

TEST_F(OptionDialogs, EachColourButtonWritesOnlyItsOwnFace) {
    ColorButton* const buttons[] = {
        options->Command5[0], options->Command5[1], options->Command5[2],
        options->Command8[0], options->Command8[1], options->Command8[2],
        options->Command9[0], options->Command9[1], options->Command9[2],
    };
    // Gives the nine buttons different colours, from 0x00010101 for the first to 0x00111111 for
    // the last. None equals a starting face, so a write to a wrong button shows.
    OleColor next = 0x00010101;
    for (ColorButton* b : buttons) {
        SCOPED_TRACE(b->objectName().toStdString());
        // Taken afresh in every round, so it includes the colours earlier rounds have written.
        std::vector<OleColor> others;
        for (ColorButton* o : buttons)
            others.push_back(o->faceColor());
        acceptColour(next);
        b->click();
        EXPECT_EQ(b->faceColor(), next);
        for (size_t i = 0; i < std::size(buttons); ++i) {
            if (buttons[i] != b) {
                EXPECT_EQ(buttons[i]->faceColor(), others[i]);
            }
        }
        next += 0x00020202;
    }
}

TEST_F(OptionDialogs, CellColourButtonsRecolourThePreviewAtOnce) {
    // The preview is checked straight after the click, with no confirmation of the options window
    // in between. Command8[1] sets BaseForeColor, Command8[0] sets BackColor, and a cancelled
    // Command8[2] leaves DegitForeColor alone.
    K_Degit* d = options->K_Degit1;
    acceptColour(0x000000FF);
    options->Command8[1]->click();
    EXPECT_EQ(d->BaseForeColor(), 0x000000FFu);
    EXPECT_EQ(d->BackColor(), 0x00808080u);
    EXPECT_EQ(d->DegitForeColor(), 0x0072D2F8u);
    acceptColour(0x00102030);
    options->Command8[0]->click();
    EXPECT_EQ(d->BackColor(), 0x00102030u);
    // Recolouring must not disturb the number being previewed.
    EXPECT_EQ(d->Value().toString(), "123");

    whenModal<QColorDialog>([](QColorDialog* dlg) { dlg->reject(); });
    options->Command8[2]->click();
    EXPECT_EQ(d->DegitForeColor(), 0x0072D2F8u);
}

TEST_F(OptionDialogs, PictureButtonsFillTheirPictureText) {
    const QString path = makeFile("panel.bmp");
    // QAbstractButton::click does nothing on a disabled button. Option3[1] below turns the picture
    // frames on, after which the same click opens the dialog.
    options->Command6[2]->click();
    EXPECT_TRUE(title.isEmpty()) << "no dialog while the picture frames are off";
    options->Option3[1]->setChecked(true);
    acceptFile(path);
    options->Command6[2]->click();
    EXPECT_EQ(title, "パネル画像の選択");
    EXPECT_EQ(filters,
              (QStringList{"ビットマップ (*.bmp)", "GIF画像 (*.gif)", "JPEG画像 (*.jpg)"}));
    EXPECT_EQ(options->txtSelectPanel[2]->text(), path);
    EXPECT_TRUE(options->txtSelectPanel[0]->text().isEmpty());
    EXPECT_TRUE(options->txtSelectPanel[1]->text().isEmpty());

    cancelFile();
    options->Command6[2]->click();
    EXPECT_EQ(options->txtSelectPanel[2]->text(), path);
}

TEST_F(OptionDialogs, SoundButtonsFillOnlyTheirOwnText) {
    const QString path = makeFile("chime.wav");
    // Index 2 is left out of the list, and the loops over txtSelectSound pass over null entries,
    // so an index has to be checked before use.
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE(i);
        // All rounds choose the same file, so a path left from the round before would look like a
        // write to the wrong field.
        for (QLineEdit* t : options->txtSelectSound) {
            if (t)
                t->clear();
        }
        acceptFile(path);
        options->cmdSelectSound[size_t(i)]->click();
        EXPECT_EQ(title, "サウンドの選択");
        EXPECT_EQ(filters, (QStringList{"Waveサウンド (*.wav)", "MIDIサウンド (*.mid)"}));
        for (size_t k = 0; k < options->txtSelectSound.size(); ++k) {
            if (QLineEdit* t = options->txtSelectSound[k]) {
                EXPECT_EQ(t->text(), int(k) == i ? path : QString()) << "txtSelectSound " << k;
            }
        }
    }
    options->txtSelectSound[7]->setText("old.wav");
    cancelFile();
    options->cmdSelectSound[7]->click();
    EXPECT_EQ(options->txtSelectSound[7]->text(), "old.wav");
}

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by its name, "open", which needs the meta-object from
    // Q_OBJECT and the .moc include at the end. Renaming it means changing the string too.
    void open(const QUrl& url) { urls << url; }
};

TEST_F(OptionDialogs, OpenFolderButtonsOpenTheirFolderText) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    options->Text2[0]->setText(dir.path());
    // A folder that does not exist is passed on like a real one: the button hands over the text
    // without a check of its own.
    options->Text2[1]->setText("/no/such/folder");
    options->Command10[0]->click();
    options->Command10[1]->click();
    // The handler holds for the whole process, so it is removed before the assertion that may
    // leave the test early.
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(dir.path()));
    EXPECT_EQ(catcher.urls[1], QUrl::fromLocalFile("/no/such/folder"));
    EXPECT_TRUE(messages.said.empty()) << "no message whatever the folder";
}

TEST_F(OptionDialogs, WithoutAFileBrowserTheOpenFolderButtonsSaySo) {
    // No launcher to be found: nothing would open, and the button says so in a message titled
    // with its caption.
    const QByteArray path = qgetenv("PATH");
    // An empty directory as the whole PATH means no program can be found by name. The old value is
    // put back before the first assertion, so a failure here does not carry over to later tests.
    QTemporaryDir empty;
    qputenv("PATH", QFile::encodeName(empty.path()));
    options->Text2[0]->setText(dir.path());
    options->Text2[1]->clear();
    options->Command10[0]->click();
    options->Command10[1]->click();
    qputenv("PATH", path);
    const std::vector<FakeMessages::Said> said = messages.take();
    // Has to stop the test on a wrong count, because both entries are indexed below.
    ASSERT_EQ(said.size(), 2u);
    const FakeMessages::Said& first = said[0];
    EXPECT_FALSE(first.question);
    EXPECT_EQ(first.owner, options.get());
    EXPECT_EQ(first.message.title, QStringLiteral("上記運賃データの場所をエクスプローラで開く"));
    EXPECT_EQ(first.message.text,
              QStringLiteral("フォルダーを開くファイルマネージャーが見つかりません。\n") +
                  dir.path());
    EXPECT_EQ(first.message.icon, UserMessage::Icon::Warning);
    const UserMessage& second = said[1].message;
    EXPECT_EQ(second.title, QStringLiteral("上記放送用データの場所をエクスプローラで開く"));
    // With the folder text empty there is no path to show, and the message ends with a note that
    // none was given.
    EXPECT_TRUE(second.text.endsWith(QStringLiteral("（フォルダーの指定なし）")));
}

TEST_F(OptionDialogs, DateButtonSetsTheFixedDateOnly) {
    // Turns on the frames of the ticket preview, which start hidden and disabled; a click on a
    // disabled button would open nothing.
    options->chkUseSeiriPrev->setChecked(true);
    QDate shownAtStart;
    whenModal<QDialog>([&](QDialog* d) {
        // Found by its object name, so renaming the calendar in the dialog makes this null.
        auto* cal = d->findChild<QCalendarWidget*>("calendar");
        shownAtStart = cal->selectedDate();
        cal->setSelectedDate(QDate(2012, 3, 4));
        d->accept();
    });
    options->Command7->click();
    // A fixed day, so the dialog must take today from the clock the test controls and not from the
    // system's date.
    EXPECT_EQ(shownAtStart, QDate(2008, 1, 5)) << "today, from the clock";
    EXPECT_EQ(options->Label10->text(), "2012/03/04");
    EXPECT_TRUE(options->Option4[0]->isChecked()) << "picking a date selects no mode";

    whenModal<QDialog>([](QDialog* d) { d->reject(); });
    options->Command7->click();
    EXPECT_EQ(options->Label10->text(), "2012/03/04");
}

TEST_F(OptionDialogs, PluginButtonsWaitForThePluginBridge) {
    EXPECT_FALSE(options->Command1->isEnabled());
    EXPECT_FALSE(options->Command11->isEnabled());
    EXPECT_FALSE(options->Command11->icon().isNull()) << "the clear button shows its cross";
}

} // namespace

#include "OptionDialogsTest.moc"
