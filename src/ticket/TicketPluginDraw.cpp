// Drawing a read plug-in: its elements in file order, with QPainter on the ticket picture.
// Texts are clipped to their box; barcodes are made by libzint as a bitmap and scaled into
// their box without smoothing, so every module stays a sharp block.
#include "ticket/TicketPluginData.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QtMath>

#include <zint.h>

namespace ticket {
namespace {

const QString kFallbackFamily = QStringLiteral("IPAGothic");
// The largest glyphs the painter keeps in its glyph cache, in pixels.
constexpr int kLargestCachedGlyph = 64;

QString installedFamily(const QString& family) {
    // The font database lists its families anew at every call: asked once for each name.
    static QHash<QString, bool> installed;
    auto known = installed.constFind(family);
    if (known == installed.cend())
        known = installed.insert(family, QFontDatabase::families().contains(family));
    return *known ? family : kFallbackFamily;
}

QString number(qint32 n, int width) {
    return width > 0 ? QStringLiteral("%1").arg(n, width, 10, QChar(u'0')) : QString::number(n);
}

int zintSymbology(BarcodeKind kind) {
    switch (kind) {
    case BarcodeKind::Codabar:
        return BARCODE_CODABAR;
    case BarcodeKind::Itf:
        return BARCODE_C25INTER;
    case BarcodeKind::Code39:
        return BARCODE_CODE39;
    case BarcodeKind::Code128:
        return BARCODE_CODE128;
    case BarcodeKind::Qr:
        return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

// The barcode of `value` as a black and white image, one pixel a module; null when libzint
// refuses the value (a letter in an ITF code, say): the ticket then shows no barcode.
QImage barcodeImage(BarcodeKind kind, const QString& value) {
    QByteArray data = value.toUtf8();
    // Codabar needs its start and stop letters; a value without them gets A ... A.
    if (kind == BarcodeKind::Codabar && !data.isEmpty() &&
        !QByteArrayView("ABCDabcd").contains(data.front()))
        data = 'A' + data + 'A';
    if (data.isEmpty())
        return {};
    zint_symbol* symbol = ZBarcode_Create();
    if (!symbol)
        return {};
    symbol->symbology = zintSymbology(kind);
    symbol->show_hrt = 0;
    symbol->scale = 0.5f; // one pixel a module (libzint's raster default is two)
    symbol->output_options |= BARCODE_QUIET_ZONES;
    QImage image;
    const int rc = ZBarcode_Encode_and_Buffer(
        symbol, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    if (rc < ZINT_ERROR && symbol->bitmap && symbol->bitmap_width > 0 &&
        symbol->bitmap_height > 0) {
        image = QImage(symbol->bitmap_width, symbol->bitmap_height, QImage::Format_RGB888);
        const qsizetype rowBytes = qsizetype(symbol->bitmap_width) * 3;
        for (int y = 0; y < symbol->bitmap_height; ++y)
            memcpy(image.scanLine(y), symbol->bitmap + y * rowBytes, size_t(rowBytes));
    }
    ZBarcode_Delete(symbol);
    return image;
}

// Where a barcode of `size` modules goes in its box: scaled by the largest whole number of
// pixels a module that fits, so that every bar of one width is equally wide (a reader measures
// the ratios of the widths), and centred. Bars are stretched to the box's height; a square
// code stays square. An empty rectangle when not even one pixel a module fits: a code shrunk
// by a factor that is not whole has bars of uneven width that no reader decodes.
QRect barcodeRect(const BarcodeElement& b, QSize size, bool square) {
    int sx = b.width / size.width();
    int sy = square ? b.height / size.height() : 1;
    if (square)
        sx = sy = qMin(sx, sy);
    if (sx < 1 || sy < 1)
        return {};
    const int w = size.width() * sx;
    const int h = square ? size.height() * sy : b.height;
    return QRect(b.x + (b.width - w) / 2, b.y + (b.height - h) / 2, w, h);
}

// The longest value a barcode's template can take, for the data tool's check of its box: every
// number with as many digits as it can have, the longest company name, and a long stop name.
TicketArgs longestArgs(const PlgInfo& info, const QStringList& companies, qint32& companyIndex) {
    TicketArgs a;
    a.stopName = QStringLiteral("市立港町総合病院前西口");
    a.date = QStringLiteral("12-31-2026");
    a.time = QStringLiteral("23:59:59");
    a.route = info.RouteMax > 0 ? info.RouteMax : 99999; // five digits on the console
    a.ticketNo = 999;  // three digits: a route numbers at most 301 stops
    a.stopIndex = 301; // the fare table's last row
    companyIndex = -1;
    for (qsizetype i = 0; i < companies.size(); ++i)
        if (companyIndex < 0 || companies[i].size() > companies[companyIndex].size())
            companyIndex = qint32(i);
    a.company = companyIndex;
    return a;
}

class DataPlugin : public TicketPlugin {
public:
    explicit DataPlugin(PluginData data) : m_data(std::move(data)) {}
    const PlgInfo& info() const override { return m_data.info; }
    QString notes() const override { return m_data.notes; }
    QStringList companies() const override { return m_data.companies; }

    QStringList warnings() const override {
        QStringList out;
        const PlgInfo& info = m_data.info;
        if (info.PreviewWidth > kPreviewAreaWidth || info.PreviewHeight > kPreviewAreaHeight)
            out << QStringLiteral("the picture, %1 x %2 pixels, is larger than the console's "
                                  "preview area of %3 x %4: it is shown scaled down")
                       .arg(info.PreviewWidth)
                       .arg(info.PreviewHeight)
                       .arg(kPreviewAreaWidth)
                       .arg(kPreviewAreaHeight);
        qint32 company = -1;
        const TicketArgs longest = longestArgs(info, m_data.companies, company);
        for (const Element& e : m_data.elements) {
            if (e.kind == Element::Kind::Text) {
                const QString problem = cutText(e.text, longest);
                if (!problem.isEmpty())
                    out << QStringLiteral("line %1: %2").arg(e.fileLine).arg(problem);
            }
            if (e.kind != Element::Kind::Barcode)
                continue;
            const BarcodeElement& b = e.barcode;
            const QString value =
                expandTemplate(b.value, longest, m_data.companies, kMaxBarcodeChars + 1);
            const QImage code = barcodeImage(b.kind, value);
            if (code.isNull()) {
                out << QStringLiteral("line %1: the barcode cannot hold its longest value "
                                      "\"%2\"")
                           .arg(e.fileLine)
                           .arg(value);
                continue;
            }
            if (barcodeRect(b, code.size(), b.kind == BarcodeKind::Qr).isEmpty())
                out << QStringLiteral("line %1: the barcode's box, %2 x %3 pixels, is too small "
                                      "for its longest value \"%4\", %5 x %6 modules at one "
                                      "pixel a module: it is not drawn then")
                           .arg(e.fileLine)
                           .arg(b.width)
                           .arg(b.height)
                           .arg(value)
                           .arg(code.width())
                           .arg(b.kind == BarcodeKind::Qr ? code.height() : 1);
        }
        return out;
    }

    // Why a text's box cuts it at its longest value; empty when it fits. A text with the stop
    // name is not judged: any name may be too long.
    QString cutText(const TextElement& t, const TicketArgs& longest) const {
        for (const TemplatePiece& piece : t.text)
            if (piece.field == TemplatePiece::Field::Stop)
                return {};
        const QString text = expandTemplate(t.text, longest, m_data.companies, kMaxTextChars);
        if (text.isEmpty())
            return {};
        QFont font(installedFamily(t.family));
        font.setPixelSize(t.pixelSize);
        font.setBold(t.bold);
        const QFontMetricsF fm(font);
        const qreal width = fm.horizontalAdvance(text);
        if (width > t.width)
            return QStringLiteral("the text \"%1\" is %2 pixels wide, wider than its box of %3: "
                                  "it is cut")
                .arg(text)
                .arg(qCeil(width))
                .arg(t.width);
        const qreal height = fm.ascent() + fm.descent();
        if (height > t.height)
            return QStringLiteral("the text \"%1\" is %2 pixels high, higher than its box of "
                                  "%3: it is cut")
                .arg(text)
                .arg(qCeil(height))
                .arg(t.height);
        return {};
    }

    void draw(QImage& picture, const TicketArgs& args) const override {
        if (picture.isNull())
            return;
        QPainter p(&picture);
        int budget = kMaxTicketChars;
        for (const Element& e : m_data.elements) {
            switch (e.kind) {
            case Element::Kind::Text:
                budget -= drawText(p, e.text, args, budget);
                break;
            case Element::Kind::Line:
                drawLine(p, e.line);
                break;
            case Element::Kind::Barcode:
                drawBarcode(p, e.barcode, args);
                break;
            }
        }
    }

private:
    // A text in its box, of at most `budget` characters (what is left of the ticket's); returns
    // the characters drawn. Only the characters that can reach into the box are drawn: the
    // painter lays out and fills every glyph it is given, clipped or not.
    int drawText(QPainter& p, const TextElement& t, const TicketArgs& args, int budget) const {
        QFont font(installedFamily(t.family));
        font.setPixelSize(t.pixelSize);
        font.setBold(t.bold);
        // Glyphs above 64 px are not cached but filled as outlines at every drawing, which
        // costs a hundred times more with anti-aliasing: large text is printed as the ticket
        // printer prints, in black and white.
        if (t.pixelSize > kLargestCachedGlyph)
            font.setStyleStrategy(QFont::NoAntialias);
        const QRect box(t.x, t.y, t.width, t.height);
        const Qt::Alignment horizontal = t.align == Align::Left     ? Qt::AlignLeft
                                         : t.align == Align::Centre ? Qt::AlignHCenter
                                                                    : Qt::AlignRight;
        const QString text = expandTemplate(t.text, args, m_data.companies, kMaxTextChars);
        const VisibleText shown = visiblePart(text, font, t, budget);
        if (shown.count == 0)
            return 0;
        p.save();
        p.setClipRect(box);
        p.setFont(font);
        p.setPen(Qt::black);
        if (shown.count == text.size()) {
            p.drawText(box, int(horizontal | Qt::AlignVCenter), text);
        } else if (shown.first == 0 && t.align == Align::Left) {
            // The end is cut: the rest stays where it was.
            p.drawText(box, int(Qt::AlignLeft | Qt::AlignVCenter), text.left(shown.count));
        } else if (shown.first + shown.count == text.size() && t.align == Align::Right) {
            p.drawText(box, int(Qt::AlignRight | Qt::AlignVCenter), text.mid(shown.first));
        } else {
            // Both ends cut: the part drawn from where it starts in the whole text.
            const QRectF from(box.x() + shown.left, box.y(), kMaxPictureSide * 4, box.height());
            p.drawText(from, int(Qt::AlignLeft | Qt::AlignVCenter),
                       text.mid(shown.first, shown.count));
        }
        p.restore();
        return int(shown.count);
    }

    // Which characters of `text` can reach into the box of `t`, by their advances and the
    // alignment, with a margin of the widest glyph for ink beyond an advance, for kerning and
    // for hinting; at most `budget` of them.
    struct VisibleText {
        qsizetype first = 0, count = 0;
        qreal left = 0; // where the first drawn one starts, from the box's left
    };
    static VisibleText visiblePart(const QString& text, const QFont& font, const TextElement& t,
                                   int budget) {
        VisibleText v;
        // Advances are measured at the largest cached size and scaled: above it every glyph
        // would be loaded anew for its advance alone.
        QFont measured = font;
        qreal scale = 1;
        if (t.pixelSize > kLargestCachedGlyph) {
            measured.setPixelSize(kLargestCachedGlyph);
            scale = qreal(t.pixelSize) / kLargestCachedGlyph;
        }
        const QFontMetricsF fm(measured);
        const qreal total = fm.horizontalAdvance(text) * scale;
        qreal x = t.align == Align::Left     ? 0
                  : t.align == Align::Centre ? (t.width - total) / 2
                                             : t.width - total;
        const qreal margin = fm.maxWidth() * scale;
        qsizetype i = 0;
        while (i < text.size() && v.count < budget) {
            // A surrogate pair is one character.
            const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const qreal advance = fm.horizontalAdvance(text.mid(i, n)) * scale;
            const bool inside = x + advance + margin > 0 && x - margin < t.width;
            if (inside) {
                if (v.count == 0) {
                    v.first = i;
                    v.left = x;
                }
                v.count += n;
            } else if (v.count > 0) {
                break; // past the right edge
            }
            x += advance;
            i += n;
        }
        return v;
    }
    static void drawLine(QPainter& p, const LineElement& l) {
        p.save();
        QPen pen(Qt::black, l.width);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (l.box)
            p.drawRect(QRect(QPoint(l.x1, l.y1), QPoint(l.x2, l.y2)).normalized());
        else
            p.drawLine(l.x1, l.y1, l.x2, l.y2);
        p.restore();
    }

    void drawBarcode(QPainter& p, const BarcodeElement& b, const TicketArgs& args) const {
        const QString value = expandTemplate(b.value, args, m_data.companies, kMaxBarcodeChars + 1);
        if (value.size() > kMaxBarcodeChars)
            return; // a cut value would encode something else
        const QImage code = barcodeImage(b.kind, value);
        if (code.isNull())
            return;
        const QRect place = barcodeRect(b, code.size(), b.kind == BarcodeKind::Qr);
        if (place.isEmpty())
            return;
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(place, code);
        p.restore();
    }

    PluginData m_data;
};

} // namespace

QString expandTemplate(const Template& t, const TicketArgs& args, const QStringList& companies,
                       qsizetype maxChars) {
    QString out;
    for (const TemplatePiece& piece : t) {
        if (out.size() >= maxChars)
            break;
        switch (piece.field) {
        case TemplatePiece::Field::Fixed:
            out += piece.text;
            break;
        case TemplatePiece::Field::Stop:
            out += QStringView(args.stopName).left(maxChars);
            break;
        case TemplatePiece::Field::Date:
            if (piece.format.isEmpty()) {
                out += QStringView(args.date).left(maxChars);
            } else {
                // A date text of neither form is printed as it stands.
                const QDate date = ticketDate(args.date);
                out += date.isValid() ? formatTicketDate(date, piece.format)
                                      : QStringView(args.date).left(maxChars).toString();
            }
            break;
        case TemplatePiece::Field::Time:
            out += QStringView(args.time).left(maxChars);
            break;
        case TemplatePiece::Field::Route:
            out += number(args.route, piece.width);
            break;
        case TemplatePiece::Field::Ticket:
            out += number(args.ticketNo, piece.width);
            break;
        case TemplatePiece::Field::Index:
            out += number(args.stopIndex, piece.width);
            break;
        case TemplatePiece::Field::Company:
            if (args.company >= 0 && args.company < companies.size())
                out += companies[args.company];
            break;
        }
    }
    out.truncate(maxChars);
    return out;
}

QDate ticketDate(const QString& text) {
    // The two forms the console hands over: today's date (12-20-2026), the fixed date
    // (2026/12/20).
    QDate date = QDate::fromString(text, QStringLiteral("MM-dd-yyyy"));
    if (!date.isValid())
        date = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
    return date;
}

QString formatTicketDate(QDate date, const QString& format) {
    if (format != u"era")
        return QLocale(QLocale::Japanese, QLocale::Japan).toString(date, format);
    // The first day of each era of the Gregorian calendar's time in Japan.
    static const struct {
        int year, month, day;
        const char16_t* name;
    } kEras[] = {
        {2019, 5, 1, u"令和"},  {1989, 1, 8, u"平成"}, {1926, 12, 25, u"昭和"},
        {1912, 7, 30, u"大正"}, {1873, 1, 1, u"明治"},
    };
    for (const auto& era : kEras) {
        const QDate start(era.year, era.month, era.day);
        if (date < start)
            continue;
        const int year = date.year() - era.year + 1;
        return QStringLiteral("%1%2年%3月%4日")
            .arg(QString::fromUtf16(era.name),
                 year == 1 ? QStringLiteral("元") : QString::number(year))
            .arg(date.month())
            .arg(date.day());
    }
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QSize previewSize(QSize picture) {
    const QSize area(kPreviewAreaWidth, kPreviewAreaHeight);
    if (picture.width() <= area.width() && picture.height() <= area.height())
        return picture;
    return picture.scaled(area, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage previewPicture(const QImage& picture) {
    const QSize shown = previewSize(picture.size());
    if (shown == picture.size())
        return picture;
    return picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

std::unique_ptr<TicketPlugin> makeTicketPlugin(PluginData data) {
    return std::make_unique<DataPlugin>(std::move(data));
}

} // namespace ticket
