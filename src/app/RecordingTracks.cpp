/*
 * Gathers what a recording keeps besides its frames and turns it into text. For each frame the
 * recorder asks WindowPicture for the window's picture, reused while PaintWatch saw no paint, and
 * shows SpokenLines the tape, getting a line back once it is over. The recorder collects those
 * lines and the chapter marks, and writeSideFiles() writes them at the end. Subtitles and chapters
 * count video time; the progress lines count wall time.
 */
#include "app/RecordingTracks.h"

#include "app/RecordLog.h"
#include "reslib/SafeFile.h"
#include "sound/mdlK_Tape.h"

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace recording {

namespace {

// Takes whole seconds and shows hours only from 3600 on: 75 gives "1:15", 3675 gives "1:01:15".
QString clockText(qint64 s) {
    return s >= 3600 ? QStringLiteral("%1:%2:%3")
                           .arg(s / 3600)
                           .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(s % 60, 2, 10, QLatin1Char('0'))
                     : QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// SubRip wants every field padded and a comma before the milliseconds: 3675042 gives
// "01:01:15,042".
QString srtTime(qint64 ms) {
    return QStringLiteral("%1:%2:%3,%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

} // namespace

QString stagesLine(const StageTimes& times, double wall, double video) {
    QString line = QStringLiteral("%1 s of video in %2 s, %3x real time:")
                       .arg(video, 0, 'f', 2)
                       .arg(wall, 0, 'f', 3)
                       .arg(video / wall, 0, 'f', 1);
    double staged = 0;
    for (int k = 0; k < kStages; ++k) {
        const double t = double(times.ns(k)) / 1e9;
        staged += t;
        line += QStringLiteral(" %1 %2 s (%3 %)")
                    .arg(QLatin1String(kStageNames[k]))
                    .arg(t, 0, 'f', 3)
                    .arg(100 * t / wall, 0, 'f', 0);
    }
    // The rest is what the named stages leave of `wall`, not times.ns(kOther), so it also holds
    // time spent before `times` began to count.
    line += QStringLiteral(" other %1 s (%2 %)")
                .arg(wall - staged, 0, 'f', 3)
                .arg(100 * (wall - staged) / wall, 0, 'f', 0);
    return line;
}

bool PaintWatch::paintedSinceLast() {
    // Delivers the queued repaints now, so that their paint events reach eventFilter() before the
    // flag is read; otherwise a change made just before this frame would show up only in a later
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (!m_window.isVisible())
        return true;
    return std::exchange(m_painted, false);
}

// A dialog parented to the window is watched like its other children, but is its own window(), so
// its paints don't count. Returning false lets each event go on to its widget.
bool PaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded)
        watch(static_cast<QChildEvent*>(event)->child()); // a widget made later
    else if (event->type() == QEvent::Paint && !m_taking &&
             static_cast<QWidget*>(watched)->window() == &m_window)
        m_painted = true;
    return false;
}

void PaintWatch::watch(QObject* object) {
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watch(child);
}

std::vector<TimedText> SpokenLines::at(qint64 nowMs, const AnnouncementTape& tape,
                                       const Speech* speech) {
    std::vector<TimedText> ended;
    const bool speaking = tape.Speaking();
    // When the tape goes straight from one line to the next, the old one ends and the new one
    // starts in this same call, both at `nowMs`, so they neither overlap nor leave a gap.
    if (m_line && (!speaking || tape.TapeCursor() != m_cursor))
        ended = end(nowMs);
    if (speaking && !m_line) {
        m_cursor = tape.TapeCursor();
        m_line = TimedText{nowMs, nowMs, kJapanese, tape.Text(m_cursor)};
        m_english = tape.EnglishText(m_cursor);
        m_parts = {};
    }
    // Known once the synthesis has made the Japanese part, which is before it is heard out.
    if (m_line && speech) {
        // Asked again at each frame, since a negative japaneseEndMs means the split is not known
        // yet; m_parts keeps the last known answer for end().
        const SpokenParts parts = speech->spokenParts();
        if (parts.japaneseEndMs >= 0)
            m_parts = parts;
    }
    return ended;
}

std::vector<TimedText> SpokenLines::end(qint64 endMs) {
    if (!m_line)
        return {};
    TimedText line = *m_line;
    m_line.reset();
    line.endMs = endMs;
    std::vector<TimedText> lines;
    if (m_parts.japaneseEndMs >= 0) {
        // The parts count from the line's start: a line from 10000 to 18000 with its Japanese
        // ending at 4000 and English starting at 4300 gives 10000-14000 and 14300-18000. Cut off
        // at 12000, the Japanese ends there and the English span comes out reversed; the
        // recorder's addLine() drops such a span.
        line.endMs = std::min(endMs, line.startMs + m_parts.japaneseEndMs);
        lines.push_back(line);
        if (m_parts.englishStartMs >= 0 && !m_english.trimmed().isEmpty())
            lines.push_back(
                TimedText{line.startMs + m_parts.englishStartMs, endMs, kEnglish, m_english});
        return lines;
    }
    lines.push_back(line);
    return lines;
}

void ProgressLines::tell(int stop, int stops, int end, bool last) {
    if (!m_wall.isValid())
        m_wall.start();
    // m_lastMs starts at -1000, so the first call gets through at once.
    if (!last && m_wall.elapsed() < m_lastMs + 500)
        return;
    // Before the route is keyed there is no trip to tell of.
    if (stop <= 0 || stops <= 0)
        return;
    // From stop 5 to stop 15, being at stop 8 is 0.3. The divisor is at least 1, for a trip that
    // starts where it ends.
    const double done =
        last ? 1.0
             : std::clamp(double(stop - m_firstStop) / std::max(end - m_firstStop, 1), 0.0, 1.0);
    const int percent = int(std::lround(done * 100.0));
    // Leaves m_lastMs alone, so the next real change need not wait another half second.
    if (stop == m_stop && percent == m_percent)
        return;
    m_stop = stop;
    m_percent = percent;
    m_lastMs = m_wall.elapsed();
    // Assumes the pace so far holds: 30 s spent at 0.25 done leaves 90 s.
    const double left = done > 0.01 ? m_wall.elapsed() / 1000.0 * (1.0 - done) / done : 0.0;
    qCInfo(lcRecord, "stop %d of %d, %d %%, about %.0f s left", stop, stops, percent, left);
}

bool WindowPicture::take() {
    if (m_image.size() == m_window.size() && !m_paints.paintedSinceLast())
        return false;
    if (m_image.size() != m_window.size()) {
        m_image = QImage(m_window.size(), QImage::Format_RGB32);
        // Clears the flag, as the new size is rendered below anyway; a paint caused by the resize
        // would otherwise have the next frame render the same content again.
        m_paints.paintedSinceLast();
    }
    // render() sends paint events to the watched widgets; uncounted, they don't make the window
    // look changed at every frame.
    m_paints.taking([&] { m_window.render(&m_image); });
    return true;
}

QString chapterTitle(const ChapterMark& chapter) {
    QStringList parts;
    for (const TimedText& name : chapter.names)
        parts += name.text;
    return parts.join(QStringLiteral(" / "));
}

QByteArray chaptersText(const std::vector<ChapterMark>& chapters) {
    QByteArray text;
    // The first chapter is put at 0:00 whatever its start; later ones are cut to whole seconds,
    // 65900 ms giving "1:05".
    for (size_t k = 0; k < chapters.size(); ++k)
        text += (clockText(k == 0 ? 0 : chapters[k].startMs / 1000) + u' ' +
                 chapterTitle(chapters[k]) + u'\n')
                    .toUtf8();
    return text;
}

QByteArray subRipText(const std::vector<TimedText>& lines, const char* language) {
    QByteArray text;
    int n = 0;
    // Numbers run within one language, so each file counts from 1 without holes. The times and the
    // text go in through one arg() call, which leaves a "%1" inside a spoken text as it is.
    for (const TimedText& line : lines)
        if (line.language == language)
            text += QStringLiteral("%1\n%2 --> %3\n%4\n\n")
                        .arg(++n)
                        .arg(srtTime(line.startMs), srtTime(line.endMs), line.text)
                        .toUtf8();
    return text;
}

bool writeSideFiles(const QString& chaptersFile, const QString& japaneseFile,
                    const QString& englishFile, const std::vector<ChapterMark>& chapters,
                    const std::vector<TimedText>& lines) {
    auto write = [](const QString& path, const QByteArray& bytes) {
        const reslib::SafeWriteResult r = reslib::writeFileSafely(path, bytes);
        if (r.ok())
            return true;
        qCWarning(lcRecord, "cannot write %s: %s", qPrintable(path),
                  qPrintable(reslib::safeWriteProblem(r)));
        return false;
    };
    bool ok = true;
    // write() stands before `&& ok` so that a file that failed doesn't keep the others from being
    // written.
    if (!chaptersFile.isEmpty())
        ok = write(chaptersFile, chaptersText(chapters)) && ok;
    for (const auto& [path, language] :
         {std::pair{japaneseFile, kJapanese}, std::pair{englishFile, kEnglish}})
        if (!path.isEmpty())
            ok = write(path, subRipText(lines, language)) && ok;
    return ok;
}

QString videoTitle(const QString& route, const QString& routeName, const QList<QString>& names,
                   int currentStop, int untilStop) {
    // Without a current stop within `names` there are no end stops to name, so the title is the
    // route alone.
    if (names.isEmpty() || currentStop <= 0 || currentStop > names.size())
        return !routeName.isEmpty()
                   ? routeName
                   : QCoreApplication::translate("RideRecorder", "%1系統").arg(route);
    // Stops count from 1, hence the `- 1` below. Of 20 stops, an untilStop of 0 gives 20, 12 gives
    // 12, and 25 is held to 20, which keeps the index inside the list.
    const int last =
        untilStop > 0 ? std::min<int>(untilStop, int(names.size())) : int(names.size());
    const QString date = QDate::currentDate().toString(Qt::ISODate);
    if (!routeName.isEmpty())
        return QStringLiteral("%1 %2→%3 %4")
            .arg(routeName, names[currentStop - 1], names[last - 1], date);
    return QCoreApplication::translate("RideRecorder", "%1系統 %2→%3 %4")
        .arg(route, names[currentStop - 1], names[last - 1], date);
}

} // namespace recording
