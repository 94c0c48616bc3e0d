/*
 * Turns a stop name into cells and works out where they stand on the strip. The name is converted
 * to code page 932 once and cut by byte position; the cell count then picks a row of a position
 * table and settles whether the name scrolls. Separate helpers choose a face from a character's
 * code and swap some cells for others. Nothing here keeps state between calls.
 */
#include "widgets/ChimeiLayout.h"

#include "reslib/Cp932.h"

#include <algorithm>

namespace chimei {

namespace {

struct Row {
    int firstX, pitch;             // without the prefix
    int prefixFirstX, prefixPitch; // with it
};

// Indexed by whole cells 0..8; 8 stands for 8 and more.
// clang-format off
constexpr Row kRows[] = {
    {0, 0, 0, 0},         // 0: a one-byte name
    {188, 0, 242, 0},     // 1
    {135, 108, 188, 108}, // 2
    {81, 108, 162, 81},   // 3
    {67, 81, 135, 72},    // 4
    {27, 81, 135, 54},    // 5
    {21, 66, 108, 54},    // 6
    {18, 57, 108, 54},    // 7
    {0, 54, 108, 54},     // 8 or more
};
// clang-format on

} // namespace

StripLayout layoutFor(int wholeCells, bool prefix) {
    const int c = std::max(0, wholeCells);
    const Row& row = kRows[std::min(c, 8)];
    StripLayout l;
    l.firstX = prefix ? row.prefixFirstX : row.firstX;
    l.pitch = prefix ? row.prefixPitch : row.pitch;
    // Shorter names keep the default width of one viewport. Seven cells with the prefix already
    // overflow it: (7 + 2) * 54 = 486 against 432.
    if (c >= 8)
        l.stripWidth = (prefix ? c + 2 : c) * kCellPitch;
    else if (c == 7 && prefix)
        l.stripWidth = (c + 2) * kCellPitch;
    l.stripOffset = c >= kScrollCells ? kViewportWidth : 0;
    // The prefix counts only beside a name, so an empty name stays at 0 cells.
    l.cellCount = (prefix && c >= 1) ? c + 2 : c;
    l.scrolls = l.cellCount >= kScrollCells;
    return l;
}

StripLayout englishLayoutFor(int wholeCells, bool prefix) {
    StripLayout l = layoutFor(wholeCells, prefix);
    if (l.scrolls || wholeCells <= 0)
        return l;
    const int roomX = prefix ? 2 * kCellPitch : 0;
    l.pitch = kCellPitch;
    // The margin cannot go negative, since a standing name has at most 8 cells with its prefix.
    // Three cells after a prefix start at 108 + (432 - 108 - 162) / 2 = 189.
    l.firstX = roomX + (kViewportWidth - roomX - wholeCells * kCellPitch) / 2;
    return l;
}

QByteArray CellCut::cell(int k) const {
    const qsizetype from = starts[size_t(k)];
    const qsizetype to = size_t(k) + 1 < starts.size() ? starts[size_t(k) + 1] : bytes.size();
    return bytes.mid(from, to - from);
}

CellCut cutCells(const QString& name) {
    // A double-byte character is a cell of its own; single-byte characters share a cell two by
    // two, and one that stands before a double-byte character, or last, has a cell of its own.
    // No cell ever holds half a character.
    CellCut cut{reslib::toCp932(name), {}};
    const QByteArray& bytes = cut.bytes;
    // An estimate, not a limit: single bytes standing between double-byte characters need more
    // cells, and the vector then grows.
    cut.starts.reserve(size_t(bytes.size() + 1) / 2);
    auto isDouble = [&](qsizetype at) {
        return at + 1 < bytes.size() &&
               reslib::isCp932LeadByte(static_cast<unsigned char>(bytes.at(at)));
    };
    for (qsizetype at = 0; at < bytes.size();) {
        cut.starts.push_back(qint32(at));
        // One single byte, a double-byte character and two single bytes give the starts 0, 1 and
        // 3.
        if (isDouble(at) || (at + 1 < bytes.size() && !isDouble(at + 1)))
            at += 2;
        else
            at += 1;
    }
    return cut;
}

QList<QByteArray> cellBytes(const QString& name) {
    const CellCut cut = cutCells(name);
    QList<QByteArray> cells;
    cells.reserve(cut.count());
    for (int k = 0; k < cut.count(); ++k)
        cells.append(cut.cell(k));
    return cells;
}

qint16 signedCode(const QString& text) {
    if (text.isEmpty())
        return 0;
    const int len = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    const QByteArray b = reslib::toCp932(text.left(len));
    if (b.isEmpty())
        return 0;
    const auto lead = static_cast<unsigned char>(b.at(0));
    if (b.size() >= 2 && reslib::isCp932LeadByte(lead)) {
        const auto trail = static_cast<unsigned char>(b.at(1));
        // 0x889F becomes -30561. Codes from 0x8000 up keep their order as negatives, so range
        // tests on the signed value still work.
        return static_cast<qint16>(static_cast<quint16>(lead << 8 | trail));
    }
    return static_cast<qint16>(lead);
}

Face faceFor(qint16 fontMode, qint16 code) {
    switch (fontMode) {
    case 1:
        return Face::Mincho;
    case 2:
        // Single bytes are not negative, so they fail this test and take the same face as kanji.
        return isNonKanjiFullWidth(code) ? Face::Mincho : Face::Gothic;
    case 3:
        return isNonKanjiFullWidth(code) ? Face::Gothic : Face::Mincho;
    case 4:
        return isFullWidthAlnum(code) ? Face::Gothic : Face::Mincho;
    default:
        return Face::Gothic;
    }
}

QString faceName(Face face) {
    return face == Face::Mincho ? QStringLiteral("ＭＳ 明朝") : QStringLiteral("ＭＳ ゴシック");
}

QString substitute(const QString& cell) {
    if (cell == u"丨")
        return QStringLiteral("ー");
    if (cell == u"｜")
        return QStringLiteral("－");
    if (cell == u"↓")
        return QStringLiteral("→");
    if (cell == u"↑")
        return QStringLiteral("←");
    return cell;
}

} // namespace chimei
