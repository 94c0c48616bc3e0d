// Start-up of the program against its floor, an empty frameless 624 x 341 Qt window: both are
// started in turn, and the medians of the time from the start of the process to the board's
// first paint, to the end of the start (both windows painted, the console taking the keys:
// the program's --exit-after-start ends it there; the floor ends after its first paint), of the
// CPU time of the whole run (start-up and exit), and of the peak memory until the end of the
// start and of the whole run (which also holds what the program opens once the board has
// painted and the exit waits for) are printed with their ratios to the floor. Both run with the
// D-Bus session bus switched off (DBUS_SESSION_BUS_ADDRESS names a socket that does not exist), as
// on a desktop, whose bus is found at once: without an address, Qt starts dbus-launch to look for
// one, 40-70 ms that a desktop never pays. Needs an X display; without DISPLAY it runs itself under
// xvfb-run.
// Both are then started as often again from a launcher that is itself an X client (ServerWatch.h:
// it holds a connection to the display and is told of every window, as a desktop's panel is),
// which also times the board's first paint as the X server shows it: the first change of the
// window's pixels after it is mapped.
// For both series a process of its own holds a connection to the display, as a desktop's other
// clients do: an X server whose last client leaves resets itself, and the next client waits for
// that (some 10 ms, which a program on a desktop never pays), so without it every start of the
// first series, each the server's only client, would pay for the reset after the one before.
//   bench_startup [runs (20)] [program (this build's fareboard)]
#include "ServerWatch.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace {

struct Run {
    double paintMs = 0;  // process start to the end of its first paint
    double readyMs = 0;  // process start to the end of its start ("ready"; the floor: paintMs)
    double cpuMs = 0;    // user and system time of the whole process
    double peakMb = 0;   // peak resident memory of the whole run
    double readyMb = 0;  // peak resident memory until the end of the start (the floor: peakMb)
    double serverMs = 0; // process start to the first paint the X server shows (X client only)
};

constexpr int kBoardWidth = 624, kBoardHeight = 341;

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "bench_startup: %s\n", what.c_str());
    std::exit(1);
}

// The rest of the line "<word> ..." of `text`; nullptr when there is none.
const char* lineRest(const std::string& text, const std::string& word) {
    const std::string key = word + ' ';
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        if (at == 0 || text[at - 1] == '\n')
            return text.c_str() + at + key.size();
    }
    return nullptr;
}

// Starts `argv`, reads its "first-paint <ns>" line (and its "ready <ns>" line when
// `readyLine`) and waits for its end. With `watch`, the launcher watches the board's window on
// its own connection to the display meanwhile.
Run runOnce(const std::vector<std::string>& args, bool readyLine, ServerWatch* watch = nullptr) {
    if (watch)
        watch->begin(kBoardWidth, kBoardHeight);
    int out[2];
    if (pipe(out) != 0)
        die(std::string("pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const long long start = nowNs();
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0)
        die(args[0] + ": " + std::strerror(rc));
    std::string text;
    char buf[256];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) < 0)
        die(std::string("wait4: ") + std::strerror(errno));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        die(args[0] + " did not end cleanly (status " + std::to_string(status) + ")");
    const char* paintLine = lineRest(text, "first-paint");
    if (!paintLine)
        die(args[0] + " wrote no first-paint line: " + text);
    const long long painted = std::atoll(paintLine);
    long long ready = painted;
    long readyKb = 0;
    if (readyLine) {
        const char* rest = lineRest(text, "ready");
        if (!rest || std::sscanf(rest, "%lld %ld", &ready, &readyKb) < 1)
            die(args[0] + " wrote no ready line: " + text);
    }
    Run r;
    if (watch) {
        const long long shown = watch->end();
        if (shown == 0)
            die(args[0] + ": the X server showed no paint of a " + std::to_string(kBoardWidth) +
                " x " + std::to_string(kBoardHeight) + " window");
        r.serverMs = double(shown - start) / 1e6;
    }
    r.paintMs = double(painted - start) / 1e6;
    r.readyMs = double(ready - start) / 1e6;
    r.cpuMs = (double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 +
               double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3);
    r.peakMb = double(use.ru_maxrss) / 1024.0;
    // A program that does not say its peak at the end of its start: the whole run's.
    r.readyMb = readyKb > 0 ? double(readyKb) / 1024.0 : r.peakMb;
    return r;
}

// Forks a process that connects to the display and holds the connection until the returned
// descriptor is closed (or this process ends); returns once it is connected.
int holdDisplay() {
    int quit[2], ready[2];
    if (pipe(quit) != 0 || pipe(ready) != 0)
        die(std::string("pipe: ") + std::strerror(errno));
    const pid_t pid = fork();
    if (pid < 0)
        die(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        close(quit[1]);
        close(ready[0]);
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        const char ok = xcb_connection_has_error(c) ? 0 : 1;
        if (ok) // a round trip: the server has taken the client in
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        (void)!write(ready[1], &ok, 1);
        char byte;
        while (read(quit[0], &byte, 1) < 0 && errno == EINTR) {
        }
        xcb_disconnect(c);
        _exit(0);
    }
    close(quit[0]);
    close(ready[1]);
    char ok = 0;
    if (read(ready[0], &ok, 1) != 1 || !ok)
        die("cannot connect to the display to hold it");
    close(ready[0]);
    return quit[1];
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Medians {
    double paintMs, readyMs, cpuMs, peakMb, readyMb, serverMs;
};

Medians medians(const std::vector<Run>& runs) {
    std::vector<double> p, s, c, m, rm, x;
    for (const Run& r : runs) {
        p.push_back(r.paintMs);
        s.push_back(r.readyMs);
        c.push_back(r.cpuMs);
        m.push_back(r.peakMb);
        rm.push_back(r.readyMb);
        x.push_back(r.serverMs);
    }
    return {median(p), median(s), median(c), median(m), median(rm), median(x)};
}

// `runs` starts of each, in turn, each going first half of the time, so that neither profits
// from the other.
void runInTurn(int runs, const std::vector<std::string>& program,
               const std::vector<std::string>& floor, std::vector<Run>& p, std::vector<Run>& f,
               ServerWatch* watch) {
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            f.push_back(runOnce(floor, false, watch));
            p.push_back(runOnce(program, true, watch));
        } else {
            p.push_back(runOnce(program, true, watch));
            f.push_back(runOnce(floor, false, watch));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
        std::vector<const char*> args = {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24",
                                         FAREBOARD_BENCH_SELF};
        for (int i = 1; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("xvfb-run", const_cast<char* const*>(args.data()));
        die("no DISPLAY, and xvfb-run could not be started: " + std::string(std::strerror(errno)));
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    unsetenv("QT_QPA_PLATFORM");

    // The program starts on no settings file (the model's defaults) in a folder of its own, so
    // that nothing of the developer's is read or written.
    char folder[] = "/tmp/fareboard-startup-XXXXXX";
    if (!mkdtemp(folder))
        die(std::string("mkdtemp: ") + std::strerror(errno));
    const std::string settings = std::string(folder) + "/none.in4";
    const std::string binary = argc > 2 ? argv[2] : FAREBOARD_PROGRAM;
    const std::vector<std::string> program = {binary, "--exit-after-start", "--settings", settings};
    // No session bus for either: its address names a socket that is not there.
    const std::string noBus = std::string("unix:path=") + folder + "/no-session-bus";
    setenv("DBUS_SESSION_BUS_ADDRESS", noBus.c_str(), 1);
    const std::vector<std::string> floor = {FAREBOARD_FLOOR};

    const int holder = holdDisplay();
    // One start of each, not counted, so that both find their libraries in the file cache.
    runOnce(floor, false);
    runOnce(program, true);
    std::vector<Run> p, f, xp, xf;
    runInTurn(runs, program, floor, p, f, nullptr);
    ServerWatch watch;
    if (!watch.ok())
        die("cannot connect to the display as a launcher");
    runInTurn(runs, program, floor, xp, xf, &watch);
    rmdir(folder);
    close(holder);
    wait(nullptr);

    const Medians mp = medians(p), mf = medians(f);
    std::printf("D-Bus session bus off for both (DBUS_SESSION_BUS_ADDRESS=%s, no such socket)\n",
                noBus.c_str());
    std::printf("the display held by another client throughout, so that it never resets\n");
    std::printf("from a plain launcher (not an X client):\n");
    std::printf("%d runs each, medians                 fareboard  empty window  ratio\n", runs);
    std::printf("process start to first paint (ms)   %9.1f  %12.1f  %5.2f\n", mp.paintMs,
                mf.paintMs, mp.paintMs / mf.paintMs);
    std::printf("start to console taking keys (ms)   %9.1f  %12.1f  %5.2f\n", mp.readyMs,
                mf.paintMs, mp.readyMs / mf.paintMs);
    std::printf("CPU for start-up and exit (ms)      %9.1f  %12.1f  %5.2f\n", mp.cpuMs, mf.cpuMs,
                mp.cpuMs / mf.cpuMs);
    std::printf("peak memory to the end of start (MB)%9.1f  %12.1f  %5.2f\n", mp.readyMb, mf.peakMb,
                mp.readyMb / mf.peakMb);
    std::printf("peak memory of the whole run (MB)   %9.1f  %12.1f  %5.2f\n", mp.peakMb, mf.peakMb,
                mp.peakMb / mf.peakMb);
    const Medians xmp = medians(xp), xmf = medians(xf);
    std::printf("from a launcher that is an X client (a connection of its own, told of every "
                "window):\n");
    std::printf("process start to first paint (ms)   %9.1f  %12.1f  %5.2f\n", xmp.paintMs,
                xmf.paintMs, xmp.paintMs / xmf.paintMs);
    std::printf("  the same as the X server shows it %9.1f  %12.1f  %5.2f\n", xmp.serverMs,
                xmf.serverMs, xmp.serverMs / xmf.serverMs);
    std::printf("start to console taking keys (ms)   %9.1f  %12.1f  %5.2f\n", xmp.readyMs,
                xmf.paintMs, xmp.readyMs / xmf.paintMs);
    return 0;
}
