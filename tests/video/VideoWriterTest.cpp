// Videos written from generated pictures and a generated tone, read back by ffprobe and ffmpeg:
// the streams, the codecs, the size and the length, each picture at its place, the tone at its
// time; and the failures, none of which leaves a file behind.
#include "VideoProbe.h"

#include "support/PrivateMount.h"
#include "video/VideoWriter.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace video;

namespace {

// The default rate for writing and the one the tests decode at. rms(), toneSpan() and powerAt()
// turn seconds into sample positions with it, so they need sound decoded at this rate, whatever
// rate the file has.
constexpr int kRate = 48000;
// At 48000 samples a second one period is 48 samples, or one millisecond, which is the window
// toneSpan() measures with.
constexpr double kToneHz = 1000;
// The root mean square of a sine is its amplitude divided by the square root of two, here about
// 0.354.
constexpr double kToneAmplitude = 0.5;
// At 30 pictures a second the tone runs from frame 12 up to frame 24, which leaves silence on both
// sides in a video of 36 frames.
constexpr double kToneFrom = 0.4; // seconds
constexpr double kToneTo = 0.8;

// Frame `k` of a board-like picture: a dark panel with lit segments in the board's colours, a
// block that moves 6 pixels a frame, and the frame's number in eight lamps.
QImage picture(QSize size, int k) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(12, 12, 16));
    QPainter p(&image);
    p.fillRect(QRect(8, 8, 40, 12), QColor(255, 140, 0));
    p.fillRect(QRect(8, 28, 12, 30), QColor(255, 40, 20));
    p.fillRect(QRect(size.width() - 40, 10, 30, 20), QColor(40, 220, 60));
    // The block wraps at the right edge. At a width of 160 the range is 144 pixels, so its
    // position repeats after 24 frames. The width must be above 16, or the remainder has no valid
    // divisor.
    p.fillRect(QRect((6 * k) % (size.width() - 16), size.height() - 24, 16, 16), Qt::white);
    // The lamps show the number in binary, lowest bit on the left: frame 9 lights the first and
    // the fourth. They keep frames apart when the block is back at an earlier place.
    for (int bit = 0; bit < 8; ++bit)
        p.fillRect(QRect(60 + bit * 10, 30, 8, 8),
                   (k >> bit) & 1 ? QColor(255, 220, 0) : QColor(50, 50, 50));
    return image;
}

// `samples` samples of the sound from sample `firstSample` on, at `rate`: the tone from
// kToneFrom to kToneTo, silence elsewhere.
std::vector<float> sound(qint64 firstSample, qint64 samples, int rate = kRate) {
    // Interleaved stereo, so two floats for each sample, both with the same value.
    std::vector<float> out(size_t(samples) * 2);
    for (qint64 i = 0; i < samples; ++i) {
        // The time comes from the sample's place in the whole video, not in this piece, so the
        // pieces of successive frames join without a jump in the sine.
        const double t = double(firstSample + i) / rate;
        const float v = t >= kToneFrom && t < kToneTo
                            ? float(kToneAmplitude * std::sin(2 * std::numbers::pi * kToneHz * t))
                            : 0.0f;
        out[size_t(i) * 2] = v;
        out[size_t(i) * 2 + 1] = v;
    }
    return out;
}

// The sample a frame's sound begins at, so that the spans add up exactly.
qint64 sampleAt(qint64 frame, int fps, int rate = kRate) {
    // Rounding the position rather than the length of a frame keeps errors from adding up. 48000
    // at 30 frames gives 1600 samples each; 44100 at 24 would give 1837 and 1838 in turn.
    return frame * rate / fps;
}

// Writes `frames` frames of picture() and sound() to `path`.
VideoResult writeVideo(const QString& path, QSize size, int fps, int frames,
                       const std::optional<VideoCodecs>& codecs = std::nullopt, int rate = kRate) {
    VideoWriter writer;
    // On an early return the writer is destroyed unfinished, which aborts the file.
    if (VideoResult r = writer.open(path, {size, fps, rate}, codecs); !r.ok())
        return r;
    for (int k = 0; k < frames; ++k) {
        const qint64 from = sampleAt(k, fps, rate);
        // Frame k gets the samples from its own start up to the start of frame k + 1, so no sample
        // is left out or written twice.
        const std::vector<float> s = sound(from, sampleAt(k + 1, fps, rate) - from, rate);
        if (VideoResult r = writer.addFrame(picture(size, k), s); !r.ok())
            return r;
    }
    // The file takes its final name only here, so the result of finish() decides whether the video
    // exists.
    return writer.finish();
}

// Everything in `folder`, hidden entries included.
QStringList entries(const QString& folder) {
    // Hidden entries are listed so that a leftover temporary file shows up, whatever its name.
    // QDir leaves out FIFOs and links to nothing unless System is set. Sorting by name makes two
    // listings comparable.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The root mean square of one channel of `stereo` over [from, to) seconds.
double rms(const std::vector<float>& stereo, double from, double to) {
    const qint64 a = qint64(from * kRate);
    // The span is cut at the end of the recording. The size is halved because the vector holds two
    // floats for each sample.
    const qint64 b = std::min<qint64>(qint64(to * kRate), qint64(stereo.size() / 2));
    double sum = 0;
    for (qint64 i = a; i < b; ++i)
        sum += double(stereo[size_t(i) * 2]) * stereo[size_t(i) * 2];
    // A span that is empty or lies beyond the end counts as silence.
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

// The first and the last millisecond at which the left channel is louder than half the tone.
std::pair<double, double> toneSpan(const std::vector<float>& stereo) {
    // Half the tone's root mean square, about 0.177: well above coding noise and well below the
    // tone.
    const double threshold = kToneAmplitude / std::sqrt(2.0) / 2;
    // Both stay at -1 when the tone is nowhere loud enough, which then fails the comparison with
    // the expected times.
    double first = -1, last = -1;
    // Each window holds about one whole period of the tone, so its level does not depend on where
    // in the wave it starts. The result is exact to about a millisecond.
    for (double t = 0; t + 0.001 <= double(stereo.size() / 2) / kRate; t += 0.001) {
        if (rms(stereo, t, t + 0.001) > threshold) {
            if (first < 0)
                first = t;
            // The end of the latest loud window, so a short quiet gap inside the tone does not end
            // the span.
            last = t + 0.001;
        }
    }
    return {first, last};
}

// The power of the left channel at `hz` over [from, to) seconds (Goertzel), normalised so that
// a full-scale sine gives 0.25.
double powerAt(const std::vector<float>& stereo, double hz, double from, double to) {
    const qint64 a = qint64(from * kRate);
    const qint64 b = std::min<qint64>(qint64(to * kRate), qint64(stereo.size() / 2));
    const double w = 2 * std::numbers::pi * hz / kRate;
    double s1 = 0, s2 = 0;
    for (qint64 i = a; i < b; ++i) {
        // The recurrence acts as a resonator at `hz`: each step needs just the last two values, so
        // no full spectrum is computed.
        const double s = stereo[size_t(i) * 2] + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double n = double(b - a);
    // Dividing by the square of the length makes the result independent of the span. A sine of
    // amplitude A gives A * A / 4, so the test tone comes to about 0.0625.
    return n > 0 ? (s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2) / (n * n) : 0;
}

struct ContainerCase {
    const char* name;
    const char* ending;
    const char* video;
    const char* audio;
    const char* formatName; // ffprobe's
    // In dB, as psnr() returns it. 34 dB stands for a typical error of about 5 levels out of 255.
    double minPsnr;         // the codec's error at the settings the writer uses
};

// Runs each test once for each container, in a fresh folder that is removed with the fixture.
class VideoContainers : public ::testing::TestWithParam<ContainerCase> {
protected:
    // A skip or a failed assertion in SetUp() keeps the test body from running, so the tests need
    // not check for the tools themselves.
    void SetUp() override {
        if (!videoprobe::toolsInstalled())
            GTEST_SKIP() << "ffprobe and ffmpeg are not installed (Debian package ffmpeg)";
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

TEST_P(VideoContainers, StreamsSizeAndLengthAsWritten) {
    const ContainerCase& c = GetParam();
    const QString path = dir.filePath(QStringLiteral("ride.") + QLatin1String(c.ending));
    // An odd width and height: the video is rounded up to even sides.
    const QSize size(161, 91);
    ASSERT_TRUE(writeVideo(path, size, 30, 36).ok());
    // Just the finished video may be there; a temporary file left over would appear as a second
    // entry.
    EXPECT_EQ(entries(dir.path()), QStringList{QFileInfo(path).fileName()});

    const videoprobe::Probe p = videoprobe::probe(path);
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    EXPECT_EQ(p.formatName.toStdString(), c.formatName);
    ASSERT_EQ(p.streams.size(), 2u);
    const videoprobe::Stream* v = p.first(QStringLiteral("video"));
    const videoprobe::Stream* a = p.first(QStringLiteral("audio"));
    // Stops here before either pointer is used, as first() returns null for a missing stream.
    ASSERT_TRUE(v && a);
    EXPECT_EQ(v->codec.toStdString(), c.video);
    EXPECT_EQ(a->codec.toStdString(), c.audio);
    // 161 by 91 becomes 162 by 92. The yuv420p format stores one colour sample for each block of
    // two by two pixels, so both sides must be even.
    EXPECT_EQ(v->width, 162);
    EXPECT_EQ(v->height, 92);
    EXPECT_EQ(v->pixelFormat, QStringLiteral("yuv420p"));
    EXPECT_EQ(v->frameRate, QStringLiteral("30/1"));
    // Counted by decoding, so a picture lost on the way is noticed even if the header claims 36.
    EXPECT_EQ(v->frames, 36);
    EXPECT_EQ(a->sampleRate, kRate);
    EXPECT_EQ(a->channels, 2);
    // 36 frames at 30 a second, give or take a frame of either stream.
    EXPECT_NEAR(p.duration, 1.2, 1.0 / 30);
}

TEST_P(VideoContainers, EachPictureDecodesAtItsPlace) {
    const ContainerCase& c = GetParam();
    const QString path = dir.filePath(QStringLiteral("ride.") + QLatin1String(c.ending));
    // Even sides, so the video has the size of the pictures. decodePictures() cuts the raw bytes
    // by this size and would go wrong if the video had been rounded up.
    const QSize size(160, 90);
    ASSERT_TRUE(writeVideo(path, size, 30, 20).ok());
    QString error;
    const std::vector<QImage> decoded = videoprobe::decodePictures(path, size, &error);
    ASSERT_EQ(decoded.size(), 20u) << error.toStdString();
    // The first two, one from the middle and the last, where pictures lost or swapped at the ends
    // of the stream would show.
    for (int k : {0, 1, 9, 19}) {
        const double same = videoprobe::psnr(picture(size, k), decoded[size_t(k)]);
        EXPECT_GT(same, c.minPsnr) << "frame " << k;
        // The neighbours differ from it by far more than the codec's error.
        const int other = k == 19 ? 18 : k + 1;
        // 6 dB means about a quarter of the mean squared error, so a picture one place off cannot
        // pass as the right one. The last frame is held against the one before it, since no frame
        // 20 was written.
        EXPECT_GT(same, videoprobe::psnr(picture(size, other), decoded[size_t(k)]) + 6)
            << "frame " << k << " against " << other;
    }
}

TEST_P(VideoContainers, ToneIsHeardAtItsTime) {
    const ContainerCase& c = GetParam();
    const QString path = dir.filePath(QStringLiteral("ride.") + QLatin1String(c.ending));
    ASSERT_TRUE(writeVideo(path, QSize(64, 48), 30, 36).ok());
    QString error;
    const std::vector<float> heard = videoprobe::decodeSound(path, kRate, &error);
    // 1.15 of the 1.2 seconds written is enough for the last span measured below and leaves room
    // for a slightly shorter stream.
    ASSERT_GE(heard.size(), size_t(1.15 * kRate) * 2) << error.toStdString();
    // Begins and ends where it was written: within a frame, and closer than an AAC frame.
    const auto [first, last] = toneSpan(heard);
    // An AAC frame lasts 1024 samples, about 21 ms at this rate, so a coder's start-up delay that
    // was not made up for would be outside the 5 ms.
    EXPECT_NEAR(first, kToneFrom, 0.005);
    EXPECT_NEAR(last, kToneTo, 0.005);
    // Silence before and after, the tone's level and pitch in between.
    EXPECT_LT(rms(heard, 0.05, 0.35), 0.01);
    // The measured spans keep at least 50 ms away from both edges of the tone, where a codec
    // smears the sound.
    EXPECT_LT(rms(heard, 0.9, 1.15), 0.01);
    // The level within 0.05 of the expected 0.354, so sound that is much too quiet, too loud or
    // clipped fails.
    EXPECT_NEAR(rms(heard, 0.45, 0.75), kToneAmplitude / std::sqrt(2.0), 0.05);
    // Over 0.3 seconds both 1000 and 1500 Hz complete whole periods, so a pure tone adds
    // practically nothing at the second. A tone at the wrong pitch loses its lead.
    EXPECT_GT(powerAt(heard, kToneHz, 0.45, 0.75), 100 * powerAt(heard, 1500, 0.45, 0.75));
}

// Sound at 44.1 kHz: AAC keeps the rate, Opus is given 48 kHz, and the tone keeps its time.
TEST_P(VideoContainers, SoundAtAnotherRateKeepsItsTime) {
    const ContainerCase& c = GetParam();
    const QString path = dir.filePath(QStringLiteral("ride.") + QLatin1String(c.ending));
    // Each of the 36 frames now carries 1470 samples instead of 1600, which still makes 1.2
    // seconds.
    ASSERT_TRUE(writeVideo(path, QSize(64, 48), 30, 36, std::nullopt, 44100).ok());
    const videoprobe::Probe p = videoprobe::probe(path);
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    EXPECT_EQ(p.first(QStringLiteral("audio"))->sampleRate,
              QLatin1String(c.audio) == QLatin1String("aac") ? 44100 : 48000);
    QString error;
    // Decoded at kRate whatever the file's rate, because the measuring helpers count in that rate.
    const std::vector<float> heard = videoprobe::decodeSound(path, kRate, &error);
    ASSERT_GE(heard.size(), size_t(1.15 * kRate) * 2) << error.toStdString();
    const auto [first, last] = toneSpan(heard);
    // Samples at 44100 passed off as 48000 would play too fast: the tone would begin at about 0.37
    // seconds instead of 0.4 and fail here.
    EXPECT_NEAR(first, kToneFrom, 0.005);
    EXPECT_NEAR(last, kToneTo, 0.005);
    EXPECT_GT(powerAt(heard, kToneHz, 0.45, 0.75), 100 * powerAt(heard, 1500, 0.45, 0.75));
}

// ffprobe's answer for `entries` of `path`, one csv line each.
QStringList probeLines(const QString& path, const QStringList& entries) {
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            QStringList{QStringLiteral("-v"), QStringLiteral("error")} + entries +
                QStringList{QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Chapters, two subtitle tracks and the title come back as written; the title may be given
// after open(), and a line that begins before the last of its track ended follows on from it.
TEST_P(VideoContainers, ChaptersSubtitlesAndTitleAsWritten) {
    const ContainerCase& c = GetParam();
    const QString path = dir.filePath(QStringLiteral("ride.") + QLatin1String(c.ending));
    VideoFormat format{QSize(160, 90), 30, kRate};
    format.soundLanguage = "jpn";
    format.subtitleLanguages = {"jpn", "eng"};
    VideoWriter writer;
    ASSERT_TRUE(writer.open(path, format).ok());
    writer.setTitle(QStringLiteral("7系統 中央駅前→城山町"));
    for (int k = 0; k < 90; ++k) {
        // The lines as a recording gives them: each once it has been heard out.
        if (k == 40)
            ASSERT_TRUE(
                writer.addSubtitle(0, 300, 1500, QStringLiteral("次は、{NHK}前です。")).ok());
        if (k == 50) {
            ASSERT_TRUE(writer.addSubtitle(1, 1200, 1600, QStringLiteral("Next, NHK.")).ok());
            ASSERT_TRUE(writer.addSubtitle(0, 1400, 1650, QStringLiteral("一行目\n二行目")).ok());
        }
        if (k == 0 || k == 45)
            writer.addChapter(k * 1000 / 30,
                              k ? QStringLiteral("NHK前 / NHK") : QStringLiteral("中央駅前"));
        // The same picture for a second at a time: a picture like the one before still counts.
        const qint64 from = sampleAt(k, 30);
        ASSERT_TRUE(
            writer
                .addFrame(picture(QSize(160, 90), k / 30), sound(from, sampleAt(k + 1, 30) - from))
                .ok());
    }
    ASSERT_TRUE(writer.finish().ok());

    EXPECT_EQ(
        probeLines(path, {QStringLiteral("-show_entries"), QStringLiteral("format_tags=title")}),
        QStringList{QStringLiteral("7系統 中央駅前→城山町")});
    const QStringList chapters =
        probeLines(path, {QStringLiteral("-show_chapters"), QStringLiteral("-show_entries"),
                          QStringLiteral("chapter=start_time,end_time:chapter_tags=title")});
    ASSERT_EQ(chapters.size(), 2) << chapters.join(u'|').toStdString();
    EXPECT_TRUE(chapters[0].startsWith(QStringLiteral("0.000000,1.500000,")))
        << chapters[0].toStdString();
    EXPECT_TRUE(chapters[0].endsWith(QStringLiteral(",中央駅前")));
    EXPECT_TRUE(chapters[1].startsWith(QStringLiteral("1.500000,3.000000,")))
        << chapters[1].toStdString();
    EXPECT_TRUE(chapters[1].endsWith(QStringLiteral(",NHK前 / NHK")));
    const QStringList tracks =
        probeLines(path, {QStringLiteral("-select_streams"), QStringLiteral("s"),
                          QStringLiteral("-show_entries"), QStringLiteral("stream_tags=language")});
    EXPECT_EQ(tracks, (QStringList{QStringLiteral("jpn"), QStringLiteral("eng")}));
    // Each track read back as SubRip: its lines, their times, and the texts as written (a
    // brace shown as a full-width one rather than opening a style).
    auto srt = [&path](int track) {
        QProcess p;
        p.start(QStringLiteral("ffmpeg"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                 QStringLiteral("-map"), QStringLiteral("0:s:%1").arg(track), QStringLiteral("-f"),
                 QStringLiteral("srt"), QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput()).remove(u'\r');
    };
    const QString japanese = srt(0);
    // Matroska moves the pictures and the lines by the Opus encoder's delay (7 ms), and ffmpeg
    // counts from the sound's start 7 ms earlier still: within half a frame.
    const QRegularExpression times(
        QStringLiteral("00:00:0(\\d),(\\d\\d\\d) --> 00:00:0(\\d),(\\d\\d\\d)"));
    std::vector<std::pair<int, int>> spans;
    for (auto m = times.globalMatch(japanese); m.hasNext();) {
        const auto t = m.next();
        spans.emplace_back(t.captured(1).toInt() * 1000 + t.captured(2).toInt(),
                           t.captured(3).toInt() * 1000 + t.captured(4).toInt());
    }
    ASSERT_EQ(spans.size(), 2u) << japanese.toStdString();
    EXPECT_NEAR(spans[0].first, 300, 17) << japanese.toStdString();
    EXPECT_NEAR(spans[0].second, 1500, 17);
    EXPECT_NEAR(spans[1].first, 1500, 17);
    EXPECT_NEAR(spans[1].second, 1650, 17);
    EXPECT_TRUE(japanese.contains(QStringLiteral("次は、｛NHK｝前です。")))
        << japanese.toStdString();
    EXPECT_TRUE(japanese.contains(QStringLiteral("一行目\n二行目"))) << japanese.toStdString();
    EXPECT_TRUE(srt(1).contains(QStringLiteral("Next, NHK."))) << srt(1).toStdString();
    // The pictures held for a second each are all there, each at its place.
    QString error;
    const std::vector<QImage> decoded = videoprobe::decodePictures(path, QSize(160, 90), &error);
    ASSERT_EQ(decoded.size(), 90u) << error.toStdString();
    for (int k : {0, 29, 30, 89})
        EXPECT_GT(videoprobe::psnr(picture(QSize(160, 90), k / 30), decoded[size_t(k)]), c.minPsnr)
            << "frame " << k;
}

TEST(VideoWriter, SubtitlesOfATrackNotOpenedAreRefused) {
    QTemporaryDir dir;
    VideoWriter writer;
    ASSERT_TRUE(writer.open(dir.filePath(QStringLiteral("ride.mkv")), {QSize(64, 48)}).ok());
    EXPECT_EQ(writer.addSubtitle(0, 0, 1000, QStringLiteral("x")).status, VideoStatus::BadFormat);
    EXPECT_FALSE(writer.isOpen());
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

// ffprobe reads WebM and Matroska with the same reader and gives both the same format name, so the
// video codec tells these two cases apart. The ending "MKV" in capitals also checks that case does
// not matter.
INSTANTIATE_TEST_SUITE_P(
    Endings, VideoContainers,
    ::testing::Values(ContainerCase{"mp4", "mp4", "h264", "aac", "mov,mp4,m4a,3gp,3g2,mj2", 34},
                      ContainerCase{"webm", "webm", "vp9", "opus", "matroska,webm", 34},
                      ContainerCase{"mkv", "MKV", "h264", "opus", "matroska,webm", 34}),
    [](const ::testing::TestParamInfo<ContainerCase>& info) { return info.param.name; });

// Only the part after the last dot counts, in any case. A name without a dot has no ending, even
// when the whole name is "mp4".
TEST(VideoWriter, ContainerByEnding) {
    EXPECT_EQ(containerFor(QStringLiteral("a/ride.mp4")), Container::Mp4);
    EXPECT_EQ(containerFor(QStringLiteral("ride.WebM")), Container::WebM);
    EXPECT_EQ(containerFor(QStringLiteral("ride.mkv")), Container::Matroska);
    EXPECT_EQ(containerFor(QStringLiteral("ride.mp4.avi")), std::nullopt);
    EXPECT_EQ(containerFor(QStringLiteral("mp4")), std::nullopt);
    EXPECT_EQ(containerFor(QStringLiteral("ride.")), std::nullopt);
}

// An even side stays as it is and an odd one grows by one, so the video is never smaller than the
// picture.
TEST(VideoWriter, SidesRoundedUpToEven) {
    EXPECT_EQ(videoSizeOf(QSize(624, 342)), QSize(624, 342));
    EXPECT_EQ(videoSizeOf(QSize(625, 343)), QSize(626, 344));
    EXPECT_EQ(videoSizeOf(QSize(1, 1)), QSize(2, 2));
}

// The index before the pictures, so that a player over the network starts at once.
TEST(VideoWriter, Mp4IndexComesFirst) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ride.mp4"));
    ASSERT_TRUE(writeVideo(path, QSize(64, 48), 30, 10).ok());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Box names are plain text in an MP4 file: "moov" marks the index and "mdat" the coded
    // pictures and sound, so their order can be seen without a parser.
    const QByteArray bytes = f.readAll();
    ASSERT_GT(bytes.indexOf("mdat"), 0);
    EXPECT_LT(bytes.indexOf("moov"), bytes.indexOf("mdat"));
}

TEST(VideoWriter, OtherFrameRate) {
    if (!videoprobe::toolsInstalled())
        GTEST_SKIP() << "ffprobe and ffmpeg are not installed (Debian package ffmpeg)";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ride.mp4"));
    // 50 frames at 25 a second make two seconds, with 1920 sound samples to each frame.
    ASSERT_TRUE(writeVideo(path, QSize(64, 48), 25, 50).ok());
    const videoprobe::Probe p = videoprobe::probe(path);
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    EXPECT_EQ(p.first(QStringLiteral("video"))->frameRate, QStringLiteral("25/1"));
    EXPECT_EQ(p.first(QStringLiteral("video"))->frames, 50);
    EXPECT_NEAR(p.duration, 2.0, 1.0 / 25);
}

// The failures of open(): the status, what was seen, and nothing left in the folder.
struct OpenFailure {
    const char* name;
    const char* path; // in the test's folder
    // Without a value the writer chooses the codecs itself; naming them lets a case ask for one
    // that does not exist.
    std::optional<VideoCodecs> codecs;
    VideoStatus status;
    // Compared as a whole, so it is the exact word or system message and not a part of it.
    const char* seen;
};

class VideoOpenFailures : public ::testing::TestWithParam<OpenFailure> {};

// The same obstacles are set up for each case, and the case picks the one it runs into.
TEST_P(VideoOpenFailures, LeaveNothingBehind) {
    const OpenFailure& f = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.mp4")));
    // An ordinary file, which one case uses as though it were a folder.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.mkv"))).constData(), 0644), 0);
    // The target is never created, so the link leads nowhere.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nothing")),
                            dir.filePath(QStringLiteral("dangling.webm"))));
    // Taken after the obstacles are in place, so any difference later comes from open() alone.
    const QStringList before = entries(dir.path());

    VideoWriter writer;
    const VideoResult r =
        writer.open(dir.filePath(QLatin1String(f.path)), {QSize(64, 48)}, f.codecs);
    EXPECT_EQ(r.status, f.status);
    EXPECT_EQ(r.seen.toStdString(), f.seen);
    EXPECT_FALSE(writer.isOpen());
    EXPECT_EQ(entries(dir.path()), before);
    // A failed open() must leave the writer able to answer: a frame sent to it is refused and not
    // written.
    EXPECT_EQ(writer.addFrame(picture(QSize(64, 48), 0), {}).status, VideoStatus::NotOpen);
    // The message names the file.
    EXPECT_TRUE(videoMessage(r, QStringLiteral("x/ride")).startsWith(QStringLiteral("x/ride: ")));
}

// The audio case names a working video codec, so the missing one is reported for the sound. "aac"
// exists but encodes sound, so asked for as a video codec it counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoOpenFailures,
    ::testing::Values(
        OpenFailure{"UnknownEnding", "ride.avi", std::nullopt, VideoStatus::UnknownEnding, "avi"},
        OpenFailure{"NoEnding", "ride", std::nullopt, VideoStatus::UnknownEnding, ""},
        OpenFailure{"Folder", "folder.mp4", std::nullopt, VideoStatus::NotAFile, "a folder"},
        OpenFailure{"Fifo", "fifo.mkv", std::nullopt, VideoStatus::NotAFile, "a FIFO"},
        OpenFailure{"LinkToNothing", "dangling.webm", std::nullopt, VideoStatus::NotAFile,
                    "a link to nothing"},
        OpenFailure{"MissingFolder", "none/ride.mp4", std::nullopt, VideoStatus::CannotCreate,
                    "No such file or directory"},
        OpenFailure{"FolderIsAFile", "plain/ride.mp4", std::nullopt, VideoStatus::CannotCreate,
                    "Not a directory"},
        OpenFailure{"MissingVideoCodec", "ride.mp4", VideoCodecs{"nosuch264", "aac"},
                    VideoStatus::CodecMissing, "nosuch264"},
        OpenFailure{"MissingAudioCodec", "ride.webm", VideoCodecs{"libvpx-vp9", "nosuchopus"},
                    VideoStatus::CodecMissing, "nosuchopus"},
        OpenFailure{"AudioCodecAsVideo", "ride.mkv", VideoCodecs{"aac", "aac"},
                    VideoStatus::CodecMissing, "aac"}),
    [](const ::testing::TestParamInfo<OpenFailure>& info) { return info.param.name; });

TEST(VideoWriter, ReadOnlyFolderLeavesNothing) {
    // The test needs to mount a file system of its own. Outside such a place it hands itself over
    // to be run there, and the rest is skipped here.
    if (!privatemount::inside())
        return privatemount::runCurrentTestInside();
    QTemporaryDir dir;
    // Declared after `dir` and therefore destroyed before it, so the mount is dealt with before
    // its parent folder is removed.
    privatemount::Tmpfs disk(dir.filePath(QStringLiteral("disk")), 1024 * 1024);
    ASSERT_TRUE(disk.ok()) << disk.why().toStdString();
    const QByteArray folder = QFile::encodeName(dir.filePath(QStringLiteral("disk")));
    // Read-only for every user, root included.
    ASSERT_EQ(::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    VideoWriter writer;
    const VideoResult r =
        writer.open(dir.filePath(QStringLiteral("disk/ride.mp4")), {QSize(64, 48)});
    // The folder exists and the ending is known, so the refusal must come from creating the file,
    // with the system's own reason.
    EXPECT_EQ(r.status, VideoStatus::CannotCreate);
    EXPECT_EQ(r.seen, QStringLiteral("Read-only file system"));
    EXPECT_TRUE(entries(dir.filePath(QStringLiteral("disk"))).isEmpty());
}

TEST(VideoWriter, FullDiskLeavesNothingAndKeepsTheOldFile) {
    if (!privatemount::inside())
        return privatemount::runCurrentTestInside();
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    // 256 KiB is less than a single uncompressed picture of 320 by 240 at four bytes a pixel,
    // which takes 300 KiB.
    privatemount::Tmpfs mounted(disk, 256 * 1024);
    ASSERT_TRUE(mounted.ok()) << mounted.why().toStdString();
    const QString path = disk + QStringLiteral("/ride.mkv");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the last ride");
    old.close();
    // Frames of noise do not compress: the disk fills within a few seconds of video.
    VideoWriter writer;
    const QSize size(320, 240);
    // Opening must still succeed, so that the disk runs full during the writing, which is what
    // this test is about.
    ASSERT_TRUE(writer.open(path, {size}).ok());
    QImage noise(size, QImage::Format_RGB32);
    // A fixed start value gives the same noise on each run.
    quint32 seed = 1;
    VideoResult r;
    // Ends at the first failure; 300 frames, ten seconds of video, are the upper bound.
    for (int k = 0; k < 300 && r.ok(); ++k) {
        for (int y = 0; y < size.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = (seed = seed * 1664525u + 1013904223u);
        }
        r = writer.addFrame(noise, sound(sampleAt(k, 30), 1600));
    }
    // Encoders hold pictures back, so the full disk may come to light only when finish() writes
    // out the rest.
    if (r.ok())
        r = writer.finish();
    EXPECT_EQ(r.status, VideoStatus::WriteFailed);
    EXPECT_EQ(r.seen, QStringLiteral("No space left on device"));
    EXPECT_FALSE(writer.isOpen());
    EXPECT_EQ(entries(disk), QStringList{QStringLiteral("ride.mkv")});
    // Opened again by name, so a file put in its place would be the one read.
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the last ride"));
}

TEST(VideoWriter, OldFileReplacedOnlyByFinish) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ride.mp4"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the last ride");
    old.close();
    // Opens the path anew on each call and so sees whatever file has that name at the time. An
    // unreadable file gives an empty array, which matches none of the expected contents.
    auto oldBytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        VideoWriter writer;
        ASSERT_TRUE(writer.open(path, {QSize(64, 48)}).ok());
        ASSERT_TRUE(writer.addFrame(picture(QSize(64, 48), 0), sound(0, 1600)).ok());
        EXPECT_TRUE(QFileInfo::exists(writer.temporaryPath()));
        // In the target's own folder, and so on the same file system, where a file can take over
        // another's name by a rename.
        EXPECT_EQ(QFileInfo(writer.temporaryPath()).absolutePath(), dir.path());
        EXPECT_EQ(oldBytes(), QByteArray("the last ride"));
        // Drops the temporary file and leaves the writer ready for another open().
        writer.abort();
        EXPECT_EQ(oldBytes(), QByteArray("the last ride"));
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("ride.mp4")});
        // A writer destroyed before finish() aborts too.
        ASSERT_TRUE(writer.open(path, {QSize(64, 48)}).ok());
        // A frame is written first, so the destructor at the end of this block has real data to
        // discard.
        ASSERT_TRUE(writer.addFrame(picture(QSize(64, 48), 0), sound(0, 1600)).ok());
    }
    EXPECT_EQ(oldBytes(), QByteArray("the last ride"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("ride.mp4")});
    // The one run in this test that reaches finish(), and so the one that may replace the old
    // file.
    ASSERT_TRUE(writeVideo(path, QSize(64, 48), 30, 3).ok());
    // An MP4 file starts with a box whose length takes the first four bytes, followed by its type,
    // "ftyp".
    EXPECT_TRUE(oldBytes().mid(4, 4) == "ftyp") << "not an MP4 file";
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("ride.mp4")});
}

TEST(VideoWriter, LinkWritesItsTarget) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ride.webm"));
    const QString link = dir.filePath(QStringLiteral("link.webm"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The target exists but is empty, so its later size can only come from the video.
    old.close();
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_TRUE(writeVideo(link, QSize(64, 48), 30, 2).ok());
    // The link must still be a link to the same file: replacing it by the video would leave the
    // target empty.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), file);
    EXPECT_GT(QFileInfo(file).size(), 100);
}

TEST(VideoWriter, WrongPictureOrSoundAbortsTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ride.mp4"));
    VideoWriter writer;
    ASSERT_TRUE(writer.open(path, {QSize(64, 48)}).ok());
    // Two rows more than the writer was opened with. The message reports the size received, not
    // the one expected.
    VideoResult r = writer.addFrame(picture(QSize(64, 50), 0), {});
    EXPECT_EQ(r.status, VideoStatus::BadPicture);
    EXPECT_EQ(r.seen, QStringLiteral("64x50"));
    EXPECT_FALSE(writer.isOpen());
    // The bad picture closed the writer, so the second fault needs a fresh open().
    ASSERT_TRUE(writer.open(path, {QSize(64, 48)}).ok());
    // Three floats cannot be split into left and right pairs. The message gives the number of
    // floats, not of samples.
    const std::vector<float> odd(3, 0.0f);
    r = writer.addFrame(picture(QSize(64, 48), 0), odd);
    EXPECT_EQ(r.status, VideoStatus::BadSound);
    EXPECT_EQ(r.seen, QStringLiteral("3"));
    EXPECT_TRUE(entries(dir.path()).isEmpty());
    // After an abort there is nothing to finish, and the call must say so instead of creating a
    // file.
    EXPECT_EQ(writer.finish().status, VideoStatus::NotOpen);
}

TEST(VideoWriter, BadFormatsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ride.mp4"));
    // One writer serves all four attempts, as a refused format leaves it closed. Each attempt
    // spoils one value: an empty width, no frames a second, a sound rate of 100 and a width of
    // 20000.
    VideoWriter writer;
    EXPECT_EQ(writer.open(path, {QSize(0, 48)}).status, VideoStatus::BadFormat);
    EXPECT_EQ(writer.open(path, {QSize(64, 48), 0}).status, VideoStatus::BadFormat);
    EXPECT_EQ(writer.open(path, {QSize(64, 48), 30, 100}).status, VideoStatus::BadFormat);
    EXPECT_EQ(writer.open(path, {QSize(20000, 48)}).status, VideoStatus::BadFormat);
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

} // namespace
