#pragma once
// The settings file: every option, the console's state, the cell rules and both window places,
// written at the confirmed exit and read at start-up.
//
// Not in the program yet: nothing is written or read, so every start begins with the model's
// defaults. The call points below are where the exit and the start-up use it.

class Form1;
class frmCtl;
class frmOption;

namespace mdlIniIoEx {

// The confirmed exit: the windows' state into the settings file.
void SaveSettings(Form1& board, frmOption& options, frmCtl& console);
// Start-up: the settings file back into the windows, then the options applied.
void LoadSettings(Form1& board, frmOption& options, frmCtl& console);

} // namespace mdlIniIoEx
