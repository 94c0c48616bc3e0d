#pragma once
// Libraries opened at their first use instead of at the program's start, so that a start does
// not load and relocate them and the libraries they bring. A file that forwards a library's
// functions includes the library's own header, defines `library()` returning
// onDemandLibrary("libX.so.N", "what is off without it"), and one FAREBOARD_ON_DEMAND line per
// function it calls. Without the library every function returns its `fail` value, which
// callers already handle as the failure of that call. What is off is said through the logging
// category "fareboard.library" (QT_LOGGING_RULES turns it up or down).

#include <QLoggingCategory>

#include <dlfcn.h>

Q_DECLARE_LOGGING_CATEGORY(lcLibrary)

// Opens the library; nullptr (and one line on standard error) when it cannot be opened.
inline void* onDemandLibrary(const char* soname, const char* without) {
    void* const h = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!h)
        qCWarning(lcLibrary, "%s: %s", without, dlerror());
    return h;
}

// The function `name` of the opened library `h`; nullptr when `h` is null or lacks it.
inline void* onDemandSymbol(void* h, const char* name) {
    void* const f = h ? dlsym(h, name) : nullptr;
    if (h && !f)
        qCWarning(lcLibrary, "%s is missing: %s", name, dlerror());
    return f;
}

// Defines `name` with the library header's declaration; the target is looked up once.
#define FAREBOARD_ON_DEMAND(ret, name, params, args, fail)                                         \
    extern "C" ret name params {                                                                   \
        static const auto target =                                                                 \
            reinterpret_cast<decltype(&name)>(onDemandSymbol(library(), #name));                   \
        if (!target)                                                                               \
            return fail;                                                                           \
        return target args;                                                                        \
    }
