// Drawing a read plug-in: its elements in file order, with QPainter on the ticket picture.
// Texts are clipped to their box; barcodes are made by libzint as a bitmap and scaled into
// their box without smoothing, so every module stays a sharp block.
#include "ticket/TicketPluginData.h"

#include <QFontDatabase>
#include <QPainter>

#include <zint.h>

namespace ticket {
namespace {

const QString kFallbackFamily = QStringLiteral("IPAGothic");

QString installedFamily(const QString& family) {
    return QFontDatabase::families().contains(family) ? family : kFallbackFamily;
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

// Where a barcode of `size` modules goes in its box. A whole number of pixels a module keeps
// every bar of one width equally wide (a reader measures the ratios of the widths), so the code
// is scaled by the largest whole factor that fits and centred; only a box smaller than the
// code shrinks it. Bars are stretched to the box's height; a square code stays square.
QRect barcodeRect(const BarcodeElement& b, QSize size, bool square) {
    auto factor = [](int box, int modules) {
        return box >= modules ? double(box / modules) : double(box) / modules;
    };
    double sx = factor(b.width, size.width());
    double sy = factor(b.height, size.height());
    if (square)
        sx = sy = qMin(sx, sy);
    const int w = qMax(1, int(size.width() * sx));
    const int h = square ? qMax(1, int(size.height() * sy)) : b.height;
    return QRect(b.x + (b.width - w) / 2, b.y + (b.height - h) / 2, w, h);
}

class DataPlugin : public TicketPlugin {
public:
    explicit DataPlugin(PluginData data) : m_data(std::move(data)) {}
    const PlgInfo& info() const override { return m_data.info; }
    QString notes() const override { return m_data.notes; }
    QStringList companies() const override { return m_data.companies; }

    void draw(QImage& picture, const TicketArgs& args) const override {
        if (picture.isNull())
            return;
        QPainter p(&picture);
        for (const Element& e : m_data.elements) {
            switch (e.kind) {
            case Element::Kind::Text:
                drawText(p, e.text, args);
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
    void drawText(QPainter& p, const TextElement& t, const TicketArgs& args) const {
        QFont font(installedFamily(t.family));
        font.setPixelSize(t.pixelSize);
        font.setBold(t.bold);
        const QRect box(t.x, t.y, t.width, t.height);
        const Qt::Alignment horizontal = t.align == Align::Left     ? Qt::AlignLeft
                                         : t.align == Align::Centre ? Qt::AlignHCenter
                                                                    : Qt::AlignRight;
        p.save();
        p.setClipRect(box);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(box, int(horizontal | Qt::AlignVCenter),
                   expandTemplate(t.text, args, m_data.companies));
        p.restore();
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
        const QImage code = barcodeImage(b.kind, expandTemplate(b.value, args, m_data.companies));
        if (code.isNull())
            return;
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(barcodeRect(b, code.size(), b.kind == BarcodeKind::Qr), code);
        p.restore();
    }

    PluginData m_data;
};

} // namespace

QString expandTemplate(const Template& t, const TicketArgs& args, const QStringList& companies) {
    QString out;
    for (const TemplatePiece& piece : t) {
        switch (piece.field) {
        case TemplatePiece::Field::Fixed:
            out += piece.text;
            break;
        case TemplatePiece::Field::Stop:
            out += args.stopName;
            break;
        case TemplatePiece::Field::Date:
            out += args.date;
            break;
        case TemplatePiece::Field::Time:
            out += args.time;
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
    return out;
}

std::unique_ptr<TicketPlugin> makeTicketPlugin(PluginData data) {
    return std::make_unique<DataPlugin>(std::move(data));
}

} // namespace ticket
