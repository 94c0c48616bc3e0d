#pragma once
// The settings file's records into the windows and the options model at start-up, and back
// at the confirmed exit. The owner (Program) runs both; the console asks for the save through
// its actions.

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

// The last step of start-up. No file: nothing happens and the defaults stand. A file that
// cannot be read whole, or a value a control refuses, tells its message and ends the load;
// what was applied before stays. Otherwise the records go into the cells, the clock cells, the
// strip, the options, the console and the board, and the options are applied. A cell rule
// outside its cell's range is refused as any other value. The companion is read last, in
// every case, into the options model.
void LoadSettings(mdlIniIoEx::SettingsFile& file, mdlIniIoEx::SettingsCompanion& companion,
                  Form1& board, OptionsModel& options, frmCtl& console, Messages& messages);

} // namespace settingsbinder
