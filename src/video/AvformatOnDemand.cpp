// libavformat opened at the first recording instead of at the program's start: it brings
// libavcodec with every codec library FFmpeg is built with (x264, libvpx, Opus, dav1d and many
// more), all loaded and relocated before main() if the program were linked with it. Without it
// no video is written, which VideoWriter reports as the libraries missing.
#include "reslib/OnDemandLibrary.h"

#include <cerrno>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

void* library() {
    static void* const handle = onDemandLibrary(FAREBOARD_AVFORMAT_SONAME, "recording is off");
    return handle;
}

} // namespace

FAREBOARD_ON_DEMAND(unsigned, avformat_version, (void), (), 0u)
FAREBOARD_ON_DEMAND(int, avformat_alloc_output_context2,
                    (AVFormatContext * *ctx, const AVOutputFormat* oformat, const char* formatName,
                     const char* filename),
                    (ctx, oformat, formatName, filename), AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(void, avformat_free_context, (AVFormatContext * ctx), (ctx), )
FAREBOARD_ON_DEMAND(AVStream*, avformat_new_stream, (AVFormatContext * ctx, const AVCodec* codec),
                    (ctx, codec), nullptr)
FAREBOARD_ON_DEMAND(int, avformat_write_header, (AVFormatContext * ctx, AVDictionary** options),
                    (ctx, options), AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(int, av_interleaved_write_frame, (AVFormatContext * ctx, AVPacket* packet),
                    (ctx, packet), AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(int, av_write_trailer, (AVFormatContext * ctx), (ctx), AVERROR(ENOSYS))
FAREBOARD_ON_DEMAND(AVIOContext*, avio_alloc_context,
                    (unsigned char* buffer, int bufferSize, int writeFlag, void* opaque,
                     int (*readPacket)(void* opaque, uint8_t* buf, int bufSize),
                     int (*writePacket)(void* opaque, uint8_t* buf, int bufSize),
                     int64_t (*seek)(void* opaque, int64_t offset, int whence)),
                    (buffer, bufferSize, writeFlag, opaque, readPacket, writePacket, seek), nullptr)
FAREBOARD_ON_DEMAND(void, avio_context_free, (AVIOContext * *ctx), (ctx), )
FAREBOARD_ON_DEMAND(void, avio_flush, (AVIOContext * ctx), (ctx), )
FAREBOARD_ON_DEMAND(int, avformat_init_output, (AVFormatContext * ctx, AVDictionary** options),
                    (ctx, options), AVERROR(ENOSYS))
