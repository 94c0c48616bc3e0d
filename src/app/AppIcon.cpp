#include "app/AppIcon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>

QIcon appIcon() {
    QIcon icon;
    for (const int size : kAppIconSizes) {
        const QResource raw(QStringLiteral(":/icons/%1x%1.argb").arg(size));
        const QByteArray bytes = raw.uncompressedData();
        if (bytes.size() != qsizetype(size) * size * 4)
            continue;
        // The pixels stay in the program's resources; the pixmap takes its own copy.
        const QImage image(reinterpret_cast<const uchar*>(bytes.constData()), size, size,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
