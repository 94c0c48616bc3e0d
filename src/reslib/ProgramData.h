#pragma once
// Where the program finds the data it ships with (the speech's user dictionary, the sample
// routes): beside its own executable, so that an installed program works wherever it was
// installed. Installed, the executable is in <prefix>/bin and the data in
// <prefix>/share/fareboard; run from its build folder, the data is that build's data folder.

#include <QString>

namespace programdata {

// `installedRelative` (a path from the installed bin folder) joined with `programFolder`, the
// folder of a program's executable: where that installed file or folder is, whether or not it
// exists. Empty when `programFolder` is.
QString installedPath(const QString& programFolder, const QString& installedRelative);

// The data folder of a program whose executable lies in `programFolder`: `programFolder`
// joined with `installedRelative` (the path from the installed bin folder to the installed
// data folder) when that folder exists, else `buildFolder` when it exists, else empty.
QString dataFolderFor(const QString& programFolder, const QString& installedRelative,
                      const QString& buildFolder);

// The data folder of this program, by the rule above with this build's places. Needs the
// application object (it asks it for the executable's folder).
QString dataFolder();

// A program whose executable lies in `programFolder` is installed when its installed data
// folder is there (`installedRelative` from it). Installed, "beside the program" means the data
// folder for data and the configuration folder for settings: the bin folder is neither.
bool isInstalledLayout(const QString& programFolder, const QString& installedRelative);

// Whether this program runs from an installed layout, by the rule above.
bool isInstalled();

// The path from the installed bin folder to the installed data folder ("../share/fareboard").
QString installedRelative();

// The user's own routes folder, `dataHome` + "/fareboard/routes": the place of the routes the
// user imports, which the installed data folder (often root's) cannot hold. Empty when
// `dataHome` is.
QString userRoutesFolderIn(const QString& dataHome);

// The routes folder in the user's data folder ($XDG_DATA_HOME, else ~/.local/share), whether
// or not it exists; empty when that folder is found from bytes that are not UTF-8
// (notUtf8BaseOf), which Qt would read as another folder.
QString userRoutesFolder();

// The variable an XDG base folder (XDG_CONFIG_HOME, XDG_DATA_HOME) is found from, when its bytes
// are not UTF-8 (reslib/FileNameBytes.h): the variable itself or, unset or not absolute, HOME,
// with its value as a message shows it. Qt would decode such a value into another folder.
struct NotUtf8Base {
    QString variable; // empty: the folder's name is UTF-8
    QString shown;
    bool found() const { return !variable.isEmpty(); }
    // "HOME="\x93\x8c"", for a message.
    QString text() const { return variable + QStringLiteral("=\"") + shown + u'"'; }
};
NotUtf8Base notUtf8BaseOf(const char* xdgVariable);

} // namespace programdata
