#include "settings/SettingsLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace mdlIniIoEx {

SettingsLock::SettingsLock() = default;

SettingsLock::~SettingsLock() = default;

QString SettingsLock::lockPathFor(const QString& settingsPath) {
    return settingsPath + QStringLiteral(".lock");
}

QString SettingsLock::inUseText(const QString& settingsPath, qint64 holderPid) {
    QString text =
        QCoreApplication::translate("SettingsFile", "設定ファイルは別のプログラムが使用中です");
    if (holderPid > 0)
        text += QCoreApplication::translate("SettingsFile", "（プロセス %1）").arg(holderPid);
    return text +
           QCoreApplication::translate(
               "SettingsFile", "。\r\nこのプログラムは終了時に設定を保存しません。\r\n\r\n") +
           QDir::toNativeSeparators(settingsPath);
}

SettingsLock::State SettingsLock::take(const QString& settingsPath) {
    release();
    if (settingsPath.isEmpty())
        return m_state = State::None;
    // The lock is the folder's: a folder that does not exist yet is made by the first save.
    const QFileInfo folder(QFileInfo(settingsPath).absolutePath());
    if (!folder.isDir())
        QDir().mkpath(folder.absoluteFilePath());
    m_lock = std::make_unique<QLockFile>(lockPathFor(settingsPath));
    // Only a holder that is gone makes a lock stale, however old it is: a program may run for
    // days.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return m_state = State::Held;
    if (m_lock->error() == QLockFile::LockFailedError) {
        QString host, application;
        if (!m_lock->getLockInfo(&m_holderPid, &host, &application))
            m_holderPid = 0;
        m_lock.reset();
        return m_state = State::InUse;
    }
    m_lock.reset();
    return m_state = State::Unavailable;
}

void SettingsLock::release() {
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
    m_state = State::None;
    m_holderPid = 0;
}

} // namespace mdlIniIoEx
