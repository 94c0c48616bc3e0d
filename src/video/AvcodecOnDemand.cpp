// libavcodec opened at the first recording instead of at the program's start (see
// AvformatOnDemand.cpp, which loads it as its own dependency).
#include "reslib/OnDemandLibrary.h"

#include <cerrno>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

// Each of these on-demand files has its own library() with internal linkage, so the same name
// opens a different FFmpeg library in each without clashing at link time.
void* library() {
    // The static is initialised once, on the first call, even with several threads calling.
    // Whatever came back is kept for the rest of the run, so a failed open is not tried again.
    static void* const handle = onDemandLibrary(FAREBOARD_AVCODEC_SONAME, "recording is off");
    return handle;
}

} // namespace

// In each entry the last argument is what the caller gets without the library: null for pointers,
// a negative AVERROR for status codes, nothing for void. The ordinary failure checks then hold, as
// when avcodec_find_encoder_by_name gives null and openVideo() returns CodecMissing.
FAREBOARD_ON_DEMAND(unsigned, avcodec_version, (void), (), 0u)
FAREBOARD_ON_DEMAND(const AVCodec*, avcodec_find_encoder_by_name, (const char* name), (name),
                    nullptr)
FAREBOARD_ON_DEMAND(AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec),
                    nullptr)
FAREBOARD_ON_DEMAND(void, avcodec_free_context, (AVCodecContext * *ctx), (ctx), )
FAREBOARD_ON_DEMAND(int, avcodec_open2,
                    (AVCodecContext * ctx, const AVCodec* codec, AVDictionary** options),
                    (ctx, codec, options), AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(int, avcodec_parameters_from_context,
                    (AVCodecParameters * par, const AVCodecContext* ctx), (par, ctx),
                    AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(int, avcodec_send_frame, (AVCodecContext * ctx, const AVFrame* frame),
                    (ctx, frame), AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(int, avcodec_receive_packet, (AVCodecContext * ctx, AVPacket* packet),
                    (ctx, packet), AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(AVPacket*, av_packet_alloc, (void), (), nullptr)
FAREBOARD_ON_DEMAND(void, av_packet_free, (AVPacket * *packet), (packet), )
FAREBOARD_ON_DEMAND(void, av_packet_rescale_ts, (AVPacket * packet, AVRational from, AVRational to),
                    (packet, from, to), )
FAREBOARD_ON_DEMAND(int, avcodec_encode_subtitle,
                    (AVCodecContext * ctx, uint8_t* buffer, int size, const AVSubtitle* subtitle),
                    (ctx, buffer, size, subtitle), AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(int, av_new_packet, (AVPacket * packet, int size), (packet, size),
                    AVERROR(ENOSYS))
