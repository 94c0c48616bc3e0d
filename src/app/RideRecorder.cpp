#include "app/RideRecorder.h"

#include "app/Program.h"
#include "app/RecordLog.h"
#include "app/RecordingClock.h"
#include "app/RecordingMessages.h"
#include "app/RecordingSignals.h"
#include "app/RecordingTracks.h"
#include "board/Form1.h"
#include "console/frmCtl.h"
#include "faredata/TripMatchFile.h"
#include "reslib/SafeFile.h"
#include "ride/Replay.h"
#include "ride/RouteFiles.h"
#include "settings/OptionsModel.h"
#include "sound/OfflineSoundOutput.h"
#include "sound/SoundEngine.h"
#include "sound/SystemSpeech.h"
#include "video/FramedPicture.h"
#include "video/VideoWriter.h"
#include "widgets/ChimeiCtl_DX.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

using namespace recording;

// Once the last stop (or the one the recording ends at) is on the board, its line is heard out
// and its name shown whole before the tail; a sound or a scroll that never ends holds the
// recording no longer than this, in video time.
constexpr qint64 kEndingLimitMs = 120000;
// How long the start waits at most for the speech engine to say it is open, in wall time.
constexpr int kSpeechOpenLimitMs = 30000;
constexpr qint64 kNoBound = std::numeric_limits<qint64>::max();

bool endReached(const ReplayStatus& s, int untilStop) {
    if (s.phase == ReplayPhase::Finished || s.phase == ReplayPhase::Off)
        return true;
    return untilStop > 0 && s.currentStop >= untilStop;
}

class Recorder : public ClockDriver {
public:
    Recorder(Program& program, RecordingClock& clock, OfflineSoundOutput& output,
             const RecordingMessages& messages, const RecordingRequest& request)
        : m_program(program), m_clock(clock), m_output(output), m_messages(messages),
          m_request(request), m_startMs(clock.monotonicMs()) {}

    // A signal asks the recording to end: the next step ends the video at the frame it
    // reached (or, before the first, leaves no file).
    void interrupt(int signal) {
        if (m_stage == Stage::Done || m_interrupt)
            return;
        m_interrupt = signal;
        if (m_stage == Stage::WaitingForSpeech)
            endInterrupted();
        else
            post();
    }
    ~Recorder() override { release(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Begins once the speech engine is open: the announcements are spoken in the recording.
    // Everything from here on runs in the event loop, which alone can be ended with the
    // exit code.
    void start() {
        QTimer::singleShot(0, &m_inbox, [this] {
            SystemSpeech* speech = m_program.systemSpeech();
            if (!speech) {
                begin();
                return;
            }
            // The engine may answer after the recorder is gone (a run ended before it).
            speech->whenOpen([this, alive = QPointer<QObject>(&m_inbox)] {
                if (alive)
                    begin();
            });
            // An engine that never answers holds the recording up no longer than this.
            QTimer::singleShot(kSpeechOpenLimitMs, &m_inbox, [this] { begin(); });
        });
    }

    // A wait of the ride began: the steps must go on inside it.
    void kick() override { post(); }

private:
    enum class Stage {
        WaitingForSpeech,
        Opening,  // the video is open; its first frame, the board before the Reset, is due
        Starting, // the route is being keyed and reset (its lamp test takes video time)
        Running,
        Ending, // the last stop is on the board: its line and its name are still going on
        Tail,   // the board held after the last stop
        Done,
    };
    enum class Phase { Advance, Record };

    void begin() {
        if (m_stage != Stage::WaitingForSpeech)
            return;
        // A message of the start-up (the settings file) ends the run before any file is made.
        if (m_messages.given()) {
            end(false);
            return;
        }
        if (!open()) {
            end(false);
            return;
        }
        // From here on every wait lets video time pass: the lamp test, a synchronous sound.
        m_clock.setDriver(this);
        m_output.setFrameHandler([this] {
            const qint64 before = m_frames;
            m_clock.waitFor([this, before] { return m_frames > before || m_stage == Stage::Done; });
        });
        m_stage = Stage::Opening;
        m_next = Phase::Record;
        post();
    }

    // One step is due in the event loop: at most one is ever posted.
    void post() {
        if (m_posted || m_stage == Stage::Done || m_stage == Stage::WaitingForSpeech)
            return;
        m_posted = true;
        QMetaObject::invokeMethod(
            &m_inbox, [this] { step(); }, Qt::QueuedConnection);
    }

    void step() {
        m_posted = false;
        if (m_stage == Stage::Done)
            return;
        // Delivered by a hand-turned loop in the middle of a step rather than from a wait
        // (the lamp test's paint): time does not move there, the step comes again later.
        if (m_active > m_clock.waitDepth()) {
            post();
            return;
        }
        ++m_active;
        const auto left = qScopeGuard([this] { --m_active; });
        if (m_next == Phase::Advance) {
            // A wait inside begins with moving the clock, as this step does.
            const StageTimer timer(m_stages, kRide);
            advance();
            m_next = Phase::Record;
        } else {
            m_next = Phase::Advance;
            record();
            m_next = Phase::Advance;
            m_clock.releaseWaits();
        }
        post();
    }

    // The clock moves on to the next frame's time (or to the end of the wait it steps, of
    // the board's hold after the last stop, where that comes first).
    void advance() {
        qint64 bound = m_clock.stepBoundMs();
        if (m_clock.waitDepth() == 0 && m_stage == Stage::Tail)
            bound = m_tailUntil;
        const qint64 now = m_clock.monotonicMs();
        qint64 to = std::min(bound, timeOf(m_frames));
        if (to <= now)
            to = std::max(timeOf(m_frames), now + 1);
        m_clock.advance(to - now);
    }

    // Records the frames whose time the clock has reached, then, outside any wait, goes on to
    // what comes next: the replay's start, the hold after the last stop, the end.
    void record() {
        if (m_messages.given()) {
            end(false);
            return;
        }
        if (m_interrupt) {
            endInterrupted();
            return;
        }
        while (m_stage != Stage::Done && m_failed.ok() && timeOf(m_frames) <= m_clock.monotonicMs())
            recordFrame();
        // Ended in a wait of a frame (a message, a signal): that end said what there was to say.
        if (m_stage == Stage::Done)
            return;
        if (!m_failed.ok()) {
            report(m_failed);
            end(false);
            return;
        }
        if (m_clock.waitDepth() > 0)
            return;
        switch (m_stage) {
        case Stage::Opening:
            startReplay();
            break;
        case Stage::Running:
        case Stage::Ending:
        case Stage::Tail:
            checkEnd();
            break;
        case Stage::WaitingForSpeech:
        case Stage::Starting:
        case Stage::Done:
            break;
        }
    }

    void startReplay() {
        m_stage = Stage::Starting;
        QString why;
        const bool started = beginReplay(&why);
        if (m_stage == Stage::Done)
            return;
        // A refused Reset has said why already, in its own message.
        if (m_messages.given()) {
            end(false);
            return;
        }
        if (!started) {
            qCWarning(lcRecord, "cannot %s: %s", following() ? "follow" : "replay",
                      qPrintable(why));
            end(false);
            return;
        }
        const ReplayStatus s = replayStatus();
        if (m_request.untilStop > 0 &&
            (m_request.untilStop > s.stopCount || m_request.untilStop < s.currentStop)) {
            qCWarning(lcRecord, "cannot record to stop %d: the trip runs from stop %d to %d",
                      m_request.untilStop, s.currentStop, s.stopCount);
            end(false);
            return;
        }
        if (s.stopCount < 2 || s.currentStop >= s.stopCount) {
            qCWarning(lcRecord,
                      "cannot record: the trip from stop %d of route %s has no stop "
                      "to go to (%d stops)",
                      s.currentStop, qPrintable(m_request.route), s.stopCount);
            end(false);
            return;
        }
        m_progress.startAt(s.currentStop);
        m_stage = Stage::Running;
        checkEnd();
    }

    // The end: once the last stop is on the board, its line heard out and its name shown
    // whole (one pass of a name that scrolls), the tail, then the file.
    void checkEnd() {
        const qint64 now = m_clock.monotonicMs();
        if (m_stage == Stage::Running &&
            (endReached(replayStatus(), m_request.untilStop) || feedEnded())) {
            m_stage = Stage::Ending;
            // The board stays at the stop the recording ends at while its line goes on.
            if (m_request.untilStop > 0)
                holdReplay();
            m_endingSince = now;
            m_passSeen = false;
            m_englishSeen = false;
            m_englishWhole = false;
            m_lastPlaced = std::numeric_limits<int>::max();
        }
        if (m_stage == Stage::Ending &&
            ((lineHeardOut() && nameShownWhole()) || now >= m_endingSince + kEndingLimitMs)) {
            m_stage = Stage::Tail;
            m_tailUntil = now + m_request.tailMs;
        }
        if (m_stage == Stage::Tail && now >= m_tailUntil) {
            stopReplay();
            end(true);
        }
    }

    // The program's driver of the ride, reached here only: the replay, or the live follow of
    // a recorded feed.
    bool following() const { return !m_request.followSource.isEmpty(); }
    bool beginReplay(QString* why) {
        if (following()) {
            Program::FollowRequest r;
            r.route = m_request.route;
            r.source = m_request.followSource;
            r.vehicle = m_request.followVehicle;
            r.speed = m_request.speed;
            return m_program.startFollow(r, why);
        }
        return m_program.startReplay(m_request.route, m_request.section, m_request.speed, why);
    }
    ReplayStatus replayStatus() const { return m_program.rideDriver()->status(); }
    void holdReplay() { m_program.rideDriver()->pause(); }
    void stopReplay() { m_program.rideDriver()->stop(); }
    // A recorded feed that has handed out its last snapshot ends the ride once nothing it
    // predicted is still to come and no departure waits for a line.
    bool feedEnded() const {
        if (!following() || !m_program.feedPlayedOut())
            return false;
        const ReplayStatus s = replayStatus();
        return s.phase != ReplayPhase::Waiting && s.nextStepAtMs < 0;
    }

    bool lineHeardOut() {
        const SoundMixer* mixer = m_program.mixer();
        return !m_program.tape().Speaking() && (!mixer || mixer->isIdle());
    }

    // Whether the name on the strip has been seen whole: it fits, or a pass of its scroll has
    // ended (looked at in each frame's picture). A name shown in turn with its English one has
    // been seen whole once the English one has had its turn and given way again.
    bool nameShownWhole() const {
        const ChimeiCtl_DX& strip = *m_program.board().ChimeiCtl;
        if (!strip.english().isEmpty())
            return m_englishWhole;
        return m_passSeen || (!strip.isScrolling() && strip.stripWidth() <= strip.width());
    }

    void watchScroll() {
        if (m_stage != Stage::Ending)
            return;
        const ChimeiCtl_DX& strip = *m_program.board().ChimeiCtl;
        if (strip.showingEnglish())
            m_englishSeen = true;
        else if (m_englishSeen)
            m_englishWhole = true;
        const chimei::ChimeiScroll& scroll = m_program.board().ChimeiCtl->scroll();
        if (!scroll.running())
            return;
        // A pass ends with the pause between passes, or with the strip put back at the right
        // where the pause is too short to be seen in a frame.
        if (scroll.state() == chimei::ChimeiScroll::State::Pausing ||
            (m_lastPlaced != std::numeric_limits<int>::max() && scroll.placed() > m_lastPlaced))
            m_passSeen = true;
        m_lastPlaced = scroll.placed();
    }

    // A signal ended the run: the video so far is kept when it has a frame, and the line says
    // where it stops.
    void endInterrupted() {
        if (m_stage == Stage::Done)
            return;
        const QString name = RecordingSignals::nameOf(m_interrupt);
        if (m_stage == Stage::WaitingForSpeech || m_frames == 0) {
            qCWarning(lcRecord,
                      "%s: the recording stopped before its first frame; no video is "
                      "left",
                      qPrintable(name));
            end(false, 128 + m_interrupt);
            return;
        }
        m_stage = Stage::Done;
        release();
        endLine(videoMs(m_frames));
        flushPending();
        const video::VideoResult r = m_failed.ok() ? m_writer.finish() : m_failed;
        if (r.ok())
            qCWarning(lcRecord, "%s: the video %s stops at frame %lld (%.3f s), at stop %d",
                      qPrintable(name), qPrintable(m_request.file), m_frames,
                      double(m_frames) / m_request.framesPerSecond, m_shownStop);
        else
            report(r);
        QCoreApplication::exit(128 + m_interrupt);
    }

    // Ends the run: the file finished when it is whole, otherwise removed; every wait of the
    // ride is released, and the event loop ends with the exit code.
    void end(bool whole, int failureCode = 1) {
        if (m_stage == Stage::Done)
            return;
        const bool opened = m_stage != Stage::WaitingForSpeech;
        m_stage = Stage::Done;
        release();
        bool ok = false;
        if (whole) {
            progress(true);
            {
                const StageTimer timer(m_stages, kFinish);
                endLine(videoMs(m_frames));
                flushPending();
                ok = report(m_failed) && report(m_writer.finish());
            }
            ok = ok && writeSideFiles(m_request.chaptersFile, m_request.subtitlesFile,
                                      m_request.englishSubtitlesFile, m_chapters, m_lines);
            tellStages();
        } else if (opened) {
            m_writer.abort();
        }
        QCoreApplication::exit(ok ? 0 : failureCode);
    }

    void release() {
        m_clock.setDriver(nullptr);
        m_output.setFrameHandler(nullptr);
    }

    QImage picture() {
        const StageTimer timer(m_stages, kPicture);
        Form1& board = m_program.board();
        // The strip's scroll as far as the clock has come, whatever its own timer did.
        board.ChimeiCtl->advanceScroll();
        watchScroll();
        // Painted into pictures of the recorder's own, made once: no pixmap, no conversion.
        // A window that painted nothing since the last frame is not painted again.
        if (m_boardPicture.take())
            m_composed = QImage();
        QImage image = m_boardPicture.image();
        if (m_request.withConsole) {
            if (m_consolePicture.take())
                m_composed = QImage();
            if (m_composed.isNull()) {
                m_composed =
                    QImage(image.width() + m_consoleWidth,
                           std::max(image.height(), m_consoleHeight), QImage::Format_RGB32);
                m_composed.fill(m_request.background);
                QPainter p(&m_composed);
                p.drawImage(0, 0, image);
                const QImage& console = m_consolePicture.image();
                p.drawImage(image.width(), m_composed.height() - console.height(), console);
            }
            image = m_composed;
            m_withConsoleSize = image.size();
        }
        image.setDevicePixelRatio(1);
        // The same picture as the frame before gives the same frame, made once.
        if (!m_framedFrom.isNull() && image.constBits() == m_framedFrom.constBits())
            return m_framed;
        m_framedFrom = image;
        m_framed = framed(image);
        return m_framed;
    }

    // The picture at its scale, dot for dot, and, with a frame size, at the largest whole
    // scale that fits it, centred on the background.
    QImage framed(const QImage& image) const {
        if (m_request.frameSize.isEmpty())
            return video::scaledWhole(image, m_request.scale);
        return video::framedPicture(image, m_request.frameSize, m_request.background);
    }

    bool open() {
        m_consoleWidth = m_program.console()->width();
        m_consoleHeight = m_program.console()->height();
        const QImage first = picture();
        if (!m_request.frameSize.isEmpty() && m_boardPicture.image().size().isValid()) {
            // The frame must hold the picture at its own size at least.
            const QSize own =
                m_withConsoleSize.isValid() ? m_withConsoleSize : m_boardPicture.image().size();
            if (video::frameScale(own, m_request.frameSize) < 1) {
                qCWarning(lcRecord,
                          "cannot record: the picture (%dx%d) does not fit the frame %dx%d",
                          own.width(), own.height(), m_request.frameSize.width(),
                          m_request.frameSize.height());
                return false;
            }
        }
        m_size = first.size();
        video::VideoFormat format;
        format.size = m_size;
        format.framesPerSecond = m_request.framesPerSecond;
        format.sampleRate = m_program.mixer()->format().rate;
        format.quality =
            m_request.smallFile ? video::VideoQuality::Small : video::VideoQuality::Fast;
        format.soundLanguage = kJapanese;
        // A ride with the English names, of a route that has them, speaks their sentences: a
        // track of their own. (The route's files are read at its Reset, after the file is
        // opened with its tracks.)
        if (m_program.optionsModel().englishShown() &&
            QFileInfo(ride::routeFiles(m_program.optionsModel(), m_request.route).english())
                .isFile())
            m_languages.push_back(kEnglish);
        format.subtitleLanguages = m_languages;
        return report(m_writer.open(m_request.file, format));
    }

    // The file's title once the route is in force: the route (the name its feed gives it, kept
    // in its trip file by the import, else its number), the trip's first and last stop and
    // the date.
    QString title() const {
        const ReplayStatus s = replayStatus();
        return videoTitle(m_request.route, feedRouteName(), m_program.rideDriver()->stopNames(),
                          s.currentStop, m_request.untilStop);
    }
    // The route's name in its feed, from its trip file; empty without one that reads.
    QString feedRouteName() const {
        const ride::RouteFiles files = ride::routeFiles(m_program.optionsModel(), m_request.route);
        const DataIo::TripMatchData trip =
            DataIo::readTripMatchFile(DataIo::tripMatchPathFor(files.fareData()));
        return trip.ok() ? trip.match.routeName() : QString();
    }

    // The spoken lines as subtitles, as SpokenLines makes them.
    void watchSpeech() {
        for (const TimedText& line :
             m_spoken.at(videoMs(m_frames), m_program.tape(), m_program.systemSpeech()))
            addLine(line);
    }
    void endLine(qint64 endMs) {
        for (const TimedText& line : m_spoken.end(endMs))
            addLine(line);
    }
    void addLine(const TimedText& line) {
        if (line.text.trimmed().isEmpty() || line.endMs <= line.startMs)
            return;
        m_lines.push_back(line);
        const auto track = std::find(m_languages.begin(), m_languages.end(), line.language);
        if (track == m_languages.end())
            return;
        const video::VideoResult r = m_writer.addSubtitle(int(track - m_languages.begin()),
                                                          line.startMs, line.endMs, line.text);
        if (!r.ok() && m_failed.ok())
            m_failed = r;
    }

    qint64 videoMs(qint64 frames) const { return frames * 1000 / m_request.framesPerSecond; }

    // Where the wall time went since the recorder was made, the rest being the start (the
    // speech engine's opening, the first frame) and the event loop.
    void tellStages() {
        if (lcRecordStages().isDebugEnabled())
            qCDebug(lcRecordStages, "%s",
                    qPrintable(stagesLine(m_stages, double(m_made.nsecsElapsed()) / 1e9,
                                          double(m_frames) / m_request.framesPerSecond)));
    }

    // A frame shows the board as it is now and carries the sound of its span.
    void recordFrame() {
        QImage image = picture();
        if (image.size() != m_size)
            image = image.copy(QRect(QPoint(0, 0), m_size));
        noteStep();
        watchSpeech();
        {
            const StageTimer timer(m_stages, kSound);
            m_output.step();
        }
        // Ended while the frame's sound waited (a message, a signal): the frame is not added.
        if (m_stage == Stage::Done)
            return;
        ++m_frames;
        const StageTimer timer(m_stages, kEncode);
        // The file's header carries the title: the frames before the route is in force wait
        // for it (the first, and those of the Reset's start).
        m_pending.push_back({image, m_output.take()});
        if (!m_titled && !titleKnown())
            return;
        flushPending();
        if (m_stage == Stage::Running || m_stage == Stage::Ending || m_stage == Stage::Tail)
            progress(false);
    }

    bool titleKnown() const {
        return m_stage == Stage::Running || m_stage == Stage::Ending || m_stage == Stage::Tail ||
               (m_stage == Stage::Starting && replayStatus().currentStop > 0 &&
                !m_program.rideDriver()->stopNames().isEmpty());
    }
    // Hands the waiting frames to the writer, the title first.
    void flushPending() {
        if (!m_titled) {
            m_titled = true;
            m_writer.setTitle(title());
        }
        for (PendingFrame& f : m_pending) {
            const video::VideoResult r = m_writer.addFrame(f.picture, f.sound);
            if (!r.ok() && m_failed.ok())
                m_failed = r;
        }
        m_pending.clear();
    }

    qint64 timeOf(qint64 frame) const {
        return m_startMs + frame * 1000 / m_request.framesPerSecond;
    }

    // The video time each stop is first shown at, on a line of its own: where a video maker
    // puts the chapters, and how a reader checks the steps against the timetable.
    // A stop counts as shown once the strip carries its name (not at the step: Reset's lamp
    // test comes first).
    void noteStep() {
        if (m_stage != Stage::Running && m_stage != Stage::Ending && m_stage != Stage::Tail)
            return;
        const int stop = replayStatus().currentStop;
        if (stop <= 0 || stop == m_shownStop)
            return;
        const QList<QString> names = m_program.rideDriver()->stopNames();
        if (stop > names.size() || m_program.board().ChimeiCtl->chimei() != names[stop - 1])
            return;
        m_shownStop = stop;
        qCInfo(lcRecord, "stop %d shown at %.3f s of video", stop,
               double(m_frames) / m_request.framesPerSecond);
        // Each stop shown is a chapter from that time, titled with its name, and with the
        // English one the strip shows in turn with it.
        ChapterMark chapter{videoMs(m_frames), {TimedText{0, 0, kJapanese, names[stop - 1]}}};
        if (const QString english = m_program.board().ChimeiCtl->english(); !english.isEmpty())
            chapter.names.push_back(TimedText{0, 0, kEnglish, english});
        m_writer.addChapter(chapter.startMs, chapterTitle(chapter));
        m_chapters.push_back(std::move(chapter));
    }

    bool report(const video::VideoResult& r) {
        if (r.ok())
            return true;
        qCWarning(lcRecord, "%s", qPrintable(video::videoMessage(r, m_request.file)));
        return false;
    }

    void progress(bool last) {
        const ReplayStatus s = replayStatus();
        const int end =
            m_request.untilStop > 0 ? std::min(m_request.untilStop, s.stopCount) : s.stopCount;
        m_progress.tell(s.currentStop, s.stopCount, end, last);
    }

    Program& m_program;
    RecordingClock& m_clock;
    OfflineSoundOutput& m_output;
    const RecordingMessages& m_messages;
    const RecordingRequest& m_request;
    const qint64 m_startMs;
    // Receives the posted steps; they die with it.
    QObject m_inbox;
    Stage m_stage = Stage::WaitingForSpeech;
    Phase m_next = Phase::Record;
    bool m_posted = false;
    int m_active = 0; // steps running, one inside another's wait
    qint64 m_tailUntil = 0;
    qint64 m_endingSince = 0;
    bool m_passSeen = false;
    bool m_englishSeen = false;  // the English name has been on the strip since the end began
    bool m_englishWhole = false; // and then given way to the Japanese one again
    int m_lastPlaced = 0;
    int m_interrupt = 0; // the signal that ends the run, 0 for none
    video::VideoWriter m_writer;
    video::VideoResult m_failed;
    QSize m_size;
    WindowPicture m_boardPicture{m_program.board()};
    QSize m_withConsoleSize;
    struct PendingFrame {
        QImage picture;
        std::vector<float> sound;
    };
    std::vector<PendingFrame> m_pending;
    bool m_titled = false;
    // The subtitle tracks by language, and the lines and chapters so far.
    std::vector<QByteArray> m_languages{kJapanese};
    SpokenLines m_spoken;
    std::vector<TimedText> m_lines;
    std::vector<ChapterMark> m_chapters;
    WindowPicture m_consolePicture{*m_program.console()};
    QImage m_composed;   // the two side by side, made again when either changed
    QImage m_framedFrom; // the last picture framed, and its frame
    QImage m_framed;
    int m_consoleWidth = 0;
    int m_consoleHeight = 0;
    qint64 m_frames = 0;
    int m_shownStop = 0;
    QElapsedTimer m_made = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    StageTimes m_stages;
    ProgressLines m_progress;
};

} // namespace

int recordRide(Program& program, RecordingClock& clock, const RecordingMessages& messages,
               const RecordingRequest& request, RecordingSignals& interrupts) {
    OfflineSoundOutput* output = program.recordingOutput();
    if (!output || !program.console() || !program.replay()) {
        qCWarning(lcRecord, "cannot record: the program has no recording output");
        return 1;
    }
    Recorder recorder(program, clock, *output, messages, request);
    interrupts.setHandler([&recorder](int signal) { recorder.interrupt(signal); });
    const auto unhook = qScopeGuard([&interrupts] { interrupts.setHandler(nullptr); });
    recorder.start();
    return QCoreApplication::exec();
}
