#include "ride/RouteFiles.h"

#include "faredata/RouteEntry.h"
#include "settings/OptionsModel.h"

namespace ride {

QString RouteFiles::fareData() const {
    return fareFolder + stem + QStringLiteral(".hy3");
}

QString RouteFiles::timetable() const {
    return DataIo::timetablePathFor(fareData());
}

RouteFiles routeFiles(const OptionsModel& options, const QString& routeNo) {
    return {DataIo::routeFileStem(routeNo), DataIo::withFolderSeparator(options.fareFolder()),
            DataIo::withFolderSeparator(options.tapeFolder())};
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
