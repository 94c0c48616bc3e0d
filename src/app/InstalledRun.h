#pragma once
// Where an installed program keeps its settings and finds its data. Installed, the executable
// lies in <prefix>/bin, a folder on the PATH, and the program may be started from its menu
// entry (whose working folder is the data folder) or from a terminal in any folder: the
// settings go to the configuration folder, the data is the data folder, and a fresh install
// starts on the sample routes and sounds as `./dev run` does. Run from its build folder, the
// program keeps its settings beside itself and its working folder as it was started.

#include <QString>

namespace installedrun {

// The settings file of this run: `option` (the absolute path given with --settings) when not
// empty, otherwise the default place of the settings file rule. Needs the application object.
QString settingsPath(const QString& option);

// Why the settings file of this run cannot be used, for a line on standard error: without
// `option`, the default place is in a configuration folder found from bytes that are not UTF-8
// (programdata::notUtf8BaseOf), where Qt would read and write another folder. Empty when it can.
QString settingsPathProblem(const QString& option);

// Writes the sample data's settings (sampleDataRecords of `dataFolder`) to `settingsPath` when
// no file or folder is there yet. True when it wrote them.
bool offerSampleData(const QString& settingsPath, const QString& dataFolder, const QString& today);

// For an `installed` program: the working folder becomes `dataFolder`, so that an empty or
// relative data folder (one cleared in the options, or kept from an older start) finds the
// sample data wherever the program is started from, as from the menu entry; and a first start
// (no file at `settingsPath`) gets the sample data's settings. Elsewhere it does nothing.
void prepare(bool installed, const QString& dataFolder, const QString& settingsPath,
             const QString& today);

// The same for this program, by the data folder's rule, on today's date.
void prepare(const QString& settingsPath);

} // namespace installedrun
