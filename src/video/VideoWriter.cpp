// The encoders and the muxer of one file. Pictures go through libswscale into the video
// encoder's 4:2:0 YUV (BT.601 matrix, limited range, tagged so in the file); the sound goes
// through libswresample into the audio encoder's sample format and rate and is cut into that
// encoder's frames, queued until a frame is full. The muxer writes through a custom I/O context
// into the target's temporary file (VideoTarget.h), so every write is checked by us.
#include "video/VideoWriter.h"

#include "video/VideoTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace video {

namespace {

// Output gathers in a buffer of this size before writePacket sees it, which is why finish()
// flushes before its last look at the target's failure.
constexpr int kIoBufferBytes = 64 * 1024;
// The largest width or height open() accepts. It is even, so rounding an odd side up cannot pass
// it: 16383 becomes 16384.
constexpr int kMaxSide = 16384;
// Sound frames an encoder that takes any frame size is given at once.
constexpr int kVariableFrameSamples = 1024;

// One row ties a file ending to FFmpeg's muxer name and the default encoder names. A caller of
// open() can replace the encoders, but the muxer follows from the ending alone.
struct ContainerInfo {
    Container container;
    const char* ending;
    const char* muxer;
    const char* video;
    const char* audio;
};
constexpr ContainerInfo kContainers[] = {
    {Container::Mp4, "mp4", "mp4", "libx264", "aac"},
    {Container::WebM, "webm", "webm", "libvpx-vp9", "libopus"},
    {Container::Matroska, "mkv", "matroska", "libx264", "libopus"},
};

const ContainerInfo& infoOf(Container container) {
    for (const ContainerInfo& c : kContainers)
        if (c.container == container)
            return c;
    // A Container without a row is treated as MP4, so a new enumerator needs its own row in the
    // table.
    return kContainers[0];
}

QString ffmpegReason(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    // A negative answer means there is no text for the code, or that the call fell back to the -1
    // given in AvutilOnDemand.cpp. The bare number is then shown, such as "error -1234".
    if (av_strerror(error, text, sizeof text) < 0)
        std::snprintf(text, sizeof text, "error %d", error);
    return QString::fromUtf8(text);
}

// One of FFmpeg's libraries that cannot be opened; empty when all five can.
QString missingLibrary() {
    // Each version function answers 0 when its library is absent. The first one found missing is
    // returned, and libavutil is asked first because the other four depend on it.
    if (!avutil_version())
        return QStringLiteral("libavutil");
    if (!avcodec_version())
        return QStringLiteral("libavcodec");
    if (!avformat_version())
        return QStringLiteral("libavformat");
    if (!swscale_version())
        return QStringLiteral("libswscale");
    if (!swresample_version())
        return QStringLiteral("libswresample");
    return {};
}

// Owns an option dictionary for the length of one open call. FFmpeg takes the address of the
// pointer and may leave a different dictionary there, holding the options it did not use, so the
// destructor frees whatever m_dict points to by then. An object must not be copied, or both copies
// would free the same dictionary.
class Options {
public:
    ~Options() { av_dict_free(&m_dict); }
    void set(const char* key, const char* value) { av_dict_set(&m_dict, key, value, 0); }
    AVDictionary** get() { return &m_dict; }

private:
    AVDictionary* m_dict = nullptr;
};

// Bytes one sample of every channel takes in one plane of `format`, and whether it is planar;
// 0 for a format this writer does not feed.
struct SampleLayout {
    int bytes = 0;
    bool planar = false;
};
// The byte count is multiplied by samples per channel wherever sound is copied. For two channels,
// interleaved 16-bit gives 4 bytes in one plane, while planar float gives 4 bytes in each of two
// planes.
SampleLayout layoutOf(AVSampleFormat format, int channels) {
    switch (format) {
    case AV_SAMPLE_FMT_FLT:
        return {4 * channels, false};
    case AV_SAMPLE_FMT_S16:
        return {2 * channels, false};
    case AV_SAMPLE_FMT_FLTP:
        return {4, true};
    case AV_SAMPLE_FMT_S16P:
        return {2, true};
    default:
        return {};
    }
}

// The encoder's sample format this writer prefers: float, planar or not, else 16-bit.
AVSampleFormat sampleFormatFor(const AVCodec* codec) {
    // A null list means the encoder does not say what it takes; planar float is then tried and
    // avcodec_open2 has the last word.
    if (!codec->sample_fmts)
        return AV_SAMPLE_FMT_FLTP;
    // The outer loop runs over this writer's wishes and the inner one over the encoder's list, so
    // the order here decides and not the encoder's own.
    for (AVSampleFormat wanted :
         {AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_S16P})
        for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
            if (*f == wanted)
                return wanted;
    return AV_SAMPLE_FMT_NONE;
}

// The mix's rate when the encoder takes it, else 48 kHz, else the encoder's first.
int sampleRateFor(const AVCodec* codec, int rate) {
    // No list means no stated restriction, so the mix's rate is kept. Otherwise the list ends with
    // a 0. A 44100 Hz mix for an encoder listing 48000, 24000 and 16000 gets 48000, and the
    // resampler bridges the difference.
    if (!codec->supported_samplerates)
        return rate;
    for (const int* r = codec->supported_samplerates; *r; ++r)
        if (*r == rate)
            return rate;
    for (const int* r = codec->supported_samplerates; *r; ++r)
        if (*r == 48000)
            return 48000;
    return codec->supported_samplerates[0];
}

// These three functions have the C signatures the I/O context calls. The opaque pointer is the
// address of Encoder::target given in openMuxer, so the Encoder must stay at one address while
// m_io exists.
int writePacket(void* target, uint8_t* data, int size) {
    return static_cast<VideoTarget*>(target)->write(data, size);
}
int readPacket(void* target, uint8_t* data, int size) {
    return static_cast<VideoTarget*>(target)->read(data, size);
}
int64_t seekTarget(void* target, int64_t offset, int whence) {
    return static_cast<VideoTarget*>(target)->seek(offset, whence);
}

} // namespace

std::optional<Container> containerFor(const QString& path) {
    // suffix() is the part after the last dot, so "ride.one.MP4" gives "mp4". A path without an
    // ending gives an empty string, which matches no row.
    const QString ending = QFileInfo(path).suffix().toLower();
    for (const ContainerInfo& c : kContainers)
        if (ending == QLatin1String(c.ending))
            return c.container;
    return std::nullopt;
}

VideoCodecs codecsOf(Container container) {
    const ContainerInfo& c = infoOf(container);
    return {c.video, c.audio};
}

QSize videoSizeOf(QSize size) {
    // 4:2:0 video has one colour sample for each 2x2 block, so both sides are made even by
    // rounding up: 641x480 becomes 642x480, and an even size is unchanged.
    return {(size.width() + 1) & ~1, (size.height() + 1) & ~1};
}

// Holds everything that belongs to one recording. open() builds it in stages and can stop after
// any of them, so the destructor has to cope with a half-built object. After an error the object
// is not used again: VideoWriter destroys it.
class VideoWriter::Encoder {
public:
    ~Encoder();

    VideoResult open(const QString& path, const VideoFormat& format, const VideoCodecs& codecs,
                     Container container);
    VideoResult addFrame(const QImage& picture, std::span<const float> sound);
    VideoResult finish();

    // Declared first, so that it is destroyed last: the I/O context writes into its file.
    VideoTarget target;
    // The size callers must deliver, as against videoSize, the even size that is encoded.
    QSize pictureSize;
    QSize videoSize;
    // Pictures encoded so far, and also the timestamp of the next one.
    qint64 frames = 0;
    // Stereo pairs taken in at the caller's rate, not samples at the encoder's rate.
    qint64 soundFrames = 0;

private:
    VideoResult openVideo(const QByteArray& name, int fps);
    VideoResult openAudio(const QByteArray& name, int rate);
    VideoResult openMuxer(Container container);
    VideoResult encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame);
    VideoResult writeFailure(int error) const;
    VideoResult convertPicture(const QImage& picture);
    VideoResult queueSound(const float* interleaved, int frames);
    VideoResult encodeQueuedSound(bool last);

    // All of these start as null, so that the destructor can run whichever step of open() failed.
    // The two streams belong to m_muxer and are not freed on their own.
    AVFormatContext* m_muxer = nullptr;
    AVIOContext* m_io = nullptr;
    AVCodecContext* m_video = nullptr;
    AVCodecContext* m_audio = nullptr;
    AVStream* m_videoStream = nullptr;
    AVStream* m_audioStream = nullptr;
    SwsContext* m_scale = nullptr;
    SwrContext* m_resample = nullptr;
    AVFrame* m_picture = nullptr;
    AVFrame* m_sound = nullptr;
    AVPacket* m_packet = nullptr;
    QImage m_padded; // an odd-sized picture with its last column and row repeated
    SampleLayout m_sampleLayout;
    // Samples per channel in one full audio frame, and the size m_sound is allocated for.
    int m_frameSamples = 0;
    bool m_smallLastFrame = false;
    std::vector<std::vector<uint8_t>> m_queued; // converted sound, one vector a plane
    // Counted per channel, so it is the same for every plane; each plane of m_queued holds this
    // many times m_sampleLayout.bytes.
    int m_queuedSamples = 0;
    // Scratch space for queueSound, a member so that its memory is reused from call to call.
    std::vector<std::vector<uint8_t>> m_converted;
    // Timestamp of the next audio frame, in samples at the encoder's rate.
    int64_t m_soundPts = 0;
    int m_inputRate = 0;
};

// Writes no trailer and commits nothing: an unfinished recording vanishes when target is destroyed
// after this body.
VideoWriter::Encoder::~Encoder() {
    if (m_io) {
        // The buffer is freed through the context because FFmpeg may have replaced the one
        // openMuxer allocated. Freeing the context does not free its buffer, so this has to come
        // first.
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    avformat_free_context(m_muxer);
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_audio);
    sws_freeContext(m_scale);
    swr_free(&m_resample);
    av_frame_free(&m_picture);
    av_frame_free(&m_sound);
    av_packet_free(&m_packet);
}

VideoResult VideoWriter::Encoder::open(const QString& path, const VideoFormat& format,
                                       const VideoCodecs& codecs, Container container) {
    // The sizes must be set before openVideo, which configures the encoder and the converter from
    // videoSize.
    pictureSize = format.size;
    videoSize = videoSizeOf(format.size);
    m_inputRate = format.sampleRate;
    // Must precede every other FFmpeg call here, since the steps below rely on the libraries being
    // there.
    if (const QString missing = missingLibrary(); !missing.isEmpty())
        return {VideoStatus::LibrariesMissing, missing};
    // The encoders' statistics at their close and their notes are not the user's business;
    // their errors still reach standard error.
    av_log_set_level(AV_LOG_ERROR);
    m_packet = av_packet_alloc();
    if (!m_packet)
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    // The codecs first: a missing one must not leave even a temporary file.
    if (VideoResult r = openVideo(codecs.video, format.framesPerSecond); !r.ok())
        return r;
    if (VideoResult r = openAudio(codecs.audio, format.sampleRate); !r.ok())
        return r;
    // From here on there is a temporary file on disk, which target removes unless finish() commits
    // it.
    if (VideoResult r = target.create(path); !r.ok())
        return r;
    return openMuxer(container);
}

VideoResult VideoWriter::Encoder::openVideo(const QByteArray& name, int fps) {
    const AVCodec* codec = avcodec_find_encoder_by_name(name.constData());
    // The name may come from the caller, so an audio encoder given as the video one is turned down
    // here as missing.
    if (!codec || codec->type != AVMEDIA_TYPE_VIDEO)
        return {VideoStatus::CodecMissing, QString::fromUtf8(name)};
    m_video = avcodec_alloc_context3(codec);
    if (!m_video)
        return {VideoStatus::CodecRefused, QString::fromUtf8(name) + QStringLiteral(": no memory")};
    m_video->width = videoSize.width();
    m_video->height = videoSize.height();
    m_video->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one picture, so a timestamp is simply the picture's number: at 30 frames a
    // second picture 90 is shown at 3 seconds.
    m_video->time_base = AVRational{1, fps};
    m_video->framerate = AVRational{fps, 1};
    m_video->sample_aspect_ratio = AVRational{1, 1};
    // A key frame every two seconds, so that a player seeks in a long ride quickly.
    m_video->gop_size = 2 * fps;
    // Range and matrix describe what the converter made below produces by default: limited range
    // and BT.601. Changing only the tags would make players show wrong colours. Primaries and
    // transfer curve describe the board's sRGB pixels.
    m_video->color_range = AVCOL_RANGE_MPEG;
    m_video->colorspace = AVCOL_SPC_SMPTE170M;
    m_video->color_primaries = AVCOL_PRI_BT709;
    m_video->color_trc = AVCOL_TRC_IEC61966_2_1;
    // All three containers keep the codec's headers in the container, not in the stream.
    m_video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Options options;
    // The tuning goes by encoder name; any other encoder a caller names runs with its own
    // defaults.
    if (name == "libx264") {
        // Flat colours and sharp segments: quality stays high at a fast preset.
        options.set("preset", "veryfast");
        options.set("crf", "18");
        // Zero lets the encoder choose the number of threads.
        m_video->thread_count = 0;
    } else if (name == "libvpx-vp9") {
        options.set("deadline", "realtime");
        options.set("cpu-used", "8");
        options.set("row-mt", "1");
        options.set("crf", "24");
        // With libvpx a zero bit rate makes crf a constant quality target rather than a limit
        // beside a bit rate.
        m_video->bit_rate = 0;
        m_video->thread_count = std::clamp(QThread::idealThreadCount(), 1, 8);
    }
    // Everything set on m_video above has to be in place by now, because the encoder reads it
    // while opening.
    const int opened = avcodec_open2(m_video, codec, options.get());
    if (opened < 0)
        return {VideoStatus::CodecRefused,
                QString::fromUtf8(name) + QStringLiteral(": ") + ffmpegReason(opened)};
    m_picture = av_frame_alloc();
    if (!m_picture)
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    // av_frame_get_buffer works out the planes from format, width and height, so they are set
    // before it.
    m_picture->format = m_video->pix_fmt;
    m_picture->width = m_video->width;
    m_picture->height = m_video->height;
    m_picture->color_range = m_video->color_range;
    m_picture->colorspace = m_video->colorspace;
    if (const int got = av_frame_get_buffer(m_picture, 0); got < 0)
        return {VideoStatus::CodecRefused, ffmpegReason(got)};
    // The board's pixels are 0xffRRGGBB words, which FFmpeg calls RGB32 on either byte order.
    m_scale = sws_getContext(videoSize.width(), videoSize.height(), AV_PIX_FMT_RGB32,
                             videoSize.width(), videoSize.height(), AV_PIX_FMT_YUV420P,
                             SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!m_scale)
        return {VideoStatus::CodecRefused, QStringLiteral("libswscale: no conversion to YUV")};
    return {};
}

VideoResult VideoWriter::Encoder::openAudio(const QByteArray& name, int rate) {
    const AVCodec* codec = avcodec_find_encoder_by_name(name.constData());
    if (!codec || codec->type != AVMEDIA_TYPE_AUDIO)
        return {VideoStatus::CodecMissing, QString::fromUtf8(name)};
    const AVSampleFormat sampleFormat = sampleFormatFor(codec);
    if (sampleFormat == AV_SAMPLE_FMT_NONE)
        return {VideoStatus::CodecRefused,
                QString::fromUtf8(name) + QStringLiteral(": takes no float or 16-bit sound")};
    m_audio = avcodec_alloc_context3(codec);
    if (!m_audio)
        return {VideoStatus::CodecRefused, QString::fromUtf8(name) + QStringLiteral(": no memory")};
    m_audio->sample_fmt = sampleFormat;
    // May differ from the mix's rate. Every later audio count and timestamp uses this one, and
    // only the resampler's input uses `rate`.
    m_audio->sample_rate = sampleRateFor(codec, rate);
    av_channel_layout_default(&m_audio->ch_layout, 2);
    m_audio->time_base = AVRational{1, m_audio->sample_rate};
    m_audio->bit_rate = name == "aac" ? 192000 : 128000;
    m_audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int opened = avcodec_open2(m_audio, codec, nullptr);
    if (opened < 0)
        return {VideoStatus::CodecRefused,
                QString::fromUtf8(name) + QStringLiteral(": ") + ffmpegReason(opened)};
    // An encoder that takes any frame size can report a frame_size of 0, which would keep the
    // queue loop from ever advancing, so a fixed size is used for it.
    const bool variable = codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
    m_frameSamples =
        m_audio->frame_size > 0 && !variable ? m_audio->frame_size : kVariableFrameSamples;
    // Decides whether the end of the sound goes out as a short frame or is filled up with silence.
    m_smallLastFrame = variable || (codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME);
    m_sampleLayout = layoutOf(sampleFormat, 2);
    const int planes = m_sampleLayout.planar ? 2 : 1;
    m_queued.assign(size_t(planes), {});
    m_converted.assign(size_t(planes), {});
    m_sound = av_frame_alloc();
    if (!m_sound)
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    m_sound->format = sampleFormat;
    m_sound->sample_rate = m_audio->sample_rate;
    // The buffer is allocated for a full frame, the most encodeQueuedSound ever puts in; it later
    // only lowers nb_samples.
    m_sound->nb_samples = m_frameSamples;
    av_channel_layout_copy(&m_sound->ch_layout, &m_audio->ch_layout);
    if (const int got = av_frame_get_buffer(m_sound, 0); got < 0)
        return {VideoStatus::CodecRefused, ffmpegReason(got)};
    AVChannelLayout stereo{};
    av_channel_layout_default(&stereo, 2);
    // Input is the caller's interleaved stereo float at `rate`, output is exactly what the encoder
    // was opened with. m_resample is null here, so the call allocates the context.
    const int made =
        swr_alloc_set_opts2(&m_resample, &m_audio->ch_layout, sampleFormat, m_audio->sample_rate,
                            &stereo, AV_SAMPLE_FMT_FLT, rate, 0, nullptr);
    av_channel_layout_uninit(&stereo);
    if (made < 0 || swr_init(m_resample) < 0)
        return {VideoStatus::CodecRefused,
                QStringLiteral("libswresample: no conversion from %1 Hz").arg(rate)};
    return {};
}

VideoResult VideoWriter::Encoder::openMuxer(Container container) {
    const ContainerInfo& info = infoOf(container);
    // The muxer knows the file by its temporary name: MP4's index is moved to the front by
    // reading the file back under that name.
    const QByteArray url = "file:" + QFile::encodeName(target.temporaryPath());
    // The muxer is chosen by name, since the temporary file's ending says nothing about the
    // format.
    const int made = avformat_alloc_output_context2(&m_muxer, nullptr, info.muxer, url.constData());
    if (made < 0 || !m_muxer)
        return {VideoStatus::CodecRefused,
                QString::fromLatin1(info.muxer) + QStringLiteral(": ") + ffmpegReason(made)};
    // The buffer must come from av_malloc because FFmpeg may free or replace it. Once the context
    // exists it owns the buffer; until then it is freed here.
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
    if (buffer)
        m_io = avio_alloc_context(buffer, kIoBufferBytes, 1, &target, readPacket, writePacket,
                                  seekTarget);
    if (!m_io) {
        av_freep(&buffer);
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    }
    m_muxer->pb = m_io;
    // Tells FFmpeg that pb is the caller's, so the destructor frees it and not the muxer.
    m_muxer->flags |= AVFMT_FLAG_CUSTOM_IO;

    m_videoStream = avformat_new_stream(m_muxer, nullptr);
    m_audioStream = avformat_new_stream(m_muxer, nullptr);
    if (!m_videoStream || !m_audioStream)
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    // Only a wish: avformat_write_header may choose another time base, which is why encode()
    // rescales every packet.
    m_videoStream->time_base = m_video->time_base;
    m_videoStream->avg_frame_rate = m_video->framerate;
    m_audioStream->time_base = m_audio->time_base;
    // Copied after the codecs were opened, because the global headers the container stores exist
    // only from then on.
    if (const int r = avcodec_parameters_from_context(m_videoStream->codecpar, m_video); r < 0)
        return {VideoStatus::CodecRefused, ffmpegReason(r)};
    if (const int r = avcodec_parameters_from_context(m_audioStream->codecpar, m_audio); r < 0)
        return {VideoStatus::CodecRefused, ffmpegReason(r)};
    Options options;
    if (container == Container::Mp4)
        options.set("movflags", "+faststart");
    if (const int r = avformat_write_header(m_muxer, options.get()); r < 0) {
        // A failed write in the target explains the error better than the muxer's code, so the
        // system's reason wins when there is one.
        if (!target.failure().isEmpty())
            return {VideoStatus::WriteFailed, target.failure()};
        return {VideoStatus::CodecRefused,
                QString::fromLatin1(info.muxer) + QStringLiteral(": ") + ffmpegReason(r)};
    }
    return {};
}

// Prefers the first system error the target kept, such as a full disk, over FFmpeg's code. Encoder
// and conversion errors during recording pass through here too and also become WriteFailed.
VideoResult VideoWriter::Encoder::writeFailure(int error) const {
    if (!target.failure().isEmpty())
        return {VideoStatus::WriteFailed, target.failure()};
    return {VideoStatus::WriteFailed, ffmpegReason(error)};
}

VideoResult VideoWriter::Encoder::encode(AVCodecContext* codec, AVStream* stream,
                                         const AVFrame* frame) {
    // A null frame starts the drain: the encoder gives out all it still holds and takes no more
    // frames afterwards.
    int r = avcodec_send_frame(codec, frame);
    if (r < 0)
        return writeFailure(r);
    // One frame can yield no packet or several, so packets are fetched until the encoder wants
    // more input (EAGAIN) or is drained (EOF). Both are normal ends.
    for (;;) {
        r = avcodec_receive_packet(codec, m_packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return {};
        if (r < 0)
            return writeFailure(r);
        // From the codec's ticks to the stream's: with 1/30 and 1/1000, timestamp 45 becomes 1500.
        av_packet_rescale_ts(m_packet, codec->time_base, stream->time_base);
        m_packet->stream_index = stream->index;
        // The muxer takes the packet's data and leaves the packet blank.
        r = av_interleaved_write_frame(m_muxer, m_packet);
        if (r < 0)
            return writeFailure(r);
    }
}

VideoResult VideoWriter::Encoder::convertPicture(const QImage& picture) {
    QImage source = picture;
    const QImage::Format f = source.format();
    // These three formats share the 32-bit 0xAARRGGBB word the converter expects, and the alpha
    // byte is ignored. Anything else is converted first.
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
        f != QImage::Format_ARGB32_Premultiplied)
        source = source.convertToFormat(QImage::Format_RGB32);
    // A 3x3 picture becomes 4x4: row 3 reads source row min(3, 2) = 2, and column 3 repeats column
    // 2. Repeating the edge avoids a foreign-coloured line where colour samples are shared.
    if (videoSize != pictureSize) {
        if (m_padded.size() != videoSize)
            m_padded = QImage(videoSize, QImage::Format_RGB32);
        const int w = pictureSize.width();
        const int h = pictureSize.height();
        for (int y = 0; y < videoSize.height(); ++y) {
            const auto* from =
                reinterpret_cast<const quint32*>(source.constScanLine(std::min(y, h - 1)));
            auto* to = reinterpret_cast<quint32*>(m_padded.scanLine(y));
            std::memcpy(to, from, size_t(w) * 4);
            if (videoSize.width() > w)
                to[w] = from[w - 1];
        }
        // Shares the pixels without copying. `source` is gone before the next call, so m_padded is
        // then written in place.
        source = m_padded;
    }
    // The encoder may still hold references to the previous picture's buffer. Without this, the
    // conversion below would overwrite pictures waiting to be encoded.
    if (const int r = av_frame_make_writable(m_picture); r < 0)
        return writeFailure(r);
    const uint8_t* planes[1] = {source.constBits()};
    const int strides[1] = {int(source.bytesPerLine())};
    sws_scale(m_scale, planes, strides, 0, videoSize.height(), m_picture->data,
              m_picture->linesize);
    m_picture->pts = frames;
    return {};
}

// `count` is in stereo pairs. A null pointer with a count of 0 drains what the resampler still
// holds.
VideoResult VideoWriter::Encoder::queueSound(const float* interleaved, int count) {
    const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(interleaved)};
    // An upper bound that includes samples held back from earlier calls; swr_convert then says how
    // many it really made.
    const int room = swr_get_out_samples(m_resample, count);
    if (room < 0)
        return writeFailure(room);
    uint8_t* out[2] = {};
    for (size_t p = 0; p < m_converted.size(); ++p) {
        m_converted[p].resize(size_t(room) * size_t(m_sampleLayout.bytes));
        out[p] = m_converted[p].data();
    }
    const int got = swr_convert(m_resample, out, room, interleaved ? in : nullptr, count);
    if (got < 0)
        return writeFailure(got);
    // Only the `got` samples are appended, not the whole of `room`. At 44100 to 48000 Hz, 735
    // pairs make about 800.
    for (size_t p = 0; p < m_queued.size(); ++p)
        m_queued[p].insert(m_queued[p].end(), m_converted[p].begin(),
                           m_converted[p].begin() + ptrdiff_t(got) * m_sampleLayout.bytes);
    m_queuedSamples += got;
    return {};
}

VideoResult VideoWriter::Encoder::encodeQueuedSound(bool last) {
    // With frames of 1024 and 2500 samples queued, two frames go out and 452 samples stay for the
    // next call. With `last` set those 452 go out too, either as a short frame or followed by 572
    // samples of silence.
    while (m_queuedSamples >= m_frameSamples || (last && m_queuedSamples > 0)) {
        const int n = std::min(m_queuedSamples, m_frameSamples);
        // As with pictures, the encoder may still refer to the last frame's data.
        if (const int r = av_frame_make_writable(m_sound); r < 0)
            return writeFailure(r);
        // An encoder that takes only whole frames gets the last one filled with silence.
        const int samples = n < m_frameSamples && !m_smallLastFrame ? m_frameSamples : n;
        m_sound->nb_samples = samples;
        const size_t bytes = size_t(n) * size_t(m_sampleLayout.bytes);
        for (size_t p = 0; p < m_queued.size(); ++p) {
            std::memcpy(m_sound->data[p], m_queued[p].data(), bytes);
            // Zero bytes are silence in both the float and the 16-bit formats. For a full or short
            // frame the length is 0.
            std::memset(m_sound->data[p] + bytes, 0,
                        size_t(samples - n) * size_t(m_sampleLayout.bytes));
            m_queued[p].erase(m_queued[p].begin(), m_queued[p].begin() + ptrdiff_t(bytes));
        }
        m_queuedSamples -= n;
        m_sound->pts = m_soundPts;
        // Advances by what was sent, silence included, so that timestamps match the encoder's
        // samples.
        m_soundPts += samples;
        if (VideoResult r = encode(m_audio, m_audioStream, m_sound); !r.ok())
            return r;
    }
    return {};
}

VideoResult VideoWriter::Encoder::addFrame(const QImage& picture, std::span<const float> sound) {
    // Both checks come before anything is encoded, yet a failure still ends the recording, because
    // VideoWriter::addFrame drops the encoder on any error.
    if (picture.size() != pictureSize)
        return {VideoStatus::BadPicture,
                QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height())};
    if (sound.size() % 2)
        return {VideoStatus::BadSound, QString::number(sound.size())};
    if (VideoResult r = convertPicture(picture); !r.ok())
        return r;
    if (VideoResult r = encode(m_video, m_videoStream, m_picture); !r.ok())
        return r;
    // Counted only after a successful encode; convertPicture used the old value as this picture's
    // timestamp.
    ++frames;
    // Cut into pieces an int counts, however long a span a caller hands in.
    constexpr size_t kPiece = size_t(1) << 20;
    for (size_t at = 0; at < sound.size(); at += kPiece) {
        const size_t n = std::min(kPiece, sound.size() - at);
        if (VideoResult r = queueSound(sound.data() + at, int(n / 2)); !r.ok())
            return r;
    }
    soundFrames += qint64(sound.size() / 2);
    return encodeQueuedSound(false);
}

// The order matters: the resampler feeds the queue, the queue feeds the audio encoder, and both
// encoders must be drained into the muxer before the trailer closes the file. Only then is the
// temporary file renamed over the target.
VideoResult VideoWriter::Encoder::finish() {
    // What the resampler still holds, then the last partial frame.
    if (m_inputRate != m_audio->sample_rate)
        if (VideoResult r = queueSound(nullptr, 0); !r.ok())
            return r;
    if (VideoResult r = encodeQueuedSound(true); !r.ok())
        return r;
    if (VideoResult r = encode(m_video, m_videoStream, nullptr); !r.ok())
        return r;
    if (VideoResult r = encode(m_audio, m_audioStream, nullptr); !r.ok())
        return r;
    if (const int r = av_write_trailer(m_muxer); r < 0)
        return writeFailure(r);
    // avio_flush returns nothing, so a write that fails here shows only in the target's failure,
    // read next.
    avio_flush(m_io);
    if (!target.failure().isEmpty())
        return {VideoStatus::WriteFailed, target.failure()};
    return target.commit();
}

// Constructor and destructor are defined here because m_encoder needs the complete Encoder, which
// only this file has.
VideoWriter::VideoWriter() = default;

VideoWriter::~VideoWriter() {
    abort();
}

// Destroying the encoder removes the temporary file, so after any error the writer is closed and
// further calls get NotOpen. The result holds its own strings and outlives the encoder.
VideoResult VideoWriter::failed(VideoResult result) {
    m_encoder.reset();
    return result;
}

VideoResult VideoWriter::open(const QString& path, const VideoFormat& format,
                              const std::optional<VideoCodecs>& codecs) {
    // A recording still open is thrown away, not finished, even when the new one is then refused.
    abort();
    const std::optional<Container> container = containerFor(path);
    if (!container)
        return {VideoStatus::UnknownEnding, QFileInfo(path).suffix()};
    // Size, rate and frame checks come before the Encoder exists, so a bad format opens no library
    // and makes no file.
    if (format.size.width() < 1 || format.size.height() < 1 || format.size.width() > kMaxSide ||
        format.size.height() > kMaxSide)
        return {VideoStatus::BadFormat,
                QStringLiteral("%1x%2").arg(format.size.width()).arg(format.size.height())};
    if (format.framesPerSecond < 1 || format.framesPerSecond > 240)
        return {VideoStatus::BadFormat,
                QStringLiteral("%1 frames a second").arg(format.framesPerSecond)};
    if (format.sampleRate < 8000 || format.sampleRate > 192000)
        return {VideoStatus::BadFormat, QStringLiteral("%1 Hz").arg(format.sampleRate)};
    m_encoder = std::make_unique<Encoder>();
    // Codecs from the caller replace the container's defaults as a pair; whether the muxer takes
    // them shows when the header is written.
    const VideoResult r =
        m_encoder->open(path, format, codecs ? *codecs : codecsOf(*container), *container);
    return r.ok() ? r : failed(r);
}

VideoResult VideoWriter::addFrame(const QImage& picture, std::span<const float> sound) {
    if (!m_encoder)
        return {VideoStatus::NotOpen, {}};
    const VideoResult r = m_encoder->addFrame(picture, sound);
    return r.ok() ? r : failed(r);
}

VideoResult VideoWriter::finish() {
    if (!m_encoder)
        return {VideoStatus::NotOpen, {}};
    // The encoder goes whatever the outcome. After a successful commit the target has no temporary
    // name left, so its destructor removes nothing; after a failure it cleans up.
    const VideoResult r = m_encoder->finish();
    m_encoder.reset();
    return r;
}

void VideoWriter::abort() {
    m_encoder.reset();
}

bool VideoWriter::isOpen() const {
    return m_encoder != nullptr;
}

// The even, encoded size, which can be one larger each way than the size given to open(). Without
// a recording it is an invalid QSize.
QSize VideoWriter::videoSize() const {
    return m_encoder ? m_encoder->videoSize : QSize();
}

// Drops to 0 once finish() or an error has closed the recording, so a caller who wants the total
// reads it before finish().
qint64 VideoWriter::frames() const {
    return m_encoder ? m_encoder->frames : 0;
}

qint64 VideoWriter::soundFrames() const {
    return m_encoder ? m_encoder->soundFrames : 0;
}

QString VideoWriter::temporaryPath() const {
    return m_encoder ? m_encoder->target.temporaryPath() : QString();
}

} // namespace video
