#pragma once
// Where the snapshots of a feed come from. A source hands out each snapshot as it comes due
// (`arrived`) and keeps the feed's present: the time the live follow judges the bus by, which
// for a recorded feed is the recording's time, not the wall clock's.
//   - A file: one recorded snapshot, the present standing at its header's timestamp.
//   - A folder of recorded snapshots: every ordinary file in it, played in the order of their
//     header timestamps on the program's clock (reslib/Clock.h) at a speed, the present
//     starting at the earliest one's timestamp.
// Files that do not decode are left out and listed; a folder without one good snapshot, like
// a file that does not decode, fails. Both are read before they start (load), or beforehand
// on a thread of the pool (take), so that a snapshot of 8 MiB never holds up the thread that
// owns the source when it comes due.

#include "realtime/FeedProblem.h"
#include "realtime/RealtimeFeed.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class Clock;
class ClockAlarm;

namespace realtime {

inline constexpr int kMaxSnapshotFiles = 5000;
inline constexpr qint64 kMaxFolderBytes = 512LL * 1024 * 1024;

class FeedSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // Starts handing out snapshots, from the event loop (never within this call).
    virtual void start() = 0;
    virtual void stop() = 0;
    // The feed's present in POSIX milliseconds: for a recorded source the recording's time
    // (0 before its first snapshot), for a live one the clock's now.
    virtual qint64 presentMs() const = 0;
    // Whether a recorded source has handed out all it holds; a live one never has.
    virtual bool playedOut() const { return false; }

signals:
    void arrived(const realtime::Snapshot& snapshot);
    // A snapshot could not be had: what is wrong (with the file, for a recorded one).
    void failed(const realtime::FeedProblem& problem);
};

// Reads and decodes the snapshot file at `path` (an ordinary file of at most kMaxFeedBytes).
// Not Ok with `why` (naming the file) when it cannot be had. A pure function of the file: it
// may run on any thread.
Decoded readSnapshotFile(const QString& path, FeedProblem* why = nullptr);

class SnapshotFileSource : public FeedSource {
    Q_OBJECT

public:
    SnapshotFileSource(const QString& path, Clock& clock, QObject* parent = nullptr);
    ~SnapshotFileSource() override;
    // Reads the file now; false with `why` when it is no snapshot. A source neither loaded
    // nor given its snapshot hands out nothing.
    bool load(FeedProblem* why = nullptr);
    // The same with the file read beforehand (readSnapshotFile, on another thread): false
    // when `decoded` is no snapshot.
    bool take(Decoded decoded);
    void start() override;
    void stop() override;
    qint64 presentMs() const override;
    bool playedOut() const override { return m_delivered; }

private:
    void deliver();

    QString m_path;
    std::unique_ptr<ClockAlarm> m_alarm;
    std::optional<Snapshot> m_snapshot; // read, not yet handed out
    qint64 m_presentMs = 0;
    bool m_delivered = false; // its one snapshot handed out
};

// Every snapshot of a folder, earliest first, and what was left out with why; `why` says why
// there is none when `snapshots` is empty. A pure function of the folder's files: it may run
// on any thread.
struct FolderContents {
    std::vector<Snapshot> snapshots;
    QStringList skipped;
    FeedProblem why;
    bool ok() const { return !snapshots.empty(); }
};
FolderContents readSnapshotFolder(const QString& folder);

class SnapshotFolderSource : public FeedSource {
    Q_OBJECT

public:
    SnapshotFolderSource(const QString& folder, Clock& clock, QObject* parent = nullptr);
    ~SnapshotFolderSource() override;
    // Reads every snapshot of the folder; false with `why` when there is none to play. Files
    // left out are in skipped(), each named once: those that are no snapshot, and those whose
    // names are not UTF-8 (reslib/FileNameBytes.h), which are never opened.
    bool load(FeedProblem* why = nullptr);
    // The same with the folder read beforehand (readSnapshotFolder, on another thread).
    bool take(FolderContents contents, FeedProblem* why = nullptr);
    const QStringList& skipped() const { return m_skipped; }
    // The snapshots read, earliest first.
    const std::vector<Snapshot>& snapshots() const { return m_snapshots; }
    // Whether every snapshot has been handed out.
    bool playedOut() const override { return m_next >= m_snapshots.size(); }

    // How many times as fast as the recording it plays; from now on.
    void setSpeed(int speed);
    void start() override;
    void stop() override;
    qint64 presentMs() const override;

private:
    void schedule();
    void deliverDue();

    QString m_folder;
    Clock& m_clock;
    std::unique_ptr<ClockAlarm> m_alarm;
    std::vector<Snapshot> m_snapshots;
    QStringList m_skipped;
    size_t m_next = 0; // the snapshot to hand out next
    int m_speed = 1;
    bool m_running = false;
    qint64 m_baseFeedMs = 0; // the present at m_baseMonoMs
    qint64 m_baseMonoMs = 0;
};

} // namespace realtime
