#include "reslib/ProgramData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace programdata {

QString installedPath(const QString& programFolder, const QString& installedRelative) {
    if (programFolder.isEmpty())
        return {};
    return QDir::cleanPath(QDir(programFolder).absoluteFilePath(installedRelative));
}

QString dataFolderFor(const QString& programFolder, const QString& installedRelative,
                      const QString& buildFolder) {
    const QString installed = installedPath(programFolder, installedRelative);
    if (!installed.isEmpty() && QFileInfo(installed).isDir())
        return installed;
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

bool isInstalledLayout(const QString& programFolder, const QString& installedRelative) {
    const QString installed = installedPath(programFolder, installedRelative);
    return !installed.isEmpty() && QFileInfo(installed).isDir();
}

QString userRoutesFolderIn(const QString& dataHome) {
    if (dataHome.isEmpty())
        return {};
    return QDir::cleanPath(dataHome + QStringLiteral("/fareboard/routes"));
}

QString userRoutesFolder() {
    return userRoutesFolderIn(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

bool isInstalled() {
    return isInstalledLayout(QCoreApplication::applicationDirPath(), installedRelative());
}

} // namespace programdata
