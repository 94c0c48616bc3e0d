// FluidSynth opened at its first use instead of at the program's start: the library brings
// some twenty-five libraries of its own (SDL, JACK, readline, Wayland, ...), all loaded and
// relocated before main() if the program were linked with it, although most runs play no
// MIDI. The functions the MIDI streams call are defined here with FluidSynth's own
// declarations and forward to the library, which is opened once. When it cannot be opened,
// every constructor returns null, so a MIDI file fails to open as a damaged one does.
#include <fluidsynth.h>

#include <cstdio>
#include <dlfcn.h>

namespace {

void* library() {
    static void* const handle = [] {
        void* h = dlopen(FAREBOARD_FLUIDSYNTH_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!h)
            std::fprintf(stderr, "fareboard: MIDI sounds are off: %s\n", dlerror());
        return h;
    }();
    return handle;
}

template <typename F> F symbol(const char* name) {
    void* const h = library();
    void* const f = h ? dlsym(h, name) : nullptr;
    if (h && !f)
        std::fprintf(stderr, "fareboard: MIDI sounds are off: %s\n", dlerror());
    return reinterpret_cast<F>(f);
}

} // namespace

// Each function looks its target up once; `fail` is what it returns without one.
#define FAREBOARD_FORWARD(ret, name, params, args, fail)                                           \
    extern "C" ret name params {                                                                   \
        static const auto target = symbol<decltype(&name)>(#name);                                 \
        if (!target)                                                                               \
            return fail;                                                                           \
        return target args;                                                                        \
    }

FAREBOARD_FORWARD(fluid_log_function_t, fluid_set_log_function,
                  (int level, fluid_log_function_t fun, void* data), (level, fun, data), nullptr)
FAREBOARD_FORWARD(fluid_settings_t*, new_fluid_settings, (void), (), nullptr)
FAREBOARD_FORWARD(void, delete_fluid_settings, (fluid_settings_t * s), (s), )
FAREBOARD_FORWARD(int, fluid_settings_setstr,
                  (fluid_settings_t * s, const char* name, const char* str), (s, name, str),
                  FLUID_FAILED)
FAREBOARD_FORWARD(int, fluid_settings_setnum, (fluid_settings_t * s, const char* name, double v),
                  (s, name, v), FLUID_FAILED)
FAREBOARD_FORWARD(int, fluid_settings_setint, (fluid_settings_t * s, const char* name, int v),
                  (s, name, v), FLUID_FAILED)
FAREBOARD_FORWARD(fluid_synth_t*, new_fluid_synth, (fluid_settings_t * s), (s), nullptr)
FAREBOARD_FORWARD(void, delete_fluid_synth, (fluid_synth_t * s), (s), )
FAREBOARD_FORWARD(int, fluid_synth_sfload, (fluid_synth_t * s, const char* file, int reset),
                  (s, file, reset), FLUID_FAILED)
FAREBOARD_FORWARD(int, fluid_synth_add_sfont, (fluid_synth_t * s, fluid_sfont_t* f), (s, f),
                  FLUID_FAILED)
FAREBOARD_FORWARD(int, fluid_synth_remove_sfont, (fluid_synth_t * s, fluid_sfont_t* f), (s, f),
                  FLUID_FAILED)
FAREBOARD_FORWARD(fluid_sfont_t*, fluid_synth_get_sfont_by_id, (fluid_synth_t * s, int id),
                  (s, id), nullptr)
FAREBOARD_FORWARD(int, fluid_synth_get_active_voice_count, (fluid_synth_t * s), (s), 0)
FAREBOARD_FORWARD(int, fluid_synth_write_float,
                  (fluid_synth_t * s, int len, void* lout, int loff, int lincr, void* rout,
                   int roff, int rincr),
                  (s, len, lout, loff, lincr, rout, roff, rincr), FLUID_FAILED)
FAREBOARD_FORWARD(fluid_player_t*, new_fluid_player, (fluid_synth_t * s), (s), nullptr)
FAREBOARD_FORWARD(void, delete_fluid_player, (fluid_player_t * p), (p), )
FAREBOARD_FORWARD(int, fluid_player_add_mem, (fluid_player_t * p, const void* buf, size_t len),
                  (p, buf, len), FLUID_FAILED)
FAREBOARD_FORWARD(int, fluid_player_play, (fluid_player_t * p), (p), FLUID_FAILED)
FAREBOARD_FORWARD(int, fluid_player_get_status, (fluid_player_t * p), (p), FLUID_PLAYER_DONE)
FAREBOARD_FORWARD(int, fluid_player_get_current_tick, (fluid_player_t * p), (p), 0)
FAREBOARD_FORWARD(int, fluid_player_get_total_ticks, (fluid_player_t * p), (p), 0)
