#pragma once
// The launcher as an X client, as a desktop's panel or task bar is one: while a program starts,
// it holds its own connection to the display, is told of every top-level window made and
// mapped (SubstructureNotify on the root window), and sees a window's first paint as the X
// server shows it: the first drawing into the window that the X server reports (a DAMAGE
// notification, asked for as the window is made). Only the first top-level window of the size
// asked for is watched.

#include <atomic>
#include <thread>

struct xcb_connection_t;

class ServerWatch {
public:
    // Connects to $DISPLAY; `ok()` says whether it could.
    ServerWatch();
    ~ServerWatch();
    ServerWatch(const ServerWatch&) = delete;
    ServerWatch& operator=(const ServerWatch&) = delete;

    bool ok() const { return m_connection != nullptr; }
    // Watches for a window of `width` x `height`, on a thread of its own, until `end()`.
    void begin(int width, int height);
    // Stops watching; returns the CLOCK_MONOTONIC time (ns) of the first change of the
    // window's pixels, 0 when none was seen.
    long long end();

private:
    void run(int width, int height);

    xcb_connection_t* m_connection = nullptr;
    unsigned m_root = 0;
    int m_damageEvent = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_painted{0};
};
