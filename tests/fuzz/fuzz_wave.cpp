// Sound files: openWaveStream (libsndfile, then the fold-down to stereo and the resampler) on
// any bytes, from a file in memory, read for a bounded number of frames at two mix rates.
#include "FuzzSupport.h"
#include "sound/SoundEngine.h"

#include <cstdlib>
#include <vector>

namespace {
constexpr qint64 kFrames = 8192; // read of each file, in reads of 1024
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file;
    // The first byte picks the mix rate: the file's own rate is often 44100 (no resampler) or
    // not (soxr).
    if (size < 1)
        return 0;
    const int rate = data[0] & 1 ? 44100 : 48000;
    const QString& path = file.hold(fuzzBytes(data + 1, size - 1));
    std::unique_ptr<SoundStream> stream = openWaveStream(path, MixFormat{rate});
    if (!stream)
        return 0;
    std::vector<float> out(1024 * MixFormat::kChannels);
    for (qint64 done = 0; done < kFrames;) {
        const qint64 n = stream->read(out.data(), 1024);
        if (n <= 0)
            break;
        if (n > 1024)
            std::abort();
        done += n;
    }
    return 0;
}
