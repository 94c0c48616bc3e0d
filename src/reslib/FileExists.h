#pragma once
// The file check of the backlight (before it loads a user picture) and of the sound player
// (before it opens a sound).

#include <QString>

// True when `path` names at least one ordinary file: a plain, visible file (not a folder,
// not a hidden dot file). The last part of the path may be a pattern with * and ?, as a
// directory search allows. An empty path names no file.
bool FileExists(const QString& path);
