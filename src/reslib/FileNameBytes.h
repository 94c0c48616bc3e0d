#pragma once
// File names as the file system holds them: bytes. Qt decodes every name it is given (the
// command line, a folder's entries, the environment) as UTF-8, turns bytes that are not UTF-8
// into U+FFFD and encodes the result back as UTF-8, so a name such as the Shift_JIS bytes of
// 東京.hy3 would be looked for, or written, under another name. Every place where a name comes
// in from outside checks its bytes here first: a name that is not UTF-8 is refused or left out,
// and named in messages with its odd bytes as \xNN.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace reslib {

// Whether `bytes` are valid UTF-8: no stray or cut sequence, no overlong form, no surrogate,
// nothing above U+10FFFF.
bool isUtf8(QByteArrayView bytes);

// `bytes` for a message: every valid UTF-8 character as it is, every other byte and every
// control character as \xNN ("\x93\x8c\x8b\x9e.hy3").
QString escapedName(QByteArrayView bytes);

// What a message adds to a name that is not UTF-8: how to make it one.
QString renameAdvice();

// The entries of a folder (other than . and ..), read from the file system as bytes.
struct FolderNames {
    bool opened = false; // false: no such folder, or it cannot be read
    QStringList names;   // the UTF-8 names, decoded, in the order of QDir::Name
    QStringList notUtf8; // the others as escapedName() gives them, in byte order
};
FolderNames folderNames(const QString& folder);

// The first argument of `argv` (argv[1] on) whose bytes are not UTF-8.
struct NotUtf8Argument {
    int index = -1;    // -1: every argument is UTF-8
    QByteArray option; // the option whose value it is ("--out"), or empty for an operand
    QByteArray value;  // the name itself: of "--out=NAME" only NAME
    bool found() const { return index >= 0; }
};
NotUtf8Argument firstNotUtf8Argument(int argc, const char* const* argv);

// Why `argument` is refused, for a line on standard error after the program's name:
// "the file name "\x93.hy3" is not UTF-8; rename it (...)" for a file name, and
// "the value "\x93" of --stop is not UTF-8" for the value of an option in `textOptions`,
// whose values are texts, not names of files.
QString notUtf8ArgumentText(const NotUtf8Argument& argument,
                            const QList<QByteArrayView>& textOptions);

} // namespace reslib
