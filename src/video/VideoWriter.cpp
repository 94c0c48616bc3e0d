// The encoders and the muxer of one file, run on a thread of their own: the caller's frames and
// subtitles are queued to it (a few at most, so that the caller waits when the encoder falls
// behind) and the first failure is kept for the caller's next call. Pictures go through libswscale
// into the video encoder's 4:2:0 YUV (BT.601 matrix, limited range, tagged so in the file); the
// sound goes through libswresample into the audio encoder's sample format and rate and is cut into
// that encoder's frames, queued until a frame is full. The muxer writes through a custom I/O
// context into the target's temporary file (VideoTarget.h), so every write is checked by us.
#include "video/VideoWriter.h"

#include "video/VideoTarget.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <variant>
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
#include <libavutil/rational.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace video {

namespace {

constexpr int kIoBufferBytes = 64 * 1024;
constexpr int kMaxSide = 16384;
// Sound frames an encoder that takes any frame size is given at once.
constexpr int kVariableFrameSamples = 1024;

// Frames and subtitles queued to the encoder's thread at most; the caller waits beyond.
constexpr size_t kQueueMost = 8;
// How far the muxer holds packets back for a subtitle that comes at the end of its line.
constexpr int64_t kInterleaveUs = 70 * int64_t(AV_TIME_BASE);

struct ContainerInfo {
    Container container;
    const char* ending;
    const char* muxer;
    const char* video;
    const char* audio;
    const char* subtitles;
};
constexpr ContainerInfo kContainers[] = {
    {Container::Mp4, "mp4", "mp4", "libx264", "aac", "mov_text"},
    {Container::WebM, "webm", "webm", "libvpx-vp9", "libopus", "webvtt"},
    {Container::Matroska, "mkv", "matroska", "libx264", "libopus", "srt"},
};

// The style FFmpeg's text subtitle encoders read their lines against (they take the lines as
// ASS events): one plain style, white on the video's bottom middle, as FFmpeg's own default.
constexpr char kAssHeader[] =
    "[Script Info]\r\nScriptType: v4.00+\r\nPlayResX: 384\r\nPlayResY: 288\r\n\r\n"
    "[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
    "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, "
    "Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
    "Style: Default,Arial,16,&Hffffff,&Hffffff,&H0,&H0,0,0,0,0,100,100,0,0,1,1,0,2,10,10,"
    "10,0\r\n\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, "
    "MarginV, Effect, Text\r\n";

// A text as the text of an ASS event: its line breaks as ASS writes them, and no override
// blocks (a brace would open one).
QByteArray assText(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\\'), QChar(0xFF3C));
    t.replace(QLatin1Char('{'), QChar(0xFF5B));
    t.replace(QLatin1Char('}'), QChar(0xFF5D));
    t.replace(QLatin1Char('\n'), QLatin1String("\\N"));
    return t.toUtf8();
}

const ContainerInfo& infoOf(Container container) {
    for (const ContainerInfo& c : kContainers)
        if (c.container == container)
            return c;
    return kContainers[0];
}

QString ffmpegReason(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(error, text, sizeof text) < 0)
        std::snprintf(text, sizeof text, "error %d", error);
    return QString::fromUtf8(text);
}

// One of FFmpeg's libraries that cannot be opened; empty when all five can.
QString missingLibrary() {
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
    if (!codec->sample_fmts)
        return AV_SAMPLE_FMT_FLTP;
    for (AVSampleFormat wanted :
         {AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_S16P})
        for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
            if (*f == wanted)
                return wanted;
    return AV_SAMPLE_FMT_NONE;
}

// The mix's rate when the encoder takes it, else 48 kHz, else the encoder's first.
int sampleRateFor(const AVCodec* codec, int rate) {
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
    return {(size.width() + 1) & ~1, (size.height() + 1) & ~1};
}

class VideoWriter::Encoder {
public:
    ~Encoder();

    VideoResult open(const QString& path, const VideoFormat& format, const VideoCodecs& codecs,
                     Container container);
    // Queue to the encoder's thread; the result is the first failure so far.
    VideoResult addFrame(const QImage& picture, std::span<const float> sound);
    VideoResult addSubtitle(int track, qint64 startMs, qint64 endMs, const QString& text);
    void addChapter(qint64 startMs, const QString& title);
    void setTitle(const QString& title) { m_title = title; }
    VideoResult finish();

    // Declared first, so that it is destroyed last: the I/O context writes into its file.
    VideoTarget target;
    QSize pictureSize;
    QSize videoSize;
    qint64 frames = 0;
    qint64 soundFrames = 0;

private:
    struct Frame {
        QImage picture;
        std::vector<float> sound;
    };
    struct Subtitle {
        int track;
        qint64 startMs;
        qint64 endMs;
        QString text;
    };
    struct Chapter {
        qint64 startMs;
        QString title;
    };
    using Item = std::variant<Frame, Subtitle>;

    VideoResult openVideo(const QByteArray& name, int fps, VideoQuality quality);
    VideoResult openAudio(const QByteArray& name, int rate, VideoQuality quality);
    VideoResult openSubtitles(const char* name, size_t tracks);
    VideoResult openMuxer(Container container, const VideoFormat& format);
    VideoResult encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame);
    VideoResult writeFailure(int error) const;
    VideoResult convertPicture(const QImage& picture);
    VideoResult queueSound(const float* interleaved, int frames);
    VideoResult encodeQueuedSound(bool last);
    VideoResult encodeFrame(const Frame& frame);
    VideoResult encodeSubtitle(const Subtitle& line);
    VideoResult writeChapters();
    // The muxer's header, with the title; the encoder's thread starts.
    VideoResult writeHeader();
    // Hands `item` to the encoder's thread, waiting while its queue is full.
    VideoResult submit(Item item);
    void work();
    void stopWorker();

    AVFormatContext* m_muxer = nullptr;
    AVIOContext* m_io = nullptr;
    AVCodecContext* m_video = nullptr;
    AVCodecContext* m_audio = nullptr;
    std::vector<AVCodecContext*> m_subtitles;
    AVStream* m_videoStream = nullptr;
    AVStream* m_audioStream = nullptr;
    std::vector<AVStream*> m_subtitleStreams;
    std::vector<qint64> m_subtitleEndsMs; // where each track's last line ends
    SwsContext* m_scale = nullptr;
    SwrContext* m_resample = nullptr;
    AVFrame* m_picture = nullptr;
    AVFrame* m_sound = nullptr;
    AVPacket* m_packet = nullptr;
    QImage m_padded;      // an odd-sized picture with its last column and row repeated
    QImage m_lastPicture; // the picture m_picture holds, converted
    qint64 m_encodedFrames = 0;
    SampleLayout m_sampleLayout;
    int m_frameSamples = 0;
    bool m_smallLastFrame = false;
    std::vector<std::vector<uint8_t>> m_queued; // converted sound, one vector a plane
    int m_queuedSamples = 0;
    std::vector<std::vector<uint8_t>> m_converted;
    int64_t m_soundPts = 0;
    int m_inputRate = 0;
    int m_fps = 30;
    std::vector<Chapter> m_chapters;
    QString m_title;
    bool m_headerWritten = false;

    // Shared with the encoder's thread.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Item> m_items;
    bool m_ending = false; // no more items: the thread ends once the queue is empty
    VideoResult m_failure;
    std::thread m_worker;
};

VideoWriter::Encoder::~Encoder() {
    // A file not finished is not kept: what is still queued is not encoded.
    {
        const std::lock_guard lock(m_mutex);
        m_items.clear();
    }
    stopWorker();
    if (m_io) {
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    avformat_free_context(m_muxer);
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_audio);
    for (AVCodecContext*& c : m_subtitles)
        avcodec_free_context(&c);
    sws_freeContext(m_scale);
    swr_free(&m_resample);
    av_frame_free(&m_picture);
    av_frame_free(&m_sound);
    av_packet_free(&m_packet);
}

VideoResult VideoWriter::Encoder::open(const QString& path, const VideoFormat& format,
                                       const VideoCodecs& codecs, Container container) {
    pictureSize = format.size;
    videoSize = videoSizeOf(format.size);
    m_inputRate = format.sampleRate;
    if (const QString missing = missingLibrary(); !missing.isEmpty())
        return {VideoStatus::LibrariesMissing, missing};
    // The encoders' statistics at their close and their notes are not the user's business;
    // their errors still reach standard error.
    av_log_set_level(AV_LOG_ERROR);
    m_packet = av_packet_alloc();
    if (!m_packet)
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    // The codecs first: a missing one must not leave even a temporary file.
    m_fps = format.framesPerSecond;
    if (VideoResult r = openVideo(codecs.video, format.framesPerSecond, format.quality); !r.ok())
        return r;
    if (VideoResult r = openAudio(codecs.audio, format.sampleRate, format.quality); !r.ok())
        return r;
    if (VideoResult r = openSubtitles(infoOf(container).subtitles, format.subtitleLanguages.size());
        !r.ok())
        return r;
    if (VideoResult r = target.create(path); !r.ok())
        return r;
    m_title = format.title;
    return openMuxer(container, format);
}

VideoResult VideoWriter::Encoder::openSubtitles(const char* name, size_t tracks) {
    for (size_t k = 0; k < tracks; ++k) {
        const AVCodec* codec = avcodec_find_encoder_by_name(name);
        if (!codec || codec->type != AVMEDIA_TYPE_SUBTITLE)
            return {VideoStatus::CodecMissing, QString::fromLatin1(name)};
        AVCodecContext* c = avcodec_alloc_context3(codec);
        if (!c)
            return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
        m_subtitles.push_back(c);
        c->time_base = AVRational{1, 1000};
        c->width = videoSize.width();
        c->height = videoSize.height();
        c->subtitle_header = static_cast<uint8_t*>(av_malloc(sizeof kAssHeader));
        if (!c->subtitle_header)
            return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
        std::memcpy(c->subtitle_header, kAssHeader, sizeof kAssHeader);
        c->subtitle_header_size = int(sizeof kAssHeader - 1);
        if (const int opened = avcodec_open2(c, codec, nullptr); opened < 0)
            return {VideoStatus::CodecRefused,
                    QString::fromLatin1(name) + QStringLiteral(": ") + ffmpegReason(opened)};
    }
    m_subtitleEndsMs.assign(tracks, 0);
    return {};
}

VideoResult VideoWriter::Encoder::openVideo(const QByteArray& name, int fps, VideoQuality quality) {
    const AVCodec* codec = avcodec_find_encoder_by_name(name.constData());
    if (!codec || codec->type != AVMEDIA_TYPE_VIDEO)
        return {VideoStatus::CodecMissing, QString::fromUtf8(name)};
    m_video = avcodec_alloc_context3(codec);
    if (!m_video)
        return {VideoStatus::CodecRefused, QString::fromUtf8(name) + QStringLiteral(": no memory")};
    m_video->width = videoSize.width();
    m_video->height = videoSize.height();
    m_video->pix_fmt = AV_PIX_FMT_YUV420P;
    m_video->time_base = AVRational{1, fps};
    m_video->framerate = AVRational{fps, 1};
    m_video->sample_aspect_ratio = AVRational{1, 1};
    // A key frame every two seconds, so that a player seeks in a long ride quickly.
    m_video->gop_size = 2 * fps;
    m_video->color_range = AVCOL_RANGE_MPEG;
    m_video->colorspace = AVCOL_SPC_SMPTE170M;
    m_video->color_primaries = AVCOL_PRI_BT709;
    m_video->color_trc = AVCOL_TRC_IEC61966_2_1;
    // All three containers keep the codec's headers in the container, not in the stream.
    m_video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Options options;
    const bool fast = quality == VideoQuality::Fast;
    if (name == "libx264") {
        // Flat colours and sharp segments: quality stays high at a fast preset, and a frame
        // like the one before costs little. The slower preset makes a smaller file.
        options.set("preset", fast ? "superfast" : "slow");
        options.set("crf", "18");
        m_video->thread_count = std::clamp(QThread::idealThreadCount(), 1, 8);
    } else if (name == "libvpx-vp9") {
        options.set("deadline", fast ? "realtime" : "good");
        options.set("cpu-used", fast ? "8" : "2");
        options.set("row-mt", "1");
        options.set("crf", "24");
        m_video->bit_rate = 0;
        m_video->thread_count = std::clamp(QThread::idealThreadCount(), 1, 8);
    }
    const int opened = avcodec_open2(m_video, codec, options.get());
    if (opened < 0)
        return {VideoStatus::CodecRefused,
                QString::fromUtf8(name) + QStringLiteral(": ") + ffmpegReason(opened)};
    m_picture = av_frame_alloc();
    if (!m_picture)
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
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
    m_lastPicture = QImage();
    if (!m_scale)
        return {VideoStatus::CodecRefused, QStringLiteral("libswscale: no conversion to YUV")};
    return {};
}

VideoResult VideoWriter::Encoder::openAudio(const QByteArray& name, int rate,
                                            VideoQuality quality) {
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
    m_audio->sample_rate = sampleRateFor(codec, rate);
    av_channel_layout_default(&m_audio->ch_layout, 2);
    m_audio->time_base = AVRational{1, m_audio->sample_rate};
    m_audio->bit_rate = name == "aac" ? 192000 : 128000;
    m_audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Options options;
    // FFmpeg's AAC encoder searches its quantisers at length by default; its fast coder takes
    // a fraction of the time for chimes and speech at this rate.
    if (name == "aac" && quality == VideoQuality::Fast)
        options.set("aac_coder", "fast");
    const int opened = avcodec_open2(m_audio, codec, options.get());
    if (opened < 0)
        return {VideoStatus::CodecRefused,
                QString::fromUtf8(name) + QStringLiteral(": ") + ffmpegReason(opened)};
    const bool variable = codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
    m_frameSamples =
        m_audio->frame_size > 0 && !variable ? m_audio->frame_size : kVariableFrameSamples;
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
    m_sound->nb_samples = m_frameSamples;
    av_channel_layout_copy(&m_sound->ch_layout, &m_audio->ch_layout);
    if (const int got = av_frame_get_buffer(m_sound, 0); got < 0)
        return {VideoStatus::CodecRefused, ffmpegReason(got)};
    AVChannelLayout stereo{};
    av_channel_layout_default(&stereo, 2);
    const int made =
        swr_alloc_set_opts2(&m_resample, &m_audio->ch_layout, sampleFormat, m_audio->sample_rate,
                            &stereo, AV_SAMPLE_FMT_FLT, rate, 0, nullptr);
    av_channel_layout_uninit(&stereo);
    if (made < 0 || swr_init(m_resample) < 0)
        return {VideoStatus::CodecRefused,
                QStringLiteral("libswresample: no conversion from %1 Hz").arg(rate)};
    return {};
}

VideoResult VideoWriter::Encoder::openMuxer(Container container, const VideoFormat& format) {
    const ContainerInfo& info = infoOf(container);
    // The muxer knows the file by its temporary name: MP4's index is moved to the front by
    // reading the file back under that name.
    const QByteArray url = "file:" + QFile::encodeName(target.temporaryPath());
    const int made = avformat_alloc_output_context2(&m_muxer, nullptr, info.muxer, url.constData());
    if (made < 0 || !m_muxer)
        return {VideoStatus::CodecRefused,
                QString::fromLatin1(info.muxer) + QStringLiteral(": ") + ffmpegReason(made)};
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
    if (buffer)
        m_io = avio_alloc_context(buffer, kIoBufferBytes, 1, &target, readPacket, writePacket,
                                  seekTarget);
    if (!m_io) {
        av_freep(&buffer);
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    }
    m_muxer->pb = m_io;
    m_muxer->flags |= AVFMT_FLAG_CUSTOM_IO;

    m_videoStream = avformat_new_stream(m_muxer, nullptr);
    m_audioStream = avformat_new_stream(m_muxer, nullptr);
    if (!m_videoStream || !m_audioStream)
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    m_videoStream->time_base = m_video->time_base;
    m_videoStream->avg_frame_rate = m_video->framerate;
    m_audioStream->time_base = m_audio->time_base;
    if (const int r = avcodec_parameters_from_context(m_videoStream->codecpar, m_video); r < 0)
        return {VideoStatus::CodecRefused, ffmpegReason(r)};
    if (const int r = avcodec_parameters_from_context(m_audioStream->codecpar, m_audio); r < 0)
        return {VideoStatus::CodecRefused, ffmpegReason(r)};
    const QByteArray encoder = QByteArray(LIBAVCODEC_IDENT " ");
    av_dict_set(&m_videoStream->metadata, "encoder", (encoder + m_video->codec->name).constData(),
                0);
    av_dict_set(&m_audioStream->metadata, "encoder", (encoder + m_audio->codec->name).constData(),
                0);
    if (!format.soundLanguage.isEmpty())
        av_dict_set(&m_audioStream->metadata, "language", format.soundLanguage.constData(), 0);
    for (size_t k = 0; k < m_subtitles.size(); ++k) {
        AVStream* st = avformat_new_stream(m_muxer, nullptr);
        if (!st)
            return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
        st->time_base = m_subtitles[k]->time_base;
        if (const int r = avcodec_parameters_from_context(st->codecpar, m_subtitles[k]); r < 0)
            return {VideoStatus::CodecRefused, ffmpegReason(r)};
        av_dict_set(&st->metadata, "language", format.subtitleLanguages[k].constData(), 0);
        m_subtitleStreams.push_back(st);
    }
    av_dict_set(&m_muxer->metadata, "creation_time",
                QDateTime::currentDateTimeUtc()
                    .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"))
                    .toLatin1()
                    .constData(),
                0);
    // A subtitle is written once its line has been heard out, after the pictures of its
    // start: the muxer holds those back long enough to put it in its place.
    m_muxer->max_interleave_delta = kInterleaveUs;
    Options options;
    if (container == Container::Mp4)
        options.set("movflags", "+faststart");
    // The muxer takes the streams now; its header is written with the first frame, once the
    // title can be known.
    if (const int r = avformat_init_output(m_muxer, options.get()); r < 0) {
        if (!target.failure().isEmpty())
            return {VideoStatus::WriteFailed, target.failure()};
        return {VideoStatus::CodecRefused,
                QString::fromLatin1(info.muxer) + QStringLiteral(": ") + ffmpegReason(r)};
    }
    return {};
}

VideoResult VideoWriter::Encoder::writeHeader() {
    if (m_headerWritten)
        return {};
    m_headerWritten = true;
    if (!m_title.isEmpty())
        av_dict_set(&m_muxer->metadata, "title", m_title.toUtf8().constData(), 0);
    if (const int r = avformat_write_header(m_muxer, nullptr); r < 0) {
        if (!target.failure().isEmpty())
            return {VideoStatus::WriteFailed, target.failure()};
        return {VideoStatus::CodecRefused, QString::fromLatin1(m_muxer->oformat->name) +
                                               QStringLiteral(": ") + ffmpegReason(r)};
    }
    m_worker = std::thread([this] { work(); });
    return {};
}

VideoResult VideoWriter::Encoder::writeFailure(int error) const {
    if (!target.failure().isEmpty())
        return {VideoStatus::WriteFailed, target.failure()};
    return {VideoStatus::WriteFailed, ffmpegReason(error)};
}

VideoResult VideoWriter::Encoder::encode(AVCodecContext* codec, AVStream* stream,
                                         const AVFrame* frame) {
    int r = avcodec_send_frame(codec, frame);
    if (r < 0)
        return writeFailure(r);
    for (;;) {
        r = avcodec_receive_packet(codec, m_packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return {};
        if (r < 0)
            return writeFailure(r);
        av_packet_rescale_ts(m_packet, codec->time_base, stream->time_base);
        m_packet->stream_index = stream->index;
        // The muxer takes the packet's data and leaves the packet blank.
        r = av_interleaved_write_frame(m_muxer, m_packet);
        if (r < 0)
            return writeFailure(r);
    }
}

VideoResult VideoWriter::Encoder::convertPicture(const QImage& picture) {
    // A picture like the one before (the board between two steps) is not converted again: the
    // encoder is handed the same frame.
    const bool same =
        !m_lastPicture.isNull() && (picture.constBits() == m_lastPicture.constBits() ||
                                    (picture.format() == m_lastPicture.format() &&
                                     picture.bytesPerLine() == m_lastPicture.bytesPerLine() &&
                                     std::memcmp(picture.constBits(), m_lastPicture.constBits(),
                                                 size_t(picture.sizeInBytes())) == 0));
    if (same) {
        m_picture->pts = m_encodedFrames;
        return {};
    }
    m_lastPicture = picture;
    QImage source = picture;
    const QImage::Format f = source.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
        f != QImage::Format_ARGB32_Premultiplied)
        source = source.convertToFormat(QImage::Format_RGB32);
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
        source = m_padded;
    }
    if (const int r = av_frame_make_writable(m_picture); r < 0)
        return writeFailure(r);
    const uint8_t* planes[1] = {source.constBits()};
    const int strides[1] = {int(source.bytesPerLine())};
    sws_scale(m_scale, planes, strides, 0, videoSize.height(), m_picture->data,
              m_picture->linesize);
    m_picture->pts = m_encodedFrames;
    return {};
}

VideoResult VideoWriter::Encoder::queueSound(const float* interleaved, int count) {
    const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(interleaved)};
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
    for (size_t p = 0; p < m_queued.size(); ++p)
        m_queued[p].insert(m_queued[p].end(), m_converted[p].begin(),
                           m_converted[p].begin() + ptrdiff_t(got) * m_sampleLayout.bytes);
    m_queuedSamples += got;
    return {};
}

VideoResult VideoWriter::Encoder::encodeQueuedSound(bool last) {
    while (m_queuedSamples >= m_frameSamples || (last && m_queuedSamples > 0)) {
        const int n = std::min(m_queuedSamples, m_frameSamples);
        if (const int r = av_frame_make_writable(m_sound); r < 0)
            return writeFailure(r);
        // An encoder that takes only whole frames gets the last one filled with silence.
        const int samples = n < m_frameSamples && !m_smallLastFrame ? m_frameSamples : n;
        m_sound->nb_samples = samples;
        const size_t bytes = size_t(n) * size_t(m_sampleLayout.bytes);
        for (size_t p = 0; p < m_queued.size(); ++p) {
            std::memcpy(m_sound->data[p], m_queued[p].data(), bytes);
            std::memset(m_sound->data[p] + bytes, 0,
                        size_t(samples - n) * size_t(m_sampleLayout.bytes));
            m_queued[p].erase(m_queued[p].begin(), m_queued[p].begin() + ptrdiff_t(bytes));
        }
        m_queuedSamples -= n;
        m_sound->pts = m_soundPts;
        m_soundPts += samples;
        if (VideoResult r = encode(m_audio, m_audioStream, m_sound); !r.ok())
            return r;
    }
    return {};
}

VideoResult VideoWriter::Encoder::addFrame(const QImage& picture, std::span<const float> sound) {
    if (picture.size() != pictureSize)
        return {VideoStatus::BadPicture,
                QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height())};
    if (sound.size() % 2)
        return {VideoStatus::BadSound, QString::number(sound.size())};
    if (VideoResult r = writeHeader(); !r.ok())
        return r;
    if (VideoResult r = submit(Frame{picture, std::vector<float>(sound.begin(), sound.end())});
        !r.ok())
        return r;
    ++frames;
    soundFrames += qint64(sound.size() / 2);
    return {};
}

VideoResult VideoWriter::Encoder::addSubtitle(int track, qint64 startMs, qint64 endMs,
                                              const QString& text) {
    if (track < 0 || size_t(track) >= m_subtitles.size())
        return {VideoStatus::BadFormat, QStringLiteral("subtitle track %1").arg(track)};
    if (endMs <= startMs)
        return {};
    if (VideoResult r = writeHeader(); !r.ok())
        return r;
    return submit(Subtitle{track, startMs, endMs, text});
}

void VideoWriter::Encoder::addChapter(qint64 startMs, const QString& title) {
    m_chapters.push_back({startMs, title});
}

VideoResult VideoWriter::Encoder::submit(Item item) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_items.size() < kQueueMost || !m_failure.ok(); });
    if (!m_failure.ok())
        return m_failure;
    m_items.push_back(std::move(item));
    m_changed.notify_all();
    return {};
}

void VideoWriter::Encoder::work() {
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_items.empty() || m_ending; });
        if (m_items.empty())
            return;
        Item item = std::move(m_items.front());
        m_items.pop_front();
        lock.unlock();
        const VideoResult r = std::holds_alternative<Frame>(item)
                                  ? encodeFrame(std::get<Frame>(item))
                                  : encodeSubtitle(std::get<Subtitle>(item));
        lock.lock();
        if (!r.ok()) {
            m_failure = r;
            m_items.clear();
            m_changed.notify_all();
            return;
        }
        m_changed.notify_all();
    }
}

void VideoWriter::Encoder::stopWorker() {
    if (!m_worker.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

VideoResult VideoWriter::Encoder::encodeFrame(const Frame& frame) {
    if (VideoResult r = convertPicture(frame.picture); !r.ok())
        return r;
    if (VideoResult r = encode(m_video, m_videoStream, m_picture); !r.ok())
        return r;
    ++m_encodedFrames;
    // Cut into pieces an int counts, however long a span a caller hands in.
    constexpr size_t kPiece = size_t(1) << 20;
    const std::vector<float>& sound = frame.sound;
    for (size_t at = 0; at < sound.size(); at += kPiece) {
        const size_t n = std::min(kPiece, sound.size() - at);
        if (VideoResult r = queueSound(sound.data() + at, int(n / 2)); !r.ok())
            return r;
    }
    return encodeQueuedSound(false);
}

VideoResult VideoWriter::Encoder::encodeSubtitle(const Subtitle& line) {
    AVCodecContext* codec = m_subtitles[size_t(line.track)];
    AVStream* stream = m_subtitleStreams[size_t(line.track)];
    // A line that begins before the last one of its track ended begins once that one has: the
    // track's lines follow each other, as players show them.
    const qint64 start = std::max(line.startMs, m_subtitleEndsMs[size_t(line.track)]);
    if (line.endMs <= start)
        return {};
    QByteArray event = "0,0,Default,,0,0,0,," + assText(line.text);
    AVSubtitleRect rect{};
    rect.type = SUBTITLE_ASS;
    rect.ass = event.data();
    AVSubtitleRect* rects[1] = {&rect};
    AVSubtitle subtitle{};
    subtitle.num_rects = 1;
    subtitle.rects = rects;
    subtitle.pts = start * 1000;
    subtitle.start_display_time = 0;
    subtitle.end_display_time = uint32_t(line.endMs - start);
    std::vector<uint8_t> buffer(size_t(event.size()) * 4 + 1024);
    const int bytes = avcodec_encode_subtitle(codec, buffer.data(), int(buffer.size()), &subtitle);
    if (bytes < 0)
        return {VideoStatus::CodecRefused, QString::fromLatin1(codec->codec->name) +
                                               QStringLiteral(": ") + ffmpegReason(bytes)};
    AVPacket* packet = av_packet_alloc();
    if (!packet || av_new_packet(packet, bytes) < 0) {
        av_packet_free(&packet);
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    }
    std::memcpy(packet->data, buffer.data(), size_t(bytes));
    packet->pts = packet->dts = av_rescale_q(start, AVRational{1, 1000}, stream->time_base);
    packet->duration = av_rescale_q(line.endMs - start, AVRational{1, 1000}, stream->time_base);
    packet->stream_index = stream->index;
    packet->flags |= AV_PKT_FLAG_KEY;
    const int r = av_interleaved_write_frame(m_muxer, packet);
    av_packet_free(&packet);
    if (r < 0)
        return writeFailure(r);
    m_subtitleEndsMs[size_t(line.track)] = line.endMs;
    return {};
}

// The chapters as the muxer keeps them, each ending where the next begins, the last at the
// video's end.
VideoResult VideoWriter::Encoder::writeChapters() {
    for (unsigned k = 0; k < m_muxer->nb_chapters; ++k) {
        av_dict_free(&m_muxer->chapters[k]->metadata);
        av_freep(&m_muxer->chapters[k]);
    }
    av_freep(&m_muxer->chapters);
    m_muxer->nb_chapters = 0;
    if (m_chapters.empty())
        return {};
    const qint64 endMs = std::max<qint64>(frames * 1000 / m_fps, m_chapters.back().startMs + 1);
    auto* list = static_cast<AVChapter**>(av_mallocz(sizeof(AVChapter*) * m_chapters.size()));
    if (!list)
        return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
    m_muxer->chapters = list;
    for (size_t k = 0; k < m_chapters.size(); ++k) {
        auto* c = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
        if (!c)
            return {VideoStatus::CodecRefused, QStringLiteral("out of memory")};
        list[k] = c;
        m_muxer->nb_chapters = unsigned(k + 1);
        c->id = int64_t(k + 1);
        c->time_base = AVRational{1, 1000};
        c->start = m_chapters[k].startMs;
        c->end = k + 1 < m_chapters.size()
                     ? std::max<int64_t>(m_chapters[k + 1].startMs, c->start + 1)
                     : std::max<int64_t>(endMs, c->start + 1);
        av_dict_set(&c->metadata, "title", m_chapters[k].title.toUtf8().constData(), 0);
    }
    return {};
}

VideoResult VideoWriter::Encoder::finish() {
    if (VideoResult r = writeHeader(); !r.ok())
        return r;
    stopWorker();
    if (!m_failure.ok())
        return m_failure;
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
    if (VideoResult r = writeChapters(); !r.ok())
        return r;
    if (const int r = av_write_trailer(m_muxer); r < 0)
        return writeFailure(r);
    avio_flush(m_io);
    if (!target.failure().isEmpty())
        return {VideoStatus::WriteFailed, target.failure()};
    return target.commit();
}

VideoWriter::VideoWriter() = default;

VideoWriter::~VideoWriter() {
    abort();
}

VideoResult VideoWriter::failed(VideoResult result) {
    m_encoder.reset();
    return result;
}

VideoResult VideoWriter::open(const QString& path, const VideoFormat& format,
                              const std::optional<VideoCodecs>& codecs) {
    abort();
    const std::optional<Container> container = containerFor(path);
    if (!container)
        return {VideoStatus::UnknownEnding, QFileInfo(path).suffix()};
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

VideoResult VideoWriter::addSubtitle(int track, qint64 startMs, qint64 endMs, const QString& text) {
    if (!m_encoder)
        return {VideoStatus::NotOpen, {}};
    const VideoResult r = m_encoder->addSubtitle(track, startMs, endMs, text);
    return r.ok() ? r : failed(r);
}

void VideoWriter::setTitle(const QString& title) {
    if (m_encoder)
        m_encoder->setTitle(title);
}

void VideoWriter::addChapter(qint64 startMs, const QString& title) {
    if (m_encoder)
        m_encoder->addChapter(startMs, title);
}

VideoResult VideoWriter::finish() {
    if (!m_encoder)
        return {VideoStatus::NotOpen, {}};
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

QSize VideoWriter::videoSize() const {
    return m_encoder ? m_encoder->videoSize : QSize();
}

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
