#pragma once
// The settings of a first start on the sample data that the program ships: a first start's
// options with the data folders, the sounds and a ticket plug-in of the sample data folder
// chosen. `./dev run` starts on them, as does a fresh install.

#include "settings/SettingsRecords.h"

#include <QString>

namespace mdlIniIoEx {

// A first start's records (`today` as a first start has it) with the samples of `dataFolder`
// (an absolute path) chosen. The window places are ones no screen shows, so that the windows
// open where a first start puts them.
SettingsRecords sampleDataRecords(const QString& dataFolder, const QString& today);

} // namespace mdlIniIoEx
