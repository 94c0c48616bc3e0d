#include "ticket/mdlSeiriken.h"

#include "ticket/TicketPluginCache.h"

#include <QComboBox>
#include <QImage>
#include <QLoggingCategory>
#include <QPlainTextEdit>

namespace {

Q_LOGGING_CATEGORY(lcTicket, "fareboard.ticket")

// The plug-in at `path`, as last read while its file is unchanged.
std::shared_ptr<const ticket::TicketPlugin> load(const QString& path, bool tell) {
    if (path.isEmpty())
        return nullptr;
    QStringList problems;
    auto plugin = ticket::ticketPlugins().load(path, &problems);
    if (!plugin && tell) {
        // For plug-in authors: what is wrong with the file. A fault of the file as a whole
        // names the path already.
        for (const QString& p : problems)
            qCWarning(lcTicket).noquote()
                << (p.startsWith(path) ? p : QStringLiteral("%1: %2").arg(path, p));
    }
    return plugin;
}

} // namespace

qint32 LM4_GetPlgInfo(const QString& path, ticket::PlgInfo& info) {
    const auto plugin = load(path, true);
    if (!plugin)
        return 0;
    info = plugin->info();
    return 1;
}

qint32 LM4_SetPlgComment(const QString& path, QPlainTextEdit* box) {
    const auto plugin = load(path, false);
    if (!plugin || !box)
        return 0;
    box->setPlainText(plugin->notes());
    return 1;
}

qint32 LM4_SetCorpAddList(const QString& path, QComboBox* list) {
    const auto plugin = load(path, false);
    if (!plugin || !list)
        return 0;
    list->addItems(plugin->companies());
    return 1;
}

qint32 LM4_DrawSeiriken(const QString& path, QImage& picture, const QString& stopName,
                        const QString& date, const QString& time, qint32 route, qint16 ticketNo,
                        qint16 stopIndex, qint32 company) {
    const auto plugin = load(path, false);
    if (!plugin)
        return 0;
    plugin->draw(picture, {stopName, date, time, route, ticketNo, stopIndex, company});
    return 1;
}
