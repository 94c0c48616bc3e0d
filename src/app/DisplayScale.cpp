#include "app/DisplayScale.h"

#include <QDir>
#include <QGuiApplication>
#include <QSettings>

namespace displayscale {

namespace {
const QString kKey = QStringLiteral("display/scale");
}

std::optional<int> parse(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
        return kAuto;
    if (t == QLatin1String("1") || t == QLatin1String("2") || t == QLatin1String("3"))
        return t.toInt();
    return std::nullopt;
}

QString rememberedFile(const QString& configFolder) {
    return QDir(configFolder).filePath(QStringLiteral("display.conf"));
}

int remembered(const QString& configFolder) {
    if (configFolder.isEmpty())
        return kAuto;
    const QSettings file(rememberedFile(configFolder), QSettings::IniFormat);
    return parse(file.value(kKey).toString()).value_or(kAuto);
}

bool remember(const QString& configFolder, int scale) {
    if (configFolder.isEmpty())
        return false;
    QSettings file(rememberedFile(configFolder), QSettings::IniFormat);
    if (scale == kAuto)
        file.remove(kKey);
    else
        file.setValue(kKey, scale);
    file.sync();
    return file.status() == QSettings::NoError;
}

void apply(int scale) {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    if (scale == kAuto)
        return;
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
}

} // namespace displayscale
