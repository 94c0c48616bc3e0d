#pragma once
// The encoders and the muxer of one video file (VideoWriter's Encoder), shared by the files
// that make it: VideoEncoderOpen.cpp opens the streams and the muxer, VideoWriter.cpp encodes,
// queues to the encoder's thread and finishes. Not for use outside src/video.

#include "video/VideoTarget.h"
#include "video/VideoWriter.h"

#include <QImage>
#include <QString>

#include <condition_variable>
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

namespace encoding {

inline constexpr int kIoBufferBytes = 64 * 1024;
inline constexpr int kMaxSide = 16384;
// Sound frames an encoder that takes any frame size is given at once.
inline constexpr int kVariableFrameSamples = 1024;

// Frames and subtitles queued to the encoder's thread at most; the caller waits beyond.
inline constexpr size_t kQueueMost = 8;
// How far the muxer holds packets back for a subtitle that comes at the end of its line.
inline constexpr int64_t kInterleaveUs = 70 * int64_t(AV_TIME_BASE);

struct ContainerInfo {
    Container container;
    const char* ending;
    const char* muxer;
    const char* video;
    const char* audio;
    const char* subtitles;
};
inline constexpr ContainerInfo kContainers[] = {
    {Container::Mp4, "mp4", "mp4", "libx264", "aac", "mov_text"},
    {Container::WebM, "webm", "webm", "libvpx-vp9", "libopus", "webvtt"},
    {Container::Matroska, "mkv", "matroska", "libx264", "libopus", "srt"},
};

// The style FFmpeg's text subtitle encoders read their lines against (they take the lines as
// ASS events): one plain style, white on the video's bottom middle, as FFmpeg's own default.
inline constexpr char kAssHeader[] =
    "[Script Info]\r\nScriptType: v4.00+\r\nPlayResX: 384\r\nPlayResY: 288\r\n\r\n"
    "[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
    "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, "
    "Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
    "Style: Default,Arial,16,&Hffffff,&Hffffff,&H0,&H0,0,0,0,0,100,100,0,0,1,1,0,2,10,10,"
    "10,0\r\n\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, "
    "MarginV, Effect, Text\r\n";

// A text as the text of an ASS event: its line breaks as ASS writes them, and no override
// blocks (a brace would open one).
QByteArray assText(const QString& text);

const ContainerInfo& infoOf(Container container);

QString ffmpegReason(int error);

// One of FFmpeg's libraries that cannot be opened; empty when all five can.
QString missingLibrary();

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
SampleLayout layoutOf(AVSampleFormat format, int channels);

// The encoder's sample format this writer prefers: float, planar or not, else 16-bit.
AVSampleFormat sampleFormatFor(const AVCodec* codec);

// The mix's rate when the encoder takes it, else 48 kHz, else the encoder's first.
int sampleRateFor(const AVCodec* codec, int rate);

int writePacket(void* target, uint8_t* data, int size);
int readPacket(void* target, uint8_t* data, int size);
int64_t seekTarget(void* target, int64_t offset, int whence);

} // namespace encoding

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
    encoding::SampleLayout m_sampleLayout;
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

} // namespace video
