#pragma once
// The plug-in as last read from its file, kept until the file changes: the preview draws a
// ticket at every Reset and step, and reading and checking the file each time would cost more
// than the drawing. A change of the file's time stamps, size or identity (an editor that
// writes a new file and renames it over the old one) reads it again, so an edited plug-in
// shows at the next step. Used on one thread (the user interface's, or a tool's).

#include "ticket/TicketPlugin.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace ticket {

class TicketPluginCache {
public:
    // The plug-in at `path`, read again only when the file changed since it was last read;
    // nullptr when it is not a plug-in, `problems` then says why (the same lines each time).
    std::shared_ptr<const TicketPlugin> load(const QString& path, QStringList* problems);

private:
    struct Stamp {
        qint64 size = -1, device = 0, inode = 0, mtimeNs = 0, ctimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    static bool stampOf(const QString& path, Stamp& stamp);

    QString m_path;
    Stamp m_stamp;
    std::shared_ptr<const TicketPlugin> m_plugin;
    QStringList m_problems;
};

// The program's one cache, shared by the options page and the preview.
TicketPluginCache& ticketPlugins();

} // namespace ticket
