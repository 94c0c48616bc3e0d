/*
 * Lets fuzz input reach code that reads by path, by rewriting one in-memory file in place, and
 * starts Qt offscreen.
 */
#include "FuzzSupport.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

MemoryFile::MemoryFile() : m_fd(memfd_create("fuzz-input", 0)) {
    if (m_fd < 0) {
        std::perror("memfd_create");
        std::abort();
    }
    m_path = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

MemoryFile::~MemoryFile() {
    close(m_fd);
}

const QString& MemoryFile::hold(QByteArrayView bytes) {
    // Truncating to zero first drops the tail of a longer earlier input: 3 bytes after 10 leave 3.
    if (ftruncate(m_fd, 0) != 0 ||
        pwrite(m_fd, bytes.data(), size_t(bytes.size()), 0) != ssize_t(bytes.size())) {
        std::perror("memory file");
        std::abort();
    }
    return m_path;
}

void startGuiApplication() {
    // Static because QGuiApplication keeps using argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
}

// Leaks that are not ours: fontconfig's pattern cache, which Qt's font database fills and never
// frees before exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
