#include "ride/RouteFiles.h"

#include "faredata/RouteEntry.h"
#include "reslib/ProgramData.h"
#include "settings/OptionsModel.h"

#include <QFileInfo>

namespace ride {

QString RouteFiles::fareData() const {
    return fareFolder + stem + QStringLiteral(".hy3");
}

QString RouteFiles::timetable() const {
    return DataIo::timetablePathFor(fareData());
}

QString RouteFiles::tape() const {
    return tapeFolder + stem + QStringLiteral("tp.csv");
}

RouteFiles routeFiles(const OptionsModel& options, const QString& routeNo) {
    return withUserRoutes({DataIo::routeFileStem(routeNo),
                           DataIo::withFolderSeparator(options.fareFolder()),
                           DataIo::withFolderSeparator(options.tapeFolder())},
                          programdata::userRoutesFolder());
}

RouteFiles withUserRoutes(RouteFiles files, const QString& userFolder) {
    if (userFolder.isEmpty() || QFileInfo::exists(files.fareData()))
        return files;
    RouteFiles user = files;
    user.fareFolder = DataIo::withFolderSeparator(userFolder);
    user.tapeFolder = user.fareFolder;
    if (!QFileInfo::exists(user.fareData()))
        return files;
    if (QFileInfo::exists(files.tape()))
        user.tapeFolder = files.tapeFolder;
    return user;
}

bool readTimetable(const RouteFiles& files, DataIo::TimetableData& data, QString* why) {
    const QString path = files.timetable();
    data = DataIo::readTimetableFile(path);
    if (data.ok())
        return true;
    if (why)
        *why = data.status == DataIo::TimetableStatus::Missing
                   ? QStringLiteral("route %1 has no timetable: there is no file %2")
                         .arg(files.stem, path)
                   : QStringLiteral("%1: %2").arg(path, DataIo::timetableProblem(data));
    return false;
}

} // namespace ride
