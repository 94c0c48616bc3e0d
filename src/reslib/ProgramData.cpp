#include "reslib/ProgramData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace programdata {

QString dataFolderFor(const QString& programFolder, const QString& installedRelative,
                      const QString& buildFolder) {
    if (!programFolder.isEmpty()) {
        const QString installed =
            QDir::cleanPath(QDir(programFolder).absoluteFilePath(installedRelative));
        if (QFileInfo(installed).isDir())
            return installed;
    }
    if (!buildFolder.isEmpty() && QFileInfo(buildFolder).isDir())
        return QDir::cleanPath(buildFolder);
    return {};
}

QString installedRelative() {
    return QStringLiteral(FAREBOARD_DATA_RELATIVE);
}

QString dataFolder() {
    // Only a program run from this build's tree falls back to the build folder: the build
    // folder of a packaged program does not exist on the machine it runs on.
    return dataFolderFor(QCoreApplication::applicationDirPath(), installedRelative(),
                         QStringLiteral(FAREBOARD_BUILD_DATA));
}

} // namespace programdata
