// The fare data file (.hy3): parseHy3 on any bytes; the stops read, written, read back alike.
#include "FuzzSupport.h"
#include "faredata/Hy3File.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DataIo::Hy3Data hy3 = DataIo::parseHy3(bytes);
    if (hy3.usedBytes > qint64(size))
        std::abort();
    QByteArray out;
    if (hy3.ok() && hy3.badNameRecords.isEmpty() && DataIo::encodeHy3(hy3.stops, out).ok()) {
        const DataIo::Hy3Data again = DataIo::parseHy3(out);
        if (!again.ok() || again.stops != hy3.stops)
            std::abort();
    }
    return 0;
}
