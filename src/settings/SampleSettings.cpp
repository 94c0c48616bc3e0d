#include "settings/SampleSettings.h"

#include <QDir>

namespace mdlIniIoEx {

SettingsRecords sampleDataRecords(const QString& dataFolder, const QString& today) {
    const QDir data(dataFolder);
    SettingsRecords r = firstStartRecords(today);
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
    return r;
}

} // namespace mdlIniIoEx
