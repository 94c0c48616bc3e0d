/*
 * Reads and replaces the settings file as raw bytes, and turns each system error or shared-writer
 * status into a numbered FileFailure for the message. Both directions work on ordinary files only.
 * A write resolves its target once, then, if the old file is to be kept, reads it through the same
 * reader and stores the copy before the target is replaced. Nothing is remembered between calls: a
 * failure travels only in the return value, and the first one ends the write.
 */
#include "settings/SettingsFileIo.h"

#include "reslib/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace mdlIniIoEx {

FileFailure fileNotFound() {
    return {53, QCoreApplication::translate("SettingsFile", "ファイルが見つかりません。")};
}
FileFailure inputPastEnd() {
    return {62, QCoreApplication::translate("SettingsFile",
                                            "ファイルの終わりを超えて入力しようとしました。")};
}
FileFailure permissionDenied() {
    return {70, QCoreApplication::translate("SettingsFile", "書き込みできません。")};
}
FileFailure pathAccessError() {
    return {75, QCoreApplication::translate("SettingsFile", "パス名が無効です。")};
}
FileFailure diskFull() {
    return {61,
            QCoreApplication::translate("SettingsFile", "ディスクの空き容量が不足しています。")};
}
FileFailure deviceIoError() {
    return {57, QCoreApplication::translate("SettingsFile", "デバイス I/O エラーです。")};
}
FileFailure invalidProperty() {
    return {380, QCoreApplication::translate("SettingsFile", "プロパティの値が不正です。")};
}
FileFailure overflow() {
    return {6, QCoreApplication::translate("SettingsFile", "オーバーフローしました。")};
}
FileFailure sharedLinkRefused() {
    return {70,
            QCoreApplication::translate(
                "SettingsFile", "書き込みできません。共有フォルダー (/tmp など) にある他の利用者の"
                                "リンクはたどりません。")};
}

QString settingsPathFor(const QString& programFolder, const QString& programName,
                        const QString& configFolder, bool installed) {
    const QString name = programName + QStringLiteral(".in4");
    const QFileInfo folder(programFolder);
    // A missing folder fails isDir() and a read-only one isWritable(); both fall through to
    // `configFolder`, which is not tested here because writeSettingsFile() creates it when needed.
    if (!installed && folder.isDir() && folder.isWritable())
        return QDir(programFolder).filePath(name);
    return QDir(configFolder).filePath(name);
}

QString badCopyPath(const QString& path) {
    return path + QStringLiteral(".bad");
}

bool temporaryFileOf(const QString& name, const QString& fileName) {
    return reslib::isTemporaryFileOf(name, fileName);
}

namespace {

// A failed system call's failure, as the runtime names it.
FileFailure failureOfErrno(int error) {
    // A used-up quota and the file size limit count as a full disk, since the bytes did not fit.
    // An error without a case, such as EACCES, ends as 75.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull();
    case EIO:
        return deviceIoError();
    default:
        return pathAccessError();
    }
}

// The shared writer's failure as the runtime names it.
FileFailure failureOf(const reslib::SafeWriteResult& r) {
    switch (r.status) {
    case reslib::SafeWriteStatus::Ok:
        return {};
    case reslib::SafeWriteStatus::NotOrdinary:
    case reslib::SafeWriteStatus::BadLink:
        return pathAccessError();
    case reslib::SafeWriteStatus::SharedLink:
        return sharedLinkRefused();
    // Only here does `r.error` decide, so this case leaves the switch for the errno mapping below.
    case reslib::SafeWriteStatus::SystemError:
        break;
    }
    return failureOfErrno(r.error);
}

} // namespace

// When a read fails midway, the bytes read so far stay in the result beside the failure, so a
// caller must test `failure` before using `bytes`.
SettingsFileData readSettingsFile(const QString& path, qsizetype limit) {
    SettingsFileData data;
    if (path.isEmpty()) {
        data.failure = fileNotFound();
        return data;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist and
        // counts as missing, like ENOENT.
        data.failure = (errno == ENOENT || errno == ENOTDIR) ? fileNotFound() : pathAccessError();
        return data;
    }
    if (!S_ISREG(st.st_mode)) {
        data.failure = pathAccessError();
        return data;
    }
    // Non-blocking, and checked again once open: the path may have changed in between.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // The runtime's answer to a file that is there but cannot be opened.
        data.failure = pathAccessError();
        return data;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        data.failure = pathAccessError();
        return data;
    }
    QByteArray buffer(qsizetype(64 * 1024), Qt::Uninitialized);
    // One read may return less than asked, so the loop runs until the end of the file or the
    // limit. With a limit of 100000, the first read asks for 65536 bytes and, if it gets them, the
    // second for at most 34464.
    while (data.bytes.size() < limit) {
        const ssize_t n =
            ::read(fd, buffer.data(), size_t(std::min(buffer.size(), limit - data.bytes.size())));
        // A signal interrupted the call before any byte arrived; it is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            data.failure = deviceIoError();
            break;
        }
        if (n == 0)
            break;
        data.bytes.append(buffer.constData(), n);
    }
    ::close(fd);
    return data;
}

FileFailure writeSettingsFile(const QString& path, const QByteArray& bytes, bool keepOld) {
    const QFileInfo info(path);
    // The empty path is tested first, so no folder is made for it. mkpath() also succeeds when the
    // folder is already there.
    if (path.isEmpty() || !QDir().mkpath(info.absolutePath()))
        return permissionDenied();
    const reslib::WriteTarget target = reslib::resolveWriteTarget(info.absoluteFilePath());
    if (!target.result.ok())
        return failureOf(target.result);
    if (keepOld && target.exists) {
        // The copy is read without the usual limit, as it must hold the whole old file and not
        // just its first 4 MB.
        const SettingsFileData old =
            readSettingsFile(QFile::decodeName(target.path), std::numeric_limits<qsizetype>::max());
        if (!old.failure.ok())
            return old.failure;
        // The copy is named after the path as given, so for a link it lies beside the link, not
        // beside the linked file. If it fails, the function returns with the old file still in
        // place.
        const FileFailure failure =
            failureOf(reslib::writeFileSafely(badCopyPath(info.absoluteFilePath()), old.bytes));
        if (!failure.ok())
            return failure;
    }
    return failureOf(reslib::replaceTarget(target, bytes));
}

} // namespace mdlIniIoEx
