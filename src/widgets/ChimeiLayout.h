#pragma once
// Layout rules of the stop-name strip, without any widget: how a name is cut into cells, where
// the cells stand on the strip, how wide the strip is, which face draws a cell and which cells
// are swapped for another character before drawing. ChimeiCtl_DX applies these; the dot copy
// itself is in DotRaster.h and the scroll in ChimeiScroll.h.

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

namespace chimei {

// Width of the window through which the strip is seen.
inline constexpr int kViewportWidth = 432;
// One cell covers 18 x 18 dots on a 3-pixel pitch.
inline constexpr int kCellPitch = 54;
inline constexpr int kStripHeight = 56;
// A name of this many cells (prefix included) or more does not fit and scrolls.
inline constexpr int kScrollCells = 9;

struct StripLayout {
    int firstX = 0; // x of the first name cell
    int pitch = 0;  // distance from one name cell to the next
    int stripWidth = kViewportWidth;
    int stripOffset = 0;  // left edge of the strip in the viewport before any scroll
    int cellCount = 0;    // cells shown, the prefix's two included
    bool scrolls = false; // cellCount reaches kScrollCells
};

// Layout of a name of `cells` cells (as cellBytes cuts it), with or without the two prefix
// cells. A negative count is taken as 0.
StripLayout layoutFor(int cells, bool prefix);

// The layout of an English name: as layoutFor, except that a name that stands (does not
// scroll) keeps its cells side by side, centred in the room after the prefix, instead of
// spreading them over it. Two Latin letters share a cell, so spreading the cells would open
// gaps inside words ("Ka ig an").
StripLayout englishLayoutFor(int cells, bool prefix);

// The cells of a name, cut from its code page 932 bytes at character boundaries: a double-byte
// character fills a cell; single-byte characters share a cell two by two, and one before a
// double-byte character, or at the end, has a cell of its own. A name of full-width characters
// has a cell for each.
QList<QByteArray> cellBytes(const QString& name);

// The same cut kept as the name's bytes and where each cell starts in them, which a name of
// tens of thousands of cells holds in a fraction of the memory.
struct CellCut {
    QByteArray bytes;
    std::vector<qint32> starts;
    int count() const { return int(starts.size()); }
    QByteArray cell(int k) const;
};
CellCut cutCells(const QString& name);

// Code page 932 code of the first character of `text` as a signed 16-bit number: lead byte x
// 256 + trail byte for a double-byte character (negative), 0..255 for a single byte, 0 for the
// empty text.
qint16 signedCode(const QString& text);

// Double-byte codes below 0x889F: symbols, full-width digits and letters, kana, Greek,
// Cyrillic, line drawing. Everything else (kanji, single bytes) is not.
constexpr bool isNonKanjiFullWidth(qint16 code) {
    return code < -30561;
}
// Full-width digits and Latin letters, 0x824F..0x829A.
constexpr bool isFullWidthAlnum(qint16 code) {
    return code >= -32177 && code <= -32102;
}

enum class Face { Gothic, Mincho };

// Face for a character of code `code` under `fontMode` (0..4; any other value draws all in
// Gothic).
Face faceFor(qint16 fontMode, qint16 code);

// The face names the layouts use, resolved by fonts::specFont.
QString faceName(Face face);

// A cell that is exactly one of the characters the dot face cannot show upright is drawn as a
// stand-in: "丨" as "ー", "｜" as "－", "↓" as "→", "↑" as "←". Other cells are unchanged.
QString substitute(const QString& cell);

} // namespace chimei
