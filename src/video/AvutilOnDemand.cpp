// libavutil opened at the first recording instead of at the program's start (libavformat and
// libavcodec load it as their dependency; this is the same copy).
#include "reslib/OnDemandLibrary.h"

#include <cerrno>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

namespace {

// Internal linkage keeps this apart from the library() of the codec and muxer files, which open
// other sonames.
void* library() {
    // Opened once, at the first call that needs it, and the result is kept whatever it was. The
    // static's initialisation is thread-safe, which matters because recording has an encoder
    // thread beside the caller's.
    static void* const handle = onDemandLibrary(FAREBOARD_AVUTIL_SONAME, "recording is off");
    return handle;
}

} // namespace

FAREBOARD_ON_DEMAND(unsigned, avutil_version, (void), (), 0u)
FAREBOARD_ON_DEMAND(AVFrame*, av_frame_alloc, (void), (), nullptr)
FAREBOARD_ON_DEMAND(void, av_frame_free, (AVFrame * *frame), (frame), )
FAREBOARD_ON_DEMAND(int, av_frame_get_buffer, (AVFrame * frame, int align), (frame, align),
                    AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(int, av_frame_make_writable, (AVFrame * frame), (frame), AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(int, av_dict_set,
                    (AVDictionary * *dict, const char* key, const char* value, int flags),
                    (dict, key, value, flags), AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(void, av_dict_free, (AVDictionary * *dict), (dict), )
FAREBOARD_ON_DEMAND(int, av_strerror, (int error, char* buffer, size_t size), (error, buffer, size),
                    -1)
FAREBOARD_ON_DEMAND(void, av_channel_layout_default, (AVChannelLayout * layout, int channels),
                    (layout, channels), )
FAREBOARD_ON_DEMAND(void, av_channel_layout_uninit, (AVChannelLayout * layout), (layout), )
FAREBOARD_ON_DEMAND(int, av_channel_layout_copy,
                    (AVChannelLayout * to, const AVChannelLayout* from), (to, from),
                    AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(void*, av_malloc, (size_t size), (size), nullptr)
FAREBOARD_ON_DEMAND(void*, av_mallocz, (size_t size), (size), nullptr)
FAREBOARD_ON_DEMAND(void*, av_realloc, (void* pointer, size_t size), (pointer, size), nullptr)
FAREBOARD_ON_DEMAND(void, av_freep, (void* pointer), (pointer), )
FAREBOARD_ON_DEMAND(int64_t, av_rescale_q, (int64_t a, AVRational from, AVRational to),
                    (a, from, to), 0)
FAREBOARD_ON_DEMAND(void, av_log_set_level, (int level), (level), )
