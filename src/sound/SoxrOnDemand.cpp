// libsoxr opened at the first sound that needs resampling instead of at the program's start:
// it brings the OpenMP run-time, loaded and started before main() if the program were linked
// with it. Without it no resampler can be made, which callers handle as a sound that does not
// open.
#include "reslib/OnDemandLibrary.h"
#include "sound/OpenMpLimit.h"

#include <soxr.h>

namespace {

constexpr const char* kMissing = "libsoxr cannot be opened";

void* library() {
    static void* const handle = [] {
        limitOpenMpToOneThread();
        return onDemandLibrary(FAREBOARD_SOXR_SONAME,
                               "sounds at other rates than the mix's are off");
    }();
    return handle;
}

} // namespace

void openSoxr() {
    library();
}

FAREBOARD_ON_DEMAND(soxr_t, soxr_create,
                    (double inputRate, double outputRate, unsigned channels, soxr_error_t* error,
                     const soxr_io_spec_t* io, const soxr_quality_spec_t* quality,
                     const soxr_runtime_spec_t* runtime),
                    (inputRate, outputRate, channels, error, io, quality, runtime),
                    ((error ? * error = kMissing : nullptr), soxr_t(nullptr)))
FAREBOARD_ON_DEMAND(soxr_error_t, soxr_process,
                    (soxr_t resampler, soxr_in_t in, size_t inLength, size_t* inDone,
                     soxr_out_t out, size_t outLength, size_t* outDone),
                    (resampler, in, inLength, inDone, out, outLength, outDone), kMissing)
FAREBOARD_ON_DEMAND(void, soxr_delete, (soxr_t resampler), (resampler), )
FAREBOARD_ON_DEMAND(soxr_io_spec_t, soxr_io_spec, (soxr_datatype_t in, soxr_datatype_t out),
                    (in, out), soxr_io_spec_t{})
FAREBOARD_ON_DEMAND(soxr_quality_spec_t, soxr_quality_spec,
                    (unsigned long recipe, unsigned long flags), (recipe, flags),
                    soxr_quality_spec_t{})
FAREBOARD_ON_DEMAND(soxr_runtime_spec_t, soxr_runtime_spec, (unsigned threads), (threads),
                    soxr_runtime_spec_t{})
