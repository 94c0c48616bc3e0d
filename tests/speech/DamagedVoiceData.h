#pragma once
// A copy of espeak-ng's data folder with one file cut short, for the voice check and the
// speech's refusal of damaged data. The folder made holds espeak-ng-data, as the speech engine
// and ESPEAK_DATA_PATH take it. Untouched files are links to the system's; the cut one is a
// copy of its first part.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

// Where the tests' CMake found espeak-ng's own data.
#ifndef ESPEAK_NG_DATA_DIR
#error "ESPEAK_NG_DATA_DIR: espeak-ng's installed data folder"
#endif

struct DamagedVoiceData {
    QTemporaryDir dir;
    // The folder to hand to the engine (it holds espeak-ng-data); empty when it could not be
    // made.
    QString folder;

    // `file` (phontab, phondata, ...) keeps `numerator`/`denominator` of its bytes; an empty
    // `file` damages nothing, so that the copy is whole.
    DamagedVoiceData(const QString& file, int numerator, int denominator) {
        const QDir system(QStringLiteral(ESPEAK_NG_DATA_DIR));
        const QString data = dir.filePath(QStringLiteral("espeak-ng-data"));
        if (!dir.isValid() || !system.exists(QStringLiteral("phontab")) || !QDir().mkdir(data))
            return;
        for (const QFileInfo& entry :
             system.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            const QString target = data + u'/' + entry.fileName();
            if (entry.fileName() != file) {
                if (!QFile::link(entry.absoluteFilePath(), target))
                    return;
                continue;
            }
            QFile in(entry.absoluteFilePath());
            QFile out(target);
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
                return;
            const QByteArray whole = in.readAll();
            const qsizetype kept = whole.size() * numerator / denominator;
            if (whole.isEmpty() || out.write(whole.left(kept)) != kept || !out.flush())
                return;
        }
        folder = dir.path();
    }

    // `file` becomes a FIFO that nobody writes: espeak-ng's read of it never returns.
    bool replaceWithFifo(const QString& file) {
        const QByteArray path =
            QFile::encodeName(dir.filePath(QStringLiteral("espeak-ng-data/") + file));
        return !folder.isEmpty() && ::unlink(path.constData()) == 0 &&
               ::mkfifo(path.constData(), 0600) == 0;
    }
};
