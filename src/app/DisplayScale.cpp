/*
 * Turns a scale text into a number, keeps it in the companion file between starts and passes it to
 * Qt, with kAuto kept as the absence of a record.
 */
#include "app/DisplayScale.h"

#include "settings/CompanionFile.h"

#include <QGuiApplication>

namespace displayscale {

std::optional<int> parse(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
        return kAuto;
    // Only these exact texts count once trimmed: " 2 " gives 2, while "02" and "4" give nothing.
    if (t == QLatin1String("1") || t == QLatin1String("2") || t == QLatin1String("3"))
        return t.toInt();
    return std::nullopt;
}

int remembered(const QString& companionFile) {
    if (companionFile.isEmpty())
        return kAuto;
    return mdlIniIoEx::readCompanionFile(companionFile).records.scale.value_or(kAuto);
}

bool remember(const QString& companionFile, int scale) {
    if (companionFile.isEmpty())
        return false;
    mdlIniIoEx::CompanionRecords records = mdlIniIoEx::readCompanionFile(companionFile).records;
    // Cleared first, so that kAuto removes an earlier record rather than storing 0.
    records.scale.reset();
    if (scale != kAuto)
        records.scale = scale;
    return mdlIniIoEx::writeCompanionFile(companionFile, records).ok();
}

void apply(int scale) {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Both variables stay untouched here, so a QT_SCALE_FACTOR the user has set still applies.
    if (scale == kAuto)
        return;
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
}

} // namespace displayscale
