/*
 * Settles which settings file a run uses, and gives an installed program its data folder and a
 * first start on sample data. The functions keep nothing between calls. The one-argument prepare
 * finds the real install state, data folder and date and passes them to the longer one, which
 * calls offerSampleData. Without an option, the settings path is built from Qt's application
 * paths, so the application object must exist by then.
 */
#include "app/InstalledRun.h"

#include "reslib/FileNameBytes.h"
#include "reslib/ProgramData.h"
#include "settings/SampleSettings.h"
#include "settings/SettingsFileIo.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace installedrun {

QString settingsPath(const QString& option) {
    if (!option.isEmpty())
        return option;
    return mdlIniIoEx::settingsPathFor(
        QCoreApplication::applicationDirPath(),
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
        programdata::isInstalled());
}

QString settingsPathProblem(const QString& option) {
    if (!option.isEmpty())
        return {};
    const programdata::NotUtf8Base base = programdata::notUtf8BaseOf("XDG_CONFIG_HOME");
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The default place may also be beside the executable, where XDG_CONFIG_HOME plays no part, so
    // only a path under the configuration folder counts. The added slash keeps a sibling out:
    // /c/app2/x does not match /c/app/.
    if (!base.found() || !settingsPath(option).startsWith(config + u'/'))
        return {};
    return QStringLiteral("the settings folder is found from %1, which is not UTF-8; %2, or give "
                          "--settings FILE")
        .arg(base.text(), reslib::renameAdvice());
}

bool offerSampleData(const QString& settingsPath, const QString& dataFolder, const QString& today) {
    if (settingsPath.isEmpty() || dataFolder.isEmpty() || QFileInfo::exists(settingsPath))
        return false;
    const mdlIniIoEx::SettingsRecords r = mdlIniIoEx::sampleDataRecords(dataFolder, today);
    // A file that cannot be written leaves a plain first start; the exit then reports the
    // folder as it reports any settings file it cannot write.
    return mdlIniIoEx::writeSettingsFile(settingsPath, mdlIniIoEx::encodeSettings(r), false).ok();
}

void prepare(bool installed, const QString& dataFolder, const QString& settingsPath,
             const QString& today) {
    if (!installed || dataFolder.isEmpty())
        return;
    // The folder changes first, so a relative settingsPath would be looked for and written in the
    // data folder.
    QDir::setCurrent(dataFolder);
    offerSampleData(settingsPath, dataFolder, today);
}

void prepare(const QString& settingsPath) {
    prepare(programdata::isInstalled(), programdata::dataFolder(), settingsPath,
            QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
}

} // namespace installedrun
