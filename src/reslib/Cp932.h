#pragma once
// Code page 932 (Shift_JIS as Windows writes it) and the byte-wise text functions of the
// resource library. Files are bytes, memory is QString: every reader and writer of the
// program's data files converts through here.

#include <QByteArray>
#include <QString>

namespace reslib {

// Bytes of `text` in code page 932. A character the code page lacks becomes '?'.
QByteArray toCp932(const QString& text);

// Text of code page 932 bytes. A byte sequence that is not valid code page 932 becomes
// U+30FB (the code page's substitute, "・"); decoding never stops early.
QString fromCp932(const QByteArray& bytes);

// True for a byte that starts a double-byte character.
constexpr bool isCp932LeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

} // namespace reslib

// Byte length of the code page 932 form of `text`.
int LenB_ASCII(const QString& text);

// `count` bytes of the code page 932 form of `text`, from byte `start` (1-based). Bytes past
// the end are not returned; a start below 1 counts from 1.
QByteArray MidB_ASCII(const QString& text, int start, int count);
