/*
 * Moves the settings records between memory and the file at m_path, and words a failure for the
 * user. load() reads the bytes and then decodes them, save() encodes and then writes. m_loadFailed
 * carries a bad load over to the next save, which hands it to the writer.
 */
#include "settings/mdlIniIoEx.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace mdlIniIoEx {

QString SettingsFile::failureText(const FileFailure& failure, bool keptAsBad) const {
    QString text = QCoreApplication::translate("SettingsFile", "エラー Code:") +
                   QString::number(failure.number) +
                   QCoreApplication::translate("SettingsFile", "\r\n内容:") + failure.description;
    if (keptAsBad)
        text += QCoreApplication::translate("SettingsFile", "\r\n\r\nこの設定ファイルは終了時に ") +
                QFileInfo(badCopyPath(m_path)).fileName() +
                QCoreApplication::translate("SettingsFile", " として残します。");
    return text;
}

FileFailure SettingsFile::save(const SettingsRecords& records) {
    if (m_path.isEmpty())
        return {};
    // Kept before the write, so records() gives the new values even when the write fails.
    m_records = records;
    return writeSettingsFile(m_path, encodeSettings(m_records), m_loadFailed);
}

SettingsFile::Loaded SettingsFile::load() {
    m_loadFailed = false;
    Loaded result;
    if (m_path.isEmpty())
        return result;
    const SettingsFileData file = readSettingsFile(m_path);
    if (file.failure.number == fileNotFound().number)
        return result;
    result.found = true;
    result.failure = file.failure;
    // Set before decoding: a file whose bytes arrive but do not decode ends with read true and a
    // failure.
    result.read = file.failure.ok();
    if (result.failure.ok()) {
        const SettingsReadResult read = decodeSettings(file.bytes);
        if (read.ok()) {
            m_records = read.records;
            result.records = m_records;
        } else {
            result.failure = inputPastEnd();
        }
    }
    if (!result.failure.ok())
        m_loadFailed = true;
    return result;
}

} // namespace mdlIniIoEx
