#include "ticket/mdlSeiriken.h"

#include <QComboBox>
#include <QImage>
#include <QPlainTextEdit>

#include <cstdio>

namespace {

std::unique_ptr<ticket::TicketPlugin> load(const QString& path, bool tell) {
    if (path.isEmpty())
        return nullptr;
    QStringList problems;
    auto plugin = ticket::loadTicketPlugin(path, &problems);
    if (!plugin && tell) {
        // For plug-in authors: what is wrong with the file.
        for (const QString& p : problems)
            std::fprintf(stderr, "fareboard: %s: %s\n", qPrintable(path), qPrintable(p));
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
