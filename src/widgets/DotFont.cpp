#include "widgets/DotFont.h"

#include "reslib/Cp932.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <zlib.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace chimei {

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// Where Debian installs the X11 bitmap fonts.
const QStringList& fontFolders() {
    static const QStringList folders{QStringLiteral("/usr/share/fonts/X11/misc"),
                                     QStringLiteral("/usr/local/share/fonts/X11/misc")};
    return folders;
}

// The whole file, decompressed when it is gzip-compressed (as Debian installs the fonts).
// FreeType could read the compressed file itself, but every backward seek in it starts the
// decompression again, which costs a good part of a millisecond for each character.
QByteArray readFontFile(const QString& path) {
    gzFile file = gzopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return {};
    QByteArray data;
    char chunk[64 * 1024];
    int n;
    while ((n = gzread(file, chunk, sizeof chunk)) > 0)
        data.append(chunk, n);
    const bool ok = n == 0;
    gzclose(file);
    return ok ? data : QByteArray();
}

// The opened font files, each opened once for the life of the program (nullptr for a file
// that is missing or does not open). FreeType reads the faces from the held file contents.
class FontFiles {
public:
    FontFiles() {
        if (FT_Init_FreeType(&m_library) != 0)
            m_library = nullptr;
    }
    ~FontFiles() {
        for (FT_Face face : std::as_const(m_faces))
            if (face)
                FT_Done_Face(face);
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    FontFiles(const FontFiles&) = delete;
    FontFiles& operator=(const FontFiles&) = delete;

    FT_Face face(const QString& name) {
        const auto found = m_faces.constFind(name);
        if (found != m_faces.constEnd())
            return *found;
        FT_Face face = open(name);
        m_faces.insert(name, face);
        return face;
    }

private:
    FT_Face open(const QString& name) {
        if (!m_library)
            return nullptr;
        for (const QString& folder : fontFolders()) {
            const QString path = folder + u'/' + name + QStringLiteral(".pcf.gz");
            if (!QFile::exists(path))
                continue;
            const QByteArray data = readFontFile(path);
            FT_Face face = nullptr;
            if (data.isEmpty() ||
                FT_New_Memory_Face(m_library, reinterpret_cast<const FT_Byte*>(data.constData()),
                                   FT_Long(data.size()), 0, &face) != 0)
                continue;
            // A bitmap font of one size: select it, and the font's own charmap (JIS X 0208 or
            // JIS X 0201 codes for the Japanese files, which FreeType does not take as Unicode).
            if (face->num_fixed_sizes < 1 || face->num_charmaps < 1 ||
                FT_Select_Size(face, 0) != 0 || FT_Set_Charmap(face, face->charmaps[0]) != 0) {
                FT_Done_Face(face);
                continue;
            }
            m_data.append(data);
            return face;
        }
        return nullptr;
    }

    QList<QByteArray> m_data; // the file contents the faces read from, released after them
    FT_Library m_library = nullptr;
    QHash<QString, FT_Face> m_faces;
};

FontFiles& fontFiles() {
    static FontFiles files;
    return files;
}

enum class Script { Full, Ascii, Kana };

// File name (without .pcf.gz) of the font for characters of `script` in `family`.
QString fileFor(DotFamily family, bool bold, Script script, bool small) {
    const bool gothic = family == DotFamily::Gothic18 || family == DotFamily::Gothic16;
    const bool big = family == DotFamily::Gothic18 || family == DotFamily::Mincho18;
    const char* b = bold ? "b" : "";
    QString name;
    if (script == Script::Full && small)
        name = big ? QStringLiteral("shnmk16%1%2").arg(gothic ? "" : "min", b)
                   : QStringLiteral("shnmk12%1%2").arg(gothic ? "" : "min", b);
    else if (script == Script::Full)
        name = big ? QStringLiteral("k18%1%2").arg(gothic ? "gm" : "m", b)
                   : QStringLiteral("shnmk16%1%2").arg(gothic ? "" : "min", b);
    else if (big)
        name = QStringLiteral("9x18%1%2%3")
                   .arg(gothic ? "g" : "", script == Script::Kana ? "rkm" : "m", b);
    else
        name = QStringLiteral("shnm8x16%1%2").arg(script == Script::Kana ? "r" : "a", b);
    return name;
}

// JIS X 0208 code (row and cell each 0x21..0x7E) of a double-byte code page 932 character, or
// 0 when it lies outside JIS X 0208's 94 rows (the code page's own extension rows).
unsigned jisCode(unsigned char lead, unsigned char trail) {
    unsigned row = (lead - (lead <= 0x9F ? 0x70u : 0xB0u)) << 1;
    unsigned cell;
    if (trail < 0x9F) {
        row -= 1;
        cell = trail - (trail >= 0x80 ? 0x20u : 0x1Fu);
    } else {
        cell = trail - 0x7Eu;
    }
    if (row < 0x21 || row > 0x7E || cell < 0x21 || cell > 0x7E)
        return 0;
    return row << 8 | cell;
}

// Script of `ch` and its code in that script's font; code 0 when no dot font has it.
std::pair<Script, unsigned> codeOf(QChar ch) {
    const char16_t u = ch.unicode();
    if (u >= 0x21 && u <= 0x7E)
        return {Script::Ascii, u};
    if (u == 0x20)
        return {Script::Ascii, u};
    if (u >= 0xFF61 && u <= 0xFF9F)
        return {Script::Kana, unsigned(u - 0xFF61 + 0xA1)};
    if (ch.isSurrogate())
        return {Script::Full, 0};
    // Through the code page the names come in, so that its own forms (～ －) find the JIS
    // positions the fonts draw them at.
    const QByteArray bytes = reslib::toCp932(QString(ch));
    if (bytes.size() != 2)
        return {Script::Full, 0};
    return {Script::Full,
            jisCode(static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(bytes[1]))};
}

// The character cell of `code` in `face`: the bitmap placed on the cell by its bearing and
// the font's ascent, set pixels black on white.
std::optional<QImage> render(FT_Face face, unsigned code) {
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_MONOCHROME) != 0)
        return std::nullopt;
    const FT_GlyphSlot g = face->glyph;
    const int width = face->available_sizes[0].width;
    const int height = face->available_sizes[0].height;
    const int ascent = int(face->size->metrics.ascender >> 6);
    QImage cell(width, height, QImage::Format_RGB32);
    cell.fill(kWhite);
    const FT_Bitmap& bm = g->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO)
        return std::nullopt;
    for (unsigned r = 0; r < bm.rows; ++r) {
        const int y = ascent - g->bitmap_top + int(r);
        if (y < 0 || y >= height)
            continue;
        const unsigned char* row = bm.buffer + std::ptrdiff_t(r) * bm.pitch;
        for (unsigned c = 0; c < bm.width; ++c) {
            const int x = g->bitmap_left + int(c);
            if (x >= 0 && x < width && (row[c / 8] & (0x80 >> (c % 8))))
                cell.setPixel(x, y, kBlack);
        }
    }
    return cell;
}

// Copies the black pixels of `from` onto `canvas` with its top-left at (x, y), clipped.
void stamp(QImage& canvas, const QImage& from, int x, int y) {
    for (int j = 0; j < from.height(); ++j) {
        for (int i = 0; i < from.width(); ++i) {
            const int cx = x + i, cy = y + j;
            if (cx >= 0 && cy >= 0 && cx < canvas.width() && cy < canvas.height() &&
                (from.pixel(i, j) & 0x00FFFFFF) == 0)
                canvas.setPixel(cx, cy, kBlack);
        }
    }
}

} // namespace

DotFamily dotFamilyForFontMode(qint16 fontMode) {
    switch (fontMode) {
    case 5:
        return DotFamily::Gothic18;
    case 6:
        return DotFamily::Mincho18;
    case 7:
        return DotFamily::Gothic16;
    case 8:
        return DotFamily::Mincho16;
    default:
        return DotFamily::None;
    }
}

DotFamily dotFamilyForPrefixMode(qint16 prefixFontMode) {
    return prefixFontMode >= 4 && prefixFontMode <= 7 ? dotFamilyForFontMode(prefixFontMode + 1)
                                                      : DotFamily::None;
}

Face outlineFace(DotFamily family) {
    return family == DotFamily::Mincho18 || family == DotFamily::Mincho16 ? Face::Mincho
                                                                          : Face::Gothic;
}

int dotSize(DotFamily family) {
    switch (family) {
    case DotFamily::Gothic18:
    case DotFamily::Mincho18:
        return 18;
    case DotFamily::Gothic16:
    case DotFamily::Mincho16:
        return 16;
    case DotFamily::None:
        break;
    }
    return 0;
}

std::optional<QImage> dotGlyph(DotFamily family, bool bold, QChar ch, bool small) {
    if (family == DotFamily::None)
        return std::nullopt;
    const auto [script, code] = codeOf(ch);
    if (code == 0)
        return std::nullopt;
    FT_Face face = fontFiles().face(fileFor(family, bold, script, small && script == Script::Full));
    if (!face)
        return std::nullopt;
    return render(face, code);
}

bool dotFontAvailable(DotFamily family, bool bold) {
    return family != DotFamily::None &&
           fontFiles().face(fileFor(family, bold, Script::Full, false)) != nullptr;
}

void drawDotCell(QImage& canvas, const QString& text, DotFamily family, bool bold,
                 const CanvasFont& fallback, bool small) {
    if (canvas.format() != QImage::Format_RGB32)
        canvas = canvas.convertToFormat(QImage::Format_RGB32);
    canvas.fill(kWhite);
    const int size = dotSize(family);
    const int margin = (kCanvasSize - size) / 2;
    int x = margin;
    QImage outline = makeCanvas();
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar ch = text.at(k);
        const bool half = codeOf(ch).first != Script::Full;
        if (const auto glyph = dotGlyph(family, bold, ch, small && !half)) {
            // Full size fills its place; the small size stands centred on its bottom line.
            const int gx = half ? x : x + (size - glyph->width()) / 2;
            stamp(canvas, *glyph, gx, margin + size - glyph->height());
        } else {
            // Drawn as the outline face draws it, in this character's place on the cell.
            const bool pair = ch.isHighSurrogate() && k + 1 < text.size();
            drawOnCanvas(outline, text.mid(k, pair ? 2 : 1), fallback);
            stamp(canvas, outline, x - margin, 0);
            k += pair ? 1 : 0;
        }
        x += half ? size / 2 : size;
    }
}

} // namespace chimei
