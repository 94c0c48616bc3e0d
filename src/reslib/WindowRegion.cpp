#include "reslib/WindowRegion.h"

#include <QRegion>

#include <algorithm>
#include <cmath>
#include <utility>

QRegion roundRectRegion(int left, int top, int right, int bottom, int ellipseW, int ellipseH) {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // The window system's rounded regions end one pixel short on the right and at the bottom.
    --right;
    --bottom;
    const int w = right - left;
    const int h = bottom - top;
    if (w <= 0 || h <= 0)
        return QRegion();
    ellipseW = std::min(std::abs(ellipseW), w);
    ellipseH = std::min(std::abs(ellipseH), h);
    if (ellipseW < 2 || ellipseH < 2)
        return QRegion(left, top, w, h);

    // Row by row through the corner bands: a pixel is left out when its centre lies outside
    // the quarter ellipse, rounding towards leaving it out (a 3 x 3 ellipse cuts the corner
    // pixel and nothing else).
    const double a = ellipseW / 2.0;
    const double b = ellipseH / 2.0;
    const int band = (ellipseH + 1) / 2;
    QRegion region;
    for (int i = 0; i < band && i < h; ++i) {
        const double dy = b - (i + 0.5);
        const double reach = dy <= 0 ? a : a * std::sqrt(std::max(0.0, 1.0 - (dy * dy) / (b * b)));
        const int inset = std::max(0, int(std::ceil(a - reach - 1e-9)));
        if (w - 2 * inset <= 0)
            continue;
        region += QRect(left + inset, top + i, w - 2 * inset, 1);
        region += QRect(left + inset, bottom - 1 - i, w - 2 * inset, 1);
    }
    if (h > 2 * band)
        region += QRect(left, top + band, w, h - 2 * band);
    return region;
}
