#pragma once
// fontconfig reads its configuration and its font caches when a window first measures text:
// several milliseconds of the start that nothing else waits for before. FontWarmUp has it done
// on a thread of its own while the application object is made and the display is reached; the
// first window that measures text waits for it with `join`, so the work is never done twice.
// Once the application object is there, Qt's font database (every installed face listed from
// fontconfig, about a third of the fonts' cost at start) is filled on a thread as well, while
// the windows are built; a window that measures text first waits for it on the database's own
// lock, so it too is done once.

#include <thread>

class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Returns once fontconfig is ready; again at once.
    void join();
    // Begins filling Qt's font database; call it after the application object is made.
    void fillQtDatabase();
    // Returns once the database is filled; call it before the application object goes.
    void joinQtDatabase();

private:
    std::thread m_thread;
    std::thread m_qtDatabase;
};
