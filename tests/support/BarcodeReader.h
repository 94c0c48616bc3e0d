#pragma once
// Barcodes read back by zbarimg (Debian package zbar-tools), for the ticket tests. Codabar is
// switched on: zbar leaves it off unless asked.

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace testsupport {

// Where zbarimg is; empty when it is not installed (the caller skips, saying so).
inline QString zbarimg() {
    return QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
}

inline constexpr const char* kNoZbar = "zbarimg is not installed (Debian package zbar-tools)";

// What zbarimg reads in the picture file `path`, one code a line; empty when it finds none.
inline QString readBarcodes(const QString& path) {
    QProcess zbar;
    zbar.start(zbarimg(), {QStringLiteral("--raw"), QStringLiteral("-q"),
                           QStringLiteral("-Scodabar.enable"), path});
    if (!zbar.waitForFinished(20000))
        return QStringLiteral("<zbarimg did not finish>");
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

inline QString readBarcodes(const QImage& image) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picture.png"));
    if (!dir.isValid() || !image.save(file))
        return QStringLiteral("<picture not saved>");
    return readBarcodes(file);
}

} // namespace testsupport
