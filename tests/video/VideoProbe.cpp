/*
 * Runs ffprobe and ffmpeg as child processes and turns what they print into values a test can
 * compare. Both go through one helper that returns the standard output, or nothing and a message
 * on failure, so callers recognise a failure by empty output. probe() reads ffprobe's JSON, while
 * the decoders cut ffmpeg's raw bytes into pictures or samples. Raw output has no header, so the
 * caller must supply the picture size or the sample rate. psnr() starts no program and compares
 * pixels in memory.
 */
#include "VideoProbe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <cstring>

namespace videoprobe {

namespace {

// Runs `program` with `args`; its standard output, or empty with `error` set on failure.
QByteArray run(const QString& program, const QStringList& args, QString* error) {
    QProcess p;
    p.start(program, args);
    // Blocks for up to 60 seconds. A program that cannot be started also ends up here, as the wait
    // then returns false; a crash shows in the exit status and a refused input in the exit code.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode()) {
        // errorString() explains a failed start or a timeout, while the program's own words on
        // standard error explain a non-zero exit, so the message joins both.
        if (error)
            *error = program + QStringLiteral(": ") + p.errorString() + QStringLiteral(": ") +
                     QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    // QProcess has buffered the whole output by now, so a long decoded video is held in memory at
    // once.
    return p.readAllStandardOutput();
}

} // namespace

bool toolsInstalled() {
    return !QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

// The pointer leads into `streams`, so it lasts only as long as this Probe and its unchanged
// vector. It is null when there is no stream of that type.
const Stream* Probe::first(const QString& type) const {
    for (const Stream& s : streams)
        if (s.type == type)
            return &s;
    return nullptr;
}

Probe probe(const QString& path) {
    Probe result;
    // -count_frames makes ffprobe decode the streams, which fills nb_read_frames with a real count
    // instead of relying on the container's header.
    const QByteArray out =
        run(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
             QStringLiteral("-show_format"), QStringLiteral("-show_streams"), QStringLiteral("-of"),
             QStringLiteral("json"), path},
            &result.error);
    if (out.isEmpty())
        return result;
    const QJsonObject root = QJsonDocument::fromJson(out).object();
    const QJsonObject format = root.value(QStringLiteral("format")).toObject();
    result.formatName = format.value(QStringLiteral("format_name")).toString();
    // ffprobe writes this number as a JSON string, so it is converted through toString(). A
    // missing key becomes 0.
    result.duration = format.value(QStringLiteral("duration")).toString().toDouble();
    for (const QJsonValue& v : root.value(QStringLiteral("streams")).toArray()) {
        const QJsonObject o = v.toObject();
        Stream s;
        s.type = o.value(QStringLiteral("codec_type")).toString();
        s.codec = o.value(QStringLiteral("codec_name")).toString();
        s.width = o.value(QStringLiteral("width")).toInt();
        s.height = o.value(QStringLiteral("height")).toInt();
        s.pixelFormat = o.value(QStringLiteral("pix_fmt")).toString();
        s.frameRate = o.value(QStringLiteral("r_frame_rate")).toString();
        // Also a string in the JSON: toInt() on the value itself would give 0. Width, height and
        // channels are plain numbers.
        s.sampleRate = o.value(QStringLiteral("sample_rate")).toString().toInt();
        s.channels = o.value(QStringLiteral("channels")).toInt();
        s.frames = o.value(QStringLiteral("nb_read_frames")).toString().toLongLong();
        s.duration = o.value(QStringLiteral("duration")).toString().toDouble();
        result.streams.push_back(s);
    }
    result.ok = true;
    return result;
}

std::vector<QImage> decodePictures(const QString& path, QSize size, QString* error) {
    const QByteArray raw =
        run(QStringLiteral("ffmpeg"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
             QStringLiteral("-map"), QStringLiteral("0:v:0"), QStringLiteral("-f"),
             QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("rgb24"),
             QStringLiteral("-")},
            error);
    std::vector<QImage> pictures;
    // Three bytes a pixel without padding, so a picture of 160 by 90 takes 43200 bytes. A size
    // other than the stream's would cut the pictures at the wrong places.
    const qsizetype bytes = qsizetype(size.width()) * size.height() * 3;
    // The check for `bytes` keeps an empty size from looping for ever, and an incomplete picture
    // at the end is dropped.
    for (qsizetype at = 0; bytes > 0 && at + bytes <= raw.size(); at += bytes) {
        QImage image(size, QImage::Format_RGB888);
        // Copied row by row because QImage aligns each row to four bytes: a row 162 pixels wide
        // has 486 bytes of data but takes up 488.
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(image.scanLine(y), raw.constData() + at + qsizetype(y) * size.width() * 3,
                        size_t(size.width()) * 3);
        pictures.push_back(image);
    }
    return pictures;
}

std::vector<float> decodeSound(const QString& path, int rate, QString* error) {
    const QByteArray raw =
        run(QStringLiteral("ffmpeg"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
             QStringLiteral("-map"), QStringLiteral("0:a:0"), QStringLiteral("-f"),
             QStringLiteral("f32le"), QStringLiteral("-ac"), QStringLiteral("2"),
             QStringLiteral("-ar"), QString::number(rate), QStringLiteral("-")},
            error);
    // Two floats for each moment, left then right. The division drops an incomplete value at the
    // end, and the copy takes the little-endian bytes as the host's own floats.
    std::vector<float> samples(size_t(raw.size()) / sizeof(float));
    std::memcpy(samples.data(), raw.constData(), samples.size() * sizeof(float));
    return samples;
}

double psnr(const QImage& written, const QImage& decoded) {
    double sum = 0;
    qint64 count = 0;
    for (int y = 0; y < written.height() && y < decoded.height(); ++y)
        for (int x = 0; x < written.width() && x < decoded.width(); ++x) {
            const QRgb a = written.pixel(x, y);
            const QRgb b = decoded.pixel(x, y);
            // Each pixel counts three times, once for each colour, so the mean is taken over
            // colour values and not over pixels.
            for (int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)}) {
                sum += double(d) * d;
                ++count;
            }
        }
    // Without a common pixel the result is the worst value, so a test that asks for a minimum
    // fails.
    if (count == 0)
        return 0;
    const double mse = sum / double(count);
    // Equal pictures would divide by zero, hence the fixed 99. A difference of one level in each
    // colour gives a mean of 1 and about 48 dB.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

} // namespace videoprobe
