// The settings file: decodeSettings on any bytes. What it reads, once written, reads back and
// writes again to the same bytes (a second save changes nothing).
#include "FuzzSupport.h"
#include "settings/SettingsRecords.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace mdlIniIoEx;
    const SettingsReadResult read = decodeSettings(fuzzBytes(data, size));
    if (!read.ok())
        return 0;
    const QByteArray written = encodeSettings(read.records);
    const SettingsReadResult again = decodeSettings(written);
    if (!again.ok() || encodeSettings(again.records) != written)
        std::abort();
    return 0;
}
