#pragma once
// The dots drawn on the stop-name strip, kept as cells rather than as one image of the whole
// strip, so that memory does not grow with the name: a name is held as its code page 932 bytes
// cut into cells, and each cell's dots are drawn from the canvas only when a part of the strip
// that shows it is rendered, then kept in a glyph cache shared by every cell of the same text
// and font. Rendering any window of the strip gives exactly the pixels a strip image of the
// full width would hold there.

#include "widgets/ChimeiLayout.h"
#include "widgets/DotRaster.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <array>
#include <variant>
#include <vector>

namespace chimei {

// One cell's dots: bit i of rows[j] is canvas position (i, j).
struct DotMask {
    std::array<quint32, kCanvasSize> rows{};
    friend bool operator==(const DotMask&, const DotMask&) = default;
};

// The lit positions of a canvas (as litPositions reads them).
DotMask maskOf(const QImage& canvas);
// Fills a 2 x 2 square at (x + 3i, y + 3j) on `target` in `color` for every lit position,
// clipped to `clip` (in target coordinates) and to the target.
void paintMask(const DotMask& mask, QImage& target, int x, int y, QRgb color, const QRect& clip);

// Draws one name cell on the canvas as the strip draws it: the cell's stand-in character, in
// the face that `fontMode` gives its first character (or the dot font of a dot mode), `bold`.
// Sets font.face and font.bold as the canvas keeps them; an empty text only clears the canvas.
void drawNameCell(QImage& canvas, CanvasFont& font, const QString& text, qint16 fontMode,
                  bool bold);

class DotStrip {
public:
    explicit DotStrip(int width = kViewportWidth) : m_width(width) {}

    int width() const { return m_width; }
    // Erases everything drawn; the strip becomes `width` wide.
    void clear(int width);
    void clear() { clear(m_width); }

    // Dots of one cell at strip position (x, y).
    void addDots(int x, int y, const DotMask& mask, QRgb color);
    // The cells of a name at (firstX + k * pitch, 0), each drawn in `fontMode` / `bold` on a
    // canvas of `font`'s size and top when it is first rendered.
    void addName(CellCut cells, int firstX, int pitch, qint16 fontMode, bool bold,
                 const CanvasFont& font, QRgb color);

    // Paints onto `target` (already filled with the background) what the strip holds at strip
    // columns [left, left + target.width()) and rows [top, top + target.height()).
    void render(QImage& target, int left, int top);

    // Distinct cells whose dots are cached.
    int cachedGlyphs() const { return int(m_glyphs.size()); }

private:
    struct Stamp {
        int x, y;
        DotMask mask;
        QRgb color;
    };
    struct Name {
        CellCut cells;
        int firstX, pitch;
        qint16 fontMode;
        bool bold;
        CanvasFont font;
        QRgb color;
    };
    // A cell of one or two bytes is keyed by its bytes packed with their count, so that a
    // lookup allocates nothing; a longer one by its bytes.
    struct GlyphKey {
        quint32 code;
        QByteArray longer;
        qint16 fontMode;
        bool bold;
        int pointsHundredths;
        int top;
        friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
        friend size_t qHash(const GlyphKey& k, size_t seed = 0) {
            return qHashMulti(seed, k.code, k.longer, k.fontMode, k.bold, k.pointsHundredths,
                              k.top);
        }
    };

    const DotMask& glyph(const Name& name, int k);

    int m_width;
    std::vector<std::variant<Stamp, Name>> m_items;
    QHash<GlyphKey, DotMask> m_glyphs;
    QImage m_canvas = makeCanvas();
};

} // namespace chimei
