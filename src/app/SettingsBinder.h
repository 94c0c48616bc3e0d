#pragma once
// The settings file's records into the windows and the options model at start-up, and back
// at the confirmed exit. The owner (Program) runs both; the console asks for the save through
// its actions.

#include "settings/CompanionFile.h"
#include "settings/SettingsFileIo.h"
#include "settings/SettingsRecords.h"

#include <optional>

class Form1;
class Messages;
class OptionsModel;
class frmCtl;
namespace mdlIniIoEx {
class SettingsCompanion;
class SettingsFile;
} // namespace mdlIniIoEx

namespace settingsbinder {

// The confirmed exit: the cell rules, the options, the console and the board into the
// records, then the file. A failure is told through `messages` over the console and leaves
// the previous file whole.
// Its companion is written after it, from the options model.
void SaveSettings(mdlIniIoEx::SettingsFile& file, mdlIniIoEx::SettingsCompanion& companion,
                  Form1& board, const OptionsModel& options, frmCtl& console, Messages& messages);

// The load at start-up, in two parts: the board's and the model's before the board is shown,
// the console's once it is built. No file: nothing happens and the defaults stand. A file that
// cannot be read whole, or a value a control refuses, tells its message (at the console's
// part) and ends the load; what was applied before stays. Otherwise the records go into the
// cells, the clock cells, the strip, the options, the console and the board, and the options
// are applied. A cell rule outside its cell's range is refused as any other value. The
// companion is read last, in every case, into the options model.
struct PendingLoad {
    bool due = false; // a settings file is named
    bool read = false;
    mdlIniIoEx::FileFailure failure;                 // the file's, which ended the board's part
    bool picturesTaken = false;                      // the backlight is due again at the console
    std::optional<mdlIniIoEx::CtrlDataInfo> console; // the console's record, when it is due
    std::optional<mdlIniIoEx::CompanionRecords> companion; // read, taken again at the end
    mdlIniIoEx::FileFailure companionFailure;
};
// The board's and the model's part, and the companion into the model. Tells nothing.
PendingLoad LoadBoardPart(mdlIniIoEx::SettingsFile& file, mdlIniIoEx::SettingsCompanion& companion,
                          Form1& board, OptionsModel& options, Messages& messages);
// The console's part of `pending`. Returns the failure that ended the load (the board's
// part's or this one's), the file then marked as failed to load; tells nothing.
mdlIniIoEx::FileFailure LoadConsolePart(mdlIniIoEx::SettingsFile& file, const PendingLoad& pending,
                                        Form1& board, OptionsModel& options, frmCtl& console,
                                        Messages& messages);
// The load's failures told: the file's `failure` over the board, then the companion's over the
// console.
void TellLoadFailures(mdlIniIoEx::SettingsFile& file, mdlIniIoEx::SettingsCompanion& companion,
                      const PendingLoad& pending, const mdlIniIoEx::FileFailure& failure,
                      Form1& board, frmCtl& console, Messages& messages);
// Both parts at once.
void LoadSettings(mdlIniIoEx::SettingsFile& file, mdlIniIoEx::SettingsCompanion& companion,
                  Form1& board, OptionsModel& options, frmCtl& console, Messages& messages);
} // namespace settingsbinder
