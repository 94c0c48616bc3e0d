// libswresample opened at the first recording instead of at the program's start: it turns the
// mix into the audio codec's sample format and rate.
#include "reslib/OnDemandLibrary.h"

#include <cerrno>

extern "C" {
#include <libswresample/swresample.h>
}

namespace {

// The handle is fetched once and kept, whatever the outcome, so every later call gets the same
// answer as the first. Internal linkage lets each of these files have its own library() for its
// own soname.
void* library() {
    static void* const handle = onDemandLibrary(FAREBOARD_SWRESAMPLE_SONAME, "recording is off");
    return handle;
}

} // namespace

// A version of 0 is how missingLibrary() recognises that libswresample is absent. It asks for this
// one last, after the four other libraries, so this name is reported only when those were found.
FAREBOARD_ON_DEMAND(unsigned, swresample_version, (void), (), 0u)
FAREBOARD_ON_DEMAND(int, swr_alloc_set_opts2,
                    (SwrContext * *ctx, AVChannelLayout* outLayout, enum AVSampleFormat outFormat,
                     int outRate, AVChannelLayout* inLayout, enum AVSampleFormat inFormat,
                     int inRate, int logOffset, void* logCtx),
                    (ctx, outLayout, outFormat, outRate, inLayout, inFormat, inRate, logOffset,
                     logCtx),
                    AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(int, swr_init, (SwrContext * ctx), (ctx), AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(void, swr_free, (SwrContext * *ctx), (ctx), )
FAREBOARD_ON_DEMAND(int, swr_get_out_samples, (SwrContext * ctx, int inSamples), (ctx, inSamples),
                    AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(int, swr_convert,
                    (SwrContext * ctx, uint8_t** out, int outCount, const uint8_t** in,
                     int inCount),
                    (ctx, out, outCount, in, inCount), AVERROR(ENOSYS))
