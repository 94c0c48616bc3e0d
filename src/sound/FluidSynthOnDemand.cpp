// FluidSynth opened at its first use instead of at the program's start: the library brings
// some twenty-five libraries of its own (SDL, JACK, readline, Wayland, ...), all loaded and
// relocated before main() if the program were linked with it, although most runs play no
// MIDI. Without it every constructor returns null, so a MIDI file fails to open as a damaged
// one does.
#include "reslib/OnDemandLibrary.h"
#include "sound/OpenMpLimit.h"

#include <fluidsynth.h>

namespace {

void* library() {
    static void* const handle = [] {
        limitOpenMpToOneThread();
        return onDemandLibrary(FAREBOARD_FLUIDSYNTH_SONAME, "MIDI sounds are off");
    }();
    return handle;
}

} // namespace

FAREBOARD_ON_DEMAND(fluid_log_function_t, fluid_set_log_function,
                    (int level, fluid_log_function_t fun, void* data), (level, fun, data), nullptr)
FAREBOARD_ON_DEMAND(fluid_settings_t*, new_fluid_settings, (void), (), nullptr)
FAREBOARD_ON_DEMAND(void, delete_fluid_settings, (fluid_settings_t * s), (s), )
FAREBOARD_ON_DEMAND(int, fluid_settings_setstr,
                    (fluid_settings_t * s, const char* name, const char* str), (s, name, str),
                    FLUID_FAILED)
FAREBOARD_ON_DEMAND(int, fluid_settings_setnum, (fluid_settings_t * s, const char* name, double v),
                    (s, name, v), FLUID_FAILED)
FAREBOARD_ON_DEMAND(int, fluid_settings_setint, (fluid_settings_t * s, const char* name, int v),
                    (s, name, v), FLUID_FAILED)
FAREBOARD_ON_DEMAND(fluid_synth_t*, new_fluid_synth, (fluid_settings_t * s), (s), nullptr)
FAREBOARD_ON_DEMAND(void, delete_fluid_synth, (fluid_synth_t * s), (s), )
FAREBOARD_ON_DEMAND(int, fluid_synth_sfload, (fluid_synth_t * s, const char* file, int reset),
                    (s, file, reset), FLUID_FAILED)
FAREBOARD_ON_DEMAND(int, fluid_synth_add_sfont, (fluid_synth_t * s, fluid_sfont_t* f), (s, f),
                    FLUID_FAILED)
FAREBOARD_ON_DEMAND(int, fluid_synth_remove_sfont, (fluid_synth_t * s, fluid_sfont_t* f), (s, f),
                    FLUID_FAILED)
FAREBOARD_ON_DEMAND(fluid_sfont_t*, fluid_synth_get_sfont_by_id, (fluid_synth_t * s, int id),
                    (s, id), nullptr)
FAREBOARD_ON_DEMAND(int, fluid_synth_get_active_voice_count, (fluid_synth_t * s), (s), 0)
FAREBOARD_ON_DEMAND(int, fluid_synth_write_float,
                    (fluid_synth_t * s, int len, void* lout, int loff, int lincr, void* rout,
                     int roff, int rincr),
                    (s, len, lout, loff, lincr, rout, roff, rincr), FLUID_FAILED)
FAREBOARD_ON_DEMAND(fluid_player_t*, new_fluid_player, (fluid_synth_t * s), (s), nullptr)
FAREBOARD_ON_DEMAND(void, delete_fluid_player, (fluid_player_t * p), (p), )
FAREBOARD_ON_DEMAND(int, fluid_player_add_mem, (fluid_player_t * p, const void* buf, size_t len),
                    (p, buf, len), FLUID_FAILED)
FAREBOARD_ON_DEMAND(int, fluid_player_play, (fluid_player_t * p), (p), FLUID_FAILED)
FAREBOARD_ON_DEMAND(int, fluid_player_get_status, (fluid_player_t * p), (p), FLUID_PLAYER_DONE)
FAREBOARD_ON_DEMAND(int, fluid_player_get_current_tick, (fluid_player_t * p), (p), 0)
FAREBOARD_ON_DEMAND(int, fluid_player_get_total_ticks, (fluid_player_t * p), (p), 0)
