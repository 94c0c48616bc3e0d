// GTFS as a zip: loadGtfsFeed on any bytes as a zip archive (libzip, then the feed's files
// read from it), under small bounds so that an entry that inflates far is refused; read
// strictly, then leniently, as the data tool reads it by default.
#include "FuzzSupport.h"
#include "gtfs/GtfsBoard.h"
#include "gtfs/GtfsFeed.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file;
    const QString path = file.hold(fuzzBytes(data, size));
    for (const bool lenient : {false, true}) {
        DataIo::GtfsFeed feed;
        QList<DataIo::GtfsProblem> problems;
        DataIo::GtfsLoadOptions options;
        options.limits.fileBytes = 1 << 20;
        options.limits.fieldBytes = 1024;
        options.limits.fields = 64;
        options.limits.records = 20000;
        options.lenient = lenient;
        DataIo::loadGtfsFeed(path, feed, problems, {}, options);
        for (const DataIo::GtfsProblem& p : problems + feed.faults)
            (void)p.format();
        // The first trips converted as the lenient import leaves them (one that lost a stop
        // time is refused).
        for (size_t t = 0;
             lenient && problems.isEmpty() && t < std::min<size_t>(feed.trips.size(), 16); ++t) {
            DataIo::GtfsBoard board;
            QString error;
            DataIo::gtfsTripBoard(feed, int(t), board, error);
        }
    }
    return 0;
}
