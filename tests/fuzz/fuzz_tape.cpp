// The announcement file: parseTape on any bytes (readTapeFile bounds the size first).
#include "FuzzSupport.h"
#include "faredata/TapeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (qint64(size) > DataIo::kMaxTapeBytes)
        return 0;
    const DataIo::TapeData tape = DataIo::parseTape(fuzzBytes(data, size));
    if (tape.ok()) {
        QByteArray out;
        (void)DataIo::encodeTape(tape.records, out);
    }
    return 0;
}
