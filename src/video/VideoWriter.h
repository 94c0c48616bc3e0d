#pragma once
// video/: a video file written from pictures and the mix's sound, frame by frame. No widgets
// and no clock: the caller hands in each frame's picture (the board's, drawn at its own size)
// and the sound of that frame's span (interleaved float stereo, the mixer's format, as
// sound/OfflineSoundOutput.h renders it), and the file's time is the count of frames, never the
// wall clock. FFmpeg's libraries (libavformat, libavcodec, libswscale, libswresample,
// libavutil) encode and mux; they are opened at the first open() (*OnDemand.cpp), never linked,
// so a start does not load them. The ride's recorder calls this; it calls nothing above it.
//
// The file is written to a temporary file beside the target, every write checked, synced and
// renamed over the target only by finish(): an error, an abort() or a writer destroyed before
// finish() leaves no file of its own behind and an earlier file of the target's name whole.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

class QImage;

namespace video {

// The containers written, each with its codecs, chosen by the file name's ending.
enum class Container {
    Mp4,      // ".mp4": H.264 (libx264) and AAC (FFmpeg's own)
    WebM,     // ".webm": VP9 (libvpx-vp9) and Opus (libopus)
    Matroska, // ".mkv": H.264 (libx264) and Opus (libopus)
};

// The container of `path`'s ending (any case); nullopt for any other ending.
std::optional<Container> containerFor(const QString& path);

// FFmpeg's names of the encoders a container is written with.
struct VideoCodecs {
    QByteArray video;
    QByteArray audio;
};
VideoCodecs codecsOf(Container container);

enum class VideoStatus {
    Ok,
    UnknownEnding,    // the name ends in no container's ending; seen: the ending
    NotAFile,         // the path is a folder, a device, a FIFO or a link to nothing; seen: which
    CannotCreate,     // no temporary file can be made in the target's folder; seen: the system's
                      // reason
    SharedLink,       // the path is, or its links pass, a link another user put in a sticky,
                      // world-writable folder, which is not followed; seen: that link
    LibrariesMissing, // one of FFmpeg's libraries cannot be opened; seen: its name
    CodecMissing,     // FFmpeg has no encoder of that name; seen: the name
    CodecRefused,     // the encoder or the container refused the settings; seen: the encoder's
                      // name and FFmpeg's reason
    BadFormat,        // a size, rate or frame rate that cannot be written; seen: the value
    BadPicture,       // a picture of another size than open() was given; seen: its size
    BadSound,         // sound that is not whole stereo frames; seen: the count of samples
    WriteFailed,      // a write, the sync or the rename failed; seen: the system's reason or
                      // FFmpeg's
    NotOpen,          // no file is open (never opened, or finished, aborted or failed)
};

// What a call came to. The text for the user is made where it is shown (videoMessage()).
struct VideoResult {
    VideoStatus status = VideoStatus::Ok;
    QString seen;
    bool ok() const { return status == VideoStatus::Ok; }
};

// The command line's words for `result` of writing `path`: one line, English.
QString videoMessage(const VideoResult& result, const QString& path);

// What the encoders aim at: a file made fast (a quick preset, the default), or a smaller file
// of the same look that takes several times longer to make.
enum class VideoQuality { Fast, Small };

struct VideoFormat {
    QSize size;               // the pictures'; the video's is videoSizeOf(size)
    int framesPerSecond = 30; // 1..240
    int sampleRate = 48000;   // the sound's, interleaved float stereo; 8000..192000
    VideoQuality quality = VideoQuality::Fast;
    // The file's title ("title" in its metadata); none when empty (setTitle() may give it
    // later). The creation time and the encoder are set as FFmpeg's own tools set them.
    QString title;
    // The language of the sound (ISO 639-2, "jpn"); none when empty.
    QByteArray soundLanguage;
    // One text track of subtitles per language (ISO 639-2: "jpn", "eng"), in this order: the
    // container's own kind (mov_text in MP4, WebVTT in WebM, SubRip in Matroska).
    std::vector<QByteArray> subtitleLanguages;
};

// The size a video of pictures of `size` has: each side rounded up to an even number, as
// 4:2:0 chroma (what players play) needs. The extra column or row repeats the picture's last.
QSize videoSizeOf(QSize size);

class VideoWriter {
public:
    VideoWriter();
    // A file still open is aborted.
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // Begins the file `path` in the container of its ending, with that container's codecs or
    // `codecs` instead. On any failure nothing is left on disk and the writer stays closed.
    VideoResult open(const QString& path, const VideoFormat& format,
                     const std::optional<VideoCodecs>& codecs = std::nullopt);
    // Adds the next frame: `picture` (of the size open() was given, any format) shown for
    // 1/fps s, and `sound` (interleaved stereo at the sample rate), the sound of that span.
    // Sound and picture are kept apart: a frame may carry more or less sound than its span, and
    // the sound simply follows on from the last. A failure aborts the file.
    // The picture is converted and encoded on a thread of the writer's own while the caller
    // draws the next (a few frames are queued), so a failure of the file may be returned by a
    // later call rather than this one. A picture equal to the one before is not converted again.
    VideoResult addFrame(const QImage& picture, std::span<const float> sound);
    // A line of subtitles on track `track` (an index into subtitleLanguages) from `startMs` to
    // `endMs` of video time. Lines of a track come in the order of their starts, each at most
    // a minute after its start was reached by addFrame().
    VideoResult addSubtitle(int track, qint64 startMs, qint64 endMs, const QString& text);
    // A chapter titled `title` from `startMs` of video time to the next chapter's start (the
    // last to the end), written by finish(), so that they may come as the video is made (in
    // MP4 as the chapter list FFmpeg and most players read, not as a QuickTime chapter track,
    // which would have to be known before the first frame). Chapters come in the order of their
    // starts.
    void addChapter(qint64 startMs, const QString& title);
    // The file's title, when it is known only after open(): taken until the first frame.
    void setTitle(const QString& title);
    // Flushes the encoders, writes the container's index, syncs and renames the file into
    // place, then syncs the folder. A failure aborts the file.
    VideoResult finish();
    // Ends the file without keeping it: the temporary file is removed. Harmless when closed.
    void abort();

    bool isOpen() const;
    // The video's frame size (videoSizeOf() of the pictures'); empty while closed.
    QSize videoSize() const;
    // Frames added since open().
    qint64 frames() const;
    // Sound frames (stereo pairs) added since open().
    qint64 soundFrames() const;
    // The temporary file being written; empty while closed.
    QString temporaryPath() const;

    class Encoder;

private:
    VideoResult failed(VideoResult result);

    std::unique_ptr<Encoder> m_encoder;
};

} // namespace video
