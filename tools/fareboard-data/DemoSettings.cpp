// demo-settings: a settings file for trying the program on the sample data: a first start's
// options with the data folders, the sounds and a ticket plug-in of DATA chosen. The window
// places are left to the start-up (no screen shows the ones written), so the windows open where
// a first start puts them.
#include "Commands.h"

#include "settings/SampleSettings.h"
#include "settings/SettingsFileIo.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace fareboard_data {

int demoSettings(const QString& outPath, const QString& dataFolder, QTextStream& err) {
    const QDir data(QFileInfo(dataFolder).absoluteFilePath());
    if (!data.exists()) {
        err << dataFolder << ": error: no such folder\n";
        return 1;
    }
    using namespace mdlIniIoEx;
    const SettingsRecords r =
        sampleDataRecords(data.path(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    const FileFailure failure = writeSettingsFile(outPath, encodeSettings(r), false);
    if (!failure.ok()) {
        err << outPath << ": error: cannot write: " << failure.description << '\n';
        return 1;
    }
    return 0;
}

} // namespace fareboard_data
