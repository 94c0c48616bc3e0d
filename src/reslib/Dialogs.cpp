/*
 * Runs the modal dialogs for a text, a date, a colour, a file and a folder, each built on the
 * stack and blocking until it is closed. The date and colour pickers write their result into the
 * caller's variables and return 1, or return 0 and leave those variables alone on cancel. The file
 * and folder choosers return a path, empty on cancel. File filters arrive as one NUL-separated
 * string, which is split and rewritten into Qt's name filters before the dialog opens.
 */
#include "reslib/Dialogs.h"

#include "reslib/Clock.h"
#include "reslib/Cp932.h"

#include <QCalendarWidget>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// The mode has no effect, and nothing is reported back, so it makes no difference how the dialog
// is closed. The widgets are children of the dialog and go with it on return.
void Call_dlg110(QWidget* owner, int /*mode*/, const QString& text) {
    QDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("dlg110"));
    dlg.setWindowTitle(QCoreApplication::translate("Dialogs", "バージョン情報"));
    auto* box = new QPlainTextEdit(text, &dlg);
    box->setObjectName(QStringLiteral("text"));
    box->setReadOnly(true);
    box->setMinimumSize(360, 200);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dlg);
    buttons->setObjectName(QStringLiteral("buttons"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(box);
    layout->addWidget(buttons);
    dlg.exec();
}

// The array holds year, month, weekday (0 is Sunday), day, hour, minute, second and millisecond.
// The weekday is ignored on input and recomputed on output.
qint32 Call_dlg111(QWidget* owner, std::array<qint16, 8>& date) {
    const QDate given(date[0], date[1], date[3]);
    const QTime givenTime(date[4], date[5], date[6], date[7]);
    // An invalid date, such as an array of zeros, drops the given time too and starts from the
    // clock in use; a valid date with an invalid time starts at midnight.
    QDateTime start = appClock().now();
    if (given.isValid())
        start = QDateTime(given, givenTime.isValid() ? givenTime : QTime(0, 0));

    QDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("dlg111"));
    dlg.setWindowTitle(QCoreApplication::translate("Dialogs", "日付の選択"));
    auto* calendar = new QCalendarWidget(&dlg);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setSelectedDate(start.date());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    buttons->setObjectName(QStringLiteral("buttons"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    // Double-clicking a day or pressing Enter on it accepts at once, without the OK button.
    QObject::connect(calendar, &QCalendarWidget::activated, &dlg, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    if (dlg.exec() != QDialog::Accepted)
        return 0;

    const QDate d = calendar->selectedDate();
    // The dialog offers no time to edit, so the starting time is handed back with the chosen day.
    const QTime t = start.time();
    date[0] = qint16(d.year());
    date[1] = qint16(d.month());
    // Sunday 4 January 2026 gives 7 % 7 = 0, the Thursday before it 4.
    date[2] = qint16(d.dayOfWeek() % 7); // Qt counts Monday 1 .. Sunday 7
    date[3] = qint16(d.day());
    date[4] = qint16(t.hour());
    date[5] = qint16(t.minute());
    date[6] = qint16(t.second());
    date[7] = qint16(t.msec());
    return 1;
}

qint32 Lm3ChooseColor(QWidget* owner, OleColor* color, std::array<OleColor, 17>* custColors) {
    if (!color)
        return 0;
    // At most the first 16 entries are exchanged; the 17th is neither read nor written.
    const int slotCount = qMin(QColorDialog::customCount(), 16);
    // Qt keeps the custom colours in one table for the whole program, so the caller's set is
    // loaded before each dialog and read back only after OK.
    if (custColors) {
        for (int i = 0; i < slotCount; ++i)
            QColorDialog::setCustomColor(i, toQColor((*custColors)[size_t(i)]));
    }
    QColorDialog dlg(toQColor(*color), owner);
    dlg.setObjectName(QStringLiteral("Lm3ChooseColor"));
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    if (dlg.exec() != QDialog::Accepted)
        return 0;
    *color = fromQColor(dlg.selectedColor());
    if (custColors) {
        for (int i = 0; i < slotCount; ++i)
            (*custColors)[size_t(i)] = fromQColor(QColorDialog::customColor(i));
    }
    return 1;
}

namespace reslib {

// The pair "Wave(*.wav)", "*.wav" becomes both strings, each followed by a NUL, plus one more NUL
// that ends the list.
QString makeFileFilter(const QStringList& descriptionPatternPairs) {
    QString out;
    for (const QString& part : descriptionPatternPairs) {
        out += part;
        out += QChar(0);
    }
    out += QChar(0);
    return out;
}

QStringList fileDlgFilters(const QString& filter) {
    QStringList out;
    const QStringList parts = filter.split(QChar(0));
    // An empty description marks the end of the list, and a last description without a pattern is
    // skipped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        if (description.isEmpty())
            break;
        // One entry may hold several patterns: "*.bmp; *.jpg" gives two, trimmed of blanks. An
        // entry left with none matches every file.
        QStringList globs = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& g : globs)
            g = g.trimmed();
        globs.removeAll(QString());
        if (globs.isEmpty())
            globs << QStringLiteral("*");
        // Descriptions usually name their pattern already ("Waveサウンド(*.wav)"); Qt shows
        // the patterns it filters by, so the named copy is dropped rather than shown twice.
        const QString named = QLatin1Char('(') + globs.join(QLatin1Char(';')) + QLatin1Char(')');
        // "Wave(*.wav)" with "*.wav" is cut to "Wave" and comes out as "Wave (*.wav)". The size
        // test keeps a description that is nothing but the bracketed patterns.
        if (description.size() > named.size() && description.endsWith(named, Qt::CaseInsensitive))
            description = description.chopped(named.size()).trimmed();
        out << description + QStringLiteral(" (") + globs.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

} // namespace reslib

// The flags have no effect. Only one existing file can be chosen.
QString Lm3FileDlg(QWidget* owner, int /*flags*/, const QString& filter, const QString& initialName,
                   const QString& title) {
    QFileDialog dlg(owner, title);
    dlg.setObjectName(QStringLiteral("Lm3FileDlg"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    // The patterns come from a system whose file names ignore case.
    dlg.setFilter(dlg.filter() & ~QDir::CaseSensitive);
    const QStringList filters = reslib::fileDlgFilters(filter);
    if (!filters.isEmpty())
        dlg.setNameFilters(filters);
    if (!initialName.isEmpty())
        dlg.selectFile(initialName);
    if (dlg.exec() != QDialog::Accepted)
        return QString();
    return dlg.selectedFiles().value(0);
}

// The filter's NULs are part of the data, so the byte array must carry its full length; one built
// from a plain char pointer would stop at the first NUL.
QString Lm3FileDlg(QWidget* owner, int flags, const QByteArray& filter, const QString& initialName,
                   const QString& title) {
    return Lm3FileDlg(owner, flags, reslib::fromCp932(filter), initialName, title);
}

QString Lm3FolderDlg(QWidget* owner, const QString& title) {
    QFileDialog dlg(owner, title);
    dlg.setObjectName(QStringLiteral("Lm3FolderDlg"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    dlg.setFileMode(QFileDialog::Directory);
    if (dlg.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string, the same as a cancel, should the list be empty.
    return dlg.selectedFiles().value(0);
}
