#pragma once
// A written video read back by FFmpeg's own command-line tools (Debian package ffmpeg, for the
// tests only), so that a test sees the file as a player would: ffprobe for the streams and
// the length, ffmpeg for the decoded pictures and sound.

#include <QImage>
#include <QString>

#include <vector>

namespace videoprobe {

// True when ffprobe and ffmpeg are on the PATH.
bool toolsInstalled();

struct Stream {
    QString type;  // "video" or "audio"
    QString codec; // FFmpeg's decoder name: "h264", "vp9", "aac", "opus"
    int width = 0;
    int height = 0;
    QString pixelFormat;
    QString frameRate; // "30/1"
    int sampleRate = 0;
    int channels = 0;
    qint64 frames = 0; // decoded frames of a video stream (counted)
    double duration = 0;
};

struct Probe {
    bool ok = false;
    QString error; // ffprobe's standard error when it failed
    QString formatName;
    double duration = 0; // the container's, in seconds
    std::vector<Stream> streams;
    const Stream* first(const QString& type) const;
};

Probe probe(const QString& path);

// Every picture of the video stream, as 24-bit RGB at the stream's size.
std::vector<QImage> decodePictures(const QString& path, QSize size, QString* error = nullptr);

// The sound, decoded and resampled by ffmpeg to interleaved float stereo at `rate`.
std::vector<float> decodeSound(const QString& path, int rate, QString* error = nullptr);

// The peak signal-to-noise ratio in dB of `decoded` against `written` over the area of
// `written` (a video of an odd-sized picture is a pixel larger); 99 when they are equal.
double psnr(const QImage& written, const QImage& decoded);

} // namespace videoprobe
