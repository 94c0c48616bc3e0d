#include "settings/SettingsFileIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mdlIniIoEx {

FileFailure fileNotFound() {
    return {53, QStringLiteral("ファイルが見つかりません。")};
}
FileFailure inputPastEnd() {
    return {62, QStringLiteral("ファイルの終わりを超えて入力しようとしました。")};
}
FileFailure permissionDenied() {
    return {70, QStringLiteral("書き込みできません。")};
}
FileFailure pathAccessError() {
    return {75, QStringLiteral("パス名が無効です。")};
}
FileFailure diskFull() {
    return {61, QStringLiteral("ディスクの空き容量が不足しています。")};
}
FileFailure invalidProperty() {
    return {380, QStringLiteral("プロパティの値が不正です。")};
}
FileFailure overflow() {
    return {6, QStringLiteral("オーバーフローしました。")};
}

QString settingsPathFor(const QString& programFolder, const QString& programName,
                        const QString& configFolder, bool installed) {
    const QString name = programName + QStringLiteral(".in4");
    const QFileInfo folder(programFolder);
    if (!installed && folder.isDir() && folder.isWritable())
        return QDir(programFolder).filePath(name);
    return QDir(configFolder).filePath(name);
}

QString badCopyPath(const QString& path) {
    return path + QStringLiteral(".bad");
}

SettingsFileData readSettingsFile(const QString& path) {
    SettingsFileData data;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile()) {
        data.failure = fileNotFound();
        return data;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The runtime's answer to a file that is there but cannot be opened.
        data.failure = pathAccessError();
        return data;
    }
    data.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        data.failure = {57, QStringLiteral("デバイス I/O エラーです。")};
    return data;
}

namespace {

FileFailure failureOf(const QFileDevice& file) {
    switch (file.error()) {
    case QFileDevice::NoError:
        return {};
    case QFileDevice::PermissionsError:
        return permissionDenied();
    case QFileDevice::ResourceError:
        return diskFull();
    default:
        return pathAccessError();
    }
}

} // namespace

FileFailure writeSettingsFile(const QString& path, const QByteArray& bytes, bool keepOld) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return permissionDenied();
    if (keepOld && info.isFile()) {
        const QString bad = badCopyPath(path);
        QFile::remove(bad);
        if (!QFile::copy(path, bad))
            return permissionDenied();
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failureOf(file);
    if (file.write(bytes) != bytes.size()) {
        const FileFailure failure = failureOf(file);
        file.cancelWriting();
        return failure.ok() ? diskFull() : failure;
    }
    if (!file.commit()) {
        const FileFailure failure = failureOf(file);
        return failure.ok() ? pathAccessError() : failure;
    }
    return {};
}

} // namespace mdlIniIoEx
