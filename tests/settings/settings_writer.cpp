// Not a test: a helper for SettingsCrashTest. Writes the settings file `target` with
// writeSettingsFile over and over, alternating the bytes of the files `first` and `second`
// (`second` first), until it is killed. Prints "ready" before its first write and a "." after
// each write that completed. With "once" after the files, writes `second` once and ends (0
// when the write succeeded), printing nothing after "ready".
#include "settings/SettingsFileIo.h"

#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

QByteArray readAll(const char* path) {
    QFile f(QString::fromLocal8Bit(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    const bool once = argc == 5 && std::strcmp(argv[4], "once") == 0;
    if (argc != 4 && !once) {
        std::fprintf(stderr, "usage: settings_writer target first second [once]\n");
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QByteArray contents[] = {readAll(argv[3]), readAll(argv[2])};
    if (contents[0].isEmpty() || contents[1].isEmpty()) {
        std::fprintf(stderr, "settings_writer: cannot read %s or %s\n", argv[2], argv[3]);
        return 2;
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    if (once) {
        const mdlIniIoEx::FileFailure failure =
            mdlIniIoEx::writeSettingsFile(target, contents[0], false);
        return failure.ok() ? 0 : 1;
    }
    for (unsigned k = 0;; ++k) {
        const mdlIniIoEx::FileFailure failure =
            mdlIniIoEx::writeSettingsFile(target, contents[k % 2], false);
        if (!failure.ok()) {
            std::fprintf(stderr, "settings_writer: failure %d\n", failure.number);
            return 1;
        }
        std::fputc('.', stdout);
        std::fflush(stdout);
    }
}
