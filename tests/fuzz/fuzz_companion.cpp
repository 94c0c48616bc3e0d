// The settings file's companion: decodeCompanion on any bytes; what it reads, written, reads
// back the same.
#include "FuzzSupport.h"
#include "settings/CompanionFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace mdlIniIoEx;
    const CompanionRecords read = decodeCompanion(fuzzBytes(data, size));
    const QByteArray written = encodeCompanion(read);
    if (encodeCompanion(decodeCompanion(written)) != written)
        std::abort();
    return 0;
}
