#pragma once
// The line the start-up measurements read: "first-paint NS", NS the monotonic clock in
// nanoseconds. Header-only, so that the benchmark's empty window prints it the same way
// without linking the program's libraries.

#include <cstdio>
#include <ctime>

inline void printFirstPaintTime() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::printf("first-paint %lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    std::fflush(stdout);
}
