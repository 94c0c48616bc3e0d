// MIDI files: MidiFile::check on any bytes; a file it passes is played by openMidiStream with
// the system SoundFont for a bounded number of frames.
#include "FuzzSupport.h"
#include "sound/MidiFile.h"
#include "sound/SoundEngine.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr qint64 kFrames = 4096; // rendered of each file, in reads of 512
constexpr int kRate = 22050;
QString soundFont;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    soundFont = systemSoundFont();
    if (soundFont.isEmpty()) {
        std::fprintf(stderr, "no system SoundFont\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!MidiFile::check(bytes).ok())
        return 0;
    std::unique_ptr<SoundStream> stream =
        openMidiStream(file.hold(bytes), MixFormat{kRate}, soundFont);
    if (!stream)
        return 0;
    std::vector<float> out(512 * MixFormat::kChannels);
    for (qint64 done = 0; done < kFrames;) {
        const qint64 n = stream->read(out.data(), 512);
        if (n <= 0)
            break;
        if (n > 512)
            std::abort();
        done += n;
    }
    return 0;
}
