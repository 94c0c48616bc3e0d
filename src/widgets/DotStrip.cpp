/*
 * Turns drawn character cells into 18-row bit masks and paints those masks as 2 x 2 dots on
 * whatever window of the strip is asked for. Adding stamps or names only queues items; the work
 * happens in render, which finds the name cells in view, gets each one's mask from the glyph cache
 * and paints it clipped to the strip. On a cache miss the cell is drawn on the one shared canvas
 * and read back as a mask before the next cell overwrites it. Items are painted in the order they
 * were added, so a later one covers an earlier one.
 */
#include "widgets/DotStrip.h"

#include "reslib/Cp932.h"
#include "widgets/DotFont.h"

#include <algorithm>
#include <bit>

namespace chimei {

namespace {

// Distinct cells kept at most; past it the cache starts again (a name of that many different
// characters is redrawn as it scrolls, at a few microseconds a cell).
constexpr int kMaxGlyphs = 4096;

// Extent in strip pixels of a cell drawn at x: its last dot square ends at x + 3 * 17 + 1.
constexpr int kCellExtent = kDotPitch * (kCanvasSize - 1) + 2;

} // namespace

// Alpha is ignored in the test for black. A canvas smaller than 18 x 18 leaves the remaining bits
// clear, and anything beyond 18 is not read.
DotMask maskOf(const QImage& canvas) {
    DotMask mask;
    const int w = std::min(canvas.width(), kCanvasSize);
    const int h = std::min(canvas.height(), kCanvasSize);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if ((canvas.pixel(i, j) & 0x00FFFFFF) == 0)
                mask.rows[size_t(j)] |= 1u << i;
    return mask;
}

void paintMask(const DotMask& mask, QImage& target, int x, int y, QRgb color, const QRect& clip) {
    const QRect area = clip.intersected(target.rect());
    if (area.isEmpty())
        return;
    // Alpha is forced to opaque, so the same value can be written unchanged to all three direct
    // formats, premultiplied included.
    const QRgb value = 0xFF000000 | (color & 0x00FFFFFF);
    const bool direct = target.format() == QImage::Format_RGB32 ||
                        target.format() == QImage::Format_ARGB32 ||
                        target.format() == QImage::Format_ARGB32_Premultiplied;
    // Direct formats: the scan lines are looked up once (a non-const scanLine() checks for a
    // shared copy at every call).
    uchar* const bits = direct ? target.bits() : nullptr;
    const qsizetype stride = target.bytesPerLine();
    // A cell wholly inside the area, the common case: its squares written without clipping.
    if (bits && x >= area.left() && x + kCellExtent - 1 <= area.right() && y >= area.top() &&
        y + kCellExtent - 1 <= area.bottom()) {
        // The bounds test above covers 18 columns only; a stray higher bit in the mask would write
        // beyond it.
        constexpr quint32 kAllColumns = (1u << kCanvasSize) - 1;
        for (int j = 0; j < kCanvasSize; ++j) {
            quint32 row = mask.rows[size_t(j)] & kAllColumns;
            if (row == 0)
                continue;
            auto* const upper = reinterpret_cast<QRgb*>(bits + (y + kDotPitch * j) * stride) + x;
            auto* const lower = reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(upper) + stride);
            // Each pass handles the lowest set bit and then clears it, so unlit columns cost
            // nothing. Bit 5, for example, gives i = 15 and fills pixels 15 and 16 of both lines.
            for (; row != 0; row &= row - 1) {
                const int i = kDotPitch * std::countr_zero(row);
                upper[i] = upper[i + 1] = lower[i] = lower[i + 1] = value;
            }
        }
        return;
    }
    // Columns of the mask whose dot square reaches into the area; the others are masked off.
    quint32 columns = 0;
    // One pixel inside is enough to keep a column. With x = -4 and the area starting at 0, column
    // 0 covers -4..-3 and is dropped, while column 1 covers -1..0 and keeps its right half.
    for (int i = 0; i < kCanvasSize; ++i) {
        const int x0 = x + kDotPitch * i;
        if (x0 + 1 >= area.left() && x0 <= area.right())
            columns |= 1u << i;
    }
    for (int j = 0; j < kCanvasSize; ++j) {
        quint32 row = mask.rows[size_t(j)] & columns;
        if (row == 0)
            continue;
        const int y0 = y + kDotPitch * j;
        const int top = std::max(y0, area.top());
        const int bottom = std::min(y0 + 1, area.bottom());
        // A square wholly above or below the area ends up with its limits crossed.
        if (top > bottom)
            continue;
        for (; row != 0; row &= row - 1) {
            const int x0 = x + kDotPitch * std::countr_zero(row);
            const int left = std::max(x0, area.left());
            const int right = std::min(x0 + 1, area.right());
            for (int py = top; py <= bottom; ++py) {
                if (bits) {
                    auto* dst = reinterpret_cast<QRgb*>(bits + py * stride);
                    for (int px = left; px <= right; ++px)
                        dst[px] = value;
                } else {
                    for (int px = left; px <= right; ++px)
                        target.setPixel(px, py, value);
                }
            }
        }
    }
}

void drawNameCell(QImage& canvas, CanvasFont& font, const QString& text, qint16 fontMode,
                  bool bold) {
    // Cleared before the empty check, so that an empty cell doesn't keep the dots of the cell
    // drawn before it.
    clearCanvas(canvas);
    if (text.isEmpty())
        return;
    const QString shown = substitute(text);
    const DotFamily dot = dotFamilyForFontMode(fontMode);
    font.face = dot == DotFamily::None ? faceFor(fontMode, signedCode(shown)) : outlineFace(dot);
    font.bold = bold;
    if (dot == DotFamily::None)
        drawOnCanvas(canvas, shown, font);
    else
        drawDotCell(canvas, shown, dot, bold, font);
}

// The glyph cache survives, since its keys depend on text and font, not on position, colour or
// strip width.
void DotStrip::clear(int width) {
    m_width = width;
    m_items.clear();
}

void DotStrip::addDots(int x, int y, const DotMask& mask, QRgb color) {
    m_items.emplace_back(Stamp{x, y, mask, color});
}

void DotStrip::addName(CellCut cells, int firstX, int pitch, qint16 fontMode, bool bold,
                       const CanvasFont& font, QRgb color) {
    if (cells.count() == 0)
        return;
    m_items.emplace_back(Name{std::move(cells), firstX, pitch, fontMode, bold, font, color});
}

// The returned reference points into the cache, so it must be used before the next call, which may
// insert or clear entries.
const DotMask& DotStrip::glyph(const Name& name, int k) {
    const CellCut& cells = name.cells;
    const qsizetype from = cells.starts[size_t(k)];
    const qsizetype to =
        size_t(k) + 1 < cells.starts.size() ? cells.starts[size_t(k) + 1] : cells.bytes.size();
    // The face is left out of the key because drawNameCell derives it from the mode and the text.
    // The byte count sits above the two byte positions: bytes 82 A0 give 0x2A082, and a single 41
    // gives 0x10041. Points are rounded to hundredths, 14.25 becoming 1425, so that they compare
    // as integers.
    GlyphKey key{quint32(to - from) << 16,
                 {},
                 name.fontMode,
                 name.bold,
                 int(std::lround(name.font.points * 100)),
                 name.font.top};
    if (to - from <= 2) {
        for (qsizetype i = from; i < to; ++i)
            key.code |= quint32(quint8(cells.bytes[i])) << (8 * (i - from));
    } else {
        key.longer = cells.cell(k);
    }
    const auto found = m_glyphs.constFind(key);
    if (found != m_glyphs.constEnd())
        return *found;
    if (m_glyphs.size() >= kMaxGlyphs)
        m_glyphs.clear();
    // A copy, because drawNameCell changes the face and weight, and the queued name must stay as
    // it was added.
    CanvasFont font = name.font;
    drawNameCell(m_canvas, font, reslib::fromCp932(cells.cell(k)), name.fontMode, name.bold);
    return *m_glyphs.insert(key, maskOf(m_canvas));
}

void DotStrip::render(QImage& target, int left, int top) {
    // Target coordinates of the strip's own extent: nothing is drawn past its edges.
    const QRect clip(-left, -top, m_width, kStripHeight);
    const int right = left + target.width();
    for (const auto& item : m_items) {
        if (const auto* s = std::get_if<Stamp>(&item)) {
            paintMask(s->mask, target, s->x - left, s->y - top, s->color, clip);
            continue;
        }
        const Name& n = std::get<Name>(item);
        int first = 0, last = n.cells.count() - 1;
        // A pitch of zero or less can't be divided by usefully, so then every cell is tried.
        if (n.pitch > 0) {
            // Only the cells that reach into [left, right).
            first = std::max(first, (left - kCellExtent - n.firstX) / n.pitch);
            last = std::min(last, (right - n.firstX) / n.pitch + 1);
        }
        for (int k = std::max(first, 0); k <= last; ++k) {
            const int x = n.firstX + k * n.pitch;
            // The range above is deliberately wide and this test is exact. With pitch 60, firstX 0
            // and a window of 600..799, it runs from 9 to 14; cell 9 ends before 600 and cell 14
            // starts at 840, so both are skipped without being drawn or cached.
            if (x + kCellExtent <= left || x >= right)
                continue;
            paintMask(glyph(n, k), target, x - left, -top, n.color, clip);
        }
    }
}

} // namespace chimei
