#include "reslib/Fonts.h"

#include <algorithm>
#include <cmath>

namespace fonts {

namespace {

struct FaceMap {
    const char16_t* face;
    const char* family;
};

// The Windows faces and the product's numeral faces, with the metric-compatible IPA fonts
// standing in. "KLabel2" and "ナギサ角字" are numeral faces for the ticket-number labels;
// IPAGothic draws the full-width digits cleanly at label size.
constexpr FaceMap kFaces[] = {
    {u"ＭＳ ゴシック", "IPAGothic"},    {u"ＭＳ 明朝", "IPAMincho"},
    {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"ＭＳ Ｐ明朝", "IPAPMincho"},
    {u"KLabel2", "IPAGothic"},          {u"ナギサ角字", "IPAGothic"},
};

} // namespace

QString resolveFamily(const QString& face) {
    for (const FaceMap& m : kFaces) {
        if (face == QString::fromUtf16(m.face))
            return QString::fromLatin1(m.family);
    }
    return face;
}

int pointsToPixels(double points) {
    return int(std::lround(points * 96.0 / 72.0));
}

QFont specFont(const QString& face, double points, bool bold) {
    QFont f(resolveFamily(face));
    f.setPixelSize(std::max(1, pointsToPixels(points)));
    f.setBold(bold);
    // Hinting named, not left to the default: Qt drops hinting altogether when the screen is
    // scaled, and the pictures drawn at the layouts' pixel sizes (the strip's dot canvas, the
    // cells' faces, the panel) would then take other shapes on a scaled screen than on a plain
    // one. Vertical hinting is the desktop's usual choice and leaves the advances alone.
    f.setHintingPreference(QFont::PreferVerticalHinting);
    return f;
}

} // namespace fonts
