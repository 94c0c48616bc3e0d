#include "reslib/FileExists.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isOrdinaryFile(const QFileInfo& info) {
    return info.isFile() && !info.isHidden();
}

} // namespace

bool FileExists(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty())
        return false; // a folder path ending in a separator
    if (!name.contains(u'*') && !name.contains(u'?'))
        return isOrdinaryFile(info);
    // A pattern: search its folder for a visible plain file that matches.
    const QDir dir = info.dir();
    const QFileInfoList found =
        dir.entryInfoList({name}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& f : found) {
        if (isOrdinaryFile(f))
            return true;
    }
    return false;
}
