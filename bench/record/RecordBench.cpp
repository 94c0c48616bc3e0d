// How much faster than real time the board is recorded to a video: the real board window at its
// own size (fare cells changing every second, a stop name scrolling) grabbed every frame, a
// tone mixed offline for each frame's span (sound/OfflineSoundOutput.h), both encoded by the
// video writer, for each container, at the board's own size and in each frame size of a video
// site (the board at the largest whole scale that fits, on a plain background). Prints one line
// per container and size: the seconds of video, the wall time they took, the ratio to real time
// (the aim is at least 20 at the board's own size), where the time of a frame went and each
// stage's share (the encoding is what the caller waits for the encoders' thread), the CPU
// time per second of video (the encoders run threads of their own) and the file's size. The frames
// are stepped from the event loop, so the strip's own timer runs between them as it does live (its
// scroll follows the wall clock here, not the video's).
//   bench_record [seconds of video] [fps] [endings...]   (endings: mp4, webm, mkv; sizes: own,
//   1280x720, 1920x1080 given as endings too)
#include "board/Form1.h"
#include "sound/OfflineSoundOutput.h"
#include "sound/SoundEngine.h"
#include "video/FramedPicture.h"
#include "video/VideoWriter.h"
#include "widgets/K_Degit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sys/resource.h>

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A chime-like tone, endless: 660 Hz and 880 Hz alternating every half second.
class ToneStream : public SoundStream {
public:
    explicit ToneStream(int rate) : m_rate(rate) {}
    qint64 read(float* out, qint64 frames) override {
        for (qint64 i = 0; i < frames; ++i, ++m_at) {
            const double t = double(m_at) / m_rate;
            const double hz = (m_at / (m_rate / 2)) % 2 ? 880 : 660;
            out[2 * i] = out[2 * i + 1] = float(0.3 * std::sin(2 * std::numbers::pi * hz * t));
        }
        return frames;
    }

private:
    int m_rate;
    qint64 m_at = 0;
};

struct Figures {
    double wall = 0;
    double picture = 0; // seconds spent grabbing the board
    double sound = 0;   // mixing
    double encode = 0;  // the writer
    double cpu = 0;
    qint64 frames = 0;
    qint64 bytes = 0;
    video::VideoResult result;
};

// Records `seconds` of the board at `fps` into `path`; the frames are stepped one per pass of
// the event loop.
// The board's picture in `frame` (empty: as it is), as a recording's --frame draws it.
QImage framed(const QImage& picture, QSize frame) {
    return frame.isEmpty() ? picture
                           : video::framedPicture(picture, frame, QColor(0x20, 0x20, 0x20));
}

Figures record(Form1& board, const QString& path, int seconds, int fps, QSize frame) {
    Figures f;
    SoundMixer mixer;
    OfflineSoundOutput output(mixer, fps);
    mixer.start(0, std::make_unique<ToneStream>(mixer.format().rate));
    video::VideoWriter writer;
    video::VideoFormat format;
    format.size = frame.isEmpty() ? board.size() : frame;
    format.framesPerSecond = fps;
    format.sampleRate = mixer.format().rate;
    f.result = writer.open(path, format);
    if (!f.result.ok())
        return f;
    const qint64 total = qint64(seconds) * fps;
    const QStringList names = {QStringLiteral("市役所前"), QStringLiteral("中央図書館・市民会館"),
                               QStringLiteral("奥湯の里温泉")};
    QElapsedTimer wall;
    QElapsedTimer part;
    const double cpuBefore = cpuSeconds();
    wall.start();
    QEventLoop loop;
    QTimer step;
    step.setInterval(0);
    QObject::connect(&step, &QTimer::timeout, &loop, [&] {
        const qint64 k = f.frames;
        if (k == total || !f.result.ok()) {
            loop.quit();
            return;
        }
        // A stop every ten seconds, new fares every second.
        if (k % (10 * fps) == 0)
            board.showStopName(names[(k / (10 * fps)) % names.size()], 0, false, {}, 0);
        if (k % fps == 0) {
            BoardCells cells;
            for (int n = 1; n <= 50; ++n)
                cells.value[size_t(n)] = QVariant(qint16(((k / fps) * 10 + n * 30) % 2000));
            board.showCells(cells);
        }
        part.start();
        const QImage picture = framed(board.grab().toImage(), frame);
        f.picture += double(part.nsecsElapsed()) / 1e9;
        part.start();
        output.step();
        const std::vector<float> sound = output.take();
        f.sound += double(part.nsecsElapsed()) / 1e9;
        part.start();
        f.result = writer.addFrame(picture, sound);
        f.encode += double(part.nsecsElapsed()) / 1e9;
        ++f.frames;
    });
    step.start();
    loop.exec();
    if (f.result.ok()) {
        part.start();
        f.result = writer.finish();
        f.encode += double(part.nsecsElapsed()) / 1e9;
    }
    f.wall = double(wall.nsecsElapsed()) / 1e9;
    f.cpu = cpuSeconds() - cpuBefore;
    f.bytes = QFileInfo(path).size();
    return f;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const int seconds = args.size() > 0 ? std::max(1, args[0].toInt()) : 30;
    const int fps = args.size() > 1 ? std::max(1, args[1].toInt()) : 30;
    QStringList endings;
    QList<QSize> frames;
    for (const QString& a : args.mid(2)) {
        const QStringList wh = a.split(u'x');
        if (a == QLatin1String("own"))
            frames += QSize();
        else if (wh.size() == 2)
            frames += QSize(wh[0].toInt(), wh[1].toInt());
        else
            endings += a;
    }
    if (endings.isEmpty())
        endings = {QStringLiteral("mp4"), QStringLiteral("webm"), QStringLiteral("mkv")};
    if (frames.isEmpty())
        frames = {QSize(), QSize(1280, 720), QSize(1920, 1080)};

    Form1 board;
    board.show();
    QTemporaryDir dir;
    std::printf("board %dx%d, %d s of video at %d frames a second\n", board.width(), board.height(),
                seconds, fps);
    int failures = 0;
    for (const QSize frame : frames) {
        const QString size = frame.isEmpty()
                                 ? QStringLiteral("own")
                                 : QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height());
        for (const QString& ending : endings) {
            const QString path = dir.filePath(QStringLiteral("ride.") + ending);
            const Figures f = record(board, path, seconds, fps, frame);
            if (!f.result.ok()) {
                std::printf("%-5s %-9s %s\n", qPrintable(ending), qPrintable(size),
                            qPrintable(video::videoMessage(f.result, path)));
                ++failures;
                continue;
            }
            const double video = double(f.frames) / fps;
            const double perFrame = 1000.0 / double(std::max<qint64>(f.frames, 1));
            auto share = [&f](double t) { return 100.0 * t / f.wall; };
            std::printf("%-5s %-9s %.1f s in %.2f s: %.1fx real time; a frame: picture %.2f ms "
                        "(%.0f %%), sound %.3f ms (%.0f %%), encoding %.2f ms (%.0f %%); CPU %.2f "
                        "s a second of video; %.0f kB\n",
                        qPrintable(ending), qPrintable(size), video, f.wall, video / f.wall,
                        f.picture * perFrame, share(f.picture), f.sound * perFrame, share(f.sound),
                        f.encode * perFrame, share(f.encode), f.cpu / video,
                        double(f.bytes) / 1024);
        }
    }
    return failures ? 1 : 0;
}
