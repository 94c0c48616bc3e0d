#pragma once
// libsoxr and FluidSynth use the OpenMP run-time. Its teams have one thread a core unless told
// otherwise, and FluidSynth opens a team at every 256-frame render, its workers spinning
// between renders, for sounds that one thread renders many times faster than they play. So
// unless the user chose a count in OMP_NUM_THREADS, the threads that render and resample take
// one thread: the run-time reads the environment once, when it is loaded (Qt's own libraries
// may load it before main(), libsoxr or FluidSynth otherwise), and a thread that exists
// already is told directly.

#include <QByteArray>
#include <QtGlobal>

#include <dlfcn.h>

// Before libsoxr or FluidSynth is opened, and on each thread that renders or resamples.
inline void limitOpenMpToOneThread() {
    static const bool userChose = qEnvironmentVariableIsSet("OMP_NUM_THREADS");
    if (userChose)
        return;
    using SetNumThreads = void (*)(int);
    if (const auto set =
            reinterpret_cast<SetNumThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads")))
        set(1);
    else // not loaded yet: it will read this
        qputenv("OMP_NUM_THREADS", QByteArrayLiteral("1"));
}
