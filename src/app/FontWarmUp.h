#pragma once
// fontconfig reads its configuration and its font caches when a window first measures text:
// several milliseconds of the start that nothing else waits for before. FontWarmUp has it done
// on a thread of its own while the application object is made and the display is reached; the
// first window that measures text waits for it with `join`, so the work is never done twice.

#include <thread>

class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Returns once fontconfig is ready; again at once.
    void join();

private:
    std::thread m_thread;
};
