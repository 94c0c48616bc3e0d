#pragma once
// The parts of a recording that keep its books apart from driving the ride: where its wall time
// went, whether a window painted since its last frame, and the timed texts of its chapters and
// subtitles with the side files made of them (--chapters, --subtitles).

#include "sound/Speech.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class AnnouncementTape;

namespace recording {

// The stages a recording's wall time goes to, for the line of lcRecordStages at its end.
enum TimedStage { kRide, kPicture, kSound, kEncode, kFinish, kStages, kOther = kStages };
inline constexpr const char* kStageNames[kStages] = {"ride", "picture", "sound", "encoding",
                                                     "finish"};

// The wall time of each stage, exclusive: a stage entered inside another (a frame recorded in a
// wait of the ride) stops the other's count until it ends.
class StageTimes {
public:
    StageTimes() { m_lap.start(); }
    // Counts from now on to `stage`, returns the stage counted before.
    int enter(int stage) {
        m_ns[m_current] += m_lap.nsecsElapsed();
        m_lap.start();
        return std::exchange(m_current, stage);
    }
    qint64 ns(int stage) const { return m_ns[stage]; }

private:
    QElapsedTimer m_lap;
    int m_current = kOther;
    qint64 m_ns[kStages + 1] = {};
};

class StageTimer {
public:
    StageTimer(StageTimes& times, int stage) : m_times(times), m_outer(times.enter(stage)) {}
    ~StageTimer() { m_times.enter(m_outer); }
    StageTimer(const StageTimer&) = delete;
    StageTimer& operator=(const StageTimer&) = delete;

private:
    StageTimes& m_times;
    int m_outer;
};

// The stages' line of lcRecordStages: `video` seconds in `wall` seconds, each stage's seconds and
// share, and the rest.
QString stagesLine(const StageTimes& times, double wall, double video);

// Whether a window has painted anything since it was last taken: every paint event of the
// window or a widget in it, but those of taking the picture itself. A window that is not
// shown is not painted by the window system, so it counts as always painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& window) : m_window(window) { watch(&window); }
    // Paints what the window has been asked to paint, then says whether it painted since the
    // last call.
    bool paintedSinceLast();
    // The paints from now to the end of `take` are the picture's own.
    template <class Take> void taking(Take take) {
        m_taking = true;
        take();
        m_taking = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window and every widget in it, those added later too, are watched.
    void watch(QObject* object);

    QWidget& m_window;
    bool m_painted = true;
    bool m_taking = false;
};

// A window's picture, painted again only when the window painted since it was last taken.
class WindowPicture {
public:
    explicit WindowPicture(QWidget& window) : m_window(window), m_paints(window) {}
    // Takes the window's picture when it painted or changed size since; true when it did.
    bool take();
    const QImage& image() const { return m_image; }

private:
    QWidget& m_window;
    PaintWatch m_paints;
    QImage m_image;
};

// ISO 639-2, as the containers tag a track's language.
inline constexpr char kJapanese[] = "jpn";
inline constexpr char kEnglish[] = "eng";

// A text in a language at a span of video time: a spoken line, or a name.
struct TimedText {
    qint64 startMs = 0;
    qint64 endMs = 0;
    QByteArray language;
    QString text;
};
// A chapter: from a stop's first showing, titled with its names (Japanese, and others a ride
// gives).
struct ChapterMark {
    qint64 startMs = 0;
    std::vector<TimedText> names;
};

// The spoken lines as subtitles: a line begins at the frame whose sound it starts in (the
// frame's sound waits for the line's first, so that is where it is heard) and lasts until the
// frame its last sound was heard in. Of a line with an English sentence, the speech tells where
// in its sound the Japanese part ends and the English begins: the Japanese subtitle ends there,
// and the English one runs from its start to the line's end.
class SpokenLines {
public:
    // The tape and the speech at video time `nowMs`, a frame's start: the subtitles of a line
    // that ended (its Japanese, then its English), if one did.
    std::vector<TimedText> at(qint64 nowMs, const AnnouncementTape& tape, const Speech* speech);
    // The line being spoken, ended at `endMs`.
    std::vector<TimedText> end(qint64 endMs);

private:
    std::optional<TimedText> m_line; // the line being spoken
    int m_cursor = 0;
    QString m_english;   // its English sentence, when English is spoken
    SpokenParts m_parts; // where the speech put its parts, once known
};

// Stop k of n, how far, and the time left on standard error: a line at most twice a wall
// second, and only when the stop or how far has changed since the last, so that no line comes
// twice.
class ProgressLines {
public:
    void startAt(int stop) { m_firstStop = stop; }
    // The ride at `stop` of `stops`, ending at `end`; `last` tells it has ended.
    void tell(int stop, int stops, int end, bool last);

private:
    QElapsedTimer m_wall;
    qint64 m_lastMs = -1000;
    int m_stop = 0;
    int m_firstStop = 1; // the stop the trip started at
    int m_percent = -1;
};

// A chapter's title: its names in each language, the Japanese first.
QString chapterTitle(const ChapterMark& chapter);
// The chapters as video sites read them from a description: "0:00 Name" a line, the first at 0.
QByteArray chaptersText(const std::vector<ChapterMark>& chapters);
// The lines of `language` as a SubRip file.
QByteArray subRipText(const std::vector<TimedText>& lines, const char* language);

// Writes the side files asked for (an empty path: none): the chapters as "0:00 Name" lines,
// the Japanese and the English subtitles as SubRip, a file each, as video sites take a track.
// False, each failure said through lcRecord, when one cannot be written.
bool writeSideFiles(const QString& chaptersFile, const QString& japaneseFile,
                    const QString& englishFile, const std::vector<ChapterMark>& chapters,
                    const std::vector<TimedText>& lines);

// The video's title: the feed's route name (or "N系統") and, once the ride is on the board,
// its first and last stop (the one the recording ends at) and the date.
QString videoTitle(const QString& route, const QString& routeName, const QList<QString>& names,
                   int currentStop, int untilStop);

} // namespace recording
