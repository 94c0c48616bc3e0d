// The timetable file: parseTimetable on any bytes; a timetable read, written, reads back alike.
#include "FuzzSupport.h"
#include "faredata/TimetableFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (qint64(size) > DataIo::kMaxTimetableBytes)
        return 0;
    const DataIo::TimetableData read = DataIo::parseTimetable(fuzzBytes(data, size));
    (void)DataIo::timetableProblem(read);
    if (!read.ok())
        return 0;
    QByteArray out;
    if (!DataIo::encodeTimetable(read.stops, out).ok())
        std::abort();
    const DataIo::TimetableData again = DataIo::parseTimetable(out);
    if (!again.ok() || again.stops != read.stops)
        std::abort();
    return 0;
}
