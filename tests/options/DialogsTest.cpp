// The resource library's dialogs, each opened by the function under test and driven from code.

#include "reslib/Dialogs.h"
#include "ModalDriver.h"
#include "reslib/Clock.h"
#include "reslib/Cp932.h"

#include <QCalendarWidget>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(VersionDialog, ShowsTextReadOnlyAndCloses) {
    const QString text = QStringLiteral("ルミナRir4\r\nVersion 4.0.0");
    QString shown;
    bool readOnly = false;
    // The handler is set up before the call that opens the dialog, because that call returns only
    // once the dialog is closed. Its captured locals carry what it saw out to the checks below.
    whenModal<QDialog>([&](QDialog* dlg) {
        auto* box = dlg->findChild<QPlainTextEdit*>(QStringLiteral("text"));
        ASSERT_NE(box, nullptr);
        shown = box->toPlainText();
        readOnly = box->isReadOnly();
        dlg->accept();
    });
    Call_dlg110(nullptr, 1, text);
    // QPlainTextEdit keeps lines, not the carriage return of the line ends.
    EXPECT_EQ(shown, QStringLiteral("ルミナRir4\nVersion 4.0.0"));
    EXPECT_TRUE(readOnly);
}

// The record holds year, month, weekday, day, hour, minute, second and millisecond, in that order.
// The weekday sits between month and day, so {2008, 1, 6, 5} is Saturday, 5 January 2008.
struct DateCase {
    std::array<qint16, 8> given;
    QDate expectedStart;
};

TEST(DatePicker, StartsAtGivenDateOrToday) {
    SteppedClock clock(QDateTime(QDate(2026, 3, 14), QTime(10, 20, 30)));
    // The clock is a local object handed over by address, so it is taken out again at the end of
    // the test, before it goes out of scope. It also fixes today as 14 March 2026 for the cases
    // that fall back to it.
    setAppClock(&clock);
    const DateCase cases[] = {
        {{2008, 1, 6, 5, 0, 0, 0, 0}, QDate(2008, 1, 5)},
        {{0, 0, 0, 0, 0, 0, 0, 0}, QDate(2026, 3, 14)},
        {{2023, 2, 0, 30, 0, 0, 0, 0}, QDate(2026, 3, 14)}, // 30 February: not a date
        {{2023, 13, 0, 1, 0, 0, 0, 0}, QDate(2026, 3, 14)},
    };
    for (const DateCase& c : cases) {
        QDate start;
        whenModal<QDialog>([&](QDialog* dlg) {
            auto* cal = dlg->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
            ASSERT_NE(cal, nullptr);
            start = cal->selectedDate();
            dlg->reject();
        });
        // The picker gets a copy, which leaves c.given untouched for the comparison after the
        // cancel.
        std::array<qint16, 8> record = c.given;
        EXPECT_EQ(Call_dlg111(nullptr, record), 0);
        EXPECT_EQ(record, c.given) << "a cancelled picker leaves the record alone";
        EXPECT_EQ(start, c.expectedStart);
    }
    setAppClock(nullptr);
}

TEST(DatePicker, ConfirmedDateFillsRecord) {
    // The calendar supplies only a date, so the time fields of the record come from this clock.
    // The 400 milliseconds make the last field differ from the zero it starts with.
    SteppedClock clock(QDateTime(QDate(2026, 3, 14), QTime(10, 20, 30, 400)));
    setAppClock(&clock);
    whenModal<QDialog>([&](QDialog* dlg) {
        dlg->findChild<QCalendarWidget*>(QStringLiteral("calendar"))
            ->setSelectedDate(QDate(2024, 2, 29));
        dlg->accept();
    });
    std::array<qint16, 8> record{};
    EXPECT_NE(Call_dlg111(nullptr, record), 0);
    // 29 February 2024 was a Thursday (4, Sunday being 0).
    const std::array<qint16, 8> expected{2024, 2, 4, 29, 10, 20, 30, 400};
    EXPECT_EQ(record, expected);

    // The second round reuses the filled record, so the old date must be overwritten. Sunday is
    // the edge case: QDate counts it as day 7, while the record wants 0.
    whenModal<QDialog>([&](QDialog* dlg) {
        dlg->findChild<QCalendarWidget*>(QStringLiteral("calendar"))
            ->setSelectedDate(QDate(2008, 1, 6));
        dlg->accept();
    });
    EXPECT_NE(Call_dlg111(nullptr, record), 0);
    EXPECT_EQ(record[0], 2008);
    EXPECT_EQ(record[1], 1);
    EXPECT_EQ(record[2], 0) << "Sunday";
    EXPECT_EQ(record[3], 6);
    setAppClock(nullptr);
}

// Gives each slot its own colour, so that a swapped or skipped slot shows up. Slot 0 is
// 0x00010203, slot 3 is 0x0004080C and slot 16 is 0x00112233. The mask keeps the top byte zero.
std::array<OleColor, 17> seededCustomColours() {
    std::array<OleColor, 17> c{};
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = OleColor(0x00010203 * (i + 1)) & 0x00FFFFFF;
    return c;
}

// One more slot is passed than Qt's dialog has custom colours. The first sixteen travel into the
// dialog and back, and the one at index 16 must come through unchanged.
TEST(ColourDialog, ConfirmWritesColourAndSixteenCustomColoursKeepsSeventeenth) {
    std::array<OleColor, 17> cust = seededCustomColours();
    const std::array<OleColor, 17> before = cust;
    OleColor colour = 0x00123456;
    QColor start;
    std::array<OleColor, 16> seen{};
    whenModal<QColorDialog>([&](QColorDialog* dlg) {
        start = dlg->currentColor();
        // The slots are read before any is changed, so seen holds what the function itself put
        // there. QColorDialog keeps its custom colours in static storage, which is why they are
        // reached without the dialog object.
        for (int i = 0; i < 16; ++i)
            seen[size_t(i)] = fromQColor(QColorDialog::customColor(i));
        // Only slot 3 is changed, from 0x0004080C to 0x00ABCDEF. That tells copying back the
        // edited colour apart from disturbing its neighbours.
        QColorDialog::setCustomColor(3, toQColor(0x00ABCDEF));
        dlg->setCurrentColor(toQColor(0x000000FF));
        dlg->accept();
    });
    EXPECT_NE(Lm3ChooseColor(nullptr, &colour, &cust), 0);
    EXPECT_EQ(fromQColor(start), 0x00123456u) << "starts at the given colour";
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(seen[i], before[i]) << "custom slot " << i << " seeded";
    EXPECT_EQ(colour, 0x000000FFu);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(cust[i], i == 3 ? 0x00ABCDEFu : before[i]) << "slot " << i;
    EXPECT_EQ(cust[16], before[16]);
}

TEST(ColourDialog, CancelChangesNothing) {
    std::array<OleColor, 17> cust = seededCustomColours();
    const std::array<OleColor, 17> before = cust;
    OleColor colour = 0x00808080;
    whenModal<QColorDialog>([&](QColorDialog* dlg) {
        // This changes Qt's shared custom colours at once, whether or not the dialog is confirmed
        // later. The caller's array must still stay as it was after the reject.
        QColorDialog::setCustomColor(0, toQColor(0x00FFFFFF));
        dlg->setCurrentColor(toQColor(0x00FF0000));
        dlg->reject();
    });
    EXPECT_EQ(Lm3ChooseColor(nullptr, &colour, &cust), 0);
    EXPECT_EQ(colour, 0x00808080u);
    EXPECT_EQ(cust, before);
}

// The pairs alternate description and patterns, and each two of them give one Qt name filter.
struct FilterCase {
    QStringList pairs;
    QStringList expected;
};

// A description that already ends in its own patterns in brackets loses them before they are added
// in Qt's form, so they do not appear twice. "画像(*.bmp)" with "*.gif" keeps its brackets because
// they differ. Semicolons become spaces, blank pieces vanish, and empty patterns turn into "*".
TEST(FileFilter, LibraryFormToQtNameFilters) {
    const FilterCase cases[] = {
        {{"Waveサウンド(*.wav)", "*.wav", "MIDIサウンド(*.mid)", "*.mid"},
         {"Waveサウンド (*.wav)", "MIDIサウンド (*.mid)"}},
        {{"サウンド", "*.wav;*.mid"}, {"サウンド (*.wav *.mid)"}},
        {{"サウンド(*.wav;*.mid)", "*.wav;*.mid"}, {"サウンド (*.wav *.mid)"}},
        {{"画像(*.bmp)", "*.gif"}, {"画像(*.bmp) (*.gif)"}},
        {{"整理券プラグイン(*.4SP)", "*.4SP"}, {"整理券プラグイン (*.4SP)"}},
        {{"All", " *.a ; *.b ;"}, {"All (*.a *.b)"}},
        {{"Everything", ""}, {"Everything (*)"}},
        {{}, {}},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(reslib::fileDlgFilters(reslib::makeFileFilter(c.pairs)), c.expected)
            << c.pairs.join('|').toStdString();

    // Only up to the empty description that ends the list; a dangling description is dropped.
    const QString nul(QChar(0));
    EXPECT_EQ(reslib::fileDlgFilters("A" + nul + "*.a" + nul + nul + "B" + nul + "*.b" + nul),
              QStringList{"A (*.a)"});
    EXPECT_EQ(reslib::fileDlgFilters("A" + nul + "*.a" + nul + "B"), QStringList{"A (*.a)"});
    EXPECT_TRUE(reslib::fileDlgFilters(QString()).isEmpty());
}

TEST(FileFilter, BuiltFormHasNulSeparatorsAndFinalNul) {
    const QString f = reslib::makeFileFilter({"GIF画像(*.gif)", "*.gif"});
    // The last pattern is followed by two NULs, one ending the pattern and one ending the list.
    // They are appended as QChar(0) because a string literal converted to QString would stop at an
    // embedded NUL.
    EXPECT_EQ(f, QString("GIF画像(*.gif)") + QChar(0) + "*.gif" + QChar(0) + QChar(0));
}

TEST(FileDialog, ReturnsChosenFileAndShowsTitleAndFilters) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("bell.wav");
    // An empty file is enough, as the dialog only has to find something of that name to select.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    QString title;
    QStringList filters;
    whenModal<QFileDialog>([&](QFileDialog* dlg) {
        title = dlg->windowTitle();
        filters = dlg->nameFilters();
        dlg->setDirectory(dir.path());
        dlg->selectFile(path);
        // QFileDialog declares accept as protected while QDialog has it public. The call therefore
        // goes through the base class and reaches the override by virtual dispatch.
        static_cast<QDialog*>(dlg)->accept(); // runs QFileDialog's own accept
    });
    const QString filter = reslib::makeFileFilter({"Waveサウンド(*.wav)", "*.wav"});
    EXPECT_EQ(Lm3FileDlg(nullptr, 0, filter, QString(), "サウンドの選択"), path);
    EXPECT_EQ(title, "サウンドの選択");
    EXPECT_EQ(filters, QStringList{"Waveサウンド (*.wav)"});
}

TEST(FileDialog, TakesCodePage932Filter) {
    QStringList filters;
    whenModal<QFileDialog>([&](QFileDialog* dlg) {
        filters = dlg->nameFilters();
        dlg->reject();
    });
    const QByteArray filter =
        reslib::toCp932(reslib::makeFileFilter({"ビットマップ(*.bmp)", "*.bmp"}));
    // One NUL follows the description, one the pattern and one ends the list. The Japanese
    // characters add none, so the byte form can be split just as the wide one.
    EXPECT_EQ(filter.count('\0'), 3);
    EXPECT_TRUE(Lm3FileDlg(nullptr, 0, filter, QString(), "パネル画像の選択").isEmpty());
    EXPECT_EQ(filters, QStringList{"ビットマップ (*.bmp)"});
}

TEST(FileDialog, CancelReturnsEmpty) {
    whenModal<QFileDialog>([](QFileDialog* dlg) { dlg->reject(); });
    EXPECT_TRUE(
        Lm3FileDlg(nullptr, 0, reslib::makeFileFilter({"A", "*.a"}), QString(), "t").isEmpty());
}

TEST(FolderDialog, ReturnsChosenFolderOrEmptyOnCancel) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir("data");
    const QString folder = dir.filePath("data");
    QString title;
    whenModal<QFileDialog>([&](QFileDialog* dlg) {
        title = dlg->windowTitle();
        dlg->setDirectory(folder);
        static_cast<QDialog*>(dlg)->accept();
    });
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, and the dialog may spell the same folder differently.
    EXPECT_EQ(QDir(Lm3FolderDlg(nullptr, "フォルダーを選択してください")).canonicalPath(),
              QDir(folder).canonicalPath());
    EXPECT_EQ(title, "フォルダーを選択してください");

    whenModal<QFileDialog>([](QFileDialog* dlg) { dlg->reject(); });
    EXPECT_TRUE(Lm3FolderDlg(nullptr, "フォルダーを選択してください").isEmpty());
}

} // namespace
