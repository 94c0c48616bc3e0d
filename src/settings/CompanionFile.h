#pragma once
// The settings file's companion "<settings file>.ini" (fareboard.in4.ini beside
// fareboard.in4): what the settings file has no field for, kept apart so that the settings
// file stays byte for byte as it is. It holds the speech component's voice, the backlight
// state, the company chosen on the console, the window scale of --scale, the interface's language,
// the replay's lead before the first departure, the live follow's feed and the English names'
// choice. One companion belongs to
// each settings file, so that set-ups side by side (--settings) keep their own. No widgets:
// mdlIniIoEx.h reads and writes it with the settings file, the window scale is read from it before
// the application object is made (app/DisplayScale.h).
//
// Text in UTF-8, a line a value under its section, written whole at every save:
//
//   [voice]
//   variant=ja+f2      espeak-ng's voice: "ja" or "ja+<variant>"
//   rate=175           words a minute, 80 to 450
//   pitch=50           0 to 100
//   volume=100         0 to 200
//   [console]
//   backlight=ON1      OFF, ON1 or ON2
//   company=東西バス    the company list's entry, by its name
//   [display]
//   scale=2            1, 2 or 3; no line: follow the desktop
//   language=en        the interface's language, ja or en; no line: follow the locale
//   [replay]
//   lead=10            seconds of the trip before the first departure, 0 to 3600
//   [realtime]
//   source=https://...  the live follow's feed (a snapshot file, a folder of them, or an
//                      http(s) URL), the default of --realtime; at most 2048 characters
//   [english]
//   board=alternate    japanese (Japanese only) or alternate (the strip shows each name in
//                      Japanese, then in English, and the announcements say it in both)
//   seconds=4          how long each name stands on the strip, 1 to 30
//
// The sections, keys and ranges are those of the settings table (SettingsTable.h), which the
// reader and the writer walk. A line the reader does not know, a value out of its range and a line
// without "=" are passed over: the program then keeps what it has. Blanks around keys and values
// are dropped; a [realtime] source in bytes that are not UTF-8 is kept as its bytes; "\\",
// "\n" and "\r" in a value stand for a backslash, a line feed and a carriage return.

#include "settings/SettingsFileIo.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace mdlIniIoEx {

// Every value is optional: the file may lack it, and a missing one changes nothing.
struct CompanionRecords {
    std::optional<QString> voiceVariant;
    std::optional<int> voiceRate;
    std::optional<int> voicePitch;
    std::optional<int> voiceVolume;
    std::optional<int> backlight; // 0 OFF, 1 ON1, 2 ON2
    std::optional<QString> company;
    std::optional<int> scale;              // 1, 2 or 3
    std::optional<int> language;           // settingstable::languageNames(): 0 ja, 1 en
    std::optional<int> replayLead;         // seconds, 0..3600
    std::optional<QString> realtimeSource; // the live follow's feed: a file, folder or URL
    // A feed the file names in bytes that are not UTF-8 (reslib/FileNameBytes.h), as found:
    // never opened, since Qt would decode it into another name, and written back as it is.
    // Only one of the two is held.
    std::optional<QByteArray> realtimeSourceNotUtf8;
    std::optional<int> english;        // 0 Japanese only, 1 Japanese and English in turn
    std::optional<int> englishSeconds; // how long each name is shown, 1..30

    bool operator==(const CompanionRecords&) const = default;
};

// `settingsPath` + ".ini"; empty for an empty path.
QString companionPathFor(const QString& settingsPath);

QByteArray encodeCompanion(const CompanionRecords& records);
CompanionRecords decodeCompanion(QByteArrayView bytes);

struct CompanionFileData {
    FileFailure failure; // fileNotFound() for a missing file
    CompanionRecords records;
};

// Read and written as the settings file is (SettingsFileIo.h): never opened when it is not
// an ordinary file, written through a temporary file, every write checked.
CompanionFileData readCompanionFile(const QString& path);
FileFailure writeCompanionFile(const QString& path, const CompanionRecords& records);

} // namespace mdlIniIoEx
