#pragma once
// The dialogs of the resource library: version text, date picker, colour, file and folder
// choosers. Each is a modal Qt dialog (never the desktop's native one), so that tests can find
// it with QApplication::activeModalWidget() and fill and accept it from code. Results follow
// the library's conventions: non-zero when confirmed, an empty text when cancelled.

#include "reslib/OleColor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

class QWidget;

// Shows `text` in a read-only box of several lines with an OK button. The second argument is
// the library's dialog mode; only 1 (version text) exists.
void Call_dlg110(QWidget* owner, int mode, const QString& text);

// Date picker on a record of year, month, weekday (0 = Sunday), day, hour, minute, second,
// millisecond. Starts at the date of the record when it is a valid date, else at today. On
// confirmation fills the whole record (the time fields from the starting time) and returns 1;
// on cancel returns 0 and leaves the record alone.
qint32 Call_dlg111(QWidget* owner, std::array<qint16, 8>& date);

// Colour dialog starting at *color, with the custom colours seeded from *custColors. The dialog
// has 16 custom slots: the first 16 colours are shown and, on confirmation, written back; the
// 17th is kept as it is. Returns 1 and writes *color when confirmed, 0 (nothing written) when
// cancelled.
qint32 Lm3ChooseColor(QWidget* owner, OleColor* color, std::array<OleColor, 17>* custColors);

// Open-file dialog. `filter` is the library's form: description NUL pattern NUL pairs, ended by
// one more NUL; patterns may list several globs separated by ';'. Returns the chosen path or an
// empty text on cancel. The QByteArray form takes the filter in code page 932.
QString Lm3FileDlg(QWidget* owner, int flags, const QString& filter, const QString& initialName,
                   const QString& title);
QString Lm3FileDlg(QWidget* owner, int flags, const QByteArray& filter, const QString& initialName,
                   const QString& title);

// Folder dialog; the chosen folder or an empty text on cancel.
QString Lm3FolderDlg(QWidget* owner, const QString& title);

namespace reslib {

// The library's filter form built from description, pattern, description, pattern, ...
// (each followed by a NUL, one more NUL at the end).
QString makeFileFilter(const QStringList& descriptionPatternPairs);

// The library's filter form as Qt name filters: "description (pattern pattern ...)" per pair.
// Parsing stops at the empty description that ends the list, and a last pair without its
// pattern is dropped.
QStringList fileDlgFilters(const QString& filter);

} // namespace reslib
