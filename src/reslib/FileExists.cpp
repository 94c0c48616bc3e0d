#include "reslib/FileExists.h"

#include "reslib/FileNameBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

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
    // A pattern: search its folder for a visible plain file that matches. A name that is not
    // UTF-8 matches nothing: it could not be opened by its name.
    const QDir dir = info.dir();
    const QRegularExpression pattern = QRegularExpression::fromWildcard(name, Qt::CaseInsensitive);
    const reslib::FolderNames found = reslib::folderNames(dir.path());
    for (const QString& f : found.names) {
        if (pattern.match(f).hasMatch() && isOrdinaryFile(QFileInfo(dir.filePath(f))))
            return true;
    }
    return false;
}
