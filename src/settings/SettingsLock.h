#pragma once
// One program at a time on a settings file. The program that starts first on a settings file
// holds a lock file beside it ("<settings file>.lock") until it ends; a second start on the same
// file finds it held, says so and saves nothing at its exit, so that it never overwrites what
// the first one saves. A lock left by a program that crashed is stale (its process is gone) and
// is taken over. No widgets: the program's owner takes the lock and tells the message.

#include <QString>

#include <memory>

class QLockFile;

namespace mdlIniIoEx {

class SettingsLock {
public:
    enum class State {
        None,        // no settings file, or no lock asked for
        Held,        // this program holds the lock
        InUse,       // another running program holds it
        Unavailable, // the lock file cannot be made (a read-only folder): nothing is locked
    };

    SettingsLock();
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    // Takes the lock of `settingsPath` at once, without waiting; a stale lock is taken over.
    State take(const QString& settingsPath);
    // Lets the lock go (the program's end does so too).
    void release();
    State state() const { return m_state; }
    // Whether this program may write the settings file: not while another one holds it.
    bool maySave() const { return m_state != State::InUse; }
    // The process that holds the lock when it is InUse, 0 when it cannot be told.
    qint64 holderPid() const { return m_holderPid; }

    // The lock file of `settingsPath`.
    static QString lockPathFor(const QString& settingsPath);
    // The text the program tells when the file is in use.
    static QString inUseText(const QString& settingsPath, qint64 holderPid);

private:
    std::unique_ptr<QLockFile> m_lock;
    State m_state = State::None;
    qint64 m_holderPid = 0;
};

} // namespace mdlIniIoEx
