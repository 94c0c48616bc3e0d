/*
 * Turns a picture file into a QImage or a numeric failure code, and a code into the text shown to
 * the operator. The loader reads the whole file into memory first, so file trouble is told apart
 * from bad content before any decoding. It then checks the format by content, the size and the
 * decoding, and stops at the first failure.
 */
#include "console/PanelPicture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace panelpicture {

namespace {

// The loader takes bitmaps, GIF and JPEG; anything else, whatever its name, is no picture.
bool isAcceptedFormat(const QByteArray& format) {
    return format == "bmp" || format == "gif" || format == "jpeg" || format == "jpg";
}

int openError(const QString& path) {
    const QFileInfo info(path);
    // A missing file gives 53 when its folder exists and 76 when the folder is missing too.
    if (!info.exists())
        return info.dir().exists() ? FileNotFound : PathNotFound;
    // A folder given as the path ends here, since it exists but is no file.
    if (!info.isFile() || !info.isReadable())
        return PathAccess;
    return DeviceIo;
}

} // namespace

int load(const QString& path, QImage* out) {
    if (path.isEmpty())
        return FileNotFound;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return openError(path);
    QByteArray bytes = file.readAll();
    // readAll reports no failure itself, so a read that broke off shows only in the error state.
    if (file.error() != QFileDevice::NoError)
        return DeviceIo;
    file.close();

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!isAcceptedFormat(format))
        return InvalidPicture;
    buffer.seek(0);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    // A picture larger than the reader may allocate is out of memory, not a bad picture.
    const QSize size = reader.size();
    // The limit is in megabytes, and 0 means none. With 256 it is 268435456 bytes, so 10000 by
    // 10000 pixels at 4 bytes each (400000000) is refused.
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (size.isValid() && limit > 0 && qint64(size.width()) * size.height() * 4 > limit)
        return OutOfMemory;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return InvalidPicture;
    *out = image;
    return Ok;
}

QString errorMessage(int code) {
    QString text =
        QCoreApplication::translate("PanelPicture", "エラーです。\r\n\r\nエラーコード：") +
        QString::number(code);
    // Only marked for translation in the switch and looked up once below; an unlisted code leaves
    // it null and shows just its number.
    const char* description = nullptr;
    switch (code) {
    case 7:
    case 28:
    case 51:
        description = QT_TRANSLATE_NOOP(
            "PanelPicture",
            "　内部的なエラーです。しらさぎ交通へ報告してください。エラー場所：frmCtl."
            "Option4_Click()");
        break;
    case 53:
    case 75:
    case 76:
        description = QT_TRANSLATE_NOOP(
            "PanelPicture", "　画像ファイルが見つからないか、指定している場所が不正です。");
        break;
    case 57:
    case 68:
        description =
            QT_TRANSLATE_NOOP("PanelPicture", "　デバイスエラーもしくは準備が出来ていません。");
        break;
    case 481:
        description = QT_TRANSLATE_NOOP("PanelPicture",
                                        "　指定した画像の内容が不正です。この部分では扱えません。");
        break;
    default:
        break;
    }
    // Right after the code, on its line: the description's full-width space parts them.
    if (description)
        text += QCoreApplication::translate("PanelPicture", description);
    return text;
}

} // namespace panelpicture
