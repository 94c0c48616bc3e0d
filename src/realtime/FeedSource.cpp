/*
 * Reads recorded snapshots from a file or a folder and plays them through `arrived`. The two read
 * functions return plain values, which a source takes in through load() or take(); until then
 * start() has nothing to play. After start() an alarm of the clock drives everything: the file
 * source hands out its one snapshot, the folder source hands out what is due and sets the alarm
 * for the next. The folder source derives its present from a pair of base times and the speed, so
 * whatever changes the pace or halts the play must first move that base.
 */
#include "realtime/FeedSource.h"

#include "reslib/Clock.h"
#include "reslib/FileNameBytes.h"
#include "reslib/OrdinaryFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace realtime {

Decoded readSnapshotFile(const QString& path, FeedProblem* why) {
    const reslib::FileBytes file = reslib::readOrdinaryFile(path, kMaxFeedBytes);
    if (!file.ok()) {
        Decoded d;
        // Apart from the size limit, a failed read comes back as NotAFeed, so a caller that must
        // tell a missing file from an unreadable one has to pass `why`.
        d.status = file.status == reslib::FileReadStatus::TooLarge ? DecodeStatus::TooLarge
                                                                   : DecodeStatus::NotAFeed;
        d.size = file.size;
        if (why) {
            *why = {};
            why->where = path;
            why->number = file.size;
            why->detail = file.systemError;
            switch (file.status) {
            case reslib::FileReadStatus::Ok:
            case reslib::FileReadStatus::Missing:
                why->fault = FeedFault::NoSuchFile;
                break;
            case reslib::FileReadStatus::NotOrdinary:
                why->fault = FeedFault::NotAFile;
                break;
            case reslib::FileReadStatus::Unreadable:
                why->fault = FeedFault::FileUnreadable;
                break;
            case reslib::FileReadStatus::TooLarge:
                why->fault = FeedFault::FileTooLarge;
                break;
            }
        }
        return d;
    }
    // On success `why` is left as it was, so callers go by the returned status and not by an empty
    // `why`.
    Decoded d = decodeFeed(file.bytes);
    if (!d.ok() && why)
        *why = {FeedFault::NotAFeed, path, d.size, d.status, {}, {}};
    return d;
}

SnapshotFileSource::SnapshotFileSource(const QString& path, Clock& clock, QObject* parent)
    : FeedSource(parent), m_path(path), m_alarm(clock.alarm([this] { deliver(); })) {}

SnapshotFileSource::~SnapshotFileSource() = default;

bool SnapshotFileSource::load(FeedProblem* why) {
    return take(readSnapshotFile(m_path, why));
}

bool SnapshotFileSource::take(Decoded decoded) {
    // The old snapshot goes first: after a failed take the source is empty and start() sets no
    // alarm.
    m_snapshot.reset();
    if (!decoded.ok())
        return false;
    m_snapshot = std::move(decoded.snapshot);
    return true;
}

void SnapshotFileSource::start() {
    if (m_snapshot)
        m_alarm->setAt(0); // at the next chance
}

void SnapshotFileSource::stop() {
    m_alarm->cancel();
}

qint64 SnapshotFileSource::presentMs() const {
    return m_presentMs;
}

void SnapshotFileSource::deliver() {
    if (!m_snapshot)
        return;
    // The snapshot is moved out and the members are settled before the signal, so a slot that asks
    // presentMs() or playedOut() finds the source already past it.
    const Snapshot snapshot = std::move(*m_snapshot);
    m_snapshot.reset();
    m_delivered = true;
    m_presentMs = snapshot.timestamp * 1000;
    emit arrived(snapshot);
}

SnapshotFolderSource::SnapshotFolderSource(const QString& folder, Clock& clock, QObject* parent)
    : FeedSource(parent), m_folder(folder), m_clock(clock),
      m_alarm(clock.alarm([this] { deliverDue(); })) {}

SnapshotFolderSource::~SnapshotFolderSource() = default;

FolderContents readSnapshotFolder(const QString& folder) {
    FolderContents c;
    const QDir dir(folder);
    // Sorted by name, so that snapshots of one timestamp keep the order they were recorded in.
    const reslib::FolderNames entries = reslib::folderNames(folder);
    if (!entries.opened) {
        c.why.fault =
            QFileInfo(folder).isDir() ? FeedFault::FolderUnreadable : FeedFault::NoSuchFolder;
        c.why.where = folder;
        return c;
    }
    // A name that is not UTF-8 would be opened as another name: left out, and said.
    for (const QString& odd : entries.notUtf8)
        c.skipped << dir.filePath(odd) + QStringLiteral(": the name is not UTF-8; ") +
                         reslib::renameAdvice();
    qint64 total = 0;
    int files = 0;
    for (const QString& name : entries.names) {
        // Subfolders are passed over without a word and do not count towards kMaxSnapshotFiles;
        // files that turn out not to decode do count.
        if (!QFileInfo(dir.filePath(name)).isFile())
            continue;
        if (++files > kMaxSnapshotFiles) {
            c.skipped << folder + QStringLiteral(": more than %1 files; the rest are left out")
                                      .arg(kMaxSnapshotFiles);
            break;
        }
        FeedProblem problem;
        Decoded d = readSnapshotFile(dir.filePath(name), &problem);
        if (!d.ok()) {
            c.skipped << problem.text();
            continue;
        }
        total += d.size;
        // The snapshot that crosses the limit is itself left out, and those read before it are
        // kept.
        if (total > kMaxFolderBytes) {
            c.skipped << folder + QStringLiteral(": more than %1 bytes of snapshots; the rest are "
                                                 "left out")
                                      .arg(kMaxFolderBytes);
            break;
        }
        c.snapshots.push_back(std::move(d.snapshot));
    }
    std::stable_sort(
        c.snapshots.begin(), c.snapshots.end(),
        [](const Snapshot& a, const Snapshot& b) { return a.timestamp < b.timestamp; });
    if (c.snapshots.empty())
        c.why = {FeedFault::NoSnapshotInFolder, folder, 0, DecodeStatus::Ok, {}, c.skipped};
    return c;
}

bool SnapshotFolderSource::load(FeedProblem* why) {
    return take(readSnapshotFolder(m_folder), why);
}

bool SnapshotFolderSource::take(FolderContents contents, FeedProblem* why) {
    m_snapshots = std::move(contents.snapshots);
    m_skipped = std::move(contents.skipped);
    m_next = 0;
    if (m_snapshots.empty()) {
        if (why)
            *why = contents.why;
        return false;
    }
    return true;
}

void SnapshotFolderSource::setSpeed(int speed) {
    // schedule() divides by the speed, so it must be at least 1.
    speed = std::max(speed, 1);
    if (speed == m_speed)
        return;
    if (m_running) { // the present goes on from where it is, at the new speed
        // The base moves before m_speed changes, because presentMs() must still count the time
        // gone at the old speed. From a base of 100000, 2000 ms at speed 1 make it 102000, and a
        // new speed of 10 counts on from there.
        m_baseFeedMs = presentMs();
        m_baseMonoMs = m_clock.monotonicMs();
    }
    m_speed = speed;
    if (m_running)
        schedule();
}

void SnapshotFolderSource::start() {
    if (m_snapshots.empty() || m_running)
        return;
    // Only a first start takes the earliest timestamp; after stop() the base holds the time
    // reached, and play resumes there.
    if (m_next == 0 && m_baseFeedMs == 0)
        m_baseFeedMs = m_snapshots.front().timestamp * 1000;
    m_baseMonoMs = m_clock.monotonicMs();
    m_running = true;
    schedule();
}

void SnapshotFolderSource::stop() {
    if (!m_running)
        return;
    // Read while m_running is still true: afterwards presentMs() returns the old base and the time
    // played would be lost.
    m_baseFeedMs = presentMs();
    m_running = false;
    m_alarm->cancel();
}

qint64 SnapshotFolderSource::presentMs() const {
    if (!m_running)
        return m_baseFeedMs;
    return m_baseFeedMs + (m_clock.monotonicMs() - m_baseMonoMs) * m_speed;
}

void SnapshotFolderSource::schedule() {
    if (m_next >= m_snapshots.size()) {
        m_alarm->cancel();
        return;
    }
    const qint64 dueFeedMs = m_snapshots[m_next].timestamp * 1000;
    // An overdue snapshot waits 0. One that is 2501 ms of feed time ahead at speed 10 waits (2501
    // + 9) / 10 = 251 ms; 250 would be 1 ms of feed time short.
    const qint64 waitFeedMs = std::max<qint64>(dueFeedMs - presentMs(), 0);
    // Rounded up, so that the present has reached the snapshot when the alarm fires.
    m_alarm->setAt(m_clock.monotonicMs() + (waitFeedMs + m_speed - 1) / m_speed);
}

void SnapshotFolderSource::deliverDue() {
    if (!m_running)
        return;
    // Several due at once (a fast speed, a late alarm): only the latest is handed out, as a
    // fetch would only see it.
    const qint64 now = presentMs();
    size_t due = m_next;
    while (due < m_snapshots.size() && m_snapshots[due].timestamp * 1000 <= now)
        ++due;
    if (due > m_next) {
        // Moved on before the signal, so playedOut() is already right inside a slot.
        m_next = due;
        emit arrived(m_snapshots[due - 1]);
    }
    // Asked again because a slot of `arrived` may have called stop().
    if (m_running)
        schedule();
}

} // namespace realtime
