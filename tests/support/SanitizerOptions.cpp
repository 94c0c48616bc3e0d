// Options of the sanitizer builds of the tests, compiled into each of them: the runtimes ask
// these functions at start, so the options hold however the test is started.
extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

// Leaks that are not ours: fontconfig's pattern cache, which Qt's font database fills and
// never frees before exit.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
}
