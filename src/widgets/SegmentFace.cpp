#include "widgets/SegmentFace.h"

#include "reslib/Fonts.h"
#include "widgets/DegitRules.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

namespace degit {

namespace {

enum class Face { A, B, C };

Face faceOf(qint16 degitStyle) {
    return degitStyle == 1 ? Face::B : degitStyle == 2 ? Face::C : Face::A;
}

enum Segment : int { SegA = 1, SegB = 2, SegC = 4, SegD = 8, SegE = 16, SegF = 32, SegG = 64 };

// Extra glyphs of the segment faces, beyond the seven bars.
constexpr int kPoint = -2;
constexpr int kColon = -3;

// The segment box inside one character image, in pixels.
struct Geometry {
    int left;  // first column of the box
    int top;   // first row of the box (the image's row 0 is the text top)
    int width; // of the upright box; a slanted face is `slant` wider at its top
    int height;
    int th; // thickness of the horizontal bars
    int tv; // thickness of the vertical bars
    int slant;
    Face face;
};

Geometry geometryFor(Face face, qint16 degitSize, bool bold) {
    const DegitMetrics m = degitMetrics(degitSize);
    const qint16 size = checkedDegitSize(degitSize);
    // Bar thickness of the thin face per size; bold widens the vertical bars and the glyph by
    // one pixel, as emboldening a font does.
    static constexpr int kThin[4] = {2, 3, 3, 1};
    static constexpr int kSlant[4] = {2, 3, 3, 1};
    Geometry g{};
    g.face = face;
    g.left = 1;
    g.top = 2; // one pixel below the face's top edge, the text top being one pixel above it
    g.width = m.digitWidth - 3 + (bold ? 1 : 0);
    g.height = m.height - 2;
    g.th = kThin[size];
    g.tv = kThin[size] + (bold ? 1 : 0);
    g.slant = face == Face::C ? kSlant[size] : 0;
    g.width -= g.slant;
    return g;
}

// Whether the pixel whose centre is (cx, cy), in box coordinates, belongs to one of `mask`'s
// segments. Mitred faces: each bar is a hexagon between the centre lines of its neighbours,
// pulled back by half a pixel, so the corners show a fine diagonal gap. Face B: rectangles
// between the corner squares.
bool inSegments(const Geometry& g, int mask, double cx, double cy) {
    if (g.slant > 0)
        cx -= std::floor(g.slant * (g.height - cy) / g.height + 0.5);
    const double hh = g.th / 2.0;
    const double hv = g.tv / 2.0;
    const double xl = hv;
    const double xr = g.width - hv;
    const double yt = hh;
    const double yb = g.height - hh;
    // Middle bar on the pixel grid, so that it keeps its full thickness.
    const double ym = std::floor((g.height - g.th) / 2.0) + hh;
    constexpr double kEdge = 0.25;
    constexpr double kGap = 0.5;
    const bool square = g.face == Face::B;

    auto horizontal = [&](double c) {
        const double dy = std::fabs(cy - c);
        if (dy > hh - kEdge)
            return false;
        if (square)
            return cx >= g.tv && cx <= g.width - g.tv;
        const double m = dy * hv / hh;
        return cx >= xl + m + kGap && cx <= xr - m - kGap;
    };
    auto vertical = [&](double c, double y1, double y2) {
        const double dx = std::fabs(cx - c);
        if (dx > hv - kEdge)
            return false;
        if (square)
            return cy >= y1 + hh && cy <= y2 - hh;
        const double m = dx * hh / hv;
        return cy >= y1 + m + kGap && cy <= y2 - m - kGap;
    };
    auto dot = [&](double x0, double y0) {
        return cx >= x0 && cx <= x0 + g.tv && cy >= y0 && cy <= y0 + g.th;
    };

    if (mask == kPoint)
        return dot(std::floor((g.width - g.tv) / 2.0), g.height - g.th);
    if (mask == kColon) {
        const double x0 = std::floor((g.width - g.tv) / 2.0);
        return dot(x0, std::floor((yt + ym) / 2.0 - hh) + 1) ||
               dot(x0, std::floor((ym + yb) / 2.0 - hh));
    }
    return ((mask & SegA) && horizontal(yt)) || ((mask & SegG) && horizontal(ym)) ||
           ((mask & SegD) && horizontal(yb)) || ((mask & SegF) && vertical(xl, yt, ym)) ||
           ((mask & SegB) && vertical(xr, yt, ym)) || ((mask & SegE) && vertical(xl, ym, yb)) ||
           ((mask & SegC) && vertical(xr, ym, yb));
}

void rasteriseSegments(QImage& img, const Geometry& g, int mask, QRgb rgb) {
    const QRgb ink = rgb | 0xFF000000u;
    for (int y = 0; y < g.height; ++y) {
        const int iy = g.top + y;
        if (iy < 0 || iy >= img.height())
            continue;
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(iy));
        for (int x = 0; x < g.width + g.slant; ++x) {
            const int ix = g.left + x;
            if (ix >= 0 && ix < img.width() && inSegments(g, mask, x + 0.5, y + 0.5))
                line[ix] = ink;
        }
    }
}

// Characters without a segment glyph (kanji, kana, signs): the gothic face, scaled so that a
// full-width glyph fills the segment box.
void rasteriseFallback(QImage& img, const Geometry& g, char32_t c, bool bold, QRgb rgb) {
    QFont font = fonts::specFont(QStringLiteral("ＭＳ ゴシック"), 18.0, bold);
    font.setPixelSize(std::max(8, g.height));
    font.setStyleStrategy(QFont::NoAntialias);

    QPainterPath refPath;
    refPath.addText(0, 0, font, QString(QChar(0x56FD))); // 国: fills its em box
    const QRectF ref = refPath.boundingRect();
    QPainterPath path;
    path.addText(0, 0, font, QString::fromUcs4(&c, 1));
    if (path.isEmpty() || ref.width() <= 0 || ref.height() <= 0)
        return;

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(g.left, g.top);
    p.scale((g.width + g.slant) / ref.width(), g.height / ref.height());
    p.translate(-ref.left(), -ref.top());
    p.fillPath(path, QColor::fromRgb(rgb | 0xFF000000u));
}

char32_t foldCharacter(char32_t c) {
    if (c == 0x2212 || c == 0xFF0D || c == 0x2010 || c == 0x2013) // minus, full-width hyphen
        return U'-';
    if (c < 0x80)
        return c;
    const QString folded = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC);
    const QList<uint> points = folded.toUcs4();
    return points.size() == 1 ? char32_t(points.first()) : c;
}

QImage renderGlyph(char32_t c, qint16 degitStyle, qint16 degitSize, bool bold, QRgb rgb) {
    const DegitMetrics m = degitMetrics(degitSize);
    QImage img(m.digitWidth, m.height + 1, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const Geometry g = geometryFor(faceOf(degitStyle), degitSize, bold);
    const char32_t f = foldCharacter(c);
    const int mask = segmentMask(f);
    if (mask > 0 || mask == kPoint || mask == kColon)
        rasteriseSegments(img, g, mask, rgb);
    else if (mask < 0 && !QChar::isSpace(f) && QChar::isPrint(f))
        rasteriseFallback(img, g, f, bold, rgb);
    return img;
}

// A glyph as horizontal runs of ink, for drawing in any colour.
struct InkRun {
    int y;
    int x;
    int length;
};
using GlyphInk = std::vector<InkRun>;

const GlyphInk& glyphInk(char32_t c, qint16 degitStyle, qint16 degitSize, bool bold) {
    // Key: code point (21 bits), face (2), size (2), weight (1).
    const quint32 key = (quint32(c & 0x1FFFFFu) << 5) | (quint32(faceOf(degitStyle)) << 3) |
                        (quint32(checkedDegitSize(degitSize)) << 1) | (bold ? 1u : 0u);
    static QHash<quint32, GlyphInk> cache;
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() >= 4096)
        cache.clear(); // a great many distinct characters: start afresh rather than grow
    const QImage img = renderGlyph(c, degitStyle, degitSize, bold, 0xFFFFFF);
    GlyphInk runs;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width();) {
            if (qAlpha(line[x]) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < img.width() && qAlpha(line[x]) != 0)
                ++x;
            runs.push_back({y, start, x - start});
        }
    }
    return *cache.insert(key, std::move(runs));
}

} // namespace

int glyphAdvance(qint16 degitSize, bool bold) {
    return degitMetrics(degitSize).digitWidth - 1 + (bold ? 1 : 0);
}

int segmentMask(char32_t c) {
    static constexpr int kDigits[10] = {
        SegA | SegB | SegC | SegD | SegE | SegF,        // 0
        SegB | SegC,                                    // 1
        SegA | SegB | SegD | SegE | SegG,               // 2
        SegA | SegB | SegC | SegD | SegG,               // 3
        SegB | SegC | SegF | SegG,                      // 4
        SegA | SegC | SegD | SegF | SegG,               // 5
        SegA | SegC | SegD | SegE | SegF | SegG,        // 6
        SegA | SegB | SegC,                             // 7
        SegA | SegB | SegC | SegD | SegE | SegF | SegG, // 8
        SegA | SegB | SegC | SegD | SegF | SegG,        // 9
    };
    // Letters in the usual seven-segment forms; capitals without a form of their own take the
    // small letter's (B as b, D as d, ...).
    static constexpr int kSmall[26] = {
        SegA | SegB | SegC | SegD | SegE | SegG, // a
        SegC | SegD | SegE | SegF | SegG,        // b
        SegD | SegE | SegG,                      // c
        SegB | SegC | SegD | SegE | SegG,        // d
        SegA | SegB | SegD | SegE | SegF | SegG, // e
        SegA | SegE | SegF | SegG,               // f
        SegA | SegB | SegC | SegD | SegF | SegG, // g
        SegC | SegE | SegF | SegG,               // h
        SegE,                                    // i
        SegB | SegC | SegD,                      // j
        SegA | SegC | SegE | SegF | SegG,        // k
        SegE | SegF,                             // l
        SegA | SegC | SegE,                      // m
        SegC | SegE | SegG,                      // n
        SegC | SegD | SegE | SegG,               // o
        SegA | SegB | SegE | SegF | SegG,        // p
        SegA | SegB | SegC | SegF | SegG,        // q
        SegE | SegG,                             // r
        SegA | SegC | SegD | SegF | SegG,        // s
        SegD | SegE | SegF | SegG,               // t
        SegC | SegD | SegE,                      // u
        SegC | SegD | SegE,                      // v
        SegB | SegD | SegF,                      // w
        SegB | SegC | SegE | SegF | SegG,        // x
        SegB | SegC | SegD | SegF | SegG,        // y
        SegA | SegB | SegD | SegE | SegG,        // z
    };
    static constexpr int kCapital[26] = {
        SegA | SegB | SegC | SegE | SegF | SegG, // A
        0,
        SegA | SegD | SegE | SegF, // B, C
        0,
        SegA | SegD | SegE | SegF | SegG, // D, E
        SegA | SegE | SegF | SegG,        // F
        SegA | SegC | SegD | SegE | SegF, // G
        SegB | SegC | SegE | SegF | SegG, // H
        SegE | SegF,                      // I
        SegB | SegC | SegD | SegE,        // J
        0,
        SegD | SegE | SegF, // K, L
        0,
        SegA | SegB | SegC | SegE | SegF,        // M, N
        SegA | SegB | SegC | SegD | SegE | SegF, // O
        SegA | SegB | SegE | SegF | SegG,        // P
        0,
        0,
        0,
        0,                                // Q, R, S, T
        SegB | SegC | SegD | SegE | SegF, // U
        SegB | SegC | SegD | SegE | SegF, // V
        0,
        0,
        0,
        0, // W, X, Y, Z
    };
    if (c >= U'0' && c <= U'9')
        return kDigits[c - U'0'];
    if (c >= U'a' && c <= U'z')
        return kSmall[c - U'a'];
    if (c >= U'A' && c <= U'Z')
        return kCapital[c - U'A'] ? kCapital[c - U'A'] : kSmall[c - U'A'];
    switch (c) {
    case U' ':
        return 0;
    case U'-':
        return SegG;
    case U'_':
        return SegD;
    case U'=':
        return SegD | SegG;
    case U'\'':
        return SegB;
    case U'"':
        return SegB | SegF;
    case U'[':
    case U'(':
        return SegA | SegD | SegE | SegF;
    case U']':
    case U')':
        return SegA | SegB | SegC | SegD;
    case U'?':
        return SegA | SegB | SegE | SegG;
    case U'^':
        return SegA | SegB | SegF;
    case 0xB0: // degree sign
        return SegA | SegB | SegF | SegG;
    case U'.':
        return kPoint;
    case U':':
        return kColon;
    default:
        return -1;
    }
}

QImage glyphImage(char32_t c, qint16 degitStyle, qint16 degitSize, bool bold, QRgb rgb) {
    return renderGlyph(c, degitStyle, degitSize, bold, rgb);
}

void drawDegitText(QImage& target, int x, int top, const QString& text, int advance,
                   qint16 degitStyle, qint16 degitSize, bool bold, QRgb rgb) {
    if (target.format() != QImage::Format_RGB32 &&
        target.format() != QImage::Format_ARGB32_Premultiplied &&
        target.format() != QImage::Format_ARGB32) {
        QPainter p(&target);
        for (const char32_t c : text.toUcs4()) {
            p.drawImage(x, top, glyphImage(c, degitStyle, degitSize, bold, rgb));
            x += advance;
        }
        return;
    }
    const QRgb ink = rgb | 0xFF000000u;
    const int width = target.width();
    const int height = target.height();
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (const char32_t c : text.toUcs4()) {
        if (c != U' ') {
            for (const InkRun& run : glyphInk(c, degitStyle, degitSize, bold)) {
                const int y = top + run.y;
                const int x0 = std::max(0, x + run.x);
                const int x1 = std::min(width, x + run.x + run.length);
                if (y < 0 || y >= height || x0 >= x1)
                    continue;
                auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
                std::fill(line + x0, line + x1, ink);
            }
        }
        x += advance;
    }
}

} // namespace degit
