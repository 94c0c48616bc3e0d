// libswscale opened at the first recording instead of at the program's start: it turns the
// board's pictures into the codecs' YUV.
#include "reslib/OnDemandLibrary.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace {

// The static is initialised by the first caller and never again, so the outcome of that one
// attempt holds until the process ends. The function is local to this file, as its siblings are to
// theirs.
void* library() {
    static void* const handle = onDemandLibrary(FAREBOARD_SWSCALE_SONAME, "recording is off");
    return handle;
}

} // namespace

// The fallback has to stay 0: missingLibrary() tests this version for zero and then names
// libswscale in the LibrariesMissing result.
FAREBOARD_ON_DEMAND(unsigned, swscale_version, (void), (), 0u)
FAREBOARD_ON_DEMAND(SwsContext*, sws_getContext,
                    (int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH,
                     enum AVPixelFormat dstFormat, int flags, SwsFilter* srcFilter,
                     SwsFilter* dstFilter, const double* param),
                    (srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter,
                     param),
                    nullptr)
FAREBOARD_ON_DEMAND(int, sws_scale,
                    (SwsContext * ctx, const uint8_t* const srcSlice[], const int srcStride[],
                     int srcSliceY, int srcSliceH, uint8_t* const dst[], const int dstStride[]),
                    (ctx, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride), -1)
FAREBOARD_ON_DEMAND(void, sws_freeContext, (SwsContext * ctx), (ctx), )
