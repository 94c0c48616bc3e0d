#include "app/RideRecorder.h"

#include "app/Program.h"
#include "app/RecordingClock.h"
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "ride/Replay.h"
#include "sound/OfflineSoundOutput.h"
#include "sound/SoundEngine.h"
#include "sound/SystemSpeech.h"
#include "video/VideoWriter.h"
#include "widgets/ChimeiCtl_DX.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPainter>

#include <limits>

// What a recording says on standard error: its progress, the video time of each stop, and why
// it could not be made (QT_LOGGING_RULES="fareboard.record.info=false" keeps only the last).
Q_LOGGING_CATEGORY(lcRecord, "fareboard.record")

namespace {

// After the last stop (or the one the recording ends at), the board stays in the picture for
// this long.
constexpr qint64 kTailMs = 2000;
// How long the start waits for the speech engine to open, in wall time.
constexpr qint64 kSpeechOpenLimitMs = 30000;

class Recorder {
public:
    Recorder(Program& program, RecordingClock& clock, OfflineSoundOutput& output,
             const RecordingRequest& request)
        : m_program(program), m_clock(clock), m_output(output), m_request(request),
          m_startMs(clock.monotonicMs()) {}

    QImage picture() {
        Form1& board = m_program.board();
        board.ChimeiCtl->advanceScroll();
        QImage image = board.grab().toImage();
        if (m_request.withConsole) {
            const QImage console = m_program.console()->grab().toImage();
            QImage both(image.width() + m_consoleWidth, std::max(image.height(), m_consoleHeight),
                        QImage::Format_RGB32);
            both.fill(Qt::black);
            QPainter p(&both);
            p.drawImage(0, 0, image);
            p.drawImage(image.width(), both.height() - console.height(), console);
            p.end();
            image = both;
        }
        image.setDevicePixelRatio(1);
        if (m_request.scale > 1)
            image = image.scaled(image.size() * m_request.scale, Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation);
        return image;
    }

    bool open() {
        m_consoleWidth = m_program.console()->width();
        m_consoleHeight = m_program.console()->height();
        const QImage first = picture();
        m_size = first.size();
        const video::VideoResult r = m_writer.open(
            m_request.file, {m_size, m_request.framesPerSecond, m_program.mixer()->format().rate});
        return report(r);
    }

    // The clock moves on by one frame of video (or to `untilMs`, where that comes first), and
    // every frame due by then is recorded.
    void frame(qint64 untilMs) {
        const qint64 now = m_clock.monotonicMs();
        qint64 to = std::min(untilMs, timeOf(m_frames));
        if (to <= now)
            to = std::max(timeOf(m_frames), now + 1);
        m_clock.advance(to - now);
        catchUp();
    }

    // Records the frames whose time the clock has reached; a frame shows the board as it is
    // then and carries the sound of its span.
    void catchUp() {
        while (m_failed.ok() && timeOf(m_frames) <= m_clock.monotonicMs()) {
            QCoreApplication::processEvents();
            QImage image = picture();
            if (image.size() != m_size)
                image = image.copy(QRect(QPoint(0, 0), m_size));
            noteStep();
            m_output.step();
            ++m_frames;
            const video::VideoResult r = m_writer.addFrame(image, m_output.take());
            if (!r.ok())
                m_failed = r;
            progress(false);
        }
    }

    bool finish() {
        if (!report(m_failed))
            return false;
        progress(true);
        return report(m_writer.finish());
    }

    void abort() { m_writer.abort(); }
    bool ok() const { return m_failed.ok(); }

private:
    qint64 timeOf(qint64 frame) const {
        return m_startMs + frame * 1000 / m_request.framesPerSecond;
    }

    // The video time each stop is first shown at, on a line of its own: where a video maker
    // puts the chapters, and how a reader checks the steps against the timetable.
    void noteStep() {
        const int stop = m_program.replay()->status().currentStop;
        if (stop == m_shownStop)
            return;
        m_shownStop = stop;
        if (stop > 0)
            qCInfo(lcRecord, "stop %d shown at %.3f s of video", stop,
                   double(m_frames) / m_request.framesPerSecond);
    }

    bool report(const video::VideoResult& r) {
        if (r.ok())
            return true;
        qCWarning(lcRecord, "%s", qPrintable(video::videoMessage(r, m_request.file)));
        return false;
    }

    // Stop k of n, how far, and the time left, a line at most twice a wall second.
    void progress(bool last) {
        if (!m_wall.isValid())
            m_wall.start();
        if (!last && m_wall.elapsed() < m_lastProgressMs + 500)
            return;
        m_lastProgressMs = m_wall.elapsed();
        const Replay* replay = m_program.replay();
        const ReplayStatus s = replay->status();
        const int n = std::max(s.stopCount, 1);
        const int end = m_request.untilStop > 0 ? std::min(m_request.untilStop, n) : n;
        const double done =
            last ? 1.0 : std::clamp(double(s.currentStop - 1) / std::max(end - 1, 1), 0.0, 1.0);
        const double left = done > 0.01 ? m_wall.elapsed() / 1000.0 * (1.0 - done) / done : 0.0;
        qCInfo(lcRecord, "stop %d of %d, %.0f %%, about %.0f s left", s.currentStop, n,
               done * 100.0, left);
    }

    Program& m_program;
    RecordingClock& m_clock;
    OfflineSoundOutput& m_output;
    const RecordingRequest& m_request;
    const qint64 m_startMs;
    video::VideoWriter m_writer;
    video::VideoResult m_failed;
    QSize m_size;
    int m_consoleWidth = 0;
    int m_consoleHeight = 0;
    qint64 m_frames = 0;
    int m_shownStop = 0;
    QElapsedTimer m_wall;
    qint64 m_lastProgressMs = -1000;
};

bool endReached(const ReplayStatus& s, int untilStop) {
    if (s.phase == ReplayPhase::Finished || s.phase == ReplayPhase::Off)
        return true;
    return untilStop > 0 && s.currentStop >= untilStop;
}

} // namespace

int recordRide(Program& program, RecordingClock& clock, const RecordingRequest& request) {
    OfflineSoundOutput* output = program.recordingOutput();
    if (!output || !program.console() || !program.replay()) {
        qCWarning(lcRecord, "cannot record: the program has no recording output");
        return 1;
    }
    // The speech engine opens on its own thread once the board has painted; the announcements
    // are spoken in the recording, so it is waited for.
    if (SystemSpeech* speech = program.systemSpeech()) {
        QElapsedTimer waited;
        waited.start();
        while (!speech->isOpen() && waited.elapsed() < kSpeechOpenLimitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    Recorder recorder(program, clock, *output, request);
    if (!recorder.open())
        return 1;
    // From here on every wait lets video time pass: the lamp test, a synchronous sound.
    clock.setFrameHandler([&recorder](qint64 untilMs) { recorder.frame(untilMs); });
    output->setFrameHandler([&recorder] { recorder.frame(std::numeric_limits<qint64>::max()); });
    recorder.catchUp();
    QString why;
    if (!program.startReplay(request.route, request.section, request.speed, &why)) {
        recorder.abort();
        qCWarning(lcRecord, "cannot replay: %s", qPrintable(why));
        return 1;
    }
    while (recorder.ok() && !endReached(program.replay()->status(), request.untilStop))
        recorder.frame(std::numeric_limits<qint64>::max());
    const qint64 tailUntil = clock.monotonicMs() + kTailMs;
    while (recorder.ok() && clock.monotonicMs() < tailUntil)
        recorder.frame(tailUntil);
    program.replay()->stop();
    clock.setFrameHandler(nullptr);
    output->setFrameHandler(nullptr);
    return recorder.finish() ? 0 : 1;
}
