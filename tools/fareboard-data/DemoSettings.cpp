// demo-settings: a settings file for trying the program on the sample data: a first start's
// options with the data folders, the sounds and a ticket plug-in of DATA chosen. The window places
// are left to the start-up (no screen shows the ones written), so the windows open where a first
// start puts them.
#include "Commands.h"

#include "settings/SettingsFileIo.h"
#include "settings/SettingsRecords.h"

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
    SettingsRecords r =
        firstStartRecords(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    OptionInfo& o = r.Option;
    o.Text2 = {data.path(), data.path()};
    auto sound = [&](const char* name) {
        return data.filePath(QStringLiteral("sounds/") + QLatin1String(name));
    };
    o.txtSelectSound[0] = sound("route.wav"); // Reset and the section lists
    o.txtSelectSound[1] = sound("key.wav");   // the ten-key and the route lists
    o.txtSelectSound[7] = sound("step.wav");  // every data step
    o.txtSelectSound[3] = sound("chime.mid"); // before every announcement
    o.txtSelectSound[4] = sound("tape1.wav"); // before an announcement, by its flag
    o.txtSelectSound[5] = sound("tape2.wav");
    o.txtSelectSound[6] = sound("tape3.wav");
    // The ticket preview with the sample plug-in that prints the most.
    o.chkUseSeiriPrev = 1;
    o.txtSeiriPlgDir = data.filePath(QStringLiteral("tickets/route-barcode.4SP"));
    // Places no screen shows: the start-up places stand.
    constexpr qint32 kNowhere = -1000000;
    r.CtrlData.Left = r.CtrlData.Top = kNowhere;
    r.Form = {kNowhere, kNowhere};
    const FileFailure failure = writeSettingsFile(outPath, encodeSettings(r), false);
    if (!failure.ok()) {
        err << outPath << ": error: cannot write: " << failure.description << '\n';
        return 1;
    }
    return 0;
}

} // namespace fareboard_data
