#include "settings/mdlIniIoEx.h"

namespace mdlIniIoEx {

void SaveSettings(Form1&, frmOption&, frmCtl&) {}

void LoadSettings(Form1&, frmOption&, frmCtl&) {}

} // namespace mdlIniIoEx
