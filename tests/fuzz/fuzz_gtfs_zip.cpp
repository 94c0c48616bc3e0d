// GTFS as a zip: loadGtfsFeed on any bytes as a zip archive (libzip, then the feed's files
// read from it), under small bounds so that an entry that inflates far is refused.
#include "FuzzSupport.h"
#include "gtfs/GtfsFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file;
    DataIo::GtfsFeed feed;
    QList<DataIo::GtfsProblem> problems;
    DataIo::GtfsLoadOptions options;
    options.limits.fileBytes = 1 << 20;
    options.limits.fieldBytes = 1024;
    options.limits.fields = 64;
    options.limits.records = 20000;
    DataIo::loadGtfsFeed(file.hold(fuzzBytes(data, size)), feed, problems, {}, options);
    for (const DataIo::GtfsProblem& p : problems)
        (void)p.format();
    return 0;
}
