// The trip file: parseTripMatch on any bytes; a trip file read, written, reads back alike.
#include "FuzzSupport.h"
#include "faredata/TripMatchFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (qint64(size) > DataIo::kMaxTripMatchBytes)
        return 0;
    const DataIo::TripMatchData read = DataIo::parseTripMatch(fuzzBytes(data, size));
    (void)DataIo::tripMatchProblem(read);
    if (!read.ok())
        return 0;
    QByteArray out;
    if (!DataIo::encodeTripMatch(read.match, out).ok())
        std::abort();
    const DataIo::TripMatchData again = DataIo::parseTripMatch(out);
    if (!again.ok() || !(again.match == read.match))
        std::abort();
    return 0;
}
