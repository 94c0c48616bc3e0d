#include "ticket/TicketPluginCache.h"

#include <QFile>

#include <sys/stat.h>

namespace ticket {

bool TicketPluginCache::stampOf(const QString& path, Stamp& stamp) {
    // stat never waits, whatever the path names; only an ordinary file is kept.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stamp.size = qint64(st.st_size);
    stamp.device = qint64(st.st_dev);
    stamp.inode = qint64(st.st_ino);
    stamp.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
}

std::shared_ptr<const TicketPlugin> TicketPluginCache::load(const QString& path,
                                                            QStringList* problems) {
    Stamp stamp;
    const bool ordinary = stampOf(path, stamp);
    if (!ordinary || path != m_path || !(stamp == m_stamp)) {
        m_problems.clear();
        m_plugin = loadTicketPlugin(path, &m_problems);
        // What is not an ordinary file is not kept: it is refused again, cheaply, each time.
        m_path = ordinary ? path : QString();
        m_stamp = stamp;
    }
    if (problems)
        *problems = m_problems;
    return m_plugin;
}

TicketPluginCache& ticketPlugins() {
    static TicketPluginCache cache;
    return cache;
}

} // namespace ticket
