#pragma once
// The three seven-segment faces of the digit cells ("KSeg7A", "KSeg7B", "KSeg7C"), drawn
// pixel by pixel so that they stay crisp at 13 x 20 pixels:
//   face A: classic segments with pointed (mitred) ends and a hairline gap between them;
//   face B: square-ended bar segments, the board's fare cells;
//   face C: face A slanted to the right.
// Digits, letters (in the usual seven-segment forms: A b C d E F ...), '-', '.', ':', a few
// signs and blanks are segment glyphs; an "8" lights every segment and a blank draws nothing.
// Any other character (kanji, kana, other signs) is drawn from the Japanese gothic face,
// squeezed into the digit box. Full-width forms are drawn as their ASCII counterparts. No
// widgets: K_Degit calls this on its backing image.

#include <QImage>
#include <QString>

namespace degit {

// Pixels from one character's left edge to the next: the digit width of the size table when
// the spacing of platformRendering() is added (bold glyphs are one pixel wider).
int glyphAdvance(qint16 degitSize, bool bold);

// Segment bits of a character (a = 1, b = 2, c = 4, d = 8, e = 16, f = 32, g = 64), or -1 when
// the character is not a segment glyph. ' ' is 0.
int segmentMask(char32_t c);

// The image of one character: one digit width wide, height + 1 rows, its top row on the text
// top. Transparent except for the glyph's pixels, which are exactly `rgb`.
QImage glyphImage(char32_t c, qint16 degitStyle, qint16 degitSize, bool bold, QRgb rgb);

// Draws `text` one character per position from x, each `advance` pixels after the last, the
// text top at y = top; only glyph pixels are written. The glyphs are kept, once drawn, as runs
// of ink.
void drawDegitText(QImage& target, int x, int top, const QString& text, int advance,
                   qint16 degitStyle, qint16 degitSize, bool bold, QRgb rgb);

} // namespace degit
