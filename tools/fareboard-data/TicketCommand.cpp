// ticket: a ticket drawn by a plug-in without the program, for plug-in authors; and the check
// of a plug-in.
#include "Commands.h"

#include "ticket/TicketPlugin.h"

#include <QBuffer>
#include <QImage>

namespace fareboard_data {

namespace {

bool intArg(const QString& text, qint32& v) {
    bool ok = false;
    v = text.toInt(&ok);
    return ok;
}

} // namespace

int ticketCommand(const QStringList& args, QTextStream& err) {
    // ticket PLUGIN [--stop NAME] [--date D] [--time T] [--route N] [--ticket N] [--index N]
    //        [--company N] OUT.png
    if (args.size() < 2) {
        err << "usage: fareboard-data ticket PLUGIN [--stop NAME] [--date D] [--time T] "
               "[--route N] [--ticket N] [--index N] [--company N] OUT.png\n";
        return 2;
    }
    const QString plugin = args.first();
    const QString out = args.last();
    if (outputIsAnInput({plugin}, {out}, err))
        return 2;
    ticket::TicketArgs a;
    a.stopName = QStringLiteral("市役所前");
    a.date = QStringLiteral("01-12-2008");
    a.time = QStringLiteral("08:05:09");
    a.route = 12;
    a.ticketNo = 7;
    a.stopIndex = 7;
    for (qsizetype i = 1; i + 1 < args.size() - 1; i += 2) {
        const QString& key = args[i];
        const QString& value = args[i + 1];
        qint32 n = 0;
        const bool number = intArg(value, n);
        if (key == QLatin1String("--stop"))
            a.stopName = value;
        else if (key == QLatin1String("--date"))
            a.date = value;
        else if (key == QLatin1String("--time"))
            a.time = value;
        else if (key == QLatin1String("--route") && number)
            a.route = n;
        else if (key == QLatin1String("--ticket") && number)
            a.ticketNo = qint16(n);
        else if (key == QLatin1String("--index") && number)
            a.stopIndex = qint16(n);
        else if (key == QLatin1String("--company") && number)
            a.company = n;
        else {
            err << "error: cannot use \"" << key << ' ' << value << "\"\n";
            return 2;
        }
    }
    QStringList problems;
    const std::unique_ptr<ticket::TicketPlugin> p = ticket::loadTicketPlugin(plugin, &problems);
    if (!p) {
        for (const QString& problem : problems)
            err << plugin << ": error: " << problem << '\n';
        return 1;
    }
    QImage picture(p->info().PreviewWidth, p->info().PreviewHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    p->draw(picture, a);
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
        err << out << ": error: cannot make the picture\n";
        return 1;
    }
    return writeOutput(out, png, err) ? 0 : 1;
}

int checkTicketPlugin(const QString& path, QTextStream& out, QTextStream& err) {
    QStringList problems;
    const std::unique_ptr<ticket::TicketPlugin> p = ticket::loadTicketPlugin(path, &problems);
    if (!p) {
        for (const QString& problem : problems)
            err << path << ": error: " << problem << '\n';
        return 1;
    }
    const ticket::PlgInfo& i = p->info();
    out << path << ": a ticket plug-in, " << i.PreviewWidth << " x " << i.PreviewHeight
        << " pixels, " << p->companies().size() << " companies\n";
    // What reads but would not show as meant: a picture larger than the preview area, a
    // barcode whose box is too small for its longest value.
    for (const QString& warning : p->warnings())
        err << path << ": warning: " << warning << '\n';
    return 0;
}

} // namespace fareboard_data
