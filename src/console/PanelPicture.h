#pragma once
// Loading a user panel picture for the backlight, with the failure codes and texts the
// operator sees when a picture cannot be used.

#include <QImage>
#include <QString>

namespace panelpicture {

// Failure codes of a picture load.
enum Code : int {
    Ok = 0,
    OutOfMemory = 7,
    FileNotFound = 53,
    DeviceIo = 57,
    PathAccess = 75,
    PathNotFound = 76,
    InvalidPicture = 481,
};

// Reads the bitmap, GIF or JPEG file at `path` (the format is told by the content, not by
// the name) into `out`. Returns Ok, or the code of the failure; `out` is untouched then.
int load(const QString& path, QImage* out);

// The message shown for failure `code`: "エラーです。", an empty line, "エラーコード：" with
// the code and, for the known codes, a description after it. Lines are parted by CR LF.
QString errorMessage(int code);

} // namespace panelpicture
