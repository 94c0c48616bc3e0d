#pragma once
// Small operating-system helpers the other folders call: the system's name.

#include <QString>

// Name of the running system, for example "Debian GNU/Linux 12 (bookworm)". Never
// "Windows Vista" on this platform.
QString GetOsInfo();
