// What the harnesses share: the input as a Qt byte view, and a file in memory for the readers
// that take a path (libsndfile, FluidSynth's loader, libzip).
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

inline QByteArrayView fuzzBytes(const uint8_t* data, size_t size) {
    return QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size));
}

// An anonymous file in memory (memfd) holding the latest input, named by its /proc path, which
// opens as an ordinary file.
class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Replaces the file's content with `bytes`; its path stays the same.
    const QString& hold(QByteArrayView bytes);
    const QString& path() const { return m_path; }

private:
    int m_fd = -1;
    QString m_path;
};

// A QGuiApplication on the offscreen platform, made once, for the harnesses that draw.
void startGuiApplication();
