#pragma once
// LED dot fonts for the stop-name strip: the bitmap fonts real boards draw stop names with.
// xfonts-ayu gives 18-dot Gothic and Mincho kanji with real bold faces and 9 x 18 half-width
// characters; xfonts-shinonome gives 16-dot (and 12-dot) Gothic and Mincho with 8 x 16
// half-width characters. The PCF files are read with FreeType as installed (gzip-compressed);
// their kanji are indexed by JIS X 0208 code.
//
// A cell drawn in a dot font lands on the measuring canvas as black pixels, so the dot copy of
// DotRaster.h applies unchanged: an 18-dot font fills the 18 x 18 canvas, a 16-dot font sits
// in its middle. A character the dot font lacks (or every character, when the fonts are not
// installed) is drawn in the outline face of the same style.

#include "widgets/DotRaster.h"

#include <QImage>
#include <QString>
#include <optional>

namespace chimei {

enum class DotFamily { None, Gothic18, Mincho18, Gothic16, Mincho16 };

// The strip's font modes beyond the outline ones (0..4): 5 and 6 the 18-dot Gothic and Mincho,
// 7 and 8 the 16-dot ones. Any other mode is no dot font.
DotFamily dotFamilyForFontMode(qint16 fontMode);
// The prefix's font modes beyond the outline ones (0..3): 4..7 in the same order.
DotFamily dotFamilyForPrefixMode(qint16 prefixFontMode);

// The outline face a dot family falls back to.
Face outlineFace(DotFamily family);
// Height in dots of the family's full-size characters (18 or 16); 0 for None.
int dotSize(DotFamily family);

// One character's dots: `bitmap` holds the character cell (full-width 18 x 18 or 16 x 16,
// half-width 9 x 18 or 8 x 16), set pixels black on white. Empty when the font lacks the
// character or is not installed. `small` asks for the next smaller size of the family (16 dots
// for an 18-dot family, 12 for a 16-dot one), which the small prefix "は" uses.
std::optional<QImage> dotGlyph(DotFamily family, bool bold, QChar ch, bool small = false);

// True when the family's full-width font file is installed and opens.
bool dotFontAvailable(DotFamily family, bool bold = false);

// Draws one cell (one full-width character, or one or two half-width ones) on the canvas in
// the dot family: full-size characters centred on the canvas, the small size bottom-aligned
// with them. Characters the font lacks are drawn in the outline face at `fallback` settings
// in their place.
void drawDotCell(QImage& canvas, const QString& text, DotFamily family, bool bold,
                 const CanvasFont& fallback, bool small = false);

} // namespace chimei
