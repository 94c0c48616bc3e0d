#include "reslib/ProgramData.h"

#include "reslib/FileNameBytes.h"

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

NotUtf8Base notUtf8BaseOf(const char* xdgVariable) {
    // Qt takes an XDG variable only when it is an absolute path, and HOME otherwise.
    const QByteArray xdg = qgetenv(xdgVariable);
    const char* variable = xdg.startsWith('/') ? xdgVariable : "HOME";
    const QByteArray value = xdg.startsWith('/') ? xdg : qgetenv("HOME");
    if (reslib::isUtf8(value))
        return {};
    return {QString::fromLatin1(variable), reslib::escapedName(value)};
}

QString userRoutesFolder() {
    if (notUtf8BaseOf("XDG_DATA_HOME").found())
        return {};
    return userRoutesFolderIn(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

bool isInstalled() {
    return isInstalledLayout(QCoreApplication::applicationDirPath(), installedRelative());
}

} // namespace programdata
