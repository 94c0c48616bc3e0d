// The blocks are written a row at a time: each source pixel K times into the first row of its
// block, then that row copied K - 1 times, so a frame costs little more than its copy.
#include "video/FramedPicture.h"

#include <algorithm>
#include <cstring>

namespace video {

namespace {

// Writes `source` (RGB32) K times as large into `target` (RGB32) at (x, y); the block rows
// that fall outside are left out.
void drawWhole(const QImage& source, int k, QImage& target, int x, int y) {
    const int w = source.width();
    for (int sy = 0; sy < source.height(); ++sy) {
        const int ty = y + sy * k;
        if (ty < 0 || ty + k > target.height())
            continue;
        const auto* from = reinterpret_cast<const quint32*>(source.constScanLine(sy));
        auto* row = reinterpret_cast<quint32*>(target.scanLine(ty)) + x;
        for (int sx = 0; sx < w; ++sx)
            std::fill_n(row + size_t(sx) * size_t(k), k, from[sx]);
        for (int r = 1; r < k; ++r)
            std::memcpy(reinterpret_cast<quint32*>(target.scanLine(ty + r)) + x, row,
                        size_t(w) * size_t(k) * 4);
    }
}

QImage inRgb32(const QImage& picture) {
    const QImage::Format f = picture.format();
    if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
        f == QImage::Format_ARGB32_Premultiplied)
        return picture;
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace

int frameScale(QSize picture, QSize frame) {
    if (picture.isEmpty())
        return 0;
    return std::max(0,
                    std::min(frame.width() / picture.width(), frame.height() / picture.height()));
}

QImage scaledWhole(const QImage& picture, int k) {
    const QImage source = inRgb32(picture);
    if (k <= 1 || source.isNull())
        return source;
    QImage out(source.size() * k, QImage::Format_RGB32);
    drawWhole(source, k, out, 0, 0);
    return out;
}

QImage framedPicture(const QImage& picture, QSize frame, const QColor& background) {
    const int k = frameScale(picture.size(), frame);
    if (k < 1)
        return {};
    QImage canvas(frame, QImage::Format_RGB32);
    canvas.fill(background);
    drawWhole(inRgb32(picture), k, canvas, (frame.width() - picture.width() * k) / 2,
              (frame.height() - picture.height() * k) / 2);
    return canvas;
}

} // namespace video
