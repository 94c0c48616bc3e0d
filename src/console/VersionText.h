#pragma once
// What the console's version box says, and the program name the captions derive from.

#include <QString>

// The running program file's name without its extension ("fareboard").
QString programBaseName();

// The version box text for program `name`, version `version` ("4.0.0") in year `year`: the
// model line, the version line, an empty line and two credit lines, each ended by CR LF.
QString versionText(const QString& name, const QString& version, int year);
